// The hero cards in both forms, hero sheets, the starter styles and the pick
// hint in its three forms, rendered with the bundled fonts for people to look
// at (build/<preset>/tests/screens/hero_cards*.png).
#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "engine/bundled_fonts.h"
#include "engine/color_rect.h"
#include "engine/gui_fixture.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_styles.h"
#include "screens/review_sheet.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;

// Font and theme defaults are set through static Theme calls, so they outlive one test. The
// constructor swaps in the bundled body font for readable pictures and the destructor puts the
// fake font back; without that, later tests in the same process would measure text with the wrong
// font.
class HeroCardsSheet : public engine::GuiFixture {
 protected:
  HeroCardsSheet() {
    engine::Theme::set_fallback_font(engine::bundled_fonts().body());
    engine::Theme::set_project_default(UiKit::build_theme());
    add<FakeAudioService>();
    page = add<engine::ColorRect>(UiKit::BG);
    page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  }
  ~HeroCardsSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }

  // Call it last in a test: the layout pass and the two driver steps let freshly added nodes
  // settle before the recorded canvas and the tree are checked and saved under the name.
  void expect_clean_shot(const char* name) {
    layout();
    driver.step();
    driver.step();
    expect_clean_sheet(*canvas, app.tree(), name);
  }

  // Default member initialisers run before the constructor body, so drawing is already being
  // recorded when the page is added.
  engine::Canvas* canvas = &record_drawing();
  engine::ColorRect* page = nullptr;
};

TEST_F(HeroCardsSheet, CardsInBothForms) {
  const std::vector<std::string> blocked = {"blood"};
  int i = 0;
  for (bool compact : {false, true}) {
    for (std::string_view id : GameDatabase::HERO_ORDER) {
      auto card = std::make_unique<HeroScrollCard>();
      card->compact = compact;
      // The counter runs on through both forms, so the flag is true for i = 4, 28 and so on, and
      // false for the other cards.
      card->configure(id, i % 24 == 4, blocked);
      HeroScrollCard* added = page->add_child(std::move(card));
      // Twelve cards to a row: i = 13 gives column 1, row 1 and so position (186, 286). Cards of
      // 146 by 240 leave gaps of 10 across and 16 down.
      added->set_position(Vec2(30 + (i % 12) * 156, 30 + (i / 12) * 256));
      added->set_size(Vec2(146, 240));
      ++i;
    }
  }
  expect_clean_shot("hero_cards.png");
}

TEST_F(HeroCardsSheet, SheetsPickingAndAtLevels) {
  struct Sheet {
    const char* hero;
    int level;
    bool picking;
    double x;
  };
  // The x values follow from the widths set below: 20 + 600 ends at 620 and 640 + 580 at 1220,
  // which leaves 20 between neighbours.
  for (const Sheet& s : {Sheet{"ignis", 1, true, 20}, Sheet{"vesna", 3, false, 640}, Sheet{"thrag", 6, false, 1240}}) {
    auto sheet = HeroScrollCard::make_sheet(s.hero, s.level, {"lightning"}, s.picking);
    engine::Control* added = page->add_child(std::move(sheet));
    added->set_position(Vec2(s.x, 20));
    added->set_size(Vec2(s.picking ? 600 : 580, 1030));
  }
  expect_clean_shot("hero_cards_sheets.png");
}

TEST_F(HeroCardsSheet, StylesAndHints) {
  auto* styles = page->add_child(std::make_unique<HeroStyles>());
  styles->setup();
  styles->set_position(Vec2(20, 20));
  styles->set_size(Vec2(900, 460));
  styles->select("rune");
  // Disables the third card, so one picture holds both a selected and a disabled style.
  styles->cards()[2]->set_disabled(true);

  struct Hint {
    Rect2 box;
    const char* hero;
  };
  // The three box sizes give the narrow, wide and large form in turn. The size is set before
  // select(), so the text is laid out for its final box.
  for (const Hint& h : {Hint{Rect2({950, 20}, {504, 441}), "kage"}, Hint{Rect2({20, 500}, {800, 400}), "morwen"},
                        Hint{Rect2({1300, 470}, {600, 600}), "ignis"}}) {
    auto* hint = page->add_child(std::make_unique<HeroPickHint>());
    hint->set_position(h.box.position);
    hint->set_size(h.box.size);
    hint->select(h.hero);
  }
  expect_clean_shot("hero_cards_styles.png");
}

}  // namespace
}  // namespace velkor
