/*
 * Paints the emote faces from circles, arcs and polygons. draw_face() turns away an index out of
 * range, then lays ears, head, eyes and mouth over one another in that order. FaceFrame turns face
 * units into canvas points, with y growing downwards, and the index picks the tone, the eyes and
 * the mouth.
 */
#include "arena/reactions.h"

#include <array>
#include <cmath>
#include <numbers>

#include "arena/velkor_hud_ink.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {
using engine::Canvas;
using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;
constexpr double PI = std::numbers::pi;
constexpr Color HEART = Color::hex(0xd51954ff);
constexpr Color TONGUE = Color::hex(0xfa6872ff);

// Every length of a face is in units of its radius, so one face reads the
// same on a 17 px button and on the 40 px bubble.
struct FaceFrame {
  Vec2 center;
  double r;
  Vec2 at(double x, double y) const { return center + Vec2(x, y) * r; }
  Vec2 at(Vec2 p) const { return center + p * r; }
};

void draw_ears(Canvas& canvas, const FaceFrame& f, Color tone) {
  for (const double d : {-1.0, 1.0}) {
    const std::array<Vec2, 3> ear = {f.at(0.88 * d, -1.02), f.at(1.03 * d, -0.07), f.at(0.1 * d, -0.7)};
    canvas.draw_polygon(ear, Ink::darkened(tone, 0.12));
    // Runs from the outer foot over the tip to the inner foot, leaving the base without a line
    // where the head covers it.
    const std::array<Vec2, 3> edge = {ear[1], ear[0], ear[2]};
    canvas.draw_polyline(edge, UiKit::REACTION_INK, 0.12 * f.r);
  }
}

void draw_head(Canvas& canvas, const FaceFrame& f, Color tone) {
  canvas.draw_circle(f.center, 1.06 * f.r, UiKit::REACTION_INK);
  canvas.draw_circle(f.center, 0.96 * f.r, Ink::darkened(tone, 0.26));
  // Shifted up by 0.09, the lighter disc leaves a darker crescent along the bottom, 0.17 of the
  // radius thick.
  canvas.draw_circle(f.at(0.0, -0.09), 0.88 * f.r, tone);
  canvas.draw_arc(f.center, 0.85 * f.r, -2.31, -1.36, 16, Ink::lightened(tone, 0.65), 0.1 * f.r);
}

void draw_eye(Canvas& canvas, const FaceFrame& f, int index, double d) {
  const Vec2 e(0.36 * d, -0.15);
  if (index == 0) {
    canvas.draw_circle(f.at(e + Vec2(-0.12, -0.05)), 0.17 * f.r, HEART);
    canvas.draw_circle(f.at(e + Vec2(0.12, -0.05)), 0.17 * f.r, HEART);
    const std::array<Vec2, 3> tip = {f.at(e + Vec2(-0.27, 0.01)), f.at(e + Vec2(0.0, 0.32)),
                                     f.at(e + Vec2(0.27, 0.01))};
    canvas.draw_polygon(tip, HEART);
    return;
  }
  if (index == 1) {
    // With y downwards, angles between PI and 2 PI are the upper half, so the eye is an arch,
    // closed in laughter.
    canvas.draw_arc(f.at(e + Vec2(0.0, 0.14)), 0.22 * f.r, PI + 0.18, 2.0 * PI - 0.18, 12,
                    UiKit::REACTION_INK, 0.13 * f.r);
    return;
  }
  canvas.draw_circle(f.at(e), 0.26 * f.r, Color::white());
  // The pupil shifts by -0.04 * d, towards the nose on both sides.
  canvas.draw_circle(f.at(e + Vec2(-0.04 * d, 0.01)), 0.15 * f.r, UiKit::REACTION_INK);
  // The brow's outer end is higher than its inner one, which makes the frown.
  if (index == 3)
    canvas.draw_line(f.at(e + Vec2(0.3 * d, -0.31)), f.at(e + Vec2(-0.29 * d, -0.03)), UiKit::REACTION_INK,
                     0.15 * f.r);
}

void draw_mouth(Canvas& canvas, const FaceFrame& f, int index) {
  switch (index) {
    case 0:
      canvas.draw_arc(f.center, 0.48 * f.r, 0.64, PI - 0.64, 16, UiKit::REACTION_INK, 0.12 * f.r);
      break;
    case 1: {
      std::array<Vec2, 17> half{};
      for (std::size_t i = 0; i < half.size(); ++i) {
        // 17 points in steps of PI / 16 cover angles 0 to PI, a half disc with its flat side up.
        const double a = PI * static_cast<double>(i) / 16.0;
        half[i] = f.at(Vec2(0.0, 0.14) + Vec2(std::cos(a), std::sin(a)) * 0.51);
      }
      canvas.draw_polygon(half, UiKit::REACTION_INK);
      canvas.draw_arc(f.at(0.0, 0.21), 0.31 * f.r, 0.78, PI - 0.78, 12, TONGUE, 0.13 * f.r);
      break;
    }
    case 2:
      canvas.draw_circle(f.at(0.0, 0.43), 0.24 * f.r, UiKit::REACTION_INK);
      break;
    default:
      // The top of a circle centred below the mouth gives downturned corners. Only index 3 gets
      // here, as draw_face() lets through 0 to 3.
      canvas.draw_arc(f.at(0.0, 0.87), 0.52 * f.r, PI + 0.71, 2.0 * PI - 0.71, 16, UiKit::REACTION_INK,
                      0.12 * f.r);
      break;
  }
}
}  // namespace

void Reactions::draw_face(Canvas& canvas, int index, Vec2 center, double radius) {
  if (index < 0 || index >= count()) return;
  const FaceFrame frame{center, radius};
  const Color tone = TONES[static_cast<std::size_t>(index)];
  draw_ears(canvas, frame, tone);
  draw_head(canvas, frame, tone);
  for (const double d : {-1.0, 1.0}) draw_eye(canvas, frame, index, d);
  draw_mouth(canvas, frame, index);
}

}  // namespace velkor
