#pragma once

#include <chrono>
#include <cstdint>

namespace velkor::engine {

// How close timers and tweens take "reached": sums of fixed deltas such as
// 21 x (1/60) land a hair off the exact time.
inline constexpr double TIME_EPSILON = 1e-9;

// Monotonic time and calendar time behind one object, so that tests can run
// on a manual clock. Engine code reads time only through a Clock.
class Clock {
 public:
  // The machine's clocks; the monotonic time counts from the clock's creation.
  static Clock system();
  // A clock that moves only through advance(); its monotonic time starts at 0.
  static Clock manual(int64_t unix_seconds = 1'700'000'000);

  bool is_manual() const { return _manual; }
  int64_t ticks_usec() const;
  int64_t ticks_msec() const { return ticks_usec() / 1000; }
  double ticks_seconds() const { return static_cast<double>(ticks_usec()) / 1e6; }
  // Seconds since 1970-01-01 UTC.
  int64_t unix_seconds() const;

  // Manual clocks only (no effect on the system clock): moves both times on,
  // to the nearest nanosecond so that many small steps add up exactly.
  void advance(double seconds);
  void set_unix_seconds(int64_t seconds);

 private:
  explicit Clock(bool manual) : _manual(manual) {}

  bool _manual;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
  int64_t _elapsed_ns = 0;    // manual
  int64_t _unix_base_ns = 0;  // manual: calendar time at elapsed 0
};

}  // namespace velkor::engine
