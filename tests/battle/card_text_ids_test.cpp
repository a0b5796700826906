// A card built again is handed the ids its texts have in the duel's table
// without a lookup; whatever the thread remembers, the memos it gets must
// name the card's own texts in that very table.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "battle/battle_card.h"
#include "battle/card_text_ids.h"
#include "battle/text_table.h"

namespace velkor {
namespace {

BattleCard card_with(std::string key, std::string_view name, std::string color) {
  BattleCard card;
  card.source_key = std::move(key);
  card.source_name = name;
  card.color = std::move(color);
  return card;
}

// What the card's three memos name in `table`; "<stale>" for a memo of
// another table.
std::string named(const BattleCard& card, const TextTable& table) {
  std::string made;
  for (const TextTable::Remembered* memo : {&card.kept_key, &card.kept_source_name, &card.kept_color}) {
    if (memo->generation != table.generation() || memo->id >= table.size()) return "<stale>";
    made.append(table.text(memo->id)).append("|");
  }
  return made;
}

TEST(CardTextIdsTest, MemosNameTheCardsOwnTextsInItsTable) {
  const int record = 0;  // any lasting address stands for a catalog record
  const int other_record = 0;
  TextTable table;
  table.intern("что-то раньше");  // ids other than the first ones

  BattleCard first = card_with("fire_ember", "Тлеющий уголёк", "#ff7a3d");
  CardTextIds::give(first, &record, table);
  EXPECT_EQ(named(first, table), "fire_ember|Тлеющий уголёк|#ff7a3d|");

  // A second card of the record: the same ids, and no text kept twice.
  const std::size_t texts = table.size();
  BattleCard again = card_with("fire_ember", "Тлеющий уголёк", "#ff7a3d");
  CardTextIds::give(again, &record, table);
  EXPECT_EQ(table.size(), texts);
  EXPECT_EQ(again.kept_key.id, first.kept_key.id);
  EXPECT_EQ(again.kept_color.id, first.kept_color.id);

  struct Case {
    const char* what;
    const void* record;
    const char* key;
    const char* name;
    const char* color;
  };
  // A record made again at the same address with other texts, one text of
  // the same length changed, and another record with the first one's texts.
  for (const Case& one : {Case{"other texts", &record, "ice_shard", "Ледяной осколок", "#8fd3ff"},
                          Case{"same length", &record, "fire_ember", "Тлеющий угол!!!!", "#ff7a3d"},
                          Case{"other record", &other_record, "fire_ember", "Тлеющий уголёк", "#ff7a3d"}}) {
    BattleCard card = card_with(one.key, one.name, one.color);
    CardTextIds::give(card, one.record, table);
    EXPECT_EQ(named(card, table), std::string(one.key) + "|" + one.name + "|" + one.color + "|") << one.what;
  }

  // Another table, and the first one once reset: what was remembered for
  // the first table's texts holds for neither.
  TextTable elsewhere;
  elsewhere.intern("иначе");
  elsewhere.intern("ещё иначе");
  for (TextTable* later : {&elsewhere, &table}) {
    if (later == &table) table.reset();
    BattleCard card = card_with("fire_ember", "Тлеющий уголёк", "#ff7a3d");
    CardTextIds::give(card, &record, *later);
    EXPECT_EQ(named(card, *later), "fire_ember|Тлеющий уголёк|#ff7a3d|");
  }
}

}  // namespace
}  // namespace velkor
