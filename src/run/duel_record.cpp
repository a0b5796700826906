/*
 * Converts a duel record to and from its stored form. Reading goes from strict to lenient: the
 * shape, the integers and both builds are checked first and can refuse the record, while later
 * keys fall back quietly. Everything gathers in a local record that is moved out at the end, so a
 * refusal never leaves a half-filled result.
 */
#include "run/duel_record.h"

#include "battle/participant.h"
#include "core/value_sizing.h"

namespace velkor {

namespace {

Value build_value(const std::vector<BuildEntry>& build) {
  Value list = make_array();
  for (const auto& entry : build) list.push_back(Participant::entry_to_value(entry));
  return list;
}

bool read_build(const Value& value, std::vector<BuildEntry>& out) {
  if (!value.is_array()) return false;
  std::vector<BuildEntry> build;
  for (const Value& item : value) {
    BuildEntry entry;
    // One unreadable entry refuses the whole build, and `out` keeps its old list because the
    // entries collect in a local one.
    if (Participant::entry_from_value(item, entry) != Error::ok) return false;
    build.push_back(std::move(entry));
  }
  out = std::move(build);
  return true;
}

std::optional<DrawOrder> read_draw(const Value& value) {
  if (!value.is_array()) return std::nullopt;
  DrawOrder draw;
  for (const Value& item : value) {
    const auto seat = to_int(item);
    // Skipping a bad item would shift later seats into other pairs: [4, 7, null, 2, 5] would
    // suddenly pair 2 with 5, so the whole draw is dropped.
    if (!seat) return std::nullopt;
    draw.push_back(*seat);
  }
  return draw;
}

}  // namespace

Value DuelRecord::to_value() const {
  Value record = make_dict(15);
  record["stamp"] = stamp;
  record["journal"] = journal;
  record["round"] = round;
  record["my_side"] = my_side;
  record["opponent"] = opponent;
  record["enemy_build"] = build_value(enemy_build);
  record["build"] = build_value(build);
  Value relic_list = make_array();
  for (const auto& relic : relics) relic_list.push_back(relic);
  record["relics"] = std::move(relic_list);
  record["hp"] = hp;
  record["won"] = won;
  record["duration"] = duration;
  record["sides"] = sides;
  record["reason"] = reason;
  record["moments"] = moments;
  // An unknown draw leaves the key out and reads back as none, while an empty one is written as []
  // and stays distinct.
  if (draw) {
    Value seats = make_array();
    for (const int64_t seat : *draw) seats.push_back(seat);
    record["draw"] = std::move(seats);
  }
  return record;
}

Error DuelRecord::from_value(const Value& value, DuelRecord& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  const auto round = to_int(member(value, "round"));
  const auto my_side = to_int(member(value, "my_side"));
  const auto opponent = to_int(member(value, "opponent"));
  if (!round || !my_side || !opponent || !member(value, "sides").is_array())
    return refuse_read(why, "round, my_side, opponent or sides missing");
  // These bounds make the casts to int below lossless: a round of 2147483648 is refused here
  // instead of changing value.
  if (*round < INT32_MIN || *round > INT32_MAX || *my_side < 0 || *my_side > 1)
    return refuse_read(why, "round or my_side out of range");
  DuelRecord record;
  if (!read_build(member(value, "build"), record.build) ||
      !read_build(member(value, "enemy_build"), record.enemy_build)) {
    return refuse_read(why, "build or enemy_build out of shape");
  }
  record.round = static_cast<int>(*round);
  record.my_side = static_cast<int>(*my_side);
  record.opponent = *opponent;
  record.stamp = get_string(value, "stamp", "");
  record.journal = get_array(value, "journal");
  for (const Value& relic : get_array(value, "relics")) {
    // A relic that is no string is skipped alone: ["a", 5, "b"] loads as two relics.
    if (relic.is_string()) record.relics.push_back(relic.get<std::string>());
  }
  record.hp = get_real(value, "hp", 0.0);
  record.won = get_bool(value, "won", false);
  record.duration = get_real(value, "duration", 0.0);
  record.sides = member(value, "sides");
  record.reason = get_string(value, "reason", "death");
  record.moments = get_array(value, "moments");
  record.draw = read_draw(member(value, "draw"));
  out = std::move(record);
  return Error::ok;
}

}  // namespace velkor
