/*
 * Counts down by the time passed to each step and emits timeout at zero. start() arms the
 * countdown, enlist() hands the timer to its tree unless it is already enlisted, and tick()
 * answers whether it should go on counting.
 */
#include "engine/timer.h"

#include "engine/clock.h"
#include "engine/scene_tree.h"

namespace velkor::engine {

Timer::Timer(std::string name) : Node(std::move(name)) {}

void Timer::set_wait_time(double seconds) {
  if (seconds > 0.0) _wait_time = seconds;
}

void Timer::start(double seconds) {
  if (seconds > 0.0) _wait_time = seconds;
  _time_left = _wait_time;
  _stopped = false;
  enlist();
}

void Timer::stop() {
  _stopped = true;
  _time_left = 0.0;
}

void Timer::on_enter_tree() {
  if (_autostart && _stopped) {
    start();
  } else if (!_stopped) {
    enlist();
  }
}

void Timer::enlist() {
  if (_enlisted || !tree()) return;
  _enlisted = true;
  tree()->enlist_timer(*this);
}

bool Timer::tick(double delta) {
  if (_stopped) return false;
  _time_left -= delta;
  if (_time_left > TIME_EPSILON) return true;
  if (_one_shot) {
    _stopped = true;
    _time_left = 0.0;
  } else {
    // With a wait time of 1.0, 0.25 left and a step of 0.5, the count reaches -0.25 and the next
    // period starts at 0.75.
    _time_left += _wait_time;
  }
  // A handler may free this timer, so _stopped is read only after the watch shows it still exists.
  const Watch self = watch();
  timeout.emit();
  return !self.expired() && !_stopped;
}

}  // namespace velkor::engine
