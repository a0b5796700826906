/*
 * Checks a trial duel against the ordinary battle engine, using two seats from a played
 * tournament. RecipeDuel finds the seats, and each test configures both sides with the same
 * schools, seed and round, so a difference can come only from the trial's own switches. Those
 * switches are set before configure(), and the duel is then simulated to its end.
 */
#include "screens/trial.h"

#include <gtest/gtest.h>

#include "seat_marks_fixture.h"

namespace velkor {
namespace {

// Two seats of a played tournament whose first has a combination in force.
struct RecipeDuel {
  GameSession model = played_session(8);
  const Participant* a = nullptr;
  const Participant* b = nullptr;
  static constexpr int64_t SEED = 606;

  // Configures a throwaway battle for each seat and keeps the first whose side 0 has a recipe.
  // Both pointers stay null if there is none, so tests assert `a` first. They point into `model`
  // and must not outlive this object.
  RecipeDuel() {
    for (const TournamentSeat& seat : model.participants) {
      BattleEngine probe;
      probe.configure(seat, model.participants[seat.id == 0 ? 1 : 0], model.active_schools, SEED, 8);
      if (!probe.sides[0].recipe.empty() && a == nullptr) a = &seat;
    }
    // Repeats the opponent used by the probe: seat 0 meets seat 1, and every other seat meets seat
    // 0.
    if (a) b = &model.participants[a->id == 0 ? 1 : 0];
  }
};

TEST(TrialTest, WithoutAChangeItFightsTheSameDuelSilently) {
  RecipeDuel duel;
  ASSERT_NE(duel.a, nullptr) << "a seat with a combination by round 8";
  BattleEngine fought;
  fought.configure(*duel.a, *duel.b, duel.model.active_schools, RecipeDuel::SEED, 8);
  const BattleSummary expected = fought.simulate_to_end(90.0);

  Trial trial;
  trial.silent = true;
  trial.configure(*duel.a, *duel.b, duel.model.active_schools, RecipeDuel::SEED, 8);
  // Compares the whole summary as a value, so any field that differs fails, not just the winner.
  EXPECT_EQ(trial.simulate_to_end(90.0).to_value(), expected.to_value());
  EXPECT_TRUE(trial.drain_events().empty()) << "a trial records nothing";
}

TEST(TrialTest, DisabledSideFightsWithoutItsCombination) {
  RecipeDuel duel;
  ASSERT_NE(duel.a, nullptr);
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    Trial trial;
    trial.disabled_side = side;
    trial.silent = true;
    trial.configure(*duel.a, *duel.b, duel.model.active_schools, RecipeDuel::SEED, 8);
    EXPECT_TRUE(trial.sides[static_cast<std::size_t>(side)].recipe.empty());
    const BattleSummary summary = trial.simulate_to_end(90.0);
    EXPECT_EQ(summary.sides[static_cast<std::size_t>(side)].recipe, "");
    EXPECT_EQ(summary.sides[static_cast<std::size_t>(side)].recipe_triggers, 0);
    // Only `a` is known to have a recipe, so the untouched side can be checked only when side 1 is
    // the disabled one.
    if (side == 1) {
      EXPECT_FALSE(summary.sides[0].recipe.empty()) << "the other side keeps its own";
    }
  }
}

}  // namespace
}  // namespace velkor
