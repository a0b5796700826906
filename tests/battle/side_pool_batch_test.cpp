// Handing an engine's sides back all at once: every side is kept blank,
// whether the pool held none (the sides are kept where they are) or some.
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
