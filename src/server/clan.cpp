/*
 * Converts a clan to its saved dictionary and back. Both directions must agree on the field names,
 * and reading checks the whole shape on a local copy before handing it over. The code is not among
 * the fields: the caller supplies it on reading.
 */
#include "server/clan.h"

#include <algorithm>

namespace velkor {

Value Clan::to_value() const {
  Value out = make_dict();
  out["name"] = name;
  out["founder"] = founder;
  Value keys = make_array();
  for (const auto& key : members) keys.push_back(key);
  out["members"] = std::move(keys);
  out["month"] = month;
  out["points"] = points;
  out["total"] = total;
  Value seen = make_array();
  for (const auto& entry : counted) seen.push_back(entry);
  out["counted"] = std::move(seen);
  return out;
}

bool Clan::from_value(const std::string& code, const Value& saved, Clan& out) {
  if (!saved.is_object()) return false;
  const Value& name = member(saved, "name");
  const Value& founder = member(saved, "founder");
  const Value& members = member(saved, "members");
  if (!name.is_string() || !founder.is_string() || !members.is_array() || members.empty()) return false;
  Clan clan;
  clan.code = code;
  clan.name = name.get<std::string>();
  clan.founder = founder.get<std::string>();
  for (const Value& key : members) {
    if (!key.is_string()) return false;
    clan.members.push_back(key.get<std::string>());
  }
  // A founder outside the list would break the rule that one of the members leads the clan.
  if (std::find(clan.members.begin(), clan.members.end(), clan.founder) == clan.members.end()) return false;
  for (const auto& [field, target] : {std::pair{"month", &clan.month}, {"points", &clan.points}, {"total", &clan.total}}) {
    const Value& value = member(saved, field);
    if (!value.is_number_integer() || value.get<int64_t>() < 0) return false;
    *target = value.get<int64_t>();
  }
  // Monthly points are a part of the all-time total, so 30 points with a total of 20 is refused.
  if (clan.points > clan.total) return false;
  const Value& counted = member(saved, "counted");
  // The list may be absent, which leaves it empty.
  if (!counted.is_null()) {
    if (!counted.is_array()) return false;
    for (const Value& entry : counted) {
      if (!entry.is_string()) return false;
      clan.counted.push_back(entry.get<std::string>());
    }
  }
  out = std::move(clan);
  return true;
}

}  // namespace velkor
