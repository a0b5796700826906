// A side taken back from the pool keeps the cards of its earlier duel only
// for the room of their texts: the cards built into it must read as those of
// a new side, whatever the earlier duel left in them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "battle/side_pool.h"
#include "battle/text_table.h"
#include "core/seeded_rng.h"

namespace velkor {
namespace {

// The text a card's memo names in the table of its duel: "<none>" for a
// blank memo, "<stale>" for one of another table or of its earlier texts.
// Ids and generations differ from table to table; what they name must not.
std::string named_by(const TextTable::Remembered& memo, const TextTable& table) {
  if (memo.generation == 0 && memo.id == TextTable::NO_TEXT) return "<none>";
  if (memo.generation != table.generation() || memo.id >= table.size()) return "<stale>";
  return std::string(table.text(memo.id));
}

// Every value a card holds, its text memos included.
auto values_of(const BattleCard& card, const TextTable& table) {
  return std::make_tuple(card.id, card.name, card.school, card.type, card.visual, card.star, card.star_mult,
                         card.temper, card.cooldown, card.rarity, card.source_key, std::string(card.source_name),
                         card.color, card.mana_trigger, card.trigger, card.chance, card.trigger_cooldown,
                         card.cd_left, card.awakening, named_by(card.kept_key, table),
                         named_by(card.kept_name, table), named_by(card.kept_source_name, table),
                         named_by(card.kept_color, table),
                         std::vector<ActionRecord>(card.actions.begin(), card.actions.end()));
}

using CardValues = decltype(values_of(BattleCard(), TextTable()));

std::vector<CardValues> cards_of(const BattleSide& side, const TextTable& table) {
  std::vector<CardValues> made;
  for (const BattleCard& card : side.actives) made.push_back(values_of(card, table));
  made.push_back(values_of(BattleCard(), table));  // a mark between the two lists
  for (const BattleCard& card : side.triggers) made.push_back(values_of(card, table));
  return made;
}

Participant small_seat(int64_t id, std::string hero, std::string card) {
  Participant seat;
  seat.id = id;
  seat.hero_id = std::move(hero);
  seat.build.push_back(BuildEntry{std::move(card), 1, 1, 0, 0, ""});
  return seat;
}

// A duel whose text table the checks read.
class SetUpDuel : public BattleEngine {
 public:
  const TextTable& texts() { return _journal.texts(); }
};

// The cards of both sides right after set-up.
std::vector<CardValues> set_up_cards(const Participant& left, const Participant& right,
                                     const std::vector<std::string>& schools) {
  SetUpDuel engine;
  engine.silent = true;
  engine.configure(left, right, schools, 5);
  std::vector<CardValues> made = cards_of(engine.sides[0], engine.texts());
  for (CardValues& values : cards_of(engine.sides[1], engine.texts())) made.push_back(std::move(values));
  made.push_back(values_of(engine.sides[0].ult_entry, engine.texts()));
  made.push_back(values_of(engine.sides[1].ult_entry, engine.texts()));
  return made;
}

TEST(KeptCardsTest, CardsBuiltIntoAReusedSideReadAsNew) {
  SeededRng rng(73);
  const std::vector<std::string> schools = RandomSeat::active_schools(rng);
  const Participant full_a = RandomSeat::full_seat(rng, 0, "vlad", schools);
  const Participant full_b = RandomSeat::full_seat(rng, 1, "nima", schools);
  const Participant small_a = small_seat(2, "ignis", "fire_ember");
  const Participant small_b = small_seat(3, "iskra", "fire_ember");

  // New records only: the pool holds none on a new thread.
  std::vector<CardValues> fresh_small;
  std::vector<CardValues> fresh_full;
  std::thread([&] { fresh_small = set_up_cards(small_a, small_b, schools); }).join();
  std::thread([&] { fresh_full = set_up_cards(full_a, full_b, schools); }).join();
  ASSERT_GT(fresh_full.size(), fresh_small.size());

  // Full sides whose cards were cast (memos, cool-downs, edited actions),
  // then a smaller build into the same records, then a full one again.
  {
    BattleEngine engine;
    engine.silent = true;
    engine.configure(full_a, full_b, schools, 9);
    engine.simulate_to_end();
    for (BattleSide& side : engine.sides) {
      for (BattleCard& card : side.triggers) card.cd_left = 42.0;
      if (!side.actives.empty() && !side.actives[0].actions.empty()) side.actives[0].actions.edit()[0].amount = -1;
    }
  }
  EXPECT_EQ(set_up_cards(small_a, small_b, schools), fresh_small);
  EXPECT_EQ(set_up_cards(full_a, full_b, schools), fresh_full);
}

TEST(KeptCardsTest, ATakenSideHoldsNoCardsOfItsOwn) {
  BattleSide side = SidePool::take();
  side.actives.emplace_back().name = "Тлеющий уголёк, что длиннее строки";
  side.triggers.emplace_back().trigger = "periodic";
  SidePool::give(side);
  const BattleSide again = SidePool::take();
  EXPECT_TRUE(again.actives.empty());
  EXPECT_TRUE(again.triggers.empty());
}

}  // namespace
}  // namespace velkor
