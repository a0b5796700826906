/*
 * Checks the mapping between window and canvas, the choice of window size, and which addresses may
 * be opened. The mapping and the fitting are static and tested on plain numbers; a fake display
 * then shows that the instance methods apply them and records the opened addresses.
 */
#include "engine/display.h"

#include <gtest/gtest.h>

#include "engine/expect_vec2.h"
#include "engine/fake_display.h"

namespace velkor::engine {
namespace {

TEST(Display, LetterboxKeepsTheAspectAndCentresTheCanvas) {
  struct Case {
    Vec2 window;
    Vec2 canvas_origin;  // where the canvas corner lands
    Vec2 canvas_end;     // and its far corner
  };
  // The smaller of the two ratios sets the scale and the rest is split into bars. For 1600x1000
  // the scale is 1600 / 1920 = 0.8333, the canvas is 900 high, and 50 stays free above and below.
  const Case cases[] = {
      {{1920, 1080}, {0, 0}, {1920, 1080}}, {{1280, 720}, {0, 0}, {1280, 720}},
      {{1600, 1000}, {0, 50}, {1600, 950}},  // bars above and below
      {{2000, 900}, {200, 0}, {1800, 900}},  // bars left and right
      {{3840, 2160}, {0, 0}, {3840, 2160}},  // high-DPI output
  };
  for (const Case& c : cases) {
    const Transform2D t = Display::letterbox(c.window);
    expect_near(t.xform({0, 0}), c.canvas_origin);
    expect_near(t.xform(Display::CANVAS_SIZE), c.canvas_end);
  }
}

TEST(Display, InputMapsBackThroughTheInverse) {
  FakeDisplay display;
  display.set_window_size({1600, 1000});
  expect_near(display.window_to_canvas({800, 500}), {960, 540});
  expect_near(display.window_to_canvas({0, 50}), {0, 0});
  // y = (20 - 50) / 0.8333 = -36; points in the bars are not clamped to the canvas.
  expect_near(display.window_to_canvas({800, 20}), {960, -36});  // in the bar: outside the canvas
  for (Vec2 p : {Vec2(0, 0), Vec2(123.5, 987.25), Vec2(1919, 1079)}) {
    expect_near(display.window_to_canvas(display.canvas_to_window(p)), p);
  }
}

TEST(Display, WindowFitsTheUsableArea) {
  struct Case {
    Rect2i usable;
    Rect2i window;
  };
  // 1920x1080 is used where it fits. Otherwise the window shrinks in 16:9: 1600x860 gives a height
  // of 0.94 * 860 = 808 and a width of 1437, centred in the usable area.
  const Case cases[] = {
      {{0, 0, 1600, 900}, {48, 27, 1504, 846}},
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
      {{0, 0, 2560, 1400}, {320, 160, 1920, 1080}},
      {{1920, 0, 1600, 860}, {2001, 26, 1437, 808}},  // a second screen, task bar below
      {{0, 0, 1366, 728}, {43, 4, 1280, 720}},        // never below 1280x720
      {{0, 0, 1280, 1024}, {0, 152, 1280, 720}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Display::fitted_window(c.usable), c.window)
        << c.usable.size.x << "x" << c.usable.size.y << " at " << c.usable.position.x;
  }
}

TEST(Display, FittingMovesAndSizesTheWindow) {
  FakeDisplay display;
  // The second rectangle is the usable area; fitting to the full 900 would give 1504x846 instead.
  display.set_screen({0, 0, 1600, 900}, {0, 0, 1600, 860});
  display.fit_window_to_screen();
  EXPECT_EQ(display.window_size(), Vec2i(1437, 808));
  EXPECT_EQ(display.window_position(), Vec2i(81, 26));
}

TEST(Display, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/velkor.apk", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n", false},
      {"httpsx://example.org", false},
      {"", false},
  };
  // The scheme is matched without regard to case, a host must follow it, and spaces or line breaks
  // refuse the address.
  FakeDisplay display;
  for (const Case& c : cases) {
    EXPECT_EQ(Display::is_web_address(c.url), c.opens) << c.url;
    EXPECT_EQ(display.open_url(c.url), c.opens ? Error::ok : Error::invalid_data) << c.url;
  }
  // Refused addresses must leave no trace here, in addition to returning an error.
  EXPECT_EQ(display.opened_urls(), (std::vector<std::string>{"https://example.org/velkor.apk",
                                                             "http://example.org", "HTTPS://EXAMPLE.ORG"}));
}

}  // namespace
}  // namespace velkor::engine
