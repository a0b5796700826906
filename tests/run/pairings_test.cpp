/*
 * Plays rounds of a session and checks what settling them does to seats, reports and duel history.
 * Most tests fight a real duel, set its winner when the outcome matters, pass the summary to
 * finish_round and then read the seats or the report. finish_round settles the current round, and
 * advance_round opens the next one with new pairs. The player is seat 0, and seats are looked up
 * by using their id as an index into participants. The run's single random generator feeds the
 * duels, so the number and order of draws is part of what is checked.
 */
#include <algorithm>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "core/duel_seed.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

// The player's duel of the round, fought to its end.
BattleSummary fight(GameSession& session) { return session.create_player_battle()->simulate_to_end(); }

// The summary of a duel the player won or lost, from a real duel with its winner set.
BattleSummary decided(GameSession& session, bool player_wins) {
  // A real duel supplies the sides, the duration and the rest of the summary; only the winner is
  // overwritten. Fighting it also draws a seed from the session's generator.
  BattleSummary summary = fight(session);
  // The player is on side 0 when it is the first seat of the first pair, and on side 1 otherwise.
  const int player_side = session.current_pairs.front().a == session.player_id ? 0 : 1;
  summary.winner_side = player_wins ? player_side : 1 - player_side;
  return summary;
}

// Takes a seat out directly, without a duel. Placement and elimination round stay as they were, so
// those fields mean something only for seats that fell in finish_round.
void eliminate(GameSession& session, int64_t seat) {
  TournamentSeat& p = session.participants[static_cast<std::size_t>(seat)];
  p.eliminated = true;
  p.hp = 0.0;
}

// ---- Pairings -------------------------------------------------------------

TEST(Pairings, EightSeatsMakeFourPairsWithThePlayerFirst) {
  // The argument is the random seed, not a seat count.
  GameSession session = test::started_session(8);
  ASSERT_EQ(session.current_pairs.size(), 4u);
  EXPECT_EQ(session.current_pairs[0].a, 0);
  EXPECT_EQ(session.current_pairs[0].b, session.current_opponent_id);
  EXPECT_EQ(session.bye_id, -1);
  std::set<int64_t> seats;
  for (const auto& pair : session.current_pairs) {
    seats.insert(pair.a);
    seats.insert(pair.b);
  }
  // Four pairs have eight places, so eight distinct ids mean that nobody is paired twice.
  EXPECT_EQ(seats.size(), 8u);
}

TEST(Pairings, SevenLivingSeatsLeaveAByeThatKeepsItsLivesAndStreak) {
  GameSession session = test::started_session(8);
  session.finish_round(decided(session, true));
  // The seat is removed between settling round 1 and opening round 2, so the new pairs are drawn
  // from seven living seats.
  eliminate(session, 5);
  ASSERT_TRUE(session.advance_round());

  ASSERT_EQ(session.current_pairs.size(), 3u);
  // A bye of at least 1 means that someone sits out and that it is not the player.
  ASSERT_GE(session.bye_id, 1);
  EXPECT_NE(session.bye_id, 5);
  for (const auto& pair : session.current_pairs) {
    EXPECT_FALSE(pair.holds(session.bye_id));
    EXPECT_FALSE(pair.holds(5));
  }
  TournamentSeat& bye = session.participants[static_cast<std::size_t>(session.bye_id)];
  // A streak other than zero would reveal a reset, which a fresh seat could hide.
  bye.streak = -2;
  const Value before = bye.to_value();
  session.finish_round(fight(session));
  EXPECT_EQ(bye.to_value(), before);
  EXPECT_EQ(session.last_round_report.bye_id, session.bye_id);
  // Six of the seven seats fight, which makes three duels.
  EXPECT_EQ(session.last_round_report.entries.size(), 3u);
}

TEST(Pairings, NoRoundOpensOnceThePlayerIsOut) {
  GameSession session = test::started_session(8);
  session.finish_round(decided(session, true));
  eliminate(session, 0);
  EXPECT_FALSE(session.advance_round());
  // The refused call must not move the round counter either.
  EXPECT_EQ(session.round, 1);
}

// ---- Life loss, streaks, eliminations, placements ----------------------------

TEST(LifeLoss, GrowsWithTheRoundAndTheWinnersSurvivors) {
  // The part of the loss that depends on the round, starting with round 1. Each surviving winner
  // adds 2 more: round 30 with three survivors gives 24 + 3 * 2 = 30.
  const std::vector<int64_t> bases = {4,  5,  6,  6,  7,  8,  8,  9,  10, 10, 11, 12, 13, 13, 14,
                                      15, 15, 16, 17, 17, 18, 19, 20, 20, 21, 22, 22, 23, 24, 24};
  for (int round = 1; round <= 30; ++round) {
    EXPECT_EQ(GameSession::damage_for_loss(round, 1), bases[static_cast<std::size_t>(round - 1)] + 2) << round;
  }
  EXPECT_EQ(GameSession::damage_for_loss(1, 1), 6);
  EXPECT_EQ(GameSession::damage_for_loss(30, 3), 30);
  // A winner without survivors is counted as having one.
  EXPECT_EQ(GameSession::damage_for_loss(5, 0), GameSession::damage_for_loss(5, 1));
}

TEST(LifeLoss, StreaksAndTalliesAfterADuel) {
  struct Case {
    int64_t winner_streak;
    int64_t loser_streak;
    int64_t winner_after;
    int64_t loser_after;
  };
  // A positive streak counts wins and a negative one losses. A result in the same direction
  // extends it, as 2 becomes 3, while a turn starts again from one, as -3 becomes 1 and 4 becomes
  // -1.
  const std::vector<Case> cases = {{-3, 4, 1, -1}, {0, 0, 1, -1}, {2, -2, 3, -3}, {5, 1, 6, -1}};
  for (const auto& c : cases) {
    GameSession session = test::started_session(8);
    session.participants[1].streak = c.winner_streak;
    session.participants[2].streak = c.loser_streak;
    std::vector<MatchEntry> entries;
    BattleSummary summary;
    summary.winner_survivors = 2;
    summary.winner_side = 1;
    summary.duration = 12.5;
    // Calls the settling step directly for seats 1 and 2, so neither the current pairs nor a real
    // duel matter here.
    session._apply_match_result(1, 2, summary, false, entries);
    EXPECT_EQ(session.participants[1].streak, c.winner_after);
    EXPECT_EQ(session.participants[2].streak, c.loser_after);
    EXPECT_EQ(session.participants[1].wins, 1);
    EXPECT_EQ(session.participants[2].losses, 1);
    ASSERT_EQ(entries.size(), 1u);
    // In round 1 with two survivors this is 4 + 2 * 2 = 8.
    EXPECT_EQ(entries[0].damage, GameSession::damage_for_loss(1, 2));
    EXPECT_EQ(entries[0].survivors, 2);
    EXPECT_EQ(entries[0].winner_side, 1);
    EXPECT_EQ(entries[0].duration, 12.5);
    EXPECT_EQ(entries[0].winner_name, session.participants[1].name);
    EXPECT_EQ(entries[0].loser_hero, session.participants[2].hero_id);
  }
}

TEST(LifeLoss, AnUnknownSeatYieldsNoEntryAndNoLoss) {
  GameSession session = test::started_session(8);
  std::vector<MatchEntry> entries;
  // Seat 42 does not exist. The known winner must not be credited either, so both seats have to be
  // found before anything changes.
  EXPECT_FALSE(session._apply_match_result(1, 42, BattleSummary{}, false, entries).has_value());
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(session.participants[1].wins, 0);
}

TEST(Eliminations, ALoserOnFourLivesLosingSixIsOutThisRound) {
  GameSession session = test::started_session(8);
  const int64_t rival = session.current_opponent_id;
  // A loss in round 1 costs at least 4 + 2 = 6 lives, so 4 are not enough. The remaining lives
  // stop at 0 and do not go negative.
  session.participants[static_cast<std::size_t>(rival)].hp = 4.0;
  session.finish_round(decided(session, true));

  const auto& entry = *session.last_round_report.player_result;
  EXPECT_TRUE(entry.is_player);
  EXPECT_EQ(entry.winner_id, 0);
  EXPECT_EQ(entry.loser_id, rival);
  EXPECT_EQ(entry.hp_before, 4.0);
  EXPECT_EQ(entry.hp_after, 0.0);
  const TournamentSeat& fallen = session.participants[static_cast<std::size_t>(rival)];
  EXPECT_TRUE(fallen.eliminated);
  EXPECT_EQ(fallen.elimination_round, 1);
  // Seven seats are left, so the fallen one takes place 7 + 1 = 8.
  EXPECT_EQ(fallen.placement, 8);
  EXPECT_EQ(session.last_round_report.eliminated, std::vector<int64_t>{rival});
  EXPECT_EQ(session.last_round_report.alive_before, 8);
  EXPECT_EQ(session.last_round_report.alive_after, 7);
}

TEST(Eliminations, SeatsFallingInOneRoundShareTheirPlace) {
  GameSession session = test::started_session(8);
  for (auto& seat : session.participants) {
    // With one life any loss is fatal, so every rival that loses its duel falls in this round.
    if (seat.id != 0) seat.hp = 1.0;
  }
  session.finish_round(decided(session, true));
  // Four duels, four losers: the player won, so the four rivals that lost fall.
  const auto& report = session.last_round_report;
  ASSERT_EQ(report.eliminated.size(), 4u);
  EXPECT_TRUE(std::is_sorted(report.eliminated.begin(), report.eliminated.end()));
  for (const int64_t seat : report.eliminated) {
    // Four seats remain, and all those that fell together take place 4 + 1 = 5 instead of
    // splitting places 5 to 8.
    EXPECT_EQ(session.participants[static_cast<std::size_t>(seat)].placement, 5);
  }
  EXPECT_EQ(report.alive_after, 4);
  EXPECT_EQ(session.player_placement(), 5);  // still in play: alive + 1
}

TEST(Eliminations, ThePlayerWinsTheTournamentWhenItsLastRivalFalls) {
  GameSession session = test::started_session(8);
  // Round 1 is settled before the other rivals are removed, because advance_round is needed to
  // pair the player with the one that is left.
  session.finish_round(decided(session, true));
  const int64_t last = session.participants[3].id;
  for (int seat = 1; seat < 8; ++seat) {
    if (seat != last) eliminate(session, seat);
  }
  // Two lives are fewer than the smallest loss in round 2, 5 + 2 = 7, so this duel has to end the
  // tournament.
  session.participants[static_cast<std::size_t>(last)].hp = 2.0;
  ASSERT_TRUE(session.advance_round());
  EXPECT_EQ(session.current_opponent_id, last);
  session.finish_round(decided(session, true));
  EXPECT_TRUE(session.tournament_over());
  EXPECT_TRUE(session.player_is_champion());
  EXPECT_EQ(session.get_player().placement, 1);
  EXPECT_EQ(session.player_placement(), 1);
  // Only the player is left, so the last rival takes place 1 + 1 = 2.
  EXPECT_EQ(session.participants[static_cast<std::size_t>(last)].placement, 2);
}

TEST(Eliminations, ASummaryWithoutAWinnerIsThePlayersLoss) {
  GameSession session = test::started_session(8);
  BattleSummary summary = fight(session);
  // A winner side of -1 means that the duel named no winner. The rival is then credited, with side
  // 1 recorded as the winner.
  summary.winner_side = -1;
  session.finish_round(summary);
  const auto& entry = *session.last_round_report.player_result;
  EXPECT_EQ(entry.loser_id, 0);
  EXPECT_EQ(entry.winner_id, session.current_opponent_id);
  EXPECT_EQ(entry.winner_side, 1);
  EXPECT_EQ(session.get_player().losses, 1);
  EXPECT_EQ(session.get_player().streak, -1);
}

// ---- Settling a round -------------------------------------------------------

TEST(FinishRound, SettlesEveryPairInOrderAndRecordsTheReport) {
  GameSession session = test::started_session(8);
  // The pairs are copied first so that each report entry can be compared with the pair it came
  // from.
  const auto pairs = session.current_pairs;
  session.finish_round(decided(session, false));
  EXPECT_TRUE(session.round_finished);
  EXPECT_EQ(session.total_rounds, 1);
  const auto& report = session.last_round_report;
  EXPECT_EQ(report.round, 1);
  ASSERT_EQ(report.entries.size(), 4u);
  for (std::size_t index = 0; index < pairs.size(); ++index) {
    const MatchEntry& entry = report.entries[index];
    EXPECT_TRUE(pairs[index].holds(entry.winner_id) && pairs[index].holds(entry.loser_id));
    // The first seat of a pair fights on side 0, so the recorded side must agree with the winner's
    // place in the pair.
    EXPECT_EQ(entry.winner_id == pairs[index].a ? 0 : 1, entry.winner_side);
    EXPECT_EQ(entry.is_player, index == 0);
    // Each seat fights once from 100 lives, so the loser's remaining lives follow from the damage
    // in its entry.
    EXPECT_EQ(session.participants[static_cast<std::size_t>(entry.loser_id)].hp, 100.0 - entry.damage);
    EXPECT_GT(entry.duration, 0.0);
  }
  EXPECT_EQ(report.player_result->loser_id, 0);
  EXPECT_EQ(session.history.size(), 1u);
}

TEST(FinishRound, PairsNamingNoSeatAreSkippedAndLeaveNoPlayerResult) {
  GameSession session = test::started_session(8);
  const BattleSummary summary = fight(session);
  // Each pair has one real seat and one that does not exist. The player's pair is among them, so
  // the round ends without a player result and without a loss for the real seats.
  session.current_pairs = {PairEntry{0, 42, std::nullopt, std::nullopt}, PairEntry{3, 99, std::nullopt, std::nullopt}};
  session.finish_round(summary);
  const auto& report = session.last_round_report;
  EXPECT_TRUE(report.entries.empty());
  EXPECT_FALSE(report.player_result.has_value());
  // An absent player result is written as an empty dictionary.
  EXPECT_TRUE(get_dict(report.to_value(), "player_result").empty());
  EXPECT_EQ(session.participants[3].hp, GameSession::PLAYER_HP);
  EXPECT_EQ(session.get_player().losses, 0);
}

TEST(FinishRound, DuelSeedsComeFromTheRunGeneratorInOrder) {
  GameSession session = test::started_session(8);
  // The copy is taken before any duel, so its generator starts in the same state and can predict
  // the session's draws.
  GameSession probe = session;
  const auto engine = session.create_player_battle();
  // The player's duel takes one draw, and DuelSeed::nonzero turns it into the seed. Creating the
  // battle draws nothing else, as the equal states below show.
  EXPECT_EQ(engine->seed_used, DuelSeed::nonzero(static_cast<int64_t>(probe.rng.randi())));
  EXPECT_EQ(session.rng.state(), probe.rng.state());

  const BattleSummary summary = engine->simulate_to_end();
  session.finish_round(summary);
  // The loop starts at 1 because the player's pair drew its seed when its battle was created. The
  // other three pairs draw one each while the round is settled.
  for (int pair = 1; pair < 4; ++pair) probe.rng.randi();
  EXPECT_EQ(session.rng.state(), probe.rng.state());

  // A second call in the same round changes nothing and draws nothing.
  const Value seats = Value(session.participants[0].to_value());
  const Value report = session.last_round_report.to_value();
  // Even a blank summary, which would otherwise settle as another result, must leave the finished
  // round alone.
  session.finish_round(BattleSummary{});
  EXPECT_EQ(session.rng.state(), probe.rng.state());
  EXPECT_EQ(session.last_round_report.to_value(), report);
  EXPECT_EQ(session.participants[0].to_value(), seats);
  EXPECT_EQ(session.history.size(), 1u);
}

TEST(FinishRound, TheSameSeedAndChoicesGiveTheSameRound) {
  // Runs two rounds with shop purchases between them and returns every seat, the last report and
  // the generator state as one value. History is left out because its stamps hold the clock time,
  // which can differ between two equal runs.
  const auto play = [](int64_t seed) {
    GameSession session = test::started_session(seed);
    session.buy_offer(0);
    session.refresh_shop();
    session.buy_offer(1);
    session.finish_round(fight(session));
    session.advance_round();
    session.finish_round(fight(session));
    Value state = make_array();
    for (const auto& seat : session.participants) state.push_back(seat.to_value());
    state.push_back(session.last_round_report.to_value());
    state.push_back(session.rng.state());
    return state;
  };
  EXPECT_EQ(play(77), play(77));
  // A different seed must change something in the state, which shows that the comparison above is
  // not trivially true.
  EXPECT_NE(play(77), play(78));
}

// ---- The player's duel records ----------------------------------------------

TEST(DuelHistory, RecordsThePlayersDuelFromItsOwnSide) {
  GameSession session = test::started_session(8);
  session.participants[0].build = {BuildEntry{GameDatabase::skills()[0].id, 1, 1, 0, 0, ""}};
  session.participants[0].relics = {"golden_idol"};
  BattleSummary summary = fight(session);
  summary.my_side = 1;  // pointing at the rival
  summary.winner_side = 0;
  session.finish_round(summary);

  ASSERT_EQ(session.history.size(), 1u);
  const DuelRecord& record = session.history[0];
  EXPECT_EQ(record.round, 1);
  // The record finds the player's side from the participant ids, so the misleading my_side in the
  // summary has no effect.
  EXPECT_EQ(record.my_side, 0);
  EXPECT_EQ(record.opponent, session.current_opponent_id);
  EXPECT_TRUE(record.won);
  EXPECT_EQ(record.build, session.participants[0].build);
  EXPECT_EQ(record.enemy_build, session.get_opponent().build);
  EXPECT_EQ(record.relics, std::vector<std::string>{"golden_idol"});
  EXPECT_EQ(record.hp, session.get_player().hp);
  EXPECT_EQ(record.reason, summary.reason);
  ASSERT_EQ(record.sides.size(), 2u);
  for (const Value& side : record.sides) {
    // The damage sources are stored without their colour entry.
    for (const Value& source : side["sources"]) EXPECT_FALSE(source.contains("color"));
  }
  // "<seconds since 1970>-<round>"
  const std::size_t dash = record.stamp.find('-');
  ASSERT_NE(dash, std::string::npos);
  EXPECT_EQ(record.stamp.substr(dash), "-1");
  // The part before the dash must be a plausible clock reading in seconds, not zero or a counter.
  EXPECT_GT(std::strtod(record.stamp.substr(0, dash).c_str(), nullptr), 1.6e9);

  // The round already has its record, so remembering the duel again adds nothing.
  session.remember_duel();
  EXPECT_EQ(session.history.size(), 1u);
}

TEST(DuelHistory, ASummaryWithoutThePlayerLeavesTheHistoryAlone) {
  GameSession session = test::started_session(8);
  BattleSummary summary = fight(session);
  // With both ids changed, neither side belongs to the player, and there is no duel of its own to
  // record.
  summary.sides[0].participant_id = 5;
  summary.sides[1].participant_id = 6;
  session.finish_round(summary);
  EXPECT_TRUE(session.history.empty());
}

TEST(DuelHistory, PreviousMeetingIgnoresTheCurrentRound) {
  GameSession session = test::started_session(8);
  DuelRecord older;
  older.round = 1;
  older.opponent = 4;
  DuelRecord current;
  current.round = 2;
  current.opponent = 4;
  session.history = {older, current};
  // Round 2 is now the current one, so its record is passed over and the older meeting from round
  // 1 is returned.
  session.round = 2;
  ASSERT_TRUE(session.previous_meeting(4).has_value());
  EXPECT_EQ(session.previous_meeting(4)->round, 1);
  EXPECT_FALSE(session.previous_meeting(3).has_value());
}

TEST(DuelHistory, InactiveRecipeStreakCountsDuelsWithoutATrigger) {
  GameSession session = test::started_session(8);
  const RecipeRecord& recipe = GameDatabase::recipes().front();
  TournamentSeat& player = session.participants[0];
  const auto first = GameDatabase::skills_for_school(recipe.schools[0]);
  const auto second = GameDatabase::skills_for_school(recipe.schools[1]);
  for (int index = 0; index < 4; ++index) player.build.push_back(BuildEntry{first[index], 1, 1, 0, 0, ""});
  for (int index = 0; index < 2; ++index) player.build.push_back(BuildEntry{second[index], 1, 1, 0, 0, ""});
  const std::string selected = GameDatabase::active_recipe(player.build, "");
  // The empty choice must resolve to this recipe. Without an active recipe the streak would be 0
  // whatever the history says.
  ASSERT_EQ(selected, recipe.id);

  // Builds the smallest record the count needs: the player's side with its recipe and trigger
  // count, and a rival without either.
  const auto record = [&](int round, int64_t triggers) {
    DuelRecord r;
    r.round = round;
    r.sides = Value::array({Value{{"participant_id", 0}, {"recipe", selected}, {"recipe_triggers", triggers}},
                            Value{{"participant_id", 3}}});
    return r;
  };
  session.round = 5;
  session.history = {record(1, 0), record(2, 0), record(3, 0), record(4, 0)};
  // Four idle duels in a row still give 3.
  EXPECT_EQ(session.inactive_recipe_streak(), 3);
  session.history = {record(1, 0), record(2, 0), record(3, 0), record(4, 2)};
  // Counting starts from the newest duel, and that one triggered the recipe, so the idle duels
  // before it do not matter.
  EXPECT_EQ(session.inactive_recipe_streak(), 0);
  session.history = {record(1, 2), record(3, 0), record(4, 0)};
  // Rounds 4 and 3 are idle, and round 1 with its triggers ends the count. The gap at round 2 does
  // not break the streak.
  EXPECT_EQ(session.inactive_recipe_streak(), 2);
  player.build.clear();
  // An empty build has no active recipe, so there is nothing to count even though the history is
  // unchanged.
  EXPECT_EQ(session.inactive_recipe_streak(), 0);
}

}  // namespace
}  // namespace velkor
