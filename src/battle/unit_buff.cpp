#include "battle/unit_buff.h"

#include <array>
#include <bit>
#include <cmath>

#include "battle/buff_stat_words.h"

namespace velkor {

namespace {

// The count-downs of the durations met lately. A duel sets few distinct
// durations, so a buff is mostly timed without walking its ticks.
struct KnownRunOut {
  uint64_t seconds_bits = 0;
  uint64_t step_bits = 0;
  uint32_t countdowns = 0;  // 0 for an empty place: a known duration has at least 1
};

constexpr std::size_t KNOWN_RUN_OUTS = 512;

KnownRunOut& known_run_out(uint64_t seconds_bits, uint64_t step_bits) {
  thread_local std::array<KnownRunOut, KNOWN_RUN_OUTS> known{};
  const uint64_t mixed = (seconds_bits ^ (seconds_bits >> 29) ^ step_bits) * 0x9E3779B97F4A7C15ULL;
  return known[static_cast<std::size_t>(mixed >> 55) % KNOWN_RUN_OUTS];
}

uint32_t walk_to_run_out(double seconds, double step) {
  uint32_t countdowns = 0;
  while (countdowns < UnitBuff::LONGEST_TIMED) {
    seconds -= step;
    ++countdowns;
    if (seconds <= 0.0) break;
  }
  return countdowns;
}

// The walk's answer worked out by one division, where that is certain: the
// n subtractions of the walk stray from seconds − n × step by at most
// n × (seconds + step) × 2⁻⁵³, so a result whose last two remainders lie
// clear of 0 by four times that (the check's own rounding included) is the walk's.
// 0 when it is not certain (a duration near a whole number of steps, which
// the walk then counts exactly) or out of the walk's range.
uint32_t divided_run_out(double seconds, double step) {
  if (!(step > 0.0) || !(seconds < UnitBuff::LONGEST_TIMED * step)) return 0;
  const double steps = std::ceil(seconds / step);
  if (!(steps >= 1.0) || !(steps < UnitBuff::LONGEST_TIMED)) return 0;
  const double margin = 2.0 * steps * (seconds + step) * 0x1p-52;
  const double before = seconds - (steps - 1.0) * step;
  const double after = seconds - steps * step;
  if (!(before > margin) || !(after < -margin)) return 0;
  return static_cast<uint32_t>(steps);
}

}  // namespace

BuffStat UnitBuff::kind_of(std::string_view stat) { return buff_stat_code(stat); }

double UnitBuff::remaining_at(uint32_t countdown, double step) const {
  double left = timed_remaining;
  if (runs_out_at == 0) return left;
  for (uint32_t done = timed_at; done < countdown; ++done) left -= step;
  return left;
}

uint32_t UnitBuff::countdowns_to_run_out(double seconds, double step) {
  if (seconds <= 0.0) return 0;
  const uint64_t seconds_bits = std::bit_cast<uint64_t>(seconds);
  const uint64_t step_bits = std::bit_cast<uint64_t>(step);
  KnownRunOut& known = known_run_out(seconds_bits, step_bits);
  if (known.countdowns == 0 || known.seconds_bits != seconds_bits || known.step_bits != step_bits) {
    const uint32_t divided = divided_run_out(seconds, step);
    known = {seconds_bits, step_bits, divided != 0 ? divided : walk_to_run_out(seconds, step)};
  }
  return known.countdowns;
}

}  // namespace velkor
