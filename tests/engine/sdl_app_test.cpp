/*
 * Feeds hand-built SDL events through the application's translation and checks the input events,
 * display signals and quit requests that come out. In the fixture, deliver() puts events on SDL's
 * queue, pump_sdl_events() translates them, step() routes them through the tree, and a recorder
 * node collects what arrives. SDL's queue is shared by the whole process, so SetUp empties it
 * before each test. The last test opens an SdlApp instead and lets it run its own loop until a
 * quit event ends it.
 */
#include "engine/sdl_app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/expect_vec2.h"
#include "engine/headless_app.h"
#include "engine/input_recorder.h"
#include "engine/node.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

// Raw SDL events go through the same translation as the game window's.
class SdlTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.has_sdl_video());
    // SDL can queue events of its own while video starts; left there, they would be pumped with
    // the first delivery and upset the exact counts the tests expect.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The scale is the smaller of 1600/1920 and 1000/1080, which is 5/6; the 1080 canvas rows then
    // take 900 pixels and leave 50 above and 50 below.
    app.display().set_window_size({1600, 1000});  // canvas at (0, 50), scale 5/6
    recorder = app.root().add_new<InputRecorder>();
  }

  // Pushes the events, translates them and runs the frame that routes them.
  std::vector<InputEvent> deliver(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    // Without this, a second deliver() in one test would also return the first batch.
    recorder->events.clear();
    app.pump_sdl_events();
    app.step();
    return recorder->events;
  }

  // Positions are window pixels, not canvas units. `which` names the device: SDL_TOUCH_MOUSEID
  // marks a mouse event that SDL made up from a finger.
  static SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = clicks;
    e.button.which = which;
    return e;
  }
  // `state` is the mask of buttons held during the motion, unlike the single button number that
  // mouse_button() takes.
  static SDL_Event mouse_motion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    e.motion.which = which;
    return e;
  }
  // Finger positions are fractions of the window, so (0.5, 0.5) in 1600 x 1000 is the pixel (800,
  // 500).
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0,
                       Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }

  HeadlessApp app;
  InputRecorder* recorder = nullptr;
};

// Canvas position is (x, y - 50) x 1.2: window (800, 500) gives (960, 540), and (800, 550) gives
// (960, 600).
TEST_F(SdlTranslationTest, MouseComesBackToCanvasCoordinates) {
  const auto events = deliver({
      mouse_motion(800, 500, 0),
      mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 800, 550, 2),
      mouse_motion(900, 550, SDL_BUTTON_LMASK),
      mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 900, 550),
  });
  ASSERT_EQ(events.size(), 4u);
  expect_near(events[0].position, {960, 540});
  EXPECT_TRUE(events[1].is_button_press(MouseButton::left));
  EXPECT_TRUE(events[1].double_click);
  // The mask describes the buttons after the event: a press already includes its own button, and
  // the release below no longer does.
  EXPECT_EQ(events[1].button_mask, MOUSE_MASK_LEFT);
  expect_near(events[1].position, {960, 600});
  // Relative motion is scaled but not shifted by the bar: 100 window pixels become 120 canvas
  // units.
  expect_near(events[2].relative, {120, 0});
  EXPECT_EQ(events[2].button_mask, MOUSE_MASK_LEFT);
  EXPECT_FALSE(events[3].pressed);
  EXPECT_EQ(events[3].button_mask, 0);
  for (const InputEvent& e : events) EXPECT_FALSE(e.from_touch);
}

TEST_F(SdlTranslationTest, OneFingerIsTheLeftButtonAndSdlsCopiesAreDropped) {
  const auto events = deliver({
      finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
      mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 800, 500, 1, SDL_TOUCH_MOUSEID),
      finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),  // a second finger: ignored
      finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f),
      mouse_motion(800, 750, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID),
      finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
      finger(SDL_FINGERUP, 7, 0.5f, 0.75f),
      mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 800, 750, 1, SDL_TOUCH_MOUSEID),
  });
  // Eight events go in and three come out: the down, motion and up of finger 7. The three
  // SDL_TOUCH_MOUSEID copies would otherwise repeat each of them, and the two events of finger 8
  // belong to no button.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].is_button_press(MouseButton::left));
  expect_near(events[0].position, {960, 540});
  EXPECT_TRUE(events[1].is_mouse_motion());
  EXPECT_EQ(events[1].button_mask, MOUSE_MASK_LEFT);
  expect_near(events[1].position, {960, 840});  // window y 750 -> canvas (750 - 50) x 1.2
  EXPECT_FALSE(events[2].pressed);
  EXPECT_EQ(events[2].button_mask, 0);
  for (const InputEvent& e : events) EXPECT_TRUE(e.from_touch);
}

TEST_F(SdlTranslationTest, WheelNotchesArePressesAndReleasesAtThePointer) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  const auto events = deliver({mouse_motion(800, 500, 0), wheel});
  // One motion, then a press and a release for each of the two notches in y = -2. Odd indices are
  // therefore presses, and the position comes from the motion, as the wheel event sets none.
  ASSERT_EQ(events.size(), 5u);
  for (size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(events[i].button, MouseButton::wheel_down);
    EXPECT_EQ(events[i].pressed, i % 2 == 1);
    expect_near(events[i].position, {960, 540});
  }
}

TEST_F(SdlTranslationTest, KeysCarryTheirUsPositionModifiersAndEcho) {
  const auto events = deliver({
      key(SDL_KEYDOWN, SDL_SCANCODE_Q, 0x439, KMOD_LCTRL | KMOD_RSHIFT),
      key(SDL_KEYDOWN, SDL_SCANCODE_Q, 0x439, 0, 1),
      key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
  });
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].keycode, static_cast<Key>(0x439));
  // The scancode gives the physical key and the keysym gives the keycode, so the two may differ
  // under another keyboard layout.
  EXPECT_EQ(events[0].physical, Key::q);
  EXPECT_TRUE(events[0].modifiers.ctrl);
  EXPECT_TRUE(events[0].modifiers.shift);
  EXPECT_FALSE(events[0].modifiers.alt);
  EXPECT_FALSE(events[0].echo);
  EXPECT_TRUE(events[1].echo);
  EXPECT_FALSE(events[2].pressed);
  EXPECT_EQ(events[2].keycode, Key::escape);
}

TEST_F(SdlTranslationTest, TypedTextArrivesAndCompositionIsHarmless) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "ёж", sizeof text.text.text);
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  SDL_strlcpy(editing.edit.text, "ё", sizeof editing.edit.text);
  const auto events = deliver({editing, text});
  // The editing event produces no input event at all; only the finished text is delivered, with
  // its UTF-8 intact.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "ёж");
}

TEST_F(SdlTranslationTest, WindowAndApplicationEventsBecomeDisplayNotifications) {
  SignalSpy resized(app.display().size_changed);
  SignalSpy focus_out(app.display().focus_exited);
  SignalSpy resumed(app.display().app_resumed);
  SDL_Event size{};
  size.type = SDL_WINDOWEVENT;
  size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  size.window.data1 = 1280;
  size.window.data2 = 720;
  // The copy keeps the type and the 1280 x 720 data, so the single resize counted below also shows
  // that a focus event's data is not taken for a size.
  SDL_Event focus = size;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event resume{};
  resume.type = SDL_APP_DIDENTERFOREGROUND;
  deliver({size, focus, resume});
  ASSERT_EQ(resized.count(), 1);
  EXPECT_EQ(resized.arg(0), Vec2i(1280, 720));
  EXPECT_EQ(focus_out.count(), 1);
  EXPECT_EQ(resumed.count(), 1);
}

TEST_F(SdlTranslationTest, CloseRequestQuitsUnlessTheGameDecides) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // With this off, a close request is only announced through the signal and the tree goes on
  // running; switched on below, the same event makes the tree quit with code 0.
  app.display().set_closes_on_request(false);
  SignalSpy close(app.display().close_requested);
  deliver({quit});
  EXPECT_EQ(close.count(), 1);
  EXPECT_FALSE(app.tree().quit_requested());
  app.display().set_closes_on_request(true);
  deliver({quit});
  EXPECT_TRUE(app.tree().quit_requested());
  EXPECT_EQ(app.tree().exit_code(), 0);
}

// The real window on SDL's dummy driver: it opens, runs frames and ends
// cleanly on a close request.
TEST(SdlApp, OpensRunsAndClosesCleanly) {
  // Override priority makes the hint win over an SDL_VIDEODRIVER environment variable, which a
  // normal hint would not.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlApp::Options options;
  options.title = "Velkor Quorv Tormane  ·  test";
  options.size = {1280, 720};
  std::string error;
  auto app = SdlApp::open(options, error);
  ASSERT_NE(app, nullptr) << error;
  EXPECT_EQ(app->title(), options.title);
  EXPECT_EQ(app->window_size(), Vec2i(1280, 720));
  EXPECT_FALSE(app->is_text_input_active());
  EXPECT_FALSE(app->is_headless());
  EXPECT_EQ(app->safe_area(), Rect2i(0, 0, 1280, 720));
  EXPECT_EQ(app->open_url("file:///etc/passwd"), Error::invalid_data);
  app->set_min_window_size(Display::MIN_WINDOW_SIZE);
  EXPECT_EQ(app->min_window_size(), Display::MIN_WINDOW_SIZE);
  for (CursorShape shape :
       {CursorShape::arrow, CursorShape::pointing_hand, CursorShape::help, CursorShape::ibeam}) {
    app->set_cursor_shape(shape);
  }

  int frames = 0;
  app->tree().frame_drawn.connect([&] {
    // Comparing with == pushes the quit event once, although this handler runs again on the fourth
    // frame.
    if (++frames == 3) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  EXPECT_EQ(app->run(), 0);
  EXPECT_EQ(frames, 4);  // the close request is read at the start of the next frame
}

}  // namespace
}  // namespace velkor::engine
