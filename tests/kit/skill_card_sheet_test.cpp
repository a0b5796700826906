// A contact sheet of the skill cards for people to look at
// (kit_skill_cards.png next to the other kit sheets): all seventy cards as
// owned cards, and a row of shop offers in each buy state. Nothing is
// compared against it.
#include <gtest/gtest.h>

#include <memory>

#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "kit/skill_card.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "skill_sheet_fixture.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;

using SkillCardSheet = SkillSheetFixture;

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
  EXPECT_EQ(page->child_count(), static_cast<int>(skills.size() + std::size(offers)));
  expect_clean_sheet(*page, "kit_skill_cards.png");
}

}  // namespace
}  // namespace velkor
