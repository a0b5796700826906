/*
 * Runs groups of steps one after another, the steps within a group side by side. The building
 * methods fill _groups; the first advance() that is allowed to run drops empty groups and starts
 * the first one. Each call then spends its time on the current group, carries what is left into
 * the next, and emits the signals as groups and loops end. Once _dead is set, advance() answers
 * false from then on.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/node.h"

namespace velkor::engine {

// The curve is copied here, so later set_trans() or set_ease() calls on the tween leave this step
// alone. _has_receiver tells a step made without a receiver from one whose receiver has since been
// freed.
Tween::Step::Step(double duration, const Tween& owner, Trackable::Watch receiver)
    : _duration(std::max(0.0, duration)),
      _transition(owner._transition),
      _ease(owner._ease),
      _receiver(std::move(receiver)),
      _has_receiver(!_receiver.expired()) {}

// Clearing _begun makes begin() run again, so in a loop a value step without from() reads its
// start value anew.
void Tween::Step::restart() {
  _elapsed = 0.0;
  _begun = false;
  _done = false;
}

bool Tween::Step::advance(double& delta) {
  if (_done) return false;
  _elapsed += delta;
  if (_elapsed < _delay - TIME_EPSILON) {
    delta = 0.0;
    return true;
  }
  if (!_begun) {
    _begun = true;
    begin();
  }
  // With a delay of 0.5 and a duration of 1, steps of 0.8 and 0.9 give times of 0.3 and 1.2: the
  // first applies a share of 0.3 before easing, the second ends the step and hands back 0.2.
  const double time = _elapsed - _delay;
  if (time < _duration - TIME_EPSILON) {
    // Reached only with a duration above zero, so the division holds for zero-length steps too:
    // they go straight to the end.
    apply(Easing::apply(_transition, _ease, time / _duration));
    delta = 0.0;
    return true;
  }
  apply(1.0);
  end();
  _done = true;
  delta = std::max(0.0, time - _duration);
  return false;
}

Tween::Tween(Node* bound) : _bound(bound), _bound_watch(bound ? bound->watch() : Trackable::Watch()) {}

Tween::~Tween() = default;

Tween::CallbackStep& Tween::tween_callback(std::function<void()> call) {
  return add(std::make_unique<CallbackStep>(std::move(call), *this, Trackable::Watch()));
}

Tween::CallbackStep& Tween::tween_callback(const Trackable& receiver, std::function<void()> call) {
  return add(std::make_unique<CallbackStep>(std::move(call), *this, receiver.watch()));
}

Tween::Step& Tween::tween_interval(double seconds) {
  class Interval : public Step {
   public:
    Interval(double seconds, const Tween& owner) : Step(seconds, owner, Trackable::Watch()) {}
  };
  return add(std::make_unique<Interval>(seconds, *this));
}

void Tween::add_step(std::unique_ptr<Step> step) {
  if (_dead) return;
  // A first step has no group to join and opens one whatever the flags say. _join_next counts for
  // a single step and is cleared below.
  if ((_join_next || _all_parallel) && !_groups.empty()) {
    _groups.back().push_back(std::move(step));
  } else {
    _groups.emplace_back();
    _groups.back().push_back(std::move(step));
  }
  _join_next = false;
}

Tween& Tween::parallel() {
  _join_next = true;
  return *this;
}

Tween& Tween::set_parallel(bool parallel) {
  _all_parallel = parallel;
  return *this;
}

Tween& Tween::chain() {
  _join_next = false;
  // The next step opens a new group even in parallel mode.
  if (_all_parallel && !_groups.empty()) _groups.emplace_back();
  return *this;
}

Tween& Tween::set_loops(int loops) {
  // A negative count becomes 0 and so repeats for ever.
  _loops = std::max(0, loops);
  return *this;
}

Tween& Tween::set_speed_scale(double speed) {
  _speed = std::max(0.0, speed);
  return *this;
}

Tween& Tween::set_trans(Transition transition) {
  _transition = transition;
  return *this;
}

Tween& Tween::set_ease(Ease ease) {
  _ease = ease;
  return *this;
}

Tween& Tween::set_pause_mode(PauseMode mode) {
  _pause_mode = mode;
  return *this;
}

void Tween::stop() {
  _dead = true;
}
void Tween::pause() {
  _paused = true;
}
void Tween::play() {
  _paused = false;
}

bool Tween::is_running() const {
  return _started && !_paused && !_dead;
}

bool Tween::may_run(bool tree_paused) const {
  switch (_pause_mode) {
    case PauseMode::process:
      return true;
    case PauseMode::stop:
      return !tree_paused;
    case PauseMode::bound:
      break;
  }
  // Asks the bound node itself, so advance() checks the node's watch before calling this.
  return _bound ? _bound->can_process() : !tree_paused;
}

void Tween::start_group(size_t index) {
  if (index >= _groups.size()) return;
  for (const auto& step : _groups[index]) step->restart();
}

bool Tween::advance(double delta, bool tree_paused) {
  if (_dead) return false;
  if (_bound && _bound_watch.expired()) {
    _dead = true;
    return false;
  }
  // Answering true keeps a waiting tween alive, with no time counted against its steps.
  if (_paused || !may_run(tree_paused)) return true;
  if (!_started) {
    std::erase_if(_groups, [](const auto& group) { return group.empty(); });  // left by chain()
    _started = true;
    _current = 0;
    _loop_time = 0.0;
    start_group(0);
  }
  const Watch self = watch();
  double left = delta * _speed;
  while (true) {
    if (_current >= _groups.size()) {
      _dead = true;
      finished.emit();
      return false;
    }
    bool running = false;
    // The least time left by any step, since the group ends with its slowest one. Steps of 0.2 and
    // 0.5 given 0.6 leave 0.4 and 0.1, so 0.1 goes on to the next group.
    double rest = left;
    // By index: a callback may add steps to this very tween.
    for (size_t i = 0; i < _groups[_current].size(); ++i) {
      Step& step = *_groups[_current][i];
      if (step._has_receiver && step._receiver.expired()) {
        _dead = true;
        return false;
      }
      double share = left;
      // advance() stands before the `||` so that it is called for each step, even when an earlier
      // one is still running.
      running = step.advance(share) || running;
      rest = std::min(rest, share);
      if (self.expired() || _dead) return false;
      if (_bound && _bound_watch.expired()) {  // a step freed the node: nothing may touch it now
        _dead = true;
        return false;
      }
    }
    if (running) {
      _loop_time += left;
      return true;
    }
    _loop_time += left - rest;
    left = rest;
    step_finished.emit(static_cast<int>(_current));
    if (_dead) return false;
    if (++_current < _groups.size()) {
      start_group(_current);
      continue;
    }
    ++_loops_done;
    if (_loops > 0 && _loops_done >= _loops) {
      _dead = true;
      finished.emit();
      return false;
    }
    loop_finished.emit(_loops_done);
    if (_dead) return false;
    // Judged by the time the loop used up, not by the number of steps, and read before _loop_time
    // is reset for the next loop.
    const bool empty_loop = _loop_time <= TIME_EPSILON;
    _current = 0;
    _loop_time = 0.0;
    start_group(0);
    // A loop of zero-length steps would spin for ever: one per frame.
    if (empty_loop) return true;
  }
}

}  // namespace velkor::engine
