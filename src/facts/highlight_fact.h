#pragma once

#include <optional>
#include <string>

#include "core/value.h"

namespace velkor {

// The one fact that explains who won a duel: a line, the school whose emblem
// stands beside it, and a hover text (none for the time-out and tie facts).
// An empty `text` is no highlight at all.
struct HighlightFact {
  std::string text;
  std::string icon;
  std::optional<std::string> detail;

  bool empty() const { return text.empty(); }

  Value to_value() const {
    Value record = make_dict();
    if (empty()) return record;
    record["text"] = text;
    record["icon"] = icon;
    if (detail) record["detail"] = *detail;
    return record;
  }
};

}  // namespace velkor
