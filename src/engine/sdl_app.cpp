/*
 * Puts the engine's display, input and frame loop on SDL 2. SdlApp::open brings up the video
 * subsystem, a window and a renderer, undoing the earlier steps when a later one fails, and the
 * destructor releases them in reverse. Each run_frame polls SDL, passes every event through the
 * Translator, queues the resulting input on the scene tree, steps the tree and then waits.
 * Painting goes from the tree through the present gate to the current painter, and the gate's
 * answers also choose how long the loop rests. Window and application events skip the input queue
 * and fire the display's signals while the polling is still going on.
 */
#include "engine/sdl_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/key_layout.h"

namespace velkor::engine {

namespace {

// Until the canvas layer plugs in its painter: black bars, the canvas in the
// clear colour.
class ClearPainter : public SceneTree::Painter {
 public:
  // The colour is held by reference, so a later set_clear_color shows in the next paint without a
  // new painter. The referenced colour has to outlive this object.
  ClearPainter(SDL_Renderer* renderer, const Color& color) : _renderer(renderer), _color(color) {}

  void paint(SceneTree& /*tree*/) override {
    // The whole output turns black first, and the bars are simply what the canvas rectangle below
    // leaves uncovered.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return;
    // The letterbox is computed from the renderer's output size in pixels, which on a high-DPI
    // screen can be larger than the window size that mouse events use.
    const Rect2 canvas = Display::letterbox(Vec2(w, h)).xform(Rect2(Vec2(), Display::CANVAS_SIZE));
    const SDL_FRect rect{static_cast<float>(canvas.position.x), static_cast<float>(canvas.position.y),
                         static_cast<float>(canvas.size.x), static_cast<float>(canvas.size.y)};
    SDL_SetRenderDrawColor(_renderer, _color.r8(), _color.g8(), _color.b8(), 255);
    SDL_RenderFillRectF(_renderer, &rect);
  }
  void present() override { SDL_RenderPresent(_renderer); }

 private:
  SDL_Renderer* _renderer;
  const Color& _color;
};

int mask_from_sdl(Uint32 state) {
  int mask = 0;
  if (state & SDL_BUTTON_LMASK) mask |= MOUSE_MASK_LEFT;
  if (state & SDL_BUTTON_RMASK) mask |= MOUSE_MASK_RIGHT;
  if (state & SDL_BUTTON_MMASK) mask |= MOUSE_MASK_MIDDLE;
  if (state & SDL_BUTTON_X1MASK) mask |= MOUSE_MASK_EXTRA1;
  if (state & SDL_BUTTON_X2MASK) mask |= MOUSE_MASK_EXTRA2;
  return mask;
}

// Buttons without a counterpart come out as none, which mouse_button takes as the sign to drop the
// event.
MouseButton button_from_sdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::middle;
    case SDL_BUTTON_X1:
      return MouseButton::extra1;
    case SDL_BUTTON_X2:
      return MouseButton::extra2;
    default:
      return MouseButton::none;
  }
}

// A question mark, for the help cursor SDL lacks: X outline, . fill.
// clang-format off
constexpr const char* HELP_CURSOR[] = {
    "   XXXXXX   ",
    "  X......X  ",
    " X..XXXX..X ",
    " X.X    X..X",
    "  X     X..X",
    "       X..X ",
    "      X..X  ",
    "     X..X   ",
    "     X..X   ",
    "     XXXX   ",
    "            ",
    "     XXXX   ",
    "     X..X   ",
    "     XXXX   ",
};
// clang-format on

SDL_Cursor* make_help_cursor() {
  // Each character of the picture becomes a 2 by 2 block, so 12 columns and 14 rows make a cursor
  // of 24 by 28 pixels. COLUMNS is not derived from the strings and has to match their length.
  constexpr int ZOOM = 2;
  constexpr int ROWS = sizeof HELP_CURSOR / sizeof HELP_CURSOR[0];
  constexpr int COLUMNS = 12;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, COLUMNS * ZOOM, ROWS * ZOOM, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  for (int y = 0; y < ROWS * ZOOM; ++y) {
    // The pitch counts bytes and may include padding, so the row address is worked out in bytes
    // before the cast to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < COLUMNS * ZOOM; ++x) {
      const char c = HELP_CURSOR[y / ZOOM][x / ZOOM];
      const Uint8 shade = c == '.' ? 255 : 0;
      row[x] = SDL_MapRGBA(surface->format, shade, shade, shade, c == ' ' ? 0 : 255);
    }
  }
  // The hot spot is the middle of the picture, at (12, 14). SDL keeps its own copy of the pixels,
  // so the surface is freed whether or not the cursor was made, and a failure reaches the caller
  // as null.
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, COLUMNS * ZOOM / 2, ROWS * ZOOM / 2);
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace

// ---- translation

InputEvent SdlApp::Translator::pointer_event(InputEvent event, Vec2 canvas_point) {
  // Stamps an event with its place and its distance from the previous pointer event, shared by
  // mouse and finger. After one at (100, 50), a motion to (130, 40) gets relative (30, -10). This
  // is why the callers can pass an empty relative vector, and why _pointer must be updated after
  // the subtraction.
  event.position = canvas_point;
  event.local_position = canvas_point;
  event.relative = canvas_point - _pointer;
  _pointer = canvas_point;
  return event;
}

// Appends to `out` without clearing it; one SDL event may add none, one or several input events.
// The signals emitted here run their listeners at once, before input from the same batch reaches
// the tree.
void SdlApp::Translator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    // SDL also reports each finger as a mouse (SDL_TOUCH_MOUSEID) and may
    // report the mouse as a finger (SDL_MOUSE_TOUCHID): drop the copies so
    // that each tap and click arrives once.
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) mouse_motion(event.motion, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) mouse_button(event.button, out);
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) mouse_wheel(event.wheel, out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) finger(event.tfinger, out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key, out);
      break;
    case SDL_TEXTINPUT:
      out.push_back(InputEvent::text_event(event.text.text));
      break;
    case SDL_WINDOWEVENT:
      window(event.window);
      break;
    case SDL_QUIT:
      _display.close_requested.emit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      _display.app_paused.emit();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      _display.app_resumed.emit();
      break;
    default:
      break;  // text composition (SDL_TEXTEDITING) among others: nothing to do
  }
}

void SdlApp::Translator::mouse_motion(const SDL_MouseMotionEvent& motion, std::vector<InputEvent>& out) {
  // Motion carries SDL's full button state, so it replaces the tracked mask instead of adjusting
  // it.
  _mask = mask_from_sdl(motion.state);
  const Vec2 at = _display.window_to_canvas(Vec2(motion.x, motion.y));
  out.push_back(pointer_event(InputEvent::mouse_motion_event(at, Vec2(), _mask), at));
}

void SdlApp::Translator::mouse_button(const SDL_MouseButtonEvent& button, std::vector<InputEvent>& out) {
  const MouseButton which = button_from_sdl(button.button);
  // Leaving here keeps both the mask and the last pointer position untouched by an unknown button.
  if (which == MouseButton::none) return;
  const bool pressed = button.state == SDL_PRESSED;
  // The mask describes the state after the event: a press already includes its own button and a
  // release no longer does. With left and right held, releasing left leaves just the right bit.
  _mask = pressed ? (_mask | mouse_mask_of(which)) : (_mask & ~mouse_mask_of(which));
  const Vec2 at = _display.window_to_canvas(Vec2(button.x, button.y));
  InputEvent e = pointer_event(InputEvent::mouse_button_event(which, pressed, at, _mask), at);
  // SDL keeps counting quick clicks, so the third press of a series is marked as well as the
  // second. Releases are never marked.
  e.double_click = pressed && button.clicks >= 2;
  out.push_back(std::move(e));
}

// Every notch becomes a press and a release of a wheel button at the pointer.
void SdlApp::Translator::mouse_wheel(const SDL_MouseWheelEvent& wheel, std::vector<InputEvent>& out) {
  // A flipped wheel reports the opposite sign, so it is turned back first. A y of -2 in the normal
  // direction gives wheel_down press, release, press, release; the same value flipped gives two
  // wheel_up pairs. Zero on an axis gives nothing.
  const int flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
  const auto notches = [&](int amount, MouseButton positive, MouseButton negative) {
    const MouseButton which = amount > 0 ? positive : negative;
    for (int i = 0; i < std::abs(amount); ++i) {
      for (const bool pressed : {true, false}) {
        // Wheel events reuse the last pointer position and bypass pointer_event, so they don't
        // disturb the next relative motion. The mask holds the buttons really held, without the
        // wheel button.
        InputEvent e = InputEvent::mouse_button_event(which, pressed, _pointer, _mask);
        out.push_back(std::move(e));
      }
    }
  };
  notches(wheel.y * flip, MouseButton::wheel_up, MouseButton::wheel_down);
  notches(wheel.x * flip, MouseButton::wheel_right, MouseButton::wheel_left);
}

// One finger is the left button: the first one down until it lifts.
void SdlApp::Translator::finger(const SDL_TouchFingerEvent& finger, std::vector<InputEvent>& out) {
  // SDL gives finger positions as fractions of the window, so they are scaled up before the canvas
  // mapping: (0.5, 0.25) in a 1920 by 1080 window is (960, 270).
  const Vec2 window = _display.window_size().to_vec2();
  const Vec2 at = _display.window_to_canvas(Vec2(finger.x * window.x, finger.y * window.y));
  InputEvent e;
  if (finger.type == SDL_FINGERDOWN) {
    // While one finger is tracked, further ones are ignored, so the left button can't be pressed
    // twice without a release.
    if (_finger_down) return;
    _finger_down = true;
    _finger = finger.fingerId;
    _mask |= MOUSE_MASK_LEFT;
    e = InputEvent::mouse_button_event(MouseButton::left, true, at, _mask);
  } else {
    // Motion and lifting count just for the tracked finger. A second finger still down when the
    // first lifts stays ignored until it touches again.
    if (!_finger_down || finger.fingerId != _finger) return;
    if (finger.type == SDL_FINGERUP) {
      _finger_down = false;
      _mask &= ~MOUSE_MASK_LEFT;
      e = InputEvent::mouse_button_event(MouseButton::left, false, at, _mask);
    } else {
      e = InputEvent::mouse_motion_event(at, Vec2(), _mask);
    }
  }
  e.from_touch = true;
  out.push_back(pointer_event(std::move(e), at));
}

void SdlApp::Translator::key(const SDL_KeyboardEvent& key, std::vector<InputEvent>& out) {
  // SDL's keycode is cast without a table, so the values of Key have to agree with SDL's keycodes.
  const auto keycode = static_cast<Key>(key.keysym.sym);
  KeyModifiers modifiers;
  // The KMOD masks used here cover the left and the right key of each pair.
  modifiers.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  modifiers.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  modifiers.alt = (key.keysym.mod & KMOD_ALT) != 0;
  modifiers.meta = (key.keysym.mod & KMOD_GUI) != 0;
  out.push_back(InputEvent::key_event(keycode, KeyLayout::physical_key(key.keysym.scancode, keycode),
                                      key.state == SDL_PRESSED, modifiers, key.repeat != 0));
}

void SdlApp::Translator::window(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      _display.size_changed.emit(Vec2i(window.data1, window.data2));
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      _display.focus_entered.emit();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      _display.focus_exited.emit();
      break;
    default:
      break;
  }
}

// ---- the app

std::unique_ptr<SdlApp> SdlApp::open(const Options& options, std::string& error) {
  if (options.trap_back_button) SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL counts subsystem starts, so every failure path after this one needs exactly one matching
  // quit, and on success the destructor makes it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to a driver without a screen; a window
  // there is only wanted when the driver was asked for by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // With "dummy" as the driver, a hint of "dummy" lets the window open, while an unset hint or
  // another name ends here with an error.
  if ((driver == "offscreen" || driver == "dummy") && (!requested || driver != requested)) {
    error = "SDL found no screen and fell back to its " + std::string(driver) + " video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // The high-DPI flag lets the renderer's output have more pixels than the window has units, so
  // drawable_size and window_size can differ.
  const Uint32 window_flags =
      SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.size.x, options.size.y, window_flags);
  if (!window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
  // The software fallback is made without the vsync flag, so has_vsync asks the renderer what it
  // got instead of repeating the option.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    // The message is copied before the cleanup, since those calls may replace SDL's last error.
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_StopTextInput();  // SDL starts with text input on; only an editing field turns it on
  // The constructor is private, which rules out std::make_unique. From here the app owns the
  // window, the renderer and the subsystem start.
  return std::unique_ptr<SdlApp>(new SdlApp(window, renderer));
}

SdlApp::SdlApp(SDL_Window* window, SDL_Renderer* renderer)
    : _window(window), _renderer(renderer), _tree(std::make_unique<SceneTree>(_clock)) {
  set_painter(std::make_unique<ClearPainter>(_renderer, _clear_color));
  // closes_on_request() is asked at the moment of the request, so changing it later takes effect.
  // When it is false, the request only reaches the other listeners.
  close_requested.connect([this] {
    if (closes_on_request()) _tree->quit(0);
  });
}

SdlApp::~SdlApp() {
  // The tree also points at _gate, which is declared after _tree and would otherwise be destroyed
  // before it.
  _tree.reset();  // nodes first: they may hold textures of the renderer
  // The painter draws with the renderer and may own things made from it, so it goes while the
  // renderer still exists.
  _gate.set_painter(nullptr);
  for (SDL_Cursor*& cursor : _cursors) {
    if (cursor) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlApp::set_painter(std::unique_ptr<SceneTree::Painter> painter) {
  // The gate owns the painter and the tree is given just the gate, so replacing the painter keeps
  // the tree's drawing behind the gate.
  _gate.set_painter(std::move(painter));
  _tree->set_painter(&_gate);
}

bool SdlApp::has_vsync() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int SdlApp::run() {
  SDL_ShowWindow(_window);
  // Zero marks that there is no previous frame, so the first delta is 0 and the time between
  // opening and running isn't played as one long step.
  _last_counter = 0;
  while (!_tree->quit_requested()) run_frame();
  return _tree->exit_code();
}

bool SdlApp::pump_events() {
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event) == 1) {
    // Any event counts, even one that yields no input such as a focus change, and keeps the next
    // frame at the display's rate.
    any = true;
    // Shown, exposed, resized, or the renderer lost what it held: draw again.
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
        event.type == SDL_RENDER_DEVICE_RESET) {
      _gate.force();
    }
    _translator.translate(event, _pending);
  }
  // Input is queued after polling ends, so by then the batch's window signals have all fired.
  // Clearing the member vector keeps its storage for the next frame.
  for (InputEvent& e : _pending) _tree->queue_input(std::move(e));
  _pending.clear();
  return any;
}

void SdlApp::run_frame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  const double delta = _last_counter ? static_cast<double>(start - _last_counter) / frequency : 0.0;
  _last_counter = start;
  const bool had_events = pump_events();
  const double since_ambient = static_cast<double>(start - _last_ambient_paint) / frequency;
  // The slack makes up for waits cut to whole milliseconds. A frame that spent 3.5 ms rests 96 ms
  // of the remaining 96.5, so the next may start at 99.5 ms; with 2 ms of slack it still counts as
  // due, where otherwise ambient motion would miss its turn. The flag is set before step_frame,
  // during which the tree paints.
  _gate.set_ambient_due(_last_ambient_paint == 0 || since_ambient + AMBIENT_SLACK >= AMBIENT_PERIOD);
  _tree->step_frame(delta);
  // Every painted frame restarts the ambient period, measured from frame start to frame start.
  if (_gate.painted()) _last_ambient_paint = start;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
  // A frame with input or a change of the picture is followed at the
  // display's rate: presenting waits for the refresh where vsync works;
  // where it does not (software rendering, virtual screens, a minimised
  // window), or where nothing was presented, the loop sleeps out the rest of
  // a refresh period. A frame with neither rests: the next one comes at the
  // ambient pace, or at once when an event arrives.
  if (had_events || _gate.painted_change()) {
    // At 60 Hz the period is about 16.7 ms: a frame that spent 4.2 ms sleeps 12 ms, and one whose
    // present already blocked for 16.5 ms doesn't sleep. The threshold also keeps a negative rest
    // out of the unsigned cast.
    const double rest = refresh_period() - spent;
    if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    return;
  }
  const double rest = AMBIENT_PERIOD - spent;
  // With a null event SDL leaves what woke it in the queue, so the next pump_events still receives
  // it.
  if (rest > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(rest * 1000.0));
}

// Looked up anew on each call, so moving the window to another display is followed. An unknown
// display index becomes the first display, and a failed query or an unspecified rate of 0 gives 60
// Hz.
double SdlApp::refresh_period() const {
  SDL_DisplayMode mode{};
  const int screen = std::max(0, SDL_GetWindowDisplayIndex(_window));
  if (SDL_GetCurrentDisplayMode(screen, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

// ---- Display

void SdlApp::set_title(std::string_view title) {
  // A string_view need not end in a zero byte, so it is copied into a string for SDL's C
  // interface.
  SDL_SetWindowTitle(_window, std::string(title).c_str());
}

std::string SdlApp::title() const {
  return SDL_GetWindowTitle(_window);
}

Vec2i SdlApp::window_size() const {
  Vec2i size;
  SDL_GetWindowSize(_window, &size.x, &size.y);
  return size;
}

void SdlApp::set_window_size(Vec2i size) {
  SDL_SetWindowSize(_window, size.x, size.y);
}

Vec2i SdlApp::window_position() const {
  Vec2i position;
  SDL_GetWindowPosition(_window, &position.x, &position.y);
  return position;
}

void SdlApp::set_window_position(Vec2i position) {
  SDL_SetWindowPosition(_window, position.x, position.y);
}

Vec2i SdlApp::min_window_size() const {
  Vec2i size;
  SDL_GetWindowMinimumSize(_window, &size.x, &size.y);
  return size;
}

void SdlApp::set_min_window_size(Vec2i size) {
  SDL_SetWindowMinimumSize(_window, size.x, size.y);
}

bool SdlApp::is_resizable() const {
  return (SDL_GetWindowFlags(_window) & SDL_WINDOW_RESIZABLE) != 0;
}

void SdlApp::set_resizable(bool resizable) {
  SDL_SetWindowResizable(_window, resizable ? SDL_TRUE : SDL_FALSE);
}

bool SdlApp::is_fullscreen() const {
  // The desktop fullscreen mode contains this bit too, so the test holds for the mode
  // set_fullscreen chooses.
  return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlApp::set_fullscreen(bool fullscreen) {
  // Desktop fullscreen covers the screen at its current resolution instead of switching the
  // display mode.
  SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Vec2i SdlApp::drawable_size() const {
  Vec2i size;
  if (SDL_GetRendererOutputSize(_renderer, &size.x, &size.y) != 0) return window_size();
  return size;
}

Rect2i SdlApp::screen_rect() const {
  SDL_Rect rect{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &rect) != 0) {
    return Rect2i(Vec2i(), window_size());
  }
  return Rect2i(rect.x, rect.y, rect.w, rect.h);
}

Rect2i SdlApp::usable_rect() const {
  SDL_Rect rect{};
  // The fallbacks chain: without usable bounds the full screen answers, and without those a
  // rectangle of the window's size at the origin.
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(_window)), &rect) != 0) {
    return screen_rect();
  }
  return Rect2i(rect.x, rect.y, rect.w, rect.h);
}

// SDL 2 has no safe-area query: the whole window (phones would read the
// display cutout through their platform layer).
Rect2i SdlApp::safe_area() const {
  return Rect2i(Vec2i(), window_size());
}

SDL_Cursor* SdlApp::cursor_for(CursorShape shape) {
  // The reference is to the cache slot itself, so the assignments below fill the cache. Each
  // cursor is made on first use; a failed one stays null and is tried again next time. _cursors
  // needs a slot for every CursorShape.
  SDL_Cursor*& cursor = _cursors[static_cast<size_t>(shape)];
  if (cursor) return cursor;
  switch (shape) {
    case CursorShape::arrow:
      cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
      break;
    case CursorShape::pointing_hand:
      cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
      break;
    case CursorShape::ibeam:
      cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
      break;
    case CursorShape::help:
      cursor = make_help_cursor();
      break;
  }
  return cursor;
}

void SdlApp::set_cursor_shape(CursorShape shape) {
  // When a cursor can't be made, the one already showing stays.
  if (SDL_Cursor* cursor = cursor_for(shape)) SDL_SetCursor(cursor);
}

void SdlApp::set_clipboard_text(std::string_view text) {
  SDL_SetClipboardText(std::string(text).c_str());
}

std::string SdlApp::clipboard_text() const {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  // SDL allocated the text, so it is copied and then handed back through SDL_free.
  std::string copy(text);
  SDL_free(text);
  return copy;
}

void SdlApp::start_text_input(Rect2 caret) {
  // The caret arrives in canvas coordinates while SDL wants window units. The rectangle is set
  // before input starts, so an input method or screen keyboard knows the place when it opens.
  const Rect2 at = canvas_to_window().xform(caret);
  SDL_Rect rect{static_cast<int>(at.position.x), static_cast<int>(at.position.y), static_cast<int>(at.size.x),
                static_cast<int>(at.size.y)};
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

void SdlApp::stop_text_input() {
  SDL_StopTextInput();
}

bool SdlApp::is_text_input_active() const {
  return SDL_IsTextInputActive() == SDL_TRUE;
}

bool SdlApp::has_screen_keyboard() const {
  return SDL_HasScreenKeyboardSupport() == SDL_TRUE;
}

bool SdlApp::is_screen_keyboard_shown() const {
  return SDL_IsScreenKeyboardShown(_window) == SDL_TRUE;
}

bool SdlApp::has_touchscreen() const {
  return SDL_GetNumTouchDevices() > 0;
}

std::string SdlApp::platform_name() const {
  return SDL_GetPlatform();
}

Error SdlApp::open_web_address(std::string_view url) {
  // Success means SDL handed the address to the system, not that a page has loaded.
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    std::fprintf(stderr, "engine: could not open a web page: %s\n", SDL_GetError());
    return Error::unavailable;
  }
  return Error::ok;
}

}  // namespace velkor::engine
