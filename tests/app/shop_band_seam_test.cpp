// The installed attribute band in the real shop's large-card view: its place
// under the hero, the profile behind "Характеристики  ›", and an offer's
// preview with its forecast quote, gone again when the strip resets.
#include <optional>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shop_seams.h"
#include "base/temp_folder.h"
#include "base/user_args.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/hero_abilities.h"
#include "screens/hero_ledger.h"
#include "screens/review_sheet.h"
#include "shop/large_cards.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

// Each test starts from a fresh run on hero ignis, with the real ShopScreen in the fixture's app
// and laid out once, so the tests can read exact positions. The tree owns the screen and shop is
// only a pointer to it.
class ShopBandSeamTest : public engine::GuiFixture {
 protected:
  ShopBandSeamTest() {
    engine::Theme::set_project_default(UiKit::build_theme());
    // getenv returns a pointer that a later setenv may invalidate, so the value is copied into a
    // string before the variable is changed.
    if (const char* old = std::getenv("VELKOR_DATA_DIR")) saved_data = old;
    setenv("VELKOR_DATA_DIR", data.path().c_str(), 1);
    UserArgs::set(std::vector<std::string>{});
    // Built here rather than as a plain member, so that the seams are installed after the theme
    // and the data folder are set, yet before the shop that uses them is made.
    seams.emplace();
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    auto made = std::make_unique<ShopScreen>();
    made->setup(game);
    shop = app.root().add_child(std::move(made));
    driver.step();
    layout();
  }
  // A test may already have restored the variable itself. Doing it a second time changes nothing,
  // because saved_data keeps its value.
  ~ShopBandSeamTest() override {
    restore_data_dir();
  }
  // The review pictures go beside the test program's own data folder.
  void restore_data_dir() {
    if (saved_data.empty()) {
      unsetenv("VELKOR_DATA_DIR");
    } else {
      setenv("VELKOR_DATA_DIR", saved_data.c_str(), 1);
    }
  }

  // Empty when the variable was not set at the start, which restore_data_dir turns back into an
  // unset variable.
  std::string saved_data;

  // Looked up afresh on each call instead of kept, so a test that refreshes the view does not go
  // on using an earlier pointer.
  engine::Control* band() const { return shop->_simple->find_child_as<engine::Control>("Attributes", false); }

  TempFolder data;
  std::optional<ShopSeams> seams;
  GameSession game;
  ShopScreen* shop = nullptr;
};

TEST_F(ShopBandSeamTest, TheBandSitsUnderTheHeroAndOpensTheProfile) {
  ASSERT_NE(band(), nullptr);
  EXPECT_EQ(band()->position(), engine::Vec2(341, 554));
  EXPECT_EQ(band()->size(), engine::Vec2(445, 232));
  for (int i = 0; i < HeroLedger::MAX_CELLS; ++i) EXPECT_NE(band()->find_child("Stat" + std::to_string(i), false), nullptr);
  auto* hp = band()->find_child_as<engine::Control>("Stat1", false);
  // Measured from the band's own corner, not the screen's: 224 lies just past the middle of the
  // 445 wide band, so the cell opens the right half.
  EXPECT_EQ(hp->position(), engine::Vec2(224, 6));
  auto* all = band()->find_child_as<engine::Button>("AllStats", false);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->text(), "Характеристики  ›");
  // Emitting the signal runs the button's handler directly, with no pointer position or hit test
  // involved.
  all->pressed.emit();
  driver.step();
  auto* popup = shop->find_child_as<HeroAbilities>("HeroAttributes");
  ASSERT_NE(popup, nullptr);
  // The opener gives page 0 when its third argument is false and page 1 when it is true, as the
  // profile seam tests show.
  EXPECT_EQ(popup->active, 0);
  driver.key(engine::Key::escape);
  driver.step();
  driver.step();
  EXPECT_EQ(shop->find_child("HeroAttributes"), nullptr);
  EXPECT_FALSE(shop->_overlay_open()) << "the holder left with the popup";

  // A rebuild keeps one band.
  shop->_simple->refresh();
  driver.step();
  int bands = 0;
  // The children are counted by hand, each match adding 1, because find_child returns a single
  // node and would hide a duplicate.
  for (int k = 0; k < shop->_simple->child_count(); ++k) bands += shop->_simple->child(k)->name() == "Attributes";
  EXPECT_EQ(bands, 1);
}

TEST_F(ShopBandSeamTest, RevealingAnOfferPreviewsItAndQuotesItOverTheBand) {
  const std::vector<ShopOffer> offers = game.get_player().shop_offers;
  // Finds the first offer that is not a mystery, can be bought and changes at least one figure. If
  // offer 0 is a mystery and offer 1 qualifies, slot is 1 and the card is "Card1". With no such
  // offer it stays -1 and the assertion below ends the test before a card is looked up.
  int slot = -1;
  for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
    if (!offers[static_cast<std::size_t>(i)].mystery && game.offer_state(i).available &&
        !HeroLedger::forecast(game, offers[static_cast<std::size_t>(i)].skill_id).empty()) {
      slot = i;
      break;
    }
  }
  ASSERT_GE(slot, 0);
  auto* card = shop->_simple->find_child_as<engine::Control>("Card" + std::to_string(slot));
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->has_meta("offer"));
  shop->_simple->reveal(*card);
  EXPECT_NE(band()->find_child("StatForecast", false), nullptr);
  bool changed = false;
  for (int i = 0; i < HeroLedger::MAX_CELLS; ++i) {
    auto* number = band()->find_child("Stat" + std::to_string(i), false)->find_child_as<engine::Label>("Number", false);
    // An arrow counts anywhere in the text, but a plus only at its start: rfind from position 0
    // can match nowhere else. "12→15" and "+5" both pass, "3+5" does not.
    if (number->text().find("→") != std::string::npos || number->text().rfind("+", 0) == 0) changed = true;
  }
  EXPECT_TRUE(changed);
  shop->_simple->_reset_heading();
  EXPECT_EQ(band()->find_child("StatForecast", false), nullptr);
}

TEST_F(ShopBandSeamTest, ACellTitleTooWideKeepsItsHeadAndTheManaNumberMakesRoomForTheTag) {
  ASSERT_NE(band(), nullptr);
  const auto cell = [&](int i) { return band()->find_child_as<engine::Control>("Stat" + std::to_string(i), false); };
  const auto title = [&](int i) { return cell(i)->find_child_as<engine::Label>("Title", false); };
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Лечение · Кровавый ритуал на закате", "Лечение"},  // too wide at 17 px: the part before " · "
      {"Урон · Огонь", "Урон · Огонь"},                    // fits: kept whole
      {"Сопротивление всему сразу и навсегда", "Сопротивление всему сразу и навсегда"},  // no " · " to cut at
  };
  for (const Case& c : cases) {
    // The title is overwritten by hand, so each case starts from its own full text and not from
    // what the last fit left behind.
    title(0)->set_text(c.text);
    shop->_simple->_fit_stats();
    EXPECT_EQ(title(0)->text(), c.shown);
    // Whatever the fit does with the font size, 14 is the floor, even for the third text, which
    // cannot be cut.
    EXPECT_GE(title(0)->font_size(), 14) << c.text;
  }
  title(0)->set_text("Лечение · Кровавый ритуал на закате");
  shop->_simple->_fit_stats();
  const auto font = title(0)->theme_font();
  ASSERT_TRUE(font);
  // The width is measured at the size the fit chose, which shows that cutting the title really
  // made it fit the label.
  EXPECT_LE(font->width(title(0)->text(), title(0)->font_size()), title(0)->size().x) << "the head reads whole";

  for (int i = 0; i < HeroLedger::MAX_CELLS; ++i) {
    auto* ult = cell(i)->find_child_as<engine::Label>("Ult", false);
    auto* number = cell(i)->find_child_as<engine::Label>("Number", false);
    ASSERT_NE(number, nullptr);
    // A cell may have no "Ult" label at all, or a hidden one. Both count as untagged, and the null
    // check must come first.
    const bool tagged = ult != nullptr && ult->is_visible();
    // The number gives up 171 - 75 = 96 pixels of width where the tag is shown, and keeps the full
    // width elsewhere.
    EXPECT_EQ(number->size().x, tagged ? 75 : 171) << "Stat" << i;
  }
}

TEST_F(ShopBandSeamTest, SavesTheShopWithItsBandAndAQuoteForReview) {
  // Recording has to begin before the step, so that the frame drawn by that step is on the canvas
  // when the sheet is checked.
  engine::Canvas& canvas = record_drawing();
  driver.step();
  restore_data_dir();
  expect_clean_sheet(canvas, app.tree(), "shop_attribute_band.png");
  const std::vector<ShopOffer> offers = game.get_player().shop_offers;
  for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
    auto* card = shop->_simple->find_child_as<engine::Control>("Card" + std::to_string(i));
    // Slots without a card, or whose card carries no offer, are passed over. Only the first match
    // is revealed.
    if (card == nullptr || !card->has_meta("offer")) continue;
    shop->_simple->reveal(*card);
    break;
  }
  driver.step();
  expect_clean_sheet(canvas, app.tree(), "shop_attribute_quote.png");
}

}  // namespace
}  // namespace velkor
