#pragma once

#include <array>
#include <span>
#include <string_view>

#include "arena/figure_performer.h"
#include "arena/pose_beat.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

class FigureLayers;

// The performer of the four staff heroes (ignis, morwen, thrag, elowen).
// Each holds a staff in one arm and casts with the other: every frame bends
// both arms as two rigid segments, turns the staff about its grip and the
// free hand about its palm, keeps a planted staff's foot out of the ground,
// lays the cloth fills and patches, and draws the charge flare at the
// casting point (the arena draws no charge mark of its own for them).
//
// One `Stroke` turns the strike clock and the defence channels into the
// envelopes all four share; each hero's routine weighs them with its own
// coefficients. Nothing is kept between frames. Art units, radians.
class StaffPose final : public FigurePerformer {
 public:
  using Vec2 = engine::Vec2;
  using Triple = std::array<double, 3>;

  // What one frame is made of.
  struct Frame : PoseBeat {};

  // The envelopes of one frame: the strike, the idle sways, the aim term
  // and the defence shares left to the arms.
  struct Stroke {
    double gather = 0.0, send = 0.0, snap = 0.0, settle = 0.0, charge = 0.0;
    double breath = 0.0, wave = 0.0, turn = 0.0, alt = 1.0;
    double ward = 0.0, flinch = 0.0, slip = 0.0, bank = 0.0, push = 0.0;

    Stroke() = default;
    explicit Stroke(const Frame& frame);
    // The turn one arm adds (upper arm, forearm, held part) for its block,
    // hit, duck and turn-away poses.
    Triple response(const Triple& block, const Triple& hit, const Triple& duck, const Triple& turn_away) const;
  };

  // Weights of the stroke fields in one angle: breath, wave, gather, send,
  // send per unit of `alt`, snap, settle, turn.
  using Weights = std::array<double, 8>;
  // One arm: shoulder, elbow and end (grip or palm) of the picture, its
  // four response triples and the weights of its upper arm, forearm and
  // held part.
  struct Arm {
    Vec2 a, b, c;
    std::array<Triple, 4> responses;  // block, hit, duck, turn away
    std::array<Weights, 3> motion;
  };
  struct Hero {
    std::string_view id;
    Arm staff, free;
    engine::Color ink;  // of the flare
  };
  static const std::array<Hero, 4> HEROES;
  static const Hero* hero(std::string_view id);

  static const Parts IGNIS;
  static const Parts MORWEN;
  static const Parts THRAG;
  static const Parts ELOWEN;

  // Sums one angle's weighted stroke fields.
  static double angle(const Weights& w, const Stroke& s);
  // An arm's response triple this frame.
  static Triple response(const Arm& arm, const Stroke& s);

  // An arm bent from the body-carried shoulder: elbow and wrist, and the
  // angles after the ground clamp (with a ferrule, the staff's foot is kept
  // at the ground line y = 294 with a soft knee of ±0.7 units).
  struct Bend {
    Vec2 elbow, wrist;
    double upper = 0.0, lower = 0.0;
  };
  static constexpr double GROUND = 294.0;
  static Bend bend(Vec2 shoulder, Vec2 a, Vec2 b, Vec2 c, double upper, double lower, const Vec2* ferrule);

  Parts parts(std::string_view id) const override;
  void animate(FigureLayers& f) const override;

  static Frame frame_of(const FigureLayers& f);

 private:
  static void _fire(FigureLayers& f, const Stroke& s);
  static void _soul(FigureLayers& f, const Stroke& s);
  static void _storm(FigureLayers& f, const Stroke& s);
  static void _forest(FigureLayers& f, const Stroke& s);
  // The planted staff of morwen and thrag, held off the ground in the left
  // arm, and the casting hand in front: `foot` on the staff, `leaf` the pin
  // of the patch over the hand, `mark` the casting point on the hand.
  static void _planted(FigureLayers& f, const Stroke& s, const Hero& h, Vec2 foot, Vec2 leaf, Vec2 mark);

  // Places one arm's two parts and answers its wrist.
  static Vec2 _arm(FigureLayers& f, bool rear, Vec2 a, Vec2 b, Vec2 c, const Triple& change, double upper,
                   double lower, const Vec2* ferrule = nullptr);
  static void _cover(FigureLayers& f, std::string_view key, Vec2 pin);
  static void _fabric(FigureLayers& f, std::span<const double> coords, engine::Color ink);
  static void _flare(FigureLayers& f, Vec2 p, engine::Color ink, const Stroke& s);
};

}  // namespace velkor
