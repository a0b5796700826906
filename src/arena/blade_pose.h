#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "arena/chain_pose.h"
#include "arena/figure_performer.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

class FigureLayers;

// The performer of the three heroes who fight with a weapon in the hand:
// vlad (a long blade in the back hand, an open front hand), kage (a blade in
// front, a dagger behind) and slyva (a hammer behind, a shield on the front
// arm). Each arm is a chain of three rigid segments (upper arm, forearm, the
// hand with what it holds) whose angles follow keyed strike curves that let
// the forearm and weapon trail the upper arm like a whip, plus an idle sway,
// the aim and the defence channels. Around the blow a fading trail follows
// the weapon's tip: it is re-solved at nine earlier instants of the same
// strike every frame, so nothing is kept between frames.
//
// Each hero's layout (`_vampire`, `_ranger`, `_paladin` with slyva's shield
// arm `_shield`) records its cloth, patches, arms, trail and shield in its
// own order about the torso. Art units; the tables hold degrees.
class BladePose final : public FigurePerformer {
 public:
  using Vec2 = engine::Vec2;
  using Triple = std::array<double, 3>;

  // Rest joints of a chain: shoulder, elbow, wrist, tip.
  struct Source {
    std::string_view chain;
    std::array<Vec2, 4> joints;
  };
  // Two key sets (first and second side), each wind, release and finish
  // keys of (upper arm, forearm, weapon) in degrees.
  struct Keys {
    std::string_view chain;
    std::array<std::array<Triple, 3>, 2> sets;
  };
  // Degrees per unit of share: guard, hurt, dodge tucking, dodge leaning back.
  struct Reaction {
    std::string_view chain;
    std::array<Triple, 4> poses;
  };

  static const std::array<Source, 5> SOURCE;
  static const std::array<Keys, 5> KEYS;
  static const std::array<Reaction, 5> REACTION;
  static const std::array<std::pair<std::string_view, engine::Color>, 3> COLORS;
  static const std::array<std::pair<std::string_view, Parts>, 3> PIECES;

  static const Source* source(std::string_view chain);
  static const Keys* keys(std::string_view chain);
  static const Reaction* reaction(std::string_view chain);

  // The joint delays of upper arm, forearm and weapon.
  static constexpr std::array<double, 3> DELAYS = {0.0, 0.045, 0.085};
  // One joint's key curve at wind-up progress t and recovery progress
  // `after` (wind w, release r, finish e in degrees; delay d; q the recovery
  // in wind-up lengths), in radians.
  static double key(double t, double after, double w, double r, double e, double d, double q);
  // The recovery in wind-up lengths, clamped to 0.3..3.
  static double ratio(double wind, double recovery);

  // slyva's shield arm.
  static constexpr Vec2 SHIELD_SOCKET{205, 124};
  static constexpr Vec2 SHIELD_GRIP{222, 171};
  static constexpr Vec2 SHIELD_HAND{221, 126};
  static constexpr Vec2 SHIELD_FACE{264, 149};
  static constexpr Vec2 GUARD_REACH{17, 46};
  struct ShieldArm {
    Vec2 anchor, elbow, handle, axis;
    double radius = 0.0;
    double angle = 0.0;
  };
  // From the body-carried socket and rest hand, the main pose's envelopes,
  // the clock and the reaction channels.
  static ShieldArm shield_arm(Vec2 anchor, Vec2 hand, double coil, double strike, double time, double guard,
                              double evade, double side, double recoil);

  Parts parts(std::string_view id) const override;
  void animate(FigureLayers& f) const override;

  // One chain solved at wind-up progress t and recovery progress post.
  static ChainPose _solve(const FigureLayers& f, std::string_view chain, double t, double post);
  static void _arm(FigureLayers& f, const ChainPose& pose, std::string_view upper, std::string_view cuff,
                   std::string_view hand, engine::Color shade);
  static void _sweep(FigureLayers& f, const ChainPose& pose);
  static void _cloth(FigureLayers& f, std::span<const double> coords, engine::Color hue);

 private:
  static void _vampire(FigureLayers& f, const ChainPose& pose);
  static void _ranger(FigureLayers& f, const ChainPose& pose);
  static void _paladin(FigureLayers& f, const ChainPose& pose);
  // Solves and draws slyva's shield arm; answers it.
  static ShieldArm _shield(FigureLayers& f, const ChainPose& pose);
  static void dress_shoulder(FigureLayers& f, const ChainPose& pose);
};

}  // namespace velkor
