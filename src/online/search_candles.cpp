/*
 * Draws a centred row of candles from plain shapes, the first `_lit` of them burning.
 * `show_progress` sets the counts and decides whether the clock runs; `process` advances `_time`
 * and asks for repaints; `draw` takes the positions from `candle_x` and paints each candle. Flame
 * shape and glow depend on `_time` and the candle's index alone, so a repaint without a clock step
 * gives the same flames.
 */
#include "online/search_candles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/canvas.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Color WAX_LIT = Color::hex(0xf1e2c4ff);
constexpr Color WAX_INNER_LIT = Color::hex(0xfff6e3ff);
constexpr Color METAL_LIT = Color::hex(0xc99a4eff);
constexpr Color WAX_DULL = Color::hex(0x5d6672ff);
constexpr Color WAX_INNER_DULL = Color::hex(0x77808cff);
constexpr Color METAL_DULL = Color::hex(0x3f4753ff);
constexpr Color FLAME_PLAYER = Color::hex(0xffb347ff);
constexpr Color FLAME_TEAM = Color::hex(0x6fe9ffff);
constexpr Color CORE = Color::hex(0xfffbeeff);

constexpr double BODY_W = 22.0;
constexpr double BODY_H = 40.0;

}  // namespace

SearchCandles::SearchCandles() : Control("SearchCandles") {
  set_mouse_filter(MouseFilter::ignore);
  set_custom_minimum_size(Vec2(470, 92));
  set_process(true);
}

void SearchCandles::show_progress(bool teams, int n, int slots) {
  // Slots are clamped first because they bound the lit count: n = 7 with slots = 5 lights five. At
  // least one slot also keeps the second clamp's range valid.
  _slots = std::clamp(slots, 1, MAX_SLOTS);
  _lit = std::clamp(n, 0, _slots);
  _teams = teams;
  // `_time` is not reset, so the flames go on from their last phase when progress changes.
  _running = _lit > 0 && !AudioFX::reduced_effects();
  request_redraw();
}

// Eight candles span 7 pitches between the outer middles, so 8.5 leaves 0.75 of a pitch at each
// side. A width of 470 gives about 55.3; the cap of 78 is reached at 663.
double SearchCandles::pitch() const { return std::min(MAX_PITCH, size().x / 8.5); }

std::vector<double> SearchCandles::candle_x() const {
  const double step = pitch();
  const double middle = size().x * 0.5;
  std::vector<double> xs;
  xs.reserve(static_cast<std::size_t>(_slots));
  for (int i = 0; i < _slots; ++i) {
    // Offsets are symmetric about the middle: three slots give -1, 0, 1 and four give -1.5, -0.5,
    // 0.5, 1.5. With six, the shift below widens the central gap to 1.5 steps.
    double x = middle + (i - (_slots - 1) / 2.0) * step;
    // Six candles read as two trios.
    if (_slots == 6) x += (i < 3 ? -0.25 : 0.25) * step;
    xs.push_back(x);
  }
  return xs;
}

void SearchCandles::process(double delta) {
  if (!_running) return;
  // The setting may change while the flames move, so it is read on each running frame. After this
  // stop the clock waits for the next `show_progress`.
  if (AudioFX::reduced_effects()) {
    _running = false;
    request_redraw();
    return;
  }
  if (!is_visible_in_tree()) return;
  // Counts whole twentieths of a second: going from 0.04 to 0.06 moves the floor from 0 to 1 and
  // repaints. A long frame that crosses several still asks once.
  const double before = std::floor(_time * REDRAWS_PER_SECOND);
  _time += delta;
  if (std::floor(_time * REDRAWS_PER_SECOND) != before) request_redraw();
}

void SearchCandles::draw(engine::Canvas& canvas) {
  const std::vector<double> xs = candle_x();
  for (int i = 0; i < _slots; ++i) draw_candle(canvas, i, xs[static_cast<std::size_t>(i)]);
}

void SearchCandles::draw_candle(engine::Canvas& canvas, int index, double x) const {
  const bool burning = index < _lit;
  // The 6-pixel foot hangs below `base`, leaving 2 pixels under it. At the minimum height of 92,
  // `top` is 44 and the halo, reaching 44 above it, starts exactly at 0.
  const double base = size().y - 8.0;
  const double top = base - BODY_H;
  const Color metal = burning ? METAL_LIT : METAL_DULL;
  const Color wax = burning ? WAX_LIT : WAX_DULL;
  const Color inner = burning ? WAX_INNER_LIT : WAX_INNER_DULL;
  // Foot, body with its lighter core and a highlight strip, rim and wick.
  canvas.draw_rect(Rect2(x - BODY_W * 0.85, base, BODY_W * 1.7, 6.0), metal);
  canvas.draw_rect(Rect2(x - BODY_W * 0.5, top, BODY_W, BODY_H), wax);
  canvas.draw_rect(Rect2(x - BODY_W * 0.22, top + 3.0, BODY_W * 0.44, BODY_H - 6.0), inner);
  canvas.draw_rect(Rect2(x - BODY_W * 0.42, top + 4.0, 2.5, BODY_H - 10.0), UiKit::soft_color(UiKit::WHITE, 0.35));
  canvas.draw_rect(Rect2(x - BODY_W * 0.58, top - 2.0, BODY_W * 1.16, 4.0), metal);
  canvas.draw_line(Vec2(x, top - 2.0), Vec2(x, top - 8.0), Color::hex(0x2a2420ff), 2.0);
  if (_teams) {
    for (int dot = -1; dot <= 1; ++dot) {
      canvas.draw_circle(Vec2(x + dot * 6.0, top + BODY_H * 0.55), 2.2, burning ? METAL_LIT : METAL_DULL);
    }
  }
  if (!burning) return;
  // The index shifts the phase so that neighbours do not flicker in step. One cycle takes about
  // 1.34 seconds, with the glow moving between 0.6 and 0.9.
  const double phase = _time * 4.7 + index * 2.35;
  const Color flame = _teams ? FLAME_TEAM : FLAME_PLAYER;
  const double glow = 0.75 + 0.15 * std::sin(phase);
  const Vec2 heart(x, top - 18.0);
  Color halo = flame;
  halo.a = glow;
  canvas.draw_texture_rect(UiKit::glow_texture(), Rect2(heart - Vec2(26, 26), Vec2(52, 52)), halo);
  // Eight points: a fixed body whose tip sways with the same phase.
  const double sway = 3.0 * std::sin(phase);
  const std::array<Vec2, 8> points = {
      Vec2(x + sway, top - 34.0),      Vec2(x + 4.0, top - 24.0), Vec2(x + 6.5, top - 15.0),
      Vec2(x + 4.5, top - 9.0),        Vec2(x, top - 7.0),        Vec2(x - 4.5, top - 9.0),
      Vec2(x - 6.5, top - 15.0),       Vec2(x - 4.0, top - 24.0),
  };
  canvas.draw_polygon(points, flame);
  canvas.draw_circle(Vec2(x, top - 13.0), 2.6, CORE);
}

}  // namespace velkor
