// A contact sheet of the skill cards for people to look at
// (kit_skill_cards.png next to the other kit sheets): all seventy cards as
// owned cards, and a row of shop offers in each buy state. Nothing is
// compared against it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/temp_folder.h"
#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/asset_loader.h"
#include "kit/kit_resources.h"
#include "kit/skill_card.h"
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
  return folder / "kit_skill_cards.png";
}

class SkillCardSheet : public engine::GuiFixture {
 protected:
  SkillCardSheet() {
    KitResources::set_root(KitResources::default_root());
    AssetLoader::reset_cache();
    SkillPainting::reset_cache();
    engine::Theme::set_project_default(UiKit::build_theme());
    canvas = &record_drawing();
  }
  ~SkillCardSheet() override {
    AssetLoader::reset_cache();
    SkillPainting::reset_cache();
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(SkillCardSheet, AllSeventyCardsAndTheOfferStates) {
  auto* page = add<engine::ColorRect>(UiKit::BG);
  page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  const auto& skills = GameDatabase::skills();
  int i = 0;
  for (const SkillRecord& skill : skills) {
    auto owned = std::make_unique<SkillCard>();
    owned->temper = i % 4 == 3 ? 2 : 0;
    SkillCard* placed = page->add_child(std::move(owned));
    placed->set_position(Vec2(12 + (i % 14) * 116, 12 + (i / 14) * 102));
    placed->set_size(Vec2(108, 96));
    placed->configure(skill, 1 + i % 3, "owned");
    ++i;
  }
  struct Offer {
    const char* reason;
    bool can_replace;
    bool in_plan;
  };
  const Offer offers[] = {{"", false, true},          {"ПРОДАНО", false, false}, {"НЕ ХВАТАЕТ ЗОЛОТА", false, false},
                          {"НЕТ СЛОТА", true, false}, {"НЕТ СЛОТА", false, false}, {"ПУЛ ШКОЛЫ ИСЧЕРПАН", false, false},
                          {"УЖЕ ИЗУЧЕНО", false, false}, {"", false, false}};
  int slot = 0;
  for (const Offer& offer : offers) {
    auto shop = std::make_unique<SkillCard>();
    shop->slot_number = slot % 5 + 1;
    shop->shop_balance = 4;
    shop->can_replace = offer.can_replace;
    shop->in_plan = offer.in_plan;
    SkillCard* placed = page->add_child(std::move(shop));
    placed->set_position(Vec2(12 + slot * 232, 540));
    placed->set_size(Vec2(222, 372));
    placed->configure(skills[static_cast<size_t>(slot * 9) % skills.size()], 1, "shop", 3, 0, offer.reason);
    ++slot;
  }
  driver.step();
  const engine::Image frame = engine::SdlRenderBackend::render(*canvas, app.tree());
  app.root().detach_child(*page);
  if (frame.is_empty()) GTEST_SKIP() << "no software renderer";
  ASSERT_EQ(frame.save_png(sheet_path()), Error::ok) << sheet_path();
}

}  // namespace
}  // namespace velkor
