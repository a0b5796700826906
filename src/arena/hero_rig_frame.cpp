// One frame of a hero figure: the action clock seeks the strike clip, the
// channels of the reaction, the idle rhythm and the body model become the
// pose, a running transition blends it, and the mesh is skinned to it.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "arena/hero_rig.h"
#include "engine/shortest_arc.h"

namespace velkor {

using engine::Vec2;

namespace {

constexpr auto cubic = FigureMath::cubic;
constexpr auto at = joint_index;
// Route tilt columns are in degrees, while the pose rotations are in radians.
double rad(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}
// These heroes take 0.84 of a hit's impact in read_channels and have their own settle offsets in
// build_pose.
bool reserved(HeroKey hero) {
  using enum HeroKey;
  return hero == rune || hero == slyva || hero == solan || hero == orin || hero == bran;
}
// Shortens `value - rest` to at most `reach`.
Vec2 within(Vec2 value, Vec2 rest, double reach) {
  // The direction is kept: an offset of (30, 40) has length 50, so a reach of 25 turns it into
  // (15, 20). With a positive reach, a zero offset never gets to the division.
  const Vec2 d = value - rest;
  const double len = d.length();
  return len > reach ? rest + d * (reach / len) : value;
}

}  // namespace

// A falling figure runs only fall_step and its layers. A stunned one returns before the pose is
// rebuilt, so it holds its last pose. Otherwise the order is clocks, channels, pose, salute,
// blend, skin, each step working on what the one before it left.
void HeroRig::tick(double dt, double clock, double /*progress*/, double /*travel*/, bool stunned,
                   double feedback_dt) {
  if (!_bound) return;
  _clock = clock;
  if (down > 0.0) {
    fall_step(dt);
    if (layers) layers->sample(clock);
    return;
  }
  // A celebrating figure ignores stun, so the salute is not frozen halfway.
  const bool celebrating = victory > 0.0;
  control = stunned && !celebrating;
  // Stun cancels the running strike. _frozen remembers it, so that the first free tick can blend
  // out of the held pose instead of jumping.
  if (control) {
    player.stop();
    route.stop();
    motion = Vec2();
    _frozen = true;
  } else if (_frozen) {
    _frozen = false;
    // Must come before build_pose, which overwrites the held pose that this call saves.
    start_transition(0.2);
  }
  if (!control) advance_clock(dt);
  // Tested after advance_clock, which may have stopped the clip in this very tick, and before
  // read_channels, which scales the attack by strong.
  if (!player.is_playing()) strong = false;
  if (celebrating) victory = std::min(1.0, victory + dt / SALUTE_LENGTH);
  // Placed before the stun return, so a reaction keeps running while the pose is held.
  reaction.advance(feedback_dt >= 0.0 ? feedback_dt : dt);
  if (control) return;

  const Channels c = read_channels(clock);
  Offsets o;
  build_pose(c, o);
  if (victory > 0.0) add_salute();
  blend_transition(dt);
  skin_mesh();
  if (layers) layers->sample(clock);
}

// Maps action_time onto the clip: the wind covers 0 to 0.65 and the recovery the rest. With wind
// 0.2 and recovery 0.4, a time of 0.1 seeks 0.325 and a time of 0.4 seeks 0.825. The 0.001 floors
// keep a zero wind or recovery from dividing by zero. The clock and the route advance even when no
// clip plays.
void HeroRig::advance_clock(double dt) {
  action_time += dt;
  route.sample(action_time);
  if (!player.is_playing()) return;
  if (action_time <= wind) {
    player.seek(0.65 * action_time / std::max(wind, 0.001));
  } else if (action_time <= wind + recovery) {
    player.seek(0.65 + 0.35 * (action_time - wind) / std::max(recovery, 0.001));
  } else {
    // The return matters: falling through would refill motion from the player after it was
    // cleared.
    player.stop();
    motion = Vec2();
    return;
  }
  motion = player.value();
}

// Gathers strike, reaction and gait values for build_pose. It also samples gait and body as a side
// effect, so it must run first: build_pose reads body directly.
HeroRig::Channels HeroRig::read_channels(double clock) {
  Channels c;
  c.hurt = reaction.hurt;
  c.evade = reaction.evade;
  c.settle = reaction.settle;
  c.guard = reaction.guard;
  c.attack = motion.x * (strong ? 1.15 : 1.0);
  c.arc = motion.y;
  // prep answers only to backward motion and jab only to forward motion, so the two are never
  // above zero together. A motion.x of -0.5 gives prep 0.96 and jab 0.
  c.prep = std::max(0.0, -1.92 * motion.x);
  c.jab = std::max(c.attack, 0.0);
  c.pull = c.prep * std::abs(c.arc);
  c.cast = !melee() || skill_pose || strong;

  double focus = 0.0;
  if (player.is_playing()) {
    // The first ramp spans the opening 0.37 of the wind; the second takes focus away again from
    // 0.35 of the recovery to its end.
    focus = cubic(0.0, 0.37, action_time / std::max(wind, 0.001)) *
            (1.0 - cubic(0.35, 1.0, (action_time - wind) / std::max(recovery, 0.001)));
  }
  // The strongest claim wins rather than the sum. Victory counts threefold, so it passes 1 after a
  // third of the salute.
  focus = std::max({focus, c.hurt, c.evade, c.guard, 0.64 * c.settle, 3.0 * victory});
  gait.sample(clock, _side_phase, focus);
  c.phase = gait.phase;
  c.breath = gait.breath;
  c.sway = gait.sway;
  c.rest = 0.27 * gait.breath;
  c.gesture = gait.gesture;
  c.sweep = gait.sweep;
  c.gaze = gait.gaze;
  c.pulse = gait.pulse;
  c.cuff = gait.guard;
  c.impact = c.hurt * (reserved(key) ? 0.84 : 1.0);

  BodyMotion::Actor actor;
  actor.action_time = action_time;
  actor.wind = wind;
  actor.recovery = recovery;
  actor.clip_running = player.is_playing();
  actor.strong = strong;
  actor.variant = variant;
  // Points at the rig's own rest pose instead of copying it.
  actor.rest = &base;
  actor.sidestep_weight = marks[SIDESTEP_WEIGHT];
  actor.melee = melee();
  actor.guard = reaction.guard;
  actor.recoil = reaction.recoil;
  actor.compress = reaction.compress;
  actor.side = reaction.side;
  actor.chin = reaction.chin;
  body.sample(actor, c.breath, c.sway, c.impact, c.evade, c.settle);
  return c;
}

// Offsets are first gathered from the strike, the hero, the aim, the guard and the charge, then
// merged with the body model, and last turned into joint positions and angles. An addition to an
// offset must come before the line that consumes it.
void HeroRig::build_pose(const Channels& c, Offsets& o) {
  // Defaults.
  o.thrust = Vec2(c.attack * (c.cast ? 15.0 : 22.0), 17.0 * c.arc + 4.0 * c.rest);
  o.other = Vec2(-9.0 * c.attack, -13.0 * c.arc + 5.0 * c.cuff);
  o.head_turn = 0.022 * std::sin(c.phase - 0.58) + body.nod;
  o.lag = 0.041 * std::sin(c.phase - 0.92) + 0.12 * c.arc - 0.063 * c.attack;
  o.arm_tilt = rad(route.column(DuelMotion::FRONT_TILT));
  o.back_tilt = rad(route.column(DuelMotion::BACK_TILT));
  // Runs after the plain assignments above, which would overwrite its offsets, and before the
  // steps below that add to them.
  hero_block(c, o);

  // Aim.
  const double aim = route.aim_height * std::clamp(c.jab + 0.25 * route.drive, 0.0, 1.0);
  // aim takes the route's height by a weight held in 0..1: jab 0.6 with drive 0.8 gives 0.6 + 0.2
  // = 0.8 of it. spread counts forward motion only, so the wind-up does not widen the reach.
  const double spread = std::max(c.attack, 0.0) * route.extension;
  o.torso.y += 0.3 * aim;
  o.thrust += Vec2(4.0 * spread, aim);
  o.prop_turn += 0.004 * aim;
  o.lag += 0.011 * c.sway;
  if (key == HeroKey::bran || key == HeroKey::pest) o.other += Vec2(3.0 * spread, 0.64 * aim);
  o.turn += 0.023 * c.rest - 0.067 * c.evade - 0.055 * c.impact + 0.001 * aim;

  // Guard and the answer to a hit.
  const double cover = c.guard;
  // A raised guard hides the settling: settle 0.5 under guard 0.4 leaves a reset of 0.3, and a
  // full guard leaves none.
  const double reset = c.settle * (1.0 - cover);
  o.thrust += Vec2(-9.0 * c.hurt + 6.0 * c.settle, -11.0 * c.hurt - 6.0 * c.settle) * cover;
  o.prop_turn -= 0.082 * c.hurt * cover;
  o.head_turn += 0.065 * c.hurt * cover;
  if (reserved(key)) {
    o.torso.x += 6.0 * reset;
    o.thrust.y -= 9.0 * reset;
    o.other.x -= 5.0 * reset;
  } else if (melee()) {
    o.torso.x += 9.0 * reset;
    o.other.y -= 11.0 * reset;
    o.thrust.x -= 7.0 * reset;
    o.head_turn -= 0.058 * reset;
  } else {
    o.other += Vec2(8.0 * reset, -10.0 * reset);
    o.prop_turn += 0.084 * reset;
    o.head_turn += 0.08 * c.hurt * (1.0 - cover) - 0.055 * reset;
  }

  // The charge of a skill or an ultimate.
  if (skill_pose || strong) {
    // draw follows the coil and open the release; the hands' x offsets have opposite signs for the
    // two, so they reverse as the charge lets go.
    const double draw = route.coil * (strong ? 1.18 : 1.0);
    const double open = route.drive;
    o.other += Vec2(12.0 * draw - 8.0 * open, -13.0 * draw - 7.0 * open);
    o.thrust += Vec2(-8.0 * draw + 5.0 * open, -9.0 * draw - 4.0 * open);
    o.head_turn += 0.063 * draw - 0.035 * open;
    o.torso.y -= 4.0 * open;
  }

  // Body.
  const JointPoints& r = base;
  // From here on torso and turn hold final values: the gathered offsets are cut to 0.29 and 0.35
  // and added to the body model's chest and roll. Everything below hangs from these.
  o.torso = body.chest + o.torso * 0.29;
  o.turn = body.roll + 0.35 * o.turn;
  const Vec2 rest_chest = r[at(FigureJoint::Chest)];
  const Vec2 chest = rest_chest + o.torso;
  const Vec2 head = chest + (r[at(FigureJoint::Head)] - rest_chest).rotated(0.68 * o.turn) + body.head +
                    Vec2(1.2 * c.rest, 1.45 * std::cos(c.phase - 0.5) + 1.5 * c.hurt);
  const double twist = body.twist;
  const Vec2 back_shoulder = chest + (r[at(FigureJoint::ShoulderBack)] - rest_chest).rotated(o.turn) +
                             Vec2(4.0 * twist + 2.6 * std::abs(twist), 5.0 * body.shoulders - 0.68 * c.cuff);
  const Vec2 front_shoulder = chest + (r[at(FigureJoint::ShoulderFront)] - rest_chest).rotated(o.turn) +
                              Vec2(4.0 * twist - 2.6 * std::abs(twist), -5.0 * body.shoulders + 0.68 * c.cuff);

  // Arms.
  const double swing = c.prep - 0.56 * c.jab;
  // swing is positive in the wind-up and negative in the jab, so the same tilt turns the arm one
  // way and then back.
  Vec2 back_wrist = back_shoulder +
                    (r[at(FigureJoint::WristBack)] - r[at(FigureJoint::ShoulderBack)]).rotated(0.68 * o.back_tilt * swing) +
                    o.other;
  Vec2 front_wrist =
      front_shoulder +
      (r[at(FigureJoint::WristFront)] - r[at(FigureJoint::ShoulderFront)]).rotated(0.68 * o.arm_tilt * swing) + o.thrust;
  // limit_reach works on the pose in place, so the wrists are stored, limited and read back. The
  // arm joints and the prop below then follow the limited hands and stay attached to them.
  pose[at(FigureJoint::WristBack)] = back_wrist;
  pose[at(FigureJoint::WristFront)] = front_wrist;
  limit_reach(pose);
  back_wrist = pose[at(FigureJoint::WristBack)];
  front_wrist = pose[at(FigureJoint::WristFront)];
  const FigureJoint holder = _back_prop ? FigureJoint::WristBack : FigureJoint::WristFront;
  const Vec2 hand = pose[at(holder)];
  const Vec2 prop = hand + (r[at(FigureJoint::Prop)] - r[at(holder)]).rotated(o.prop_turn);

  // Pose.
  pose[at(FigureJoint::Pelvis)] = r[at(FigureJoint::Pelvis)] + body.pelvis;
  pose[at(FigureJoint::Chest)] = chest;
  pose[at(FigureJoint::Head)] = head;
  pose[at(FigureJoint::ArmBack)] = back_shoulder.lerp(back_wrist, 0.54) + Vec2(-5.0 * c.arc, 12.0 + 5.0 * c.prep);
  pose[at(FigureJoint::ArmFront)] = front_shoulder.lerp(front_wrist, 0.54) + Vec2(-8.0 * c.arc, 12.0 + 4.0 * c.jab);
  // Called once the pelvis is placed; nothing else in this function sets the leg joints.
  body.legs(base, pose, angles);
  pose[at(FigureJoint::Cloth)] =
      r[at(FigureJoint::Cloth)] + body.cloth + Vec2(32.0 * o.lag, -22.0 * std::abs(o.lag));
  pose[at(FigureJoint::Prop)] = prop;
  pose[at(FigureJoint::Twin)] =
      r[at(FigureJoint::Twin)] + o.torso + Vec2(4.0 * std::cos(c.phase), -5.0 * c.rest + o.twin_nod);
  pose[at(FigureJoint::ShoulderBack)] = back_shoulder;
  pose[at(FigureJoint::ShoulderFront)] = front_shoulder;
  pose[at(FigureJoint::WingBack)] =
      back_shoulder + (r[at(FigureJoint::WingBack)] - r[at(FigureJoint::ShoulderBack)]).rotated(0.17 * o.wing_opening);
  pose[at(FigureJoint::WingFront)] = front_shoulder + (r[at(FigureJoint::WingFront)] - r[at(FigureJoint::ShoulderFront)])
                                                          .rotated(-0.15 * o.wing_opening);

  // Angles.
  angles[at(FigureJoint::Pelvis)] = body.waist;
  angles[at(FigureJoint::Chest)] = o.turn;
  angles[at(FigureJoint::Head)] = o.turn + o.head_turn;
  angles[at(FigureJoint::ArmBack)] = 0.42 * o.back_tilt * swing - 0.04 * c.sweep;
  angles[at(FigureJoint::WristBack)] = 0.55 * o.back_tilt * swing - 0.08 * c.sweep;
  angles[at(FigureJoint::ArmFront)] = 0.42 * o.arm_tilt * swing + 0.048 * c.sweep;
  // The front wrist shares the prop's angle only when it holds the prop; otherwise it follows its
  // own arm.
  angles[at(FigureJoint::WristFront)] = _back_prop ? 0.5 * o.arm_tilt * swing : o.prop_turn;
  angles[at(FigureJoint::Cloth)] = 0.65 * o.lag + 0.55 * body.waist;
  angles[at(FigureJoint::Prop)] = o.prop_turn;
  angles[at(FigureJoint::Twin)] = -0.063 * std::cos(c.phase) + o.twin_turn;
  angles[at(FigureJoint::ShoulderBack)] = 0.8 * o.turn;
  angles[at(FigureJoint::ShoulderFront)] = 0.8 * o.turn;
  angles[at(FigureJoint::WingBack)] = 0.17 * o.wing_opening;
  angles[at(FigureJoint::WingFront)] = -0.15 * o.wing_opening;
  if (key == HeroKey::volt) {
    // The strongest of the three channels sets how far the twin follows the turn and the head; at
    // zero it stays as placed above.
    const double w = std::max({c.guard, c.evade, c.hurt});
    const Vec2 arm = r[at(FigureJoint::Twin)] - rest_chest;
    pose[at(FigureJoint::Twin)] += (arm.rotated(0.68 * o.turn) - arm + body.head * 0.7) * w;
    angles[at(FigureJoint::Twin)] += w * 0.68 * (o.turn + o.head_turn);
  }
}

// Limits wrists around their rest points; a hero without a branch here is not limited. For bran
// the limit is a box: a rest of (72, 129) allows x from 56 to 78 and y from 101 to 136.
void HeroRig::limit_reach(JointPoints& p) const {
  const Vec2 back_rest = base[at(FigureJoint::WristBack)];
  const Vec2 front_rest = base[at(FigureJoint::WristFront)];
  Vec2& back = p[at(FigureJoint::WristBack)];
  Vec2& front = p[at(FigureJoint::WristFront)];
  if (key == HeroKey::slyva || key == HeroKey::solan) {
    front = within(front, front_rest, 31.0);
  } else if (key == HeroKey::rune || key == HeroKey::pest) {
    front = within(front, front_rest, 25.0);
    back = within(back, back_rest, 32.0);
  } else if (key == HeroKey::bran) {
    back = Vec2(std::clamp(back.x, back_rest.x - 16.0, back_rest.x + 6.0),
                std::clamp(back.y, back_rest.y - 28.0, back_rest.y + 7.0));
  }
}

// Saves the pose as last shown, so a call during a running transition starts from the half-blended
// pose without a jump. Setting pose_mix to 0 is what switches blend_transition on.
void HeroRig::start_transition(double duration) {
  _from_pose = pose;
  _from_rotation = angles;
  _blend_time = 0.0;
  _blend_duration = duration;
  pose_mix = 0.0;
  if (layers) layers->capture();
}

// A pose_mix of 1 means no transition is running. The tick that reaches 1 leaves the freshly built
// pose as it is.
void HeroRig::blend_transition(double dt) {
  if (pose_mix >= 1.0) return;
  _blend_time += dt;
  pose_mix = cubic(0.0, _blend_duration, _blend_time);
  if (pose_mix >= 1.0) return;
  for (size_t i = 0; i < FIGURE_JOINT_COUNT; ++i) {
    // Legs are not mixed joint by joint; they are worked out again below from the blended pose,
    // after the waist has taken the blended pelvis angle.
    if (i >= at(FigureJoint::ThighBack) && i <= at(FigureJoint::SoleFront)) continue;
    pose[i] = _from_pose[i].lerp(pose[i], pose_mix);
    angles[i] = engine::ShortestArc::lerp(_from_rotation[i], angles[i], pose_mix);
  }
  body.waist = angles[at(FigureJoint::Pelvis)];
  body.legs(base, pose, angles);
}

// Node transforms must be updated between setting the joints and deforming, or the skin would use
// the previous frame's.
void HeroRig::skin_mesh() {
  for (size_t i = 0; i < FIGURE_JOINT_COUNT; ++i) {
    nodes.set_pose(static_cast<int>(i), pose[i], angles[i]);
  }
  nodes.update();
  skin.deform(nodes.transforms(), points, _to_local);
}

}  // namespace velkor
