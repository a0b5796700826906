/*
 * Converts an income record to and from a keyed Value. Both directions walk one table of keys and
 * member pointers, so they cannot disagree on a name.
 */
#include "run/income_info.h"

#include <array>
#include <utility>

namespace velkor {

namespace {

using Field = int64_t IncomeInfo::*;
// A new field needs a row here and a larger array size, or it is neither written nor read.
constexpr std::array<std::pair<const char*, Field>, 7> FIELDS = {{
    {"base", &IncomeInfo::base},
    {"interest", &IncomeInfo::interest},
    {"streak", &IncomeInfo::streak},
    {"relic", &IncomeInfo::relic},
    {"total", &IncomeInfo::total},
    {"gold_before", &IncomeInfo::gold_before},
    {"gold_after", &IncomeInfo::gold_after},
}};

}  // namespace

Value IncomeInfo::to_value() const {
  Value record = make_dict();
  for (const auto& [key, field] : FIELDS) record[key] = this->*field;
  return record;
}

Error IncomeInfo::from_value(const Value& value, IncomeInfo& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  // Filled apart from `out`, because a later key may still be refused.
  IncomeInfo info;
  for (const auto& [key, field] : FIELDS) {
    const auto number = to_int(member(value, key));
    if (!number) return refuse_read(why, std::string(key) + " out of shape");
    info.*field = *number;
  }
  out = info;
  return Error::ok;
}

}  // namespace velkor
