// A contact sheet of all seventy skill paintings over the rendered art, flat
// and in an arch, for people to look at (kit_skill_paintings.png next to the
// other kit sheets). Nothing is compared against it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/temp_folder.h"
#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "kit/asset_loader.h"
#include "kit/kit_resources.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;

std::filesystem::path sheet_path() {
  const char* data = std::getenv("VELKOR_DATA_DIR");
  const std::filesystem::path folder =
      data && *data ? std::filesystem::path(data).parent_path() : std::filesystem::temp_directory_path();
  return folder / "kit_skill_paintings.png";
}

class SkillPaintingSheet : public engine::GuiFixture {
 protected:
  SkillPaintingSheet() {
    KitResources::set_root(KitResources::default_root());
    AssetLoader::reset_cache();
    SkillPainting::reset_cache();
    canvas = &record_drawing();
  }
  ~SkillPaintingSheet() override {
    AssetLoader::reset_cache();
    SkillPainting::reset_cache();
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(SkillPaintingSheet, AllSeventyCards) {
  auto* page = add<engine::ColorRect>(UiKit::BG);
  page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  int i = 0;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    const Vec2 at(12 + (i % 10) * 190, 12 + (i / 10) * 152);
    auto flat = std::make_unique<SkillPainting>();
    flat->configure(skill, i == 69);
    engine::Control* placed = page->add_child(std::move(flat));
    placed->set_position(at);
    placed->set_size(Vec2(180, 100));
    auto arch = std::make_unique<SkillPainting>();
    arch->in_arch = true;
    arch->configure(skill);
    placed = page->add_child(std::move(arch));
    placed->set_position(at + Vec2(0, 104));
    placed->set_size(Vec2(70, 40));
    ++i;
  }
  driver.step();
  const engine::Image frame = engine::SdlRenderBackend::render(*canvas, app.tree());
  app.root().detach_child(*page);
  if (frame.is_empty()) GTEST_SKIP() << "no software renderer";
  ASSERT_EQ(frame.save_png(sheet_path()), Error::ok) << sheet_path();
}

}  // namespace
}  // namespace velkor
