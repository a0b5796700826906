/*
 * Follows unit records through a pool that keeps them for reuse: a record given back is handed out
 * again blank but with its buffers still allocated. Each thread has its own pool, and the engine
 * can empty the calling thread's unit and side pools in one call.
 */
#include "battle/unit_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "battle/battle_engine.h"
#include "battle/side_pool.h"

namespace velkor {
namespace {

TEST(UnitPoolTest, AGivenRecordComesBackBlankWithItsRoom) {
  std::unique_ptr<BattleUnit> unit = UnitPool::take();
  unit->uid = 7;
  unit->alive = true;
  unit->hp = 12.0;
  unit->name = "Дух • очень длинное имя, что не помещается в саму строку";
  unit->source_name = "Призыв";
  // Forty layers make the vector grow, so there is a capacity worth keeping.
  for (int i = 0; i < 40; ++i) unit->shield_layers.push_back(ShieldLayer{1, "key", 1.0, 2.0, true, nullptr});
  unit->buffs.push_back(UnitBuff{});
  unit->dots.push_back(UnitDot{});
  unit->field_pos = FieldPosition{1.0, 2.0};
  unit->mana_aid = ManaAid{1, "Ульта", 3.0};
  // Address and capacities are noted now because give takes ownership of the unit.
  const BattleUnit* record = unit.get();
  const std::size_t layers = unit->shield_layers.capacity();
  const std::size_t name_room = unit->name.capacity();

  // The pool outlives a single test, so the size is compared with its earlier value, not with
  // zero.
  const std::size_t before = UnitPool::size();
  UnitPool::give(std::move(unit));
  ASSERT_EQ(UnitPool::size(), before + 1);
  std::unique_ptr<BattleUnit> again = UnitPool::take();
  ASSERT_EQ(again.get(), record);  // the last given is taken first
  // A default-built unit is the measure of blank, so no default values are repeated here.
  const BattleUnit fresh;
  EXPECT_EQ(again->uid, fresh.uid);
  EXPECT_EQ(again->alive, fresh.alive);
  EXPECT_EQ(again->hp, fresh.hp);
  EXPECT_EQ(again->name, fresh.name);
  EXPECT_EQ(again->source_key, fresh.source_key);
  EXPECT_EQ(again->source_name, fresh.source_name);
  EXPECT_TRUE(again->shield_layers.empty());
  EXPECT_TRUE(again->buffs.empty());
  EXPECT_TRUE(again->dots.empty());
  EXPECT_FALSE(again->field_pos.has_value());
  EXPECT_FALSE(again->mana_aid.has_value());
  EXPECT_GE(again->shield_layers.capacity(), layers);
  EXPECT_GE(again->name.capacity(), name_room);
}

TEST(UnitPoolTest, EachThreadKeepsItsOwnRecords) {
  // Giving back what was just taken leaves at least one record, whatever the pool held before.
  UnitPool::give(UnitPool::take());
  const std::size_t here = UnitPool::size();
  ASSERT_GT(here, 0u);
  // Starts at 1 so that the 0 expected below must come from the other thread.
  std::size_t there = 1;
  std::thread([&there] { there = UnitPool::size(); }).join();
  EXPECT_EQ(there, 0u);
  EXPECT_EQ(UnitPool::size(), here);
}

// Back on the title the game lets go of what the run's duels kept; the next
// duels then take fresh records.
TEST(UnitPoolTest, ReleasingTheEnginesKeptRecordsEmptiesThisThreadsPools) {
  UnitPool::give(UnitPool::take());
  BattleSide side = SidePool::take();
  SidePool::give(side);
  ASSERT_GT(UnitPool::size(), 0u);
  ASSERT_GT(SidePool::size(), 0u);
  BattleEngine::release_kept_records();
  EXPECT_EQ(UnitPool::size(), 0u);
  EXPECT_EQ(SidePool::size(), 0u);
  // Taking from an emptied pool still yields a unit.
  EXPECT_NE(UnitPool::take(), nullptr);
}

}  // namespace
}  // namespace velkor
