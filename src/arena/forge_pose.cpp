/*
 * Poses the forge heroes for one frame: the strike and idle clocks become four curves, and the
 * curves become shifts and turns of the cut pieces. A frame starts in animate, which computes the
 * curves once and hands them to either the light's or the weapon's routine. The piece names used
 * there must match those in the contour tables, and the order of the drawing calls settles what
 * covers what.
 */
#include "arena/forge_pose.h"

#include <array>
#include <cmath>
#include <numbers>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "engine/color.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

// The anchors of a long-hafted weapon and its colours, art units.
struct WeaponRow {
  // The centre is the point the haft turns about. back_pivot and elbow are the ends of the
  // forearms held by the body, while back_end and front_end are the ends that travel with the
  // haft.
  Vec2 centre, back_pivot, back_end, front_end, elbow, tip;
  double gain = 1.0;
  Color strap;
};

const WeaponRow RAGNAR{Vec2(150, 120), Vec2(46, 119), Vec2(91, 145), Vec2(206, 100), Vec2(186, 119),
                       Vec2(281, 84), 0.93, Color::hex(0x3b2e2aff)};
const WeaponRow ISKRA{Vec2(150, 120), Vec2(47, 117), Vec2(92, 138), Vec2(214, 104), Vec2(190, 118),
                      Vec2(280, 88), 1.18, Color::hex(0x57382bff)};

// Every hero but ragnar falls back to iskra's row. The contours in parts are chosen the same way,
// so anchors and pieces stay a matching pair.
const WeaponRow& weapon_row(std::string_view hero) { return hero == "ragnar" ? RAGNAR : ISKRA; }

constexpr Vec2 LIGHT_HOOK(43, 94);
constexpr Vec2 PALM_WRIST(210, 62);
constexpr Vec2 PALM_TIP(278, 41);

constexpr Color STRAP_LINE = Color::hex(0x865e41ff);
constexpr Color PIVOT_DOT = Color::hex(0x603f32ff);
constexpr Color ELBOW_DOT = Color::hex(0x523528ff);
constexpr double JOINT_DOT = 12.0;

// The contours, drawn to the pictures: selene's light at the left edge and
// her open palm; the haft from the lower left to the head at the upper
// right, and the forearms holding it.
const FigurePerformer::Parts SELENE_PARTS = {
    {"light", {38, 91, 48, 91, 52, 118, 74, 132, 79, 166, 62, 193, 22, 193, 4, 166, 30, 120}},
    {"palm", {209, 50, 236, 34, 258, 12, 282, 9, 300, 26, 290, 52, 258, 80, 212, 94}},
};
const FigurePerformer::Parts RAGNAR_PARTS = {
    {"shaft", {42,  158, 81,  143, 119, 128, 158, 113, 197, 98,  236, 82,  240, 86,  246, 74,  258,
               62,  256, 44,  262, 26,  276, 34,  288, 52,  296, 70,  300, 88,  294, 104, 286, 118,
               290, 140, 276, 146, 262, 132, 248, 112, 240, 94,  201, 109, 163, 124, 124, 139, 85,
               154, 46,  170}},
    {"grip", {85, 155, 96, 155, 97, 145, 97, 135, 52, 109, 43, 108, 36, 113, 35, 122, 40, 129}},
    {"cuff", {214, 108, 214, 94, 198, 94, 178, 111, 176, 122, 183, 130, 194, 127}},
};
const FigurePerformer::Parts ISKRA_PARTS = {
    {"shaft", {26,  150, 68,  139, 110, 127, 151, 115, 193, 104, 234, 92,  238, 90,  246, 80,  258,
               70,  258, 54,  264, 39,  276, 42,  288, 58,  296, 74,  300, 92,  292, 108, 282, 122,
               286, 144, 272, 150, 258, 134, 246, 114, 238, 104, 196, 115, 154, 127, 113, 139, 71,
               150, 30,  162}},
    {"grip", {88, 146, 100, 142, 96, 130, 51, 109, 42, 110, 38, 118, 43, 125}},
    {"cuff", {219, 112, 222, 101, 209, 101, 185, 110, 181, 118, 186, 126, 195, 126}},
};

}  // namespace

// Each curve is a smooth rise, times a smooth fall where it has to end. At pre = 0.27 the
// draw-back is halfway up at 0.5; at pre = 0.74 the strike is at 0.5 while the draw-back is
// fading.
ForgePose::Swing ForgePose::swing(double pre, double post, double time) {
  using M = FigureMath;
  Swing s;
  s.draw_back = M::cubic(0.0, 0.54, pre) * (1.0 - M::cubic(0.52, 0.98, pre));
  // The rise follows the wind-up clock and the fall the recovery clock, so with pre held at 1 the
  // strike stays full until post passes 0.12 and is gone at 0.95.
  s.strike = M::cubic(0.48, 1.0, pre) * (1.0 - M::cubic(0.12, 0.95, post));
  // Half a sine wave: zero at post = 0, one at 0.365 and back to zero from 0.73 on.
  s.recoil = std::sin(std::numbers::pi * M::cubic(0.0, 0.73, post));
  s.pulse = std::sin(2.65 * time);
  return s;
}

// The gain and the strike's kind scale only the swing; the idle sway and the aim are added
// unscaled. Aim is multiplied by the strike, so it has no effect at rest. A strong full strike by
// ragnar, with no sway or aim, turns 0.19 * 0.93 * 1.24, about 0.22 radians.
double ForgePose::weapon_turn(std::string_view hero, const Swing& s, bool strong, bool alternate, double aim) {
  const double base = (0.19 * s.strike - 0.17 * s.draw_back - 0.06 * s.recoil) * weapon_row(hero).gain;
  // A strong strike takes 1.24 even when it is also the alternate one.
  const double kind = strong ? 1.24 : alternate ? 1.0 : 0.87;
  return base * kind + 0.031 * s.pulse + 0.21 * aim * s.strike;
}

FigurePerformer::Parts ForgePose::parts(std::string_view id) const {
  if (id == "selene") return SELENE_PARTS;
  return id == "ragnar" ? RAGNAR_PARTS : ISKRA_PARTS;
}

void ForgePose::animate(FigureLayers& f) const {
  const Swing s = swing(f.pre, f.post, f.time);
  if (f.id == "selene") {
    animate_light(f, s);
  } else {
    animate_weapon(f, s);
  }
}

// Nothing goes behind the torso: the light and the palm hang over it.
void ForgePose::animate_light(FigureLayers& f, const Swing& s) {
  f.put("light", LIGHT_HOOK, f.body(LIGHT_HOOK), 0.1 * s.pulse + 0.26 * s.draw_back - 0.18 * s.strike + 0.07 * s.recoil);
  const auto palm = f.put("palm", PALM_WRIST, f.body(PALM_WRIST), -0.39 * s.draw_back + 0.24 * s.strike - 0.06 * s.pulse);
  // The tip goes through the palm's own transform, so it follows the drawn hand rather than the
  // resting picture.
  f.tip = palm.xform(PALM_TIP);
}

void ForgePose::animate_weapon(FigureLayers& f, const Swing& s) {
  const WeaponRow& w = weapon_row(f.id);
  // The haft's centre rides on the body and shifts by (-5, -5) at full draw-back and by (9, 3) at
  // full strike.
  const Vec2 pose = f.body(w.centre) + Vec2(9.0 * s.strike - 5.0 * s.draw_back, -5.0 * s.draw_back + 3.0 * s.strike);
  const double turn = weapon_turn(f.id, s, f.strong, f.alternate, f.aim);

  const std::array<Vec2, 4> strap = {f.body(Vec2(50, 157)), f.body(Vec2(189, 81)), f.body(Vec2(198, 115)),
                                     f.body(Vec2(50, 184))};
  f.fill(strap, w.strap);
  const std::array<Vec2, 2> strap_line = {f.body(Vec2(61, 171)), f.body(Vec2(190, 100))};
  f.line(strap_line, STRAP_LINE, 2.6);
  const Vec2 shoulder = f.body(w.back_pivot);
  const Vec2 elbow = f.body(w.elbow);
  f.dot(shoulder, JOINT_DOT, PIVOT_DOT);
  f.dot(elbow, JOINT_DOT, ELBOW_DOT);
  // The strap and the joint dots recorded so far go behind the torso; the forearms and the haft
  // below go over it. Moving a drawing call across this line changes its layer.
  f.behind_torso();

  // The grip points turn about the centre by the same angle as the shaft below, which keeps the
  // hands on the haft. A different turn here would let them slide off.
  const Vec2 lower = pose + (w.back_end - w.centre).rotated(turn);
  const Vec2 upper = pose + (w.front_end - w.centre).rotated(turn);
  f.link("grip", w.back_pivot, w.back_end, shoulder, lower, 1.04);
  f.link("cuff", w.elbow, w.front_end, elbow, upper, 1.07);
  // Recorded after the forearms, so the haft is drawn over them.
  const auto shaft = f.put("shaft", w.centre, pose, turn);
  f.tip = shaft.xform(w.tip);
}

}  // namespace velkor
