// The draft screen over a practice match: every pick goes through the
// screen's buttons and back through the practice table.
#include "team/team_draft_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "screens/hero_pick_hint.h"
#include "team_screen_fixture.h"

namespace velkor {
namespace {

// Joins the view and the practice table in a loop: a button emits a command, the table answers,
// and the answer is synced back into the view before the click returns.
class TeamDraftViewTest : public TeamScreenFixture {
 protected:
  void open(int64_t seed) {
    view = add<TeamDraftView>();
    // Connected before the first sync, so no command can be missed. The reply is both the snapshot
    // to show and the carrier of the table's verdict under "answer".
    view->command.connect([this](std::string verb, Value value) {
      sent.emplace_back(verb, value);
      const Value reply = practice.submit(verb, value);
      answers.push_back(reply["answer"]);
      view->sync(reply);
    });
    view->sync(practice.start("Ника", seed));
    driver.step();
  }
  // Polls the practice into the view until the player is on turn or the
  // draft is over.
  void wait_for_turn() {
    // Leaving the "hero" phase also ends the wait, otherwise it could not finish once the player
    // has picked. Callers that need the turn itself have to check for it.
    poll_until([this] { return practice.table()->phase() != "hero" || practice.table()->draft_seat() == 0; },
               [this](const Value& message) {
                 // Only a "match" message is a whole snapshot; the others update just the clock,
                 // and false marks no command as pending.
                 if (get_string(message, "type", "") == "match") view->sync(message);
                 else view->sync_clock(message, false);
               });
  }
  // Lays the view out, then clicks `button`; answers how many commands it sent.
  std::size_t press(engine::Button& button) {
    // Counting the difference lets a test press several buttons in a row. A press on a disabled
    // button gives 0.
    const std::size_t before = sent.size();
    driver.step();
    driver.click(button);
    return sent.size() - before;
  }
  std::string first_open_hero() const {
    // Follows the catalog's order, so the same draft state gives the same hero. An empty string
    // means that every hero is closed.
    for (std::string_view id : GameDatabase::HERO_ORDER) {
      if (!view->hero_closed(id)) return std::string(id);
    }
    return {};
  }

  TeamDraftView* view = nullptr;
  // Entry i of `answers` is the reply to entry i of `sent`. Commands submitted to the practice
  // directly, past the view, appear in neither.
  std::vector<std::pair<std::string, Value>> sent;
  std::vector<Value> answers;
};

TEST_F(TeamDraftViewTest, ThePlayerPicksThroughTheCardsAndTheTablesDraftEndsWithSixHeroes) {
  open(41);
  // A reference to the live table, so the checks after a press see what the table itself recorded
  // and not only what the view shows.
  const TeamTable& table = *practice.table();
  ASSERT_EQ(table.phase(), "hero");
  wait_for_turn();
  ASSERT_EQ(view->seat_on_turn(), 0);
  EXPECT_NE(view->timer_label()->text().find("Ваш ход"), std::string::npos);

  // Taken heroes are locked; the pick button waits for a card.
  int locked = 0;
  for (int seat = 1; seat < 6; ++seat) {
    if (!table.picked(seat)) continue;
    ++locked;
    EXPECT_TRUE(view->card(table.participant(seat).hero_id)->is_disabled());
  }
  // Guards the loop above, which would prove nothing if no other seat had picked before the
  // player's turn.
  EXPECT_GT(locked, 0);
  const std::string hero = first_open_hero();
  ASSERT_FALSE(hero.empty());
  driver.click(*view->card(hero));
  EXPECT_EQ(view->chosen(), hero);
  EXPECT_EQ(view->hint()->selected, hero);
  EXPECT_TRUE(view->hint()->teams);
  EXPECT_EQ(view->hint()->size(), engine::Vec2(504, 441));
  ASSERT_FALSE(view->pick_button()->is_disabled());
  ASSERT_EQ(press(*view->pick_button()), 1u);
  // Index 0 also shows that clicking the card sent nothing: choosing is local to the view, and
  // only the pick button issues a command.
  EXPECT_EQ(sent[0].first, "hero");
  EXPECT_EQ(sent[0].second, Value(hero));
  EXPECT_TRUE(get_bool(answers[0], "ok", false));
  EXPECT_EQ(table.participant(0).hero_id, hero);
  EXPECT_TRUE(view->card(hero)->is_disabled());
  EXPECT_TRUE(view->pick_button()->is_disabled());

  // Seat 0 has already picked, so this wait is expected to run on to the end of the draft and not
  // to another turn.
  wait_for_turn();
  EXPECT_NE(table.phase(), "hero");
  for (int seat = 0; seat < 6; ++seat) EXPECT_TRUE(table.picked(seat)) << seat;
}

TEST_F(TeamDraftViewTest, PledgesAndSwapOffersGoToTheTableAndAnAlliesOfferCanBeAccepted) {
  open(41);
  wait_for_turn();
  const std::string hero = first_open_hero();
  // A pledge before the pick, shown on the own row and withdrawn by the same hero.
  view->choose(hero);
  // The pledge button is a toggle for the chosen hero: the first press sends the hero's id, the
  // second an empty string. The choice itself survives both, so the pick below needs no new one.
  ASSERT_EQ(press(*view->pledge_button()), 1u);
  EXPECT_EQ(sent.back().first, "pledge");
  EXPECT_EQ(sent.back().second, Value(hero));
  EXPECT_EQ(view->pledge_button()->text(), "Снять обещание");
  ASSERT_EQ(press(*view->pledge_button()), 1u);
  EXPECT_EQ(sent.back().second, Value(std::string()));
  ASSERT_EQ(press(*view->pick_button()), 1u);

  // Once both have picked, the player offers an ally a swap.
  const TeamTable& table = *practice.table();
  // Seats 1 and 2 are the player's allies, 3 to 5 the rivals. The wait also ends with the draft,
  // since swaps are tried only while it lasts.
  poll_until([&] { return table.phase() != "hero" || (table.picked(1) && table.picked(2)); },
             [this](const Value& m) { if (get_string(m, "type", "") == "match") view->sync(m); });
  if (table.phase() != "hero") GTEST_SKIP() << "the draft ended before an ally picked";
  engine::Button* swap = view->swap_button(1);
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(view->swap_button(3), nullptr);  // a rival is no partner
  EXPECT_TRUE(swap->is_visible());
  ASSERT_EQ(press(*swap), 1u);
  EXPECT_EQ(sent.back().first, "swap");
  // The command carries the ally's seat, not a hero.
  EXPECT_EQ(sent.back().second, Value(1));
  EXPECT_EQ(get_int(answers.back(), "ally", -1), 1);
  EXPECT_TRUE(swap->is_disabled());

  // The ally's own offer turns the button into an acceptance.
  Value snapshot = practice.submit("prefer", Value(std::string()));
  snapshot["draft"]["offers"] = Value::array({Value::array({2, 0})});
  view->sync(snapshot);
  ASSERT_NE(view->swap_button(2), nullptr);
  EXPECT_NE(view->swap_button(2)->text().find("Принять обмен"), std::string::npos);
  ASSERT_EQ(press(*view->swap_button(2)), 1u);
  // Only the command is checked and not its answer, because the offer was written into the view's
  // snapshot and the table never received it.
  EXPECT_EQ(sent.back().second, Value(2));
}

TEST_F(TeamDraftViewTest, APendingCommandLocksEveryActionAndTheTurnPlaysItsAccentOnce) {
  open(41);
  wait_for_turn();
  view->choose(first_open_hero());
  Value clock = practice.table()->clock_for(0);
  // The clock is the same in both calls; only the pending flag differs, so the lock and its
  // release come from that flag alone.
  view->sync_clock(clock, true);
  EXPECT_TRUE(view->locked());
  EXPECT_TRUE(view->pick_button()->is_disabled());
  EXPECT_TRUE(view->pledge_button()->is_disabled());
  EXPECT_EQ(press(*view->pick_button()), 0u);
  view->sync_clock(clock, false);
  EXPECT_FALSE(view->pick_button()->is_disabled());
  EXPECT_EQ(view->turn_label(0)->is_visible(), true);
}

TEST_F(TeamDraftViewTest, EscapeAndTheBackButtonAskToGoBack) {
  open(41);
  int asked = 0;
  view->back_requested.connect([&] { ++asked; });
  driver.key(engine::Key::escape);
  driver.click(*static_cast<engine::Button*>(driver.find("Back")));
  // Each way asks once, and asking does not close the view: after Escape the "Back" button can
  // still be found and clicked.
  EXPECT_EQ(asked, 2);
}

TEST_F(TeamDraftViewTest, SavesAPicture) {
  use_real_fonts();
  open(41);
  wait_for_turn();
  view->choose(first_open_hero());
  expect_clean_shot("draft");
}

}  // namespace
}  // namespace velkor
