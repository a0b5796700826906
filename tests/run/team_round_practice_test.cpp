// A settled team round as the practice ledger reads it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/clock.h"
#include "battle/random_seat.h"
#include "battle/team_round_report.h"
#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "run/practice_stats.h"

namespace velkor {
namespace {

TEST(TeamRoundPracticeTest, TheLedgerRowOfSeatZeroComesFromItsReportRow) {
  SeededRng rng(12);
  const std::vector<std::string> schools = RandomSeat::active_schools(rng);
  std::array<Participant, TeamSim::SIDE_COUNT> seats;
  for (int i = 0; i < TeamSim::SIDE_COUNT; ++i) {
    // The stride of three gives every seat a different entry of HERO_ORDER: indices 0, 3, 6 and on
    // to (SIDE_COUNT - 1) * 3, so with six sides the order must hold at least 16 heroes.
    seats[static_cast<std::size_t>(i)] =
        RandomSeat::full_seat(rng, i, std::string(GameDatabase::HERO_ORDER[static_cast<std::size_t>(i * 3)]), schools);
  }
  // One -1 per side has to be written out. Aggregate initialisation fills missing elements with 0,
  // so a larger SIDE_COUNT would need more values here.
  const std::array<int, TeamSim::SIDE_COUNT> support = {-1, -1, -1, -1, -1, -1};
  TeamSim sim;
  sim.silent = true;
  sim.configure_team(seats, support, schools, 31, 5);
  sim.simulate_to_end();
  const TeamRoundReport report = TeamRoundReport::of(sim.get_team_summary(), 5);
  const TeamSideRow& own = report.sides[0];

  const Clock clock = Clock::manual();
  // The ledger is handed the record form, not the report object, so a key lost in to_value() fails
  // the comparisons below.
  const PracticeRow row = PracticeStats::team(report.to_value(), "training-31", clock);
  EXPECT_EQ(row.mode, "team");
  EXPECT_EQ(row.stamp, "team-training-31-5");
  EXPECT_EQ(row.round, 5);
  EXPECT_EQ(row.hero, own.side.hero_id);
  EXPECT_EQ(row.wins, report.round_winner == 0 ? 1 : 0);
  EXPECT_DOUBLE_EQ(row.seconds, report.duration);
  EXPECT_EQ(row.kills, own.facts.kills);
  EXPECT_EQ(row.assists, own.facts.assists);
  EXPECT_EQ(row.support_actions, own.facts.support_actions);
  // llround takes halves away from zero: damage of 120.5 is stored as 121.
  EXPECT_EQ(row.damage, static_cast<int64_t>(std::llround(own.side.damage)));
  EXPECT_NE(row.rival.find(" · "), std::string::npos);
}

}  // namespace
}  // namespace velkor
