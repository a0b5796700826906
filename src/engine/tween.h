#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "core/trackable.h"
#include "engine/color.h"
#include "engine/easing.h"
#include "engine/vec2.h"

namespace velkor::engine {

class Node;
class SceneTree;

// Animates values over time in the frame's tween step. A tween is a list of
// steps run in sequence; a step joined with parallel() runs beside the one
// before it. Time left over when a step ends carries into the next one and
// zero-length steps finish in the same frame, so fixed-delta runs give exact
// values.
//
// A tween made by SceneTree::create_tween() starts in the next tween step;
// one bound to a node stops with the node's pause and dies with the node. A
// step whose receiver is freed ends the whole tween (without `finished`).
// Stopping leaves every value where it is.
class Tween : public Trackable {
 public:
  enum class PauseMode : uint8_t {
    bound,    // as the bound node; without one, stops while the tree is paused
    stop,     // stops while the tree is paused
    process,  // runs while the tree is paused
  };

  // One step; the setters return the step for chaining.
  class Step {
   public:
    virtual ~Step() = default;
    Step& set_delay(double seconds) {
      _delay = seconds;
      return *this;
    }
    Step& set_trans(Transition transition) {
      _transition = transition;
      return *this;
    }
    Step& set_ease(Ease ease) {
      _ease = ease;
      return *this;
    }

   protected:
    Step(double duration, const Tween& owner, Trackable::Watch receiver);
    // After the delay, once per run of the step: read start values.
    virtual void begin() {}
    // The eased share of the change done (1 at the end).
    virtual void apply(double /*share*/) {}
    virtual void end() {}

   private:
    friend class Tween;
    void restart();
    // Moves the step on by `delta`; answers true while it runs. When it ends,
    // `delta` becomes the time left over, otherwise 0.
    bool advance(double& delta);

    double _duration;
    double _delay = 0.0;
    double _elapsed = 0.0;
    Transition _transition;
    Ease _ease;
    Trackable::Watch _receiver;
    bool _has_receiver;
    bool _begun = false;
    bool _done = false;
  };

  // A value reached through a getter and a setter.
  template <typename T>
  class ValueStep : public Step {
   public:
    ValueStep(std::function<T()> get, std::function<void(T)> set, T to, double duration, const Tween& owner,
              Trackable::Watch receiver)
        : Step(duration, owner, std::move(receiver)), _get(std::move(get)), _set(std::move(set)), _to(to) {}
    // Start from `value` instead of the value the getter gives when the step starts.
    ValueStep& from(T value) {
      _from = value;
      _has_from = true;
      return *this;
    }
    // The target is an offset from the start value.
    ValueStep& as_relative() {
      _relative = true;
      return *this;
    }
    ValueStep& set_delay(double seconds) { return static_cast<ValueStep&>(Step::set_delay(seconds)); }
    ValueStep& set_trans(Transition transition) {
      return static_cast<ValueStep&>(Step::set_trans(transition));
    }
    ValueStep& set_ease(Ease ease) { return static_cast<ValueStep&>(Step::set_ease(ease)); }

   protected:
    void begin() override {
      _start = _has_from ? _from : _get();
      _end = _to;
      if constexpr (requires(T a, T b) { a + b; }) {
        if (_relative) _end = _start + _to;
      }
    }
    // Only the end is exact: back and elastic curves overshoot past 1 on the way.
    void apply(double share) override { _set(share == 1.0 ? _end : interpolate(_start, _end, share)); }

   private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _to;
    T _from{};
    T _start{};
    T _end{};
    bool _has_from = false;
    bool _relative = false;
  };

  // A function fed the values from `from` to `to`.
  template <typename T>
  class MethodStep : public Step {
   public:
    MethodStep(std::function<void(T)> call, T from, T to, double duration, const Tween& owner,
               Trackable::Watch receiver)
        : Step(duration, owner, std::move(receiver)), _call(std::move(call)), _from(from), _to(to) {}
    MethodStep& set_delay(double seconds) { return static_cast<MethodStep&>(Step::set_delay(seconds)); }
    MethodStep& set_trans(Transition transition) {
      return static_cast<MethodStep&>(Step::set_trans(transition));
    }
    MethodStep& set_ease(Ease ease) { return static_cast<MethodStep&>(Step::set_ease(ease)); }

   protected:
    void apply(double share) override { _call(share == 1.0 ? _to : interpolate(_from, _to, share)); }

   private:
    std::function<void(T)> _call;
    T _from;
    T _to;
  };

  class CallbackStep : public Step {
   public:
    CallbackStep(std::function<void()> call, const Tween& owner, Trackable::Watch receiver)
        : Step(0.0, owner, std::move(receiver)), _call(std::move(call)) {}

   protected:
    void end() override { _call(); }

   private:
    std::function<void()> _call;
  };

  // Made by SceneTree::create_tween; a tween made directly runs only once a
  // tree adopts it.
  explicit Tween(Node* bound = nullptr);
  ~Tween() override;

  // ---- building
  // Animates a value through `get` and `set` to `to`.
  template <typename T>
  ValueStep<T>& tween_value(std::function<T()> get, std::function<void(T)> set, std::type_identity_t<T> to,
                            double duration) {
    return add(std::make_unique<ValueStep<T>>(std::move(get), std::move(set), to, duration, *this,
                                              Trackable::Watch()));
  }
  // Animates a property of `receiver` through its member getter and setter
  // (`&CanvasItem::position`, `&CanvasItem::set_position`).
  template <typename R, typename G, typename S>
  requires std::is_base_of_v<Trackable, R>
  auto& tween_property(R& receiver, G getter, S setter, std::decay_t<std::invoke_result_t<G, const R&>> to,
                       double duration) {
    using T = std::decay_t<std::invoke_result_t<G, const R&>>;
    R* target = &receiver;
    return add(
        std::make_unique<ValueStep<T>>([target, getter]() { return T(std::invoke(getter, *target)); },
                                       [target, setter](T value) { std::invoke(setter, *target, value); }, to,
                                       duration, *this, receiver.watch()));
  }
  template <typename T>
  MethodStep<T>& tween_method(std::function<void(T)> call, std::type_identity_t<T> from,
                              std::type_identity_t<T> to, double duration) {
    return add(
        std::make_unique<MethodStep<T>>(std::move(call), from, to, duration, *this, Trackable::Watch()));
  }
  template <typename T>
  MethodStep<T>& tween_method(const Trackable& receiver, std::function<void(T)> call,
                              std::type_identity_t<T> from, std::type_identity_t<T> to, double duration) {
    return add(std::make_unique<MethodStep<T>>(std::move(call), from, to, duration, *this, receiver.watch()));
  }
  CallbackStep& tween_callback(std::function<void()> call);
  CallbackStep& tween_callback(const Trackable& receiver, std::function<void()> call);
  Step& tween_interval(double seconds);

  // The next step runs beside the previous one.
  Tween& parallel();
  // Every following step runs beside the previous one (false: in sequence).
  Tween& set_parallel(bool parallel = true);
  // After set_parallel: the next step starts a new group.
  Tween& chain();
  // Runs the steps `loops` times; 0 repeats for ever.
  Tween& set_loops(int loops = 0);
  Tween& set_speed_scale(double speed);
  // The curve of the steps added after this call.
  Tween& set_trans(Transition transition);
  Tween& set_ease(Ease ease);
  Tween& set_pause_mode(PauseMode mode);

  // ---- control
  // Ends the tween for good; every value stays where it is.
  void stop();
  void pause();
  void play();
  // Started and not yet finished, stopped or paused.
  bool is_running() const;
  // Not finished or stopped yet (a paused tween is valid).
  bool is_valid() const { return !_dead; }
  int loops_done() const { return _loops_done; }

  Signal<> finished;
  Signal<int> loop_finished;  // loops done so far
  Signal<int> step_finished;  // index of the step group that ended

  // Interpolation of the supported value types.
  template <typename T>
  static T interpolate(const T& a, const T& b, double share) {
    if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * share));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return static_cast<T>(a + (b - a) * share);
    } else {
      return a.lerp(b, share);
    }
  }

 private:
  friend class SceneTree;

  template <typename S>
  S& add(std::unique_ptr<S> step) {
    S& ref = *step;
    add_step(std::move(step));
    return ref;
  }
  void add_step(std::unique_ptr<Step> step);
  void start_group(size_t index);
  // One tween step of the tree; answers false once the tween is over.
  bool advance(double delta, bool tree_paused);
  bool may_run(bool tree_paused) const;

  std::vector<std::vector<std::unique_ptr<Step>>> _groups;
  Node* _bound = nullptr;
  Trackable::Watch _bound_watch;
  Transition _transition = Transition::linear;
  Ease _ease = Ease::in_out;
  PauseMode _pause_mode = PauseMode::bound;
  double _speed = 1.0;
  int _loops = 1;
  int _loops_done = 0;
  size_t _current = 0;
  double _loop_time = 0.0;
  bool _all_parallel = false;
  bool _join_next = false;
  bool _started = false;
  bool _paused = false;
  bool _dead = false;
};

}  // namespace velkor::engine
