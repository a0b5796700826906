/*
 * Runs callbacks from SceneTree::after and Timer nodes in a headless app whose frames have chosen
 * lengths. The tests move time on with app.step and app.run_for, so expected frames and counts can
 * be worked out by hand. A wait ends in the first frame whose summed time reaches it. The rest
 * covers what ends or holds up a wait: cancelling, a lost receiver, a pause, leaving the tree, and
 * a timer destroyed by its own signal.
 */
#include "engine/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/headless_app.h"
#include "engine/scene_tree.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

class TimerTest : public ::testing::Test {
 protected:
  HeadlessApp app;
  SceneTree& tree = app.tree();
  Node& root = app.root();

  // The frame (1-based) in which `fired` first became true, or 0.
  int frames_until(const std::function<bool()>& fired, int max_frames, double delta) {
    // The predicate is asked only after a step, so even a zero wait reports frame 1, and 0 stays
    // free to mean that max_frames ran out.
    for (int frame = 1; frame <= max_frames; ++frame) {
      app.step(delta);
      if (fired()) return frame;
    }
    return 0;
  }
};

TEST_F(TimerTest, AfterFiresOnceInTheFrameThatReachesItsTime) {
  struct Case {
    double seconds;
    double delta;
    int frame;
  };
  // The frame is seconds over delta, rounded up: 0.62 * 60 = 37.2 gives 38. 0.35 * 60 is a whole
  // 21, so rounding error in the summed deltas must not push it to 22.
  const Case cases[] = {
      {0.35, 1.0 / 60.0, 21}, {0.62, 1.0 / 60.0, 38}, {0.18, 0.06, 3}, {0.5, 0.25, 2}, {0.0, 0.25, 1}};
  for (const Case& c : cases) {
    int calls = 0;
    tree.after(c.seconds, root, [&] { ++calls; });
    EXPECT_EQ(frames_until([&] { return calls > 0; }, 100, c.delta), c.frame) << c.seconds;
    app.run_for(1.0, c.delta);
    EXPECT_EQ(calls, 1) << c.seconds;
  }
}

TEST_F(TimerTest, AfterIsBoundToItsReceiverAndCanBeCancelled) {
  int calls = 0;
  Node* gone = root.add_new<Node>("gone");
  tree.after(0.1, *gone, [&] { ++calls; });
  const TimerId cancelled = tree.after(0.1, root, [&] { ++calls; });
  EXPECT_TRUE(tree.cancel_timer(cancelled));
  EXPECT_FALSE(tree.cancel_timer(cancelled));
  // The returned owner is dropped, so the receiver is destroyed before its 0.1 s are up and its
  // callback must not run.
  root.detach_child(*gone);
  app.run_for(0.5);
  EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, AfterWaitsWhileTheTreeIsPausedUnlessItsNodeRunsWhilePaused) {
  int game = 0;
  int menu = 0;
  Node* always = root.add_new<Node>("menu");
  always->set_process_mode(Node::ProcessMode::always);
  tree.after(0.1, root, [&] { ++game; });
  tree.after(0.1, *always, [&] { ++menu; });
  tree.set_paused(true);
  app.run_for(0.5);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(menu, 1);
  tree.set_paused(false);
  app.run_for(0.1);
  EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, RepeatingTimerFiresAtMostOncePerFrameAndCarriesTheOvershoot) {
  auto* timer = root.add_new<Timer>("t");
  SignalSpy spy(timer->timeout);
  timer->start(0.1);
  app.step(0.25);
  EXPECT_EQ(spy.count(), 1);  // not 2: a long frame fires once

  spy.clear();
  timer->start(0.3);
  app.run_for(3.0, 0.2);  // fires at 0.4, 0.6, 1.0, 1.2, …: in phase with 0.3, 0.6, 0.9, 1.2
  EXPECT_EQ(spy.count(), 10);
  // 15 frames make 3.0 s, the tenth wait ends exactly there, and the next is due a full 0.3 later.
  EXPECT_NEAR(timer->time_left(), 0.3, 1e-9);
}

TEST_F(TimerTest, OneShotStopsAndCanRestartFromItsHandler) {
  auto* timer = root.add_new<Timer>("t");
  timer->set_one_shot(true);
  int fired = 0;
  timer->timeout.connect(*timer, [&] {
    // A start made inside the signal must survive the stop that a one-shot timer makes for itself.
    if (++fired == 1) timer->start(0.5);
  });
  timer->start(0.5);
  app.run_for(0.5, 0.25);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer->is_stopped());
  app.run_for(0.5, 0.25);
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(timer->is_stopped());
  EXPECT_EQ(timer->time_left(), 0.0);
  app.run_for(1.0, 0.25);
  EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, AutostartBeginsOnEnteringAndOnlyTheTreeCounts) {
  auto made = std::make_unique<Timer>("t");
  made->set_autostart(true);
  made->set_wait_time(0.5);
  SignalSpy spy(made->timeout);
  Timer* timer = root.add_child(std::move(made));
  EXPECT_FALSE(timer->is_stopped());
  app.run_for(0.25, 0.25);
  // The 0.25 s already counted are kept while the timer is out: another 0.25 s after its return
  // complete the 0.5.
  std::unique_ptr<Node> out = root.detach_child(*timer);
  app.run_for(1.0, 0.25);  // out of the tree: no counting
  EXPECT_EQ(spy.count(), 0);
  root.add_child(std::move(out));
  app.run_for(0.25, 0.25);
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(TimerTest, ATimerFreedInItsOwnTimeoutIsSafe) {
  auto* queued = root.add_new<Timer>("queued");
  queued->timeout.connect(*queued, [queued] { queued->queue_free(); });
  queued->start(0.1);
  auto* detached = root.add_new<Timer>("detached");
  // Dropping the returned owner destroys the timer while its own timeout is still being emitted,
  // so nothing may use it after this handler.
  detached->timeout.connect(root, [this, detached] { root.detach_child(*detached); });
  detached->start(0.1);
  app.run_for(0.5, 0.1);
  EXPECT_EQ(root.child_count(), 0);
}

TEST_F(TimerTest, PausedTreeStopsTimersOfPausableNodes) {
  auto* timer = root.add_new<Timer>("t");
  SignalSpy spy(timer->timeout);
  timer->start(0.2);
  tree.set_paused(true);
  app.run_for(1.0, 0.1);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_NEAR(timer->time_left(), 0.2, 1e-12);
}

}  // namespace
}  // namespace velkor::engine
