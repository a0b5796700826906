#pragma once

#include "core/value.h"

namespace velkor {

// What adding a bought card to a build did (the `add` key of a purchase).
struct AddResult {
  bool ok = false;
  // The keys below are written only when `ok`.
  bool is_new = true;  // key "new"
  int copies = 1;
  int star = 1;
  int old_star = 0;
  bool merged = false;
  bool star_forge = false;

  static AddResult refused() { return AddResult{}; }
  static AddResult added() {
    AddResult result;
    result.ok = true;
    return result;
  }

  // {ok: false} alone for a refusal.
  Value to_value() const;
};

}  // namespace velkor
