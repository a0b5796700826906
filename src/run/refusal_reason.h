#pragma once

#include <string>
#include <string_view>

#include "run/refusal.h"
#include "run/refusal_texts.h"

namespace velkor {

// The refusal a shop state carries: its code, which callers compare, and the
// text the sheet shows, always the table's text of that code.
struct RefusalReason {
  Refusal code = Refusal::none;
  std::string reason;  // "" when nothing refuses

  // Sets both from the code; `fill` takes the place of the text's "%s".
  void refuse(Refusal why, std::string_view fill = {}) {
    code = why;
    reason = RefusalTexts::text(why, fill);
  }
  bool refused() const { return code != Refusal::none; }
};

}  // namespace velkor
