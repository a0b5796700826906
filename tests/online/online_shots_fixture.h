#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "online/online_screen_fixture.h"
#include "clean_picture.h"
#include "review_root.h"

namespace velkor::test {

// Beside the run's data folder in the build tree, read at start-up before any
// test points the data folder elsewhere.
inline const std::filesystem::path ONLINE_SHOTS_ROOT = test::review_root();

// The online screen in the game's theme, painted by the software renderer
// into screenshots/online/ beside the test binary, its texts checked to sit
// cleanly.
class OnlineShotsFixture : public OnlineScreenFixture {
 protected:
  OnlineShotsFixture() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~OnlineShotsFixture() override {
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }

  // Opens the screen in `mode`, lets `stage` set it up, then paints it.
  void shoot(const std::string& name, const Mode& mode, const std::function<void()>& stage) {
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    engine::Canvas& painter = *canvas;
    app.set_painter(std::move(canvas));
    open(mode);
    stage();
    for (int i = 0; i < 20; ++i) frame(1.0 / 60.0);
    const engine::Image picture = engine::SdlRenderBackend::render(painter, app.tree());
    expect_clean_picture(app.root(), picture, ONLINE_SHOTS_ROOT / "screenshots" / "online" / (name + ".png"));
  }
};

}  // namespace velkor::test
