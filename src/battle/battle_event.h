#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/field_position.h"
#include "battle/optional_text.h"
#include "core/value.h"

namespace velkor {

enum class EventType {
  attack,
  cast,
  ult,
  damage,
  heal,
  shield,
  revive,
  death,
  summon,
  chain_hit,
  dodge,
  buff,
  debuff,
  seal,
  relic,
  recipe,
  bloom,
  burst,
  synergy,
  end,
  aid,
};

// One visible happening of a duel, stamped with the battle time. The members
// of every type live side by side; `to_value` writes the keys of its type
// only, in the order the arena and the wire know them.
struct BattleEvent {
  // The mark before an echoed cast's name in its "cast" event's `skill_name`.
  static constexpr std::string_view ECHO_MARK = "ЭХО · ";
  // The marks before a companion's name in the name of a summon called up
  // in its likeness: a spirit, or the reflection the twin soul sends.
  static constexpr std::string_view SPIRIT_MARK = "Дух • ";
  static constexpr std::string_view REFLECTION_MARK = "Отражение • ";

  EventType t = EventType::attack;
  double time = 0.0;

  int side = 0;
  int uid = 0;
  int target_uid = 0;  // 0: none
  int attacker_uid = 0;
  std::string color;

  // "attack"
  bool ranged = false;
  bool sunset = false;
  // "cast", "ult"
  std::string skill_name;
  std::string school;
  std::string visual;
  bool is_ult = false;
  bool echo = false;     // an echo's "cast"
  bool synergy = false;  // a periodic tier effect's "cast"
  std::optional<int> mana_giver;
  // "damage", "heal", "shield", "revive", "seal"; rounded where the type shows a whole number
  double amount = 0.0;
  bool crit = false;
  std::string kind;  // "damage": "damage", "burn" or "poison"; "debuff": its kind
  std::string source;
  std::string source_key;
  double shielded = 0.0;
  double absorbed = 0.0;
  double hp_loss = 0.0;
  bool dot = false;
  int guard_uid = 0;  // 0: no living guard took a share
  double guard_loss = 0.0;
  double guard_absorbed = 0.0;
  FieldPosition guard_health;  // the guard's HP and shield after the hit
  // "death", "summon", "buff", "relic", "recipe", "synergy", "seal"
  bool is_hero = false;
  std::string name;
  int slot = 0;
  bool returning = false;
  // "chain_hit" of a passive follow-up: also carries `uid`
  bool followup = false;
  // "dodge"
  std::string text;
  // "seal", "relic", "recipe"
  std::string id;
  double total = 0.0;
  // "bloom", "synergy"
  int pulse = 0;
  int tier = 0;
  // "end"
  int winner_side = -1;
  double duration = 0.0;
  int survivors = 0;
  // Keys of the team mode's own events ("aid") and any key a subclass adds.
  Value data;

  // Added by the engine when recording.
  std::optional<double> hp_after;
  std::optional<double> shield_after;
  std::optional<int> awakening;
  OptionalText ult_name;  // its room stays while absent
  std::optional<FieldPosition> field_pos;
  std::optional<int> facing;
  std::optional<FieldPosition> target_pos;

  // Its names (source, skill_name, name, text) get the room of texts of
  // spent events where the thread keeps some (see EventTextRoom).
  explicit BattleEvent(EventType type = EventType::attack) : t(type) { _borrow_text_room(); }

  // Keeps the room of the names of events that were read, for the next ones.
  static void give_back_text_room(std::span<BattleEvent> spent);
  // Events a host frame's batch has room for from a duel's start: a busy
  // tick records about 60, a frame that catches up at the fastest speed
  // several ticks. A list that once held more keeps its larger room.
  static constexpr std::size_t BATCH_ROOM = 256;
  // Readies `list` (the engine's record, or a host's drained batch) for a
  // new duel's events: emptied, with BATCH_ROOM room where they are
  // recorded (`recorded`), so that no frame of the duel grows it.
  static void start_batch(std::vector<BattleEvent>& list, bool recorded);
  static std::string_view type_name(EventType type);
  Value to_value() const;

 private:
  void _borrow_text_room();
};

}  // namespace velkor
