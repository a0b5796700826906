#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "run/refusal_reason.h"

namespace velkor {

// Whether a seat can buy a mystery card, and the cards it may turn out to be.
// A refusal carries the slot's mark (an offer_* code, the base's code and
// reason) and the command's refusal.
struct MysteryCheck : RefusalReason {
  bool ok = false;
  Refusal message_code = Refusal::none;
  std::optional<std::string> message;  // the refusal text; absent when ok
  std::vector<std::string> ids;        // the possible cards in catalogue order, only when ok

  void refuse(Refusal mark, Refusal why) {
    RefusalReason::refuse(mark);
    message_code = why;
    message = RefusalTexts::text(why);
  }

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
