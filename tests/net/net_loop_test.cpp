#include "net/transport/net_loop.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <functional>
#include <stdexcept>
#include <chrono>

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(NetLoop, PollRunsReadyHandlersWithinItsBudget) {
  NetLoop loop;
  EXPECT_EQ(loop.poll(), 0u);  // the work guard keeps an idle loop from stopping

  int ran = 0;
  for (int i = 0; i < 10; ++i) boost::asio::post(loop.context(), [&] { ++ran; });
  EXPECT_EQ(loop.poll(std::chrono::seconds(10), 3), 3u);
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(loop.poll(std::chrono::seconds(10)), 7u);
  EXPECT_EQ(ran, 10);
}

TEST(NetLoop, AHandlerThatPostsAnotherIsNotChasedForever) {
  std::function<void()> again;  // outlives the loop, whose destructor may still run it
  NetLoop loop;
  again = [&] { boost::asio::post(loop.context(), again); };
  boost::asio::post(loop.context(), again);
  EXPECT_EQ(loop.poll(std::chrono::seconds(10), 50), 50u);
  EXPECT_EQ(loop.poll(std::chrono::microseconds(0), 1000), 1u);  // a spent time budget stops after one
}

TEST(NetLoop, AThrowingHandlerDoesNotEndTheLoop) {
  NetLoop loop;
  int ran = 0;
  boost::asio::post(loop.context(), [] { throw std::runtime_error("handler"); });
  boost::asio::post(loop.context(), [&] { ++ran; });
  // A budget no busy machine can use up: the count must not depend on timing.
  EXPECT_EQ(loop.poll(std::chrono::seconds(10)), 2u);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace velkor
