/*
 * Drives tweens frame by frame and compares the animated value with one worked out by hand. A
 * tween runs its steps one after another unless they are put in parallel, and time left over when
 * one ends goes to the next within the same frame. Many tests animate the fixture's value through
 * a getter and a setter, which shows what a step reads at its start and writes as it runs. The
 * others cover pauses, loops, and the loss of a bound node or of a step's receiver.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/easing.h"
#include "engine/headless_app.h"
#include "engine/scene_tree.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

class TweenTest : public ::testing::Test {
 protected:
  HeadlessApp app;
  SceneTree& tree = app.tree();
  Node& root = app.root();
  double value = 0.0;

  // Returns the step so that a test can go on with from, as_relative or set_delay. The lambdas
  // hold this, so steps made here read and write the same value.
  Tween::ValueStep<double>& animate(Tween& tween, double to, double duration) {
    return tween.tween_value<double>([this] { return value; }, [this](double v) { value = v; }, to, duration);
  }
};

TEST_F(TweenTest, SequentialStepsGiveExactValuesAtFixedDeltas) {
  // A toast: fade in 0.15 s, hold 1.7 s, fade out 0.35 s, then free.
  auto* toast = root.add_new<CanvasItem>("toast");
  toast->set_modulate(Color(1, 1, 1, 0));
  auto tween = toast->create_tween();
  tween->tween_property(*toast, &CanvasItem::modulate, &CanvasItem::set_modulate, Color(1, 1, 1, 1), 0.15);
  tween->tween_interval(1.7);
  tween->tween_property(*toast, &CanvasItem::modulate, &CanvasItem::set_modulate, Color(1, 1, 1, 0), 0.35);
  tween->tween_callback(*toast, [toast] { toast->queue_free(); });
  // The raw pointer dangles once the toast has freed itself; the reference turns false instead, so
  // it is checked before use.
  NodeRef<CanvasItem> ref(toast);

  struct Expect {
    int frame;  // of 0.05 s
    float alpha;
  };
  // With frames of 0.05 s the fade-in ends at frame 3 and the hold at 1.85 s, frame 37. Frame 38
  // is 1/7 into the 0.35 s fade-out and frame 43 is 6/7 into it.
  const Expect expected[] = {{1, 1.0f / 3}, {2, 2.0f / 3},      {3, 1},
                             {37, 1},       {38, 1 - 1.0f / 7}, {43, 1.0f / 7}};
  int frame = 0;
  for (const Expect& e : expected) {
    while (frame < e.frame) {
      app.step(0.05);
      ++frame;
    }
    ASSERT_TRUE(ref) << "frame " << frame;
    EXPECT_NEAR(ref->modulate().a, e.alpha, 1e-6) << "frame " << frame;
  }
  app.step(0.05);  // 2.2 s: the fade ends, and the free comes in the same frame
  EXPECT_FALSE(ref);
}

TEST_F(TweenTest, TimeLeftOverCarriesIntoTheNextStep) {
  auto tween = tree.create_tween();
  animate(*tween, 10.0, 0.1);
  animate(*tween, 20.0, 0.1);
  app.step(0.15);
  // The first step ends at 0.1 s on 10; the 0.05 s left are half of the second, so 10 + 5 = 15.
  EXPECT_DOUBLE_EQ(value, 15.0);
  app.step(0.15);
  EXPECT_DOUBLE_EQ(value, 20.0);
  EXPECT_FALSE(tween->is_valid());
}

TEST_F(TweenTest, ZeroLengthStepsFinishInTheFrameThatReachesThem) {
  std::vector<std::string> log;
  auto tween = tree.create_tween();
  animate(*tween, 1.0, 0.5);
  tween->tween_callback([&] { log.push_back("after move"); });
  animate(*tween, 5.0, 0.0);
  // Logs the value to show that the zero-length step has already written its 5 when this callback
  // runs.
  tween->tween_callback([&] { log.push_back("after jump " + std::to_string(static_cast<int>(value))); });
  tween->tween_interval(0.0);
  tween->tween_callback([&] { log.push_back("end"); });
  SignalSpy finished(tween->finished);
  app.step(0.25);
  EXPECT_TRUE(log.empty());
  app.step(0.25);  // exactly 0.5 s: nothing left over, yet every zero-length step runs
  EXPECT_EQ(log, (std::vector<std::string>{"after move", "after jump 5", "end"}));
  EXPECT_EQ(finished.count(), 1);
}

TEST_F(TweenTest, ParallelStepsRunTogetherAndTheLongestSetsTheCarry) {
  double other = 0.0;
  auto tween = tree.create_tween();
  tween->set_parallel();
  animate(*tween, 1.0, 0.2);
  tween->tween_value<double>([&] { return other; }, [&](double v) { other = v; }, 1.0, 0.4);
  // Closes the parallel group: the step added next waits for the longer of the two, 0.4 s, not the
  // shorter.
  tween->chain();
  animate(*tween, 3.0, 0.2);
  app.step(0.1);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_DOUBLE_EQ(other, 0.25);
  app.step(0.2);
  EXPECT_DOUBLE_EQ(value, 1.0);
  EXPECT_DOUBLE_EQ(other, 0.75);
  app.step(0.2);  // 0.5 s: the group ended at 0.4, the next step had 0.1
  EXPECT_DOUBLE_EQ(other, 1.0);
  EXPECT_DOUBLE_EQ(value, 2.0);
}

TEST_F(TweenTest, JoinedStepRunsBesideThePreviousOneOnly) {
  double other = 0.0;
  std::vector<double> seen_at_callback;
  auto tween = tree.create_tween();
  animate(*tween, 1.0, 0.5);
  // Joins only the step added next; the callback after that waits for both and so sees 1 and 2.
  tween->parallel();
  tween->tween_value<double>([&] { return other; }, [&](double v) { other = v; }, 2.0, 0.5);
  tween->tween_callback([&] { seen_at_callback = {value, other}; });
  app.step(0.25);
  EXPECT_DOUBLE_EQ(other, 1.0);
  app.step(0.25);
  EXPECT_EQ(seen_at_callback, (std::vector<double>{1.0, 2.0}));
}

TEST_F(TweenTest, StartValuesAreReadWhenTheStepStartsUnlessGiven) {
  auto tween = tree.create_tween();
  tween->tween_interval(0.1);
  animate(*tween, 10.0, 0.2);
  animate(*tween, 5.0, 0.2).as_relative();
  animate(*tween, 0.0, 0.2).from(100.0);
  value = 4.0;    // changed after the tween was built
  app.step(0.2);  // 0.1 into the move from 4
  EXPECT_DOUBLE_EQ(value, 7.0);
  app.step(0.2);  // 0.1 into the relative move from 10 to 15
  EXPECT_DOUBLE_EQ(value, 12.5);
  // 0.1 into the move from the given 100 to 0; a start read from the current 15 would give 7.5.
  app.step(0.2);
  EXPECT_DOUBLE_EQ(value, 50.0);
}

TEST_F(TweenTest, StepsFollowTheirCurveAndDelay) {
  auto tween = tree.create_tween();
  tween->set_trans(Transition::quad).set_ease(Ease::out);
  animate(*tween, 1.0, 1.0).set_delay(0.5);
  app.step(0.5);
  EXPECT_DOUBLE_EQ(value, 0.0);
  app.step(0.5);
  // The delay comes on top of the duration, so this is halfway along the curve: 1 - 0.5 * 0.5 =
  // 0.75.
  EXPECT_DOUBLE_EQ(value, 0.75);
}

TEST_F(TweenTest, MethodStepsAreFedTheValuesBetweenTheEnds) {
  std::vector<int> fed;
  auto tween = tree.create_tween();
  tween->tween_method<int>([&](int v) { fed.push_back(v); }, 10, 20, 1.0);
  app.run_for(1.0, 0.25);
  // The exact quarters are 12.5, 15, 17.5 and 20, and the halves are rounded up rather than cut
  // off. The start value 10 is not fed.
  EXPECT_EQ(fed, (std::vector<int>{13, 15, 18, 20}));
}

TEST_F(TweenTest, LoopsRepeatAndSignalEachLoop) {
  auto tween = tree.create_tween();
  tween->set_loops(2);
  // The fixed start matters in the second loop: read afresh it would be 1, and a move from 1 to 1
  // would show nothing.
  animate(*tween, 1.0, 0.5).from(0.0);
  SignalSpy loops(tween->loop_finished);
  SignalSpy finished(tween->finished);
  app.step(0.75);
  EXPECT_DOUBLE_EQ(value, 0.5);  // the second loop started with the 0.25 left over
  EXPECT_EQ(loops.count(), 1);
  EXPECT_EQ(loops.arg(0), 1);
  app.step(0.25);
  EXPECT_DOUBLE_EQ(value, 1.0);
  EXPECT_EQ(finished.count(), 1);
  // The last loop reports through finished alone, so two loops give one loop_finished.
  EXPECT_EQ(loops.count(), 1);
}

TEST_F(TweenTest, EndlessLoopOfZeroLengthStepsRunsOncePerFrame) {
  int calls = 0;
  auto tween = tree.create_tween();
  // 0 means no end. A pass that takes no time could repeat forever inside one frame, so a frame
  // runs a single pass.
  tween->set_loops(0);
  tween->tween_callback([&] { ++calls; });
  app.step();
  app.step();
  EXPECT_EQ(calls, 2);
  tween->stop();
  app.step();
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, StoppingLeavesTheValueWhereItIs) {
  auto tween = tree.create_tween();
  animate(*tween, 1.0, 1.0);
  SignalSpy finished(tween->finished);
  app.step(0.25);
  tween->stop();
  app.step(0.25);
  EXPECT_DOUBLE_EQ(value, 0.25);
  EXPECT_FALSE(tween->is_valid());
  EXPECT_FALSE(tween->is_running());
  EXPECT_EQ(finished.count(), 0);
}

TEST_F(TweenTest, PauseAndPlayAndSpeed) {
  auto tween = tree.create_tween();
  animate(*tween, 1.0, 1.0);
  // At double speed 0.25 s cover half of the 1 s step, so two running frames finish it and the
  // paused one between them adds nothing.
  tween->set_speed_scale(2.0);
  app.step(0.25);
  EXPECT_DOUBLE_EQ(value, 0.5);
  tween->pause();
  app.step(0.25);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_TRUE(tween->is_valid());
  tween->play();
  app.step(0.25);
  EXPECT_DOUBLE_EQ(value, 1.0);
}

TEST_F(TweenTest, ATweenDiesWithItsNodeOrTheReceiverOfAStep) {
  Node* owner = root.add_new<Node>("owner");
  auto bound = owner->create_tween();
  animate(*bound, 1.0, 1.0);
  SignalSpy finished(bound->finished);
  auto* target = root.add_new<CanvasItem>("target");
  auto by_receiver = tree.create_tween();
  by_receiver->tween_property(*target, &CanvasItem::position, &CanvasItem::set_position, Vec2(100, 0), 1.0);
  app.step(0.25);
  // Dropping the returned owner destroys the node. The first tween is bound to its node; the
  // second was made on the tree and depends on the target only through its step.
  root.detach_child(*owner);
  root.detach_child(*target);
  app.step(0.25);
  EXPECT_DOUBLE_EQ(value, 0.25);
  EXPECT_FALSE(bound->is_valid());
  EXPECT_FALSE(by_receiver->is_valid());
  EXPECT_EQ(finished.count(), 0);
}

TEST_F(TweenTest, ATweenStopsAtOnceWhenAStepFreesItsNode) {
  // A callback that destroys the bound node: the steps after it would reach
  // into the freed node, so none of them may run, not even zero-length ones.
  Node* owner = root.add_new<Node>("owner");
  auto tween = owner->create_tween();
  tween->tween_callback([&] { root.detach_child(*owner); });
  animate(*tween, 1.0, 0.0);
  tween->tween_callback([&] { value = -1.0; });
  app.step(0.25);
  // 1 would mean that the jump had run, -1 that the callback after it had.
  EXPECT_DOUBLE_EQ(value, 0.0);
  EXPECT_FALSE(tween->is_valid());
}

TEST_F(TweenTest, OvershootingCurvesGoPastTheTarget) {
  struct Case {
    Transition transition;
    Ease ease;
    double at;        // seconds into a 1 s step from 0 to 100
    double expected;  // the curve's value there, times 100
  };
  // The expected values come from Easing itself, so the test is not about the shape of the curve
  // but about the tween passing it on without clamping at the target.
  const Case cases[] = {
      {Transition::back, Ease::out, 0.5, 100.0 * Easing::apply(Transition::back, Ease::out, 0.5)},
      {Transition::elastic, Ease::out, 0.125, 100.0 * Easing::apply(Transition::elastic, Ease::out, 0.125)},
  };
  for (const Case& c : cases) {
    value = 0.0;
    auto tween = tree.create_tween();
    tween->set_trans(c.transition).set_ease(c.ease);
    animate(*tween, 100.0, 1.0);
    std::vector<int> fed;
    tween->parallel();
    const auto feed = [&](double v) { fed.push_back(static_cast<int>(std::lround(v))); };
    tween->tween_method<double>(feed, 0.0, 100.0, 1.0);
    app.step(c.at);
    ASSERT_GT(c.expected, 100.0) << "the case must overshoot";
    EXPECT_NEAR(value, c.expected, 1e-9);
    EXPECT_EQ(fed.back(), static_cast<int>(std::lround(c.expected)));
    app.step(1.0);
    EXPECT_DOUBLE_EQ(value, 100.0) << "the end is exact";
  }
}

TEST_F(TweenTest, PauseModesDecideWhetherATweenRunsWhileTheTreeIsPaused) {
  struct Case {
    const char* name;
    Tween::PauseMode mode;
    Node::ProcessMode node_mode;
    bool bound;
    bool runs;
  };
  // The bound mode follows the node's process mode. stop and process override it, so each is
  // paired with a node that would decide the other way.
  const Case cases[] = {
      {"tree tween", Tween::PauseMode::bound, Node::ProcessMode::inherit, false, false},
      {"bound to a pausable node", Tween::PauseMode::bound, Node::ProcessMode::pausable, true, false},
      {"bound to a node that runs while paused", Tween::PauseMode::bound, Node::ProcessMode::always, true,
       true},
      {"stop", Tween::PauseMode::stop, Node::ProcessMode::always, true, false},
      {"process", Tween::PauseMode::process, Node::ProcessMode::pausable, true, true},
  };
  tree.set_paused(true);
  for (const Case& c : cases) {
    value = 0.0;
    Node* node = root.add_new<Node>("n");
    node->set_process_mode(c.node_mode);
    auto tween = c.bound ? node->create_tween() : tree.create_tween();
    tween->set_pause_mode(c.mode);
    animate(*tween, 1.0, 1.0);
    app.step(0.5);
    EXPECT_DOUBLE_EQ(value, c.runs ? 0.5 : 0.0) << c.name;
    tween->stop();
    root.detach_child(*node);
  }
}

TEST_F(TweenTest, ATweenMadeDuringProcessingRunsInTheSameFrame) {
  struct Maker : Node {
    std::function<void()> make;
    void process(double) override {
      if (make) make();
      make = nullptr;
    }
  };
  auto* maker = root.add_new<Maker>();
  maker->set_process(true);
  // The returned handle is dropped at once and the tween still runs, so its creator need not hold
  // it. It gets the whole 0.25 s of the frame in which process made it.
  maker->make = [&] { animate(*maker->create_tween(), 1.0, 1.0); };
  app.step(0.25);
  EXPECT_DOUBLE_EQ(value, 0.25);
}

}  // namespace
}  // namespace velkor::engine
