// Handing an engine's sides back all at once, and taking a duel's sides all
// at once: every side is kept and comes out blank, whether the pool held none,
// just as many (the sides move as a whole) or another number.
#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "battle/side_pool.h"

namespace velkor {
namespace {

std::vector<BattleSide> used_sides(std::size_t count) {
  std::vector<BattleSide> sides(count);
  for (BattleSide& side : sides) {
    side.index = 3;
    side.name = "Боец с очень длинным именем, что не помещается в строку";
    side.actives.emplace_back().name = "Тлеющий уголёк";
    side.stats.damage = 12.0;
  }
  return sides;
}

void expect_blank(const BattleSide& side) {
  const BattleSide fresh;
  EXPECT_EQ(side.index, fresh.index);
  EXPECT_EQ(side.name, fresh.name);
  EXPECT_TRUE(side.actives.empty());
  EXPECT_EQ(side.stats.damage, 0.0);
}

TEST(SidePoolBatchTest, EverySideComesBackBlankWhateverThePoolHeld) {
  for (const std::size_t held : {std::size_t{0}, std::size_t{1}}) {
    std::thread([held] {
      std::vector<BattleSide> before = used_sides(held);
      for (BattleSide& side : before) SidePool::give(side);
      std::vector<BattleSide> sides = used_sides(2);
      SidePool::give_all(sides);
      EXPECT_TRUE(sides.empty());
      ASSERT_EQ(SidePool::size(), held + 2);
      for (std::size_t n = 0; n < held + 2; ++n) expect_blank(SidePool::take());
      EXPECT_EQ(SidePool::size(), 0u);
    }).join();
  }
}

TEST(SidePoolBatchTest, SidesTakenAllAtOnceComeOutBlankWhateverThePoolHeld) {
  struct Case {
    std::size_t held;
    std::size_t left;  // in the pool afterwards
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 1}}) {
    std::thread([c] {
      std::vector<BattleSide> before = used_sides(c.held);
      SidePool::give_all(before);
      std::vector<BattleSide> sides;
      sides.reserve(2);
      SidePool::take_all_into(sides, 2);
      ASSERT_EQ(sides.size(), 2u) << c.held;
      for (const BattleSide& side : sides) expect_blank(side);
      EXPECT_EQ(SidePool::size(), c.left) << c.held;
    }).join();
  }
}

TEST(SidePoolBatchTest, NoSidesLeaveThePoolAsItWas) {
  std::thread([] {
    std::vector<BattleSide> one = used_sides(1);
    SidePool::give(one[0]);
    std::vector<BattleSide> none;
    SidePool::give_all(none);
    EXPECT_EQ(SidePool::size(), 1u);
    EXPECT_TRUE(none.empty());
  }).join();
}

}  // namespace
}  // namespace velkor
