#pragma once

#include <cstdint>
#include <optional>

namespace velkor {

// Monotonic time for measuring and scheduling, calendar time for dates.
class Clock {
 public:
  // Microseconds on the steady clock: never goes back, unrelated to the date.
  static int64_t monotonic_usec();
  // Seconds (with their fraction) and milliseconds since 1970-01-01 UTC.
  static double unix_time_seconds();
  static int64_t unix_time_msec();

  // Test hook: the calendar time reads as `seconds` until cleared. Production
  // code never sets it; the monotonic clock is never affected.
  static void override_unix_time(double seconds) { _unix_override = seconds; }
  static void clear_unix_time_override() { _unix_override.reset(); }

 private:
  static inline std::optional<double> _unix_override;
};

}  // namespace velkor
