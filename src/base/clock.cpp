/*
 * Reads the steady clock for intervals and the system clock for Unix time; an override replaces
 * only the latter.
 */
#include "base/clock.h"

#include <chrono>
#include <cmath>

namespace velkor {

int64_t Clock::monotonic_usec() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

double Clock::unix_time_seconds() {
  if (_unix_override) return *_unix_override;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::unix_time_msec() {
  // floor rounds downward: -0.0005 s gives -1, where a bare cast gives 0.
  if (_unix_override) return static_cast<int64_t>(std::floor(*_unix_override * 1000.0));
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace velkor
