/*
 * Checks that a spy keeps its own copies of what a signal emits and that destroying it removes its
 * connection.
 */
#include "engine/testing/signal_spy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velkor::engine::testing {
namespace {

TEST(SignalSpy, RecordsEveryEmissionWithCopiesOfItsArguments) {
  Signal<int, const std::string&> signal;
  SignalSpy spy(signal);
  {
    std::string text = "first";
    signal.emit(1, text);
    // A spy holding a reference would now see "changed", and would dangle after this block.
    text = "changed";
  }
  signal.emit(2, "second");
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0), std::make_tuple(1, std::string("first")));
  EXPECT_EQ(std::get<1>(spy.last()), "second");
  EXPECT_EQ(spy.arg(1), 2);
  spy.clear();
  EXPECT_TRUE(spy.empty());
}

TEST(SignalSpy, AGoneSpyHearsNothingAndLeavesNoConnection) {
  Signal<> signal;
  auto spy = std::make_unique<SignalSpy<>>(signal);
  EXPECT_EQ(signal.connection_count(), 1);
  spy.reset();
  EXPECT_EQ(signal.connection_count(), 0);
  // Emitting must not reach the destroyed spy.
  signal.emit();
}

}  // namespace
}  // namespace velkor::engine::testing
