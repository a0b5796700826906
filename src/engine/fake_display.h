/*
 * Stands in for a real window by keeping display state in plain fields, so tests can set up a
 * situation, run code against the Display interface and read back what it did. Most setters change
 * one field and leave related ones alone; only set_window_size() and the platform notifications
 * emit signals. Some answers are derived on each call from several fields, such as the drawable
 * size, the safe area and the screen keyboard's state.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/display.h"

namespace velkor::engine {

// The display of headless runs: every value is plain state that tests set
// and read, the window is 1920x1080 on a 1920x1080 screen, and opened
// addresses are recorded instead of opened.
class FakeDisplay : public Display {
 public:
  FakeDisplay();

  void set_title(std::string_view title) override { _title = std::string(title); }
  std::string title() const override { return _title; }
  Vec2i window_size() const override { return _window_size; }
  // Resizing also emits size_changed, as a real window does.
  void set_window_size(Vec2i size) override;
  Vec2i window_position() const override { return _window_position; }
  // Moves the window without a signal and without checking it against the screen.
  void set_window_position(Vec2i position) override { _window_position = position; }
  Vec2i min_window_size() const override { return _min_window_size; }
  // Does not resize the present window: with a minimum of 2000 wide, a 1920 window stays 1920
  // until the next set_window_size().
  void set_min_window_size(Vec2i size) override { _min_window_size = size; }
  bool is_resizable() const override { return _resizable; }
  void set_resizable(bool resizable) override { _resizable = resizable; }
  bool is_fullscreen() const override { return _fullscreen; }
  // Only the flag changes; window_size() and the screen rectangles stay as they were.
  void set_fullscreen(bool fullscreen) override { _fullscreen = fullscreen; }
  Vec2i drawable_size() const override;
  Rect2i screen_rect() const override { return _screen_rect; }
  Rect2i usable_rect() const override { return _usable_rect; }
  // The whole window unless a test set one.
  Rect2i safe_area() const override;
  void set_cursor_shape(CursorShape shape) override { _cursor_shape = shape; }

  bool has_clipboard() const override { return _has_clipboard; }
  void set_clipboard_text(std::string_view text) override;
  // Text stored earlier is hidden, not lost, while the clipboard is switched off, and can be read
  // again once it is back on.
  std::string clipboard_text() const override { return _has_clipboard ? _clipboard : std::string(); }
  void start_text_input(Rect2 caret) override;
  void stop_text_input() override;
  bool is_text_input_active() const override { return _text_input; }
  bool has_screen_keyboard() const override { return _has_screen_keyboard; }
  // Derived, so the keyboard appears and goes with start_text_input() and stop_text_input(), and
  // never shows when the device has none.
  bool is_screen_keyboard_shown() const override { return _has_screen_keyboard && _text_input; }

  bool is_headless() const override { return _headless; }
  bool has_touchscreen() const override { return _touchscreen; }
  std::string platform_name() const override { return _platform_name; }

  // ---- what tests set
  void set_screen(Rect2i screen, Rect2i usable);
  // Changes what drawable_size() returns but emits no size_changed; the window size itself is not
  // scaled.
  void set_pixel_ratio(double ratio) { _pixel_ratio = ratio; }
  void set_safe_area(Rect2i area) { _safe_area = area; }
  // A rectangle without area means "not set", which makes safe_area() follow the window again,
  // later resizes included.
  void clear_safe_area() { _safe_area = Rect2i(); }
  void set_has_clipboard(bool has) { _has_clipboard = has; }
  void set_has_screen_keyboard(bool has) { _has_screen_keyboard = has; }
  void set_headless(bool headless) { _headless = headless; }
  void set_touchscreen(bool touch) { _touchscreen = touch; }
  void set_platform_name(std::string name) { _platform_name = std::move(name); }
  // Platform notifications, as the app would deliver them.
  void request_close() { close_requested.emit(); }
  // Only emits: no paused state is kept, so repeated calls notify again each time.
  void pause_app() { app_paused.emit(); }
  void resume_app() { app_resumed.emit(); }

  // ---- what tests read
  const std::vector<std::string>& opened_urls() const { return _opened_urls; }
  CursorShape cursor_shape() const { return _cursor_shape; }
  // The caret given last; it is kept after text input stops, so check is_text_input_active() as
  // well.
  Rect2 text_input_caret() const { return _caret; }

 protected:
  Error open_web_address(std::string_view url) override;

 private:
  std::string _title;
  Vec2i _window_size{1920, 1080};
  Vec2i _window_position;
  Vec2i _min_window_size;
  Rect2i _screen_rect{0, 0, 1920, 1080};
  Rect2i _usable_rect{0, 0, 1920, 1080};
  Rect2i _safe_area;
  double _pixel_ratio = 1.0;
  CursorShape _cursor_shape = CursorShape::arrow;
  std::string _clipboard;
  std::vector<std::string> _opened_urls;
  std::string _platform_name = "Linux";
  Rect2 _caret;
  bool _resizable = true;
  bool _fullscreen = false;
  bool _has_clipboard = true;
  bool _text_input = false;
  bool _has_screen_keyboard = false;
  bool _headless = false;
  bool _touchscreen = false;
};

}  // namespace velkor::engine
