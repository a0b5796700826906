// Times counted down as a pair read bit for bit as one subtraction a tick
// leaves each of them, whatever the count of ticks and wherever they start.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "battle/battle_engine.h"
#include "battle/tick_countdown.h"

namespace velkor {
namespace {

double counted_plainly(double time, uint32_t ticks) {
  for (uint32_t tick = 0; tick < ticks; ++tick) time -= BattleEngine::TICK;
  return time;
}

TEST(TickCountdownTest, PairReadsAsOneSubtractionATick) {
  struct Case {
    double remaining;
    double tick_in;
    uint32_t ticks;
  };
  // No ticks; fewer than a turn of four; whole turns and a rest; a life of
  // many seconds; times that cross zero and go on below it; tiny remainders.
  const Case cases[] = {
      {3.0, 0.5, 0},      {3.0, 0.5, 1},       {2.5, 0.5, 3},    {3.0, 0.5, 4},   {3.0, 0.5, 5},
      {3.0, 0.5, 11},     {3.0, 0.5, 61},      {17.25, 0.95, 19}, {0.5, 0.5, 10}, {0.05, 1e-17, 7},
      {1.3000000000000007, 0.29999999999999982, 26}, {-0.2, -0.05, 9}, {1e6, 0.75, 100},
  };
  for (const Case& test : cases) {
    double times[2] = {test.remaining, test.tick_in};
    count_down_pair(times, test.ticks, BattleEngine::TICK);
    SCOPED_TRACE(testing::Message() << test.remaining << " / " << test.tick_in << " by " << test.ticks);
    EXPECT_EQ(std::bit_cast<uint64_t>(times[0]), std::bit_cast<uint64_t>(counted_plainly(test.remaining, test.ticks)));
    EXPECT_EQ(std::bit_cast<uint64_t>(times[1]), std::bit_cast<uint64_t>(counted_plainly(test.tick_in, test.ticks)));
  }
}

}  // namespace
}  // namespace velkor
