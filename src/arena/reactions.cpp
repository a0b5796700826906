#include "arena/reactions.h"

#include <array>
#include <cmath>

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Vec2;

constexpr double PI = 3.141592653589793;
constexpr Color FEATURE = Color::hex(0x2a1420ff);

// The face's points in units of its radius around its centre.
struct Pen {
  Canvas& canvas;
  Vec2 c;
  double r;
  Vec2 at(double x, double y) const { return {c.x + x * r, c.y + y * r}; }
  void disc(double x, double y, double radius, Color color) const {
    canvas.draw_circle(at(x, y), radius * r, color);
  }
  void arc(double x, double y, double radius, double from, double to, double width, Color color) const {
    canvas.draw_arc(at(x, y), radius * r, from, to, 16, color, width * r);
  }
  void stroke(double x1, double y1, double x2, double y2, double width, Color color) const {
    canvas.draw_line(at(x1, y1), at(x2, y2), color, width * r);
  }
};

void ears(const Pen& pen, Color tone, Color inner) {
  for (double side : {-1.0, 1.0}) {
    const std::array<Vec2, 3> ear = {pen.at(side * 0.92, -0.28), pen.at(side * 0.78, -1.12),
                                     pen.at(side * 0.3, -0.86)};
    pen.canvas.draw_polygon(ear, tone);
    const std::array<Vec2, 3> lining = {pen.at(side * 0.8, -0.42), pen.at(side * 0.74, -0.9),
                                        pen.at(side * 0.44, -0.76)};
    pen.canvas.draw_polygon(lining, inner);
  }
}

// Delight: closed happy eyes, a wide open smile and cheeks.
void delight(const Pen& pen, Color cheek) {
  for (double side : {-1.0, 1.0}) pen.arc(side * 0.36, -0.08, 0.16, PI, 2 * PI, 0.09, FEATURE);
  const std::array<Vec2, 5> mouth = {pen.at(-0.46, 0.2), pen.at(0.46, 0.2), pen.at(0.3, 0.5), pen.at(0, 0.6),
                                     pen.at(-0.3, 0.5)};
  pen.canvas.draw_polygon(mouth, FEATURE);
  pen.disc(0, 0.46, 0.13, Color::hex(0xff6f7bff));
  for (double side : {-1.0, 1.0}) pen.disc(side * 0.62, 0.22, 0.12, cheek);
}

// Funny: squeezed eyes and a laughing mouth with a tear.
void funny(const Pen& pen) {
  for (double side : {-1.0, 1.0}) {
    pen.stroke(side * 0.5, -0.2, side * 0.24, -0.08, 0.09, FEATURE);
    pen.stroke(side * 0.24, -0.08, side * 0.5, 0.04, 0.09, FEATURE);
  }
  pen.arc(0, 0.16, 0.38, 0.15, PI - 0.15, 0.12, FEATURE);
  pen.disc(0.62, 0.1, 0.09, Color::hex(0x8fe3ffff));
}

// Wow: round staring eyes and a round open mouth.
void wow(const Pen& pen) {
  for (double side : {-1.0, 1.0}) {
    pen.disc(side * 0.34, -0.12, 0.17, Color::white());
    pen.disc(side * 0.34, -0.1, 0.09, FEATURE);
  }
  pen.disc(0, 0.38, 0.17, FEATURE);
  pen.arc(0, -0.62, 0.2, PI * 1.15, PI * 1.85, 0.06, FEATURE);
}

// Sigh: drooping lids and a downturned mouth.
void sigh(const Pen& pen) {
  for (double side : {-1.0, 1.0}) {
    pen.arc(side * 0.36, -0.16, 0.15, 0.1, PI - 0.1, 0.09, FEATURE);
    pen.stroke(side * 0.56, -0.36, side * 0.2, -0.3, 0.07, FEATURE);
  }
  pen.arc(0, 0.62, 0.3, PI * 1.2, PI * 1.8, 0.1, FEATURE);
}

}  // namespace

void Reactions::draw_face(Canvas& surface, int index, Vec2 centre, double radius) {
  if (index < 0 || index >= static_cast<int>(TONES.size()) || !(radius > 0.0)) return;
  const Color tone = TONES[static_cast<std::size_t>(index)];
  const Color shade(tone.r * 0.72f, tone.g * 0.72f, tone.b * 0.72f, tone.a);
  const Color light(tone.r + (1 - tone.r) * 0.45f, tone.g + (1 - tone.g) * 0.45f,
                    tone.b + (1 - tone.b) * 0.45f, tone.a);
  const Pen pen{surface, centre, radius};
  ears(pen, shade, light);
  pen.disc(0, 0, 1.0, shade);
  pen.disc(0, -0.04, 0.92, tone);
  pen.disc(-0.3, -0.42, 0.22, light.with_alpha(0.55f));
  switch (index) {
    case 0:
      delight(pen, light);
      break;
    case 1:
      funny(pen);
      break;
    case 2:
      wow(pen);
      break;
    default:
      sigh(pen);
      break;
  }
}

}  // namespace velkor
