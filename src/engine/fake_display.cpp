/*
 * Holds the setters and getters of the test display that do more than store or return one value.
 */
#include "engine/fake_display.h"

#include <algorithm>
#include <cmath>

namespace velkor::engine {

FakeDisplay::FakeDisplay() = default;

void FakeDisplay::set_window_size(Vec2i size) {
  // The minimum is applied before the comparison, so a request that clamps to the present size
  // emits nothing.
  size = {std::max(size.x, _min_window_size.x), std::max(size.y, _min_window_size.y)};
  if (size == _window_size) return;
  _window_size = size;
  size_changed.emit(size);
}

Vec2i FakeDisplay::drawable_size() const {
  // Halves round away from zero: 1921 at ratio 1.5 is 2881.5 and becomes 2882.
  return {static_cast<int>(std::lround(_window_size.x * _pixel_ratio)),
          static_cast<int>(std::lround(_window_size.y * _pixel_ratio))};
}

Rect2i FakeDisplay::safe_area() const {
  return _safe_area.has_area() ? _safe_area : Rect2i(Vec2i(), _window_size);
}

void FakeDisplay::set_clipboard_text(std::string_view text) {
  if (_has_clipboard) _clipboard = std::string(text);
}

void FakeDisplay::start_text_input(Rect2 caret) {
  _text_input = true;
  _caret = caret;
}

void FakeDisplay::stop_text_input() {
  _text_input = false;
}

void FakeDisplay::set_screen(Rect2i screen, Rect2i usable) {
  _screen_rect = screen;
  _usable_rect = usable;
}

Error FakeDisplay::open_web_address(std::string_view url) {
  _opened_urls.emplace_back(url);
  // Reports success for any address, so callers take the path of a successful opening.
  return Error::ok;
}

}  // namespace velkor::engine
