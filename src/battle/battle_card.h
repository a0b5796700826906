#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/text_table.h"
#include "catalog/action_list.h"

namespace velkor {

// A side's runtime card: an owned card at its stars and fork, the hero's
// triggered passive ("_hero_passive") or the ultimate ("_ult").
struct BattleCard {
  std::string id;
  std::string name;
  std::string school;
  std::string type;  // "active" or "passive"; "" on the ultimate
  std::string visual;
  ActionList actions;  // views the catalog's own until changed
  int star = 1;
  double star_mult = 1.0;
  int64_t temper = 0;
  double cooldown = 0.0;
  int rarity = 1;
  // The generation of the text table for which the kept texts below were
  // found together and `is_skill` worked out, at a cast: a later cast for
  // that table reads them as they are. (It and `is_skill` take room the
  // record leaves between its fields.)
  mutable uint32_t cast_generation = 0;
  std::string source_key;
  // A lasting text (the catalog's name of the card or a fixed word): a side
  // holds many cards, and the name they are tallied under is never changed.
  std::string_view source_name;
  std::string color;
  bool mana_trigger = false;  // a ritual, cast from the shared ritual charge
  mutable bool is_skill = true;  // not a passive card; known with `cast_generation`

  // Triggered cards only.
  std::string trigger;
  double chance = 1.0;
  double trigger_cooldown = 0.0;
  double cd_left = 0.0;  // seconds until it may fire again

  int awakening = 0;  // the ultimate only: the chosen evolution

  // The card's texts as the text table of the duel casting it keeps them,
  // learnt at its first cast: a later duel's table finds them stale.
  mutable TextTable::Remembered kept_key;
  mutable TextTable::Remembered kept_name;
  mutable TextTable::Remembered kept_source_name;
  mutable TextTable::Remembered kept_color;
};

}  // namespace velkor
