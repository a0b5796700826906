// Emitting a signal whose connections did not change must not touch the heap,
// however many receivers it has and however its handlers nest. This binary
// replaces the global operator new and delete (forwarding to malloc and free)
// to count the allocations made while the signals emit, which is why it is a
// binary of its own.

#include <gtest/gtest.h>

#include <memory>

#include "core/signal.h"
#include "counting_allocator.h"

namespace velkor {
namespace {

struct Counter : Trackable {
  int total = 0;
  void add(int value) { total += value; }
};

// Allocations made by `emissions` calls of `emit`.
template <typename Emit>
int allocations_during(int emissions, Emit&& emit) {
  allocations = 0;
  counting = true;
  for (int i = 0; i < emissions; ++i) emit();
  counting = false;
  return allocations.exchange(0);
}

TEST(SteadyEmitAllocation, EmittingToUnchangedConnectionsAllocatesNothing) {
  // The count itself works.
  EXPECT_EQ(allocations_during(1, [] { auto probe = std::make_unique<int>(1); }), 1);

  Signal<int> signal;
  Counter first;
  Counter second;
  int unbound = 0;
  signal.connect(first, &Counter::add);
  signal.connect([&](int value) { unbound += value; });
  signal.connect(second, [&](int value) { second.add(2 * value); });
  auto gone = std::make_unique<Counter>();
  signal.connect(*gone, &Counter::add);
  gone.reset();  // an expired receiver is skipped, then pruned

  EXPECT_EQ(allocations_during(200, [&] { signal.emit(1); }), 0);
  EXPECT_EQ(first.total, 200);
  EXPECT_EQ(unbound, 200);
  EXPECT_EQ(second.total, 400);
  EXPECT_EQ(signal.connection_count(), 3);
}

TEST(SteadyEmitAllocation, NestedEmissionsAndEndedConnectionsAllocateNothing) {
  Signal<int> signal;
  int calls = 0;
  signal.connect([&](int depth) {
    ++calls;
    if (depth > 0) signal.emit(depth - 1);
  });
  Signal<> once;
  int once_calls = 0;
  EXPECT_EQ(allocations_during(50, [&] { signal.emit(3); }), 0);
  EXPECT_EQ(calls, 50 * 4);

  // A handler that ends another connection and then its own: the list is
  // pruned in place after the emission.
  Signal<> ending;
  ConnectionId later = 0;
  ConnectionId self = 0;
  int later_calls = 0;
  self = ending.connect([&] {
    ending.disconnect(later);
    ending.disconnect(self);
  });
  later = ending.connect([&] { ++later_calls; });
  once.connect([&] { ++once_calls; }, ConnectFlags::one_shot);
  EXPECT_EQ(allocations_during(1,
                               [&] {
                                 ending.emit();
                                 once.emit();
                                 once.emit();
                               }),
            0);
  EXPECT_EQ(later_calls, 0);
  EXPECT_EQ(once_calls, 1);
  EXPECT_EQ(ending.connection_count(), 0);
  EXPECT_EQ(once.connection_count(), 0);
}

}  // namespace
}  // namespace velkor
