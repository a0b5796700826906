/*
 * Turns the progress of a strike into joint angles and draws the weapon arms from them. animate
 * solves the hero's main chain from the current wind-up and recovery, hands the pose to that
 * hero's layout and publishes the weapon tip. _solve looks up joints, keys and reactions by chain
 * name and depends only on its arguments, which lets _sweep call it again for earlier instants.
 * Unknown names give null, an empty pose or no drawing at all.
 */
#include "arena/blade_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/defense_motion.h"
#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "arena/hero_rig.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = std::numbers::pi;
constexpr int TRAIL_STEPS = 9;
constexpr double SHORTEST_SEGMENT = 0.04;  // squared art units
constexpr int CLOTH_POINTS = 16;

// Radians, unlike the key tables: these are added after key() has already converted its degrees.
constexpr std::array<double, 3> IDLE_SWAY = {0.03, 0.039, 0.033};
constexpr std::array<double, 3> LIFT_SHARE = {0.55, 0.7, 1.0};

double S(double a, double b, double x) { return FigureMath::cubic(a, b, x); }
double radians(double degrees) { return degrees * PI / 180.0; }
Vec2 blend(Vec2 p, Vec2 q, double w) { return p + (q - p) * w; }
Color faded(Color c, double alpha) { return c.with_alpha(static_cast<float>(alpha)); }

template <typename Row, size_t N>
const Row* by_chain(const std::array<Row, N>& rows, std::string_view chain) {
  for (const Row& row : rows) {
    if (row.chain == chain) return &row;
  }
  return nullptr;
}

double stroke_width(std::string_view chain) {
  if (chain == "slyva") return 24.0;
  return chain == "kage" ? 17.5 : 13.5;
}

}  // namespace

const BladePose::Source* BladePose::source(std::string_view chain) { return by_chain(SOURCE, chain); }
const BladePose::Keys* BladePose::keys(std::string_view chain) { return by_chain(KEYS, chain); }
const BladePose::Reaction* BladePose::reaction(std::string_view chain) { return by_chain(REACTION, chain); }

double BladePose::ratio(double wind, double recovery) {
  // The floor on wind avoids a division by zero. A wind-up of 0.5 with a recovery of 0.4 gives
  // 0.8.
  return std::clamp(recovery / std::max(0.001, wind), 0.3, 3.0);
}

double BladePose::key(double t, double after, double w, double r, double e, double d, double q) {
  // The delay makes the outer joints start later and follow through longer: the upper arm begins
  // its swing at 0.47 and the weapon at 0.555, with follow-throughs of 0.21 and about 0.266. They
  // all meet the release key at t = 1.
  const double start = 0.47 + d;
  const double span = 1.0 - start;
  const double follow = 0.21 + 0.66 * d;
  if (t < start) return radians(w * S(d, start, t));
  // The release speed: the harmonic mean of the swing's and the
  // follow-through's mean slopes, none when they disagree.
  const double in = (r - w) / span;
  const double out = (e - r) / (follow * q);
  // For w = -60, r = 20, e = 50, no delay and q = 1, the slopes are about 151 and 143 and g is
  // about 147 degrees per wind-up. With e = 10 the joint turns back after the release, so g is 0.
  const double g = in * out > 0.0 ? 2.0 * in * out / (in + out) : 0.0;
  if (after <= 0.0) {
    const double u = (t - start) / span;
    // The g term vanishes at u = 0 and u = 1, so it changes the speed but not the keys; at the
    // release it contributes exactly slope g.
    return radians(w + (r - w) * S(0.0, 1.0, u) + g * span * u * u * (u - 1.0));
  }
  const double v = std::min(1.0, after / follow);
  // Contributes the same slope g at v = 0. The factor q converts it from wind-up lengths to
  // recovery progress, so the speed carries over the release without a jump.
  const double arc = r + (e - r) * S(0.0, 1.0, v) + g * follow * q * v * (v - 1.0) * (v - 1.0);
  // After the follow-through the whole angle fades back towards the rest pose, shortly before the
  // recovery ends.
  return radians(arc * (1.0 - S(follow, 0.99, after)));
}

ChainPose BladePose::_solve(const FigureLayers& f, std::string_view chain, double t, double post) {
  ChainPose pose;
  pose.chain = chain;
  const Source* rest = source(chain);
  const Keys* set = keys(chain);
  const Reaction* answer = reaction(chain);
  // A chain missing from any of the three tables answers a pose with nothing but its name set.
  if (!rest || !set || !answer) return pose;
  const auto& [s0, e0, w0, t0] = rest->joints;

  const double on = f.active ? 1.0 : 0.0;
  const bool main = chain == f.id;
  // The chain named after the hero is the main one. Any other chain sways out of step with it and
  // gets no aim, accent or stretch.
  pose.strike = on * S(0.57, 1.0, t) * (1.0 - S(0.12, 0.79, post));
  pose.coil = on * S(0.0, 0.52, t) * (1.0 - S(0.52, 0.92, t));
  const double idle =
      (1.0 - std::clamp(pose.coil + pose.strike, 0.0, 1.0)) * std::sin(2.75 * f.time + (main ? 0.0 : 2.45));
  const double accent = main && f.strong ? 1.1 : 1.0;
  const double lift = main ? f.aim * pose.strike : 0.0;
  const double q = ratio(f.wind(), f.recovery());

  // The strike owns the arm around the release; the defence shares that add
  // up to more than 1 are averaged.
  const DefenseMotion& r = f.reaction();
  const double busy = f.active ? S(0.04, 0.51, f.pre) * (1.0 - S(0.32, 0.94, f.post)) : 0.0;
  // At the height of the strike the main arm ignores the defence completely, while a second arm
  // keeps 35% of it.
  const double free = main ? 1.0 - busy : 1.0 - 0.65 * busy;
  const double brace = r.guard;
  const double flinch = r.hurt * (1.0 - 0.65 * brace);
  const double dodge = r.evade * (1.0 - 0.8 * brace);
  const Triple& dodge_pose = answer->poses[r.side < 0.0 ? 2 : 3];
  // With guard, hurt and evade all at 1, the weights become 1, 0.35 and 0.2; dividing by 1.55
  // keeps their sum at 1.
  const double share = free / std::max(1.0, brace + flinch + dodge);

  const auto& [wind, release, finish] = set->sets[f.alternate ? 1 : 0];
  std::array<double, 3> turn{};
  for (size_t k = 0; k < 3; ++k) {
    // A strong blow winds the upper arm and weapon 10% further, 60 degrees becoming 66. The
    // forearm and the release and finish keys stay the same.
    const double w = k == 1 ? wind[k] : wind[k] * accent;
    const double defence =
        (answer->poses[0][k] * brace + answer->poses[1][k] * flinch + dodge_pose[k] * dodge) * share;
    turn[k] = key(t, post, w, release[k], finish[k], DELAYS[k], q) + LIFT_SHARE[k] * lift + IDLE_SWAY[k] * idle +
              radians(defence);
  }

  const double advance = main ? 11.0 * pose.strike - 4.0 * pose.coil : -3.0 * pose.strike;
  pose.shoulder = f.body(s0) + Vec2(advance, -3.0 * pose.coil) +
                  Vec2(4.0 * brace - 3.0 * flinch, -4.0 * brace - 2.0 * dodge) * free;
  const double stretch = main ? 1.0 + 0.09 * pose.strike : 1.0;
  // Each turn is measured from the rest pose, not from the parent segment, so changing one joint's
  // angle shifts the outer segments without rotating them.
  pose.elbow = pose.shoulder + (e0 - s0).rotated(turn[0]) * stretch;
  pose.wrist = pose.elbow + (w0 - e0).rotated(turn[1]) * stretch;
  pose.angle = turn[2];
  // The stretch is left out here: the arm lengthens by up to 9% in a strike, but the weapon keeps
  // its length.
  pose.tip = pose.wrist + (t0 - w0).rotated(pose.angle);
  return pose;
}

void BladePose::_arm(FigureLayers& f, const ChainPose& pose, std::string_view upper, std::string_view cuff,
                     std::string_view hand, Color shade) {
  const Source* rest = source(pose.chain);
  if (!rest) return;
  const auto& [s0, e0, w0, t0] = rest->joints;
  const bool heavy = pose.chain == "slyva";
  const double width = stroke_width(pose.chain);
  const std::array<Vec2, 2> upper_stroke = {pose.shoulder, pose.elbow};
  const std::array<Vec2, 2> lower_stroke = {pose.elbow, pose.wrist};
  // The plain strokes and dots go in ahead of the pieces they back, filling the gaps that open at
  // a bent joint.
  f.line(upper_stroke, shade, width);
  f.line(lower_stroke, shade, width);
  f.dot(pose.elbow, heavy ? 14.2 : 9.0, shade);
  f.link(upper, s0, e0, pose.shoulder, pose.elbow);
  dress_shoulder(f, pose);
  f.dot(pose.wrist, heavy ? 12.5 : 8.0, shade);
  f.link(cuff, e0, w0, pose.elbow, pose.wrist);
  f.put(hand, w0, pose.wrist, pose.angle);
}

void BladePose::dress_shoulder(FigureLayers& f, const ChainPose& pose) {
  if (pose.chain == "vlad") {
    f.drape("+shoulder", Vec2(), Vec2());
  } else if (pose.chain == "dagger") {
    f.drape("+shoulder", Vec2(112, 92), Vec2(112, 92), 0.0, Vec2(1.06, 1.13));
  } else if (pose.chain == "kage") {
    // A smaller, mirrored copy of the back collar on the front shoulder.
    f.drape("+collar", Vec2(115, 95), Vec2(226, 98), -0.05, Vec2(-0.65, 0.69));
    f.drape("+other", Vec2(), Vec2());
  } else if (pose.chain == "slyva") {
    f.drape("+chain", Vec2(76, 138), Vec2(91, 134), 0.03, Vec2(1.13, 1.17));
    f.link("+mail", Vec2(94, 138), Vec2(65, 136), pose.shoulder, pose.elbow, 1.26);
    f.drape("+pauldron", Vec2(), Vec2());
  }
}

void BladePose::_sweep(FigureLayers& f, const ChainPose& pose) {
  if (!f.active || f.pre < 0.64 || f.post > 0.26) return;
  const double alpha = S(0.64, 0.88, f.pre) * (1.0 - S(0.03, 0.26, f.post));
  Color colour = COLORS[0].second;
  for (const auto& [hero, ink] : COLORS) {
    if (hero == f.id) colour = ink;
  }
  const Color edge = FigureMath::lighten(colour, 0.23);
  const double band = f.id == "slyva" ? 0.36 : 0.28;
  const double q = ratio(f.wind(), f.recovery());
  // Puts wind-up and recovery on one time line measured in wind-up lengths, so the trail can reach
  // back across the release.
  const double age = f.pre + f.post * q;
  const double back = f.strong ? 0.26 : 0.19;
  Vec2 a = pose.tip;
  Vec2 b = blend(a, pose.wrist, band);
  for (int i = 1; i <= TRAIL_STEPS; ++i) {
    const double fr = i / double(TRAIL_STEPS);
    const double c = age - back * fr;
    // Splits the instant again: up to 1 it is wind-up, beyond that recovery. With pre 1, post 0.1,
    // q 0.8 and a strong blow, age is 1.08; step 1 lands at post 0.064 and step 3 at wind-up
    // 0.993. The body and reactions stay those of the current frame.
    const ChainPose then = _solve(f, pose.chain, std::min(c, 1.0), std::max(0.0, (c - 1.0) / q));
    const Vec2 tail = then.tip;
    // The band narrows to nothing at the last step, which is why that step is a triangle.
    const Vec2 inside = blend(tail, then.wrist, band * (1.0 - fr));
    const double gain = alpha * (1.0 - 0.96 * fr);
    if ((tail - a).length_squared() > SHORTEST_SEGMENT) {
      if (i < TRAIL_STEPS) {
        const std::array<Vec2, 4> quad = {a, b, inside, tail};
        f.fill(quad, faded(colour, 0.23 * gain));
      } else {
        const std::array<Vec2, 3> last = {a, b, tail};
        f.fill(last, faded(colour, 0.2 * gain));
      }
      const std::array<Vec2, 2> streak = {a, tail};
      f.line(streak, faded(edge, 0.74 * gain), 2.2);
    }
    // Moves on even when the segment was too short to draw, so the next one starts from the right
    // edge.
    a = tail;
    b = inside;
  }
}

void BladePose::_cloth(FigureLayers& f, std::span<const double> coords, Color hue) {
  std::array<Vec2, CLOTH_POINTS> points;
  size_t n = 0;
  // A trailing odd number is ignored, and so are points beyond CLOTH_POINTS.
  for (size_t i = 0; i + 1 < coords.size() && n < points.size(); i += 2) {
    points[n++] = f.body(Vec2(coords[i], coords[i + 1]));
  }
  f.fill(std::span<const Vec2>(points.data(), n), hue.with_alpha(1.0f));
}

FigurePerformer::Parts BladePose::parts(std::string_view id) const {
  for (const auto& [hero, table] : PIECES) {
    if (hero == id) return table;
  }
  return {};
}

void BladePose::animate(FigureLayers& f) const {
  // A hero without a rest chain is left undrawn and f.tip keeps its value.
  if (!source(f.id)) return;
  const ChainPose pose = _solve(f, f.id, f.pre, f.post);
  if (f.id == "vlad") {
    _vampire(f, pose);
  } else if (f.id == "kage") {
    _ranger(f, pose);
  } else {
    _paladin(f, pose);
  }
  f.tip = pose.tip;
}

}  // namespace velkor
