// The online match driver through the online screen: snapshots built from a
// real tournament, fed to the screen as the link would hand them over.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_engine.h"
#include "battle/participant.h"
#include "catalog/game_database.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "online/duel_picker.h"
#include "online/league_badges.h"
#include "online/match_mirror.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "online/match_snapshots.h"
#include "run/game_session.h"
#include "screens/battle_screen.h"
#include "screens/hero_select_screen.h"
#include "screens/round_card.h"
#include "screens/round_results_screen.h"
#include "screens/run_end_screen.h"
#include "shop/shop_screen.h"

namespace velkor {
namespace {

using test::OnlineScreenFixture;

// Drives the screen's _match, _clock and related steps directly, without a server for most tests.
// The table owns a tournament that tests may alter before they ask for a snapshot; the snapshot is
// then adjusted field by field and fed in through take().
class OnlineMatchDriverTest : public OnlineScreenFixture {
 protected:
  void SetUp() override {
    OnlineScreenFixture::SetUp();
    // Opened for 1 × 1 before each test body; a test that needs teams sets the flag on the screen
    // or in its snapshot.
    open({});
  }
  // The snapshot as the link holds it, then handed to the driver.
  void take(const Value& msg) {
    screen->client.match_state = msg;
    screen->_match(screen->client.match_state);
    frame();
  }
  // Null both when no screen is up and when the one in front is of another type, so a non-null
  // check also proves which page was built.
  template <class T>
  T* front() const {
    return dynamic_cast<T*>(screen->_screen);
  }
  engine::Label* label(std::string_view name) const { return driver.find_as<engine::Label>(name); }

  test::MatchTable table;
};

TEST_F(OnlineMatchDriverTest, TwoSnapshotsOfOneShopTurnBuildTheShopOnceAndToastAReceiptOnce) {
  Value first = table.snapshot("shop", 3);
  first["answer"] = Value{{"ok", true}, {"message", "Куплено"}, {"receipt", "r-1"}};
  take(first);
  ShopScreen* shop = front<ShopScreen>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(screen->_phase, "shop");
  EXPECT_EQ(screen->_last_shop_receipt, "r-1");
  ASSERT_NE(shop->_toast_label, nullptr);
  EXPECT_EQ(shop->_toast_label->text(), "Куплено");

  // The label is blanked so that a second toast of the same receipt would be visible. Without this
  // the old text would hide the repeat.
  shop->_toast_label->set_text("");
  Value again = table.snapshot("shop", 3);
  again["answer"] = first["answer"];
  take(again);
  EXPECT_EQ(front<ShopScreen>(), shop) << "the same turn only refreshes the shop";
  EXPECT_EQ(shop->_toast_label->text(), "") << "a receipt is toasted once";

  // A checking verdict leaves its panel on the shop until the next receipt.
  Value checking = table.snapshot("shop", 3);
  // This answer has no receipt yet, as the verdict is still open. The panel it leaves is removed
  // by the next answer that carries one, here r-2.
  checking["answer"] = Value{{"checking", true}, {"ok", false}, {"verb", "buy"}};
  take(checking);
  EXPECT_NE(shop->find_child("CheckingReceipt"), nullptr);
  Value next = table.snapshot("shop", 3);
  next["answer"] = Value{{"ok", false}, {"message", "Не хватает монет"}, {"receipt", "r-2"}};
  take(next);
  frame();
  EXPECT_EQ(shop->_toast_label->text(), "Не хватает монет");
  const engine::Node* left = shop->find_child("CheckingReceipt");
  // Deletion is deferred to the end of a frame, so the panel counts as removed when it is either
  // gone or already queued.
  EXPECT_TRUE(left == nullptr || left->is_queued_for_deletion());
}

TEST_F(OnlineMatchDriverTest, ANewMatchIdGivesAFreshMirrorAndForgetsVerdicts) {
  take(table.snapshot("shop", 4));
  // Kept to compare addresses and nothing else. The new match replaces the session, so this
  // pointer must not be dereferenced after the next take().
  GameSession* before = screen->session.get();
  // Leftovers of the old match are planted here, so that the checks below show them being cleared
  // and not merely absent from the start.
  screen->_recent_reply = Value{{"ok", true}};
  screen->_last_shop_receipt = "r-9";
  EXPECT_EQ(screen->_match_id, "t1");
  EXPECT_EQ(screen->_turn, 4);

  // The turn falls from 4 to 1. With a new match id that is a fresh start, so the lower number
  // must be accepted.
  take(table.snapshot("hero", 1, 0, "t2"));
  EXPECT_EQ(screen->_match_id, "t2");
  EXPECT_NE(screen->session.get(), before);
  EXPECT_TRUE(screen->_recent_reply.empty());
  EXPECT_EQ(screen->_last_shop_receipt, "");
  EXPECT_EQ(screen->_turn, 1);
  EXPECT_NE(front<HeroSelectScreen>(), nullptr);
  // The mirror follows the snapshot field by field.
  EXPECT_TRUE(screen->session->online);
  EXPECT_FALSE(screen->session->run_started);
  EXPECT_EQ(screen->session->round, 2);
  EXPECT_EQ(screen->session->total_rounds, 1);
  // Eight seats make four pairs, and the nickname is taken from seat 0, the seat this snapshot was
  // made for.
  EXPECT_EQ(screen->session->participants.size(), 8u);
  EXPECT_EQ(screen->session->current_pairs.size(), 4u);
  EXPECT_EQ(screen->session->player_nickname, table.game.participants[0].name);
}

TEST_F(OnlineMatchDriverTest, ALatePurchaseReceiptShowsOverTheBattleNearThePlayerWithin750Ms) {
  struct Case {
    const char* what;
    int64_t me;
    int64_t age_ms;
    bool shown;
    double x;
  };
  // Seat 0 stands on the left of its pair and seat 1 on the right, which gives the two places 251
  // and 1669. Ages of 500 and 100 ms are inside the 750 ms limit and 800 ms is outside. The last x
  // is not used, as no panel is expected there.
  const std::vector<Case> cases = {
      {"left side, fresh", 0, 500, true, 251},
      {"right side, fresh", 1, 100, true, 1669},
      {"too old", 0, 800, false, 0},
  };
  int turn = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    take(table.snapshot("shop", turn++, c.me));
    // The reply is planted between the shop and the battle snapshot, as if it had arrived just as
    // the shop closed. Its age is set by moving _reply_time back from the test clock.
    screen->_recent_reply = Value{{"ok", true}, {"verb", "buy"}, {"message", "Куплено"}, {"receipt", "late"}};
    screen->_reply_time = now_ms - c.age_ms;
    take(table.snapshot("battle", turn++, c.me));
    BattleScreen* battle = front<BattleScreen>();
    ASSERT_NE(battle, nullptr);
    engine::Node* receipt = battle->find_child("PurchaseReceipt");
    EXPECT_EQ(receipt != nullptr, c.shown);
    // The reply is used up in the stale case too, so an old receipt cannot turn up over a later
    // battle.
    EXPECT_TRUE(screen->_recent_reply.empty());
    if (receipt == nullptr) continue;
    auto* panel = receipt->find_child_as<engine::PanelContainer>("ReceiptPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->position().x, RoundCard::receipt_x(c.x));
    EXPECT_DOUBLE_EQ(panel->position().y, 824);
  }
}

TEST_F(OnlineMatchDriverTest, TheBattleShowsTheOwnPairOrTheFirstLivePair) {
  struct Case {
    const char* what;
    int64_t me;
    std::vector<int> live;
    int watched;
  };
  // Seat 2 belongs to pair 1, since the pairs are seats 0 and 1, 2 and 3, and so on. If pair 1 is
  // live it is watched. If it is over, the first live pair is taken, here 2. With nothing live the
  // choice falls back to pair 1.
  const std::vector<Case> cases = {
      {"own duel running", 2, {0, 1, 2, 3}, 1},
      {"own duel already over", 2, {2, 3}, 2},
      {"nothing live: the own pair to its end", 2, {}, 1},
  };
  int turn = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value msg = table.snapshot("battle", turn++, c.me);
    Value live = make_array();
    for (int pair : c.live) live.push_back(pair);
    msg["live_pairs"] = live;
    // The server's elapsed time must reach _last_time unchanged, as the replay is placed by it.
    msg["elapsed"] = 3.5;
    take(msg);
    ASSERT_NE(front<BattleScreen>(), nullptr);
    EXPECT_EQ(screen->_watch, c.watched);
    EXPECT_DOUBLE_EQ(screen->_last_time, 3.5);
  }
}

TEST_F(OnlineMatchDriverTest, AnEliminatedPlayerWaitsThroughTheShopAndWatchesTheFirstLivePair) {
  // The table is changed before the snapshot is made, because the snapshot takes its rows from it.
  table.game.participants[0].eliminated = true;
  table.game.participants[0].placement = 7;
  table.game.participants[1].eliminated = true;
  table.game.participants[1].placement = 8;
  Value shop = table.snapshot("shop", 30);
  // The pairs are replaced so that seats 0 and 1, now out, appear in none of them. Eight seats
  // less two leave the six players the waiting line speaks of.
  shop["current_pairs"] = Value::array({Value{{"a", 2}, {"b", 3}, {"seed", 5}}, Value{{"a", 4}, {"b", 5}, {"seed", 6}},
                                        Value{{"a", 6}, {"b", 7}, {"seed", 7}}});
  take(shop);
  EXPECT_EQ(screen->_screen, nullptr);
  EXPECT_EQ(text_of(label("WaitTitle")), "Ваше место   ·   7");
  EXPECT_EQ(text_of(label("WaitLine")), "За столом осталось 6 игроков. Вы можете наблюдать за боем.");
  EXPECT_EQ(text_of(label("WaitCountdown")), "ДО НАЧАЛА БОЯ    ·    25 С");

  // A copy of the shop message, so the three pairs set above carry over. The turn is raised to
  // make it a new step of the match.
  Value battle = shop;
  battle["phase"] = "battle";
  battle["turn"] = 31;
  // The player has no pair of their own any more, so the first entry of this list is the one
  // watched.
  battle["live_pairs"] = Value::array({1, 2});
  take(battle);
  ASSERT_NE(front<BattleScreen>(), nullptr);
  EXPECT_EQ(screen->_watch, 1);
  // Not the own duel: free view at once, and the own button is the result.
  screen->_sync_watch_buttons();
  EXPECT_TRUE(screen->_spectate->is_visible());
  EXPECT_TRUE(screen->_choose_duel->is_visible());
  EXPECT_TRUE(screen->_my_duel->is_visible());
  EXPECT_EQ(screen->_my_duel->text(), "Мой итог");
  // With no duel of their own to return to, the player gets a card in the duel popup that shows
  // their place and tally.
  screen->_view_own();
  auto* card = dynamic_cast<DuelPicker*>(screen->_duel_popup);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(text_of(card->find_child_as<engine::Label>("OwnPlace")), "Ваше место   ·   7");
  EXPECT_EQ(text_of(card->find_child_as<engine::Label>("OwnTally")), "Побед   0        ·        Поражений   0");
}

TEST_F(OnlineMatchDriverTest, ASeatOutByTechnicalLossGetsTheExpiredWaitingPage) {
  Value msg = table.snapshot("hero", 1);
  // The flag alone is enough: the seat is not marked as eliminated, and still the hero page is
  // replaced by the waiting page.
  msg["technical_out"] = true;
  // The countdown rounds up, so 12.2 seconds reads as 13 and does not reach 0 while time is left.
  msg["left"] = 12.2;
  take(msg);
  EXPECT_EQ(screen->_screen, nullptr);
  EXPECT_EQ(text_of(label("WaitTitle")), "Время на возврат истекло");
  EXPECT_EQ(text_of(label("WaitLine")), "Покупки недоступны. Вы можете наблюдать за боем и увидеть итог.");
  EXPECT_EQ(text_of(label("WaitCountdown")), "Выбор героя    ·    13 с");

  Value battle = table.snapshot("battle", 2);
  battle["technical_out"] = true;
  take(battle);
  EXPECT_NE(driver.find_as<engine::Control>("WatchingBadge"), nullptr);
}

TEST_F(OnlineMatchDriverTest, ShopTicksCountTenthsOfASecond) {
  struct Case {
    int64_t ms;
    int ticks;
  };
  // Above one second the value moves in whole seconds rounded up: 1001 ms counts as 2 s, or 20
  // ticks. From 1000 ms down it moves in tenths, also rounded up: 950 ms gives 10 and 1 ms gives
  // 1. Zero and negative times give 0.
  for (const Case& c : std::vector<Case>{{25000, 250}, {1001, 20}, {1000, 10}, {950, 10}, {50, 1}, {1, 1}, {0, 0},
                                         {-400, 0}}) {
    EXPECT_EQ(OnlineScreen::_shop_ticks(c.ms), c.ticks) << c.ms;
  }
}

TEST_F(OnlineMatchDriverTest, TheShopCountsDownLocallyBetweenSnapshots) {
  Value msg = table.snapshot("shop", 40);
  msg["left"] = 2.0;
  take(msg);
  ShopScreen* shop = front<ShopScreen>();
  ASSERT_NE(shop, nullptr);
  // Two seconds left become 20 ticks, and the deadline is stored as a moment on the test clock, so
  // frames can count down without further messages.
  EXPECT_EQ(screen->_shop_deciseconds, 20);
  EXPECT_EQ(screen->_shop_until, now_ms + 2000);
  // 1500 ms remain, which rounds up to two whole seconds, so the count still stands at 20.
  frame(0.5);
  EXPECT_EQ(screen->_shop_deciseconds, 20) << "the whole second has not gone yet";
  // Now 900 ms remain. Below one second the tenths show, hence 9; another 100 ms gives 8.
  frame(0.6);
  EXPECT_EQ(screen->_shop_deciseconds, 9);
  frame(0.1);
  EXPECT_EQ(screen->_shop_deciseconds, 8);
  // This frame runs far past the deadline, and the count must stop at 0 instead of going negative.
  frame(5.0);
  EXPECT_EQ(screen->_shop_deciseconds, 0);

  // A paused clock stops the local countdown.
  Value paused = table.snapshot("shop", 40);
  paused["paused"] = true;
  take(paused);
  // -1 stands for no local deadline, so the frames have nothing to count until a running clock
  // sets one again.
  EXPECT_EQ(screen->_shop_until, -1);
}

TEST_F(OnlineMatchDriverTest, TheHeroButtonAlwaysEndsWithTheSeconds) {
  take(table.snapshot("hero", 1));
  HeroSelectScreen* pick = front<HeroSelectScreen>();
  ASSERT_NE(pick, nullptr);
  ASSERT_NE(pick->_confirm, nullptr);
  const std::string ignis = GameDatabase::hero("ignis").name;
  EXPECT_EQ(pick->_confirm->text(), "В бой   ·   " + ignis + "   ·   25 с");
  // The helper cuts the seconds back out of the button's text, which works because every caption
  // checked in this test ends with them.
  EXPECT_EQ(HeroSelectScreen::_profile_time(pick->_confirm->text()), "25 с");

  Value ready = table.snapshot("hero", 1);
  ready["ready"] = true;
  ready["left"] = 9.4;
  // The stored snapshot and the message given to _clock are kept equal, as they would be when the
  // link delivers one. 9.4 seconds rounds up to 10.
  screen->client.match_state = ready;
  screen->_clock(ready, false);
  EXPECT_EQ(pick->_confirm->text(), "Выбран герой " + ignis + "   ·   10 с");
  EXPECT_TRUE(pick->_confirm->is_disabled());

  screen->_teams = true;
  // Ready is taken back so that the button offers to play again; otherwise the caption of the
  // chosen hero would hide the team wording.
  screen->client.match_state["ready"] = false;
  screen->client.match_state["left"] = 25.0;
  screen->_clock(screen->client.match_state, false);
  EXPECT_EQ(pick->_confirm->text(), "Играть   ·   3 × 3   ·   25 с");
  // The team stage changes the caption by itself: stage 2 puts the final in front of the same
  // button and seconds.
  screen->client.match_state["team_stage"] = 2;
  screen->_clock(screen->client.match_state, false);
  EXPECT_EQ(pick->_confirm->text(), "Финал   ·   Играть   ·   25 с");
}

TEST_F(OnlineMatchDriverTest, TheRoundResultsAndTheFinalPages) {
  Value results = table.snapshot("results", 50);
  results["left"] = 7.0;
  take(results);
  RoundResultsScreen* page = front<RoundResultsScreen>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->online_countdown, nullptr);
  EXPECT_EQ(page->online_countdown->text(), "Далее   ·   7 с");
  EXPECT_TRUE(screen->session->round_finished);

  struct Case {
    const char* what;
    bool friendly;
    Value record;
    std::string friendly_badge;
    std::string cup_badge;
  };
  // A friendly match gets its own badge and no cup badge. A technical loss outside a cup still
  // uses the cup badge's place, with its own text. Winning adds the champion part after the
  // points. Keep the technical row last, as the experience check after the loop reads the page it
  // leaves.
  const std::vector<Case> cases = {
      {"friendly", true, make_dict(), "Дружеская  ·  Без рейтинга", ""},
      {"cup champion", false, Value{{"cup", true}, {"won", true}, {"points", 12}}, "", "Кубок   ·   12 очк.   ·   Чемпион"},
      {"cup", false, Value{{"cup", true}, {"points", 5}}, "", "Кубок   ·   5 очк."},
      {"technical", false, Value{{"technical", true}}, "", "Техническое поражение"},
  };
  int turn = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new turn for each row makes the driver treat it as a new step and not as a refresh of the
    // final page already shown.
    Value end = table.snapshot("finished", turn++);
    end["friendly"] = c.friendly;
    end["record"] = c.record;
    take(end);
    EXPECT_NE(front<RunEndScreen>(), nullptr);
    auto* friendly = driver.find_as<engine::PanelContainer>("FriendlyBadge");
    EXPECT_EQ(friendly != nullptr, !c.friendly_badge.empty());
    auto* cup = driver.find_as<engine::PanelContainer>("CupBadge");
    EXPECT_EQ(cup != nullptr, !c.cup_badge.empty());
    if (cup != nullptr) {
      // Finding the panel by name does not prove its wording, so the tree is searched for a label
      // whose whole text equals the expected badge.
      const auto labels = driver.find_all([&](engine::Node& n) {
        auto* l = dynamic_cast<engine::Label*>(&n);
        return l != nullptr && l->text() == c.cup_badge;
      });
      EXPECT_FALSE(labels.empty()) << c.cup_badge;
    }
  }
  auto* earned = driver.find_as<engine::Label>("EarnedExperience");
  ASSERT_NE(earned, nullptr);
  // Read from the page of the last row: a technical loss states that no experience was earned.
  EXPECT_EQ(earned->text(), "Техническое поражение   ·   Без опыта");
}

// Season marks that record what the final page asked of them.
class FakeBadges : public LeagueBadges {
 public:
  // The test steers this answer through the snapshot: a "goal" entry is handed back as the
  // milestone, and without one the page gets whatever get_dict gives for a missing key. The
  // technical flag is noted so the test can see what the page passed in.
  Value milestone(const Value& snapshot, bool technical) override {
    asked_technical = technical;
    return get_dict(snapshot, "goal");
  }
  // Returns a bare control with a known name, so the test can tell by that name which of the two
  // badges the page asked for.
  std::unique_ptr<engine::Control> reward_badge(const Value& /*snapshot*/, const Value& /*goal*/,
                                                std::function<void(const Value&)> /*open*/) override {
    return std::make_unique<engine::Control>("RewardBadge");
  }
  std::unique_ptr<engine::Control> mixed(const Value& /*snapshot*/, bool /*technical*/,
                                         std::function<void()> /*open*/) override {
    return std::make_unique<engine::Control>("MixedBadge");
  }
  // Notes the league and the kind of ladder instead of drawing, so one string such as "Серебро
  // solo" shows both arguments.
  void decorate(engine::Button& /*button*/, const Value& /*snapshot*/, bool team, std::string_view league) override {
    decorated.push_back(std::string(league) + (team ? " team" : " solo"));
  }
  bool asked_technical = false;
  std::vector<std::string> decorated;
};

TEST_F(OnlineMatchDriverTest, TheRatingButtonAndTheSeasonBadgesOfAFinalPage) {
  // The test keeps its own share of the object, because it reads the recorded calls after the page
  // has used it through the installed scope.
  auto badges = std::make_shared<FakeBadges>();
  const LeagueBadges::Scope installed(badges);
  struct Case {
    const char* what;
    bool filled;
    bool goal;
    bool technical_row;
    std::string badge;
    bool rating;
    double rating_y;
  };
  // Computer seats at the table take the rating button away. A goal brings the reward badge in
  // both kinds of match and moves the rating button down by 28, from 96 to 124. The mixed badge
  // appears when there are computer seats and no goal.
  const std::vector<Case> cases = {
      {"rated, no goal", false, false, false, "", true, 96},
      {"rated, a goal reached", false, true, false, "RewardBadge", true, 124},
      {"computer seats, a goal", true, true, false, "RewardBadge", false, 0},
      {"computer seats, no goal, out by loss", true, false, true, "MixedBadge", false, 0},
  };
  int turn = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same fake serves all rows, so its list is emptied to leave just the calls of the page
    // built next.
    badges->decorated.clear();
    Value end = table.snapshot("finished", turn++);
    end["filled"] = c.filled;
    end["record"] = Value{{"points", 3}};
    if (c.goal) end["goal"] = Value{{"star", 4}};
    // Row 0 is the player's own seat here, so this is what the page must pass to milestone() as
    // technical.
    if (c.technical_row) end["participants"][0]["technical"] = true;
    // The two ladders disagree on purpose: the tooltip and the decoration must use the solo entry,
    // silver at place 12, and not the month's bronze.
    end["season"] = Value{{"month", Value{{"league", "Бронза"}, {"rank", 0}}},
                          {"match_ranks", Value{{"solo", Value{{"league", "Серебро"}, {"rank", 12}}}}}};
    take(end);
    EXPECT_EQ(badges->asked_technical, c.technical_row);
    for (const char* name : {"RewardBadge", "MixedBadge"}) {
      EXPECT_EQ(driver.find_as<engine::Control>(name) != nullptr, c.badge == name) << name;
    }
    auto* rating = driver.find_as<engine::Button>("RatingButton");
    ASSERT_EQ(rating != nullptr, c.rating);
    if (rating == nullptr) continue;
    EXPECT_EQ(rating->tooltip_text(), "Сезон и рейтинг   ·   Серебро   ·   Место 12");
    EXPECT_DOUBLE_EQ(rating->position().y, c.rating_y);
    EXPECT_EQ(badges->decorated, std::vector<std::string>{"Серебро solo"});
  }
}

TEST_F(OnlineMatchDriverTest, EveryReplayedDuelEqualsTheTablesFromThePublicRows) {
  Value msg = table.snapshot("battle", 70, 0);
  // All four pairs are live, so _duel accepts each index in the loop.
  msg["live_pairs"] = Value::array({0, 1, 2, 3});
  take(msg);
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    screen->_duel(index);
    frame();
    BattleScreen* battle = front<BattleScreen>();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->engine, nullptr);
    // Pair i is made of seats 2i and 2i + 1. For index 3 these are seats 6 and 7, and the seed is
    // 7001 + 6 = 7007.
    const TournamentSeat& a = table.game.participants[static_cast<std::size_t>(index * 2)];
    const TournamentSeat& b = table.game.participants[static_cast<std::size_t>(index * 2 + 1)];
    BattleEngine served;
    served.silent = true;
    // This engine gets the table's own seats, while the screen's engine was built from the
    // snapshot. Equal results show that the public rows carry all that the outcome of these duels
    // depends on.
    served.configure(a, b, table.game.active_schools, 7001 + index * 2, 2);
    const Value expected = served.simulate_to_end(BattleEngine::DEFAULT_TIME_LIMIT).to_value();
    EXPECT_EQ(battle->engine->simulate_to_end(BattleEngine::DEFAULT_TIME_LIMIT).to_value(), expected);
  }
}

TEST_F(OnlineMatchDriverTest, WatchingOtherDuelsOpensOnlyAfterTheOwnDuelEnds) {
  Value msg = table.snapshot("battle", 80, 0);
  msg["live_pairs"] = Value::array({0, 1, 3});
  take(msg);
  BattleScreen* battle = front<BattleScreen>();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(screen->_watch, 0);
  screen->_sync_watch_buttons();
  EXPECT_FALSE(screen->_spectate->is_visible());
  EXPECT_FALSE(screen->_choose_duel->is_visible());
  EXPECT_FALSE(screen->_my_duel->is_visible());

  // Setting this by hand stands in for the own duel running to its end, which is what unlocks the
  // watching buttons.
  battle->_result_shown = true;
  screen->_sync_watch_buttons();
  EXPECT_TRUE(screen->_spectate->is_visible());
  EXPECT_TRUE(screen->_choose_duel->is_visible());
  EXPECT_EQ(screen->_my_duel->text(), "Мой бой");
  EXPECT_EQ(screen->_next_pair(), 1);

  // The list: the live pairs not ended; a row greys once its duel ends.
  screen->_open_duels();
  auto* picker = dynamic_cast<DuelPicker*>(screen->_duel_popup);
  ASSERT_NE(picker, nullptr);
  // Three pairs were live, but the own pair 0 has shown its result, so the list holds 1 and 3. The
  // rows are keyed by pair index, not by position.
  EXPECT_EQ(picker->_rows.size(), 2u);
  ASSERT_TRUE(picker->_rows.count(3));
  EXPECT_EQ(text_of(picker->_rows[1]->find_child_as<engine::Label>("State")), "Смотреть");
  // Pair 3 drops out of the live list while the popup is open, and the sync has to update the
  // existing rows.
  screen->_live_pairs = {1};
  screen->_sync_watch_buttons();
  EXPECT_TRUE(picker->_rows[3]->is_disabled());
  EXPECT_EQ(text_of(picker->_rows[3]->find_child_as<engine::Label>("State")), "Завершена");
  // Emitting the signal goes past the button's disabled state, so this checks that the screen
  // itself refuses a finished duel.
  picker->_rows[3]->pressed.emit();
  EXPECT_EQ(screen->_watch, 0) << "a finished duel is refused";
  picker->_rows[1]->pressed.emit();
  EXPECT_EQ(screen->_watch, 1);
  // The popup is gone after the frame that follows a successful choice.
  frame();
  EXPECT_EQ(screen->_duel_popup, nullptr);

  // Watching the last live pair: nothing next; the own duel is a button away.
  screen->_sync_watch_buttons();
  // Only pair 1 is live and it is the one being watched, so the answer is -1 and the button for
  // the next duel hides.
  EXPECT_EQ(screen->_next_pair(), -1);
  EXPECT_FALSE(screen->_spectate->is_visible());
  EXPECT_TRUE(screen->_my_duel->is_visible());
  screen->_view_own();
  EXPECT_EQ(screen->_watch, 0);
}

TEST_F(OnlineMatchDriverTest, NextPairWrapsAroundAndNeverAnswersTheWatchedPair) {
  // Seat 7 sits in pair 3. With 0 and 3 live, the search after 3 runs off the end of the four
  // pairs and starts again at 0.
  Value msg = table.snapshot("battle", 90, 7);
  msg["live_pairs"] = Value::array({0, 3});
  take(msg);
  EXPECT_EQ(screen->_watch, 3);
  front<BattleScreen>()->_result_shown = true;
  EXPECT_EQ(screen->_next_pair(), 0);
  // With the watched pair as the only live one, a full turn finds nothing else, and -1 says so.
  screen->_live_pairs = {3};
  EXPECT_EQ(screen->_next_pair(), -1);
  screen->_duel(9);
  EXPECT_EQ(screen->_watch, 3) << "an index beyond the pairs is ignored";
}

TEST_F(OnlineMatchDriverTest, AFrozenReplayIsRebuiltAtTheServersTimeByTheNextClock) {
  Value msg = table.snapshot("battle", 100, 0);
  msg["live_pairs"] = Value::array({0, 1});
  take(msg);
  BattleScreen* first = front<BattleScreen>();
  ASSERT_NE(first, nullptr);
  // A paused clock, through the dispatcher, freezes it.
  screen->_receive(Value{{"type", "clock"}, {"id", "t1"}, {"turn", 100}, {"paused", true}, {"elapsed", 4.0},
                         {"left", 30.0}});
  EXPECT_FALSE(first->is_processing());
  EXPECT_EQ(front<BattleScreen>(), first);
  screen->_sync_watch_buttons();
  EXPECT_FALSE(screen->_spectate->is_visible());
  // The next clock rebuilds it at the server's time, though the dispatcher
  // resumes the screen first.
  screen->_receive(Value{{"type", "clock"}, {"id", "t1"}, {"turn", 100}, {"elapsed", 9.0}, {"left", 25.0}});
  BattleScreen* rebuilt = front<BattleScreen>();
  ASSERT_NE(rebuilt, nullptr);
  // The replay is a new screen, not the old one moved forward. The server's 9.0 seconds becomes
  // its time, and the same pair stays in view.
  EXPECT_NE(rebuilt, first);
  EXPECT_TRUE(rebuilt->is_processing());
  EXPECT_DOUBLE_EQ(screen->_last_time, 9.0);
  EXPECT_EQ(screen->_watch, 0);

  // A lost link stops it the same way; the frames in between mark it frozen.
  frame();
  screen->_pause_match(true);
  // A frame has to pass while the match is paused, since it is there that the replay is noted as
  // frozen. The clock after the resume then rebuilds it.
  frame(0.5);
  screen->_pause_match(false);
  screen->_receive(Value{{"type", "clock"}, {"id", "t1"}, {"turn", 100}, {"elapsed", 14.0}, {"left", 20.0}});
  EXPECT_NE(front<BattleScreen>(), rebuilt);
  frame();
  // An ordinary clock leaves a running replay alone.
  BattleScreen* running = front<BattleScreen>();
  // One second has passed on both sides, and nothing was paused, so the clock must not swap the
  // screen under the viewer.
  screen->_receive(Value{{"type", "clock"}, {"id", "t1"}, {"turn", 100}, {"elapsed", 15.0}, {"left", 19.0}});
  EXPECT_EQ(front<BattleScreen>(), running);
}

TEST_F(OnlineMatchDriverTest, ASupportUpdateOfAnotherTurnMatchOrTeamChangesNothing) {
  for (std::size_t i = 0; i < table.game.participants.size(); ++i) {
    // Even seats form one team and odd seats the other, so seat 2 is a team-mate of seat 0 and
    // seat 3 is not. This has to be set before the snapshot is made.
    table.game.participants[i].extra["team"] = static_cast<int64_t>(i % 2);
  }
  Value msg = table.snapshot("shop", 110, 0);
  msg["teams"] = true;
  take(msg);
  ASSERT_NE(front<ShopScreen>(), nullptr);
  struct Case {
    const char* what;
    Value update;
    bool taken;
  };
  // Each refused row is wrong in a single point: the turn, the match id or the team. The accepted
  // row also sends opening_direct as the number 1 instead of a boolean.
  const std::vector<Case> cases = {
      {"another turn", Value{{"id", "t1"}, {"turn", 109}, {"seat", 2}, {"support_request", true}}, false},
      {"another match", Value{{"id", "t9"}, {"turn", 110}, {"seat", 2}, {"support_request", true}}, false},
      {"the other team", Value{{"id", "t1"}, {"turn", 110}, {"seat", 3}, {"support_request", true}}, false},
      {"a team-mate", Value{{"id", "t1"}, {"turn", 110}, {"seat", 2}, {"support_request", true}, {"support_intent", 4},
                            {"opening_direct", 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen->_support_update(c.update);
    const int64_t seat = get_int(c.update, "seat", -1);
    // An accepted update has to land in two places, the link's stored row and the mirrored seat of
    // the session, and a refused one in neither.
    const Value* row = MatchMirror::row(screen->client.match_state, seat);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(get_bool(*row, "support_request", false), c.taken);
    const Participant* mirrored = MatchMirror::seat(*screen->session, seat);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(get_bool(mirrored->extra, "support_request", false), c.taken);
    if (c.taken) {
      EXPECT_EQ(get_int(*row, "support_intent", -1), 4);
      // The default is true, so the check passes only if a real false was stored: the number 1
      // must not count as yes, and a missing field would fail as well.
      EXPECT_EQ(get_bool(*row, "opening_direct", true), false) << "only exactly true counts";
    }
  }
}

TEST_F(OnlineMatchDriverTest, ABuyCarriesTheDealOfTheRowTheShopShowed) {
  // A real link is needed here, because the action has to travel to the scripted server to be
  // inspected.
  connected();
  // Set before the snapshot is sent, so the shop shows deal 3 and the purchase can be compared
  // with it.
  table.game.participants[0].shop_deals = 3;
  scripted.send(table.snapshot("shop", 120, 0));
  ASSERT_TRUE(until([this] { return get_string(screen->client.match_state, "id", "") == "t1"; }));
  // The test waits until the link holds the message and then runs the driver on it, so the shop
  // exists whatever the screen did on arrival.
  screen->_match(screen->client.match_state);
  frame();
  ShopScreen* shop = front<ShopScreen>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->session->get_player().shop_deals.value_or(-1), 3);
  shop->online_action("buy", Value(1));
  EXPECT_TRUE(screen->client.inflight);
  ASSERT_TRUE(until([this] { return scripted.count("action") > 0; }));
  // Other kinds of message may have been received as well, so the action is looked up by type and
  // not by position.
  const auto sent = std::find_if(scripted.received.begin(), scripted.received.end(),
                                 [](const Value& m) { return get_string(m, "type", "") == "action"; });
  EXPECT_EQ(get_string(*sent, "verb", ""), "buy");
  EXPECT_EQ(get_int(*sent, "deal", -1), 3);
  EXPECT_EQ(get_int(*sent, "value", -1), 1);
  // While it is in flight nothing more goes out, and the shop says so only
  // when nothing is in flight.
  shop->_toast_label->set_text("");
  // The buy is still unanswered, so this command is dropped without a word.
  screen->_send("sell", Value(0));
  EXPECT_EQ(shop->_toast_label->text(), "");
  screen->client.inflight = false;
  // Now nothing is in flight and the pause is what stops the command. The player would otherwise
  // see no reaction at all, so the shop shows the failure.
  screen->client.match_state["paused"] = true;
  screen->_send("reroll", Value(0));
  EXPECT_EQ(shop->_toast_label->text(), "Команду не удалось отправить");
}

}  // namespace
}  // namespace velkor
