#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/layout_audit.h"
#include "engine/theme.h"
#include "kit/asset_loader.h"
#include "kit/kit_resources.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "review_root.h"

namespace velkor {

// A headless GUI over the rendered art that records its drawing, for the
// contact sheets of the skill paintings and cards (next to the other kit
// sheets, or in the temporary folder), their texts checked to sit cleanly.
class SkillSheetFixture : public engine::GuiFixture {
 protected:
  SkillSheetFixture() {
    KitResources::set_root(KitResources::default_root());
    AssetLoader::reset_cache();
    SkillPainting::reset_cache();
    engine::Theme::set_project_default(UiKit::build_theme());
    canvas = &record_drawing();
  }
  ~SkillSheetFixture() override {
    AssetLoader::reset_cache();
    SkillPainting::reset_cache();
  }

  static std::filesystem::path sheet_path(std::string_view file) {
    const std::filesystem::path folder = test::review_root();
    return folder / file;
  }

  // Renders the frame with `page` on it, checks that its texts sit cleanly,
  // takes the page off and saves the picture as `file`.
  void expect_clean_sheet(engine::Node& page, std::string_view file) {
    driver.step();
    const engine::Image frame = engine::SdlRenderBackend::render(*canvas, app.tree());
    ASSERT_FALSE(frame.is_empty()) << "the software renderer drew nothing";
    const auto faults = engine::testing::LayoutAudit().run(page, &frame);
    EXPECT_TRUE(faults.empty()) << engine::testing::LayoutAudit::describe(faults);
    app.root().detach_child(page);
    ASSERT_EQ(frame.save_png(sheet_path(file)), Error::ok) << sheet_path(file);
  }

  engine::Canvas* canvas = nullptr;
};

}  // namespace velkor
