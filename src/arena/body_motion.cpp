/*
 * Turns a hero's strike clock and defence channels into offsets and turns for the trunk, and bends
 * both legs to planted feet. `configure` has to run first: it picks the style row, writes hips and
 * knees into the rest joints and stores the leg lengths that the later steps need. Each frame
 * `sample` derives phase curves from the clock, shapes them into the strike's body and mixes in
 * the defence, lowering the pelvis where a leg would not reach. `legs` then solves the knees from
 * the pose's pelvis and the `waist` left by the latest `sample`, so it belongs after it.
 */
#include "arena/body_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/figure_math.h"

namespace velkor {
namespace {

using engine::Vec2;

constexpr double PI = std::numbers::pi;

double Q(double a, double b, double x) {
  return FigureMath::quintic(a, b, x);
}
double H(double a, double b, double x) {
  return FigureMath::cubic(a, b, x);
}

struct Leg {
  FigureJoint thigh;
  FigureJoint knee;
  FigureJoint sole;
  double socket_x;
  double depth_share;  // of the knee depth
};
// The position here is also the index into `_links`, so the order must stay back leg, then lead
// leg.
constexpr std::array<Leg, 2> LEGS = {
    Leg{FigureJoint::ThighBack, FigureJoint::KneeBack, FigureJoint::SoleBack, 122.0, 0.79},
    Leg{FigureJoint::ThighFront, FigureJoint::KneeFront, FigureJoint::SoleFront, 181.0, 1.0}};

Vec2 at(const JointPoints& joints, FigureJoint joint) {
  return joints[joint_index(joint)];
}

// Lengths cancel out, so neither vector needs normalizing. The result lies within -pi to pi,
// positive from x towards y, and is 0 if either vector is zero.
double signed_angle(Vec2 from, Vec2 to) {
  return std::atan2(from.cross(to), from.dot(to));
}

// The strike's phase curves for one frame.
struct Phases {
  double end, shift, sink, load, step, extend, land, let_go, rebound, exertion;
  double pre, post;
};

// elapsed / length clamped to 0..1; a phase of no length is over at once.
double progress(double elapsed, double length) {
  // Written as a negation so that a NaN length also counts as no length.
  if (!(length > 0.0)) return elapsed >= 0.0 ? 1.0 : 0.0;
  return std::clamp(elapsed / length, 0.0, 1.0);
}

// Without a running clip both clocks stay 0 and the strike curves vanish; they vanish again at the
// end of the recovery, so a clip starts and ends in the idle body. With a wind of 0.4 s, a time of
// 0.3 s gives pre 0.75 and post 0.
Phases phases_of(const BodyMotion::Actor& actor) {
  Phases p{};
  if (actor.clip_running) {
    p.pre = progress(actor.action_time, actor.wind);
    p.post = progress(actor.action_time - actor.wind, actor.recovery);
  }
  const double pre = p.pre;
  const double post = p.post;
  p.end = 1.0 - Q(0.15, 0.94, post);
  // A rising ramp times one minus a later ramp makes a hump. Shift, sink and load are over before
  // the wind-up ends, while step, extend and land carry on into the recovery.
  p.shift = Q(0.0, 0.45, pre) * (1.0 - Q(0.42, 0.91, pre));
  p.sink = Q(0.0, 0.53, pre) * (1.0 - Q(0.51, 0.96, pre));
  p.load = Q(0.04, 0.57, pre) * (1.0 - Q(0.54, 0.975, pre));
  p.step = Q(0.43, 0.96, pre) * (1.0 - Q(0.1, 0.82, post));
  p.extend = Q(0.53, 1.0, pre) * p.end;
  p.land = Q(0.68, 1.0, pre) * (1.0 - Q(0.23, 0.89, post));
  // Half sine arches, zero at both ends: the first fills the start of the recovery and the second
  // takes over just before it ends.
  p.let_go = std::sin(PI * H(0.0, 0.42, post));
  p.rebound = std::sin(PI * H(0.38, 1.0, post));
  p.exertion = Q(0.0, 0.38, pre) * (1.0 - Q(0.35, 1.0, post));
  return p;
}

// The strike's own body before the defence damps it.
struct StrikeBody {
  Vec2 hips;
  double lean, pitch, lower, spiral;
};

StrikeBody strike_body(const BodyMotion::Row& c, const std::string& hero, const BodyMotion::Actor& actor,
                       const Phases& p) {
  StrikeBody s;
  // Negative x is backward and positive y is downward, so the hips draw back and sink in the
  // wind-up, then step forward and land.
  s.hips = Vec2(-c[0] * p.shift + c[1] * p.step, c[2] * p.sink + c[5] * p.land);
  // The chest leans back under load and forward on release: kage's 13.4 gives about -9.8 at full
  // load and 13.4 at full extension.
  s.lean = c[3] * (-0.73 * p.load + p.extend + 0.14 * p.let_go);
  s.pitch = c[4] * PI / 180.0 * (p.extend - 0.77 * p.load + 0.22 * p.let_go);
  s.lower = 0.5 * c[5] * p.land;
  s.spiral = p.load - p.extend;
  const bool reversed = actor.variant < 0;
  // Replaces all five values, so of her style row only the knee depth still matters here. She and
  // bombur are tested before `melee`, which therefore changes only their drive in `sample`.
  if (hero == "vesna") {
    const double draw = Q(0.2, 0.88, p.pre) * (1.0 - Q(0.19, 0.84, p.post));
    const double brace = Q(0.0, 0.43, p.pre) * (1.0 - Q(0.07, 0.82, p.post));
    s.hips = Vec2(5.6 * brace - 12.5 * draw - 2.8 * p.let_go, 6.6 * brace - 3.1 * draw + 1.6 * p.let_go);
    s.lean = 5.7 * brace - 10.5 * draw - 3.9 * p.let_go;
    s.pitch = 0.062 * brace - 0.114 * draw - 0.035 * p.let_go;
    s.lower = -2.7 * draw;
    s.spiral = -0.42 * brace + 1.19 * draw;
  } else if (hero == "bombur") {
    // Hips, lean and pitch are replaced with the opposite sense, forward first and then kicked
    // back; `lower` and `spiral` keep the common values.
    const double kick = Q(0.71, 1.0, p.pre) * (1.0 - Q(0.1, 0.86, p.post));
    s.hips = Vec2(6.5 * p.shift - 8.5 * kick, 6.4 * p.sink + 4.0 * kick);
    s.lean = 7.6 * p.load - 8.9 * kick;
    s.pitch = 0.078 * p.load - 0.09 * kick;
  } else if (!actor.melee) {
    s.lower = -4.5 * p.extend + 2.6 * p.load;
    s.hips.y += 1.2 * p.rebound;
  } else if (reversed && (hero == "kage" || hero == "vlad" || hero == "saira")) {
    // Only these three heroes get a different body for a reversed strike; for others a negative
    // variant just flips the shoulders in `sample`.
    s.hips.y += 1.3 * p.sink - 2.5 * p.land;
    s.lower = -2.4 * p.land;
    s.spiral *= -0.88;
  }
  return s;
}

}  // namespace

// Values follow the order of `Column`. The pitch is in degrees and is converted in `strike_body`;
// the others are art units.
const HeroTable<7> BodyMotion::STYLE = {{{
    {"ignis", {6.8, 8.6, 6.6, 8.2, 6.4, 2.1, 17}},     {"slyva", {10.4, 12.6, 9.5, 12.3, 9.0, 6.4, 20}},
    {"morwen", {6.0, 7.5, 5.1, 7.7, 5.5, 1.0, 16}},    {"kage", {10.5, 14.4, 9.8, 13.4, 9.7, 5.2, 22}},
    {"aurea", {8.4, 11.0, 7.3, 10.8, 8.0, 3.8, 18}},   {"volt", {8.0, 8.2, 7.6, 8.2, 6.5, 4.0, 19}},
    {"thrag", {7.6, 9.5, 7.1, 8.8, 7.9, 3.2, 19}},     {"bombur", {5.8, 8.4, 6.4, 6.5, 6.1, 3.5, 20}},
    {"elowen", {6.0, 8.5, 6.1, 8.0, 5.5, 1.9, 17}},    {"vlad", {10.0, 13.0, 8.4, 13.2, 9.1, 5.5, 19}},
    {"rune", {9.5, 12.1, 9.1, 11.2, 7.0, 7.2, 22}},    {"pest", {7.0, 8.8, 6.3, 8.5, 6.5, 2.2, 18}},
    {"lyra", {7.5, 9.2, 6.0, 8.4, 6.3, 1.7, 17}},      {"orin", {10.2, 12.5, 8.6, 12.8, 8.7, 6.8, 21}},
    {"saira", {9.5, 11.8, 7.8, 10.5, 8.3, 3.5, 18}},   {"bran", {9.4, 10.7, 8.7, 10.1, 7.8, 6.3, 21}},
    {"nima", {7.7, 9.1, 7.4, 8.8, 6.4, 3.1, 18}},      {"eid", {6.4, 8.2, 5.6, 7.8, 5.8, 1.8, 16}},
    {"solan", {9.3, 12.3, 8.2, 10.7, 7.4, 5.2, 18}},   {"vesna", {8.2, 7.5, 6.7, 7.2, 5.3, 2.4, 19}},
    {"nyxar", {6.1, 7.8, 5.5, 8.3, 5.9, 1.1, 16}},     {"selene", {5.9, 8.2, 5.4, 8.8, 6.1, 1.2, 17}},
    {"ragnar", {11.2, 13.4, 8.7, 12.7, 8.5, 6.6, 20}}, {"iskra", {9.6, 11.1, 8.6, 11.9, 6.8, 5.8, 18}},
}}};

// Reads only the pelvis and soles of `rest` and writes only thighs and knees, so repeating it with
// the same joints gives the same legs.
void BodyMotion::configure(std::string_view id, JointPoints& rest) {
  hero.assign(id);
  style = &STYLE.row(id);
  const double pelvis_y = at(rest, FigureJoint::Pelvis).y;
  for (size_t i = 0; i < LEGS.size(); ++i) {
    const Leg& leg = LEGS[i];
    const Vec2 ankle = at(rest, leg.sole);
    const Vec2 socket(leg.socket_x, pelvis_y + 9.0);
    const Vec2 axis = ankle - socket;
    const double depth = (*style)[KNEE_DEPTH] * leg.depth_share;
    const double length = axis.length();
    const Vec2 forward = length > 0.0 ? Vec2(axis.y, -axis.x) / length : Vec2(1.0, 0.0);
    // For a leg 100 long, straight down, with depth 20, the knee lies 48 down and 20 forward,
    // giving links of 52 and about 55.7. Their sum exceeds 100, and that slack is what lets the
    // hips move over planted feet.
    const Vec2 knee = socket + axis * 0.48 + forward * depth;
    rest[joint_index(leg.thigh)] = socket;
    rest[joint_index(leg.knee)] = knee;
    _links[i] = Link{socket.distance_to(knee), knee.distance_to(ankle)};
  }
}

void BodyMotion::sample(const Actor& actor, double breath, double sway, double impact, double evade,
                        double answer) {
  const Phases p = phases_of(actor);
  const StrikeBody s = strike_body(*style, hero, actor, p);
  const double drive = (actor.melee ? 1.0 : 0.89) * (actor.strong ? 1.11 : 1.0);
  const double flip = actor.variant < 0 ? -0.78 : 1.0;
  exertion = p.exertion;

  // The defence answer, damped while the figure is busy with its own strike.
  const double yield = 1.0 - 0.33 * exertion;
  const double hit = impact * yield;
  const double counter = answer * (1.0 - 0.78 * exertion);
  const double brace = actor.guard * (1.0 - 0.4 * exertion);
  const double jolt = actor.recoil * yield;
  const double absorb = actor.compress * yield;
  // The sign of `side` sends the whole evade to either tuck or lean back, so one of them is always
  // zero.
  const double tuck = actor.side < 0.0 ? evade * yield : 0.0;
  const double lean_back = evade * yield - tuck;
  const double avoid = tuck + lean_back;
  const double resistance = std::clamp(1.11 - 0.13 * actor.sidestep_weight, 0.88, 1.04);
  // The strongest channel counts, not the sum, so several at once do not smother the strike
  // further; at a stress of 1 it keeps 0.58 of its drive.
  const double stress = std::max({avoid, brace, hit, absorb});
  carry = drive * (1.0 - 0.42 * stress);
  const double slide_x = resistance * (15.0 * lean_back + 8.8 * tuck);
  const double sink_y =
      std::min(22.0, 12.5 * absorb + 8.0 * lean_back + 18.0 * tuck + 9.0 * brace + 2.6 * jolt);

  pelvis = Vec2(carry * s.hips.x - 1.6 * p.rebound - 9.4 * absorb - slide_x + 2.2 * counter + 0.52 * sway +
                    3.0 * brace - 5.0 * jolt,
                carry * s.hips.y + 1.15 * p.let_go + sink_y + 0.25 * breath);
  waist = -0.052 * s.spiral * carry + 0.011 * breath - 0.056 * absorb - 0.08 * lean_back + 0.079 * tuck +
          0.04 * brace;
  // Placed after `waist`, which turns the hip sockets, and before `chest` and `cloth`, which must
  // start from the lowered pelvis.
  if (actor.rest) limit_reach(*actor.rest);

  roll = carry * s.pitch + 0.011 * breath - 0.18 * hit - 0.229 * lean_back + 0.144 * tuck + 0.053 * counter +
         0.098 * brace - 0.08 * jolt;
  twist = carry * s.spiral - 0.61 * hit + 0.86 * tuck - 1.08 * lean_back - 0.66 * brace;
  // The flip applies to the strike's share alone; the defence terms keep their direction in a
  // reversed strike.
  shoulders = carry * (0.58 * p.load - 0.74 * p.extend) * flip + 0.89 * hit - 1.07 * tuck + 1.2 * lean_back +
              1.25 * brace;
  chest = pelvis + Vec2(carry * s.lean - 1.7 * p.rebound - 19.7 * hit - 19.3 * lean_back - 5.0 * tuck +
                            5.0 * counter + 0.53 * sway + 7.0 * brace - 8.6 * jolt,
                        0.74 * breath + carry * s.lower - 3.0 * hit + 4.0 * absorb + 8.0 * tuck -
                            2.0 * counter + 3.9 * brace);
  const double head_lag = actor.chin * yield;
  // Takes back 0.42 of the roll so the head stays more level than the trunk; `roll` must already
  // be set.
  nod = -0.42 * roll + 0.026 * p.load - 0.028 * p.let_go - 0.105 * head_lag + 0.121 * tuck + 0.118 * brace;
  head = Vec2(-1.35 * p.load + 1.55 * p.let_go + 5.0 * hit - 8.0 * head_lag - 3.8 * tuck - 4.0 * brace,
              -1.7 * p.load + 2.0 * p.let_go + p.rebound + 5.1 * tuck - 2.2 * head_lag + 4.0 * brace);
  const double trail = Q(0.12, 0.74, p.pre) * (1.0 - Q(0.72, 1.0, p.pre));
  const double tail = Q(0.71, 1.0, p.pre) * (1.0 - Q(0.34, 0.97, p.post));
  cloth = pelvis * 0.62 + Vec2(6.6 * trail - 9.0 * tail + 4.3 * p.rebound + 9.0 * hit - 6.0 * absorb +
                                   5.7 * avoid - 4.0 * brace,
                               -2.0 * trail - 4.1 * tail + 1.3 * p.rebound - 4.8 * avoid - 5.0 * hit);
}

// Finds each hip as `legs` will, provided the pose's pelvis is the rest pelvis plus `pelvis`. The
// second leg is measured after any drop for the first, and since only y moves down, the first
// stays in reach.
void BodyMotion::limit_reach(const JointPoints& rest) {
  const Vec2 rest_pelvis = at(rest, FigureJoint::Pelvis);
  for (size_t i = 0; i < LEGS.size(); ++i) {
    const Leg& leg = LEGS[i];
    const Vec2 thigh = rest_pelvis + pelvis + (at(rest, leg.thigh) - rest_pelvis).rotated(waist);
    const Vec2 reach = at(rest, leg.sole) - thigh;
    // Holding back 1.5 units keeps the leg from locking straight.
    const double span = _links[i].thigh + _links[i].shin - 1.5;
    const double available = std::sqrt(std::max(1.0, span * span - reach.x * reach.x));
    const double excess = reach.y - available;
    // The curve meets both straight parts in value and slope: an excess of -0.6 drops 0, 0 drops
    // 0.15 and 0.6 drops 0.6. It never drops less than the excess.
    if (excess <= -0.6) continue;
    // A soft knee joins "no drop" and "drop by the whole excess" smoothly.
    pelvis.y += excess >= 0.6 ? excess : (excess + 0.6) * (excess + 0.6) / 2.4;
  }
}

void BodyMotion::legs(const JointPoints& rest, JointPoints& pose, JointAngles& angles) const {
  const Vec2 rest_pelvis = at(rest, FigureJoint::Pelvis);
  const Vec2 pose_pelvis = at(pose, FigureJoint::Pelvis);
  for (size_t i = 0; i < LEGS.size(); ++i) {
    const Leg& leg = LEGS[i];
    const double l1 = _links[i].thigh;
    const double l2 = _links[i].shin;
    const Vec2 root = pose_pelvis + (at(rest, leg.thigh) - rest_pelvis).rotated(waist);
    const Vec2 ankle = at(rest, leg.sole);
    const Vec2 axis = ankle - root;
    // The floor avoids a division by zero when hip and ankle coincide.
    const double d = std::max(0.001, axis.length());
    const double along = (l1 * l1 - l2 * l2 + d * d) / (2.0 * d);
    // Beyond reach the root would be negative; 0 puts the knee on the line from hip to ankle
    // instead.
    const double across = std::sqrt(std::max(0.0, l1 * l1 - along * along));
    // The perpendicular must match `forward` in `configure`, or the knee would bend backward.
    // `axis` is not normalized, hence the division by d.
    const Vec2 knee = root + (axis * along + Vec2(axis.y, -axis.x) * across) / d;
    pose[joint_index(leg.thigh)] = root;
    pose[joint_index(leg.knee)] = knee;
    pose[joint_index(leg.sole)] = ankle;
    // Both angles measure a segment's full turn from its rest direction, so the shin's is not
    // relative to the thigh.
    angles[joint_index(leg.thigh)] = signed_angle(at(rest, leg.knee) - at(rest, leg.thigh), knee - root);
    angles[joint_index(leg.knee)] = signed_angle(at(rest, leg.sole) - at(rest, leg.knee), ankle - knee);
    angles[joint_index(leg.sole)] = 0.0;
  }
}

}  // namespace velkor
