#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/value.h"
#include "run/add_result.h"

namespace velkor {

// The answer of every tournament command: whether it acted, the Russian text
// the caller shows, and the keys of the command that acted. A refusal is `ok`
// false with its message and nothing else.
struct CommandResult {
  bool ok = false;
  std::optional<std::string> message;  // absent only on the answers that carry none

  // Keys of successful answers, written in this order when present.
  std::optional<std::string> skill_id;
  std::optional<AddResult> add;
  std::optional<int64_t> cost;
  std::optional<std::string> level_up;

  static CommandResult refusal(std::string text) {
    CommandResult result;
    result.message = std::move(text);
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
