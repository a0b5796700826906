// The tables the duels are set up from can be let go between runs: the heap
// gets their room back, and the lookups after answer exactly what they did.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"

namespace velkor {
namespace {

// Bytes the heap has handed out and not had back.
std::size_t heap_in_use() {
  return mallinfo2().uordblks;
}

struct CardStep {
  std::string_view id;
  int star = 1;
  int branch = 0;
  int64_t temper = 0;
};

// Every step the growth table holds, for every card.
std::vector<CardStep> every_tabled_step() {
  std::vector<CardStep> steps;
  for (const ForkPaths::CardForks& card : ForkPaths::CARDS) {
    for (int star = 1; star <= 3; ++star) steps.push_back({card.id, star, 0, 0});
    for (int branch = 1; branch <= 2; ++branch) {
      for (int64_t temper = 0; temper <= ForkPaths::TABLED_TEMPER; ++temper) {
        steps.push_back({card.id, 3, branch, temper});
      }
    }
  }
  return steps;
}

struct SeenCard {
  std::string name;
  std::vector<ActionRecord> actions;
  StatMods stats;
};

std::vector<SeenCard> look_up(const std::vector<CardStep>& steps) {
  std::vector<SeenCard> seen;
  for (const CardStep& step : steps) {
    const ForkPaths::GrownCard* card = ForkPaths::tabled(step.id, step.star, step.branch, step.temper);
    if (card == nullptr) {
      ADD_FAILURE() << step.id << " " << step.star << " " << step.branch << " " << step.temper;
      return seen;
    }
    seen.push_back({card->record->name, {card->actions.begin(), card->actions.end()}, card->stats});
  }
  return seen;
}

std::vector<HeroRecord> leveled_heroes() {
  std::vector<HeroRecord> heroes;
  for (std::string_view id : GameDatabase::HERO_ORDER) {
    for (int choice = 0; choice <= 2; ++choice) {
      for (int level = 1; level <= 6; ++level)
        heroes.push_back(UltimatePaths::hero_at_level(id, choice, level));
    }
  }
  return heroes;
}

TEST(DerivedTablesReleaseTest, GrownCardsGiveTheirRoomBackAndAreMadeAgainTheSame) {
  const std::vector<CardStep> steps = every_tabled_step();
  const std::vector<SeenCard> before = look_up(steps);
  ASSERT_EQ(before.size(), steps.size());

  const std::size_t held = heap_in_use();
  ForkPaths::release_tables();
  // Every card's grown records and steps: over a megabyte.
  EXPECT_GT(held - std::min(held, heap_in_use()), std::size_t{1'000'000});

  const std::vector<SeenCard> after = look_up(steps);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(after[i].name, before[i].name) << steps[i].id;
    EXPECT_EQ(after[i].actions, before[i].actions)
        << steps[i].id << " " << steps[i].star << " " << steps[i].branch;
    EXPECT_EQ(after[i].stats.entries(), before[i].stats.entries()) << steps[i].id;
  }
  // A step made again is the one the table answers from then on.
  const CardStep& last = steps.back();
  EXPECT_EQ(ForkPaths::tabled(last.id, last.star, last.branch, last.temper),
            ForkPaths::tabled(last.id, last.star, last.branch, last.temper));
}

TEST(DerivedTablesReleaseTest, LeveledHeroesGiveTheirRoomBackAndAreMadeAgainTheSame) {
  const std::vector<HeroRecord> before = leveled_heroes();
  const std::size_t held = heap_in_use();
  UltimatePaths::release_hero_table();
  // Nine records a hero, each with its own ultimate: over half a megabyte.
  EXPECT_GT(held - std::min(held, heap_in_use()), std::size_t{400'000});

  const std::vector<HeroRecord> after = leveled_heroes();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].id, before[i].id);
    EXPECT_EQ(after[i].ult.name, before[i].ult.name) << before[i].id;
    EXPECT_EQ(after[i].ult.desc, before[i].ult.desc) << before[i].id;
    EXPECT_EQ(after[i].ult.actions, before[i].ult.actions) << before[i].id;
  }
}

}  // namespace
}  // namespace velkor
