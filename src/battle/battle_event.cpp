/*
 * Turns battle events into keyed records and manages the string room that events borrow for their
 * longer texts. A record starts with the type's name and the time, takes the fields that its type
 * calls for, and ends with the optional fields and any extra data. Starting a new batch returns
 * the borrowed room and empties the list, so events must be converted before then. Lending and
 * returning walk the same set of strings, and the two lists have to stay in step.
 */
#include "battle/battle_event.h"

#include "battle/event_text_room.h"

#include <array>
#include <cstdint>

namespace velkor {

namespace {

// Packs a point as a two-element array, x first and then y; readers depend on that order.
Value vector_value(const FieldPosition& point) {
  Value pair = make_array();
  pair.push_back(point.x);
  pair.push_back(point.y);
  return pair;
}

// Amounts the events show as whole numbers are already rounded; they travel
// as integers.
int64_t whole(double rounded) { return static_cast<int64_t>(rounded); }

}  // namespace

// The texts that may outgrow a string's own room: names, and the longer
// source keys and visuals.
void BattleEvent::_borrow_text_room() {
  // The `&text` in this list is the event's own member: the loop variable of the same name is not
  // yet in scope there. A string added here must also be added to `give_back_text_room`.
  for (std::string* text : {&source, &source_key, &skill_name, &visual, &name, &text, &ult_name.room()})
    EventTextRoom::lend(*text);
}

// The events themselves stay in the caller's list; only their strings' room is handed back, so
// their texts should no longer be needed.
void BattleEvent::give_back_text_room(std::span<BattleEvent> spent) {
  for (BattleEvent& event : spent) {
    for (std::string* text : {&event.source, &event.source_key, &event.skill_name, &event.visual, &event.name,
                              &event.text, &event.ult_name.room()})
      EventTextRoom::give_back(*text);
  }
}

void BattleEvent::start_batch(std::vector<BattleEvent>& list, bool recorded) {
  // Must come before the clear, which destroys the events and their strings along with any room
  // not yet returned.
  give_back_text_room(list);
  list.clear();
  // Clearing a vector keeps its capacity, so this allocates only when the list has less than a
  // batch's room. An unrecorded batch reserves nothing.
  if (recorded) list.reserve(BATCH_ROOM);
}

std::string_view BattleEvent::type_name(EventType type) {
  // Indexed by the numeric value of the type, so the names must follow the order of `EventType`:
  // value 0 reads "attack" and value 3 "damage". A new type needs its name at the matching place
  // and a larger array size.
  static constexpr std::array<std::string_view, 21> NAMES = {
      "attack", "cast",  "ult",   "damage", "heal",  "shield", "revive", "death", "summon", "chain_hit", "dodge",
      "buff",   "debuff", "seal", "relic",  "recipe", "bloom", "burst",  "synergy", "end",  "aid"};
  return NAMES[static_cast<std::size_t>(type)];
}

// Builds a fresh record and leaves the event unchanged. Fields that the event's type does not use
// are left out rather than written as blanks, so a reader should look at "t" first.
Value BattleEvent::to_value() const {
  Value record = make_dict();
  record["t"] = std::string(type_name(t));
  record["time"] = time;
  switch (t) {
    case EventType::attack:
      record["side"] = side;
      record["uid"] = uid;
      record["target_uid"] = target_uid;
      record["color"] = color;
      record["ranged"] = ranged;
      // Written only when true; a missing key means false.
      if (sunset) record["sunset"] = true;
      break;
    case EventType::cast:
      record["side"] = side;
      record["uid"] = uid;
      record["target_uid"] = target_uid;
      record["skill_name"] = skill_name;
      record["school"] = school;
      record["visual"] = visual;
      record["color"] = color;
      // Exactly one of the three keys is written. Echo wins over synergy when both are set, and a
      // plain cast carries "is_ult" even when it is false.
      if (echo) {
        record["echo"] = true;
      } else if (synergy) {
        record["synergy"] = true;
      } else {
        record["is_ult"] = is_ult;
      }
      break;
    case EventType::ult:
      record["side"] = side;
      record["uid"] = uid;
      record["target_uid"] = target_uid;
      record["skill_name"] = skill_name;
      record["color"] = color;
      record["school"] = school;
      record["visual"] = visual;
      if (mana_giver) record["mana_giver"] = *mana_giver;
      break;
    case EventType::damage:
      record["uid"] = uid;
      record["attacker_uid"] = attacker_uid;
      record["side"] = side;
      // The cast drops any fraction, so 41.0 travels as 41. The absorbed amount and the health
      // loss below are passed on unconverted.
      record["amount"] = whole(amount);
      record["crit"] = crit;
      record["kind"] = kind;
      record["color"] = color;
      record["source"] = source;
      record["source_key"] = source_key;
      record["shielded"] = whole(shielded);
      record["absorbed"] = absorbed;
      record["hp_loss"] = hp_loss;
      record["dot"] = dot;
      // A guard uid of 0 means nobody guarded the hit, and then all four guard keys are absent
      // together.
      if (guard_uid != 0) {
        record["guard_uid"] = guard_uid;
        record["guard_loss"] = guard_loss;
        record["guard_absorbed"] = guard_absorbed;
        // A pair of numbers carried in a point, so it travels as a two-element array like the
        // positions do.
        record["guard_health"] = vector_value(guard_health);
      }
      break;
    case EventType::heal:
      record["uid"] = uid;
      record["amount"] = whole(amount);
      record["color"] = color;
      record["source"] = source;
      record["source_key"] = source_key;
      break;
    case EventType::shield:
      record["uid"] = uid;
      record["amount"] = whole(amount);
      record["source"] = source;
      record["color"] = color;
      break;
    case EventType::revive:
      record["uid"] = uid;
      record["amount"] = whole(amount);
      record["color"] = color;
      break;
    case EventType::death:
      record["uid"] = uid;
      record["side"] = side;
      record["is_hero"] = is_hero;
      record["color"] = color;
      break;
    case EventType::summon:
      record["side"] = side;
      record["uid"] = uid;
      record["name"] = name;
      record["color"] = color;
      record["slot"] = slot;
      record["returning"] = returning;
      break;
    case EventType::chain_hit:
      record["side"] = side;
      record["target_uid"] = target_uid;
      record["color"] = color;
      // Only a follow-up hit names its own unit; other chain hits give just the side, target and
      // color.
      if (followup) {
        record["followup"] = true;
        record["uid"] = uid;
      }
      break;
    case EventType::dodge:
      record["uid"] = uid;
      record["text"] = text;
      record["color"] = color;
      break;
    case EventType::buff:
      record["uid"] = uid;
      record["name"] = name;
      record["color"] = color;
      break;
    case EventType::debuff:
      record["uid"] = uid;
      record["kind"] = kind;
      record["color"] = color;
      break;
    case EventType::seal:
      record["id"] = id;
      record["name"] = name;
      record["side"] = side;
      record["uid"] = uid;
      record["target_uid"] = target_uid;
      // Not passed through `whole`, unlike the amounts of damage, healing, shields and revivals.
      record["amount"] = amount;
      record["total"] = total;
      break;
    // Both types share one layout, and only "t" tells them apart.
    case EventType::relic:
    case EventType::recipe:
      record["uid"] = uid;
      record["target_uid"] = target_uid;
      record["side"] = side;
      record["id"] = id;
      record["color"] = color;
      record["name"] = name;
      break;
    case EventType::bloom:
      record["uid"] = uid;
      record["side"] = side;
      record["pulse"] = pulse;
      break;
    case EventType::burst:
      record["side"] = side;
      record["uid"] = uid;
      record["color"] = color;
      break;
    case EventType::synergy:
      record["side"] = side;
      record["school"] = school;
      record["tier"] = tier;
      record["name"] = name;
      record["color"] = color;
      break;
    case EventType::end:
      record["winner_side"] = winner_side;
      record["duration"] = duration;
      record["survivors"] = survivors;
      break;
    // Has no fields of its own; its record holds the type, the time and whatever the steps after
    // the switch add.
    case EventType::aid:
      break;
  }
  // From here on the fields do not depend on the type. The test is for presence, not value, so a
  // remaining health of 0 is still written.
  if (hp_after) record["hp_after"] = *hp_after;
  if (shield_after) record["shield_after"] = *shield_after;
  if (awakening) record["awakening"] = *awakening;
  if (ult_name) record["ult_name"] = *ult_name;
  if (field_pos) record["field_pos"] = vector_value(*field_pos);
  if (facing) record["facing"] = *facing;
  if (target_pos) record["target_pos"] = vector_value(*target_pos);
  // Copied last, so an extra entry replaces a field of the same name written above: an "amount" in
  // `data` overrides the event's own. Data that is not an object is ignored.
  if (data.is_object()) {
    for (const auto& [key, value] : data.items()) record[key] = value;
  }
  return record;
}

}  // namespace velkor
