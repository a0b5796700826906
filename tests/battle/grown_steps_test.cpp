#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "catalog/fork_paths.h"

namespace velkor {
namespace {

// A duel's set-up views a card's growth step from a table instead of a copy:
// each step is the same record, actions and stats as `skill` works out, made
// once, also when two threads meet it first at the same time.
TEST(GrownStepsTest, EachTabledStepIsTheFreshCardMadeOnce) {
  const ForkPaths::CardForks& card = ForkPaths::CARDS[7];
  for (int star = 0; star <= 3; ++star) {
    for (int branch = 0; branch <= 3; ++branch) {
      for (int64_t temper = -1; temper <= ForkPaths::TABLED_TEMPER; ++temper) {
        const ForkPaths::GrownCard* tabled = ForkPaths::tabled(card.id, star, branch, temper);
        ASSERT_NE(tabled, nullptr) << star << branch << temper;
        const ForkedSkill fresh = ForkPaths::skill(card.id, star, branch, temper);
        EXPECT_EQ(tabled->actions, fresh.actions) << star << branch << temper;
        EXPECT_EQ(tabled->stats.entries(), fresh.stats.entries()) << star << branch << temper;
        EXPECT_EQ(tabled->record->name, fresh.name);
        EXPECT_EQ(ForkPaths::tabled(card.id, star, branch, temper), tabled);
      }
    }
  }
}

TEST(GrownStepsTest, StepsBeyondTheTablesAreLeftToGrown) {
  const std::string_view id = ForkPaths::CARDS[0].id;
  EXPECT_EQ(ForkPaths::tabled(id, 3, 1, ForkPaths::TABLED_TEMPER + 1), nullptr);
  EXPECT_EQ(ForkPaths::tabled(id, 4, 1, 0), nullptr);
  EXPECT_EQ(ForkPaths::tabled("no_such_card", 1, 0, 0), nullptr);
  const ForkPaths::GrownCard far = ForkPaths::grown(id, 3, 1, ForkPaths::TABLED_TEMPER + 3);
  EXPECT_EQ(far.actions, ForkPaths::skill(id, 3, 1, ForkPaths::TABLED_TEMPER + 3).actions);
}

TEST(GrownStepsTest, ThreadsMeetingAStepFirstShareOne) {
  const std::string_view id = ForkPaths::CARDS[ForkPaths::CARD_COUNT - 1].id;
  std::vector<const ForkPaths::GrownCard*> seen(4, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i, id] { seen[i] = ForkPaths::tabled(id, 3, 2, 5); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const ForkPaths::GrownCard* card : seen) EXPECT_EQ(card, seen[0]);
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0]->actions, ForkPaths::skill(id, 3, 2, 5).actions);
}

}  // namespace
}  // namespace velkor
