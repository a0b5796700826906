// Buffs are timed once, when set, instead of being counted down each tick.
// Whatever happens to them, they must run out in the count-down in which a
// count-down by subtraction each tick drops them, with the same seconds left.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/plain_pair_fixture.h"
#include "core/seeded_rng.h"

namespace velkor {
namespace {

constexpr double TICK = BattleEngine::TICK;

// The count-down the timing must match: every buff loses the step, and the
// ones at 0 or below go.
struct EagerBuff {
  std::string source;
  double remaining = 0.0;
};

void count_down(std::vector<EagerBuff>& buffs, double step) {
  for (EagerBuff& buff : buffs) buff.remaining -= step;
  std::erase_if(buffs, [](const EagerBuff& buff) { return buff.remaining <= 0.0; });
}

// Something done to the unit's buffs before the count-down of a tick.
struct BuffMove {
  int tick = 0;
  std::string source;
  double seconds = 0.0;
  bool from_outside = false;  // put in the list by hand, not by the engine
};

class BuffTimingTest : public PlainPairTest {
 protected:
  // Plays the moves over `ticks` count-downs of `step_of(tick)` seconds and
  // checks the unit's buffs against the eager count-down after each.
  template <typename StepOf>
  void expect_eager(const std::vector<BuffMove>& moves, int ticks, StepOf step_of) {
    BattleUnit& unit = target();
    unit.buffs.clear();
    std::vector<EagerBuff> eager;
    for (int tick = 0; tick < ticks; ++tick) {
      for (const BuffMove& move : moves) {
        if (move.tick == tick) apply(unit, eager, move);
      }
      const double step = step_of(tick);
      engine._update_unit_timers(unit, step);
      count_down(eager, step);
      ASSERT_EQ(unit.buffs.size(), eager.size()) << "tick " << tick;
      for (std::size_t i = 0; i < eager.size(); ++i) {
        ASSERT_EQ(unit.buffs[i].source, eager[i].source) << "tick " << tick;
        ASSERT_EQ(unit.buffs[i].remaining_at(unit.buff_countdowns, TICK), eager[i].remaining)
            << eager[i].source << " at tick " << tick;
      }
    }
  }

 private:
  void apply(BattleUnit& unit, std::vector<EagerBuff>& eager, const BuffMove& move) {
    if (move.from_outside) {
      unit.buffs.push_back(UnitBuff{.kind = BuffStat::crit, .stat = "crit", .value = 0.1, .timed_remaining = move.seconds, .source = move.source});
    } else {
      engine._add_buff(&unit, "armor", 1.0, move.seconds, move.source, false, true);
    }
    for (EagerBuff& buff : eager) {
      if (!move.from_outside && buff.source == move.source) {
        buff.remaining = move.seconds;
        return;
      }
    }
    eager.push_back({move.source, move.seconds});
  }
};

double every_tick(int /*tick*/) { return TICK; }

// Durations on and beside whole numbers of ticks, where rounding decides the
// tick, and refreshes that move the first end later and earlier.
TEST_F(BuffTimingTest, RunsOutWhenTheEagerCountDownDrops) {
  const std::vector<BuffMove> moves = {
      {0, "zero", 0.0},      {0, "one tick", 0.05},  {0, "two ticks", 0.1}, {0, "three", 0.15},
      {0, "second", 1.0},    {0, "uneven", 3.3},     {2, "half", 0.5},      {3, "one tick", 2.0},
      {10, "second", 0.25},  {10, "later", 2.5},     {30, "uneven", 0.3},   {40, "zero", 4.0},
      {41, "negative", -1.0},
  };
  expect_eager(moves, 140, every_tick);
}

// Steps other than the tick and buffs put in the list by hand are timed anew
// from the seconds they have.
TEST_F(BuffTimingTest, OtherStepsAndHandMadeBuffsRunOutAsCountedDown) {
  const std::vector<BuffMove> moves = {
      {0, "first", 1.0},  {0, "hand", 0.7, true}, {4, "second", 2.0},
      {6, "hand two", 0.3, true}, {9, "first", 1.5},
  };
  expect_eager(moves, 80, [](int tick) { return tick % 7 == 3 ? 0.02 : tick % 11 == 5 ? 0.1 : TICK; });
}

// A buff longer than a timing looks ahead is timed again, and one of no
// number of seconds never runs out.
TEST_F(BuffTimingTest, LongAndEndlessBuffsKeepTheirSeconds) {
  const double beyond = (UnitBuff::LONGEST_TIMED + 20) * TICK;
  const std::vector<BuffMove> moves = {
      {0, "long", beyond},
      {0, "endless", std::numeric_limits<double>::quiet_NaN()},
  };
  BattleUnit& unit = target();
  expect_eager({moves[0]}, static_cast<int>(UnitBuff::LONGEST_TIMED) + 40, every_tick);
  EXPECT_TRUE(unit.buffs.empty());

  unit.buffs.clear();
  engine._add_buff(&unit, "armor", 1.0, moves[1].seconds, moves[1].source);
  for (uint32_t tick = 0; tick < UnitBuff::LONGEST_TIMED + 5; ++tick) engine._update_unit_timers(unit, TICK);
  ASSERT_EQ(unit.buffs.size(), 1U);
  EXPECT_TRUE(std::isnan(unit.buffs[0].remaining_at(unit.buff_countdowns, TICK)));
}

// The count of run-outs is the eager count-down's own, also where it is
// worked out without subtracting: durations drawn at random, whole numbers of
// steps and their nearest neighbours, tiny and very long ones, other steps.
TEST(RunOutCountTest, MatchesTheEagerCountDown) {
  const auto eager_run_out = [](double seconds, double step) {
    if (seconds <= 0.0) return uint32_t{0};
    std::vector<EagerBuff> buffs = {{"", seconds}};
    uint32_t countdowns = 0;
    for (; !buffs.empty() && countdowns < UnitBuff::LONGEST_TIMED; ++countdowns) count_down(buffs, step);
    return countdowns;
  };
  std::vector<double> durations = {1e-300, 1e-9, 0.05, 0.1, 0.15, 0.3, 1.0, 3.0, 4.35, 5.0, 12.5, 90.0};
  SeededRng rng(77);
  for (int i = 0; i < 600; ++i) durations.push_back(rng.randf() * 40.0);
  for (int steps = 1; steps <= 400; ++steps) {
    const double whole = steps * TICK;
    durations.push_back(whole);
    durations.push_back(std::nextafter(whole, 0.0));
    durations.push_back(std::nextafter(whole, 1e9));
  }
  durations.push_back((UnitBuff::LONGEST_TIMED - 1) * TICK + 0.013);
  durations.push_back((UnitBuff::LONGEST_TIMED + 3) * TICK);
  for (const double step : {TICK, 0.02, 0.1, 1.0 / 3.0}) {
    for (const double seconds : durations) {
      EXPECT_EQ(UnitBuff::countdowns_to_run_out(seconds, step), eager_run_out(seconds, step))
          << seconds << " s in steps of " << step;
    }
  }
}

}  // namespace
}  // namespace velkor
