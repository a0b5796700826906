#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "clean_picture.h"
#include "review_root.h"

namespace velkor::test {

// A headless GUI in the game's theme and fonts whose frames the software
// renderer paints on demand into screenshots/online/ beside the run's data
// folder; the fallback fonts are restored afterwards.
class PaintedScreenFixture : public engine::GuiFixture {
 protected:
  PaintedScreenFixture() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    painter = canvas.get();
    app.set_painter(std::move(canvas));
  }
  ~PaintedScreenFixture() override {
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
  // A few frames, then the painted canvas, checked to show its texts cleanly
  // and written as `name`.png (`labelled`: see expect_clean_picture).
  engine::Image paint(const std::string& name, bool labelled = true) {
    for (int i = 0; i < 4; ++i) driver.step(1.0 / 60.0);
    engine::Image picture = engine::SdlRenderBackend::render(*painter, app.tree());
    expect_clean_picture(app.root(), picture, shots_root / "screenshots" / "online" / (name + ".png"), labelled);
    return picture;
  }

  // Read before a test points the data folder elsewhere.
  const std::filesystem::path shots_root = review_root();
  engine::Canvas* painter = nullptr;
};

}  // namespace velkor::test
