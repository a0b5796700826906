#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/value.h"

namespace velkor {

// A refused link ends with a reject frame and then a close whose status
// belongs to the same refusal. The client gives its owner exactly one reject
// for the two: the frame when it came, else the one read off the close.
class RefusalLatch {
 public:
  // A server message of type "reject": the reject for the owner (texts
  // defaulted as Protocol::reject_for_owner does) the first time; nothing later.
  std::optional<Value> on_reject(const Value& packet);
  // The link closed. Nothing when a reject was already given, or when the
  // status is no refusal (a lost link: refused() stays false); otherwise the
  // reject made of the status and reason.
  std::optional<Value> on_close(uint16_t status, std::string_view reason);

  bool refused() const { return _refused; }
  // A new link starts with no refusal.
  void reset() { _refused = false; }

 private:
  bool _refused = false;
};

}  // namespace velkor
