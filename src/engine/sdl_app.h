#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/color.h"
#include "engine/display.h"
#include "engine/input_event.h"
#include "engine/present_gate.h"
#include "engine/scene_tree.h"

namespace velkor::engine {

// The game's window on SDL: the display service, the event source, the
// system clock and the frame loop around one SceneTree. Drawing goes through
// the tree's painter; until the canvas layer supplies one, the default painter
// clears the letterbox bars to black and the canvas to the clear colour.
class SdlApp : public Display {
 public:
  struct Options {
    std::string title;
    Vec2i size{1920, 1080};
    bool resizable = true;
    bool vsync = true;
    // The phone's back key arrives as Key::back instead of ending the app.
    bool trap_back_button = false;
  };

  // Turns SDL events into input events in canvas coordinates and emits the
  // display's notifications for window and application events. The headless
  // app uses it too, so a test can feed raw SDL events.
  class Translator {
   public:
    explicit Translator(Display& display) : _display(display) {}
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);

   private:
    void mouse_motion(const SDL_MouseMotionEvent& motion, std::vector<InputEvent>& out);
    void mouse_button(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out);
    void mouse_wheel(const SDL_MouseWheelEvent& wheel, std::vector<InputEvent>& out);
    void finger(const SDL_TouchFingerEvent& finger, std::vector<InputEvent>& out);
    void key(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out);
    void window(const SDL_WindowEvent& window);
    InputEvent pointer_event(InputEvent event, Vec2 canvas_point);

    Display& _display;
    Vec2 _pointer;  // canvas coordinates of the last pointer event
    int _mask = 0;  // buttons held, MOUSE_MASK_*
    SDL_FingerID _finger = 0;
    bool _finger_down = false;
  };

  // Opens the window (hidden until run()); null, with `error` saying why,
  // when there is no display to open it on.
  static std::unique_ptr<SdlApp> open(const Options& options, std::string& error);
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;
  ~SdlApp() override;

  SceneTree& tree() { return *_tree; }
  Clock& clock() { return _clock; }
  SDL_Window* window() const { return _window; }
  SDL_Renderer* renderer() const { return _renderer; }
  // The painter runs only in frames where something visible changed (see
  // PresentGate); the loop then waits out the refresh period.
  void set_painter(std::unique_ptr<SceneTree::Painter> painter);
  Color clear_color() const { return _clear_color; }
  void set_clear_color(Color color) {
    _clear_color = color;
    _gate.force();
  }
  // Whether presenting waits for the display's refresh.
  bool has_vsync() const;

  // Shows the window and runs frames until the tree quits; answers the exit code.
  int run();
  // One frame: the pending events, then the tree's frame with the real delta,
  // then a wait: for the rest of the display's refresh period after input or
  // a change of the picture (unless the present already waited for it),
  // otherwise until the next ambient frame or the next event.
  void run_frame();

  // How often a resting window runs its frame and draws ambient motion.
  static constexpr double AMBIENT_PERIOD = 1.0 / 10.0;

  // ---- Display
  void set_title(std::string_view title) override;
  std::string title() const override;
  Vec2i window_size() const override;
  void set_window_size(Vec2i size) override;
  Vec2i window_position() const override;
  void set_window_position(Vec2i position) override;
  Vec2i min_window_size() const override;
  void set_min_window_size(Vec2i size) override;
  bool is_resizable() const override;
  void set_resizable(bool resizable) override;
  bool is_fullscreen() const override;
  void set_fullscreen(bool fullscreen) override;
  Vec2i drawable_size() const override;
  Rect2i screen_rect() const override;
  Rect2i usable_rect() const override;
  Rect2i safe_area() const override;
  void set_cursor_shape(CursorShape shape) override;
  bool has_clipboard() const override { return true; }
  void set_clipboard_text(std::string_view text) override;
  std::string clipboard_text() const override;
  void start_text_input(Rect2 caret) override;
  void stop_text_input() override;
  bool is_text_input_active() const override;
  bool has_screen_keyboard() const override;
  bool is_screen_keyboard_shown() const override;
  bool is_headless() const override { return false; }
  bool has_touchscreen() const override;
  std::string platform_name() const override;

 protected:
  Error open_web_address(std::string_view url) override;

 private:
  SdlApp(SDL_Window* window, SDL_Renderer* renderer);
  // Answers whether any event arrived.
  bool pump_events();
  // A frame this close to the ambient period counts as due.
  static constexpr double AMBIENT_SLACK = 0.002;
  SDL_Cursor* cursor_for(CursorShape shape);
  double refresh_period() const;

  Clock _clock = Clock::system();
  SDL_Window* _window;
  SDL_Renderer* _renderer;
  std::unique_ptr<SceneTree> _tree;
  PresentGate _gate;
  Translator _translator{*this};
  std::vector<InputEvent> _pending;
  SDL_Cursor* _cursors[4] = {};
  Color _clear_color = Color::black();
  uint64_t _last_counter = 0;
  uint64_t _last_ambient_paint = 0;  // the counter at the last painted frame
};

}  // namespace velkor::engine
