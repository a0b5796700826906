// The bonds aimed at the player by its team-mates, and the line that says so.
#include "run/team_aid_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/team_sim.h"
#include "run/player_profile.h"

namespace velkor {
namespace {

// Six seats of a team match, the player on seat 1 of team 0.
GameSession team_match() {
  // Seats 0–2 get team 0 and seats 3–5 team 1 through the integer division. With the player on
  // seat 1, its team-mates sit on both sides of it, which lets the tests check the order of
  // givers.
  GameSession game;
  const char* heroes[] = {"solan", "ignis", "aurea", "volt", "kage", "orin"};
  for (int seat = 0; seat < 6; ++seat) {
    TournamentSeat p;
    p.id = seat;
    p.hero_id = heroes[seat];
    p.name = seat == 0 ? "Длинноеимяигрока" : "Боец" + std::to_string(seat);
    p.extra["team"] = seat / 3;
    game.participants.push_back(p);
  }
  game.player_id = 1;
  return game;
}

// Reduces gifts to the seats of their givers and keeps their order, so a comparison checks the
// order too.
std::vector<int64_t> givers(const std::vector<AidGift>& gifts) {
  std::vector<int64_t> seats;
  for (const AidGift& gift : gifts) seats.push_back(gift.giver.id);
  return seats;
}

TEST(TeamAidPlanTest, GiftsComeFromLivingConnectedTeamMatesWhoseLinkPointsAtThePlayer) {
  struct Case {
    const char* name;
    // Each link reads from giver to receiver: {2, 0} means that seat 2 helps seat 0, so it brings
    // the player on seat 1 nothing.
    TeamAidPlan::Links links;
    // A plain function pointer is enough because the lambdas capture nothing; nullptr leaves the
    // match as built.
    void (*change)(GameSession&);
    std::vector<int64_t> givers;
  };
  // A gift needs both ends in play: the table takes out the giver in some cases and the player in
  // others. Results follow the seats, not the order in which the links are written.
  const Case cases[] = {
      {"none", {}, nullptr, {}},
      {"one", {{0, 1}, {2, 0}}, nullptr, {0}},
      {"two in seat order", {{2, 1}, {0, 1}}, nullptr, {0, 2}},
      {"the other team", {{3, 1}, {4, 1}}, nullptr, {}},
      {"the player's own link", {{1, 1}}, nullptr, {}},
      {"an eliminated giver", {{0, 1}, {2, 1}}, [](GameSession& g) { g.participants[0].eliminated = true; }, {2}},
      {"a disconnected giver", {{0, 1}, {2, 1}}, [](GameSession& g) { g.participants[2].extra["disconnected"] = true; },
       {0}},
      {"a giver out on a technical loss", {{0, 1}, {2, 1}},
       [](GameSession& g) { g.participants[2].extra["technical"] = true; }, {0}},
      {"a giver without a bond", {{0, 1}, {2, 1}}, [](GameSession& g) { g.participants[0].hero_id = "nobody"; }, {2}},
      {"an eliminated player", {{0, 1}, {2, 1}}, [](GameSession& g) { g.participants[1].eliminated = true; }, {}},
      {"a disconnected player", {{0, 1}, {2, 1}},
       [](GameSession& g) { g.participants[1].extra["disconnected"] = true; }, {}},
  };
  for (const Case& c : cases) {
    GameSession game = team_match();
    if (c.change != nullptr) c.change(game);
    EXPECT_EQ(givers(TeamAidPlan::incoming(game, c.links)), c.givers) << c.name;
  }
}

TEST(TeamAidPlanTest, GiftsCarryTheBondAndTheSummaryNamesOneGiverOrTwo) {
  const GameSession game = team_match();
  const std::vector<AidGift> one = TeamAidPlan::incoming(game, {{0, 1}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].short_text, "Солнечная стража");
  EXPECT_EQ(one[0].full, "Даёт щит 90 на 5 с");
  EXPECT_EQ(PlayerProfile::display_name(one[0].giver), "Длинноеимяигрока");
  // The name on seat 0 has 16 letters. The summary keeps the first 11 and adds an ellipsis, while
  // display_name returns it whole.
  EXPECT_EQ(TeamAidPlan::summary(one), "Длинноеимяи…  →  вам   ·   Солнечная стража");

  const std::vector<AidGift> two = TeamAidPlan::incoming(game, {{0, 1}, {2, 1}});
  // Gifts come in seat order, so index 1 is seat 2, whose hero is aurea.
  EXPECT_EQ(two[1].full, TeamSim::bond("aurea")->text);
  EXPECT_EQ(TeamAidPlan::summary(two), "Помощь от двоих");
  EXPECT_EQ(TeamAidPlan::summary({}), "");

  AidGift read;
  // A gift must survive writing and reading back. The short_text field travels under the key
  // "short".
  ASSERT_EQ(AidGift::from_value(two[1].to_value(), read), Error::ok);
  EXPECT_EQ(read.to_value(), two[1].to_value());
  EXPECT_EQ(read.to_value()["short"], TeamSim::bond("aurea")->name);
  for (const char* key : {"giver", "short", "full"}) {
    Value damaged = two[1].to_value();
    // A number is the wrong type for each of the three keys. The value is built anew on each pass,
    // so just one key is damaged at a time, and the reader must also explain the refusal.
    damaged[key] = 5;
    std::string why;
    EXPECT_EQ(AidGift::from_value(damaged, read, &why), Error::invalid_data) << key;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace velkor
