// A whole 3 × 3 practice match played on the team screens: the draft by its
// cards, every battle shown to its end, every round's results left by its
// button, and the final page.
#include <gtest/gtest.h>

#include <memory>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "team/team_battle.h"
#include "team/team_battle_mirror.h"
#include "team/team_draft_view.h"
#include "team/team_results.h"
#include "team_screen_fixture.h"

namespace velkor {
namespace {

class TeamPracticeFlowTest : public TeamScreenFixture {
 protected:
  static constexpr double FRAME = 0.25;

  // Takes down the screen shown and puts up the one `snapshot` asks for.
  void show(const Value& snapshot) {
    const std::string phase = get_string(snapshot, "phase", "");
    if (phase == shown_phase) return;
    // A battle is shown to its end before its results come up.
    if (battle != nullptr && battle->sim->finished) ++battles_ended;
    if (screen != nullptr) screen->queue_free();
    screen = nullptr;
    draft = nullptr;
    battle = nullptr;
    results = nullptr;
    shown_phase = phase;
    if (phase == "hero") {
      draft = add<TeamDraftView>();
      draft->command.connect([this](std::string verb, Value value) { pending = practice.submit(verb, value); });
      draft->sync(snapshot);
      screen = draft;
    } else if (phase == "battle") {
      start = TeamBattleMirror::session(snapshot);
      ASSERT_NE(start, nullptr);
      battle = add<TeamBattle>();
      ASSERT_TRUE(battle->setup(*start, snapshot));
      screen = battle;
      ++battles;
    } else if (phase == "results" || phase == "finished") {
      auto model = TeamBattleMirror::session(snapshot);
      ASSERT_NE(model, nullptr);
      model->team_history = get_array(snapshot, "team_history");  // the settled rounds, as the snapshot tells them
      results_model = std::move(model);
      results = add<TeamResults>();
      results->replay_start = start;
      ASSERT_TRUE(results->setup(*results_model, snapshot));
      results->continue_requested.connect([this] { pending = practice.submit(TeamTraining::CONTINUE, Value(0)); });
      screen = results;
      if (phase == "finished") finished = true;
    }
  }

  // One frame of the match: the screen's own step, the player's move on it,
  // the practice moving on.
  void frame() {
    const TeamTable& table = *practice.table();
    if (draft != nullptr && table.phase() == "hero" && table.draft_seat() == 0 && !draft->locked()) {
      for (std::string_view id : GameDatabase::HERO_ORDER) {
        if (draft->hero_closed(id)) continue;
        driver.click(*draft->card(id));
        break;
      }
      driver.click(*draft->pick_button());
    } else if (results != nullptr && !results->final_page()) {
      driver.click(*results->continue_button());
    } else if (table.phase() == "shop" && !get_bool(table.seat(0), "ready", false)) {
      pending = practice.submit("ready", Value(0));
      if (!get_bool(pending["answer"], "ok", false)) pending = practice.submit("relic", Value(get_array(table.seat(0), "relics")[0]));
    }
    Value message = std::exchange(pending, Value());
    if (!message.is_object()) message = practice.poll(FRAME);
    if (get_string(message, "type", "") == "match") {
      if (draft != nullptr && get_string(message, "phase", "") == "hero") draft->sync(message);
      show(message);
    } else if (message.is_object() && !message.empty()) {
      if (draft != nullptr) draft->sync_clock(message, false);
      if (battle != nullptr) battle->sync_clock(message);
      if (results != nullptr) results->sync_clock(message);
    }
    driver.step(FRAME);
  }

  engine::Control* screen = nullptr;
  TeamDraftView* draft = nullptr;
  TeamBattle* battle = nullptr;
  TeamResults* results = nullptr;
  std::string shown_phase;
  std::shared_ptr<GameSession> start;
  std::unique_ptr<GameSession> results_model;
  Value pending;
  int battles = 0;
  int battles_ended = 0;
  bool finished = false;
};

TEST_F(TeamPracticeFlowTest, AWholeMatchIsPlayedThroughTheScreens) {
  show(practice.start("Ника", 31));
  for (int i = 0; i < 40000 && !finished; ++i) frame();
  ASSERT_TRUE(finished);
  EXPECT_EQ(practice.table()->phase(), "finished");
  EXPECT_EQ(static_cast<std::size_t>(battles), get_array(practice.table()->d, "archive").size());
  EXPECT_GE(battles, 2);
  EXPECT_EQ(battles_ended, battles);
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->final_page());
  driver.step();
  EXPECT_TRUE(results->again_button()->is_visible());
  EXPECT_EQ(practice.table()->participant(0).hero_id.empty(), false);
}

}  // namespace
}  // namespace velkor
