// The end states of a figure: the fall (the body gives way, tips over
// backwards and lands, greying), standing up again, and the victory salute.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/figure_math.h"
#include "arena/hero_rig.h"
#include "arena/hero_victory.h"

namespace velkor {

using engine::Vec2;

namespace {

// Plays the fall and the salute from two progress values, `down` and `victory`; above 0 they also
// mark the state as entered, which is why both start at 0.0001. A fall takes a snapshot of the
// pose, and each step rebuilds the joints from it, skins the mesh and tips the finished points
// over until the figure locks. A salute adds its offsets to the pose already there. A fall ends a
// salute, a salute cannot begin during a fall, and reviving clears both.
constexpr double PI = std::numbers::pi;
constexpr auto cubic = FigureMath::cubic;
constexpr auto at = joint_index;
double rad(double degrees) {
  return degrees * PI / 180.0;
}
// The upper body: everything but the pelvis, the legs and the cloth.
constexpr std::array<size_t, 12> UPPER = {1, 2, 3, 4, 5, 6, 14, 15, 16, 17, 18, 19};

}  // namespace

void HeroRig::fall() {
  // A second call must not restart the progress or take a new snapshot in mid-fall.
  if (!_bound || down > 0.0) return;
  reset_defense();
  down = 0.0001;
  victory = 0.0;
  control = false;
  player.stop();
  strong = false;
  route.active = false;
  _fall_from = pose;
  _fall_angles = angles;
  _has_fall_snapshot = true;
  _frozen = false;
  motion = Vec2();
}

// Advances the fall by `dt` and poses the figure for the new progress. The joints are rebuilt from
// the snapshot each time, so the additions below do not pile up from frame to frame.
void HeroRig::fall_step(double dt) {
  if (_end_locked) return;
  if (!_has_fall_snapshot) {
    _fall_from = pose;
    _fall_angles = angles;
    _has_fall_snapshot = true;
  }
  // A `dt` of 0.039 adds 0.05. The cap makes the last step land on exactly 1, which then sets the
  // lock.
  down = std::min(1.0, down + dt / FALL_LENGTH);
  const double t = down;
  // Half a sine turn rises and returns to 0, so the recoil, like the rebound below, leaves no
  // trace in the final pose.
  const double recoil = std::sin(PI * cubic(0.0, 0.35, t));
  const double relax = cubic(0.0, 0.32, t);
  const double knees = cubic(0.07, 0.49, t);
  const double drop = cubic(0.16, 0.78, t);
  const double ground = cubic(0.68, 0.82, t);
  const double rebound = std::sin(PI * cubic(0.78, 0.97, t));
  const double slack = cubic(0.28, 0.92, t);

  for (size_t i = 0; i < FIGURE_JOINT_COUNT; ++i) {
    pose[i] = _fall_from[i].lerp(base[i], relax);
    angles[i] = _fall_angles[i] * (1.0 - relax);
  }
  const Vec2 hips(-10.0 * knees, 22.0 * knees - 7.0 * rebound);
  // The chest builds on the hips. With knees and slack at 1 and recoil and rebound at 0, `hips` is
  // (-10, 22) and `chest` (-4, 34), so the upper body sinks further than the pelvis.
  const Vec2 chest = hips + Vec2(-19.0 * recoil + 6.0 * slack, 12.0 * knees);
  pose[at(FigureJoint::Pelvis)] += hips;
  for (size_t i : UPPER) pose[i] += chest;
  pose[at(FigureJoint::Head)] += Vec2(-6.0 * recoil - 11.0 * ground, 6.0 * knees);
  pose[at(FigureJoint::Twin)] += Vec2(-10.0 * ground, 8.0 * knees);
  pose[at(FigureJoint::Cloth)] += hips + Vec2(-11.0 * drop, 6.0 * slack);
  angles[at(FigureJoint::Head)] += 0.15 * knees - 0.22 * ground;
  angles[at(FigureJoint::Chest)] -= 0.09 * recoil;
  angles[at(FigureJoint::Twin)] -= 0.19 * ground;
  pose[at(FigureJoint::ThighBack)] += hips * 0.78;
  pose[at(FigureJoint::ThighFront)] += hips * 0.8;
  pose[at(FigureJoint::KneeBack)] += Vec2(12.0 * knees, 9.0 * knees);
  pose[at(FigureJoint::KneeFront)] += Vec2(18.0 * knees, 12.0 * knees);
  pose[at(FigureJoint::SoleBack)] += Vec2(5.0 * drop, -11.0 * slack);
  pose[at(FigureJoint::SoleFront)] += Vec2(-10.0 * slack, -3.0 * drop);
  angles[at(FigureJoint::SoleBack)] -= 0.14 * slack;
  angles[at(FigureJoint::SoleFront)] += 0.16 * ground;
  const Vec2 rear(12.0 * recoil + 9.0 * ground, 10.0 * knees - 5.0 * slack);
  const Vec2 fore(-7.0 * recoil - 22.0 * slack, 10.0 * knees + 9.0 * ground);
  pose[at(FigureJoint::ArmBack)] += rear * 0.62;
  pose[at(FigureJoint::WristBack)] += rear;
  pose[at(FigureJoint::ArmFront)] += fore * 0.54;
  pose[at(FigureJoint::WristFront)] += fore;
  // The prop takes the offset of the wrist that holds it, so the two stay together.
  pose[at(FigureJoint::Prop)] += _back_prop ? rear : fore;
  angles[at(FigureJoint::WristBack)] += 0.14 * slack;
  angles[at(FigureJoint::WristFront)] -= 0.13 * slack;
  angles[at(FigureJoint::Prop)] -= 0.09 * slack;

  // Tipping changes the points in place, so they must be skinned afresh first; otherwise each turn
  // would come on top of the last frame's.
  skin_mesh();
  tip_over(points, local_point(pose[at(FigureJoint::Pelvis)]), local_point(pose[at(FigureJoint::SoleBack)]),
           local_point(pose[at(FigureJoint::SoleFront)]), extent.y, t);
  if (down >= 1.0) _end_locked = true;
}

void HeroRig::tip_over(std::span<Vec2> points, Vec2 c, Vec2 back_sole, Vec2 front_sole, double height, double t) {
  const double drop = cubic(0.16, 0.78, t);
  const double ground = cubic(0.68, 0.82, t);
  const double rebound = std::sin(PI * cubic(0.78, 0.97, t));
  // -1.53 rad is almost 88 degrees; with y down and the hero facing right, a negative turn goes
  // over backwards. The rebound briefly takes back up to 0.069.
  const double a = -1.53 * std::pow(drop, 1.52) + 0.069 * rebound;
  const double k = 1.0 - 0.34 * cubic(0.23, 0.82, t);
  // How far the lower sole hangs below the pelvis after turn and squash. A pelvis placed that far
  // above 0 rests this sole on the ground.
  const double h = std::max((back_sole - c).rotated(a).y, (front_sole - c).rotated(a).y) * k;
  const double lying = h + (std::max(h, 0.192 * height + 0.027 * rebound * height) - h) * cubic(0.28, 0.72, t);
  const Vec2 pelvis(c.x - 0.035 * height * drop, c.y + (-lying - c.y) * drop);
  const double e = 0.105 * height;
  const double cs = std::cos(a);
  const double sn = std::sin(a);
  for (Vec2& v : points) {
    const Vec2 d = v - c;
    Vec2 out = pelvis + Vec2(d.x * cs - d.y * sn, (d.x * sn + d.y * cs) * k);
    // Depth below the ground line is squeezed towards the limit `e`. At height 300 `e` is 31.5,
    // and with `ground` at 1 a point 31.5 deep ends about 19.9 deep; points close to the line
    // hardly move.
    if (ground > 0.0 && out.y > 0.0) out.y += (e * (1.0 - std::exp(-out.y / e)) - out.y) * ground;
    v = out;
  }
}

void HeroRig::revive() {
  if (!_bound) return;
  reset_defense();
  down = 0.0;
  victory = 0.0;
  control = false;
  _end_locked = false;
  pose_mix = 1.0;
  _has_fall_snapshot = false;
  route.stop();
  _frozen = false;
  motion = Vec2();
  // A tick of no length, run after the state is cleared, poses the standing figure at once.
  tick(0.0, 0.0, 1.0, 0.0, false);
}

void HeroRig::celebrate() {
  if (!_bound || down > 0.0 || victory > 0.0) return;
  reset_defense();
  victory = 0.0001;
  control = false;
  _frozen = false;
}

HeroRig::SaluteCurves HeroRig::salute_curves(double v, double peak) {
  SaluteCurves c;
  c.prepare = std::sin(PI * cubic(0.0, 0.23, v));
  c.rise = cubic(0.11, peak, v);
  c.linger = cubic(peak, 0.9, v);
  // Once the rise is complete, the linger eases the hold from 1 down to 0.73, so the salute
  // relaxes without being dropped.
  c.hold = c.rise - 0.27 * c.linger;
  c.wave = std::sin(2.0 * PI * cubic(peak - 0.14, 0.94, v));
  c.beat = std::sin(PI * cubic(peak, 0.89, v));
  // While the hold is still near 0, the prepare term makes this negative, so lean and hands first
  // move the opposite way.
  c.power = c.hold - 0.14 * c.prepare;
  return c;
}

void HeroRig::add_salute() {
  using C = HeroVictory::Column;
  const HeroVictory::Row& row = HeroVictory::pose(hero);
  const SaluteCurves curves = salute_curves(victory, row[C::PEAK]);
  const double prepare = curves.prepare, hold = curves.hold, wave = curves.wave, beat = curves.beat;
  const double power = curves.power;

  const double lean = rad(row[C::LEAN]) * power;
  double nod = rad(row[C::NOD]) * (hold + 0.4 * beat);
  Vec2 back = Vec2(row[C::BACK_HAND_X], row[C::BACK_HAND_Y]) * power;
  Vec2 front = Vec2(row[C::FRONT_HAND_X], row[C::FRONT_HAND_Y]) * power;
  double prop_turn = rad(row[C::PROP_TURN]) * power;
  const double lift = row[C::SHIFT] * hold + 7.0 * prepare;
  Vec2 hips(-4.0 * power, 0.38 * lift);
  double wings = 0.0;

  // Each hero's own flourish.
  using enum HeroKey;
  const HeroKey h = key;
  if (h == ignis) front += Vec2(-6.0 * wave, -8.0 * beat);
  else if (h == slyva) front.x += 13.0 * wave;
  else if (h == morwen) hips.y -= 9.0 * beat;
  else if (h == kage) nod += 0.15 * beat;
  else if (h == aurea) wings = 0.2 * power;
  else if (h == volt) back.y -= 12.0 * wave;
  else if (h == thrag) back.y += 11.0 * wave;
  else if (h == bombur) prop_turn -= 0.08 * wave;
  else if (h == elowen) back.x -= 7.0 * beat;
  else if (h == vlad) prop_turn += 0.11 * wave;
  else if (h == rune) hips.y += 8.0 * wave;
  else if (h == pest) prop_turn += 0.17 * wave;
  else if (h == lyra) hips.y -= 11.0 * beat;
  else if (h == orin) back.x += 9.0 * wave;
  else if (h == saira) front += Vec2(-13.0 * beat, 8.0 * wave);
  else if (h == bran) prop_turn += 0.2 * wave;
  else if (h == nima) back.y -= 9.0 * beat;
  else if (h == eid) nod += 0.09 * wave;
  else if (h == solan) front.x += 8.0 * beat;
  else if (h == vesna) back.x -= 10.0 * beat;
  else if (h == nyxar) front.y -= 6.0 * wave;
  else if (h == selene) back.y -= 12.0 * beat;
  else if (h == ragnar) front.x += 7.0 * wave;
  else if (h == iskra) prop_turn += 0.11 * wave;

  // The flourishes above may change `hips`, so this sum has to follow them. Without a flourish, a
  // lift of 10 moves the hips by 3.8 and the upper body by 13.8 vertically.
  const Vec2 upper = Vec2(15.0 * lean, lift) + hips;
  pose[at(FigureJoint::Pelvis)] += hips;
  for (size_t i : UPPER) {
    pose[i] += upper;
    angles[i] += 0.48 * lean;
  }
  const Vec2 neck = base[at(FigureJoint::Head)] - base[at(FigureJoint::Chest)];
  // Carries the head along an arc around the chest; a lean of 0 adds nothing.
  pose[at(FigureJoint::Head)] += neck.rotated(lean) - neck;
  angles[at(FigureJoint::Head)] += nod;
  pose[at(FigureJoint::ArmBack)] += back * 0.6;
  pose[at(FigureJoint::WristBack)] += back;
  pose[at(FigureJoint::ArmFront)] += front * 0.6;
  pose[at(FigureJoint::WristFront)] += front;
  pose[at(FigureJoint::Cloth)] += hips + Vec2(-6.0 * wave, 0.0);
  const FigureJoint holder = _back_prop ? FigureJoint::WristBack : FigureJoint::WristFront;
  const Vec2 grip = base[at(FigureJoint::Prop)] - base[at(holder)];
  // The prop moves with its hand and also circles it, so a turn keeps the grip in place.
  pose[at(FigureJoint::Prop)] += (_back_prop ? back : front) + grip.rotated(prop_turn) - grip;
  angles[at(FigureJoint::Prop)] += prop_turn;
  angles[at(FigureJoint::WristBack)] += 0.63 * nod;
  angles[at(FigureJoint::WristFront)] += 0.54 * prop_turn;
  angles[at(FigureJoint::Twin)] -= 0.12 * wave;
  pose[at(FigureJoint::Twin)].y += 5.0 * wave;
  // `wings` is 0 for every hero but aurea. At power 1 it is 0.2, which shifts each wing 8.2
  // outwards and 14 up, mirrored.
  pose[at(FigureJoint::WingBack)] += Vec2(-41.0 * wings, -70.0 * wings);
  angles[at(FigureJoint::WingBack)] += wings;
  pose[at(FigureJoint::WingFront)] += Vec2(41.0 * wings, -70.0 * wings);
  angles[at(FigureJoint::WingFront)] -= wings;
}

}  // namespace velkor
