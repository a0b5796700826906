// The results of a practice round and of the match, and the finish replay
// opened from them.
#include "team/team_results.h"

#include <gtest/gtest.h>

#include "battle/team_round_report.h"
#include "battle/team_sim.h"
#include "engine/button.h"
#include "engine/label.h"
#include "screens/finish_replay.h"
#include "screens/team_mode_link.h"
#include "team/team_battle_mirror.h"
#include "team_screen_fixture.h"

namespace velkor {
namespace {

// Keeps two moments of one round: the battle's opening, needed for the replay and the lives
// before, and its results, from which the page is set up.
class TeamResultsTest : public TeamScreenFixture {
 protected:

  // The session as a results snapshot mirrors it, its team history the archive.
  std::unique_ptr<GameSession> mirrored(const Value& snapshot) {
    // A failed mirror is reported here and returned as null, so a caller has to check the pointer
    // before using it.
    auto model = TeamBattleMirror::session(snapshot);
    EXPECT_NE(model, nullptr);
    if (!model) return model;
    // The page takes its round from the session's history; with an empty history its setup fails.
    for (const Value& round : get_array(practice.table()->d, "archive")) model->team_history.push_back(round);
    return model;
  }
  // Plays to the first round's results, keeping the round's start.
  void to_first_results() {
    // The function returns void because the ASSERT macros can only be used in such functions.
    latest = practice.start("Ника", 23);
    stay_in_results = true;
    const Value battle = play_until([](const Value& s) { return phase_is(s, "battle"); });
    // The lives have to be taken from the battle snapshot: by the time of the results the table
    // already holds the lives after the round.
    battle_health = get_array(battle, "health");
    start = TeamBattleMirror::session(battle);
    ASSERT_NE(start, nullptr);
    results = play_until([](const Value& s) { return phase_is(s, "results"); });
    ASSERT_TRUE(phase_is(results, "results"));
    session = mirrored(results);
    ASSERT_NE(session, nullptr);
  }

  Value battle_health;
  Value results;
  // Mirrored from the battle's opening and shared with the page as its replay start, while
  // `session` mirrors the results.
  std::shared_ptr<GameSession> start;
  std::unique_ptr<GameSession> session;
};

TEST_F(TeamResultsTest, TheRoundPageNamesTheWinnerTheLivesAndThreeFactsPerTeam) {
  to_first_results();
  auto* page = add<TeamResults>();
  page->replay_start = start;
  ASSERT_TRUE(page->setup(*session, results));
  // The archived round is parsed separately, giving the expected winner without asking the page.
  TeamRoundReport round;
  ASSERT_EQ(TeamRoundReport::from_value(get_array(practice.table()->d, "archive")[0], round), Error::ok);
  EXPECT_FALSE(page->final_page());
  EXPECT_NE(page->title_label()->text().find(std::string(TeamSim::TEAM_NAMES[static_cast<std::size_t>(round.round_winner)])),
            std::string::npos);
  // Before: the lives the battle started with; after: the table's.
  EXPECT_EQ(Value::array({page->lives_before()[0], page->lives_before()[1]}), battle_health);
  EXPECT_EQ(page->lives_after()[0], practice.table()->health(0));
  EXPECT_EQ(page->lives_after()[1], practice.table()->health(1));
  // Two facts are the least a team gets; the third depends on what happened in the round.
  for (int team = 0; team < 2; ++team) {
    EXPECT_GE(page->facts(team).size(), 2u) << team;
    EXPECT_LE(page->facts(team).size(), 3u) << team;
  }
  // The winner dealt at least one fall, so its third fact is one.
  EXPECT_EQ(page->facts(round.round_winner).size(), 3u);

  driver.step();
  EXPECT_TRUE(page->replay_button()->is_visible());
  EXPECT_TRUE(page->continue_button()->is_visible());
  EXPECT_FALSE(page->again_button()->is_visible());
  int go_on = 0;
  page->continue_requested.connect([&] { ++go_on; });
  driver.click(*page->continue_button());
  EXPECT_EQ(go_on, 1);
  Value clock = make_dict();
  // The remaining time is rounded up: 4.2 is shown as 5.
  clock["left"] = 4.2;
  page->sync_clock(clock);
  EXPECT_EQ(page->timer_label()->text(), "Следующий раунд через 5 с");
}

TEST_F(TeamResultsTest, TheFinishReplayShowsTheRoundsEndFromItsStart) {
  to_first_results();
  auto* page = add<TeamResults>();
  page->replay_start = start;
  ASSERT_TRUE(page->setup(*session, results));
  driver.step();
  driver.click(*page->replay_button());
  auto* replay = static_cast<FinishReplay*>(driver.find(FinishReplay::NAME));
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->caption(), nullptr);  // the team form
  // The replay has to end where the reported round ended, so its end time is compared with the
  // duration up to rounding error.
  EXPECT_NEAR(replay->end_time(), page->report().duration, 1e-9);
  ASSERT_TRUE(driver.run_until([&] { return replay->ended(); }, 30.0, 0.05));
  EXPECT_TRUE(replay->sim()->finished);
  // The cast holds only because this replay runs a team battle. Reaching the same winner shows
  // that the replayed round agrees with the report.
  EXPECT_EQ(static_cast<TeamSim*>(replay->sim())->winner_team, page->report().round_winner);
  // A second one is refused while the first is open.
  EXPECT_EQ(page->watch_end(), nullptr);
  // Closing takes effect by the next step, after which `replay` must not be touched.
  replay->close();
  driver.step();
  EXPECT_EQ(driver.find(FinishReplay::NAME), nullptr);
}

TEST_F(TeamResultsTest, OnlineWithoutTheRoundsStartThereIsNoReplayAndNoRoundNoPage) {
  to_first_results();
  auto* page = add<TeamResults>();
  Value online = results;
  // The copy differs from the practice snapshot only in this flag. Without it the continue button
  // is hidden, and with no replay start set there is nothing to watch.
  online["training"] = false;
  ASSERT_TRUE(page->setup(*session, online));
  driver.step();
  EXPECT_FALSE(page->replay_button()->is_visible());
  EXPECT_FALSE(page->continue_button()->is_visible());
  EXPECT_EQ(page->watch_end(), nullptr);
  // Emptying the history leaves no round to tell of, so setup returns false instead of showing a
  // blank page.
  session->team_history = make_array();
  EXPECT_FALSE(page->setup(*session, online));
}

TEST_F(TeamResultsTest, TheFinalPageOffersAnotherMatchAndTheLobby) {
  latest = practice.start("Ника", 23);
  const Value last = play_until([](const Value& s) { return phase_is(s, "finished"); });
  ASSERT_TRUE(phase_is(last, "finished"));
  auto model = mirrored(last);
  auto* page = add<TeamResults>();
  ASSERT_TRUE(page->setup(*model, last));
  EXPECT_TRUE(page->final_page());
  driver.step();
  EXPECT_TRUE(page->again_button()->is_visible());
  EXPECT_TRUE(page->lobby_button()->is_visible());
  EXPECT_FALSE(page->continue_button()->is_visible());
  // The default of -1 stands for no winner, and the check below keeps it from being used as an
  // index into the team names.
  const int winner = static_cast<int>(get_int(practice.table()->d, "winner", -1));
  ASSERT_GE(winner, 0);
  EXPECT_NE(page->title_label()->text().find(std::string(TeamSim::TEAM_NAMES[static_cast<std::size_t>(winner)])),
            std::string::npos);
  int again = 0;
  int lobby = 0;
  page->again_requested.connect([&] { ++again; });
  page->back_requested.connect([&] { ++lobby; });
  driver.click(*page->again_button());
  driver.click(*page->lobby_button());
  EXPECT_EQ(again, 1);
  EXPECT_EQ(lobby, 1);
  int acted = 0;
  // Once set, the action takes the place of the signal: the next click raises `acted` while
  // `again` stays at 1.
  page->again_action = [&] { ++acted; };
  driver.click(*page->again_button());
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(again, 1);
  // Practice brings no rating; a rated finish shows its line and reward.
  EXPECT_FALSE(page->badges_label()->is_visible());
  // The practice snapshot is copied and given a rated record, then the same page is set up again.
  // The badges were hidden a moment ago, so setup must be able to bring them back.
  Value rated = last;
  rated["record"] = Value{{"teams", true}, {"rated", true}, {"delta", 14}, {"rating", 1040}, {"xp", 90}};
  rated["reward"] = Value{{"xp", 90}};
  ASSERT_TRUE(page->setup(*model, rated));
  EXPECT_TRUE(page->badges_label()->is_visible());
  EXPECT_NE(page->badges_label()->text().find("90"), std::string::npos);
}

TEST_F(TeamResultsTest, SavesPictures) {
  use_real_fonts();
  to_first_results();
  auto* page = add<TeamResults>();
  // Given before setup, as the replay button clicked below depends on it.
  page->replay_start = start;
  ASSERT_TRUE(page->setup(*session, results));
  expect_clean_shot("results");
  driver.step();
  driver.click(*page->replay_button());
  expect_clean_shot("finish_replay", 2.0);
}

}  // namespace
}  // namespace velkor
