/*
 * Paints an animated backdrop from a single clock: process() advances it and asks for a redraw,
 * and draw() derives each glow and mote position from it, so no per-mote state is kept. The
 * picture goes first as the still part, then the glows scaled from a 1920 × 1080 layout. The
 * banded glow is built on first use and kept until the shared sprite changes.
 */
#include "online/title_backdrop.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "kit/audio_fx.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"
#include "online/title_backdrop_shade.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr std::string_view PICTURE = "assets/bg/observatory.png";
constexpr Color TEAL = Color::hex(0x4fd8c4ff);
constexpr Color MOTE = Color::hex(0xcaf7efff);
// Half-axes of the motes' ellipse in layout units; the lift below varies them by up to 8 percent,
// so x reaches about 356.
constexpr Vec2 ORBIT{330.0, 120.0};

}  // namespace

TitleBackdrop::TitleBackdrop() : Control("Backdrop") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
  set_process(true);
  add_child(std::make_unique<TitleBackdropShade>());
}

void TitleBackdrop::process(double delta) {
  // A hidden backdrop stops its clock too, so the motion resumes from the same phase without a
  // jump.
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
  // Each axis has its own scale: 1280 × 720 gives 2/3 for both, while another aspect ratio turns
  // the round glows into ellipses.
  paint_glows(canvas, Vec2(area.x / 1920.0, area.y / 1080.0));
}

bool TitleBackdrop::on_window() const {
  const engine::GuiRouter* gui = router();
  const engine::Display* display = gui ? gui->display() : nullptr;
  return display && !display->is_headless();
}

void TitleBackdrop::paint_glows(Canvas& canvas, Vec2 scale) {
  auto sprite_texture = UiKit::glow_texture();
  if (!sprite_texture) return;
  // Finding the bands reads each pixel of the sprite, so it is repeated only for a different
  // texture. The local pointer is moved from here; use glow.sprite() afterwards.
  if (!_glow || _glow->sprite() != sprite_texture) _glow = std::make_unique<TitleBackdropGlow>(std::move(sprite_texture));
  const TitleBackdropGlow& glow = *_glow;
  // Bands pay where a window redraws only what the moving parts touch; a
  // headless picture's software renderer stretches each band on its own.
  const bool banded = on_window();
  const auto at = [scale](Vec2 point) { return Vec2(point.x * scale.x, point.y * scale.y); };
  const auto sprite = [&](Vec2 centre, double side, Color tint) {
    const Vec2 half(side * scale.x / 2.0, side * scale.y / 2.0);
    const Rect2 rect(at(centre) - half, half * 2.0);
    if (banded) {
      glow.draw(canvas, rect, tint);
    } else {
      canvas.draw_texture_rect(glow.sprite(), rect, tint);
    }
  };
  // Both pulses run from 0 to 1, in about 7 and 10 seconds, so the glows drift in and out of step.
  const double teal_pulse = 0.5 + 0.5 * std::sin(_clock * 0.9);
  const double amber_pulse = 0.5 + 0.5 * std::sin(_clock * 0.63 + 1.7);
  // The side goes from 760 to 820 and the opacity from 0.16 to 0.26.
  sprite(TEAL_CENTRE, 760.0 + 60.0 * teal_pulse, TEAL.with_alpha(static_cast<float>(0.16 + 0.1 * teal_pulse)));
  sprite(AMBER_CENTRE, 620.0 + 50.0 * amber_pulse, UiKit::TITLE_AMBER.with_alpha(static_cast<float>(0.14 + 0.08 * amber_pulse)));
  for (int i = 0; i < MOTES; ++i) {
    // Each mote its own phase and pace; together they fill the ring.
    const double phase = i * (2.0 * std::numbers::pi / MOTES) + 0.37 * std::sin(i * 2.3);
    // The remainder cycles through 0, 2, 4, 1, 3, so neighbouring motes differ in speed, from 0.11
    // to 0.25 radians a second.
    const double pace = 0.11 + 0.035 * ((i * 7) % 5);
    const double angle = phase + _clock * pace;
    const double lift = 1.0 + 0.08 * std::sin(i * 1.9 + _clock * 0.5);
    const Vec2 point = TEAL_CENTRE + Vec2(std::cos(angle) * ORBIT.x * lift, std::sin(angle) * ORBIT.y * lift);
    // Stays between 0.05 and 0.85, so a mote dims but does not vanish.
    const double twinkle = 0.45 + 0.4 * std::sin(_clock * (1.2 + 0.1 * (i % 4)) + i);
    sprite(point, 26.0 + (i % 3) * 8.0, MOTE.with_alpha(static_cast<float>(0.35 * twinkle)));
    canvas.draw_circle(at(point), 1.6 + (i % 3) * 0.5, MOTE.with_alpha(static_cast<float>(0.8 * twinkle)));
  }
}

}  // namespace velkor
