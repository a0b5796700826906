#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "catalog/relic_record.h"
#include "core/value.h"
#include "run/add_result.h"
#include "run/refusal_reason.h"

namespace velkor {

// The answer of every tournament command: whether it acted, the Russian text
// the caller shows, and the keys of the command that acted. A refusal is `ok`
// false with its code and that code's text as its message, and nothing else.
struct CommandResult {
  bool ok = false;
  Refusal code = Refusal::none;        // why a refusal refused; not written by to_value
  std::optional<std::string> message;  // absent only on the answers that carry none

  // Keys of successful answers, written in this order when present.
  std::optional<std::string> skill_id;
  std::optional<AddResult> add;
  std::optional<int64_t> cost;
  std::optional<std::string> level_up;
  std::optional<int64_t> star;
  std::optional<int64_t> branch;
  std::optional<std::string> echo;
  std::optional<int64_t> temper;
  std::optional<std::string> seal;
  std::optional<int64_t> level;
  std::optional<int64_t> awakening;
  std::optional<std::string> relic_id;
  std::optional<RelicRecord> relic;  // the claimed relic's catalogue record

  // `fill` takes the place of the text's "%s".
  static CommandResult refusal(Refusal why, std::string_view fill = {}) {
    CommandResult result;
    result.code = why;
    result.message = RefusalTexts::text(why, fill);
    return result;
  }
  // The refusal a shop state gave.
  static CommandResult refusal(const RefusalReason& state) {
    CommandResult result;
    result.code = state.code;
    result.message = state.reason;
    return result;
  }
  static CommandResult success(std::string text) {
    CommandResult result;
    result.ok = true;
    result.message = std::move(text);
    return result;
  }

  Value to_value() const;
};

}  // namespace velkor
