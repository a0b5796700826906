// The kept frame on a real window: where presenting keeps the window's back
// buffer, a kept frame copies only its limit's areas to the window, and the
// window must show the same as if the whole copy had gone over. Needs a
// display (run under Xvfb: `xvfb-run -a build/ci/tests/engine/...`); skipped
// without one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/image.h"
#include "engine/sdl_app.h"
#include "engine/sdl_render_backend.h"

namespace velkor::engine {
namespace {

// Sets SDL's video driver hint for a scope and puts the old one back.
class ScopedVideoDriver {
 public:
  explicit ScopedVideoDriver(const char* driver) {
    if (const char* old = SDL_GetHint(SDL_HINT_VIDEODRIVER)) _old = old;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  }
  ~ScopedVideoDriver() { SDL_SetHint(SDL_HINT_VIDEODRIVER, _old ? _old->c_str() : nullptr); }
  ScopedVideoDriver(const ScopedVideoDriver&) = delete;
  ScopedVideoDriver& operator=(const ScopedVideoDriver&) = delete;

 private:
  std::optional<std::string> _old;
};

class KeptFrameOnWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    std::string error;
    SdlApp::Options options;
    options.size = Vec2i(640, 360);
    options.vsync = false;
    app = SdlApp::open(options, error);
    if (!app) GTEST_SKIP() << "no SDL window: " << error;
    backend = std::make_unique<SdlRenderBackend>(app->renderer());
    if (!backend->supports_layers()) GTEST_SKIP() << "the renderer has no render targets";
    output = Rect2(Vec2(), backend->output_size());
  }

  // One frame in the kept frame: `color` over `area` (the whole output
  // when empty), read back from the window before it is presented.
  Image kept_frame(Color color, Rect2 area = Rect2()) {
    const RenderBackend::KeptFrame kept = backend->begin_kept_frame();
    EXPECT_NE(kept, RenderBackend::KeptFrame::none);
    const Rect2 limit[] = {area};
    if (area.has_area()) backend->limit_to(limit);
    backend->begin_frame(output, color);
    backend->end_kept_frame();
    Image pixels = backend->read_pixels();
    backend->present();
    return pixels;
  }

  ScopedVideoDriver driver{nullptr};
  std::unique_ptr<SdlApp> app;
  std::unique_ptr<SdlRenderBackend> backend;
  Rect2 output;
};

uint32_t rgb(const Image& image, int x, int y) { return image.pixel_rgba(x, y) >> 8; }

constexpr uint32_t BLUE = 0x0000ff;
constexpr uint32_t GREEN = 0x00ff00;
constexpr uint32_t RED = 0xff0000;

TEST_F(KeptFrameOnWindow, OnlyTheLimitGoesOverAndTheWindowShowsTheWholeFrame) {
  const double whole = output.size.x * output.size.y;
  Image pixels = kept_frame(Color(0, 0, 1));
  EXPECT_EQ(backend->copied_to_window(), whole);
  // The corner may carry the mark, a shade off, until the next frame.
  EXPECT_LE(rgb(pixels, 0, 0) ^ BLUE, 1u);
  EXPECT_EQ(rgb(pixels, 300, 300), BLUE);

  const Rect2 first(100, 100, 50, 50);
  pixels = kept_frame(Color(0, 1, 0), first);
  // Either the whole copy (presenting does not keep the back buffer) or the
  // limit and the corner that told whether it does.
  const bool partial = backend->copied_to_window() < whole;
  if (partial) {
    EXPECT_EQ(backend->copied_to_window(), 50 * 50 + 1);
  }
  EXPECT_EQ(rgb(pixels, 120, 120), GREEN);
  EXPECT_EQ(rgb(pixels, 300, 300), BLUE);
  EXPECT_EQ(rgb(pixels, 0, 0), BLUE) << "the corner's mark is put right";

  const Rect2 second(300, 200, 40, 30);
  pixels = kept_frame(Color(1, 0, 0), second);
  if (partial) {
    EXPECT_EQ(backend->copied_to_window(), 40 * 30);
  }
  EXPECT_EQ(rgb(pixels, 120, 120), GREEN) << "what the last frames drew stays";
  EXPECT_EQ(rgb(pixels, 310, 210), RED);
  EXPECT_EQ(rgb(pixels, 500, 300), BLUE);
  EXPECT_EQ(rgb(pixels, 0, 0), BLUE);
}

TEST_F(KeptFrameOnWindow, AFrameDrawnOnTheWindowItselfIsCoveredByTheWholeCopy) {
  const double whole = output.size.x * output.size.y;
  kept_frame(Color(0, 0, 1));
  kept_frame(Color(0, 1, 0), Rect2(100, 100, 50, 50));
  // A frame on the window, not in the kept frame.
  backend->begin_frame(output, Color(1, 0, 0));
  backend->end_frame();
  backend->present();
  const Image pixels = kept_frame(Color(0, 1, 0), Rect2(200, 200, 20, 20));
  EXPECT_EQ(backend->copied_to_window(), whole);
  EXPECT_EQ(rgb(pixels, 300, 300), BLUE) << "the window's red frame is gone";
  EXPECT_EQ(rgb(pixels, 120, 120), GREEN);
  EXPECT_EQ(rgb(pixels, 210, 210), GREEN);
}

}  // namespace
}  // namespace velkor::engine
