/*
 * Draws a sagging line with an arrowhead from one portrait to another and removes itself when its
 * time runs out. The node must be a child of the giver's portrait, since the start comes from
 * parent() and the end from the stored target. The path is worked out anew for each draw.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "shop/tavern_marks.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color SHADE = Color::hex(0x182526ff);
constexpr Color TIP = Color::hex(0xb1ffdfff);

Vec2 below_centre(const engine::Control& portrait) {
  return portrait.to_global(portrait.size() * 0.5 + Vec2(0, TavernMarks::SupportThread::DROP));
}

}  // namespace

TavernMarks::SupportThread::SupportThread(engine::Control& target, double seconds)
    : Control("SupportThread"), _target(&target), _left(std::max(0.0, seconds)) {
  set_mouse_filter(MouseFilter::ignore);
  set_z_index(1);
  // Zero turns fading off, so with reduced effects the thread keeps full strength until it goes.
  _fade = AudioFX::reduced_effects() ? 0.0 : std::min(FADE, _left);
  set_process(true);
}

std::vector<Vec2> TavernMarks::SupportThread::path() const {
  const engine::Control* target = _target.get();
  const auto* giver = dynamic_cast<const engine::Control*>(parent());
  if (target == nullptr || giver == nullptr || !target->is_inside_tree()) return {};
  const Vec2 start = to_local(below_centre(*giver));
  const Vec2 end = to_local(below_centre(*target));
  if (std::abs(end.x - start.x) < MIN_SPAN) return {};
  std::vector<Vec2> points;
  points.reserve(POINTS);
  for (int i = 0; i < POINTS; ++i) {
    const double t = static_cast<double>(i) / (POINTS - 1);
    const Vec2 along = start + (end - start) * t;
    // The sine is 0 at both ends and 1 halfway, so the line meets both ends and is shifted by SAG
    // in the middle.
    points.push_back(along + Vec2(0, SAG * std::sin(std::numbers::pi * t)));
  }
  return points;
}

void TavernMarks::SupportThread::process(double delta) {
  _left -= delta;
  if (_left <= 0.0) {
    set_process(false);
    queue_free();
    return;
  }
  if (_fade > 0.0 && _left < _fade) set_modulate(Color(1, 1, 1, static_cast<float>(_left / _fade)));
  request_redraw();  // the portraits may have moved
}

void TavernMarks::SupportThread::draw(engine::Canvas& canvas) {
  const std::vector<Vec2> points = path();
  if (points.empty()) return;
  canvas.draw_polyline(points, SHADE, 6.0, true);
  canvas.draw_polyline(points, UiKit::SUPPORT_THREAD, 3.0, true);
  canvas.draw_circle(points.front(), 4.0, UiKit::SUPPORT_THREAD, true);
  const Vec2 end = points.back();
  // The arrow follows the last stretch of the line. Point 20 must exist and lie before the end, so
  // check it when changing POINTS.
  const Vec2 along = (end - points[20]).normalized();
  const Vec2 across(-along.y, along.x);
  const Vec2 base = end - along * 11.0;
  const std::array<Vec2, 3> head = {end + along * 2.0, base + across * 6.0, base - across * 6.0};
  canvas.draw_polygon(head, TIP, true);
}

}  // namespace velkor
