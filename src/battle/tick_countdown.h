#pragma once

#include <cstdint>
#include <cstring>

namespace velkor {

// Two times side by side (`times[0]` and `times[1]`) counted down by
// `step`, `ticks` times over, each by one subtraction a tick, exactly as a
// count-down each tick leaves them (their rounding is part of the duel's
// schedule). Where the compiler offers two-wide vectors both are read into
// one register: one subtraction takes the step off both, with the very
// rounding of two single ones, and four ticks go in one turn of the loop.
// Elsewhere the plain loop serves.
inline void count_down_pair(double* times, uint32_t ticks, double step) {
#if defined(__GNUC__) || defined(__clang__)
  typedef double Pair __attribute__((vector_size(2 * sizeof(double))));
  Pair pair;
  std::memcpy(&pair, times, sizeof pair);
  const Pair steps = {step, step};
  uint32_t left = ticks;
  for (; left >= 4; left -= 4) {
    pair -= steps;
    pair -= steps;
    pair -= steps;
    pair -= steps;
  }
  for (; left != 0; --left) pair -= steps;
  std::memcpy(times, &pair, sizeof pair);
#else
  for (uint32_t tick = 0; tick < ticks; ++tick) {
    times[0] -= step;
    times[1] -= step;
  }
#endif
}

}  // namespace velkor
