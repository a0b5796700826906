#include "engine/shortest_arc.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velkor::engine {
namespace {

constexpr double PI = std::numbers::pi;

TEST(ShortestArcTest, InterpolatesTheShorterWayRound) {
  struct Case {
    double from;
    double to;
    double weight;
    double expected;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.5, 0.5},                     // plain
      {3.0, -3.0, 0.5, PI},                     // across ±π, not through 0
      {-3.0, 3.0, 0.5, -PI},                    // the other way across
      {0.1, 2.0 * PI - 0.1, 0.5, 0.0},          // a whole turn apart counts as near
      {0.0, 7.0 * PI / 2.0, 1.0, -PI / 2.0},    // several turns: the short remainder
      {0.2, 0.2 + 4.0 * PI, 0.5, 0.2},          // whole turns only: no motion
      {-1.26, 0.28 - 1.11, 0.0, -1.26},         // weight 0 keeps the start exactly
      {-1.26, 0.28 - 1.11, 1.0, 0.28 - 1.11},
      {1.0, -2.0, 0.25, 0.25},                  // 3 rad back is shorter than 3.28 forward
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ShortestArc::lerp(c.from, c.to, c.weight), c.expected, 1e-12)
        << c.from << " -> " << c.to << " at " << c.weight;
  }
}

TEST(ShortestArcTest, DifferenceAndWrapStayInsideAHalfTurn) {
  struct Case {
    double angle;
    double wrapped;
  };
  const Case cases[] = {{0.0, 0.0}, {PI, -PI}, {-PI, -PI}, {3.0 * PI / 2.0, -PI / 2.0}, {-7.0, -7.0 + 2.0 * PI},
                        {10.0, 10.0 - 4.0 * PI}};
  for (const Case& c : cases) EXPECT_NEAR(ShortestArc::wrap(c.angle), c.wrapped, 1e-12) << c.angle;
  EXPECT_NEAR(ShortestArc::difference(0.1, -0.1), -0.2, 1e-12);
  EXPECT_NEAR(ShortestArc::difference(PI - 0.1, -PI + 0.1), 0.2, 1e-12);
}

}  // namespace
}  // namespace velkor::engine
