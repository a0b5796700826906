#pragma once

#include <algorithm>
#include <cmath>

namespace velkor {

// A hero's health as every results page writes it: whole points rounded up
// from the exact value, so a hero still standing never reads 0, and none
// below 0. Differences of health are taken between these figures, so a line
// that compares two duels says what the two figures beside it say.
inline long long whole_health(double hp) { return static_cast<long long>(std::ceil(std::max(0.0, hp))); }

}  // namespace velkor
