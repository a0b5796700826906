/*
 * Paints a result emblem from flat shapes laid over one another in a 100 by 100 space that
 * DesignSpace fits to the control's current size. configure() stores the kind and asks for a
 * redraw; draw() then lays the glow and picks the crown or the heart from the stored kind. Paint
 * order is the layering: a later shape covers an earlier one, so moving a call changes the
 * picture. The helpers keep no state between draws.
 */
#include "screens/round_emblems.h"

#include <array>
#include <cmath>

#include "screens/design_space.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color SPARKLE = Color::hex(0xfffad7ff);

// Places eight points 45 degrees apart, alternating the full radius with a fifth of it, which
// gives a four-pointed star. Radius 9 puts the tips at 9 units and the notches at 1.8.
void sparkle(DesignSpace& space, Vec2 center, double radius) {
  std::array<Vec2, 8> points;
  for (int k = 0; k < 8; ++k) {
    const double angle = k * 0.7853981633974483;
    const double r = k % 2 == 0 ? radius : 0.2 * radius;
    points[static_cast<std::size_t>(k)] = {center.x + r * std::cos(angle), center.y + r * std::sin(angle)};
  }
  space.polygon(points, SPARKLE);
}

void glow(DesignSpace& space, std::string_view kind) {
  const Color tone = kind == "crown" ? Color::hex(0xffbe37ff) : Color::hex(0xf2415dff);
  const float alpha = kind == "broken" ? 0.008f : 0.018f;
  // Twelve overlapping discs, radii 49 down to 27, let the alpha build up towards the centre and
  // fade in steps at the edge. With ordinary blending 0.018 adds up to about 0.2 in the middle.
  for (int k = 0; k < 12; ++k) space.disc({50, 50}, 49.0 - 2.0 * k, tone.with_alpha(alpha));
}

void crown(DesignSpace& space) {
  const Color edge = Color::hex(0x642d12ff);
  const Color shine = Color::hex(0xffef9aff);
  const Vec2 t1{9, 30}, t2{31, 43}, t3{50, 14}, t4{69, 43}, t5{91, 30};
  const std::array<Vec2, 7> body = {t1, t2, t3, t4, t5, Vec2{79, 79}, Vec2{21, 79}};
  space.facet(body, Color::hex(0xffbb32ff), &edge, 4.0);
  space.facet(std::array<Vec2, 3>{t1, t2, Vec2{21, 62}}, shine);
  space.facet(std::array<Vec2, 3>{t5, t4, Vec2{79, 62}}, Color::hex(0xed871aff));
  space.facet(std::array<Vec2, 3>{t3, Vec2{50, 57}, Vec2{26, 61}}, shine);
  space.facet(std::array<Vec2, 3>{t3, Vec2{50, 57}, Vec2{74, 61}}, Color::hex(0xffa629ff));
  space.facet(std::array<Vec2, 5>{Vec2{21, 63}, Vec2{50, 53}, Vec2{79, 63}, Vec2{78, 75}, Vec2{22, 75}},
              Color::hex(0xdc721fff));
  for (const double y : {63.0, 78.0}) {
    // The wide dark stroke goes first and the narrow light one over it, which leaves a 2-unit
    // border on both sides. The tips and stones below are paired the same way.
    space.line({22, y}, {78, y}, 8.0, edge);
    space.line({22, y}, {78, y}, 4.0, shine);
  }
  for (const Vec2 tip : {t1, t3, t5}) {
    space.disc(tip, 6.0, edge);
    space.disc(tip, 4.2, shine);
  }
  for (const Vec2 stone : {Vec2{31, 51}, Vec2{69, 51}}) {
    space.disc(stone, 4.0, edge);
    space.disc(stone, 2.6, Color::hex(0x60c6efff));
  }
  space.facet(std::array<Vec2, 4>{Vec2{50, 36}, Vec2{61, 50}, Vec2{50, 64}, Vec2{39, 50}}, Color::hex(0xb2223fff),
              &edge, 2.4);
  space.facet(std::array<Vec2, 3>{Vec2{50, 38}, Vec2{59, 50}, Vec2{41, 50}}, Color::hex(0xff6376ff));
  sparkle(space, {49, 44}, 4.0);
  sparkle(space, {78, 12}, 9.0);
  sparkle(space, {14, 79}, 6.0);
}

// The left half of the heart's outline, top to tip; the right half mirrors it.
constexpr std::array<Vec2, 11> HALF = {{{50, 25}, {43, 18}, {35, 14}, {27, 14}, {18, 17}, {11, 24},
                                        {8, 33}, {8, 42}, {12, 51}, {21, 62}, {50, 88}}};
// Starts and ends on the same points as HALF, (50, 25) and (50, 88), so outline and crack join
// into one closed shape.
constexpr std::array<Vec2, 6> CRACK = {{{50, 25}, {42, 45}, {55, 43}, {45, 61}, {55, 58}, {50, 88}}};

void heart(DesignSpace& space, bool broken) {
  const Color edge = Color::hex(0x4a162aff);
  const Color fill = broken ? Color::hex(0xae465dff) : Color::hex(0xf13b59ff);
  const Color shadow = broken ? Color::hex(0x712941ff) : Color::hex(0xb01034ff);
  const Color light = Color::hex(0xffabb0ff);
  for (const int d : {-1, 1}) {
    // d is -1 for the left half and 1 for the right. Broken halves move apart by (-4, -3) and (4,
    // 3); whole ones stay put and meet at x = 50.
    const Vec2 offset = broken ? Vec2(4.0 * d, 3.0 * d) : Vec2();
    std::vector<Vec2> outline;
    for (const Vec2& p : HALF) outline.push_back({(d < 0 ? p.x : 100.0 - p.x) + offset.x, p.y + offset.y});
    std::vector<Vec2> crack;
    // Shifted but not mirrored: both halves follow the same zigzag, so the torn edges match.
    for (const Vec2& p : CRACK) crack.push_back({p.x + offset.x, p.y + offset.y});

    std::vector<Vec2> body = outline;
    // A whole half needs no extra points, because its polygon closes along the straight centre
    // line.
    if (broken) {
      // Each half ends at the zigzag, back up the crack's inner points.
      for (std::size_t i = CRACK.size() - 2; i >= 1; --i) body.push_back(crack[i]);
    }
    space.polygon(body, fill);
    // The lower outline plus one point pulled 9 units towards the middle and 5 up: on the unbroken
    // left half (21, 62) gives (30, 57).
    const std::array<Vec2, 5> rim = {outline[7], outline[8], outline[9], outline[10],
                                     Vec2{outline[9].x - 9.0 * d, outline[9].y - 5.0}};
    space.polygon(rim, shadow);
    if (broken) space.polyline(crack, 3.0, edge);
    space.polyline(outline, 4.0, edge);
    space.polyline(std::span<const Vec2>(outline).subspan(1, 5), 2.0, light);
  }
  sparkle(space, broken ? Vec2{24, 27} : Vec2{28, 30}, 7.0);
}

}  // namespace

RoundEmblems::RoundEmblems() : engine::Control("RoundEmblems") {
  set_mouse_filter(MouseFilter::ignore);
  resized.connect(*this, [this] { request_redraw(); });
}

void RoundEmblems::configure(std::string_view symbol, double diameter) {
  _kind = std::string(symbol);
  set_mouse_filter(MouseFilter::ignore);
  set_custom_minimum_size({diameter, diameter});
  set_size({diameter, diameter});
  set_h_size_flags(engine::SizeFlags::shrink_center);
  set_v_size_flags(engine::SizeFlags::shrink_center);
  request_redraw();
}

void RoundEmblems::draw(engine::Canvas& canvas) {
  DesignSpace space(canvas, size(), UNITS);
  glow(space, _kind);
  if (_kind == "crown") crown(space);
  if (_kind == "heart" || _kind == "broken") heart(space, _kind == "broken");
}

}  // namespace velkor
