/*
 * Checks that ServerCheckpoint::read brings a running team cup back from a saved value, and that
 * it turns down a value whose parts contradict each other. Each test starts from five_trios, wraps
 * the cup with checkpoint_with and hands the result to restore. The refusal test spoils one thing
 * at a time in a fresh wrapping and looks for a piece of the reason, so that a refusal for another
 * cause does not pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/grand_cup_state.h"
#include "server/server_checkpoint.h"
#include "server/team_cup_series.h"

namespace velkor {
namespace {

constexpr const char* CUP = "abcdefabcdefabcdefabcdef";

// Gives 64 characters that differ only in the last: player(0) ends in 'a', player(14) in 'o'.
std::string player(int i) { return std::string(63, 'a') + static_cast<char>('a' + i); }

// Five trios a quarterfinal into their cup: team 0 has lost to team 1.
TeamCupSeries five_trios() {
  std::vector<std::string> users;
  std::vector<TeamCupSquad> squads;
  for (int i = 0; i < 15; ++i) users.push_back(player(i));
  // Squads take the users in threes, in order: team 0 is players 0 to 2, team 1 players 3 to 5.
  // The tests rely on this when they pick a member by number.
  for (int t = 0; t < 5; ++t) squads.push_back(TeamCupSquad::named(t + 1, {}, {"a", "b", "c"}));
  TeamCupSeries cup = TeamCupSeries::create(CUP, users, squads, make_dict());
  cup.open_stage();
  return cup;
}

Value checkpoint_with(const Value& cup) {
  Value value = make_dict();
  value["version"] = "1.9.9";
  value["generation"] = std::string(32, '0');
  value["accounts"] = make_dict();
  for (int i = 0; i < 15; ++i) {
    // All fifteen members need an account, since a cup naming a player without one is refused.
    value["accounts"][player(i)] = {{"nick", "Игрок"}, {"rating", 1000}, {"crowns", 0}, {"history", make_array()}};
  }
  value["tables"] = make_dict();
  value["series"] = make_dict();
  value["team_series"] = {{CUP, cup}};
  return value;
}

// Only the verdict, the restored state and the reason matter here; the rewrite flag and the
// unfinished text are dropped.
bool restore(const Value& value, ServerState& state, std::string& why) {
  bool rewrite = false;
  std::string unfinished;
  return ServerCheckpoint::read(value, state, rewrite, unfinished, why);
}

TEST(TeamCupCheckpoint, APendingPauseRestartsAndTheMembersReturn) {
  TeamCupSeries cup = five_trios();
  // The booking happens late on the old clock, at 900.0, so a saved time taken over unchanged
  // could not equal the bare STAGE_PAUSE expected below.
  cup.book(0, false, {0, 2}, 900.0);
  ServerState state;
  std::string why;
  ASSERT_TRUE(restore(checkpoint_with(cup.to_value()), state, why)) << why;
  const Value& back = state.team_series.at(CUP);
  EXPECT_EQ(back["next"], TeamCupSeries::STAGE_PAUSE);  // the server clock starts again at 0
  EXPECT_EQ(back["active"], Value({1, 2, 3, 4}));
  EXPECT_FALSE(state.team_members.contains(player(0)));  // team 0 is out
  EXPECT_EQ(state.team_members.at(player(3)), CUP);
  // Fifteen players less the three of team 0.
  EXPECT_EQ(state.team_members.size(), 12u);
}

// One state serves all five refusals, so the closing check also shows that no refused value left a
// team cup behind.
TEST(TeamCupCheckpoint, RefusesUnknownPlayersAndPlayersOfTwoCups) {
  const Value cup = five_trios().to_value();
  ServerState state;
  std::string why;
  Value unknown = checkpoint_with(cup);
  unknown["accounts"].erase(player(14));
  EXPECT_FALSE(restore(unknown, state, why));
  EXPECT_NE(why.find("unknown account"), std::string::npos);

  Value twice = checkpoint_with(cup);
  GrandCupState grand;
  grand.id = "g1";
  // Naming the key is enough to create the entry, which puts player 2 into both cups.
  grand.score[player(2)];
  twice["series"]["g1"] = grand.to_value();
  EXPECT_FALSE(restore(twice, state, why));
  EXPECT_NE(why.find("another cup"), std::string::npos);

  Value half = checkpoint_with(cup);  // a series record missing its pause and marks
  half["series"]["g1"] = {{"id", "g1"}, {"stage", 0}, {"score", make_dict()}};
  EXPECT_FALSE(restore(half, state, why));
  EXPECT_NE(why.find("grand cup g1"), std::string::npos);

  Value strangers = checkpoint_with(cup);  // a cup room holding someone outside the cup
  // Player 3 belongs to the cup, so "outsider" is the only reason to refuse the room.
  strangers["team_series"][CUP]["friend_rooms"] = {{"ABCDEF", Value::array({player(3), "outsider"})}};
  EXPECT_FALSE(restore(strangers, state, why));
  EXPECT_NE(why.find("rooms"), std::string::npos);

  Value broken = checkpoint_with(cup);
  broken["team_series"][CUP]["stage"] = 5;
  EXPECT_FALSE(restore(broken, state, why));
  EXPECT_NE(why.find("stage"), std::string::npos);
  EXPECT_TRUE(state.team_series.empty());  // nothing was taken
}

}  // namespace
}  // namespace velkor
