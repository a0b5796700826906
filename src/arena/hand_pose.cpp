/*
 * Turns a hero's strike clock and defence values into joint angles, then places the arm pieces and
 * spell marks on the figure. Each frame, animate() feeds envelopes() into angles() and works out
 * the joints from shoulder to elbow to spell point before it places a piece. The static tables
 * supply the joints and key angles, while exceptions for single heroes are picked by name inside
 * the steps. Values pass from step to step by argument and return, and the results that outlast a
 * step are written to the figure.
 */
#include "arena/hand_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = std::numbers::pi;
constexpr Color ELBOW_CAP = Color::hex(0x282132ff);
constexpr double ELBOW_CAP_RADIUS = 13.0;
constexpr Vec2 SHIELD_FACE(253, 118);

double S(double a, double b, double x) { return FigureMath::cubic(a, b, x); }
double blend(double p, double q, double w) { return p + (q - p) * w; }
double radians(double degrees) { return degrees * PI / 180.0; }
// Zero stays zero, so bombur, whose cast key is 0, gets no follow-through from this factor.
double sign(double x) { return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0; }
bool is(std::string_view hero, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), hero) != set.end();
}

// Where the off-hand point sits on the held hand, before its tilt, for the
// heroes whose forearm stretches.
struct Stretch {
  std::string_view hero;
  Vec2 offset;
};
constexpr std::array<Stretch, 6> STRETCHED = {{{"saira", {-26, 8}},
                                               {"lyra", {-24, -5}},
                                               {"pest", {-24, -34}},
                                               {"aurea", {37, 13}},
                                               {"orin", {26, 39}},
                                               {"rune", {26, 55}}}};

// A null answer is a choice, not an error: place_off_hand() then turns the arm as one rigid piece.
const Stretch* stretched(std::string_view hero) {
  for (const Stretch& s : STRETCHED) {
    if (s.hero == hero) return &s;
  }
  return nullptr;
}

const Color* palm_ink(std::string_view hero) {
  for (const auto& [name, ink] : HandPose::PALMS) {
    if (name == hero) return &ink;
  }
  return nullptr;
}

}  // namespace

// The pointer leads into the static table and stays valid; an unknown hero gives null, which
// callers test.
const HandPose::Arm* HandPose::arm(std::string_view hero) {
  for (const auto& [name, row] : ARMS) {
    if (name == hero) return &row;
  }
  return nullptr;
}

double HandPose::hold(std::string_view hero) {
  return is(hero, {"rune", "orin", "solan", "bran", "aurea"}) ? 0.65 : 0.53;
}

// The ramps overlap so that one phase takes over from another. With h = 0.53, ready falls over
// 0.47 to 0.97 of the lift while reach rises over 0.37 to 0.95. Reach and cast then fade on the
// post clock.
HandPose::Envelopes HandPose::envelopes(const Frame& in) {
  const double h = hold(in.hero);
  const Arm* row = arm(in.hero);
  Envelopes e;
  e.ready = S(0.0, h - 0.09, in.pre) * (1.0 - S(h - 0.06, 0.97, in.pre));
  e.gather = S(0.05, h, in.pre) * (1.0 - S(h + 0.05, 1.0, in.pre));
  e.reach = S(h - 0.16, 0.95, in.pre) * (1.0 - S(0.15, 0.88, in.post));
  e.cast = S(h - 0.04, 1.0, in.pre) * (1.0 - S(0.18, 0.94, in.post));
  // Full rest needs all three at zero; the idle sway is scaled by it and so dies away during a
  // strike.
  e.rest = 1.0 - std::max({e.reach, e.ready, e.gather});
  // Half a sine wave starts and ends at zero, so the swing leaves no leftover angle; settle does
  // the same later in the recovery.
  e.hanging = std::sin(PI * S(0.0, 0.38, in.post));
  e.settle = std::sin(PI * S(0.48, 1.0, in.post));
  // The shoulder's x serves as a phase, so heroes with different shoulders sway out of step.
  e.idle = std::sin(2.71 * in.time + (row ? row->a.x : 0.0)) * e.rest;
  return e;
}

// A hero missing from either table gets the default pose: zero angles and a span of 1.
HandPose::Angles HandPose::angles(const Frame& in, const Envelopes& e) {
  Angles out;
  const Arm* row = arm(in.hero);
  const auto* responses = RESPONSES.find(in.hero);
  if (!row || !responses) return out;
  const auto& r = *responses;

  // The front arm's strike.
  double u = radians(e.ready * row->ready + e.reach * row->reach) + 0.055 * e.idle;
  double v = radians(e.gather * row->gather + e.cast * row->cast) + 0.05 * e.idle;
  // The sign makes the follow-through carry on in the cast's own direction, and the settle swing
  // back against it.
  v += 0.65 * in.aim * e.cast + (0.12 * e.hanging - 0.088 * e.settle) * sign(row->cast);
  if (in.strong) {
    u *= 1.08;
    v *= 1.1;
  }
  if (in.alternate) {
    u += 0.18 * e.ready - 0.16 * e.reach;
    v += 0.2 * e.gather - 0.24 * e.cast;
  }
  // These assignments replace u and v outright, so the strong and alternate changes above have no
  // effect on bombur.
  if (in.hero == "bombur") {
    u = -0.23 * e.gather + 0.36 * e.cast + 0.04 * e.idle;
    v = -0.156 * e.ready - 0.064 * e.cast - 0.061 * e.hanging + 0.026 * e.idle + 0.64 * in.aim * e.cast;
  }
  if (in.hero == "solan" || in.hero == "bran") v *= 0.84;

  // The cast owns the arm around the release.
  const double free = 1.0 - S(0.35, 0.91, in.pre) * (1.0 - S(0.08, 0.84, in.post));
  const double guard = in.guard * free * (1.0 - 0.36 * e.ready);
  const double kick = in.recoil * free;
  const double slip = in.evade * free;
  const double impact = (in.hurt - 0.17 * in.settle) * free;
  // Start of the avoid group in the 16-value row; brace sits at 0 to 3 and hit at 4 to 7.
  const size_t avoid = in.side > 0.0 ? 8 : 12;
  std::array<double, 4> brace{}, offset{};
  for (size_t k = 0; k < 4; ++k) {
    brace[k] = radians(r[k]);
    // A full guard leaves 28 percent of the flinch; the slip is not reduced by it.
    offset[k] = radians(r[4 + k]) * impact * (1.0 - 0.72 * guard) + radians(r[avoid + k]) * slip;
  }
  if (in.hero == "solan") {
    // The hand turns ahead of the upper arm: a guard of 0.5 gives 0.75 here. Both meet at 0 and 1,
    // where the sine dip below also vanishes.
    const double turn = guard * (2.0 - guard);
    u = blend(u, brace[0], guard) + offset[0] + 0.11 * kick;
    v = blend(v, brace[1], turn) + offset[1] + 0.14 * kick - 0.18 * std::sin(PI * guard);
    out.span = 1.0 + 0.34 * guard * guard + 0.14 * kick;
  } else {
    u = blend(u, brace[0], guard) + offset[0];
    v = blend(v, brace[1], guard) + offset[1];
  }
  out.upper = u;
  out.hand = v;
  out.guard = guard;

  // The off-hand.
  if (row->off_hand) {
    double angle = radians(e.ready * row->off_ready + e.cast * row->off_cast) - 0.088 * e.idle - 0.09 * e.settle;
    // The tilt normally follows 0.53 of the off-hand angle; pest has his own mix. Guard and flinch
    // are added afterwards, from slots 2 and 3.
    double tilt = in.hero == "pest" ? 0.6 * e.ready + 0.35 * e.cast : 0.53 * angle;
    out.off = blend(angle, brace[2], guard) + offset[2];
    out.tilt = blend(tilt, brace[3], guard) + offset[3];
  }
  return out;
}

FigurePerformer::Parts HandPose::parts(std::string_view id) const {
  for (const auto& [name, table] : PARTS) {
    if (name == id) return table;
  }
  return {};
}

void HandPose::animate(FigureLayers& f) const {
  const Arm* row = arm(f.id);
  if (!row) return;
  Frame in{PoseBeat::of(f), f.id};
  const Envelopes e = envelopes(in);
  const Angles a = angles(in, e);

  const Vec2 pivot = f.body(row->a);
  // Span lengthens only this segment; the hand keeps its size.
  const Vec2 elbow = pivot + (row->b - row->a).rotated(a.upper) * a.span;
  // The hand's angle is measured from the drawn pose, not from the upper arm, so a.upper is not
  // added here.
  const Vec2 distal = elbow + (row->muzzle - row->b).rotated(a.hand);

  _repair(f);
  _lining(f);
  f.behind_torso();
  if (f.id == "lyra") _chain(f);
  // bombur gets a zero point here. pest and lyra, whose shot and ribbons use it, both have an
  // off-hand.
  const Vec2 off_hand = row->off_hand ? place_off_hand(f, *row, a) : Vec2();
  const Vec2 shot = f.id == "pest" ? off_hand : distal;
  if (is(f.id, {"aurea", "orin", "rune"})) f.dot(elbow, ELBOW_CAP_RADIUS, ELBOW_CAP);
  f.link("upper", row->a, row->b, pivot, elbow);
  const engine::Transform2D palm = f.put("hand", row->b, elbow, a.hand);
  // Taken through the hand's own transform, so the point stays on the shield as the arm moves.
  if (f.id == "solan") f.guard_point = palm.xform(SHIELD_FACE);
  _overlays(f);
  if (f.id == "lyra") _ribbons(f, off_hand, distal, std::max(e.ready, 0.84 * a.guard), e.cast);
  if (const Color* ink = palm_ink(f.id); ink && f.active) {
    _weave(f, shot, off_hand, *ink, e.gather, e.cast, is(f.id, {"nyxar", "eid", "nima", "saira", "lyra"}));
  }
  // Set to the same point the weave starts from; for pest that is the off-hand.
  f.tip = shot;
}

// A stretched forearm is linked from shoulder to grip and the hand tilts separately at its end.
// Otherwise one piece turns about the shoulder and a.tilt is unused.
Vec2 HandPose::place_off_hand(FigureLayers& f, const Arm& row, const Angles& a) {
  const Vec2 mount = f.body(row.off_shoulder);
  const Vec2 other = mount + (row.grip - row.off_shoulder).rotated(a.off);
  if (const Stretch* s = stretched(f.id)) {
    f.link("second", row.off_shoulder, row.grip, mount, other);
    f.put("back", row.grip, other, a.tilt);
    return other + s->offset.rotated(a.tilt);
  }
  f.put("back", row.off_shoulder, mount, a.off);
  return other;
}

}  // namespace velkor
