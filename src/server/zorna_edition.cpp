/*
 * Helpers shared by the store sign-ins: a linear search for a bound account and a strict boolean
 * test of message members.
 */
#include "server/zorna_edition.h"

#include "server/account_book.h"

namespace velkor {

std::string ZornaEdition::bound_account(const AccountBook& accounts, std::string_view field, const std::string& uid) {
  // Unbound accounts read as "", so an empty uid would match one.
  if (uid.empty()) return std::string();
  for (const auto& [key, account] : accounts) {
    if (get_string(account.rest, field, "") == uid) return key;
  }
  return std::string();
}

bool ZornaEdition::exactly_true(const Value& message, std::string_view key) {
  return as_bool(member(message, key), false);
}

}  // namespace velkor
