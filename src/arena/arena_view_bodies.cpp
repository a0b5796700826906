// The fighters drawn without a figure: the vector fallback of a hero whose
// art did not load, and the summons through the kit's familiar painter. Both
// draw in the unit's local frame: origin at the feet, +x forward, −y up, a
// hero about 170 px high.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "arena/arena_hooks.h"
#include "arena/arena_view.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Vec2;

// Side 0 wears the blue band and every other side the red one, as _draw_hero_body picks them.
constexpr Color SIDE_BLUE = Color::hex(0x73a7ffff);
constexpr Color SIDE_RED = Color::hex(0xff6d82ff);
constexpr Color SKIN = Color::hex(0xf0c9a4ff);
constexpr Color PALE = Color::hex(0xe8f5dcff);

// Lets the painters compute opacity in double, as their sine and fade terms are, and narrows to
// float in one place.
Color at(Color c, double a) { return c.with_alpha(static_cast<float>(a)); }

// The braces at a call build a temporary array that lives only until the call ends. The span
// points into that array, so it must be used up inside draw_polygon and not kept.
void poly(Canvas& canvas, std::initializer_list<Vec2> points, Color colour) {
  canvas.draw_polygon(std::span<const Vec2>(points.begin(), points.size()), colour);
}

void line(Canvas& canvas, Vec2 a, Vec2 b, Color colour, double width = 2.0) { canvas.draw_line(a, b, colour, width); }

// The shades every silhouette is painted in.
struct Shades {
  // _draw_hero_body fills these by position. All four have the same type, so a changed order would
  // still compile and paint the wrong shades. accent is the hero's own colour and the other three
  // are derived from it.
  Color accent, dark, mid, light;
  // The view's clock. Every movement in the painters is computed from it afresh, so a silhouette
  // keeps no state between frames.
  double time;
};

// Shapes are laid down back to front: cape, legs, cuirass, pauldrons, head, then staff and orb.
// There is no depth besides this order, so moving a call changes what covers what.
void draw_ignis(Canvas& c, const Shades& s) {
  // Mostly the dark shade with 23% of the accent mixed in, so the cape stays behind the brighter
  // cuirass but still carries the hero's colour.
  const Color cape = s.dark.lerp(s.accent, 0.23);
  poly(c, {{-30, -108}, {30, -108}, {44, -10}, {-46, -6}}, cape);
  line(c, {-30, -108}, {-46, -6}, s.light, 1.5);
  line(c, {30, -108}, {44, -10}, s.light, 1.5);
  poly(c, {{-18, -30}, {-6, -30}, {-8, 0}, {-22, 0}}, s.mid);  // boots
  poly(c, {{6, -30}, {18, -30}, {22, 0}, {8, 0}}, s.mid);
  poly(c, {{-24, -104}, {24, -104}, {18, -40}, {-18, -40}}, UiKit::darkened(s.accent, 0.53));  // cuirass
  line(c, {0, -100}, {0, -44}, s.light, 1.4);
  c.draw_rect(engine::Rect2(-19, -50, 38, 7), s.dark);
  poly(c, {{-36, -112}, {-16, -112}, {-18, -96}, {-38, -98}}, s.mid);  // pauldrons
  poly(c, {{16, -112}, {36, -112}, {38, -98}, {18, -96}}, s.mid);
  poly(c, {{-32, -112}, {-28, -124}, {-24, -112}}, s.light);
  poly(c, {{24, -112}, {28, -124}, {32, -112}}, s.light);
  c.draw_circle({0, -75}, 5.5, s.light);  // chest gem
  c.draw_circle({4, -123}, 13, SKIN);
  c.draw_circle({0, -125}, 1.6, s.dark);
  c.draw_circle({9, -125}, 1.6, s.dark);
  line(c, {1, -117}, {8, -117}, s.dark, 1.2);
  poly(c, {{-10, -130}, {-4, -146}, {2, -134}, {8, -150}, {12, -134}, {18, -140}, {17, -126}, {-9, -126}}, s.dark);
  line(c, {2, -134}, {8, -150}, PALE, 1.6);  // pale crest
  line(c, {48, -48}, {83, -145}, s.dark, 3.5);  // staff
  line(c, {52, -60}, {56, -72}, UiKit::GOLD, 4.0);
  poly(c, {{80, -142}, {90, -160}, {86, -140}}, s.light);
  c.draw_circle({-47, -47}, 7, at(s.light, 0.9));  // off-hand orb
  // Two sparks at x −20 and 20 swing 3 px either way around y −140. The second runs 2 radians
  // ahead, so they don't rise and sink together.
  for (int i = 0; i < 2; ++i) {
    const double bob = 3.0 * std::sin(3.2 * s.time + 2.0 * i);
    c.draw_circle({-20.0 + 40.0 * i, -140.0 + bob}, 2.2, at(s.accent, 0.9));
  }
}

// The staff and its crystal come first because the gown and head must be able to cover them. The
// hood goes down before the face, which leaves it as a rim around the skin circle.
void draw_slyva(Canvas& c, const Shades& s) {
  line(c, {-55, -5}, {-65, -148}, s.dark, 3.0);  // staff behind
  c.draw_circle({-65, -170}, 9, at(Color::hex(0xb8efffff), 0.9));
  poly(c, {{-65, -184}, {-59, -170}, {-65, -158}, {-71, -170}}, Color::hex(0xb8efffff));
  const Color gown = s.dark.lerp(Color::hex(0xe5f6ffff), 0.14);
  poly(c, {{-20, -110}, {20, -110}, {44, 0}, {-44, 0}}, gown);
  line(c, {-20, -110}, {-44, 0}, s.light, 1.4);
  line(c, {20, -110}, {44, 0}, s.light, 1.4);
  // The gown's folds fan out like its edges: the tops stand at x −18, −6, 6 and 18, the feet at
  // −26, −9, 8 and 25. If the gown's hem is changed, the step of 17 has to follow it.
  for (int i = 0; i < 4; ++i) line(c, {-18.0 + 12.0 * i, -70}, {-26.0 + 17.0 * i, -4}, at(s.light, 0.22), 1.0);
  poly(c, {{-18, -112}, {18, -112}, {14, -72}, {-14, -72}}, UiKit::darkened(s.accent, 0.48));
  line(c, {-16, -104}, {-30, -60}, PALE, 4.0);  // pale arms
  line(c, {16, -104}, {30, -62}, PALE, 4.0);
  poly(c, {{-17, -126}, {0, -156}, {17, -126}, {12, -116}, {-12, -116}}, Color::hex(0xd9f1faff));  // hood
  line(c, {-17, -126}, {0, -156}, Color::white(), 1.2);
  c.draw_circle({0, -133}, 10, SKIN);
  // Three diamonds on a circle of radius 33 around the head. As −y is up, an angle of −π/2 points
  // straight up: i = 1 lands at (0, −166), and the other two sit 0.7 radians, about 40 degrees, to
  // either side.
  for (int i = 0; i < 3; ++i) {
    const double a = -std::numbers::pi / 2.0 + (i - 1) * 0.7;
    const Vec2 p = Vec2(0, -133) + Vec2(std::cos(a), std::sin(a)) * 33.0;
    poly(c, {p + Vec2(0, -7), p + Vec2(3, 0), p + Vec2(0, 7), p + Vec2(-3, 0)}, Color::hex(0xc2f0ecff));
  }
  // Runs from −2.4 to −0.74 radians through −π/2, so the faint arc passes over the head and
  // outside the diamonds.
  c.draw_arc({0, -133}, 44, -2.4, -0.74, 16, at(Color::hex(0x9fd8ffff), 0.3), 2.0);
  c.draw_circle({-88, -125 + 4 * std::sin(1.6 * s.time)}, 3.0, at(Color::hex(0xdff6ffff), 0.85));
}

// The hunch is painted over the coat but under the shoulder piece, which hides its lower inner
// edge. The hat follows the head and mask so that its brim lies over both.
void draw_morwen(Canvas& c, const Shades& s) {
  const Color coat = s.dark.lerp(s.accent, 0.17);
  poly(c, {{-24, -104}, {20, -104}, {34, 0}, {-38, 0}}, coat);
  poly(c, {{-28, -104}, {-10, -114}, {-40, -78}}, s.dark);  // hunch on the back
  poly(c, {{-26, -108}, {24, -108}, {30, -84}, {-32, -84}}, UiKit::darkened(s.accent, 0.52));
  c.draw_rect(engine::Rect2(-26, -56, 54, 6), s.dark);
  line(c, {56, 0}, {56, -96}, s.dark, 2.5);  // cane
  c.draw_circle({-2, -120}, 12, Color::hex(0x3b3326ff));
  poly(c, {{6, -124}, {40, -112}, {6, -114}}, Color::hex(0xdad5aeff));  // beak mask
  c.draw_circle({4, -123}, 2.0, s.accent);
  poly(c, {{-30, -130}, {26, -130}, {18, -126}, {-22, -126}}, s.dark);  // brim
  poly(c, {{-14, -130}, {12, -130}, {8, -150}, {-10, -150}}, s.dark);   // crown
  c.draw_circle({47, -45}, 8, Color::hex(0x8fcb55ff));
  c.draw_circle({47, -45}, 4, Color::hex(0xe5ff9aff));
  // Bubbles climb 28 px from the flask's upper rim at y −53 (centre −45, radius 8) and start
  // again. The offset of 9.3 is about a third of 28, which spaces the three evenly. Opacity falls
  // from 0.7 at the rim through 0.35 at a rise of 14 to nearly 0 at the top, so the jump back down
  // isn't seen.
  for (int i = 0; i < 3; ++i) {
    const double rise = std::fmod(14.0 * s.time + 9.3 * i, 28.0);
    c.draw_circle({47.0 + 3.0 * std::sin(s.time + i), -53.0 - rise}, 2.0, at(s.accent, 0.7 * (1.0 - rise / 28.0)));
  }
}

// The after-image is a faint copy shifted backwards, and it has to be first or it would tint the
// cloak.
void draw_kage(Canvas& c, const Shades& s) {
  poly(c, {{-40, -110}, {-8, -110}, {-2, -6}, {-48, -6}}, at(s.accent, 0.12));  // after-image
  const Color cloak = s.dark.lerp(s.accent, 0.14);
  poly(c, {{-16, -108}, {20, -108}, {28, -40}, {-26, -38}}, cloak);
  // Each leg is two strokes sharing a knee point, (−24, −20) and (28, −24). Move both ends at the
  // knee together or the leg comes apart.
  line(c, {-8, -40}, {-24, -20}, s.dark, 6.0);  // bent running legs
  line(c, {-24, -20}, {-14, 0}, s.dark, 6.0);
  line(c, {10, -40}, {28, -24}, s.dark, 6.0);
  line(c, {28, -24}, {22, 0}, s.dark, 6.0);
  line(c, {-12, -100}, {-38, -76}, Color::hex(0x66518dff), 5.0);  // arms
  line(c, {14, -100}, {40, -84}, Color::hex(0x66518dff), 5.0);
  poly(c, {{-10, -112}, {-64, -118}, {-58, -106}, {-10, -104}}, UiKit::darkened(s.accent, 0.3));  // scarf
  c.draw_circle({5, -118}, 12, Color::hex(0x241a38ff));
  c.draw_rect(engine::Rect2(-6, -122, 22, 5), s.mid);
  c.draw_circle({4, -120}, 1.8, Color::hex(0xd3bdffff));
  c.draw_circle({11, -120}, 1.8, Color::hex(0xd3bdffff));
  c.draw_arc({54, -96}, 16, -1.8, 0.4, 10, s.light, 2.5);   // blade forward
  c.draw_arc({-46, -68}, 14, 1.6, 3.6, 10, s.light, 2.5);  // blade back
  // The sparks rest at x −30, 0 and 30 and sway 22 px either way, so their paths overlap. Each one
  // flies 8 px lower than the one before it.
  for (int i = 0; i < 3; ++i) {
    c.draw_circle({-30.0 + 30.0 * i + 22.0 * std::sin(1.7 * s.time + i), -150.0 + 8.0 * i}, 2.4, at(s.accent, 0.6));
  }
}

// The wings are translucent and go down before the robe, so the body stays solid where they meet
// it.
void draw_aurea(Canvas& c, const Shades& s) {
  poly(c, {{-8, -110}, {-70, -150}, {-60, -80}}, at(UiKit::GOLD, 0.18));  // wings
  poly(c, {{8, -110}, {70, -150}, {60, -80}}, at(UiKit::GOLD, 0.18));
  const Color robe = s.dark.lerp(UiKit::WARM_IVORY, 0.2);
  poly(c, {{-20, -112}, {20, -112}, {40, 0}, {-40, 0}}, robe);
  line(c, {-20, -112}, {-40, 0}, s.light, 1.4);
  line(c, {20, -112}, {40, 0}, UiKit::GOLD, 1.4);
  line(c, {16, -104}, {52, -44}, Color::hex(0xfff6e6ff), 5.0);  // pale sleeves
  line(c, {-16, -104}, {-36, -56}, Color::hex(0xfff6e6ff), 5.0);
  c.draw_circle({-36, -54}, 4, at(UiKit::GOLD, 0.9));  // the light in the back hand
  c.draw_circle({0, -128}, 11, SKIN);
  poly(c, {{-12, -132}, {12, -132}, {14, -112}, {-14, -112}}, Color::hex(0xf6e4a8ff));
  c.draw_arc({0, -130}, 20, -2.8, -0.34, 16, UiKit::GOLD, 1.6);
  c.draw_arc({0, -130}, 25, -2.7, -0.44, 16, at(UiKit::GOLD, 0.6), 1.2);
  line(c, {53, -40}, {57, -155}, s.dark, 3.0);
  c.draw_circle({57, -160}, 8, UiKit::GOLD);
  // The rays turn by 0.08 radians per unit of time. With eight of them 45 degrees apart, the
  // picture repeats after an eighth of a turn. They reach from 11 to 17 px, which leaves a gap of
  // 3 px around the orb of radius 8.
  const double turn = 0.08 * s.time;
  for (int i = 0; i < 8; ++i) {
    const double a = turn + i * std::numbers::pi / 4.0;
    const Vec2 d(std::cos(a), std::sin(a));
    line(c, Vec2(57, -160) + d * 11.0, Vec2(57, -160) + d * 17.0, at(UiKit::GOLD, 0.8), 1.4);
  }
}

// The legs are painted before the tunic, which covers their upper ends at the hip.
void draw_volt(Canvas& c, const Shades& s) {
  const Color tunic = s.dark.lerp(s.accent, 0.22);
  line(c, {-8, -46}, {-26, 0}, s.dark, 7.0);  // striding legs
  line(c, {8, -46}, {24, 0}, s.dark, 7.0);
  poly(c, {{-20, -108}, {20, -108}, {26, -44}, {-26, -44}}, tunic);
  poly(c, {{12, -112}, {32, -110}, {30, -96}, {14, -98}}, s.mid);  // pauldron
  line(c, {18, -104}, {44, -136}, PALE, 5.0);  // raised front arm
  line(c, {-16, -102}, {-34, -70}, PALE, 5.0);
  c.draw_circle({3, -122}, 11, SKIN);
  poly(c, {{-10, -128}, {-6, -146}, {0, -132}, {6, -150}, {10, -132}, {18, -142}, {14, -124}}, PALE);
  c.draw_circle({-45, -112}, 4, UiKit::BLUE);
  c.draw_circle({53, -117}, 4, UiKit::BLUE);
  // Each bolt starts at a fixed anchor: bolt_a at the end of the raised arm, (44, −136), and
  // bolt_b at the centre of the rear spark, (−45, −112). A change to the arm or the spark must be
  // repeated here.
  const std::array<Vec2, 4> bolt_a = {Vec2(44, -136), Vec2(50, -146), Vec2(46, -150), Vec2(54, -162)};
  const std::array<Vec2, 4> bolt_b = {Vec2(-45, -112), Vec2(-52, -122), Vec2(-47, -126), Vec2(-55, -138)};
  c.draw_polyline(bolt_a, s.light, 1.8);
  c.draw_polyline(bolt_b, s.light, 1.8);
  // A phase step of 2.1 is about a third of a full turn, so the three sparks are spread evenly
  // over the swing of 8 px. Both ends take the same flick, which keeps the length of each stroke.
  for (int i = 0; i < 3; ++i) {
    const double flick = 8.0 * std::sin(3.0 * s.time + 2.1 * i);
    line(c, {-20.0 + 20.0 * i, -160.0 + flick}, {-16.0 + 20.0 * i, -168.0 + flick}, at(UiKit::BLUE, 0.8), 1.6);
  }
}

using Silhouette = void (*)(Canvas&, const Shades&);

// Searched from top to bottom by hero id. A new silhouette needs a row here and a higher count in
// the array type, since more rows than the count do not compile.
constexpr std::array<std::pair<std::string_view, Silhouette>, 6> SILHOUETTES = {{
    {"ignis", draw_ignis},
    {"slyva", draw_slyva},
    {"morwen", draw_morwen},
    {"kage", draw_kage},
    {"aurea", draw_aurea},
    {"volt", draw_volt},
}};

}  // namespace

// Layers the aura, then the silhouette, then the side band and a floating mote. The band comes
// after the body so that the side can be read on any costume. A hero id without a row still gets
// everything except the silhouette.
void ArenaView::_draw_hero_body(Canvas& canvas, const BattleUnit& unit, Color accent) {
  const Shades shades{accent, UiKit::darkened(accent, 0.78), UiKit::darkened(accent, 0.38),
                      UiKit::lightened(accent, 0.38), time};
  // The smaller disc lies on the larger one, so their faint opacities add up towards the middle
  // and the aura fades outwards in two steps.
  canvas.draw_circle(Vec2(0, -82), 78, at(accent, 0.035));  // aura
  canvas.draw_circle(Vec2(0, -82), 52, at(accent, 0.05));
  // A unit without an id is painted as ignis. The view borrows the unit's string, which the
  // reference keeps alive for the whole call.
  const std::string_view hero = unit.hero_id.empty() ? std::string_view("ignis") : std::string_view(unit.hero_id);
  for (const auto& [id, silhouette] : SILHOUETTES) {
    if (id == hero) silhouette(canvas, shades);
  }
  const Color band = unit.side == 0 ? SIDE_BLUE : SIDE_RED;
  canvas.draw_line(Vec2(-25, -64), Vec2(23, -59), at(band, 0.34), 2.0);
  canvas.draw_circle(Vec2(0, -61), 2.6, at(band, 0.8));
  const Vec2 mote(58, -122 + 4 * std::sin(2 * time));
  canvas.draw_circle(mote, 9, at(accent, 0.1));
  canvas.draw_circle(mote, 2.8, at(shades.light, 0.85));
}

// Gathers what the summon painter needs and leaves the drawing to the familiar painter behind
// ArenaHooks.
void ArenaView::_draw_summon_body(Canvas& canvas, const BattleUnit& unit, Color accent) {
  // find is used rather than operator[], so that drawing a unit never adds an entry to these maps.
  // A missing entry means no strike and no fall.
  const auto recoil = _recoil.find(unit.uid);
  const auto down = _down.find(unit.uid);
  const double strike = recoil == _recoil.end() ? 0.0 : recoil->second;
  // Turns the value kept in _down into a share of the fall: 0.26 gives 0.5, and anything from 0.52
  // on stays at 1.
  const double fallen = down == _down.end() ? 0.0 : std::clamp(down->second / 0.52, 0.0, 1.0);
  ArenaHooks::figures().paint_familiar(canvas, unit, accent, time, strike, fallen);
}

}  // namespace velkor
