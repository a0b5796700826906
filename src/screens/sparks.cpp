/*
 * Animates a short burst and then frees it. Each frame process() advances progress and asks for a
 * redraw, and draw() derives every position and the fade from progress alone, so no ray keeps
 * state of its own.
 */
#include "screens/sparks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {


}  // namespace

Sparks::Sparks() : engine::Control("Sparks") {
  set_mouse_filter(MouseFilter::ignore);
  set_process(true);
}

void Sparks::process(double delta) {
  // The cap keeps a long frame from driving the fade below zero; a full run takes about 0.81 s.
  progress = std::min(1.0, progress + delta * RATE);
  request_redraw();
  if (progress >= 1.0) queue_free();
}

void Sparks::draw(engine::Canvas& canvas) {
  // Cubic ease-out: at progress 0.5, k is already 0.875, so rays shoot out and then slow.
  const double k = 1.0 - std::pow(1.0 - progress, 3.0);
  engine::Color ink = UiKit::mixed(UiKit::MOMENT_GOLD, engine::Color::white(), 0.55);
  ink.a = static_cast<float>(1.0 - progress);
  for (int i = 0; i < RAYS; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / RAYS + 0.12;
    const engine::Vec2 d{std::cos(angle), std::sin(angle)};
    // Neighbouring rays travel 20, 40 or 60 units by i % 3, which makes the three rings.
    const engine::Vec2 start = engine::Vec2{d.x * 220.0, d.y * 56.0} + d * ((20.0 + 20.0 * (i % 3)) * k);
    canvas.draw_line(start, start + d * (18.0 - 12.0 * progress), ink, 3.0);
    canvas.draw_circle(start + d * 22.0, 2.0, ink);
  }
}

}  // namespace velkor
