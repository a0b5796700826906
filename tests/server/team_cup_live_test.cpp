// The 3 × 3 team cup on the real server: trios of test seats play its
// bracket of team tables from the launch to the final.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cup_rig.h"
#include "net/return_state.h"
#include "server/services/cup_service_live.h"
#include "server/services/live_table_service.h"
#include "server/table.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::TestClient;

// Runs a whole server through the rig, with helpers that read its state and the clients' mail.
// Tables and series are owned by the server, so pointers and references to them must not be kept
// across restart() or past the end of the cup.
class TeamCupLive : public ::testing::Test {
 protected:
  void start(int players) {
    ASSERT_EQ(rig.start(), Error::ok);
    // These are the two message types the tests read back from the clients.
    rig.keep = {"team_bracket", "lobby"};
    ASSERT_TRUE(rig.sign_in(players, 'e'));
  }
  void TearDown() override {
    rig.clients.clear();
    rig.server.reset();
  }

  LiveCupService& cups() { return *test::service_of<LiveCupService>(*rig.server); }
  const ServerState& state() { return rig.server->state(); }
  // The cup's tables, by match index.
  std::map<int64_t, const Table*> cup_tables() {
    std::map<int64_t, const Table*> found;
    for (const auto& [id, saved] : state().tables) {
      const Table* table = test::service_of<LiveTableService>(*rig.server)->table(id);
      if (table != nullptr && has_member(table->d, "team_series")) found[get_int(table->d, "team_game", -1)] = table;
    }
    return found;
  }
  std::vector<std::string> users_of(const Table& table) {
    std::vector<std::string> users;
    for (const Value& user : get_array(table.d, "users")) users.push_back(as_string(user, ""));
    return users;
  }
  // Team t owns the keys 3t to 3t + 2 in launch order, so teams 0 and 1 give keys 0 to 5.
  std::vector<std::string> trios(std::initializer_list<int> teams) {
    std::vector<std::string> keys;
    for (const int team : teams) {
      for (int i = 0; i < 3; ++i) keys.push_back(rig.keys[static_cast<std::size_t>(team * 3 + i)]);
    }
    return keys;
  }
  // Counts over everything the client has received so far, so the number is cumulative and not per
  // stage.
  int brackets(std::size_t player, bool final) {
    int n = 0;
    for (const Value& message : rig.clients[player]->received) {
      n += get_string(message, "type", "") == "team_bracket" && get_bool(message, "finished", false) == final;
    }
    return n;
  }

  // Launches a cup of five trios and plays until `reached` holds.
  template <class Reached>
  std::string play_until(Reached reached) {
    start(15);
    // EXPECT is used because a fatal assertion can't stand in a function that returns a value.
    EXPECT_TRUE(cups().launch_team_cup(rig.keys));
    const std::string id = state().team_series.begin()->first;
    // The condition gets a dereferenced series, so it has to come true before the cup ends and
    // team_cup() returns null.
    EXPECT_TRUE(rig.run_until([&] { return reached(*cups().team_cup(id)); }, 2.0, 4000));
    rig.frame(0.0);  // the booked step is on the disk
    return id;
  }
  // A crash, and the server started again on its files, nobody online.
  void restart() {
    rig.clients.clear();
    rig.server.reset();
    ASSERT_EQ(rig.start(), Error::ok);
  }

  test::CupServer rig;
};

TEST_F(TeamCupLive, FiveTriosPlayFromTheLaunchToTheFinalBracket) {
  start(15);
  ASSERT_TRUE(cups().launch_team_cup(rig.keys));
  ASSERT_EQ(state().team_series.size(), 1u);
  const std::string id = state().team_series.begin()->first;
  EXPECT_EQ(id.size(), 24u);
  const TeamCupSeries& cup = *cups().team_cup(id);
  EXPECT_EQ(cup.stage, 0) << "five trios start at the quarterfinals";
  // Five teams in eight places leave three byes, so the first stage has four matches and only
  // match 0 needs a table.
  ASSERT_EQ(cup.matches.size(), 4u);
  EXPECT_FALSE(cup.matches[0].bye);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(cup.matches[i].bye) << "teams 2, 3 and 4 wait with byes";
  EXPECT_EQ(cup.squads[0].name, "Тройка 1");
  EXPECT_EQ(cup.squads[4].name, "Тройка 5");
  auto tables = cup_tables();
  ASSERT_EQ(tables.size(), 1u);
  const Table& quarter = *tables.at(0);
  EXPECT_EQ(users_of(quarter), trios({0, 1}));
  EXPECT_TRUE(quarter.teams());
  // The default is the opposite of the expected value, so the key must be stored explicitly as
  // false.
  EXPECT_FALSE(get_bool(quarter.d, "cup", true));
  EXPECT_EQ(get_string(quarter.d, "team_series", ""), id);
  EXPECT_EQ(get_int(quarter.d, "team_stage", -1), 0);
  for (const std::string& key : rig.keys) EXPECT_EQ(state().team_members.at(key), id);
  rig.frame(0.0);
  EXPECT_EQ(brackets(0, false), 0) << "a seated trio sees its table, not the bracket";
  ASSERT_GE(brackets(6, false), 1) << "a waiting trio sees the bracket";
  // Player 6 is the first of team 2, which is why "mine" is 2. The newest kept message must be the
  // bracket itself.
  const Value& waiting = rig.clients[6]->received.back();
  EXPECT_EQ(get_int(waiting, "mine", -1), 2);
  EXPECT_EQ(get_int(waiting, "pending", -1), 1);
  EXPECT_EQ(get_int(waiting, "seconds", 0), -1) << "no stage pending while one is played";
  EXPECT_EQ(waiting["matches"].size(), 4u);

  // The semifinals open 10 s after the quarterfinal: its winner against team 2, then 3 against 4.
  ASSERT_TRUE(rig.run_until([&] { return cups().team_cup(id)->stage == 1; }, 2.0, 4000));
  // Looked up again after the stage change instead of relying on the earlier reference.
  const TeamCupSeries& semis = *cups().team_cup(id);
  const int64_t quarter_winner = semis.matches[0].winner;
  ASSERT_TRUE(quarter_winner == 0 || quarter_winner == 1);
  // Match 0 was between teams 0 and 1, so the loser is the other of the two; the formula holds for
  // no other match.
  const int64_t quarter_loser = 1 - quarter_winner;
  // Matches are appended and never replaced: four of the quarterfinals, then two of the
  // semifinals. Winners pair up in match order, 0 with 1 and 2 with 3.
  ASSERT_EQ(semis.matches.size(), 6u);
  EXPECT_EQ(semis.matches[4].a, quarter_winner);
  EXPECT_EQ(semis.matches[4].b, 2);
  EXPECT_EQ(semis.matches[5].a, 3);
  EXPECT_EQ(semis.matches[5].b, 4);
  EXPECT_EQ(cup_tables().size(), 2u);
  for (int i = 0; i < 3; ++i) {
    const std::size_t player = static_cast<std::size_t>(quarter_loser * 3 + i);
    EXPECT_FALSE(state().team_members.contains(rig.keys[player])) << "the losing trio leaves";
    EXPECT_EQ(brackets(player, true), 1) << "and gets its final bracket";
  }

  // The series is gone once this holds, so cup and semis must not be read below.
  ASSERT_TRUE(rig.run_until([&] { return cups().team_cup(id) == nullptr; }, 2.0, 8000)) << "the cup ends";
  rig.frame(0.0);
  EXPECT_TRUE(state().team_series.empty()) << "a finished cup is removed";
  EXPECT_TRUE(state().team_members.empty());
  for (std::size_t player = 0; player < rig.keys.size(); ++player) {
    // Also covers the trios that left early: the end of the cup must not send them a second final
    // bracket. The count of one guarantees that the search below finds a message.
    ASSERT_EQ(brackets(player, true), 1) << "every trio gets one final bracket";
    const Value* last = nullptr;
    for (const Value& message : rig.clients[player]->received) {
      if (get_bool(message, "finished", false)) last = &message;
    }
    EXPECT_TRUE(has_member(*last, "nick")) << "with the profile fields";
    EXPECT_TRUE(has_member(*last, "record")) << "and the player's newest record";
  }
  // The streamed text is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(rig.log.errors.empty()) << rig.log.errors.front();
}

// A trio knocked out in the quarterfinal keeps the whole cup as its missed
// result: the series, the stage it reached and the experience of its games.
TEST_F(TeamCupLive, AQuarterfinalLoserMissesTheCupsResultNotTheTables) {
  start(15);
  // Set for all the players before the launch, since either of the two playing trios may lose.
  for (const std::string& key : rig.keys) rig.server->state().accounts.edit(key)->rest["mail_digest"] = "linked";
  ASSERT_TRUE(cups().launch_team_cup(rig.keys));
  const std::string id = state().team_series.begin()->first;
  ASSERT_TRUE(rig.run_until([&] { return cups().team_cup(id)->stage == 1; }, 2.0, 4000));
  rig.frame(0.0);
  const int64_t loser = 1 - cups().team_cup(id)->matches[0].winner;
  for (int i = 0; i < 3; ++i) {
    const std::size_t player = static_cast<std::size_t>(loser * 3 + i);
    const AccountRecord& account = *state().accounts.find(rig.keys[player]);
    const Value& missed = member(account.rest, "unread_result");
    ASSERT_TRUE(missed.is_object()) << player;
    // The id is the cup's and not that of the table the trio lost at.
    EXPECT_EQ(missed["id"], id);
    EXPECT_EQ(missed["cup"], true);
    EXPECT_EQ(missed["teams"], true);
    EXPECT_EQ(get_int(missed, "stage", -1), 0);
    ASSERT_FALSE(account.history.empty());
    EXPECT_EQ(get_string(account.history[0], "team_series", ""), id);
    // The trio played a single game, so the cup's experience must equal the reward in its newest
    // history entry.
    EXPECT_EQ(missed["xp"], get_int(get_dict(account.history[0], "reward"), "xp", 0)) << "the one game it played";
    EXPECT_EQ(ReturnState::outcome(missed), "Четвертьфинал");
    EXPECT_EQ(ReturnState::mode(missed), "Кубок 3×3");
    // What the player's lobby shows once the trio is free again.
    const Value* lobby = test::last_of(*rig.clients[player], "lobby");
    ASSERT_NE(lobby, nullptr);
    // The lobby carries the same record as the account, compared whole.
    EXPECT_EQ(member(*lobby, "unread_result"), missed);
  }
}

TEST_F(TeamCupLive, AWrongCountIsLoggedAndFreesThePlayers) {
  // Ten players can't be split into trios, so the launch must refuse them.
  start(10);
  rig.frame(0.0);
  std::vector<int> lobbies;
  // Lobby records may have arrived before the launch, so the check at the end is against these
  // counts and not against zero.
  for (auto& client : rig.clients) lobbies.push_back(client->count("lobby"));
  EXPECT_FALSE(cups().launch_team_cup(rig.keys));
  rig.frame(0.0);
  EXPECT_TRUE(rig.log.has_error("Team cup not started: 10 players"));
  EXPECT_TRUE(state().team_series.empty());
  EXPECT_TRUE(state().team_members.empty());
  for (std::size_t i = 0; i < rig.clients.size(); ++i) {
    EXPECT_GT(rig.clients[i]->count("lobby"), lobbies[i]) << "a fresh lobby record, free to search again";
  }
}

TEST_F(TeamCupLive, ARestartDuringAStageKeepsTheEliminatedTriosOut) {
  const std::string id = play_until([](const TeamCupSeries& cup) { return cup.stage == 1; });
  // A copy, because restart() destroys the server that owns the series.
  const TeamCupSeries before = *cups().team_cup(id);
  const int64_t out = 1 - before.matches[0].winner;
  restart();
  const TeamCupSeries* cup = cups().team_cup(id);
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ(cup->matches, before.matches);
  EXPECT_EQ(cup->active, before.active);
  // A negative time means that no pause is running; the semifinals are still being played.
  EXPECT_EQ(cup->next, -1.0);
  // Fifteen players less the eliminated trio.
  EXPECT_EQ(state().team_members.size(), 12u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(state().team_members.contains(rig.keys[static_cast<std::size_t>(out * 3 + i)]));
  }
  EXPECT_EQ(cup_tables().size(), 2u) << "both semifinals run on";
}

TEST_F(TeamCupLive, ARestartDuringAStagePauseReopensItForTenSeconds) {
  // The time of the next stage is set once the quarterfinal is booked, while the stage number is
  // still 0.
  const std::string id = play_until([](const TeamCupSeries& cup) { return cup.next >= 0.0; });
  restart();
  const TeamCupSeries* cup = cups().team_cup(id);
  ASSERT_NE(cup, nullptr);
  // The pause starts over from the restarted server's time; what was left of the old one is not
  // carried on.
  EXPECT_DOUBLE_EQ(cup->next, rig.server->now() + TeamCupSeries::STAGE_PAUSE);
  EXPECT_TRUE(cup_tables().empty());
  rig.frame(5.0);
  EXPECT_EQ(cups().team_cup(id)->stage, 0) << "the pause is not over yet";
  // 5 s + 5 s reach the ten exactly, and a deadline that is just reached already opens the stage.
  rig.frame(5.0);
  EXPECT_EQ(cups().team_cup(id)->stage, 1);
  EXPECT_EQ(cup_tables().size(), 2u) << "the semifinals open";
}

}  // namespace
}  // namespace velkor
