/*
 * Answers account questions from the stored account records and changes none of them. An account
 * without a record counts as one without linked mail.
 */
#include "server/services/plain_account_service.h"

#include "server/services/server_host.h"

namespace velkor {

std::string PlainAccountService::profile_key(const std::string& digest) const {
  const AccountRecord* account = host().state().accounts.find(digest);
  // Only a record with primary_disabled set gives the empty key. A digest with no record passes
  // through unchanged, so a device that is new here still gets its own digest as its key.
  if (account != nullptr && get_bool(account->rest, "primary_disabled", false)) return "";
  return digest;
}

bool PlainAccountService::mail_linked(const std::string& key) const {
  const AccountRecord* account = host().state().accounts.find(key);
  return account != nullptr && !get_string(account->rest, "mail_digest", "").empty();
}

Value PlainAccountService::mail_status(const std::string& key) const {
  const AccountRecord* account = host().state().accounts.find(key);
  Value status = make_dict();
  status["enabled"] = false;
  status["linked"] = mail_linked(key);
  status["mask"] = account != nullptr ? get_string(account->rest, "mail_mask", "") : std::string();
  return status;
}

// Without name reports no report can be filed.
std::string PlainAccountService::report_name(const std::string&, const Value&) { return std::string(NO_REPORTS); }

}  // namespace velkor
