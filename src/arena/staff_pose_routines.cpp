// The four staff heroes' routines: each lays its cloth, bends its arms,
// places its staff and hand in its own order about the torso, burns its
// flare and sets the tip. The cloth fills and the moved patches' pivots and
// destinations are fitted to the pictures.

#include <array>

#include "arena/figure_layers.h"
#include "arena/staff_pose.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

// Appends an opaque alpha byte: 0x421721 becomes 0x421721ff.
constexpr Color rgb(unsigned value) { return Color::hex((value << 8) | 0xffu); }

// ignis
constexpr Vec2 IGNIS_HEAD(258, 54);
// Where the drawn lower shaft meets the staff picture. Like the foot, it is a point of the picture
// in its unturned pose, so it must go through `riding` before use.
constexpr Vec2 IGNIS_JOIN(210, 205);
constexpr Vec2 IGNIS_FOOT(193, 261);
constexpr Vec2 IGNIS_EMBER(49, 120);
// Outlines are flat x, y pairs for `_fabric`, six points here; keep them within its 16-point
// buffer.
constexpr double IGNIS_CLOAK[] = {40, 150, 70, 130, 100, 140, 96, 200, 60, 214, 36, 196};
constexpr double IGNIS_ROBE[] = {176, 120, 214, 112, 236, 150, 214, 196, 184, 180};
constexpr std::array<Vec2, 6> IGNIS_SEAM = {Vec2(47.6, 191.2), Vec2(52.4, 185.5), Vec2(61.5, 175.3),
                                            Vec2(71, 164),     Vec2(80, 152),     Vec2(92, 142)};

// morwen
constexpr Vec2 MORWEN_FOOT(96, 294);
constexpr Vec2 MORWEN_SOUL(267, 111);
constexpr double MORWEN_CLOAK[] = {40, 130, 80, 118, 110, 150, 100, 220, 52, 232, 30, 190};
constexpr double MORWEN_SLEEVE[] = {180, 120, 226, 120, 250, 160, 226, 200, 190, 190};
constexpr double MORWEN_HEM[] = {100, 200, 150, 196, 160, 260, 110, 270};
constexpr double MORWEN_WAIST[] = {140, 150, 180, 150, 184, 200, 144, 204};

// thrag
constexpr Vec2 THRAG_FOOT(82, 286);
constexpr Vec2 THRAG_CHARGE(267, 175);
constexpr double THRAG_BACK[] = {60, 130, 104, 126, 122, 170, 96, 200, 56, 190};
constexpr double THRAG_FRONT[] = {196, 124, 232, 128, 246, 166, 222, 184, 200, 170};

// elowen
constexpr Vec2 ELOWEN_HEAD(259, 46);
constexpr Vec2 ELOWEN_BUD(105, 195);
constexpr double ELOWEN_MANTLE[] = {96, 104, 134, 104, 140, 150, 110, 184, 84, 160};
constexpr double ELOWEN_CHEST[] = {180, 110, 214, 112, 224, 150, 196, 170, 176, 150};
constexpr double ELOWEN_SKIRT[] = {186, 150, 220, 150, 226, 200, 190, 210};

// A point riding on a part placed with `pivot` at `at`, turned by `angle`.
Vec2 riding(Vec2 q, Vec2 pivot, Vec2 at, double angle) { return at + (q - pivot).rotated(angle); }

}  // namespace

// The staff arm takes the front slots and is placed before `behind_torso`, the casting arm the
// rear slots and after it. No ferrule is passed, so this staff is not held off the ground.
void StaffPose::_fire(FigureLayers& f, const Stroke& s) {
  const Hero& h = *hero("ignis");
  const Triple held = response(h.staff, s), free = response(h.free, s);
  // The third response belongs to the held part and is added here; the first two are added inside
  // `_arm`, so adding them again would double the reaction.
  const double staff_angle = angle(h.staff.motion[2], s) + held[2];
  const double hand_angle = angle(h.free.motion[2], s) + free[2];

  _fabric(f, IGNIS_CLOAK, rgb(0x421721));
  _cover(f, "+cape", Vec2(60, 180));
  _fabric(f, IGNIS_ROBE, rgb(0x631722));
  const Vec2 wrist = _arm(f, false, h.staff.a, h.staff.b, h.staff.c, held, angle(h.staff.motion[0], s),
                          angle(h.staff.motion[1], s));
  // The lower shaft is drawn: the picture's one is erased.
  const Vec2 join = riding(IGNIS_JOIN, h.staff.c, wrist, staff_angle);
  // Join and foot ride on the same pivot, wrist and angle as the staff picture put below, so the
  // drawn shaft stays in line with it at any turn.
  const Vec2 foot = riding(IGNIS_FOOT, h.staff.c, wrist, staff_angle);
  const std::array<Vec2, 2> shaft = {join, foot};
  f.line(shaft, rgb(0x24140f), 9.0);
  // Narrower than the dark stroke beneath by 2.4, which leaves a rim of 1.2 on each side.
  f.line(shaft, rgb(0x5c382c), 6.6);
  // The offset turns with the staff, so the highlight stays on the same edge of the shaft.
  const Vec2 shift = Vec2(-1.6, -0.5).rotated(staff_angle);
  const std::array<Vec2, 2> highlight = {join + shift, foot + shift};
  f.line(highlight, rgb(0x946044), 1.8);
  f.dot(foot, 4.1, rgb(0x321b18));
  f.put("staff", h.staff.c, wrist, staff_angle);
  f.behind_torso();

  std::array<Vec2, IGNIS_SEAM.size()> seam;
  // The seam follows the body, not the arm, so it stays on the torso while the sleeve moves.
  for (size_t i = 0; i < seam.size(); ++i) seam[i] = f.body(IGNIS_SEAM[i]);
  // Widest and darkest first: each narrower stroke leaves the edge of the one before showing.
  f.line(seam, rgb(0x3a1415), 5.0);
  f.line(seam, rgb(0xa65429), 3.6);
  f.line(seam, rgb(0xe5a84f), 1.7);
  _cover(f, "+collar2", Vec2(128, 112));
  const Vec2 palm = _arm(f, true, h.free.a, h.free.b, h.free.c, free, angle(h.free.motion[0], s),
                         angle(h.free.motion[1], s));
  f.put("hand", h.free.c, palm, hand_angle);
  _cover(f, "+collar", Vec2(150, 96));
  const Vec2 ember = riding(IGNIS_EMBER, h.free.c, palm, hand_angle);
  _flare(f, ember, h.ink, s);
  // An alternate basic strike leaves from the ember, every other from the staff head.
  f.tip = f.alternate && !f.strong ? ember : riding(IGNIS_HEAD, h.staff.c, wrist, staff_angle);
}

// Cloth and patches are laid before `behind_torso`, and both arms come after it in `_planted`.
// Each drape moves a patch from its pivot to a destination: the lining goes 16 right and 6 up.
void StaffPose::_soul(FigureLayers& f, const Stroke& s) {
  const Hero& h = *hero("morwen");

  _fabric(f, MORWEN_CLOAK, rgb(0x20212c));
  _fabric(f, MORWEN_SLEEVE, rgb(0x302b39));
  _fabric(f, MORWEN_HEM, rgb(0x111d20));
  _fabric(f, MORWEN_WAIST, rgb(0x152423));
  f.drape("+lining", Vec2(100, 150), Vec2(116, 144), 0.19, Vec2(1.4, 1.3));
  f.drape("+cape", Vec2(80, 170), Vec2(92, 166));
  f.drape("+shroud", Vec2(170, 200), Vec2(196, 176), 0.0, Vec2(1.2, 1));
  f.drape("+shadow", Vec2(140, 160), Vec2(212, 150), -0.17, Vec2(1, 0.93));
  f.drape("+robe", Vec2(120, 220), Vec2(126, 214), 0.11, Vec2(0.96, 1));
  f.drape("+claw", Vec2(60, 190), Vec2(76, 172), 0.09, Vec2(1.62, 1.23));
  f.behind_torso();
  // The foot is drawn exactly on the ground line, so even the unmoved pose sits in the middle of
  // the soft zone and is lifted by 0.175.
  _planted(f, s, h, MORWEN_FOOT, Vec2(240, 160), MORWEN_SOUL);
}

void StaffPose::_storm(FigureLayers& f, const Stroke& s) {
  const Hero& h = *hero("thrag");

  _fabric(f, THRAG_BACK, rgb(0x485222));
  _fabric(f, THRAG_FRONT, rgb(0x424918));
  f.drape("+bicep", Vec2(200, 150), Vec2(222, 150));
  f.behind_torso();
  // This foot is drawn at 286, eight units above the ground line, so the clamp stays idle until it
  // has sunk by more than 7.3.
  _planted(f, s, h, THRAG_FOOT, Vec2(230, 195), THRAG_CHARGE);
}

// Here the staff arm takes the rear slots and the casting arm the front ones, the reverse of
// `_fire`. The staff goes first, then the collar, then the hand with its patch.
void StaffPose::_planted(FigureLayers& f, const Stroke& s, const Hero& h, Vec2 foot, Vec2 leaf, Vec2 mark) {
  const Triple held = response(h.staff, s), free = response(h.free, s);
  const double staff_angle = angle(h.staff.motion[2], s) + held[2];
  const double hand_angle = angle(h.free.motion[2], s) + free[2];
  // Needed before the arm is bent, since `bend` tests the foot's height from it. The clamp turns
  // the arm but not the staff, so the offset stays true and the same `staff_angle` serves when the
  // staff is put.
  const Vec2 ferrule = (foot - h.staff.c).rotated(staff_angle);
  const Vec2 wrist = _arm(f, true, h.staff.a, h.staff.b, h.staff.c, held, angle(h.staff.motion[0], s),
                          angle(h.staff.motion[1], s), &ferrule);
  f.put("staff", h.staff.c, wrist, staff_angle);
  _cover(f, "+collar", Vec2(150, 100));
  const Vec2 palm = _arm(f, false, h.free.a, h.free.b, h.free.c, free, angle(h.free.motion[0], s),
                         angle(h.free.motion[1], s));
  f.put("hand", h.free.c, palm, hand_angle);
  _cover(f, "+leaf", leaf);
  // Found from the final palm and hand angle, so flare and tip stay on the hand through strikes
  // and reactions alike. Both use this one point, whichever strike is playing.
  const Vec2 point = riding(mark, h.free.c, palm, hand_angle);
  _flare(f, point, h.ink, s);
  f.tip = point;
}

// The casting hand goes first, in the rear slots, and the staff arm last, in the front ones. As in
// `_fire`, the staff gets no ground clamp.
void StaffPose::_forest(FigureLayers& f, const Stroke& s) {
  const Hero& h = *hero("elowen");
  const Triple held = response(h.staff, s), free = response(h.free, s);
  const double staff_angle = angle(h.staff.motion[2], s) + held[2];
  const double hand_angle = angle(h.free.motion[2], s) + free[2];

  _fabric(f, ELOWEN_MANTLE, rgb(0x274529));
  _fabric(f, ELOWEN_CHEST, rgb(0x305b31));
  f.drape("+cape", Vec2(80, 170), Vec2(106, 150), 0.08, Vec2(1.63, 1.32));
  f.drape("+lining", Vec2(120, 140), Vec2(118, 132), 0.18, Vec2(1.52, 1.19));
  _fabric(f, ELOWEN_SKIRT, rgb(0x232c1d));
  f.drape("+fold", Vec2(150, 230), Vec2(200, 186), 0.08, Vec2(0.94, 1.04));
  f.behind_torso();
  const Vec2 palm = _arm(f, true, h.free.a, h.free.b, h.free.c, free, angle(h.free.motion[0], s),
                         angle(h.free.motion[1], s));
  f.put("hand", h.free.c, palm, hand_angle);
  _cover(f, "+collar", Vec2(150, 96));
  // Shifted 2 left and 7 up from its drawn place, after the hand is put and before the staff arm.
  f.drape("+frond", Vec2(110, 205), Vec2(108, 198), -0.045);
  const Vec2 wrist = _arm(f, false, h.staff.a, h.staff.b, h.staff.c, held, angle(h.staff.motion[0], s),
                          angle(h.staff.motion[1], s));
  f.put("staff", h.staff.c, wrist, staff_angle);
  _cover(f, "+leaf", Vec2(215, 160));
  // The flare burns at the bud in her hand; her projectiles leave from the staff.
  _flare(f, riding(ELOWEN_BUD, h.free.c, palm, hand_angle), h.ink, s);
  // Taken from the wrist that `_arm` returned, so it has to follow the staff arm's placement;
  // strong and alternate strikes make no difference here.
  f.tip = riding(ELOWEN_HEAD, h.staff.c, wrist, staff_angle);
}

}  // namespace velkor
