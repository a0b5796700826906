// The blade heroes' layouts: the order in which each records its cloth,
// patches, arms and trail about the torso, and slyva's shield arm. The cloth
// polygons and the placements of the patches that only move are fitted to
// the pictures.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/blade_pose.h"
#include "arena/defense_motion.h"
#include "arena/figure_layers.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

// Appends a full alpha byte to a 24-bit colour: 0x35191f becomes 0x35191fff.
constexpr Color rgb(unsigned value) { return Color::hex((value << 8) | 0xffu); }
// Passed as both points of a drape, it leaves the patch unshifted.
constexpr Vec2 NONE;
constexpr Vec2 ONE(1, 1);

// vlad
constexpr double VLAD_BACK[] = {84, 110, 104, 97, 130, 100, 145, 128, 138, 160, 110, 171, 88, 150};
constexpr double VLAD_CHEST[] = {116, 96, 150, 85, 185, 92, 199, 112, 190, 140, 160, 154, 124, 140};
// kage
constexpr double KAGE_BACK[] = {59, 130, 80, 104, 110, 106, 126, 130, 120, 170, 96, 188, 66, 172};
constexpr double KAGE_HAND[] = {185, 110, 205, 101, 228, 106, 237, 130, 232, 158, 215, 170, 195, 162, 186, 138};
// slyva
constexpr double SLYVA_HAND[] = {83, 190, 110, 178, 140, 180, 168, 196, 164, 226, 140, 244, 108, 240, 88, 220};

// Upper arm and forearm of slyva's shield arm.
constexpr double SHIELD_UPPER = 32.0;
// With these lengths a triangle closes for any shoulder to handle distance from 3 (35 - 32) to 67
// (32 + 35); the radius clamp in `shield_arm` has to stay inside that range.
constexpr double SHIELD_FOREARM = 35.0;

// The weight is not clamped: 0 gives p, 1 gives q, and anything outside runs past them.
Vec2 blend(Vec2 p, Vec2 q, double w) { return p + (q - p) * w; }
double blend(double p, double q, double w) { return p + (q - p) * w; }
// A quarter turn: (1, 0) gives (0, -1), which is upward because y grows downward. It decides the
// side to which the shield elbow bends.
Vec2 perp(Vec2 v) { return Vec2(v.y, -v.x); }

}  // namespace

// The weapon arm arrives solved in `pose`, while the palm arm is solved here from the frame's own
// `f.pre` and `f.post`. The palm arm is recorded before the front shoulder and chest patches, the
// weapon arm after them.
void BladePose::_vampire(FigureLayers& f, const ChainPose& pose) {
  const ChainPose palm = _solve(f, "palm", f.pre, f.post);
  _cloth(f, VLAD_BACK, rgb(0x35191f));
  _cloth(f, VLAD_CHEST, rgb(0x23131f));
  f.behind_torso();
  f.drape("+shadow", Vec2(100, 150), Vec2(100, 126), 0.07, Vec2(1.34, 1));
  f.drape("+cloak", Vec2(80, 190), Vec2(80, 158), -0.07, Vec2(1.11, 1.11));
  f.drape("+edge", NONE, NONE);
  f.drape("+flank", Vec2(130, 200), Vec2(130, 196), 0.0, Vec2(1, 1.25));
  _arm(f, palm, "off_upper", "off_cuff", "palm", rgb(0x261b26));
  // Copies of the back shoulder, mirrored onto the front one.
  f.drape("+mail", Vec2(115, 110), Vec2(186, 107), -0.1, Vec2(-1.5, 1.83));
  f.drape("+wing", Vec2(110, 90), Vec2(190, 89), 0.11, Vec2(-0.66, 0.95));
  f.drape("+sash", Vec2(160, 150), Vec2(160, 162), -0.07, Vec2(2.18, 2.1));
  // A pair that meets at the belt's seam.
  f.drape("+waist", Vec2(169.5, 145), Vec2(167, 145), -0.05, Vec2(-1.93, 1.18));
  f.drape("+waist", Vec2(169.5, 145), Vec2(166.4, 145), -0.05, Vec2(1.54, 1.18));
  // Turns are in radians, so 3.12 is almost a half turn and sets the rim nearly upside down.
  f.drape("+rim", Vec2(155, 94), Vec2(168, 119), 3.12, Vec2(1.34, 1.03));
  f.drape("+chest", Vec2(165, 115), Vec2(165, 117), 0.0, Vec2(1, 1.53));
  f.drape("+neck", Vec2(163, 85), Vec2(163, 85), 0.02, Vec2(1.08, 1.26));
  // The trail comes after the patches but before the weapon arm, so that the arm and blade are
  // recorded on top of it.
  _sweep(f, pose);
  _arm(f, pose, "upper", "cuff", "blade", rgb(0x221720));
}

// The parts are swapped against `_vampire`: the dagger arm solved here takes the plain upper, cuff
// and blade, and the arm passed in as `pose` takes the "off_" parts and the palm. The trail is
// recorded between the two arms.
void BladePose::_ranger(FigureLayers& f, const ChainPose& pose) {
  const ChainPose dagger = _solve(f, "dagger", f.pre, f.post);
  _cloth(f, KAGE_BACK, rgb(0x10222b));
  f.drape("+cloak", Vec2(90, 190), Vec2(90, 145), 0.04, Vec2(1.12, 1.34));
  f.drape("+cape", Vec2(237, 193), Vec2(93, 143), 0.07, Vec2(-0.93, 1.13));
  _cloth(f, KAGE_HAND, rgb(0x10242b));
  f.drape("+lining", Vec2(150, 170), Vec2(150, 138), 0.13, Vec2(1.05, 1.36));
  f.drape("+breast", Vec2(140, 130), Vec2(192, 130), 0.0, Vec2(-0.98, 1.11));
  f.drape("+guard", Vec2(129, 110), Vec2(126, 110), 0.0, Vec2(1.27, 1.25));
  // The same guard as above, from the same source point; the negative x scale mirrors it for the
  // other side.
  f.drape("+guard", Vec2(129, 110), Vec2(208, 111), 0.0, Vec2(-1.45, 1.56));
  f.behind_torso();
  f.drape("+cloth", Vec2(150, 200), Vec2(140, 182), 0.0, Vec2(1.2, 1.3));
  f.drape("+tail", Vec2(120, 240), Vec2(120, 199), 0.0, Vec2(1.35, 1.48));
  f.drape("+shirt", Vec2(150, 140), Vec2(198, 140), 0.0, Vec2(-0.88, 1.05));
  f.drape("+belt", NONE, NONE);
  f.drape("+hood", NONE, NONE);
  _arm(f, dagger, "upper", "cuff", "blade", rgb(0x16242b));
  _sweep(f, pose);
  // The back sleeve, mirrored across the front upper arm and widened.
  f.link("+sleeve", Vec2(117, 115), Vec2(88, 111), f.body(Vec2(214, 102)), pose.elbow, -1.27);
  // The source point (248, 121) is kage's rest elbow in `SOURCE`, so the patch follows the elbow
  // from its place in the picture, without turning.
  f.put("+elbow", Vec2(248, 121), pose.elbow, 0.0, Vec2(1.16, 1.25));
  _arm(f, pose, "off_upper", "off_cuff", "palm", rgb(0x192127));
}

// The shield arm is recorded first, beneath everything else, but the shield itself only after the
// torso patches. The returned `ShieldArm` ties the two together, and the hammer arm comes last.
void BladePose::_paladin(FigureLayers& f, const ChainPose& pose) {
  const ShieldArm shield = _shield(f, pose);
  f.drape("+backplate", Vec2(70, 114), Vec2(225, 113), -0.03, Vec2(-0.69, 0.84));
  f.drape("+hinge", Vec2(129, 122), Vec2(215, 121), 0.0, Vec2(-0.85, 0.94));
  _cloth(f, SLYVA_HAND, rgb(0x152736));
  f.behind_torso();
  // The region the hammer leaves, dressed with copies of the front.
  f.drape("+greave", Vec2(202, 257), Vec2(94, 258), 0.06, Vec2(-1, 1));
  f.drape("+under", Vec2(150, 230), Vec2(97, 230), 0.0, Vec2(-1.04, 1.08));
  f.drape("+skirt", Vec2(160, 210), Vec2(135, 210), 0.12, Vec2(-1.12, 1.26));
  f.drape("+fold", Vec2(176, 216), Vec2(136, 206), 0.13, Vec2(-1.72, 1.36));
  f.drape("+fold", Vec2(176, 216), Vec2(148, 205), -0.09, Vec2(1.98, 1.58));
  f.drape("+pleat", Vec2(168, 222), Vec2(152, 222), 0.0, Vec2(1.65, 1));
  f.drape("+panel", Vec2(168, 222), Vec2(141, 222), 0.0, Vec2(1.69, 1));
  f.drape("+belt", Vec2(160, 180), Vec2(160, 184), 0.0, Vec2(1, 1.61));
  f.drape("+rim", Vec2(150, 170), Vec2(150, 171));
  f.drape("+gem", Vec2(173, 184), Vec2(165, 184), 0.0, Vec2(-1.56, 1.18));
  f.drape("+gem", Vec2(173, 184), Vec2(164, 184), 0.0, Vec2(1.56, 1.18));
  f.drape("+cap", Vec2(116, 148), Vec2(116, 147), 0.0, Vec2(1, 1.15));
  f.drape("+torso", Vec2(116, 148), Vec2(116, 149), 0.0, Vec2(1, 1.2));
  // Uses the handle and angle solved with the arm, so the shield stays on the end of the forearm.
  const engine::Transform2D placed = f.put("shield", SHIELD_GRIP, shield.handle, shield.angle);
  // Taken from the transform just placed, so the point follows each swing, guard and recoil of the
  // shield.
  f.guard_point = placed.xform(SHIELD_FACE);
  _sweep(f, pose);
  _arm(f, pose, "upper", "cuff", "hammer", rgb(0x213547));
}

// Works only from its arguments and the class constants. It finds a relaxed reach from shoulder to
// handle, blends it towards the guard reach, turns and limits it, and then solves the elbow from
// the two arm lengths.
BladePose::ShieldArm BladePose::shield_arm(Vec2 anchor, Vec2 hand, double coil, double strike, double time,
                                           double guard, double evade, double side, double recoil) {
  ShieldArm arm;
  arm.anchor = anchor;
  const double slip = evade * (1.0 - guard);  // a raised guard cancels the sidestep
  const double swing = 0.09 * coil - 0.12 * strike + 0.02 * std::sin(2.6 * time);
  const Vec2 home = hand + Vec2(5.0 * coil - 5.0 * strike, -4.0 * coil + 3.0 * strike);
  // The offset from hand to grip turns with the swing, so the shield pivots about the hand and not
  // about its own grip.
  const Vec2 relaxed = home + (SHIELD_GRIP - SHIELD_HAND).rotated(swing) - anchor;
  const Vec2 reach = blend(relaxed, GUARD_REACH, guard);
  // Runs slightly ahead of the guard midway but meets it at both ends: 0 gives 0, 0.5 gives 0.525,
  // 1 gives 1.
  const double close = guard * (1.0 + 0.1 * (1.0 - guard));
  // At full guard this adds 2.16 radians on top of the direction of `GUARD_REACH`, so the handle
  // sweeps around the shoulder. Changing either value moves the final guard pose.
  const double turn = 2.16 * close + 0.32 * slip * side + 0.09 * recoil;
  arm.axis = reach.normalized().rotated(turn);
  // Held between 32 and 60, so the two-bone elbow always exists.
  arm.radius = std::clamp(reach.length() + 4.0 * std::sin(std::numbers::pi * guard) + 5.8 * recoil, 32.0, 60.0);
  // Built from the clamped radius, not from `reach`, so the handle never leaves the forearm's end.
  arm.handle = anchor + arm.axis * arm.radius;
  // Law of cosines: the elbow's distance along the axis. A radius of 60 gives (1024 - 1225 + 3600)
  // / 120 = 28.3, and the elbow then stands about 14.9 off the axis.
  const double along = (SHIELD_UPPER * SHIELD_UPPER - SHIELD_FOREARM * SHIELD_FOREARM + arm.radius * arm.radius) /
                       (2.0 * arm.radius);
  const double bend = std::sqrt(std::max(0.0, SHIELD_UPPER * SHIELD_UPPER - along * along));
  arm.elbow = anchor + arm.axis * along + perp(arm.axis) * bend;
  // The shield's own tilt is separate from the arm's `turn`; as the guard rises, the swing fades
  // out in favour of -0.33.
  arm.angle = blend(swing, -0.33, guard) + 0.24 * slip * side + 0.12 * recoil;
  return arm;
}

// Solves the arm once and records its strokes first, then the patches that cover them; the dot
// fills the corner where the two strokes meet.
BladePose::ShieldArm BladePose::_shield(FigureLayers& f, const ChainPose& pose) {
  const DefenseMotion& r = f.reaction();
  const ShieldArm arm = shield_arm(f.body(SHIELD_SOCKET), f.body(SHIELD_HAND), pose.coil, pose.strike, f.time,
                                   r.guard, r.evade, r.side, r.recoil);
  const Color stroke = rgb(0x14202b);
  const std::array<Vec2, 2> upper = {arm.anchor, arm.elbow};
  const std::array<Vec2, 2> lower = {arm.elbow, arm.handle};
  f.line(upper, stroke, 19.0);
  f.line(lower, stroke, 17.0);
  f.dot(arm.elbow, 10.3, rgb(0x263a4d));
  f.link("+socket", Vec2(213, 140), Vec2(214, 152), arm.anchor, arm.elbow, 1.56);
  f.link("+bracer", Vec2(60, 186), Vec2(57, 141), arm.handle, arm.elbow, 0.68);
  // Turned by the line from shoulder to handle, not by either arm segment.
  f.put("+brass", Vec2(97, 142), arm.elbow, std::atan2(arm.axis.y, arm.axis.x), Vec2(0.94, 0.94));
  return arm;
}

}  // namespace velkor
