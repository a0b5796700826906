/*
 * Whichever handler first finds a refusal sets the shared flag and silences both until reset(); a
 * close that is no refusal leaves it clear.
 */
#include "net/refusal_latch.h"

#include "net/protocol.h"

namespace velkor {

std::optional<Value> RefusalLatch::on_reject(const Value& packet) {
  if (_refused) return std::nullopt;
  _refused = true;
  return Protocol::reject_for_owner(packet);
}

std::optional<Value> RefusalLatch::on_close(uint16_t status, std::string_view reason) {
  if (_refused) return std::nullopt;
  auto reject = Protocol::reject_from_close(status, reason);
  if (reject) _refused = true;
  return reject;
}

}  // namespace velkor
