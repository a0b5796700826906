#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// Whether a seat can buy a mystery card, and the cards it may turn out to be.
struct MysteryCheck {
  bool ok = false;
  std::string reason;                  // an OfferState code, "" when ok
  std::optional<std::string> message;  // the refusal text; absent when ok
  std::vector<std::string> ids;        // the possible cards in catalogue order, only when ok

  Value to_value() const {
    Value record = make_dict();
    record["ok"] = ok;
    record["reason"] = reason;
    if (message) record["message"] = *message;
    if (ok) {
      Value list = make_array();
      for (const auto& id : ids) list.push_back(id);
      record["ids"] = std::move(list);
    }
    return record;
  }
};

}  // namespace velkor
