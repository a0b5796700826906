#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "arena/figure_performer.h"
#include "arena/hero_table.h"
#include "arena/pose_beat.h"
#include "engine/color.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor {

class FigureLayers;

// The performer of the thirteen bare-handed casters (nyxar, eid, nima,
// saira, lyra, pest, aurea, volt, orin, solan, rune, bran, bombur). Each
// frame it swings the front arm as two rigid segments (the upper arm and the
// hand with all it holds), turns the off-hand, and lays the cloth repairs,
// lining and overlays that keep the body whole where the arms leave holes,
// and the spell marks (the weave of motes, lyra's ribbon and waist chain).
//
// The motion is built from the strike clock (lift, gather, reach and cast
// envelopes around the release), an idle sway between strikes and the
// defence channels (guard, flinch, slip), which the cast shuts out around
// the release. solan raises a shield and writes where blows land on it.
// Nothing is kept between frames. All points are art units, angles radians
// (the tables hold degrees).
class HandPose final : public FigurePerformer {
 public:
  using Vec2 = engine::Vec2;

  // The front arm: shoulder `a`, elbow `b`, the point the spell leaves from
  // and four key angles (ready and reach turn the upper arm, gather and cast
  // the hand); the off-hand: its shoulder, the end of its forearm and two
  // key angles. bombur has no off-hand and no keys of his own.
  struct Arm {
    Vec2 a, b, muzzle;
    double ready = 0.0, gather = 0.0, reach = 0.0, cast = 0.0;
    bool off_hand = false;
    Vec2 off_shoulder, grip;
    double off_ready = 0.0, off_cast = 0.0;
  };
  // One step of a cloth repair: a fill of body-carried points, or a drape
  // of a patch (moved, or mirrored by a negative x scale).
  struct Repair {
    std::string_view patch;  // empty: a fill
    std::span<const double> points;
    engine::Color color;
    Vec2 pivot, dest;
    double angle = 0.0;
    Vec2 scale{1, 1};
  };
  struct Repairs {
    std::string_view hero;
    std::span<const Repair> steps;
  };
  struct Overlays {
    std::string_view hero;
    std::array<std::string_view, 2> patches;
  };

  // Contour tables of the thirteen heroes.
  static const std::array<std::pair<std::string_view, Parts>, 13> PARTS;
  static const std::array<std::pair<std::string_view, Arm>, 13> ARMS;
  // Degrees: brace, hit, avoid for side > 0, avoid otherwise; each (upper
  // arm, hand, off-hand angle, off-hand tilt).
  static const HeroTable<16, 13> RESPONSES;
  // The lining patch: pivot x, y, destination x, y, scale x, y.
  static const HeroTable<6, 10> LINING;
  static const std::array<std::pair<std::string_view, engine::Color>, 8> PALMS;
  static const std::array<Repairs, 11> REPAIRS;
  static const std::array<Overlays, 5> OVERLAYS;

  // What one frame is made of.
  struct Frame : PoseBeat {
    std::string_view hero;
  };
  // The strike's envelopes.
  struct Envelopes {
    double ready = 0.0, gather = 0.0, reach = 0.0, cast = 0.0, rest = 1.0;
    double hanging = 0.0, settle = 0.0, idle = 0.0;
  };
  // The frame's angles: upper arm, hand, off-hand and its tilt, the arm's
  // span and the guard share that moved them.
  struct Angles {
    double upper = 0.0, hand = 0.0, off = 0.0, tilt = 0.0, span = 1.0, guard = 0.0;
  };

  static const Arm* arm(std::string_view hero);
  static double hold(std::string_view hero);
  static Envelopes envelopes(const Frame& frame);
  static Angles angles(const Frame& frame, const Envelopes& e);

  Parts parts(std::string_view id) const override;
  void animate(FigureLayers& f) const override;

  // The spell marks and cloth, in art units.
  static void _repair(FigureLayers& f);
  static void _lining(FigureLayers& f);
  static void _overlays(FigureLayers& f);
  static void _seam(FigureLayers& f, std::span<const double> flat, engine::Color color);
  static void _chain(FigureLayers& f);
  static void _weave(FigureLayers& f, Vec2 origin, Vec2 other, engine::Color ink, double gather, double open,
                     bool both);
  static void _ribbons(FigureLayers& f, Vec2 left, Vec2 right, double charge, double send);

 private:
  // The off-hand's pieces; answers the off-hand point.
  static Vec2 place_off_hand(FigureLayers& f, const Arm& arm, const Angles& angles);
};

}  // namespace velkor
