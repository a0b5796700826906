// Every screen, sheet, popup and overlay of the offline road, opened on the
// real road from the title with a real run behind it, at the smallest window
// and at the canvas's own size: no text overruns its box or the screen, is cut
// by a clip, breaks inside a word, sits on another text, or is too faint on
// what it is drawn over.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "guide/guide.h"
#include "layout/screen_audit_fixture.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/battle_screen.h"
#include "screens/hero_select_screen.h"
#include "screens/round_results_screen.h"
#include "screens/run_end_screen.h"
#include "shop/large_cards.h"
#include "shop/shop_screen.h"

namespace velkor::test {
namespace {

class AllScreensLayout : public ScreenAuditFixture {
 protected:
  HeroSelectScreen& to_hero_select() {
    auto* title = shown<TitleScreen>();
    EXPECT_NE(title, nullptr) << "the title comes first";
    if (title != nullptr) title->play_requested.emit();
    driver.run_for(1.0);
    auto* select = shown<HeroSelectScreen>();
    EXPECT_NE(select, nullptr) << "the hero choice follows";
    return *select;
  }
  ShopScreen& to_shop() {
    to_hero_select().hero_confirmed.emit("ignis");
    driver.run_for(1.5);  // past the curtain
    auto* shop = shown<ShopScreen>();
    EXPECT_NE(shop, nullptr) << "the shop opens the round";
    return *shop;
  }
  GameSession& session() { return *game->session(); }
  TournamentSeat& player() { return session().participants[static_cast<std::size_t>(session().player_id)]; }

  // A mid-game seat: level 4, gold to spend, four cards of two schools (one
  // upgraded twice, one with a branch), a relic, and a long rival name.
  void fill_player_seat() {
    TournamentSeat& seat = player();
    const std::string school = session().active_schools.at(0);
    const std::string other = session().active_schools.at(1);
    auto card = [](std::string_view from, int k) { return GameDatabase::skills_for_school(from).at(k); };
    seat.level = 4;
    seat.gold = 12;
    seat.build.clear();
    const struct {
      std::string id;
      int star;
      int branch;
    } owned[] = {{card(school, 0), 1, 0}, {card(school, 1), 2, 0}, {card(other, 0), 3, 1}, {card(other, 1), 1, 0}};
    for (const auto& o : owned) {
      BuildEntry entry;
      entry.id = o.id;
      entry.star = o.star;
      entry.branch = o.branch;
      seat.build.push_back(entry);
    }
    seat.relics = {"clover"};
    name_opponent_long();
  }
  // A late-game seat at hero level `level`: every slot filled with the
  // cards of the longest names of the schools in play, a necromancy card on
  // offer and one of the longest rival names on this round's opponent.
  void fill_late_seat(int level) {
    TournamentSeat& seat = player();
    std::vector<std::string> cards;
    for (const std::string& school : session().active_schools) {
      for (const std::string& id : GameDatabase::skills_for_school(school)) cards.push_back(id);
    }
    std::ranges::sort(cards, [](const std::string& a, const std::string& b) {
      return GameDatabase::skill(a).name.size() > GameDatabase::skill(b).name.size();
    });
    seat.level = level;
    seat.gold = 40;
    seat.build.clear();
    for (int i = 0; i < GameDatabase::slots_for_level(level) && i < static_cast<int>(cards.size()); ++i) {
      BuildEntry entry;
      entry.id = cards[static_cast<std::size_t>(i)];
      entry.star = 1 + i % 3;
      seat.build.push_back(entry);
    }
    seat.relics = {"clover"};
    const std::vector<std::string> necro = GameDatabase::skills_for_school("necro");
    if (!seat.shop_offers.empty() && !necro.empty()) seat.shop_offers.front() = ShopOffer::card(necro.back());
    name_opponent_long();
  }
  // This round's opponent under one of the longest rival names.
  void name_opponent_long() {
    if (session().current_opponent_id >= 0) {
      session().participants[static_cast<std::size_t>(session().current_opponent_id)].name = "Кровавая Вдова";
    }
  }
  // Closes whatever the shop laid over itself, the way a player does.
  void close_overlays(ShopScreen& shop) {
    for (int i = 0; i < 4 && shop._overlay_open(); ++i) {
      driver.key(engine::Key::escape);
      driver.run_for(0.4);
    }
  }
  void expect_clean_shop_sheets(ShopScreen& shop, const std::string& view) {
    const struct {
      const char* name;
      std::function<void()> open;
    } sheets[] = {
        {"abilities", [&] { shop._show_abilities(); }},
        {"attributes", [&] { shop._show_attributes(); }},
        {"profile_stats", [&] { shop._show_profile(false); }},
        {"profile_abilities", [&] { shop._show_profile(true); }},
        {"roster", [&] { shop._show_roster(); }},
        {"overview", [&] { shop._show_overview(); }},
        {"menu", [&] { shop._show_menu(); }},
        {"odds", [&] { shop._show_odds(); }},
        {"rules", [&] { shop._show_rules(); }},
        {"fork", [&] { shop._show_fork(player().build.at(1).id); }},
        {"rival_build", [&] { shop._open_inspect(session().current_opponent_id); }},
    };
    for (const auto& sheet : sheets) {
      sheet.open();
      driver.run_for(0.1);
      EXPECT_TRUE(shop._overlay_open()) << view << ": the " << sheet.name << " sheet did not open";
      expect_clean_view(view + "_" + sheet.name);
      close_overlays(shop);
    }
  }
  // Rests the pointer on each named kind of control the shop shows: an
  // offer, its buy button, an owned card, a school row, a relic.
  void expect_clean_shop_hovers(ShopScreen& shop, const std::string& view, const std::vector<std::string>& kinds) {
    static const std::map<std::string, std::string> PREFIXES = {
        {"card", "Card0"}, {"buy", "Buy"}, {"owned", "Owned"}, {"school", "School_"}, {"relic", "Relic0"}};
    for (const std::string& kind : kinds) {
      const std::string& prefix = PREFIXES.at(kind);
      auto matches = [&](const engine::Control& c) { return named(c, prefix); };
      if (first_visible(shop, matches) == nullptr) continue;
      expect_clean_hover(shop, matches, view + "_hover_" + kind);
    }
  }
  BattleScreen& to_battle(ShopScreen& shop) {
    fill_player_seat();
    shop._refresh_all();
    shop._on_fight();
    driver.run_for(1.0);
    auto* battle = shown<BattleScreen>();
    EXPECT_NE(battle, nullptr) << "the fight opens the arena";
    return *battle;
  }
  void finish_duel(BattleScreen& battle) {
    battle._set_speed(3.0);
    ASSERT_TRUE(driver.run_until([&] { return battle._result_shown; }, 120.0));
  }
};

TEST_P(AllScreensLayout, TitleAndTheGuidesPages) {
  ASSERT_NE(shown<TitleScreen>(), nullptr);
  expect_clean_view("title");
  for (const char* page : {"settings", "book", "combos", "tactic", "history", "practice"}) {
    auto* guide = game->current_screen()->add_new<Guide>();
    guide->open(page);
    expect_clean_view(std::string("guide_") + page);
    guide->queue_free();
    driver.run_for(0.2);
  }
}

TEST_P(AllScreensLayout, HeroSelectInBothViewsWithItsPopups) {
  HeroSelectScreen& select = to_hero_select();
  select._toggle_styles(false);
  expect_clean_view("hero_select_grid");
  select._show_profile(1);
  expect_clean_view("hero_select_profile");
  select._show_profile(5);
  expect_clean_view("hero_select_profile_level5");
  driver.key(engine::Key::escape);
  driver.run_for(0.4);
  select._show_branch();
  expect_clean_view("hero_select_branch");
  driver.key(engine::Key::escape);
  driver.run_for(0.4);
  select._toggle_styles(true);
  expect_clean_view("hero_select_styles");
}

TEST_P(AllScreensLayout, ShopLargeCardViewWithEverySheetAndNote) {
  ShopScreen& shop = to_shop();
  fill_player_seat();
  shop._refresh_all();
  expect_clean_view("shop_large", 2.0);  // once the spent coins have flown off
  expect_clean_shop_hovers(shop, "shop_large", {"card", "buy", "owned", "relic"});
  expect_clean_shop_sheets(shop, "shop_large");
}

// A school row's detail in the large-card view's heading: long ones are cut
// with "…" at the heading's smallest size.
TEST_P(AllScreensLayout, ShopLargeCardViewSchoolNote) {
  ShopScreen& shop = to_shop();
  fill_player_seat();
  shop._refresh_all();
  driver.run_for(2.0);
  expect_clean_shop_hovers(shop, "shop_large", {"school"});
}

TEST_P(AllScreensLayout, ShopFullLayoutWithEverySheetAndNote) {
  ShopScreen& shop = to_shop();
  fill_player_seat();
  shop._set_compact(false);
  shop._refresh_all();
  expect_clean_view("shop_full", 2.0);
  expect_clean_shop_hovers(shop, "shop_full", {"card", "school", "relic"});
  expect_clean_shop_sheets(shop, "shop_full");
}

// The notes of a buy button and of an owned card are painted by hand over the
// hero and school panels, so the audit still reads the panels' texts under
// them; and the plan's lit bar meets its caption.
TEST_P(AllScreensLayout, ShopFullLayoutBuyAndOwnedNotes) {
  ShopScreen& shop = to_shop();
  fill_player_seat();
  shop._set_compact(false);
  shop._refresh_all();
  driver.run_for(2.0);
  expect_clean_shop_hovers(shop, "shop_full", {"buy", "owned"});
}

// Hero levels 4 to 6 fill the bottom band with up to nine tiles, each with
// its improve button, under names as long as the game has.
TEST_P(AllScreensLayout, ShopAtHeroLevelsFourToSixWithLongNames) {
  ShopScreen& shop = to_shop();
  for (const int level : {4, 5, 6}) {
    fill_late_seat(level);
    shop._set_compact(true);
    shop._refresh_all();
    expect_clean_view("shop_large_level" + std::to_string(level), 2.0);
    shop._set_compact(false);
    shop._refresh_all();
    expect_clean_view("shop_full_level" + std::to_string(level), 2.0);
  }
  expect_clean_shop_hovers(shop, "shop_full_level6", {"owned", "card"});
}

TEST_P(AllScreensLayout, ArenaMidDuelTheDuelEndAndTheRoundResults) {
  BattleScreen& battle = to_battle(to_shop());
  driver.run_for(6.0);
  expect_clean_view("arena_mid_duel");
  finish_duel(battle);
  expect_clean_view("duel_end", 1.0);
  battle._continue();
  driver.run_for(1.0);
  auto* results = shown<RoundResultsScreen>();
  ASSERT_NE(results, nullptr);
  for (const auto& [page, name] : {std::pair{RoundResultsScreen::Page::DUEL, "duel"},
                                   std::pair{RoundResultsScreen::Page::TABLE, "table"},
                                   std::pair{RoundResultsScreen::Page::STATS, "stats"},
                                   std::pair{RoundResultsScreen::Page::SOURCES, "sources"}}) {
    results->show_page(page);
    expect_clean_view(std::string("results_") + name);
  }
}

TEST_P(AllScreensLayout, RunEnd) {
  BattleScreen& battle = to_battle(to_shop());
  player().hp = 0.0;
  finish_duel(battle);
  battle._continue();
  driver.run_for(1.0);
  ASSERT_NE(shown<RoundResultsScreen>(), nullptr);
  expect_clean_view("results_run_over");
  shown<RoundResultsScreen>()->continue_requested.emit();
  driver.run_for(1.5);
  ASSERT_NE(shown<RunEndScreen>(), nullptr);
  expect_clean_view("run_end");
}

INSTANTIATE_TEST_SUITE_P(Windows, AllScreensLayout, ::testing::ValuesIn(audited_windows()),
                         [](const ::testing::TestParamInfo<engine::Vec2i>& info) { return window_name(info.param); });

}  // namespace
}  // namespace velkor::test
