#pragma once

#include "core/value.h"
#include "run/refusal_reason.h"

namespace velkor {

// Whether the player can buy a slot of its row and, when not, why: one of the
// offer_* codes, whose text is the mark the slot shows.
struct OfferState : RefusalReason {
  bool available = false;

  Value to_value() const {
    Value record = make_dict();
    record["available"] = available;
    record["reason"] = reason;
    return record;
  }
};

}  // namespace velkor
