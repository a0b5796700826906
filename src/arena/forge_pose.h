#pragma once

#include <string_view>

#include "arena/figure_performer.h"
#include "engine/vec2.h"

namespace velkor {

// The forge heroes' performer. selene swings the light hanging at her side
// and opens her raised palm; ragnar and iskra (and any other hero given to
// it) carry a long-hafted weapon across the body in both hands: the haft
// turns freely about the point the body carries, and both forearms stretch
// between the body and the haft. Every frame follows from the strike clock
// and the idle clock alone.
class ForgePose final : public FigurePerformer {
 public:
  using Vec2 = engine::Vec2;

  // The strike curves of one frame.
  struct Swing {
    double draw_back = 0.0;  // drawn back over the first half of the wind-up
    double strike = 0.0;     // swung through from mid wind-up, eased out over the recovery
    double recoil = 0.0;     // the bounce early in the recovery
    double pulse = 0.0;      // the idle sway
  };
  static Swing swing(double pre, double post, double time);

  // How far the weapon turns (radians) for a hero, this frame's curves, the
  // strike's kind and the aim.
  static double weapon_turn(std::string_view hero, const Swing& s, bool strong, bool alternate, double aim);

  Parts parts(std::string_view id) const override;
  void animate(FigureLayers& f) const override;

 private:
  static void animate_light(FigureLayers& f, const Swing& s);
  static void animate_weapon(FigureLayers& f, const Swing& s);
};

}  // namespace velkor
