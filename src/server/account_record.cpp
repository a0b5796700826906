/*
 * Converts an account to and from its saved dictionary. Reading fills a local record and moves it
 * to the caller only after the four typed fields pass; the other keys go into rest, which writing
 * puts back after the typed ones.
 */
#include "server/account_record.h"

#include <limits>

namespace velkor {

namespace {

// Whole numbers only: the checkpoint keeps integers apart from reals, so a
// real here means the file was not written by this server.
bool whole_number(const Value& value, int64_t& out) {
  if (!value.is_number_integer()) return false;
  // An unsigned value above the int64_t maximum cannot be held in out, so 9223372036854775808 is
  // refused while 9223372036854775807 passes.
  if (value.is_number_unsigned() &&
      value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return false;
  }
  out = value.get<int64_t>();
  return true;
}

}  // namespace

Value AccountRecord::to_value() const {
  Value out = make_dict();
  out["nick"] = nick;
  out["rating"] = rating;
  out["crowns"] = crowns;
  out["history"] = history;
  // Written last, a key in rest that equals a typed field's name would replace that field;
  // from_value keeps those four names out of rest.
  for (const auto& [key, value] : rest.items()) out[key] = value;
  return out;
}

bool AccountRecord::from_value(const Value& saved, AccountRecord& out, std::string& why) {
  if (!saved.is_object()) {
    why = "is not a dictionary";
    return false;
  }
  AccountRecord record;
  const Value& nick = member(saved, "nick");
  if (!nick.is_string()) {
    why = "has no text nick";
    return false;
  }
  record.nick = nick.get<std::string>();
  if (!whole_number(member(saved, "rating"), record.rating)) {
    why = "has a rating that is not a whole number";
    return false;
  }
  if (!whole_number(member(saved, "crowns"), record.crowns)) {
    why = "has crowns that are not a whole number";
    return false;
  }
  const Value& history = member(saved, "history");
  if (!history.is_array()) {
    why = "has no history list";
    return false;
  }
  record.history = history;
  for (const auto& [key, value] : saved.items()) {
    if (key != "nick" && key != "rating" && key != "crowns" && key != "history") record.rest[key] = value;
  }
  out = std::move(record);
  return true;
}

}  // namespace velkor
