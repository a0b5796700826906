#pragma once

#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"

namespace velkor {

// The complaint about a player's or a clan's name. Its `submit(request)`
// carries a "report_name" request with a `ref`; the answer is a
// "review_reply" {message, ref} (message "" when accepted). Provided
// through SidePages.
class ReviewPage : public engine::Control {
 public:
  using engine::Control::Control;

  Signal<Value> submit;
  Signal<> dismissed;

  // `kind`: "player" or "clan"; `initial`: the name complained about.
  virtual void setup(std::string_view kind, std::string_view initial) = 0;
  virtual void answer(const Value& reply) = 0;
};

}  // namespace velkor
