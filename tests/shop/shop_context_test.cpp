/*
 * Checks two lookups that read a GameSession without a screen: the score against this round's
 * rival, drawn from the duel history, and the combo link between a card and a team mate's build.
 * The session is put in round 6 against seat 3, so hand-made records of rounds 1 to 5 count as
 * earlier meetings. Each refusal is checked by an empty result after changing the one fact that
 * should cause it.
 */
#include "shop/shop_context.h"

#include <gtest/gtest.h>

#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {
namespace {

BuildEntry owned(const std::string& id) {
  BuildEntry entry;
  entry.id = id;
  return entry;
}

class ShopContextTest : public ::testing::Test {
 protected:
  static constexpr int64_t RIVAL = 3;

  ShopContextTest() {
    game.setup_new_run(7, "Тест");
    game.start_run("ignis");
    game.round = 6;
    game.current_opponent_id = RIVAL;
    // Fire and lightning in play, every pool counted full.
    game.active_schools = {"fire", "lightning", "light", "ice", "blood", "shadow", "necro", "poison"};
    game.online = true;
  }

  // A participant id is also the index into participants, and it is not range-checked here.
  TournamentSeat& seat(int64_t pid) { return game.participants[static_cast<std::size_t>(pid)]; }

  // One meeting with the rival; HP of the player's and the rival's hero out of 100.
  DuelRecord meeting(int round, bool won, double my_hp, double their_hp, std::string reason = "death",
                     int my_side = 0) {
    DuelRecord record;
    record.round = round;
    record.opponent = RIVAL;
    record.won = won;
    record.reason = std::move(reason);
    record.my_side = my_side;
    Value mine = {{"participant_id", game.player_id}, {"hero_hp", my_hp}, {"hero_max_hp", 100.0}};
    Value theirs = {{"participant_id", RIVAL}, {"hero_hp", their_hp}, {"hero_max_hp", 100.0}};
    // The player's place in the array must agree with my_side: side 0 gives {mine, theirs}, side 1
    // gives {theirs, mine}.
    record.sides = my_side == 0 ? Value::array({mine, theirs}) : Value::array({theirs, mine});
    return record;
  }

  void team_up(int64_t pid, int team) { seat(pid).extra["team"] = team; }

  GameSession game;
};

TEST_F(ShopContextTest, ScoreCountsEarlierMeetingsAndKeepsTheLatestCloseFinish) {
  // Round 2 was won with 10 HP left, a close finish, but round 5 is later and left the rival 40
  // HP. So the score is 1:1, the round is 5 and the fact stays empty.
  game.history = {meeting(2, true, 10, 0), meeting(5, false, 0, 40, "death", 1)};
  RivalScore score = ShopContext::score(game, RIVAL);
  EXPECT_EQ(score.wins, 1);
  EXPECT_EQ(score.losses, 1);
  EXPECT_EQ(score.round, 5);
  EXPECT_EQ(score.fact, "") << "the close finish of round 2 is not the latest meeting";

  // The limit for a close finish lies between the two values tried: 12 of 100 HP gives a fact, 16
  // does not.
  game.history = {meeting(5, true, 12, 0)};
  EXPECT_EQ(ShopContext::score(game, RIVAL).fact, "В раунде 5 у вашего героя осталось 12 HP.");
  game.history = {meeting(5, true, 16, 0)};
  EXPECT_EQ(ShopContext::score(game, RIVAL).fact, "");
  game.history = {meeting(5, true, 0.05, 0)};
  EXPECT_EQ(ShopContext::score(game, RIVAL).fact, "В раунде 5 у вашего героя осталось менее 0,1 HP.");
  // After a loss the fact tells the rival's HP. 7.25 is exact in binary, so the expected 7,3
  // requires rounding the half up; rounding half to even would give 7,2.
  game.history = {meeting(4, false, 0, 7.25)};
  EXPECT_EQ(ShopContext::score(game, RIVAL).fact, "В раунде 4 у соперника осталось 7,3 HP.");
  game.history = {meeting(4, true, 12, 0, "timeout")};
  EXPECT_EQ(ShopContext::score(game, RIVAL).fact, "") << "only a death gives a close finish";
}

TEST_F(ShopContextTest, ATieCountsNeitherWayButClearsTheEarlierFact) {
  // The tie has won = false, so the reason must be looked at before it is taken for a loss. It
  // still moves the latest round to 5 and replaces the fact of round 3.
  game.history = {meeting(3, true, 12, 0), meeting(5, false, 0, 0, "tie")};
  const RivalScore score = ShopContext::score(game, RIVAL);
  EXPECT_EQ(score.wins, 1);
  EXPECT_EQ(score.losses, 0);
  EXPECT_EQ(score.round, 5);
  EXPECT_EQ(score.fact, "");
}

TEST_F(ShopContextTest, ScoreIsEmptyWhenNothingCounts) {
  game.history = {meeting(6, true, 12, 0), meeting(0, true, 12, 0)};
  EXPECT_TRUE(ShopContext::score(game, RIVAL).empty()) << "the current round and round 0 never count";

  game.history = {meeting(2, true, 12, 0), meeting(2, false, 0, 50)};
  EXPECT_EQ(ShopContext::score(game, RIVAL).losses, 0) << "only a round's first record is read";

  game.history = {meeting(2, true, 12, 0)};
  // Index 1 is the rival, because meeting() puts the player first on side 0. The history is built
  // anew afterwards, which drops this mark.
  game.history[0].sides[1]["absent"] = true;
  EXPECT_TRUE(ShopContext::score(game, RIVAL).empty());
  game.history = {meeting(2, true, 12, 0)};
  game.history[0].sides[1]["participant_id"] = 5;
  EXPECT_TRUE(ShopContext::score(game, RIVAL).empty());

  game.history = {meeting(2, true, 12, 0)};
  EXPECT_TRUE(ShopContext::score(game, 4).empty()) << "not this round's rival";
  EXPECT_TRUE(ShopContext::score(game, -1).empty());
  seat(RIVAL).extra["technical"] = true;
  EXPECT_TRUE(ShopContext::score(game, RIVAL).empty());
  // The flag is removed again, so that the next empty score can come from the team mode alone.
  seat(RIVAL).extra.erase("technical");
  team_up(game.player_id, 0);
  EXPECT_TRUE(ShopContext::score(game, RIVAL).empty()) << "no score in the team mode";
}

TEST_F(ShopContextTest, LinkFindsTheFirstTeamMatesFirstMatchingCard) {
  TournamentSeat& me = seat(game.player_id);
  me.gold = 60;
  me.build = {owned("fire_ember")};
  me.shop_offers = {ShopOffer::card("fire_ember"), ShopOffer::card("storm_spark")};
  EXPECT_TRUE(ShopContext::link(game, "fire_ember", -1).empty()) << "no link in solo play";

  // Seats 0 to 3 form team 0 and the rest team 1. Seat 1 holds no card that combines with
  // fire_ember, seat 2 has one in second place and seat 3 has one too, so the link must stop at
  // seat 2.
  for (int64_t pid = 0; pid < 8; ++pid) team_up(pid, pid <= 3 ? 0 : 1);
  seat(1).build = {owned("light_barrier")};
  seat(2).build = {owned("light_barrier"), owned("storm_spark"), owned("storm_spark")};
  seat(3).build = {owned("storm_spark")};
  seat(4).build = {owned("storm_spark")};
  team_up(4, 0);
  seat(4).eliminated = true;

  // An offer index of -1 asks about a card the player already owns; 0 and above point into
  // shop_offers.
  const ComboLink link = ShopContext::link(game, "fire_ember", -1);
  EXPECT_EQ(link.pid, 2);
  EXPECT_EQ(link.skill, "storm_spark");
  EXPECT_EQ(link.school, "lightning");
  EXPECT_EQ(link.hero, seat(2).hero_id);
  EXPECT_EQ(link.name, "Огненный разряд");
  EXPECT_EQ(link.hint, "Огненный разряд  ·  Попадите в одного героя за 2,5 с.");

  // A disconnected mate is passed over and the search goes on to seat 3.
  seat(2).extra["disconnected"] = true;
  EXPECT_EQ(ShopContext::link(game, "fire_ember", -1).pid, 3);
}

TEST_F(ShopContextTest, OffersThatCannotBeTakenHaveNoLink) {
  for (int64_t pid = 0; pid < 8; ++pid) team_up(pid, pid <= 3 ? 0 : 1);
  seat(1).build = {owned("storm_spark")};
  TournamentSeat& me = seat(game.player_id);
  me.gold = 60;
  ShopOffer sold = ShopOffer::card("fire_ember");
  sold.sold = true;
  me.shop_offers = {ShopOffer::hidden("fire", 1, 3), sold, ShopOffer::card("fire_ember")};
  EXPECT_TRUE(ShopContext::link(game, "fire_ember", 0).empty()) << "mystery";
  EXPECT_TRUE(ShopContext::link(game, "fire_ember", 1).empty()) << "sold";
  EXPECT_TRUE(ShopContext::link(game, "storm_spark", 2).empty()) << "another card";
  EXPECT_TRUE(ShopContext::link(game, "fire_ember", 3).empty()) << "past the row";
  EXPECT_TRUE(ShopContext::link(game, "fire_ember", -1).empty()) << "not owned";
  // The one offer that can be taken, which shows that the empty links above come from the offers
  // and not from the team setup.
  EXPECT_EQ(ShopContext::link(game, "fire_ember", 2).pid, 1) << game.offer_state(2).reason;
  me.gold = 0;
  EXPECT_TRUE(ShopContext::link(game, "fire_ember", 2).empty()) << "neither buyable nor a replacement";
  // Gold is restored first, so that the finished round is the one reason left for an empty link.
  me.gold = 60;
  game.round_finished = true;
  EXPECT_TRUE(ShopContext::link(game, "fire_ember", 2).empty());
}

}  // namespace
}  // namespace velkor
