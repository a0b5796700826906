// The store editions' sign-in as a server without it answers: no edition
// can be configured, and no hello is taken over.
#include "server/services/account_service.h"

namespace velkor {

bool AccountService::configure_main_store() { return false; }
bool AccountService::configure_playtest(std::string&) { return false; }
bool AccountService::main_store() const { return false; }
bool AccountService::playtest() const { return false; }
std::string AccountService::authorize_store(SocketId, const Value&, const std::string&, const std::string&) {
  return std::string();
}

}  // namespace velkor
