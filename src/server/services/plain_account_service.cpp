#include "server/services/plain_account_service.h"

#include "server/services/server_host.h"

namespace velkor {

std::string PlainAccountService::profile_key(const std::string& digest) const {
  const AccountRecord* account = host().state().accounts.find(digest);
  if (account != nullptr && get_bool(account->rest, "primary_disabled", false)) return "";
  return digest;
}

bool PlainAccountService::mail_linked(const std::string& key) const {
  const AccountRecord* account = host().state().accounts.find(key);
  return account != nullptr && !get_string(account->rest, "mail_digest", "").empty();
}

}  // namespace velkor
