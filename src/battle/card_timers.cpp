/*
 * Works out when each card timer reaches 0 and replays the skipped subtractions when its seconds
 * are read. Every write goes through _time, which stores the seconds with the count-down they
 * belong to and derives due_at from them; get walks forward from that pair without changing it.
 * _next_due is the shared early-out that lets a tick pass without looking at the timers.
 */
#include "battle/card_timers.h"

#include <algorithm>

#include "battle/unit_buff.h"

namespace velkor {

namespace {

// `seconds` after `countdowns` subtractions of the step, in the order the
// ticks make them.
double walk(double seconds, uint32_t countdowns) {
  // Repeated subtraction rounds at each step, so one multiplication by the step could differ in
  // the last bits.
  for (uint32_t done = 0; done < countdowns; ++done) seconds -= CardTimers::STEP;
  return seconds;
}

}  // namespace

void CardTimers::clear() {
  _timers.clear();
  _in_pass = false;
  _pass_at = -1;
  _pass_first = -1;
  _countdowns = 0;
  _next_due = UINT32_MAX;
  _fixed_for = nullptr;
}

void CardTimers::assign(std::size_t count, double seconds) {
  clear();
  _timers.resize(count);
  for (Timer& timer : _timers) _time(timer, seconds, 0);
}

void CardTimers::push_back(double seconds) {
  const std::size_t i = _timers.size();
  _timers.emplace_back();
  _time(_timers[i], seconds, _counted(i));
  _fixed_for = nullptr;  // the rituals' marks are looked at again
}

CardTimers& CardTimers::operator=(std::initializer_list<double> seconds) {
  clear();
  for (const double each : seconds) push_back(each);
  return *this;
}

CardTimers::operator std::vector<double>() const {
  std::vector<double> seconds;
  seconds.reserve(_timers.size());
  for (std::size_t i = 0; i < _timers.size(); ++i) seconds.push_back(get(i));
  return seconds;
}

double CardTimers::get(std::size_t i) const {
  const Timer& timer = _timers[i];
  const uint32_t now = _counted(i);
  if (timer.fixed || now <= timer.timed_at) return timer.seconds;
  return walk(timer.seconds, now - timer.timed_at);
}

void CardTimers::set(std::size_t i, double seconds) {
  _time(_timers[i], seconds, _counted(i));
}

void CardTimers::swap(std::size_t i, std::size_t j) {
  // Both are read before either is written; only the seconds change places, while the fixed marks
  // stay with their positions.
  const double at_i = get(i);
  const double at_j = get(j);
  set(i, at_j);
  set(j, at_i);
}

bool CardTimers::_due_after_all(std::size_t i) {
  Timer& timer = _timers[i];
  // Timed again from the seconds really left, which may move due_at past the present count-down;
  // the answer is then false.
  _time(timer, get(i), _counted(i));
  return timer.due_at <= _countdowns;
}

void CardTimers::_time(Timer& timer, double seconds, uint32_t at) {
  timer.seconds = seconds;
  timer.timed_at = at;
  timer.capped = false;
  if (timer.fixed) {
    timer.due_at = UINT32_MAX;
    return;
  }
  // A timer at or below 0 (or not a number) is due at the next count-down.
  const uint32_t countdowns = seconds > 0.0 ? UnitBuff::countdowns_to_run_out(seconds, STEP) : 0;
  timer.capped = countdowns >= UnitBuff::LONGEST_TIMED;
  // For example, 0.1 seconds written at count-down 7 need two steps of 0.05, so due_at is 9.
  timer.due_at = at + countdowns;
  _next_due = std::min(_next_due, timer.due_at);
}

void CardTimers::_fix(std::size_t i, bool fixed) {
  Timer& timer = _timers[i];
  if (timer.fixed == fixed) return;
  // Read before the mark changes, because get does not walk a fixed timer's seconds down.
  const double seconds = get(i);
  timer.fixed = fixed;
  _time(timer, seconds, _counted(i));
}

void CardTimers::_count_all_down(double dt) {
  // Taken off every timer now, after the count-down that already counted.
  _next_due = UINT32_MAX;
  for (Timer& timer : _timers) {
    if (timer.fixed) continue;
    // count_down has already raised _countdowns, so the steps owed end one earlier: 1.0 timed at
    // 3, with the count now 5, loses one STEP and then dt.
    const uint32_t before_now = _countdowns - 1;
    const double before =
        before_now > timer.timed_at ? walk(timer.seconds, before_now - timer.timed_at) : timer.seconds;
    _time(timer, before - dt, _countdowns);
  }
}

void CardTimers::_end_pass() {
  _in_pass = false;
  _pass_at = -1;
  _pass_first = -1;
  _find_next_due();
}

void CardTimers::_find_next_due() {
  _next_due = UINT32_MAX;
  // _time only ever lowers _next_due, so a timer since put off can leave it too early until this
  // search.
  for (const Timer& timer : _timers) _next_due = std::min(_next_due, timer.due_at);
}

}  // namespace velkor
