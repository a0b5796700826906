// A contact sheet of all seventy skill paintings over the rendered art, flat
// and in an arch, for people to look at (kit_skill_paintings.png next to the
// other kit sheets). Nothing is compared against it.
#include <gtest/gtest.h>

#include <memory>

#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "skill_sheet_fixture.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;

using SkillPaintingSheet = SkillSheetFixture;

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
  EXPECT_EQ(page->child_count(), 2 * static_cast<int>(GameDatabase::skills().size())) << "flat and in the arch";
  expect_clean_sheet(*page, "kit_skill_paintings.png");
}

}  // namespace
}  // namespace velkor
