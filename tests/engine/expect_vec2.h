#pragma once

#include <gtest/gtest.h>

#include "engine/vec2.h"

namespace velkor::engine {

// Both coordinates within `tolerance`.
inline void expect_near(Vec2 actual, Vec2 expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace velkor::engine
