#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

namespace velkor {

// Monotonic time (for measuring and scheduling) and calendar time (for dates
// and stamps) behind one object that is handed to whoever reads time: the
// scene tree and its timers, the tournament's stamps, the duel's unseeded
// draws. A system clock reads the machine; a manual clock moves only when told,
// so tests run on exact, repeatable time. Cheap to copy. Header-only, on the
// standard library alone, so that the duel reads it without linking this module.
class Clock {
 public:
  // The machine's clocks; the monotonic time counts from the clock's creation.
  static Clock system();
  // A clock that moves only through advance(); its monotonic time starts at 0.
  static Clock manual(int64_t unix_seconds = 1'700'000'000);
  // One system clock for the whole process: the default of every reader that
  // was handed no clock of its own.
  static const Clock& machine();

  bool is_manual() const { return _manual; }

  // Monotonic: never goes back, unrelated to the date.
  int64_t ticks_usec() const;
  int64_t ticks_msec() const { return ticks_usec() / 1000; }
  double ticks_seconds() const { return static_cast<double>(ticks_usec()) / 1e6; }

  // Calendar: since 1970-01-01 UTC; whole seconds and milliseconds round down.
  int64_t unix_usec() const;
  int64_t unix_seconds() const;
  int64_t unix_msec() const;
  double unix_time() const;  // seconds with their fraction

  // Manual clocks only (no effect on a system clock): moves both times on, to
  // the nearest nanosecond so that many small steps add up exactly; time never
  // runs back.
  void advance(double seconds);
  // Manual clocks only: the calendar time from now on, the monotonic time kept.
  void set_unix_seconds(int64_t seconds);
  void set_unix_time(double seconds);

  // ---- Process-wide reads, for code that holds no clock yet (the server) ----
  // Microseconds on the steady clock.
  static int64_t monotonic_usec();
  // The machine's calendar time, or the test override below.
  static double unix_time_seconds();
  static int64_t unix_time_msec();
  // Test hook of the process-wide reads: the calendar time reads as `seconds`
  // until cleared. Never set by production code; clocks handed out are not
  // affected.
  static void override_unix_time(double seconds) { _unix_override = seconds; }
  static void clear_unix_time_override() { _unix_override.reset(); }

 private:
  explicit Clock(bool manual) : _manual(manual) {}

  static constexpr int64_t _NS_PER_SECOND = 1'000'000'000;
  // Division that rounds toward minus infinity, for times before 1970.
  static int64_t _floor_div(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
  }
  int64_t _unix_ns() const;

  bool _manual;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
  int64_t _elapsed_ns = 0;    // manual
  int64_t _unix_base_ns = 0;  // manual: calendar time at elapsed 0

  static inline std::optional<double> _unix_override;
};

inline Clock Clock::system() {
  return Clock(false);
}

inline Clock Clock::manual(int64_t unix_seconds) {
  Clock clock(true);
  clock._unix_base_ns = unix_seconds * _NS_PER_SECOND;
  return clock;
}

inline const Clock& Clock::machine() {
  static const Clock shared = system();
  return shared;
}

inline int64_t Clock::ticks_usec() const {
  if (_manual) return _elapsed_ns / 1000;
  const auto since = std::chrono::steady_clock::now() - _start;
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

inline int64_t Clock::_unix_ns() const {
  if (_manual) return _unix_base_ns + _elapsed_ns;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

inline int64_t Clock::unix_usec() const {
  return _floor_div(_unix_ns(), 1000);
}
inline int64_t Clock::unix_seconds() const {
  return _floor_div(_unix_ns(), _NS_PER_SECOND);
}
inline int64_t Clock::unix_msec() const {
  return _floor_div(_unix_ns(), 1'000'000);
}

inline double Clock::unix_time() const {
  const int64_t ns = _unix_ns();
  const int64_t seconds = _floor_div(ns, _NS_PER_SECOND);
  return static_cast<double>(seconds) + static_cast<double>(ns - seconds * _NS_PER_SECOND) / 1e9;
}

inline void Clock::advance(double seconds) {
  if (!_manual || !(seconds > 0.0)) return;
  _elapsed_ns += std::llround(seconds * 1e9);
}

inline void Clock::set_unix_seconds(int64_t seconds) {
  if (!_manual) return;
  _unix_base_ns = seconds * _NS_PER_SECOND - _elapsed_ns;
}

inline void Clock::set_unix_time(double seconds) {
  if (!_manual || !std::isfinite(seconds) || std::fabs(seconds) > 9.0e9) return;
  _unix_base_ns = std::llround(seconds * 1e9) - _elapsed_ns;
}

inline int64_t Clock::monotonic_usec() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

inline double Clock::unix_time_seconds() {
  if (_unix_override) return *_unix_override;
  return machine().unix_time();
}

inline int64_t Clock::unix_time_msec() {
  if (_unix_override) return static_cast<int64_t>(std::floor(*_unix_override * 1000.0));
  return machine().unix_msec();
}

}  // namespace velkor
