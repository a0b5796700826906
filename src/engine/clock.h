#pragma once

#include "base/clock.h"

namespace velkor::engine {

// How close timers and tweens take "reached": sums of fixed deltas such as
// 21 x (1/60) land a hair off the exact time.
inline constexpr double TIME_EPSILON = 1e-9;

// The engine reads time only through the clock it was handed (the scene tree's):
// the machine's in the game, a manual one in the headless harness and tests.
using Clock = velkor::Clock;

}  // namespace velkor::engine
