/*
 * Edits the list of device digests kept in an account's free-form data, and closes the owner's
 * other sockets through the host. Changing the record and refusing sockets are separate calls:
 * signing out in the record leaves open connections alone.
 */
#include "server/recovery.h"

#include "base/crypto.h"
#include "net/protocol.h"
#include "net/return_state.h"
#include "server/services/server_host.h"
#include "net/return_view.h"

namespace velkor {

std::string Recovery::fresh_secret() { return Crypto::random_hex(SECRET_BYTES); }

std::vector<std::string> Recovery::devices(const AccountRecord& account) {
  std::vector<std::string> list;
  for (const Value& device : get_array(account.rest, "login_devices")) {
    if (device.is_string()) list.push_back(device.get<std::string>());
  }
  return list;
}

void Recovery::add_device(AccountRecord& account, const std::string& digest) {
  std::vector<std::string> list = devices(account);
  // Erased before it is appended, so a known digest moves to the newest end instead of appearing
  // twice; with 17 entries the first one is then dropped.
  std::erase(list, digest);
  list.push_back(digest);
  if (list.size() > MAX_DEVICES) list.erase(list.begin(), list.end() - MAX_DEVICES);
  Value out = make_array();
  for (const std::string& device : list) out.push_back(device);
  account.rest["login_devices"] = std::move(out);
}

void Recovery::sign_out_others(AccountRecord& account, const std::string& owner, const std::string& device) {
  // Empties the whole list, the asking device included.
  account.rest["login_devices"] = make_array();
  if (device != owner) account.rest["primary_disabled"] = true;
}

void Recovery::refuse_others(ServerHost& host, const std::string& owner, WsServer::Id keep) {
  // Gathered first, so the walk over the clients is finished before any refusal could change them.
  std::vector<WsServer::Id> others;
  for (const auto& [socket, record] : host.clients()) {
    if (socket == keep) continue;
    // The player or preview socket of the account, and its account pages.
    if (record.key == owner || record.access_owner == owner) others.push_back(socket);
  }
  for (const WsServer::Id socket : others) {
    host.refuse(socket, Protocol::CODE_REVOKED, Protocol::TEXT_REVOKED_OTHERS, Protocol::CLOSE_REVOKED);
  }
}

void Recovery::reply(const ReturnView& returns, const std::string& owner, Value& result) {
  result["return_state"] = ReturnState::status(returns, owner);
}

}  // namespace velkor
