/*
 * Converts a settled duel to and from a keyed record. Reading is strict about the ids, the damage
 * and the lives, and falls back to defaults for the remaining keys, so a record with only those
 * five is accepted.
 */
#include "run/match_entry.h"

namespace velkor {

Value MatchEntry::to_value() const {
  Value record = make_dict();
  record["winner_id"] = winner_id;
  record["loser_id"] = loser_id;
  record["winner_name"] = winner_name;
  record["loser_name"] = loser_name;
  record["winner_hero"] = winner_hero;
  record["loser_hero"] = loser_hero;
  record["damage"] = damage;
  record["survivors"] = survivors;
  record["hp_before"] = hp_before;
  record["hp_after"] = hp_after;
  record["is_player"] = is_player;
  record["winner_side"] = winner_side;
  record["duration"] = duration;
  return record;
}

Error MatchEntry::from_value(const Value& value, MatchEntry& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  const auto winner = to_int(member(value, "winner_id"));
  const auto loser = to_int(member(value, "loser_id"));
  const auto damage = to_int(member(value, "damage"));
  const auto hp_before = to_real(member(value, "hp_before"));
  const auto hp_after = to_real(member(value, "hp_after"));
  // All five are checked together, before anything is built, so a refusal leaves `out` untouched.
  if (!winner || !loser || !damage || !hp_before || !hp_after)
    return refuse_read(why, "winner, loser, damage or hp out of shape");
  MatchEntry entry;
  entry.winner_id = *winner;
  entry.loser_id = *loser;
  entry.winner_name = get_string(value, "winner_name", "");
  entry.loser_name = get_string(value, "loser_name", "");
  entry.winner_hero = get_string(value, "winner_hero", "");
  entry.loser_hero = get_string(value, "loser_hero", "");
  entry.damage = *damage;
  entry.survivors = get_int(value, "survivors", 1);
  entry.hp_before = *hp_before;
  entry.hp_after = *hp_after;
  entry.is_player = get_bool(value, "is_player", false);
  // -1 stands for a side that was not recorded. PairRotation restores the order of a pair from
  // this field: 0 puts the winner first, any other value the loser.
  entry.winner_side = static_cast<int>(get_int_in(value, "winner_side", -1, 1, -1));
  entry.duration = get_real(value, "duration", 0.0);
  out = std::move(entry);
  return Error::ok;
}

}  // namespace velkor
