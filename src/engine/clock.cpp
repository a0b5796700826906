/*
 * Reads time from the machine or from counters moved by hand, as chosen at construction; manual
 * Unix time is a base plus the nanoseconds elapsed.
 */
#include "engine/clock.h"

#include <cmath>

namespace velkor::engine {

Clock Clock::system() {
  return Clock(false);
}

Clock Clock::manual(int64_t unix_seconds) {
  Clock clock(true);
  clock._unix_base_ns = unix_seconds * 1'000'000'000;
  return clock;
}

int64_t Clock::ticks_usec() const {
  if (_manual) return _elapsed_ns / 1000;
  const auto since = std::chrono::steady_clock::now() - _start;
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

int64_t Clock::unix_seconds() const {
  if (_manual) return (_unix_base_ns + _elapsed_ns) / 1'000'000'000;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

void Clock::advance(double seconds) {
  if (!_manual || !(seconds > 0.0)) return;
  _elapsed_ns += std::llround(seconds * 1e9);
}

void Clock::set_unix_seconds(int64_t seconds) {
  if (!_manual) return;
  // The base absorbs the time already elapsed: setting 100 after advancing 5 s stores 95 s, so
  // unix_seconds reads 100 and ticks_usec does not jump.
  _unix_base_ns = seconds * 1'000'000'000 - _elapsed_ns;
}

}  // namespace velkor::engine
