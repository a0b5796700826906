/*
 * Draws a laurel whose whole picture follows from age and span. process() moves age up to DURATION
 * and then stops itself, while the node stays and keeps its finished branches. draw() runs the
 * same code for sides -1 and 1, so the halves mirror each other.
 */
#include "screens/victory_laurel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color SPARK_CROSS = Color::hex(0xfff6c1ff);

// White takes the colour's own alpha, so the blend lightens without changing opacity.
Color toward_white(Color color, double amount) { return color.lerp(Color::white().with_alpha(color.a), amount); }

}  // namespace

VictoryLaurel::VictoryLaurel() : engine::Control("VictoryLaurel") {
  set_mouse_filter(MouseFilter::ignore);
  set_process(true);
}

VictoryLaurel* VictoryLaurel::celebrate(engine::Node& parent, double half_width) {
  auto laurel = std::make_unique<VictoryLaurel>();
  laurel->span = half_width;
  laurel->set_position({960, 86});
  if (AudioFX::reduced_effects()) {
    // At the final age the branches are full grown and the sparkles have all ended, so one still
    // picture is enough.
    laurel->age = DURATION;
    laurel->set_process(false);
  }
  return parent.add_child(std::move(laurel));
}

void VictoryLaurel::process(double delta) {
  // The frame that reaches DURATION still asks for a redraw; processing goes off on the next one,
  // after the finished state was requested.
  if (age >= DURATION) {
    set_process(false);
    return;
  }
  age = std::min(DURATION, age + delta);
  request_redraw();
}

void VictoryLaurel::draw(engine::Canvas& canvas) {
  const double growth = UiKit::smoothstep(0.0, 1.0, age / GROWTH);
  for (const double side : {-1.0, 1.0}) {
    draw_branch(canvas, side, growth);
    draw_sparkles(canvas, side);
  }
}

void VictoryLaurel::draw_branch(engine::Canvas& canvas, double side, double growth) const {
  const auto alpha = static_cast<float>(growth);
  const Vec2 root(side * span, 18.0);
  Vec2 previous = root;
  for (int i = 0; i < 12; ++i) {
    // Growth scales how far along the curve each of the twelve points lies, so the branch
    // lengthens as a whole. At growth 0.5 the last point is 43 out and 10 up from the root; fully
    // grown it is 86 out and 40 up.
    const double u = (i + 1) / 12.0 * growth;
    const Vec2 point(root.x + side * 86.0 * u, root.y - 40.0 * u * u);
    canvas.draw_line(previous, point, UiKit::LAUREL_GOLD.with_alpha(alpha), 2.1);
    previous = point;
    // Leaves sit on odd points only, giving six pairs a branch.
    if (i % 2 == 0) continue;
    for (const double e : {-1.0, 1.0}) {
      const Vec2 v(side * (15.0 + 4.0 * e), -12.0 * u + 12.0 * e);
      const double length = std::hypot(v.x, v.y);
      // A vector 3.5 long at right angles to the leaf gives it its width; the two side corners sit
      // at 0.54 and 0.39 of its length, which makes it lopsided.
      const Vec2 w = length > 0.0 ? Vec2(v.y / length * 3.5, -v.x / length * 3.5) : Vec2();
      const std::array<Vec2, 4> leaf = {point, Vec2(point.x + 0.54 * v.x + w.x, point.y + 0.54 * v.y + w.y),
                                        Vec2(point.x + v.x, point.y + v.y),
                                        Vec2(point.x + 0.39 * v.x - w.x, point.y + 0.39 * v.y - w.y)};
      canvas.draw_polygon(leaf, toward_white(UiKit::LAUREL_GOLD, 0.3 * u).with_alpha(alpha));
    }
  }
}

void VictoryLaurel::draw_sparkles(engine::Canvas& canvas, double side) const {
  const Vec2 root(side * span, 18.0);
  for (int k = 0; k < 8; ++k) {
    // Sparkle k starts 0.075 s after the one before and lives 0.95 s; the last, k = 7, runs from
    // 0.525 to 1.475 s, within DURATION.
    const double f = std::clamp((age - 0.075 * k) / 0.95, 0.0, 1.0);
    // The sine swells the size to 3.9 at mid-life and back to nothing, so sparkles not yet begun
    // or already over are skipped below.
    const double size = 3.9 * std::sin(std::numbers::pi * f);
    if (size < 0.01) continue;
    const Vec2 center(root.x + side * (11.0 * k + 8.0 + 13.0 * f * std::sin(4.0 * k)), root.y - f * (35.0 + 6.0 * k));
    canvas.draw_circle(center, 3.8 * size, UiKit::LAUREL_GOLD.with_alpha(0.13f));
    canvas.draw_line({center.x - size, center.y}, {center.x + size, center.y}, SPARK_CROSS, 1.8);
    canvas.draw_line({center.x, center.y - size}, {center.x, center.y + size}, SPARK_CROSS, 1.8);
  }
}

}  // namespace velkor
