// The sweep that closes a damage-over-time pass: spent effects go, the others
// keep their order, and the unit's soonest time is the least time left.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "battle/battle_engine.h"

namespace velkor {
namespace {

// Opens the sweep, which the engine keeps to itself, to the test.
struct SweepProbe : BattleEngine {
  using BattleEngine::_drop_spent_dots;
};

struct Times {
  double remaining;
  double tick_in;
};

struct SweepCase {
  const char* name;
  std::vector<Times> before;
  std::vector<double> kept_remaining;  // in the order left
  double soonest;
};

TEST(DotSweepTest, DropsTheSpentKeepsTheOrderAndNotesTheSoonest) {
  constexpr double none = std::numeric_limits<double>::infinity();
  const std::vector<SweepCase> cases = {
      {"empty", {}, {}, none},
      {"none spent", {{2.0, 0.3}, {0.7, 0.9}, {1.5, 0.2}}, {2.0, 0.7, 1.5}, 0.2},
      {"first spent", {{0.0, 0.4}, {1.0, 0.6}, {3.0, 0.5}}, {1.0, 3.0}, 0.5},
      {"middle spent", {{1.2, 0.8}, {-0.05, 0.1}, {0.9, 0.95}, {2.0, 0.35}}, {1.2, 0.9, 2.0}, 0.35},
      {"last spent", {{1.0, 0.45}, {0.6, 0.5}, {-0.01, 0.02}}, {1.0, 0.6}, 0.45},
      {"every other spent", {{0.0, 0.1}, {0.8, 0.3}, {0.0, 0.2}, {0.25, 0.4}, {-1.0, 0.0}}, {0.8, 0.25}, 0.25},
      {"all spent", {{0.0, 0.5}, {-0.02, 0.98}}, {}, none},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.name);
    BattleUnit unit;
    unit.dot_soonest = -7.0;
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      UnitDot dot;
      dot.remaining = c.before[i].remaining;
      dot.tick_in = c.before[i].tick_in;
      dot.dps = static_cast<double>(i);  // tells the effects apart
      unit.dots.push_back(dot);
    }
    SweepProbe::_drop_spent_dots(unit);
    ASSERT_EQ(unit.dots.size(), c.kept_remaining.size());
    for (std::size_t i = 0; i < unit.dots.size(); ++i) {
      EXPECT_EQ(unit.dots[i].remaining, c.kept_remaining[i]) << i;
      const auto from = static_cast<std::size_t>(unit.dots[i].dps);
      EXPECT_EQ(unit.dots[i].tick_in, c.before[from].tick_in) << i;
    }
    EXPECT_EQ(unit.dot_soonest, c.soonest);
    EXPECT_EQ(unit.dots_tracked_end, std::to_address(unit.dots.end()));
  }
}

}  // namespace
}  // namespace velkor
