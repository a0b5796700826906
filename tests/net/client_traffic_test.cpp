/*
 * Checks the two limits kept per connection: at most 40 messages between pulses, and at most 8
 * seconds without a valid message. The count and the silence clock are independent, and times are
 * passed in, so nothing waits.
 */
#include "net/client_traffic.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(ClientTraffic, TheFortyFirstMessageOfAPulseIsRefused) {
  ClientTraffic traffic(0.0);
  for (int i = 1; i <= 40; ++i) ASSERT_TRUE(traffic.count_message()) << i;
  EXPECT_FALSE(traffic.count_message());
  EXPECT_EQ(traffic.messages(), 41);
}

TEST(ClientTraffic, EveryPulseRestartsTheCount) {
  ClientTraffic traffic(0.0);
  for (int pulse = 0; pulse < 3; ++pulse) {
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(traffic.count_message());
    traffic.on_pulse();
    EXPECT_EQ(traffic.messages(), 0);
  }
}

TEST(ClientTraffic, SilenceCountsFromTheAcceptAndFromTheLastValidMessage) {
  ClientTraffic traffic(100.0);
  EXPECT_FALSE(traffic.silent(108.0));
  EXPECT_TRUE(traffic.silent(108.01));

  traffic.mark_valid(105.0);
  // 105 + 8 = 113 is still allowed; silence begins strictly after it.
  EXPECT_FALSE(traffic.silent(113.0));
  EXPECT_TRUE(traffic.silent(113.5));

  // Counting a frame that did not decode does not restart the silence count.
  ClientTraffic idle(0.0);
  idle.count_message();
  EXPECT_TRUE(idle.silent(8.5));
}

}  // namespace
}  // namespace velkor
