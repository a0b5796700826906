#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/signal.h"
#include "engine/rect2.h"
#include "engine/transform2d.h"
#include "engine/vec2.h"

namespace velkor::engine {

enum class CursorShape : uint8_t { arrow, pointing_hand, help, ibeam };

// The window and the platform around it: the SDL app and the fake display of
// tests implement it. The content is laid out on a 1920x1080 canvas that is
// scaled into the window with its aspect kept and centred (black bars);
// input comes back through the inverse of the same transform.
class Display {
 public:
  static constexpr Vec2 CANVAS_SIZE{1920.0, 1080.0};
  static constexpr Vec2i MIN_WINDOW_SIZE{1280, 720};

  virtual ~Display() = default;

  // ---- window (sizes and positions in window pixels)
  virtual void set_title(std::string_view title) = 0;
  virtual std::string title() const = 0;
  virtual Vec2i window_size() const = 0;
  virtual void set_window_size(Vec2i size) = 0;
  virtual Vec2i window_position() const = 0;
  virtual void set_window_position(Vec2i position) = 0;
  virtual Vec2i min_window_size() const = 0;
  virtual void set_min_window_size(Vec2i size) = 0;
  virtual bool is_resizable() const = 0;
  virtual void set_resizable(bool resizable) = 0;
  virtual bool is_fullscreen() const = 0;
  virtual void set_fullscreen(bool fullscreen) = 0;
  // The size in output pixels (larger than the window on high-DPI screens).
  virtual Vec2i drawable_size() const = 0;
  // The window's current screen, whole and without task bars and docks.
  virtual Rect2i screen_rect() const = 0;
  virtual Rect2i usable_rect() const = 0;
  // The part of the window no cutout or rounded corner covers; the whole
  // window where the platform tells nothing.
  virtual Rect2i safe_area() const = 0;
  virtual void set_cursor_shape(CursorShape shape) = 0;

  // ---- services
  virtual bool has_clipboard() const = 0;
  virtual void set_clipboard_text(std::string_view text) = 0;
  virtual std::string clipboard_text() const = 0;
  // Opens an http or https address in the system browser; any other address
  // is refused with invalid_data.
  Error open_url(std::string_view url) {
    if (!is_web_address(url)) return Error::invalid_data;
    return open_web_address(url);
  }
  // Text input is on only while a text field edits; on phones it brings up
  // the on-screen keyboard. `caret` (canvas coordinates) places input methods.
  virtual void start_text_input(Rect2 caret) = 0;
  virtual void stop_text_input() = 0;
  virtual bool is_text_input_active() const = 0;
  virtual bool has_screen_keyboard() const = 0;
  virtual bool is_screen_keyboard_shown() const = 0;

  // ---- what the platform is
  // True only for the windowless server mode.
  virtual bool is_headless() const = 0;
  virtual bool has_touchscreen() const = 0;
  virtual std::string platform_name() const = 0;

  // ---- canvas scaling
  // Canvas to window coordinates for a window of `window_size`.
  static Transform2D letterbox(Vec2 window_size) {
    if (window_size.x <= 0.0 || window_size.y <= 0.0) return {};
    const double scale = std::min(window_size.x / CANVAS_SIZE.x, window_size.y / CANVAS_SIZE.y);
    const Vec2 offset = (window_size - CANVAS_SIZE * scale) * 0.5;
    return Transform2D({scale, 0.0}, {0.0, scale}, offset);
  }
  Transform2D canvas_to_window() const { return letterbox(window_size().to_vec2()); }
  Vec2 window_to_canvas(Vec2 window_point) const { return canvas_to_window().inverse().xform(window_point); }
  Vec2 canvas_to_window(Vec2 canvas_point) const { return canvas_to_window().xform(canvas_point); }

  // The desktop window for a screen's usable area: 1920x1080 when it fits,
  // else 94 % of the largest 16:9 size that does (never below 1280x720),
  // centred in the area.
  static Rect2i fitted_window(Rect2i usable) {
    Vec2i size{static_cast<int>(CANVAS_SIZE.x), static_cast<int>(CANVAS_SIZE.y)};
    if (usable.size.x < size.x || usable.size.y < size.y) {
      const double k = std::min(usable.size.x / CANVAS_SIZE.x, usable.size.y / CANVAS_SIZE.y) * 0.94;
      size = {std::max(MIN_WINDOW_SIZE.x, static_cast<int>(std::floor(CANVAS_SIZE.x * k))),
              std::max(MIN_WINDOW_SIZE.y, static_cast<int>(std::floor(CANVAS_SIZE.y * k)))};
    }
    const Vec2i spare = usable.size - size;
    return Rect2i(usable.position + Vec2i(spare.x / 2, spare.y / 2), size);
  }
  void fit_window_to_screen() {
    const Rect2i fitted = fitted_window(usable_rect());
    set_window_size(fitted.size);
    set_window_position(fitted.position);
  }

  // "http://" or "https://" (any case) followed by a host, with no spaces or
  // control characters anywhere.
  static bool is_web_address(std::string_view url) {
    for (char c : url) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte <= 0x20 || byte == 0x7f) return false;
    }
    const auto starts_with = [url](std::string_view prefix) {
      if (url.size() <= prefix.size()) return false;
      for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = url[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
      }
      return url[prefix.size()] != '/';
    };
    return starts_with("http://") || starts_with("https://");
  }

  // ---- closing: by default a close request quits with code 0; the game
  // turns that off to decide itself.
  bool closes_on_request() const { return _closes_on_request; }
  void set_closes_on_request(bool closes) { _closes_on_request = closes; }

  // ---- notifications
  Signal<Vec2i> size_changed;
  Signal<> close_requested;
  Signal<> focus_entered;
  Signal<> focus_exited;
  Signal<> app_paused;   // the application went to the background (phones)
  Signal<> app_resumed;  // and came back

 protected:
  // Called with a checked web address.
  virtual Error open_web_address(std::string_view url) = 0;

 private:
  bool _closes_on_request = true;
};

}  // namespace velkor::engine
