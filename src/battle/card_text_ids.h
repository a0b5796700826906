#pragma once

#include "battle/battle_card.h"
#include "battle/text_table.h"

namespace velkor {

// The ids a duel's text table gave a card's key, name and colour, kept by the
// catalog record the card is made from (a skill, a hero's passive or
// ultimate) for the thread's next duels. A thread's tables are
// renewed from duel to duel and keep their texts and ids (their generation
// stays), so a card built again is handed its texts as the table knows them
// and its first cast looks nothing up. What a duel does never depends on an
// id's value; only the lookups are spared.
class CardTextIds {
 public:
  CardTextIds() = delete;

  // Sets the card's `kept_key`, `kept_source_name` and `kept_color` for
  // `table` from its texts: the remembered ids when the thread built a card
  // of `record` with the same texts for this table before, else ids looked
  // up once and remembered. `record` is any lasting catalog record.
  static void give(BattleCard& card, const void* record, TextTable& table);
};

}  // namespace velkor
