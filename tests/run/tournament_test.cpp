/*
 * Plays whole tournaments through session commands: shop, battle, settlement, then the next round,
 * until the session says it is over. One test runs several seeds from the first shop to the last
 * placement and checks the seats and the school pool after each settled round. The other jumps
 * close to the round limit to show that the limit ends the run by itself. In both, a battle is
 * settled with finish_round before advance_round opens the next round.
 */
#include <gtest/gtest.h>

#include "run/tournament_seat.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

// The player buys every offer it can afford, then fights; the tournament is
// played through the session's commands alone, from the first shop to the
// final placement.
void play_shop(GameSession& session) {
  // An open draft is claimed before any purchase. A failed ASSERT in this helper leaves only
  // play_shop, and the calling test carries on.
  if (session.needs_relic_draft()) {
    ASSERT_TRUE(session.claim_relic(0).ok);
  }
  // Each slot's state is asked again right before buying, because an earlier purchase may have
  // spent the gold for it.
  for (int slot = 0; slot < GameSession::OFFER_COUNT; ++slot) {
    if (session.offer_state(slot).available) {
      ASSERT_TRUE(session.buy_offer(slot).ok);
    }
  }
  if (session.get_player().gold >= 6) session.refresh_shop();
}

void check_invariants(const GameSession& session) {
  for (const auto& seat : session.participants) {
    EXPECT_GE(seat.gold, 0);
    EXPECT_GE(seat.hp, 0.0);
    EXPECT_LE(seat.hp, 100.0);
    EXPECT_LE(seat.build.size(), static_cast<std::size_t>(GameSession::max_slots(seat)));
    // Checked in both directions: no seat lives on at 0 health, and none is out with health left.
    EXPECT_EQ(seat.eliminated, seat.hp <= 0.0);
    // A place is given on falling, or to the last seat standing.
    if (seat.placement > 0 && !session.player_is_champion()) {
      EXPECT_TRUE(seat.eliminated);
    }
  }
  for (const auto& school : session.active_schools) {
    EXPECT_GE(session.shared_pool.of(school), 0);
    EXPECT_LE(session.shared_pool.of(school), GameSession::POOL_PER_SCHOOL);
  }
}

TEST(Tournament, PlaysThroughToTheFinalPlacement) {
  for (const int64_t seed : {1, 2, 3}) {
    GameSession session = test::started_session(seed, "volt");
    int rounds = 0;
    while (true) {
      ASSERT_FALSE(session.round_finished);
      play_shop(session);
      // Read before finish_round, so that history is compared with the opponent really fought and
      // not with whatever the session holds afterwards.
      const int64_t rival = session.current_opponent_id;
      const BattleSummary summary = session.create_player_battle()->simulate_to_end();
      session.finish_round(summary);
      ++rounds;
      check_invariants(session);
      ASSERT_FALSE(session.history.empty());
      EXPECT_EQ(session.history.back().round, session.round);
      EXPECT_EQ(session.history.back().opponent, rival);
      if (session.tournament_over()) break;
      ASSERT_TRUE(session.advance_round());
      ASSERT_LE(session.round, GameSession::ROUND_LIMIT);
    }
    EXPECT_EQ(session.total_rounds, rounds);
    EXPECT_EQ(session.history.size(), static_cast<std::size_t>(rounds));
    const int place = session.player_placement();
    EXPECT_GE(place, 1);
    EXPECT_LE(place, 8);
    // Stopping before the limit needs a reason: the player fell or won. At the limit neither has
    // to be true.
    if (session.round < GameSession::ROUND_LIMIT) {
      EXPECT_TRUE(session.get_player().eliminated || session.player_is_champion());
    }
    // Every fallen seat holds its place; places are shared only within a round.
    for (const auto& seat : session.participants) {
      if (!seat.eliminated) continue;
      EXPECT_GE(seat.placement, 2);
      EXPECT_GE(seat.elimination_round, 1);
      // The inner loop also meets the seat itself, which passes trivially.
      for (const auto& other : session.participants) {
        if (other.eliminated && other.placement == seat.placement) {
          EXPECT_EQ(other.elimination_round, seat.elimination_round);
        }
      }
    }
    EXPECT_FALSE(session.advance_round());
  }
}

TEST(Tournament, EndsWhenRoundThirtyIsSettledWithSeatsStillAlive) {
  GameSession session = test::started_session(5);
  session.finish_round(session.create_player_battle()->simulate_to_end());
  // Set after round one is settled, so the next advance_round opens round 29. total_rounds still
  // ends at ROUND_LIMIT although the skipped rounds were never fought, so it follows the round
  // number and is no count of battles.
  session.round = 28;  // the rounds between play as any other
  for (int round = 29; round <= GameSession::ROUND_LIMIT; ++round) {
    ASSERT_TRUE(session.advance_round());
    EXPECT_EQ(session.round, round);
    play_shop(session);
    session.finish_round(session.create_player_battle()->simulate_to_end());
  }
  EXPECT_TRUE(session.tournament_over());
  EXPECT_GT(session.alive_count(), 1);
  EXPECT_FALSE(session.advance_round());
  EXPECT_EQ(session.round, GameSession::ROUND_LIMIT);
  EXPECT_EQ(session.total_rounds, GameSession::ROUND_LIMIT);
}

}  // namespace
}  // namespace velkor
