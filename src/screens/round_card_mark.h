#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/value.h"

namespace velkor {

// The last card the player bought or changed in a round's shop, kept on the
// session as the named value "last_round_card". It counts only in `round`.
struct RoundCardMark {
  static constexpr std::string_view KEY = "last_round_card";

  int64_t round = 0;
  std::string id;

  Value to_value() const {
    Value record = make_dict();
    record["round"] = round;
    record["id"] = id;
    return record;
  }
  // Nothing for a record without a whole round and a text id.
  static std::optional<RoundCardMark> from_value(const Value& record) {
    const std::optional<int64_t> round = to_int(member(record, "round"));
    const Value& id = member(record, "id");
    if (!round || !id.is_string()) return std::nullopt;
    return RoundCardMark{*round, id.get<std::string>()};
  }
};

}  // namespace velkor
