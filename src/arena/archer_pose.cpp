/*
 * Poses and draws the archer's arms, bow, string and arrow for one frame. animate gathers the beat
 * and the body's anchors into a Frame, shot works out every joint and angle from it without
 * drawing, and the draw methods then paint that Shot from back to front. Since all of them read
 * the same Shot, hands, string and arrow stay together. Nothing is carried from one frame to the
 * next; the arrow's tip is left in the layers at the end.
 */
#include "arena/archer_pose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "arena/hero_rig.h"
#include "engine/color.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = std::numbers::pi;

constexpr Color EDGE = Color::hex(0x341c17ff);
constexpr Color HIDE = Color::hex(0xe99c72ff);
constexpr Color STRING = Color::hex(0xe1e9abff);
constexpr Color JOINT_RING = Color::hex(0x633422ff);
constexpr Color MANTLE = Color::hex(0x082527ff);
constexpr Color STRING_UNDER = Color::hex(0x26381aff);
constexpr Color WOOD = Color::hex(0xf9ce79ff);
constexpr Color SHADE = Color::hex(0x311c13ff);
constexpr Color GLINT = Color::hex(0xdeffe4ff);

// Points on the archer's picture, in the same coordinates as the pieces below; draw_cloak moves
// them with the body.
constexpr std::array<Vec2, 6> MANTLE_POINTS = {Vec2(84, 97),   Vec2(105, 86),  Vec2(129, 90),
                                               Vec2(128, 142), Vec2(112, 173), Vec2(84, 171)};

// Used as an envelope: 0 up to a, a smooth rise, then 1 from b on.
double S(double a, double b, double x) { return FigureMath::cubic(a, b, x); }
Vec2 blend(Vec2 p, Vec2 q, double w) { return p + (q - p) * w; }
double blend(double p, double q, double w) { return p + (q - p) * w; }
// Along the shorter arc: q is first brought within π of p.
double blend_angle(double p, double q, double w) { return p + std::remainder(q - p, 2.0 * PI) * w; }
Vec2 unit(Vec2 v) { return v.normalized(); }
Vec2 perp(Vec2 v) { return Vec2(v.y, -v.x); }
// Zero when the two are parallel, which is what the string's intersection test relies on.
double cross(Vec2 p, Vec2 q) { return p.x * q.y - p.y * q.x; }

// The pieces, fitted to the archer's picture. The limbs take in the whole
// columns above and below the grip, so that all that is painted about them
// moves with them.
const FigurePerformer::Parts VESNA_PARTS = {
    {"near_arm", {106, 90, 124, 92, 122, 108, 114, 120, 100, 118, 102, 100}},
    {"bracer", {100, 112, 115, 114, 108, 150, 94, 150, 96, 130}},
    {"fist", {93, 148, 108, 148, 113, 158, 108, 168, 96, 168, 91, 158}},
    {"far_arm", {180, 92, 192, 90, 201, 100, 201, 118, 194, 118, 180, 104}},
    {"vambrace", {199, 106, 202, 116.5, 230, 116.5, 231, 130, 214, 128, 198, 120}},
    {"grip", {231.5, 116.5, 254, 116.5, 256, 124, 254, 131.3, 232, 131.3}},
    {"upper_limb", {202, 0, 291, 0, 291, 116.5, 202, 116.5}},
    {"lower_limb", {202, 131.3, 284, 131.3, 284, 273.5, 202, 273.5}},
    {"-trim_arm", {89, 94, 125, 94, 125, 168, 89, 168}},
    {"-trim", {187, 5, 290, 5, 290, 275, 187, 275}},
    {"-old_upper", {213.3, 25, 217.3, 25, 216.5, 112, 212.5, 112}},
    {"-old_lower", {212.4, 125, 216.4, 125, 215.5, 231, 211.5, 231}},
    {"+lining", {76, 118, 96, 118, 96, 142, 76, 142}},
    {"+cloak", {58, 112, 82, 112, 84, 152, 60, 152}},
    {"+rim", {119, 114, 129, 114, 129, 146, 119, 146}},
    {"+feathers", {72, 146, 90, 146, 92, 172, 74, 174}},
    {"+sleeve", {183, 98, 185, 89, 190, 87, 195, 94, 189, 94, 185, 96}},
    {"+pauldron", {104, 86, 124, 84, 130, 96, 120, 104, 106, 102}},
    {"+ivy", {108, 78, 124, 78, 124, 90, 108, 90}},
    {"+elbow", {104, 100, 118, 100, 118, 114, 104, 114}},
};

}  // namespace

// Carries a picture point along with its piece: the scale acts along the picture's own axes before
// the turn, and the pivot itself lands exactly on `dest`.
Vec2 ArcherPose::_map(Vec2 p, Vec2 pivot, Vec2 dest, double radians, Vec2 scale) {
  const Vec2 d = p - pivot;
  return dest + Vec2(d.x * scale.x, d.y * scale.y).rotated(radians);
}

// The steps build on each other, so their order matters: envelopes, anchors and defence shares
// first, then the bow, then the string that hangs on it, then the hand that holds the string.
ArcherPose::Shot ArcherPose::shot(const Frame& in) {
  Shot s;
  // 1. The envelopes.
  s.reach = S(0.0, 0.325, in.pre);
  s.raise = S(0.21, 0.82, in.pre);
  // The pull starts at 0.36, after the reach has ended at 0.325, so the hand is on the string
  // before the string moves.
  s.pull = S(0.36, 0.92, in.pre);
  s.swing = S(0.31, 0.91, in.pre);
  s.recovery = S(0.13, 1.0, in.post);
  // Fades the draw out as the recovery comes in, so the shot hands back to the rest pose without a
  // jump.
  s.holding = 1.0 - s.recovery;
  // A single bump: zero at the release, 0.8 at its peak and zero again from post = 0.35.
  s.kick = 0.8 * std::sin(PI * S(0.0, 0.35, in.post));
  // The string's ringing after the release. It starts at 0 and dies away quickly: at post = 0.1 it
  // is about -0.39.
  s.flutter = std::sin(48.0 * in.post) * std::exp(-9.5 * in.post);
  // The string goes slack within the first tenth of the follow-through, well ahead of the hand's
  // recovery, so it leaves the fingers.
  s.taut = s.pull * (1.0 - S(0.0, 0.1, in.post));
  s.tension = s.taut + 0.19 * s.flutter;
  s.ready = s.reach * s.holding;
  s.raised = s.raise * s.holding;
  s.aim = std::clamp(in.aim, -AIM_LIMIT, AIM_LIMIT);
  s.axis = Vec2(std::cos(s.aim), std::sin(s.aim));

  // 2. The anchors on the body.
  s.draw_shoulder = in.shoulder + Vec2(-2, -11) * s.raised;
  s.bow_shoulder = in.far_shoulder;
  s.cheek = in.cheek;
  const Vec2 sway(2.4 * std::sin(2.7 * in.time), 2.6 * std::cos(2.2 * in.time));
  // Rest positions shift by as much as the shoulder has moved from its place in the picture, plus
  // a slow sway.
  const Vec2 home = HANDLE + (s.bow_shoulder - FAR_SHOULDER) + sway;
  s.rest_hand = HAND + (s.draw_shoulder - SHOULDER) + sway * 0.57;

  // 3. The defence shares: the draw owns the figure.
  const double owned = 1.0 - S(0.04, 0.68, in.pre) + S(0.2, 0.93, in.post);
  // Dividing by the sum keeps the three shares from adding up to more than `owned`: with guard and
  // hurt both 1 and owned 1, each gets 0.5. Recoil is scaled by the same share but does not count
  // in the sum.
  const double share = owned / std::max(1.0, in.guard + in.hurt + in.evade);
  s.guard = in.guard * share;
  s.flinch = in.hurt * share;
  s.dodge = in.evade * share;
  s.bank = s.dodge * in.side;
  s.push = in.recoil * share;
  // Turns lag behind shifts: a slight defence gets about 0.64 of its angle and a full one all of
  // it.
  const double trailing = 0.64 + 0.36 * (s.guard + s.flinch + s.dodge);
  const Vec2 bow_offset = Vec2(2, -28) * s.guard + Vec2(-19, 7) * s.flinch + Vec2(-4, -9) * s.dodge +
                          Vec2(0, 10) * s.bank + Vec2(-13, 6) * s.push;
  const double cant =
      (0.27 * s.guard + 0.35 * s.flinch - 0.13 * s.dodge - 0.16 * s.bank - 0.13 * s.push) * trailing;
  s.rest_hand += Vec2(50, -49) * s.guard + Vec2(28, -18) * s.flinch + Vec2(-24, -10) * s.dodge +
                 Vec2(-7, 5) * s.bank + Vec2(-7, 5) * s.push;

  // 4. The bow hand and the bow's turn.
  const Vec2 start = s.bow_shoulder + Vec2(34, 30);
  // Measured from the cheek and turned with the aim, so the drawn bow swings about the face.
  // Level, the grip is 98 or 102 ahead and 10.5 below.
  const Vec2 target = s.cheek + Vec2(in.strong ? 102.0 : 98.0, 10.5).rotated(s.aim);
  s.grip = blend(blend(home, start, s.reach), target, s.raise);
  // Kick and defence offsets are added after the blends, so the recovery does not wash them out.
  s.grip = blend(s.grip, home, s.recovery) + Vec2(6, -2) * s.kick + bow_offset;
  s.angle = 0.022 * std::sin(2.0 * in.time) * (1.0 - s.raised) + s.aim * s.raised - 0.045 * s.kick + cant;

  // 5. The drawing elbow: forward and down to the string, then up behind the shoulder.
  const Vec2 near_elbow = ELBOW + (s.draw_shoulder - SHOULDER) + Vec2(5, 12) * s.guard + Vec2(-5, 12) * s.flinch +
                          Vec2(-13, -6) * s.dodge + Vec2(-3, 4) * s.bank;
  const Vec2 low = s.draw_shoulder + Vec2(26, 38);
  const Vec2 high = s.draw_shoulder + Vec2(-21, -22);
  // The sine is zero at both ends of the swing, so it arches the elbow's path without moving where
  // it starts or stops.
  s.elbow = blend(blend(near_elbow, low, s.reach), high, s.swing) + Vec2(9, -12) * std::sin(PI * s.swing);
  s.elbow = blend(s.elbow, near_elbow, s.recovery) + Vec2(-7, -3) * s.kick + Vec2(-12, 0) * std::sin(PI * s.recovery);

  // 6. The bow and the string.
  s.top_pivot = s.grip + (UPPER - HANDLE).rotated(s.angle);
  s.bottom_pivot = s.grip + (LOWER - HANDLE).rotated(s.angle);
  // The limbs turn opposite ways so that both tips come back together. At tension 1 the upper
  // turns by -0.194 and the lower by about 0.142.
  const double bend = 0.194 * s.tension;
  s.top_angle = s.angle - bend;
  s.bottom_angle = s.angle + 0.73 * bend;
  s.limb_scale = Vec2(1.0, 1.0 - 0.12 * s.raised);
  // Uses the same pivot, angle and scale as draw_bow gives the limb, or the string would come off
  // the painted tips.
  s.upper_nock = _map(NOCK_TOP, UPPER, s.top_pivot, s.top_angle, s.limb_scale);
  s.lower_nock = _map(NOCK_BOTTOM, LOWER, s.bottom_pivot, s.bottom_angle, s.limb_scale);
  s.cradle = s.grip + Vec2(0, -10.5).rotated(s.angle);
  const Vec2 d = s.lower_nock - s.upper_nock;
  const double across = cross(d, s.axis);
  // Finds where the line through the cradle along the aim crosses the line between the nocks. With
  // the upper nock at (0, 0), the lower at (0, 100), a level aim and the cradle at (20, 40), k is
  // 0.4 and the crossing is (0, 40). Nearly parallel lines fall back to the middle, which avoids
  // dividing by zero.
  const double k = std::abs(across) > 1e-9 ? cross(s.cradle - s.upper_nock, s.axis) / across : 0.5;
  s.at_rest = s.upper_nock + d * k;
  // At rest the nock lies on the straight string, at full draw on the cheek; the flutter shakes it
  // along the aim.
  s.nock = blend(s.at_rest, s.cheek, s.taut) + s.axis * (4.0 * s.flutter);

  // 7. The draw hand.
  const Vec2 release_point = s.cheek - s.axis * (12.0 * s.kick);
  // At full pull both the fingers and the nock are at the cheek, so the hand holds the string
  // there.
  s.fingers = blend(blend(s.rest_hand, s.at_rest, s.reach), release_point, s.pull);
  s.fingers = blend(s.fingers, s.rest_hand, s.recovery);
  const double tuck = (-1.26 * s.guard - 0.97 * s.flinch + 0.42 * s.dodge - 0.16 * s.bank) * trailing;
  s.hand_turn = blend_angle(tuck, s.aim - 1.11, s.ready);
  // The wrist follows from the fingers, not the other way round, so the fist keeps its hold while
  // the hand turns.
  s.wrist = s.fingers + (WRIST - HAND).rotated(s.hand_turn);

  // 8. The bow arm: the elbow off the line from shoulder to wrist.
  s.far_wrist = s.grip + (FAR_WRIST - HANDLE).rotated(s.angle);
  // The extra bend is greatest once the arm has reached out but not yet risen. As the bow comes up
  // it drops back to 4 and the arm straightens.
  const double bulge =
      blend(4.0, 15.0, s.ready - s.raised) + 4.0 * s.guard + 8.0 * s.flinch + 3.0 * s.dodge + 6.0 * s.push;
  s.bow_elbow = blend(s.bow_shoulder, s.far_wrist, 0.43) + unit(s.far_wrist - s.bow_shoulder).rotated(PI / 2) * bulge;

  // The arrow comes up from the hand nose high and levels at the string.
  s.arrow_tail = blend(s.fingers, s.nock, s.reach);
  s.arrow_axis = s.axis.rotated(-0.24 * (1.0 - s.reach));
  // The arrow appears during the reach and is gone by post = 0.022, almost as soon as the string
  // is let go.
  s.arrow_alpha = S(0.12, 0.31, in.pre) * (1.0 - S(0.0, 0.022, in.post));
  const Vec2 launch = s.cheek + s.axis * ARROW_LENGTH;
  // Moves from the bow to the arrow's head at full draw, and back to the bow as the recovery runs.
  s.tip = blend(s.cradle, launch, s.pull * s.holding);
  return s;
}

FigurePerformer::Parts ArcherPose::parts(std::string_view id) const {
  // Any other id gets no pieces.
  return id == "vesna" ? VESNA_PARTS : Parts{};
}

void ArcherPose::animate(FigureLayers& f) const {
  Frame in{PoseBeat::of(f)};
  // The bow draws only while the archer is the one striking.
  in.pre = f.active ? f.pre : 0.0;
  // With both at zero the figure is left to its sway and its defence moves.
  in.post = f.active ? f.post : 0.0;
  in.shoulder = f.body(SHOULDER);
  in.far_shoulder = f.body(FAR_SHOULDER);
  in.cheek = f.body(CHEEK);
  const Shot s = shot(in);

  // The order is the layering: cloak behind the torso, then the bow arm, the bow and the arrow,
  // with the drawing arm over them all.
  draw_cloak(f);
  f.behind_torso();
  f.drape("+feathers", Vec2(81, 160), Vec2(101, 157), 0.26, Vec2(1.25, 1.07));
  draw_bow_arm(f, s);
  draw_bow(f, s);
  _arrow(f, s.arrow_tail, s.arrow_axis, s.arrow_alpha);
  draw_draw_arm(f, s);
  f.tip = s.tip;
}

void ArcherPose::draw_cloak(FigureLayers& f) {
  std::array<Vec2, MANTLE_POINTS.size()> mantle;
  for (size_t i = 0; i < mantle.size(); ++i) mantle[i] = f.body(MANTLE_POINTS[i]);
  f.fill(mantle, MANTLE);
  f.drape("+lining", Vec2(85, 130), Vec2(101, 128), 0.065, Vec2(2.84, 1.1));
  f.drape("+cloak", Vec2(70, 132), Vec2(102, 127), 0.0, Vec2(1.17, 1.12));
  f.drape("+rim", Vec2(124, 130), Vec2(123, 130), 0.0, Vec2(1.1, 1.11));
}

void ArcherPose::draw_bow_arm(FigureLayers& f, const Shot& s) {
  // The joint goes down first so that the two arm pieces cover it and it only shows where they
  // part.
  _joint(f, s.bow_elbow, 5.3);
  f.link("far_arm", FAR_SHOULDER, FAR_ELBOW, s.bow_shoulder, s.bow_elbow);
  f.drape("+sleeve", FAR_SHOULDER, FAR_SHOULDER, -0.32 * s.raised, Vec2(1.1, 1.12));
  f.link("vambrace", FAR_ELBOW, FAR_WRIST, s.bow_elbow, s.far_wrist);
  const Vec2 cuff = blend(s.bow_elbow, s.far_wrist, 0.423);
  const Vec2 n = unit(s.far_wrist - s.bow_elbow).rotated(PI / 2 - 0.32);
  // A slanted band across the forearm; the wider dark line below leaves an edge on both sides of
  // the gold.
  const std::array<Vec2, 2> band = {cuff - n * 6.1, cuff + n * 7.5};
  f.line(band, EDGE, 2.1);
  f.line(band, UiKit::ARCHER_GOLD, 1.0);
}

void ArcherPose::draw_bow(FigureLayers& f, const Shot& s) {
  f.put("upper_limb", UPPER, s.top_pivot, s.top_angle, s.limb_scale);
  f.put("lower_limb", LOWER, s.bottom_pivot, s.bottom_angle, s.limb_scale);
  f.put("grip", HANDLE, s.grip, s.angle);
  // One line through three points: straight while the nock is at rest, a V once it is drawn.
  const std::array<Vec2, 3> string = {s.upper_nock, s.nock, s.lower_nock};
  f.line(string, STRING_UNDER, 1.45);
  f.line(string, STRING, 0.7);
  f.dot(s.upper_nock, 1.0, UiKit::ARCHER_GOLD);
  f.dot(s.lower_nock, 1.0, UiKit::ARCHER_GOLD);
}

void ArcherPose::draw_draw_arm(FigureLayers& f, const Shot& s) {
  _joint(f, s.draw_shoulder, 6.1);
  _joint(f, s.elbow, 6.1);
  f.link("near_arm", SHOULDER, ELBOW, s.draw_shoulder, s.elbow);
  f.drape("+pauldron", SHOULDER, SHOULDER + Vec2(-1, -3) * s.raised, -0.075 * s.raised, Vec2(1.04, 1.1));
  f.drape("+ivy", Vec2(116, 84), Vec2(116, 87 + 5 * s.raised), -0.05, Vec2(0.94, 1.03));
  // Laid over the upper arm's end and under the bracer, where it hides the seam at the bend.
  f.put("+elbow", Vec2(111, 107), s.elbow, -0.67 * s.raised, Vec2(0.89, 0.9));
  f.link("bracer", ELBOW, WRIST, s.elbow, s.wrist);
  f.put("fist", HAND, s.fingers, s.hand_turn);
}

void ArcherPose::_joint(FigureLayers& f, Vec2 at, double radius) {
  f.dot(at, radius, JOINT_RING);
  // The slightly smaller disc leaves a ring 0.3 wide as the outline.
  f.dot(at, radius - 0.3, HIDE);
}

void ArcherPose::_arrow(FigureLayers& f, Vec2 tail, Vec2 axis, double alpha) {
  if (alpha <= 0.001) return;
  const auto a = [alpha](Color c) { return c.with_alpha(static_cast<float>(alpha)); };
  const Vec2 e = perp(axis);
  const Vec2 head = tail + axis * ARROW_LENGTH;
  // The shaft ends 6 short of the tip, where the head painted later covers it.
  const std::array<Vec2, 2> shaft = {tail, head - axis * 6.0};
  f.line(shaft, a(SHADE), 2.4);
  f.line(shaft, a(WOOD), 1.1);
  // The two vanes mirror each other about the shaft.
  for (const double side : {-1.0, 1.0}) {
    const Vec2 u = e * side;
    const std::array<Vec2, 4> vane = {tail + axis * 2.0, tail + u * 4.0, tail + axis * 11.0 + u * 3.0,
                                      tail + axis * 17.0};
    f.fill(vane, a(UiKit::ARCHER_GREEN));
    // Leaves out the first point, so only the outer edge is lit and not the side along the shaft.
    f.line(std::span<const Vec2>(vane).subspan(1), a(GLINT), 0.65);
    const std::array<Vec2, 2> rib = {tail + axis * 5.0 + u * 3.4, tail + axis * 8.0};
    f.line(rib, a(SHADE), 0.4);
  }
  // One longer and 1.2 wider on each side than the green point, which leaves a dark rim around it.
  const std::array<Vec2, 4> outline = {head + axis, head - axis * 13.0 + e * 4.6, head - axis * 10.0,
                                       head - axis * 13.0 - e * 4.6};
  f.fill(outline, a(SHADE));
  const std::array<Vec2, 4> point = {head, head - axis * 11.0 + e * 3.4, head - axis * 9.0,
                                     head - axis * 11.0 - e * 3.4};
  f.fill(point, a(UiKit::ARCHER_GREEN));
  // Tip, one barb and the notch only: half of the head is lit, on the side `e` points to.
  f.fill(std::span<const Vec2>(point).first(3), a(GLINT));
  const std::array<Vec2, 2> binding = {head - axis * 13.0, head - axis * 10.0};
  // Drawn last, over the place where the head meets the shaft.
  f.line(binding, a(WOOD), 2.1);
}

}  // namespace velkor
