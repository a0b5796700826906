/*
 * Drives Signal through short scenarios: handlers are connected, a signal is emitted, and what the
 * handlers recorded is compared with the expected calls and their order. Many scenarios change the
 * connections, the receivers or the signal itself from inside a handler, where an emission is
 * easiest to break. Deferred connections go through a queue that the test flushes by hand, so the
 * time between emission and delivery can be inspected. Handlers capture locals by reference, so
 * those locals must outlive the last emission or flush that runs them.
 */
#include "core/signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkor {
namespace {

// Deriving from Trackable ties a connection to this object's lifetime. The values it received are
// kept in order, so repeated and missing deliveries both show.
struct Receiver : Trackable {
  std::vector<int> got;
  void take(int value) { got.push_back(value); }
};

// Queues deferred calls until the test flushes them.
struct ManualQueue : DeferredQueue {
  // Each call is stored with the watch on its receiver, as the receiver may die before the flush.
  std::vector<std::pair<Trackable::Watch, std::function<void()>>> calls;
  // The active queue is shared by all signals. The destructor sets it to null instead of restoring
  // an earlier one, so two of these must not overlap.
  ManualQueue() { DeferredQueue::set_active(this); }
  ~ManualQueue() override { DeferredQueue::set_active(nullptr); }
  void post(Trackable::Watch receiver, std::function<void()> call) override {
    calls.emplace_back(std::move(receiver), std::move(call));
  }
  void flush() {
    // The list is moved out first, so a call that posts another one does not disturb the loop; the
    // new one waits for the next flush. A moved-from vector has unspecified contents, hence the
    // clear().
    auto pending = std::move(calls);
    calls.clear();
    for (auto& [receiver, call] : pending) {
      // Checked right before each call, so a receiver destroyed by an earlier call of the same
      // flush is skipped too.
      if (!receiver.expired()) call();
    }
  }
};

TEST(Signal, CallsInConnectionOrderWithTheArguments) {
  Signal<int, const std::string&> signal;
  std::vector<std::string> log;
  Receiver a;
  Receiver b;
  signal.connect(a, [&](int n, const std::string& s) { log.push_back("a" + std::to_string(n) + s); });
  signal.connect([&](int n, const std::string& s) { log.push_back("free" + std::to_string(n) + s); });
  signal.connect(b, [&](int n, const std::string& s) { log.push_back("b" + std::to_string(n) + s); });
  signal.emit(7, "x");
  EXPECT_EQ(log, (std::vector<std::string>{"a7x", "free7x", "b7x"}));
  EXPECT_EQ(signal.connection_count(), 3);
}

TEST(Signal, MemberFunctionsConnectToTheirObject) {
  Signal<int> signal;
  Receiver r;
  signal.connect(r, &Receiver::take);
  signal.emit(3);
  EXPECT_EQ(r.got, std::vector<int>{3});
}

TEST(Signal, DestroyedReceiverIsNeverCalledAndNotCounted) {
  Signal<int> signal;
  auto gone = std::make_unique<Receiver>();
  Receiver stays;
  signal.connect(*gone, &Receiver::take);
  signal.connect(stays, &Receiver::take);
  gone.reset();
  // Counted before any emission, so the count itself must leave out the dead receiver.
  EXPECT_EQ(signal.connection_count(), 1);
  signal.emit(1);
  EXPECT_EQ(stays.got, std::vector<int>{1});
}

TEST(Signal, ReceiverFreedDuringTheEmissionIsNotCalled) {
  Signal<> signal;
  auto later = std::make_unique<Receiver>();
  int calls = 0;
  // The receiver is alive when the emission starts, so its life has to be checked just before its
  // own handler, not once at the beginning.
  signal.connect([&] { later.reset(); });
  signal.connect(*later, [&] { ++calls; });
  signal.emit();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(signal.connection_count(), 1);
}

TEST(Signal, HandlerThatDestroysTheEmitterEndsTheEmissionSafely) {
  struct Emitter {
    Signal<int> fired;
  };
  auto emitter = std::make_unique<Emitter>();
  Receiver r;
  int after = 0;
  // Both handlers belong to r, which survives; the second is skipped only because the signal is
  // gone. After this handler returns, emit() may no longer touch the signal's members.
  emitter->fired.connect(r, [&](int) { emitter.reset(); });
  emitter->fired.connect(r, [&](int) { ++after; });
  emitter->fired.emit(1);
  EXPECT_EQ(emitter, nullptr);
  EXPECT_EQ(after, 0);
}

TEST(Signal, ConnectionsEndedDuringTheEmissionAreSkippedAndNewOnesWaitForTheNext) {
  Signal<> signal;
  std::vector<std::string> log;
  // Declared ahead so that the first handler can capture it; the real id is filled in below,
  // before the emission.
  ConnectionId second = 0;
  signal.connect([&] {
    log.push_back("first");
    signal.disconnect(second);
    signal.connect([&] { log.push_back("added"); });
  });
  second = signal.connect([&] { log.push_back("second"); });
  signal.emit();
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  log.clear();
  // The first handler runs again and adds one more connection, which again has to wait, so "added"
  // is logged once and not twice.
  signal.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Signal, ManyConnectionsMadeDuringTheEmissionLeaveTheRestOfItIntact) {
  Signal<> signal;
  std::vector<std::string> log;
  signal.connect([&] {
    log.push_back("first");
    // Enough additions to make a growing list move its storage while the emission is still walking
    // it. They bring the count to 2 + 100.
    for (int i = 0; i < 100; ++i) signal.connect([&] { log.push_back("added"); });
  });
  signal.connect([&] { log.push_back("second"); });
  signal.emit();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(signal.connection_count(), 102);
}

TEST(Signal, NestedEmissionEndsAConnectionTheOuterOneHasNotReached) {
  Signal<int> signal;
  std::vector<std::string> log;
  ConnectionId last = 0;
  signal.connect([&](int depth) {
    log.push_back("outer" + std::to_string(depth));
    if (depth == 0) return;
    signal.disconnect(last);
    signal.emit(depth - 1);
  });
  last = signal.connect([&](int depth) { log.push_back("last" + std::to_string(depth)); });
  // emit(1) logs outer1, ends `last` and emits 0, which logs outer0 and returns. Neither level may
  // then call `last`.
  signal.emit(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer1", "outer0"}));
  EXPECT_FALSE(signal.is_connected(last));
  EXPECT_FALSE(signal.disconnect(last)) << "already ended";
  EXPECT_EQ(signal.connection_count(), 1);
}

TEST(Signal, ReentrantEmissionRunsNested) {
  Signal<int> signal;
  std::vector<int> log;
  signal.connect([&](int n) {
    log.push_back(n);
    if (n > 0) signal.emit(n - 1);
  });
  // Each inner emission finishes before the outer handler returns: 2 emits 1, and 1 emits 0.
  signal.emit(2);
  EXPECT_EQ(log, (std::vector<int>{2, 1, 0}));
}

TEST(Signal, OneShotEndsBeforeItsFirstCall) {
  Signal<> signal;
  int calls = 0;
  // If the connection ended only after the call, the handler's own emission would call it again
  // without end.
  const ConnectionId id = signal.connect(
      [&] {
        ++calls;
        signal.emit();  // already ended: no recursion
      },
      ConnectFlags::one_shot);
  signal.emit();
  signal.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(signal.is_connected(id));
}

TEST(Signal, DisconnectByIdAndByReceiver) {
  Signal<int> signal;
  Receiver a;
  Receiver b;
  const ConnectionId first = signal.connect(a, &Receiver::take);
  // The same method connected twice makes two connections. Ending the first leaves this one, so
  // `a` gets 1 once, and disconnect_all then removes it before the 2.
  signal.connect(a, &Receiver::take);
  signal.connect(b, &Receiver::take);
  EXPECT_TRUE(signal.disconnect(first));
  EXPECT_FALSE(signal.disconnect(first));
  signal.emit(1);
  signal.disconnect_all(a);
  signal.emit(2);
  EXPECT_EQ(a.got, std::vector<int>{1});
  EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
}

TEST(Signal, DeferredCallsQueueWithCopiedArgumentsAndDropWhenTheReceiverIsGone) {
  ManualQueue queue;
  Signal<std::string> signal;
  Receiver kept;
  auto dropped = std::make_unique<Receiver>();
  std::vector<std::string> log;
  signal.connect(
      kept, [&](std::string s) { log.push_back("kept " + s); }, ConnectFlags::deferred);
  signal.connect(
      *dropped, [&](std::string s) { log.push_back("dropped " + s); }, ConnectFlags::deferred);
  {
    std::string text = "a";
    // Only queues the calls. The text is changed and goes out of scope before the flush, so the
    // queued call must hold its own copy.
    signal.emit(text);
    text = "changed";
  }
  EXPECT_TRUE(log.empty());
  dropped.reset();
  queue.flush();
  EXPECT_EQ(log, std::vector<std::string>{"kept a"});
}

TEST(Signal, DeferredCallOfADestroyedEmitterStillReachesItsReceiver) {
  ManualQueue queue;
  auto signal = std::make_unique<Signal<int>>();
  Receiver r;
  // The one-shot connection ends with the emission and the signal is destroyed after it, so the
  // queued call may depend on neither; only the receiver's life counts.
  signal->connect(r, &Receiver::take, ConnectFlags::deferred | ConnectFlags::one_shot);
  signal->emit(5);
  signal.reset();
  queue.flush();
  EXPECT_EQ(r.got, std::vector<int>{5});
}

TEST(Signal, DeferredWithoutAQueueRunsAtOnce) {
  // Guards the precondition: a queue left active by another test would hold the call back, and the
  // check below would fail for the wrong reason.
  ASSERT_EQ(DeferredQueue::active(), nullptr);
  Signal<int> signal;
  Receiver r;
  signal.connect(r, &Receiver::take, ConnectFlags::deferred);
  signal.emit(4);
  EXPECT_EQ(r.got, std::vector<int>{4});
}

TEST(Trackable, CopiesAreNewReceiversAndRetiredOnesRefuseConnections) {
  Signal<int> signal;
  Receiver original;
  signal.connect(original, &Receiver::take);
  // Copied before the first emission, so its list starts empty and stays so: the connection is not
  // copied along.
  Receiver copy = original;
  signal.emit(1);
  EXPECT_EQ(original.got, std::vector<int>{1});
  EXPECT_EQ(copy.got, std::vector<int>{});
  EXPECT_EQ(signal.connection_count(), 1);

  struct Retiring : Receiver {
    void end() { retire(); }
  } retiring;
  // Connected before retiring, so the test covers both halves: the existing connection goes
  // silent, and a new one is refused with id 0.
  signal.connect(retiring, &Receiver::take);
  retiring.end();
  EXPECT_EQ(signal.connect(retiring, &Receiver::take), 0u);
  signal.emit(2);
  EXPECT_TRUE(retiring.got.empty());
}

}  // namespace
}  // namespace velkor
