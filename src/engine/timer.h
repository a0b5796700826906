#pragma once

#include <string>

#include "core/signal.h"
#include "engine/node.h"

namespace velkor::engine {

// A timer node: counts down in the frame's timer step while it is in the tree
// and may process. A repeating timer fires at most once per frame; the time
// it overshot carries into the next period.
class Timer : public Node {
 public:
  explicit Timer(std::string name = {});
  std::string_view class_name() const override { return "Timer"; }

  double wait_time() const { return _wait_time; }
  void set_wait_time(double seconds);
  bool is_one_shot() const { return _one_shot; }
  void set_one_shot(bool one_shot) { _one_shot = one_shot; }
  // Start on entering the tree.
  bool has_autostart() const { return _autostart; }
  void set_autostart(bool autostart) { _autostart = autostart; }

  // (Re)starts the countdown from `seconds`, or from the wait time when
  // `seconds` is not positive; it first counts in the next timer step.
  void start(double seconds = -1.0);
  void stop();
  bool is_stopped() const { return _stopped; }
  double time_left() const { return _stopped || _time_left < 0.0 ? 0.0 : _time_left; }

  Signal<> timeout;

 protected:
  void on_enter_tree() override;

 private:
  friend class SceneTree;
  void enlist();
  // One timer step; answers whether the tree should keep counting it.
  bool tick(double delta);

  double _wait_time = 1.0;
  double _time_left = 0.0;
  bool _one_shot = false;
  bool _autostart = false;
  bool _stopped = true;
  bool _enlisted = false;
};

}  // namespace velkor::engine
