/*
 * Turns a ready check into a plain Value and back; optional parts are left out when writing and
 * come back as defaults when reading.
 */
#include "server/invite_group.h"

namespace velkor {

namespace {

Value key_list(const std::vector<std::string>& keys) {
  Value list = make_array();
  for (const std::string& key : keys) list.push_back(key);
  return list;
}

std::vector<std::string> read_keys(const Value& list) {
  std::vector<std::string> keys;
  if (!list.is_array()) return keys;
  // An entry that is no string still takes its place in the list, so the keys after it keep their
  // seats.
  for (const Value& key : list) keys.push_back(as_string(key, ""));
  return keys;
}

}  // namespace

Value InviteGroup::to_value() const {
  Value out = make_dict();
  out["id"] = id;
  out["users"] = key_list(users);
  out["deadline"] = deadline;
  out["cup"] = cup;
  out["team_cup"] = team_cup;
  if (filled) {
    out["filled"] = true;
    Value lists = make_array();
    // One inner list per side, in side order; a side without humans stays as an empty list, so the
    // positions of the other sides do not shift.
    for (const auto& side : sides) lists.push_back(key_list(side));
    out["sides"] = std::move(lists);
  }
  if (alternative) out["alternative"] = true;
  return out;
}

InviteGroup InviteGroup::from_value(const Value& value) {
  InviteGroup group;
  group.id = get_string(value, "id", "");
  group.users = read_keys(member(value, "users"));
  group.deadline = get_real(value, "deadline", 0.0);
  group.cup = get_bool(value, "cup", false);
  group.team_cup = get_bool(value, "team_cup", false);
  group.filled = get_bool(value, "filled", false);
  for (const Value& side : get_array(value, "sides")) group.sides.push_back(read_keys(side));
  group.alternative = get_bool(value, "alternative", false);
  return group;
}

}  // namespace velkor
