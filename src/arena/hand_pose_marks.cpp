// The casters' cloth and spell marks: the repairs and lining behind the
// torso, the overlays over the arms, the weave of motes around the casting
// hand, and lyra's ribbon and waist chain.

#include <array>
#include <cmath>
#include <numbers>

#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "arena/hand_pose.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = std::numbers::pi;
// The most points _seam takes from one outline; a longer list is cut off there.
constexpr int SEAM_POINTS = 16;

constexpr std::array<Vec2, 8> CHAIN = {Vec2(103, 158), Vec2(112, 164), Vec2(125, 170), Vec2(139, 173),
                                       Vec2(153, 173), Vec2(166, 172), Vec2(183, 167), Vec2(199, 160)};
// Indices into CHAIN, so they must stay below its 8 points.
constexpr std::array<size_t, 3> BEADS = {1, 4, 6};
constexpr Color CHAIN_SHADE = Color::hex(0x3b271fff);
constexpr Color CHAIN_GLINT = Color::hex(0xffdc77ff);
constexpr Color BEAD = Color::hex(0xab611eff);
constexpr Color BEAD_GLINT = Color::hex(0xfff0a7ff);

constexpr int RIBBON_POINTS = 19;
constexpr Color RIBBON_SHADE = Color::hex(0x428fb9a0);
constexpr Color RIBBON_BODY = Color::hex(0x85f4ffff);

double S(double a, double b, double x) { return FigureMath::cubic(a, b, x); }
// Scales the colour's own alpha rather than replacing it: an ink of alpha 0.5 faded by 0.3 ends at
// 0.15.
Color faded(Color c, double alpha) { return c.with_alpha(static_cast<float>(c.a * alpha)); }

}  // namespace

void HandPose::_repair(FigureLayers& f) {
  for (const Repairs& list : REPAIRS) {
    if (list.hero != f.id) continue;
    for (const Repair& step : list.steps) {
      // An empty patch name marks the step as a fill of flat cloth. The steps run in table order,
      // so reordering a table can change what covers what.
      if (step.patch.empty()) {
        _seam(f, step.points, step.color);
      } else {
        f.drape(step.patch, step.pivot, step.dest, step.angle, step.scale);
      }
    }
  }
}

void HandPose::_lining(FigureLayers& f) {
  if (const auto* row = LINING.find(f.id)) {
    // The row holds pivot, destination and scale as x and y pairs; the lining is not turned.
    const auto& r = *row;
    f.drape("+lining", Vec2(r[0], r[1]), Vec2(r[2], r[3]), 0.0, Vec2(r[4], r[5]));
  }
}

void HandPose::_overlays(FigureLayers& f) {
  for (const Overlays& o : OVERLAYS) {
    if (o.hero != f.id) continue;
    for (const std::string_view patch : o.patches) {
      if (!patch.empty()) f.drape(patch, Vec2(), Vec2());
    }
  }
}

void HandPose::_seam(FigureLayers& f, std::span<const double> flat, Color color) {
  std::array<Vec2, SEAM_POINTS> points;
  size_t n = 0;
  // Reads x and y pairs; the i + 1 test drops a lone last number instead of reading past the end.
  for (size_t i = 0; i + 1 < flat.size() && n < points.size(); i += 2) {
    points[n++] = f.body(Vec2(flat[i], flat[i + 1]));
  }
  f.fill(std::span<const Vec2>(points.data(), n), color);
}

void HandPose::_chain(FigureLayers& f) {
  std::array<Vec2, CHAIN.size()> points;
  for (size_t i = 0; i < CHAIN.size(); ++i) points[i] = f.body(CHAIN[i]);
  // Three passes over the same points, wide to narrow: the 6.2 shade shows 0.8 beyond each side of
  // the 4.6 gold.
  f.line(points, CHAIN_SHADE, 6.2);
  f.line(points, UiKit::CHAIN_GOLD, 4.6);
  f.line(points, CHAIN_GLINT, 2.1);
  for (const size_t i : BEADS) {
    f.dot(points[i], 3.7, BEAD);
    f.dot(points[i], 2.2, BEAD_GLINT);
  }
}

void HandPose::_weave(FigureLayers& f, Vec2 origin, Vec2 other, Color ink, double gather, double open, bool both) {
  // Builds up with pre and dies away with post, so the weave ends by itself once the cast is
  // released.
  const double intensity = S(0.05, 0.46, f.pre) * (1.0 - S(0.02, 0.31, f.post));
  if (intensity < 0.01) return;
  const Vec2 centre = origin + Vec2(10.0 * open, 0.0);
  const Color white = FigureMath::lighten(ink, 0.7);
  // With gather 1 and open 0 the radius is 27, and the motes circle on an ellipse reaching 27
  // sideways and 18.9 up and down.
  const double r = 12.0 + 15.0 * gather + 12.0 * open;
  for (int k = 0; k < 5; ++k) {
    const double phase = 3.4 * f.pre + 2.0 * PI * k / 5.0;
    const Vec2 mote = centre + Vec2(r * std::cos(phase), 0.7 * r * std::sin(phase));
    f.dot(mote, 3.8, faded(ink, 0.3 * intensity));
    f.dot(mote, 1.9, faded(white, 0.95 * intensity));
  }
  if (!both) return;
  f.dot(other, 12.5, faded(ink, 0.22 * intensity));
  f.dot(other, 5.5, faded(ink, 0.62 * intensity));
  f.dot(other, 2.4, faded(white, intensity));
  for (int j = 0; j < 3; ++j) {
    const double rise = 1.25 * f.pre + 0.333 * j;
    // Keeps the fraction, so the climb repeats: at pre 0.5 the three motes stand at 0.625, 0.958
    // and 0.291 of it. The sine in the alpha is 0 at both ends, which hides the jump from top back
    // to bottom.
    const double t = rise - std::floor(rise);
    f.dot(other + Vec2(8.0 * std::sin(4.3 * t + j), -39.0 * t), 1.8, faded(white, intensity * std::sin(PI * t)));
  }
}

void HandPose::_ribbons(FigureLayers& f, Vec2 left, Vec2 right, double charge, double send) {
  std::array<Vec2, RIBBON_POINTS> points;
  // The sag is 53 at rest, 15 at full charge and -8 with send full as well, which arches the
  // ribbon above the line between the hands.
  const double depth = 53.0 - 38.0 * charge - 23.0 * send;
  for (int i = 0; i < RIBBON_POINTS; ++i) {
    const double t = i / double(RIBBON_POINTS - 1);
    // Falls to 0 at both ends and scales sag and ripple alike, so the ribbon stays tied to the
    // hands at any time.
    const double bump = std::sin(PI * t);
    const double ripple = 4.0 * std::sin(2.0 * PI * t + 5.0 * f.time) * bump;
    points[static_cast<size_t>(i)] = left + (right - left) * t + Vec2(0.0, bump * depth + ripple);
  }
  f.line(points, RIBBON_SHADE, 6.0);
  f.line(points, RIBBON_BODY, 2.8);
  f.line(points, UiKit::WHITE, 1.1);
}

}  // namespace velkor
