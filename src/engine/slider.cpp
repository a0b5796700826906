/*
 * Turns pointer and key input into a value and draws the track, the filled part and the grabber
 * from it. Changes made by input go through set_value(), which snaps, stores and then signals.
 * grabber_rect() and value_at() share the same travel, the width less one grabber, so the drawn
 * place and the pointed value agree.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_tree.h"

namespace velkor::engine {

namespace {
constexpr std::string_view SLIDER_TYPES[] = {"Slider"};
}  // namespace

Slider::Slider(std::string name) : Control(std::move(name)) {
  set_focus_mode(FocusMode::all);
}

std::span<const std::string_view> Slider::theme_types() const {
  return SLIDER_TYPES;
}

double Slider::snapped(double value) const {
  // Steps are counted from _min, and the clamp comes after rounding, so _max stays reachable when
  // it is off the grid: with 0..10 in steps of 4, 9 gives 8, while 10 rounds to 12 and is clamped
  // to 10.
  if (_step > 0.0) value = _min + std::round((value - _min) / _step) * _step;
  return std::clamp(value, _min, _max);
}

void Slider::set_value_no_signal(double value) {
  value = snapped(value);
  if (value == _value) return;
  _value = value;
  request_redraw();
}

void Slider::set_value(double value) {
  const double before = _value;
  set_value_no_signal(value);
  // Compares stored values, so a drag within one step emits nothing.
  if (_value != before) value_changed.emit(_value);
}

void Slider::set_range(double min, double max, double step) {
  _min = min;
  // A maximum below the minimum is raised to it, which keeps the bounds of std::clamp in order;
  // ratio() then answers 0.
  _max = std::max(min, max);
  _step = std::max(0.0, step);
  set_value(_value);
  request_redraw();
}

double Slider::ratio() const {
  return _max > _min ? (_value - _min) / (_max - _min) : 0.0;
}

void Slider::set_editable(bool editable) {
  _editable = editable;
  if (!editable) _dragging = false;
  request_redraw();
}

Rect2 Slider::track_rect() const {
  const double height = theme_constant("track_height");
  return Rect2(0.0, std::floor((size().y - height) / 2.0), size().x, height);
}

Rect2 Slider::grabber_rect() const {
  const double grabber = theme_constant("grabber_size");
  const double travel = std::max(0.0, size().x - grabber);
  return Rect2(travel * ratio(), std::floor((size().y - grabber) / 2.0), grabber, grabber);
}

double Slider::value_at(double x) const {
  const double grabber = theme_constant("grabber_size");
  const double travel = size().x - grabber;
  if (travel <= 0.0) return _min;
  // Half a grabber is taken off so that the grabber centres on the pointer: width 110, grabber 10
  // and range 0..100 turn x = 55 into 50. The result is not snapped yet.
  return _min + std::clamp((x - grabber / 2.0) / travel, 0.0, 1.0) * (_max - _min);
}

Vec2 Slider::content_minimum_size() const {
  const double grabber = theme_constant("grabber_size");
  return {grabber * 2.0, std::max(grabber, theme_constant("track_height"))};
}

void Slider::on_gui_input(InputEvent& event) {
  if (event.is_mouse_button() && event.button == MouseButton::left) {
    // Accepted before the editable check, so a read-only slider still consumes the click.
    event.accept();
    if (!_editable) return;
    _dragging = event.pressed;
    const Trackable::Watch life = watch();
    if (event.pressed) set_value(value_at(event.local_position.x));  // value_changed may free this
    if (!life.expired()) request_redraw();
    return;
  }
  if (event.is_mouse_motion()) {
    if (_dragging) {
      set_value(value_at(event.local_position.x));
      event.accept();
    }
    return;
  }
  if (!event.is_key() || !_editable || !tree()) return;
  const InputActions& actions = tree()->actions();
  // Without a step, an arrow key moves a hundredth of the range.
  const double step = _step > 0.0 ? _step : (_max - _min) / 100.0;
  if (actions.is_pressed(event, InputActions::LEFT, true)) {
    set_value(_value - step);
    event.accept();
  } else if (actions.is_pressed(event, InputActions::RIGHT, true)) {
    set_value(_value + step);
    event.accept();
  }
}

void Slider::draw(Canvas& canvas) {
  const Rect2 track = track_rect();
  theme_style_box("slider").draw(canvas, track);
  const Rect2 grabber = grabber_rect();
  // The fill ends under the grabber's centre, so the grabber, drawn last, covers its edge.
  const Rect2 filled(track.position, Vec2(grabber.center().x - track.left(), track.size.y));
  if (filled.has_area()) theme_style_box("grabber_area").draw(canvas, filled);
  theme_style_box(is_hovered() || _dragging ? "grabber_highlight" : "grabber").draw(canvas, grabber);
}

}  // namespace velkor::engine
