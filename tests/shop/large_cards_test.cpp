/*
 * Tests the large-card shop view as a whole: layout of cards and owned tiles, button captions, the
 * hint strip, locks, taps, ribbons, the seal page and the arena stage, and renders it with real
 * fonts. Tests open the fixture's shop or mount a demo session, change player, game or screen
 * fields, and then bring the view up to date. refresh() and _refresh_all() rebuild the controls,
 * so pointers must be fetched again, while sync() updates the existing ones in place. Replaced
 * services are installed before open(), so the screen is built with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdlib>
#include <filesystem>

#include "battle/battle_engine.h"
#include "clean_picture.h"
#include "engine/font_library.h"
#include "engine/gui_router.h"
#include "engine/panel.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/signal_spy.h"
#include "fakes/fake_hero_preview.h"
#include "fakes/fake_skill_guide.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "review_root.h"
#include "run/refusal_texts.h"
#include "run/tournament_seat.h"
#include "shop/market_stage.h"
#include "shop/ports/card_impact_port.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Color;
using engine::Label;
using engine::Rect2;
using engine::Vec2;
using engine::testing::SignalSpy;

// The tests' own data folder, read before a fixture points it elsewhere.
const std::filesystem::path review_folder = test::review_root();

// The shop in its default view: the large cards.
class LargeCardsTest : public ShopFixture {
 protected:
  // Runs before the test body opens the shop, so arguments given to the test process don't
  // influence which view is shown.
  LargeCardsTest() { UserArgs::set(std::vector<std::string>{}); }

  LargeCards& view() { return *screen->_simple; }
  template <typename T = engine::Control>
  T* named(std::string_view name) {
    return dynamic_cast<T*>(view().find_child(name, true));
  }
  Rect2 rect_of(std::string_view name) {
    auto* control = named(name);
    // An absent control yields an empty rectangle, so a comparison fails with readable values
    // instead of dereferencing null.
    return control != nullptr ? control->global_rect() : Rect2();
  }
  std::string buy_text(int slot) {
    auto* card = named("Card" + std::to_string(slot));
    auto* buy = card != nullptr ? dynamic_cast<Button*>(card->find_child("Buy", true)) : nullptr;
    // The placeholder keeps a missing card or button apart from a button whose caption is merely
    // wrong.
    return buy != nullptr ? buy->text() : "<none>";
  }
  Button* buy_of(int slot) {
    auto* card = named("Card" + std::to_string(slot));
    return card != nullptr ? dynamic_cast<Button*>(card->find_child("Buy", true)) : nullptr;
  }
  void press(Button& button) {
    driver.step();
    // A failed ASSERT returns only from press(), not from the calling test. Callers look the
    // button up right before the call, since a click may rebuild the view and leave older pointers
    // dangling.
    ASSERT_EQ(driver.click(button), "") << button.name();
    driver.step();
  }
};

TEST_F(LargeCardsTest, ARefreshBuildsTheNamedAreasAtTheirPlaces) {
  open();
  ASSERT_TRUE(view().is_visible());
  EXPECT_EQ(view().name(), "LargeCards");
  EXPECT_EQ(view().rect(), Rect2(0, 0, 1920, 1080));

  // A fresh run shows three offers at the three-card geometry.
  const LargeCards::CardGeometry g = LargeCards::geometry(3, false);
  for (int i = 0; i < 3; ++i) {
    // The pitch is 351 + 18 = 369, so the cards start at 803, 1172 and 1541, and the last one ends
    // at 1892.
    EXPECT_EQ(rect_of("Card" + std::to_string(i)), Rect2(803 + i * (351 + 18), 209, 351, 475)) << i;
  }
  EXPECT_EQ(named("Card3"), nullptr);
  EXPECT_EQ(rect_of("Freeze"), Rect2(1396, 121, 234, 60));
  EXPECT_EQ(rect_of("Refresh"), Rect2(1643, 121, 250, 60));
  EXPECT_EQ(rect_of("Gold"), Rect2(1269, 113, 102, 75));
  EXPECT_EQ(rect_of("Heading").position, Vec2(819, 697));
  EXPECT_EQ(rect_of("Heading").size.x, 1056);
  EXPECT_EQ(rect_of("Hint").position, Vec2(819, 740));
  // Written as the band's origin (22, 803) plus an offset inside the band, which places the button
  // at (1410, 832).
  EXPECT_EQ(rect_of("Fight"), Rect2(22 + 1388, 803 + 29, 451, 94));
  EXPECT_EQ(rect_of("Band"), Rect2(22, 803, 1874, 219));
  // The details button exists from the start and is only hidden; it appears while an offer card is
  // being explained.
  EXPECT_FALSE(named("InspectTap")->is_visible());
  EXPECT_EQ(named<Label>("Clock")->text(), "Раунд  1");
  EXPECT_EQ(named<Label>("Lives")->text(), "Жизни  100/100");
  EXPECT_EQ(named<Label>("SlotCount")->text(), "0 / 4");
  EXPECT_EQ(named<Label>("Gold")->text(), GameSession::coins(player().gold));
  // A prefix test: rfind starting at 0 matches only at the beginning, so the price after the
  // caption stays open.
  EXPECT_EQ(buy_text(0).rfind("Купить   ·   ", 0), 0u) << buy_text(0);
  EXPECT_EQ(named<Label>("FightHelp")->text(), "Сначала выберите навык");
  EXPECT_EQ(g.buy, Rect2(5, 402, 341, 67));
}

TEST_F(LargeCardsTest, CardGeometryFollowsTheCardCountAndTheFrame) {
  struct Case {
    int count;
    bool framed;
    double width, gap, inset, split, bottom;
    Rect2 buy;
  };
  // Each row fills the same area, 1090 wide: 3 * 351 + 2 * 18 = 1089, 4 * 265 + 3 * 10 = 1090 and
  // 5 * 210 + 4 * 10 = 1090. The buy button keeps 5 free on either side, so its width is the
  // card's minus 10. A frame moves the parchment's bottom up from 397 to 385 and makes the button
  // taller.
  const Case cases[] = {
      {3, true, 351, 18, 25, 186, 385, Rect2(5, 399, 341, 80)},
      {3, false, 351, 18, 5, 203, 397, Rect2(5, 402, 341, 67)},
      {4, false, 265, 10, 5, 177, 397, Rect2(5, 402, 255, 67)},
      {5, false, 210, 10, 5, 177, 397, Rect2(5, 402, 200, 67)},
      {5, true, 210, 10, 5, 177, 397, Rect2(5, 402, 200, 67)},  // narrow cards are never framed
  };
  for (const Case& c : cases) {
    // The frame flag is dropped for more than three cards before the call, so the last row asks
    // for geometry(5, false), the same as the row above it.
    const LargeCards::CardGeometry g = LargeCards::geometry(c.count, c.framed && c.count <= 3);
    EXPECT_EQ(g.width, c.width) << c.count;
    EXPECT_EQ(g.gap, c.gap) << c.count;
    EXPECT_EQ(g.inset, c.inset) << c.count;
    EXPECT_EQ(g.split, c.split) << c.count;
    EXPECT_EQ(g.parchment_bottom, c.bottom) << c.count;
    EXPECT_EQ(g.buy, c.buy) << c.count;
    EXPECT_EQ(g.name_rows, c.count > 3 ? 2 : 1);
  }
}

// The real fonts for a picture whose words are read, restored afterwards.
struct RealFonts {
  // The fallback fonts are global to the theme. Tying them to an object's lifetime puts the fake
  // fonts back even when an ASSERT leaves the test early, so later tests keep their measurements.
  RealFonts() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
  }
  ~RealFonts() {
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
};

// Pixels of the name's own colour between the icon and the name's box: the
// drawn words reaching back under or past the icon.
int ink_before(const engine::Image& frame, const Label& name, const Rect2& mark) {
  const Rect2 words = name.global_rect();
  const Color ink = name.theme_color("font_color");
  int count = 0;
  for (int y = static_cast<int>(words.position.y); y < static_cast<int>(words.end().y); ++y) {
    // Scans from the icon's left edge up to, but not including, the left edge of the name's box.
    // The icon's own pixels are in this range, so an icon painted in the name's colour would be
    // counted as well.
    for (int x = static_cast<int>(mark.position.x); x < static_cast<int>(words.position.x); ++x) {
      const Color c = frame.pixel(x, y);
      // The three channel differences are summed: 0.03 in each gives 0.09 and counts as ink, 0.05
      // in each gives 0.15 and doesn't. Slightly blended letter edges are therefore still found.
      if (std::abs(c.r - ink.r) + std::abs(c.g - ink.g) + std::abs(c.b - ink.b) < 0.12f) ++count;
    }
  }
  return count;
}

// Every school's name sits after its icon, whole, inside the card: the pair
// is centred by the name's width, so the longest names never run under it.
TEST_F(LargeCardsTest, EverySchoolsNameSitsWholeAfterItsIcon) {
  const RealFonts fonts;
  // Drawing is recorded from before the shop opens, and the same canvas is rendered again for each
  // group of schools.
  engine::Canvas& canvas = record_drawing();
  open();
  std::vector<std::string> schools;
  for (const SchoolRecord& school : GameDatabase::schools()) schools.push_back(school.id);
  ASSERT_GE(schools.size(), 3u);
  for (std::size_t first = 0; first < schools.size(); first += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      // Schools are shown three at a time. The index is clamped to the last one, so with eight
      // schools the final group is 6, 7, 7 and no card is left with an old school.
      const std::string& school = schools[std::min(first + k, schools.size() - 1)];
      ShopOffer& offer = player().shop_offers.at(k);
      offer.skill_id = GameDatabase::skills_for_school(school).at(0);
      // Skill and school are changed together, so the offer doesn't contradict itself when the
      // card is built.
      offer.school = school;
    }
    view().refresh();
    driver.step();
    const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
    for (int slot = 0; slot < 3; ++slot) {
      auto* card = named("Card" + std::to_string(slot));
      ASSERT_NE(card, nullptr);
      auto* name = dynamic_cast<Label*>(card->find_child("SchoolName", true));
      auto* icon = dynamic_cast<engine::Control*>(card->find_child("SchoolIcon", true));
      ASSERT_NE(name, nullptr);
      ASSERT_NE(icon, nullptr);
      const Rect2 words = name->global_rect();
      const Rect2 mark = icon->global_rect();
      // Measured with the label's own font and size, so the box is compared with the width the
      // text really takes.
      const double needed = name->theme_font()->width(name->text(), name->effective_font_size());
      EXPECT_GE(words.size.x, needed) << name->text() << " is cut";
      EXPECT_LE(mark.end().x, words.position.x) << name->text() << " is placed under its icon";
      EXPECT_EQ(ink_before(frame, *name, mark), 0) << name->text() << " is drawn under its icon";
      EXPECT_TRUE(card->global_rect().encloses(words)) << name->text();
      EXPECT_TRUE(card->global_rect().encloses(mark)) << name->text();
    }
  }
}

TEST_F(LargeCardsTest, RefusedBuyCaptionsFollowTheReason) {
  struct Case {
    Refusal code;
    bool secret;
    std::string caption;
  };
  // The same refusal has a longer caption for a secret offer when a slot is missing. The amount 3
  // passed to each call appears only in the no-gold caption.
  const Case cases[] = {
      {Refusal::offer_sold, false, "Куплено"},
      {Refusal::offer_no_slot, false, "Нужно место"},
      {Refusal::offer_no_slot, true, "Нужно свободное место"},
      {Refusal::offer_no_choice, false, "Нет вариантов"},
      {Refusal::offer_no_gold, false, "Не хватает " + GameSession::coins(3)},
      {Refusal::offer_owned, false, "Уже изучено"},
      {Refusal::offer_pool_empty, false, "Нет в запасе"},
      {Refusal::shop_closed, false, "Недоступно"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargeCards::refused_caption(c.code, c.secret, 3), c.caption) << RefusalTexts::pattern(c.code);
  }
  // A hidden offer shows a question mark in place of its skill; once sold, the real id is given
  // out.
  ShopOffer mystery = ShopOffer::hidden("fire", 2, 3);
  EXPECT_EQ(LargeCards::_public_id(mystery), "?");
  mystery.sold = true;
  mystery.skill_id = "x";
  EXPECT_EQ(LargeCards::_public_id(mystery), "x");
  EXPECT_EQ(LargeCards::_public_id(ShopOffer()), "");
}

TEST_F(LargeCardsTest, OwnedTilesFormColumnsBySlotCount) {
  // Indexed by slots - 4. Four to six tiles fit in one row; seven and eight use two rows of four
  // columns, and nine uses five columns, with five tiles above four.
  const int columns[] = {4, 5, 6, 4, 4, 5};
  for (int slots = 4; slots <= 9; ++slots) EXPECT_EQ(LargeCards::tile_columns(slots), columns[slots - 4]) << slots;

  const std::unique_ptr<GameSession> demo = ShopScreen::demo_session(9);
  auto made = std::make_unique<ShopScreen>();
  made->setup(*demo);
  // The fixture's screen is set by hand because view() goes through it. The session shown is the
  // demo's, so the build has to be read from demo and not from player().
  screen = app.root().add_child(std::move(made));
  driver.step();
  const TournamentSeat& p = demo->get_player();
  ASSERT_EQ(p.build.size(), 9u);
  EXPECT_EQ(view()._tiles.size(), 9u);
  // Five columns of pitch floor(1330 / 5) = 266, two rows at 76 and 145.
  EXPECT_EQ(rect_of("Owned0"), Rect2(22 + 20, 803 + 76, 256, 61));
  // Tiles are ten narrower than the pitch, 266 - 10 = 256. Tile 4 starts at 42 + 4 * 266 = 1106
  // and closes the first row, so tile 5 returns to x 42 one row lower.
  EXPECT_EQ(rect_of("Owned4"), Rect2(22 + 20 + 4 * 266, 803 + 76, 256, 61));
  EXPECT_EQ(rect_of("Owned5"), Rect2(22 + 20, 803 + 145, 256, 61));
  EXPECT_EQ(view()._tiles.at(p.build[0].id)->name(), "Owned0");
  EXPECT_EQ(named<Label>("SlotCount")->text(), "9 / 9");
  // The count is drawn in gold here, with all nine slots taken.
  EXPECT_EQ(named<Label>("SlotCount")->font_color(), UiKit::LARGE_CARD_GOLD);
}

TEST_F(LargeCardsTest, AStarRiseGlowsOnceButNeverOnTheFirstBuild) {
  player().gold = 30;
  ShopScreen& shop = open();
  shop._on_buy(0);
  const std::string id = player().build.at(0).id;
  // Looks the tile up by id on each call, because every rebuild makes new tiles and an old label
  // pointer would be invalid.
  auto stars = [&] { return dynamic_cast<Label*>(view()._tiles.at(id)->find_child("Stars", true)); };
  ASSERT_NE(stars(), nullptr);
  EXPECT_EQ(stars()->font_color(), UiKit::LARGE_CARD_GOLD);
  EXPECT_EQ(view()._tiles.at(id)->modulate(), Color::white());

  // The star is raised directly in the build, so the view can notice it only by comparing with
  // what it showed before. The tile's tint fades back to white within 0.7 s.
  player().build[0].star = 2;
  shop._refresh_all();
  EXPECT_EQ(stars()->text(), "★★");
  EXPECT_EQ(stars()->font_color(), LargeCards::TEAL);
  EXPECT_NE(view()._tiles.at(id)->modulate(), Color::white());
  driver.run_for(0.7);
  EXPECT_EQ(view()._tiles.at(id)->modulate(), Color::white());

  // This rebuild finds the same star count as the last one, so the stars return to gold and the
  // rise isn't announced twice.
  shop._refresh_all();
  EXPECT_EQ(stars()->font_color(), UiKit::LARGE_CARD_GOLD);
}

TEST_F(LargeCardsTest, SyncFollowsTheClockAndTheFightRules) {
  ShopScreen& shop = open();
  Button* go = named<Button>("Fight");
  ASSERT_NE(go, nullptr);
  // Round 1, empty build, something buyable: disabled, pointing to the overview.
  EXPECT_TRUE(go->is_disabled());
  EXPECT_EQ(go->tooltip_text(), "Выберите карту или откройте «Обзор», чтобы начать без навыков.");
  EXPECT_EQ(go->text(), "В бой!");

  // Nothing affordable any more: it follows the host's fight button.
  player().gold = 0;
  shop._refresh_all();
  go = named<Button>("Fight");
  // The expected value is read from the host's button instead of being fixed, so this holds
  // whatever the fight rules decide here.
  EXPECT_EQ(go->is_disabled(), shop._fight_button->is_disabled());

  game.friendly = true;
  view().sync();
  EXPECT_EQ(named<Label>("Clock")->text(), "Друзья  ·  Раунд 1");

  player().gold = 30;
  shop._refresh_all();
  go = named<Button>("Fight");
  // Kept from before the request, to show that waiting disables the buy button without replacing
  // its caption.
  const std::string caption = buy_text(0);
  shop._pending_server = true;
  view().sync();
  EXPECT_EQ(go->text(), "Ждём ответ…");
  // Nothing may be queued here: the buy buttons wait, with their own captions.
  EXPECT_TRUE(buy_of(0)->is_disabled());
  EXPECT_EQ(buy_text(0), caption);
  EXPECT_TRUE(named<Button>("Freeze")->is_disabled());
  // The caption's font size may shrink to fit the button but has to stay between 19 and 31.
  EXPECT_LE(go->theme_font_size(), 31);
  EXPECT_GE(go->theme_font_size(), 19);

  shop._pending_server = false;
  shop._ready_lock = true;
  view().sync();
  // Covers whatever is registered under the lock, not a fixed list; entries that aren't buttons
  // are passed over by the cast. More and Menu have to stay usable, so the player can still leave
  // or open the overview.
  for (const auto& [control, blocked] : view().controls) {
    if (auto* button = dynamic_cast<Button*>(control)) {
      EXPECT_TRUE(button->is_disabled()) << button->name();
    }
  }
  EXPECT_FALSE(named<Button>("More")->is_disabled());
  EXPECT_FALSE(named<Button>("Menu")->is_disabled());
}

TEST_F(LargeCardsTest, TheFollowerWaitsBeforeShowingACardAndResetsAfterARefresh) {
  player().gold = 30;
  ShopScreen& shop = open();
  const std::string id = player().shop_offers.at(1).skill_id;
  ASSERT_FALSE(id.empty());
  const Rect2 card = rect_of("Card1");
  // Points at the card's horizontal middle, 100 below its top, well above the buy button that
  // starts at 402.
  driver.move(card.position + Vec2(card.size.x / 2, 100));
  driver.step(0.05);
  driver.step(0.05);
  // After 0.1 s the strip must not show the card yet. The next 0.2 s bring the total to 0.3 s,
  // which is past the wait, so a pointer merely crossing the cards doesn't make the strip flicker.
  EXPECT_NE(named<Label>("Heading")->text().rfind(GameDatabase::skill(id).name, 0), 0u);
  driver.run_for(0.2);
  EXPECT_EQ(named<Label>("Heading")->text().rfind(GameDatabase::skill(id).name, 0), 0u)
      << named<Label>("Heading")->text();
  EXPECT_TRUE(named("InspectTap")->is_visible());

  // After a refresh the strip is back to its default state.
  shop._refresh_all();
  EXPECT_FALSE(named("InspectTap")->is_visible());
  // The card under the pointer was replaced by the rebuild, so a target kept from before would
  // refer to a control that is gone.
  EXPECT_EQ(view()._hint_target.get(), nullptr);
}

TEST_F(LargeCardsTest, KeyboardFocusShowsACardAtOnceAndTheDetailLingersOnTheWayDown) {
  player().gold = 30;
  open();
  const std::string first = GameDatabase::skill(player().shop_offers.at(0).skill_id).name;
  const std::string second = GameDatabase::skill(player().shop_offers.at(1).skill_id).name;
  auto shown = [&] { return named<Label>("Heading")->text(); };

  engine::GuiRouter::of(app.tree())->set_focus(buy_of(0));
  // A key press follows the focus change, so the focus counts as keyboard use. A single 0.01 s
  // step is then enough, without the wait the pointer has.
  driver.key(engine::Key::f12);
  driver.step(0.01);
  EXPECT_EQ(shown().rfind(first, 0), 0u) << shown();

  // The pointer rests on the second card, then leaves it toward the strip.
  const Rect2 card = rect_of("Card1");
  driver.move(card.position + Vec2(card.size.x / 2, 100));
  driver.run_for(0.3);
  ASSERT_EQ(shown().rfind(second, 0), 0u) << shown();
  // The cards end at 209 + 475 = 684 and the heading starts at 697, so y 690 touches neither.
  driver.move(Vec2(card.position.x + card.size.x / 2, 690));  // between the cards and the strip
  driver.run_for(0.6);
  EXPECT_EQ(shown().rfind(second, 0), 0u) << "the detail lingers";
  // 0.6 + 0.8 = 1.4 s since the pointer left, which is past the 1.15 s, while the check at 0.6 s
  // was still within it.
  driver.run_for(0.8);
  EXPECT_EQ(shown(), view()._message) << "and ends after 1.15 s";
  EXPECT_FALSE(named("InspectTap")->is_visible());
}

TEST_F(LargeCardsTest, TheSealPageTakesThePlaceOfTheCardsAndTilesExplainThemselves) {
  player().gold = 30;
  ShopScreen& shop = open();
  shop._on_buy(0);
  BuildEntry& owned = player().build.at(0);
  owned.star = 2;
  shop._refresh_all();
  engine::Control* tile = view()._tiles.at(owned.id);
  // reveal() shows the detail directly, so no pointer movement or waiting time is involved.
  view().reveal(*tile);
  const SkillRecord& card = GameDatabase::skill(owned.id);
  EXPECT_EQ(named<Label>("Heading")->text(),
            card.name + "   ★★    ·    " + GameDatabase::school_name(card.school));
  EXPECT_FALSE(named("InspectTap")->is_visible()) << "only offer cards have the details button";

  shop._show_seals = true;
  view().refresh();
  // On the seal page the view counts no offers, the cards are gone, and the strip's heading and
  // readout are hidden.
  EXPECT_EQ(view()._offer_count, 0);
  EXPECT_EQ(named("Card0"), nullptr);
  ASSERT_NE(named("Seals"), nullptr);
  EXPECT_EQ(rect_of("Seals"), Rect2(803, 105, 1090, 681));
  EXPECT_FALSE(named("Heading")->is_visible());
  EXPECT_FALSE(named("Readout")->is_visible());

  // Back on the cards nothing flashes that was already on the last card page.
  shop._show_seals = false;
  // The comparison for the flash reaches back to the last page with cards, across the seal page
  // between them. Card 1 is the same offer as then, so it stays white.
  view().refresh();
  EXPECT_EQ(named("Card1")->modulate(), Color::white());
}

TEST_F(LargeCardsTest, ReplacedCardsFlashUnlessEffectsAreReduced) {
  player().gold = 30;
  ShopScreen& shop = open();
  EXPECT_EQ(named("Card0")->modulate(), Color::white()) << "no flash on the first build";
  shop._on_refresh();
  EXPECT_NE(named("Card0")->modulate(), Color::white());
  // The flash is over within 0.3 s, after which the card has its plain colours again.
  driver.run_for(0.3);
  EXPECT_EQ(named("Card0")->modulate(), Color::white());

  AudioFX::set_reduced_effects(true);
  later();
  shop._on_refresh();
  EXPECT_EQ(named("Card0")->modulate(), Color::white());
  // The setting is global, so it is switched back for the tests that follow.
  AudioFX::set_reduced_effects(false);
}

TEST_F(LargeCardsTest, TheAwakeningBadgeShowsWhileThePathIsOpenOrTheUltimateIsDone) {
  ShopScreen& shop = open();
  EXPECT_EQ(named("Awakening"), nullptr) << "below the awakening level";
  player().level = GameSession::AWAKEN_LEVEL;
  struct Case {
    int64_t path;
    int64_t awakening;
    bool shown;
    Rect2 rect;
    bool registered;
  };
  // No path chosen gives the wide badge, registered in controls and carrying a detail. A chosen
  // path without awakening gives none. With awakening at 2 the badge shrinks to 62 wide and is
  // left out of controls, so the locks don't reach it.
  const Case cases[] = {
      {0, 0, true, Rect2(408, 119, 314, 60), true},
      {1, 0, false, Rect2(), false},  // the bottom band's shortcut offers it instead
      {1, 2, true, Rect2(714, 116, 62, 60), false},
  };
  for (const Case& c : cases) {
    player().path = c.path;
    player().awakening = c.awakening;
    view().refresh();
    auto* badge = named<Button>("Awakening");
    ASSERT_EQ(badge != nullptr, c.shown) << c.path << " " << c.awakening;
    if (badge == nullptr) continue;
    EXPECT_EQ(badge->global_rect(), c.rect);
    EXPECT_EQ(view().controls.count(badge) > 0, c.registered);
    EXPECT_EQ(badge->has_meta(LargeCards::DETAIL), c.registered);
  }
  // The player is still in the last row's state, path 1 and awakening 2, so the small badge is the
  // one tested under the lock.
  shop._ready_lock = true;
  view().sync();
  EXPECT_FALSE(named<Button>("Awakening")->is_disabled()) << "the awakened badge stays usable";
}

TEST_F(LargeCardsTest, TheFirstMoveButtonNeedsTwoReadyCardsOrTwoRituals) {
  std::vector<std::string> ready;
  std::vector<std::string> rituals;
  std::vector<std::string> others;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    // Rituals are sorted out first, so one that could also be prepared first is listed only as a
    // ritual and doesn't slip into the ready cards.
    if (skill.is_ritual()) {
      rituals.push_back(skill.id);
    } else if (BattleEngine::can_prepare_first(skill)) {
      ready.push_back(skill.id);
    } else {
      others.push_back(skill.id);
    }
  }
  ASSERT_GE(ready.size(), 2u);
  ASSERT_GE(others.size(), 1u);
  open();
  // Replaces the whole build and returns the button of the new view, so each call stands on its
  // own and the previous pointer is no longer used.
  auto build = [&](std::vector<std::string> ids) {
    player().build.clear();
    for (const std::string& id : ids) {
      BuildEntry entry;
      entry.id = id;
      player().build.push_back(entry);
    }
    view().refresh();
    return named<Button>("FirstMove");
  };
  EXPECT_EQ(build({ready[0], others[0]}), nullptr);
  Button* first = build({ready[0], ready[1]});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "Первый ход  ›");
  EXPECT_EQ(first->tooltip_text(), "Выбрать, какой активный навык будет готов первым.");
  EXPECT_EQ(first->global_rect(), Rect2(22 + 1160, 803 + 11, 187, 52));
  game.round = 9;
  first = build({ready[0], ready[1]});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tooltip_text(), "Выбрать, какой активный навык будет готов первым.Первый удар решает")
      << "the opening note follows";
  // An opening school in extra lowers the demand from two ready cards to one: the same pair of a
  // ready and another card gave no button before.
  player().extra["opening_school"] = GameDatabase::skill(ready[0]).school;
  first = build({ready[0], others[0]});
  ASSERT_NE(first, nullptr) << "one card and an opening school announced to the team";
  // Removed again, so that the ritual case below can't get its button from the opening school.
  player().extra.erase("opening_school");
  // Depends on the catalog: it runs only if the first two rituals can't be prepared first
  // themselves, since the button could otherwise appear for that reason. Without such a pair this
  // part is skipped.
  if (rituals.size() >= 2 && !BattleEngine::can_prepare_first(GameDatabase::skill(rituals[0])) &&
      !BattleEngine::can_prepare_first(GameDatabase::skill(rituals[1]))) {
    first = build({rituals[0], rituals[1]});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tooltip_text(), "Выбрать первый ритуал.");
  }
}

// The last duel's line of every owned card is the same fixed fact.
class FixedImpact : public CardImpactPort {
 public:
  std::map<std::string, std::string> previous(const GameSession& session) const override {
    std::map<std::string, std::string> out;
    // Built from the session's current build on every call, so a card bought after the service was
    // installed gets its line too.
    for (const BuildEntry& entry : session.get_player().build) out[entry.id] = "Прошлый бой   ·   3 применения";
    return out;
  }
  std::string trace(const GameSession& /*session*/, const std::string& /*id*/) const override { return {}; }
  std::string step(const GameSession& /*session*/, const std::string& /*id*/,
                   const HeadlineMetric& /*readout*/) const override {
    return "★★   +40 урона";
  }
};

TEST_F(LargeCardsTest, AnOwnedTileExplainsItsLastBattle) {
  ShopServices services = ShopServices::get();
  services.card_impact = std::make_shared<FixedImpact>();
  const ShopServices::Scope installed(std::move(services));
  player().gold = 30;
  ShopScreen& shop = open();
  shop._on_buy(0);
  const std::string id = player().build.at(0).id;
  engine::Control* tile = view()._tiles.at(id);
  // The line from the port is stored on the tile, heads its tooltip, and is what the strip's hint
  // shows once the tile is revealed.
  EXPECT_EQ(as_string(tile->get_meta("trace"), ""), "Прошлый бой   ·   3 применения");
  EXPECT_EQ(tile->tooltip_text().rfind("Прошлый бой   ·   3 применения\n", 0), 0u);
  view().reveal(*tile);
  EXPECT_EQ(named<Label>("Hint")->text(), "Прошлый бой   ·   3 применения");
}

TEST_F(LargeCardsTest, ARoundIsPlayedByClicksInTheDefaultView) {
  player().gold = 30;
  ShopScreen& shop = open();
  // Both spies are attached before the first click, so no signal of the round is missed.
  SignalSpy changed(shop.shop_changed);
  SignalSpy fight(shop.fight_requested);

  const std::string first = player().shop_offers.at(0).skill_id;
  press(*buy_of(0));
  ASSERT_EQ(player().build.size(), 1u);
  EXPECT_EQ(player().build[0].id, first);
  EXPECT_NE(named("Owned0"), nullptr);
  later();
  press(*buy_of(1));
  ASSERT_EQ(player().build.size(), 2u);
  EXPECT_EQ(named<Label>("SlotCount")->text(), "2 / 4");

  // A copy, since refreshing replaces the player's offers and a reference would show the new ones
  // on both sides.
  const std::vector<ShopOffer> before = player().shop_offers;
  press(*named<Button>("Refresh"));
  EXPECT_NE(player().shop_offers, before);

  press(*named<Button>("Freeze"));
  EXPECT_TRUE(player().frozen);
  EXPECT_EQ(named<Button>("Freeze")->text(), "      Разморозить");
  EXPECT_NE(named("Card0")->find_child("Frost", true), nullptr);

  EXPECT_FALSE(named<Button>("Fight")->is_disabled());
  press(*named<Button>("Fight"));
  EXPECT_EQ(fight.count(), 1);
  // Two purchases, one refresh and one freeze make four changes; the bound stays open upwards in
  // case other steps signal too.
  EXPECT_GE(changed.count(), 4);
}

TEST_F(LargeCardsTest, AFullSlotOfferIsReplacedThroughTheGuidePage) {
  player().gold = 60;
  ShopScreen& shop = open();
  auto full = [&] { return player().build.size() >= static_cast<std::size_t>(GameSession::max_slots(player())); };
  // Buys whatever is available and refreshes the offers while slots remain. Eight rounds bound the
  // loop, so a run of unsuitable offers ends in the assertion below instead of hanging.
  for (int round = 0; round < 8 && !full(); ++round) {
    for (int slot = 0; slot < 3 && !full(); ++slot) {
      if (game.offer_state(slot).available) shop._on_buy(slot);
      later();
    }
    if (!full()) shop._on_refresh();
  }
  ASSERT_TRUE(full());
  const std::size_t owned = player().build.size();
  advice->replaceable = {0, 1, 2};
  // Enough gold that money can't be the reason for a refusal, so the missing slot is what the
  // offers report.
  player().gold = 100;
  shop._refresh_all();
  int slot = -1;
  for (int i = 0; i < 3; ++i) {
    // An offer may be refused on other grounds, so one refused for the missing slot is searched
    // for; if several qualify, the last is used.
    if (game.offer_state(i).reason == "НЕТ СЛОТА") slot = i;
  }
  ASSERT_GE(slot, 0);
  EXPECT_EQ(buy_text(slot).rfind("Заменить   ·   ", 0), 0u) << buy_text(slot);
  EXPECT_EQ(buy_of(slot)->tooltip_text(), "Выберите, какой навык уйдёт. Перед оплатой увидите, что изменится.");
  // The button leads to the replacement page and never buys by itself.
  press(*buy_of(slot));
  // Build size and gold are unchanged after the press, so choosing a replacement has not yet cost
  // anything.
  EXPECT_EQ(player().build.size(), owned);
  EXPECT_EQ(player().gold, 100);

  // When no replacement is advised, the same offer falls back to the plain refusal caption.
  advice->replaceable.clear();
  shop._refresh_all();
  EXPECT_EQ(buy_text(slot), "Нужно место");
}

TEST_F(LargeCardsTest, TheFullLayoutEmptiesTheView) {
  ShopScreen& shop = open();
  ASSERT_FALSE(view().controls.empty());
  shop._set_compact(false);
  // The map must be emptied together with the children, because its keys are pointers to them.
  EXPECT_TRUE(view().controls.empty());
  EXPECT_EQ(view().child_count(), 0);
}

TEST_F(LargeCardsTest, RibbonsFollowTheirTableInOrder) {
  auto guide_port = std::make_shared<FakeSkillGuide>();
  ShopServices services = ShopServices::get();
  services.skill_guide = guide_port;
  const ShopServices::Scope installed(std::move(services));
  player().gold = 30;
  ShopScreen& shop = open();
  auto ribbon = [&](int slot) -> std::string {
    // The tab is looked for among the card's direct children, and its text is the first child; a
    // card without a tab gives an empty result.
    engine::Node* tab = named("Card" + std::to_string(slot))->find_child("Ribbon", false);
    if (tab == nullptr) return "";
    auto* words = dynamic_cast<Label*>(tab->child(0));
    return words != nullptr ? words->text() : "";
  };
  // A copy of the untouched offers, used to name skills and to put the shop back before the pinned
  // plan is tested.
  const std::vector<ShopOffer> offers = player().shop_offers;
  const std::string native = GameDatabase::hero(player().hero_id).school;
  auto school_of = [&](int slot) { return GameDatabase::skill(offers[static_cast<std::size_t>(slot)].skill_id).school; };

  // The recommendation on an empty build: a start, or the hero's own school.
  guide_port->recommend = 0;
  guide_port->tips = {{1, "Огонь 2/2 · +10% урона"}};
  view().refresh();
  // The opening offers may or may not match the hero's school, so the expected text is chosen from
  // the data and not fixed.
  EXPECT_EQ(ribbon(0), school_of(0) == native ? "✦ Родная школа" : "✦ Для начала");
  EXPECT_EQ(view()._marked, 0);
  EXPECT_EQ(ribbon(1), "Огонь 2/2") << "the school bonus up to its first ' · '";

  // The player's plan and order.
  guide_port->recommend = -1;
  guide_port->tips.clear();
  shop._planned = {offers[2].skill_id};
  std::vector<ShopOffer> ordered = offers;
  ordered[1].ordered = true;
  player().shop_offers = ordered;
  view().refresh();
  EXPECT_EQ(ribbon(1), "Ваш заказ");
  EXPECT_EQ(ribbon(2), "Ваш план");
  EXPECT_EQ(ribbon(0), school_of(0) == native ? "Родная школа" : "");

  // A pinned plan marks its cheapest available pick, whatever the hints say.
  player().shop_offers = offers;
  shop._plan.pinned = true;
  shop._plan.picks = {1, 2};
  shop._show_hints = false;
  view().refresh();
  // Slot 2 is chosen only if it is strictly cheaper; at equal cost the earlier pick, slot 1, gets
  // the mark.
  const int cheaper = offers[2].cost < offers[1].cost ? 2 : 1;
  EXPECT_EQ(view()._marked, cheaper);
  EXPECT_EQ(ribbon(cheaper), "✦ К цели");
}

TEST_F(LargeCardsTest, WhileARequestWaitsTheStripStillExplainsCards) {
  player().gold = 30;
  ShopScreen& shop = open();
  // The waiting flag blocks purchases but mustn't keep the strip from explaining a card.
  shop._pending_server = true;
  const std::string id = player().shop_offers.at(0).skill_id;
  view().reveal(*named("Card0"));
  EXPECT_EQ(named<Label>("Heading")->text().rfind(GameDatabase::skill(id).name, 0), 0u);
  shop._pending_server = false;
  view()._reset_heading();
  EXPECT_EQ(named<Label>("Heading")->text(), view()._message);
  EXPECT_EQ(view()._hint_target.get(), nullptr);
}

TEST_F(LargeCardsTest, TapsSelectACardAndASecondTapOpensItsDetail) {
  player().gold = 30;
  ShopScreen& shop = open();
  engine::Control& card = *named("Card0");
  view()._tap_card(card);
  EXPECT_EQ(view()._tapped.get(), &card);
  ASSERT_NE(card.find_child("TapRim", false), nullptr);

  // Another card moves the selection and its rim.
  engine::Control& other = *named("Card1");
  view()._tap_card(other);
  // Gives the old rim a frame to leave the tree before the test looks for it.
  driver.step();
  EXPECT_EQ(view()._tapped.get(), &other);
  EXPECT_EQ(card.find_child("TapRim", false), nullptr);
  EXPECT_NE(other.find_child("TapRim", false), nullptr);

  // Under an open overlay a tap does nothing.
  shop.add_child(std::make_unique<engine::Control>("Overlay"));
  view()._tap_card(card);
  EXPECT_EQ(view()._tapped.get(), &other);
}

TEST_F(LargeCardsTest, TheStageShowsThisRoundsArenaAndTheHeroGreetsOnce) {
  // Both logs are shared with the installed services, so the test can read what the view asked for
  // after the calls were made.
  auto figures = std::make_shared<FakeHeroPreview::Log>();
  auto asked = std::make_shared<std::vector<int>>();
  ShopServices services = ShopServices::get();
  services.arena_stage = [asked](int /*round*/, int living, int64_t seed) {
    asked->push_back(living);
    EXPECT_EQ(seed, 0);
    // Returns 7 for two living seats and 1 otherwise, so the result alone tells which count
    // reached the service.
    return living == 2 ? 7 : 1;
  };
  services.make_hero_preview = [figures] { return std::make_unique<FakeHeroPreview>(figures); };
  const ShopServices::Scope installed(std::move(services));

  player().gold = 30;
  ShopScreen& shop = open();
  auto* stage = named<MarketStage>("Arena");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->rect(), Rect2(0, 0, 1920, 1080));
  EXPECT_EQ(stage->mouse_filter(), engine::Control::MouseFilter::ignore);
  ASSERT_NE(stage->figure, nullptr);
  EXPECT_EQ(stage->figure->rect(), MarketStage::FIGURE);
  EXPECT_TRUE(stage->figure->has_meta(LargeCards::DETAIL));
  EXPECT_EQ(figures->heroes.back(), player().hero_id);
  EXPECT_EQ(figures->greetings, 1);
  shop._on_buy(0);
  EXPECT_EQ(figures->greetings, 1) << "no second greeting after a rebuild";

  // Two seats left: the final arena; an offline practice stage wins over it.
  for (std::size_t i = 2; i < game.participants.size(); ++i) {
    if (!game.participants[i].is_player) game.participants[i].eliminated = true;
  }
  if (game.alive_count() == 2) {
    EXPECT_EQ(MarketStage::stage_of(game, player()), 7);
    EXPECT_EQ(asked->back(), 2);
  }
  // Offline, practice stage 3 is used instead of the service's 7. Online it is ignored, and a
  // value of 12 isn't accepted either, so the last check gets 7 again.
  game.practice_stage = 3;
  EXPECT_EQ(MarketStage::stage_of(game, player()), 3);
  game.online = true;
  EXPECT_NE(MarketStage::stage_of(game, player()), 3) << "online ignores the practice stage";
  game.online = false;
  game.practice_stage = 12;
  EXPECT_EQ(MarketStage::stage_of(game, player()), 7);
}

TEST_F(LargeCardsTest, WritesTheNineCardShopToAPictureForReview) {
  // Real fonts are set before the screen is built, so the layout is measured with the same glyphs
  // that appear in the picture.
  engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
  engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
  engine::Canvas& canvas = record_drawing();
  const std::unique_ptr<GameSession> demo = ShopScreen::demo_session(9);
  auto made = std::make_unique<ShopScreen>();
  made->setup(*demo);
  screen = app.root().add_child(std::move(made));
  driver.step();
  driver.step();
  ASSERT_TRUE(view().is_visible());
  const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
  // The folder was read when the program started, before any fixture changed the data path, so the
  // picture lands in the tests' own folder.
  test::expect_clean_picture(app.root(), frame, review_folder / "shop_large_cards.png");
  engine::Theme::set_fallback_font(engine::fake_font());
  engine::Theme::set_fallback_bold_font(engine::fake_font());
}

}  // namespace
}  // namespace velkor
