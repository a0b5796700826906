/*
 * Applies a connection's message and silence limits; a silence of exactly the limit still passes.
 */
#include "net/client_traffic.h"

#include "net/protocol.h"

namespace velkor {

bool ClientTraffic::count_message() {
  ++_messages;
  return _messages <= Protocol::MESSAGES_PER_PULSE;
}

bool ClientTraffic::silent(double now) const { return now - _last > Protocol::CLIENT_SILENCE_SECONDS; }

}  // namespace velkor
