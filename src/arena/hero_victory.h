#pragma once

#include <array>
#include <string_view>

#include "arena/hero_table.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The victory salute's per-hero pose table and the glowing emblem a winning
// figure shows (a crystal over slyva's shield hand, a clock face at eid's
// staff, a blood moon at vlad's blade). No state: the rig draws the emblem
// every frame while the figure celebrates, in its own drawing space.
class HeroVictory {
 public:
  enum Column : size_t {
    LEAN = 0,         // degrees: the upper body swings and its joints turn
    NOD = 1,          // degrees: the head's extra turn
    BACK_HAND_X = 2,  // art units: the back wrist
    BACK_HAND_Y = 3,
    FRONT_HAND_X = 4,  // art units: the front wrist
    FRONT_HAND_Y = 5,
    PROP_TURN = 6,  // degrees: the held prop around its wrist
    SHIFT = 7,      // art units: the upper body; negative rises
    PEAK = 8,       // salute progress at which the pose has fully risen
  };
  using Row = std::array<double, 9>;
  static const HeroTable<9> POSES;
  // The emblem colour of a hero without a strike colour.
  static constexpr std::string_view DEFAULT_COLOUR = "ffd87c";
  // Below this salute progress nothing is drawn.
  static constexpr double FIRST_SHOWN = 0.18;

  // The emblem's timing at salute progress p.
  struct Frame {
    double t = 0.0;
    double rise = 0.0;
    double pulse = 0.0;
    double strength = 0.0;  // alpha of the emblem
    double s = 0.0;         // length unit of the design
    double spin = 0.0;
  };

  static const Row& pose(std::string_view hero) { return POSES.row(hero); }
  static engine::Color colour(std::string_view hero);
  static Frame frame(double p, double size_scale, bool quiet);
  static bool has_design(std::string_view hero);

  // Draws `hero`'s emblem in figure pixels (origin at the feet) through the
  // view's current transform. p: salute progress 0..1; size_scale: figure
  // height / 265; head, a (back wrist), b (front wrist), tip (the socket):
  // the figure's points; quiet: reduced effects (slower spin, fainter, no
  // size pulse, no sparks).
  static void paint(engine::Canvas& view, std::string_view hero, double p, double size_scale,
                    engine::Vec2 head, engine::Vec2 a, engine::Vec2 b, engine::Vec2 tip, bool quiet);
};

}  // namespace velkor
