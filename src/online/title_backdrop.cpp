#include "online/title_backdrop.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/audio_fx.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr std::string_view PICTURE = "assets/bg/observatory.png";
constexpr Color SHADE = Color::hex(0x060c1cff);
constexpr Color TEAL = Color::hex(0x4fd8c4ff);
constexpr Color MOTE = Color::hex(0xcaf7efff);
// The left shade is darkest at the edge and gone by this share of the width.
constexpr double LEFT_SHADE_END = 0.55;
constexpr double BOTTOM_SHADE_HEIGHT = 260.0;
constexpr int SHADE_STEPS = 24;
constexpr Vec2 ORBIT{330.0, 120.0};

// The darkening at `t` (0 at the edge, 1 where it ends): eased, not linear.
double shade_at(double t) { return UiKit::smoothstep(0.0, 1.0, 1.0 - t); }

}  // namespace

TitleBackdrop::TitleBackdrop() : Control("Backdrop") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
  set_process(true);
}

void TitleBackdrop::process(double delta) {
  if (_frozen || AudioFX::reduced_effects() || !is_visible_in_tree()) return;
  _clock += delta;
  // Slow pulses and circling motes: the window draws them at its ambient pace.
  request_ambient_redraw();
}

void TitleBackdrop::draw(Canvas& canvas) {
  const Vec2 area = size();
  if (area.x <= 2.0 || area.y <= 2.0) return;
  ++_paints;
  if (const auto picture = SkinCache::picture(PICTURE)) canvas.draw_texture_rect(picture, Rect2(Vec2(), area));
  canvas.end_still_part();  // the glows pulse over a picture that stays
  paint_glows(canvas, Vec2(area.x / 1920.0, area.y / 1080.0));
  paint_shades(canvas, area);
}

void TitleBackdrop::paint_shades(Canvas& canvas, Vec2 area) const {
  const double band = area.x * LEFT_SHADE_END / SHADE_STEPS;
  for (int i = 0; i < SHADE_STEPS; ++i) {
    const double opacity = 0.86 * shade_at((i + 0.5) / SHADE_STEPS);
    canvas.draw_rect(Rect2(Vec2(i * band, 0), Vec2(band + 1, area.y)), SHADE.with_alpha(static_cast<float>(opacity)));
  }
  const double row = BOTTOM_SHADE_HEIGHT / SHADE_STEPS;
  for (int i = 0; i < SHADE_STEPS; ++i) {
    const double opacity = 0.7 * shade_at((i + 0.5) / SHADE_STEPS);
    canvas.draw_rect(Rect2(Vec2(0, area.y - (i + 1) * row), Vec2(area.x, row + 1)),
                     SHADE.with_alpha(static_cast<float>(opacity)));
  }
}

void TitleBackdrop::paint_glows(Canvas& canvas, Vec2 scale) const {
  const auto glow = UiKit::glow_texture();
  if (!glow) return;
  const auto at = [scale](Vec2 point) { return Vec2(point.x * scale.x, point.y * scale.y); };
  const auto sprite = [&](Vec2 centre, double side, Color tint) {
    const Vec2 half(side * scale.x / 2.0, side * scale.y / 2.0);
    canvas.draw_texture_rect(glow, Rect2(at(centre) - half, half * 2.0), tint);
  };
  const double teal_pulse = 0.5 + 0.5 * std::sin(_clock * 0.9);
  const double amber_pulse = 0.5 + 0.5 * std::sin(_clock * 0.63 + 1.7);
  sprite(TEAL_CENTRE, 760.0 + 60.0 * teal_pulse, TEAL.with_alpha(static_cast<float>(0.16 + 0.1 * teal_pulse)));
  sprite(AMBER_CENTRE, 620.0 + 50.0 * amber_pulse, UiKit::TITLE_AMBER.with_alpha(static_cast<float>(0.14 + 0.08 * amber_pulse)));
  for (int i = 0; i < MOTES; ++i) {
    // Each mote its own phase and pace; together they fill the ring.
    const double phase = i * (2.0 * std::numbers::pi / MOTES) + 0.37 * std::sin(i * 2.3);
    const double pace = 0.11 + 0.035 * ((i * 7) % 5);
    const double angle = phase + _clock * pace;
    const double lift = 1.0 + 0.08 * std::sin(i * 1.9 + _clock * 0.5);
    const Vec2 point = TEAL_CENTRE + Vec2(std::cos(angle) * ORBIT.x * lift, std::sin(angle) * ORBIT.y * lift);
    const double twinkle = 0.45 + 0.4 * std::sin(_clock * (1.2 + 0.1 * (i % 4)) + i);
    sprite(point, 26.0 + (i % 3) * 8.0, MOTE.with_alpha(static_cast<float>(0.35 * twinkle)));
    canvas.draw_circle(at(point), 1.6 + (i % 3) * 0.5, MOTE.with_alpha(static_cast<float>(0.8 * twinkle)));
  }
}

}  // namespace velkor
