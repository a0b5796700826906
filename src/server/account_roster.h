/*
 * Presents an account map to the season rules: each and find both go through view, which passes on
 * the record's fields with a pointer to its key.
 */
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "run/season_account.h"
#include "server/account_record.h"

namespace velkor {

using AccountMap = std::unordered_map<std::string, AccountRecord>;

// The server's account map seen by the season rules.
class AccountRoster final : public SeasonRoster {
 public:
  explicit AccountRoster(AccountMap& accounts) : accounts_(accounts) {}

  static SeasonAccount view(AccountRecord& account, const std::string* key = nullptr) {
    return {account.nick, account.rating, account.crowns, account.history, account.rest, key};
  }

  void each(const std::function<void(const std::string& key, SeasonAccount account)>& visit) override {
    for (auto& [key, account] : accounts_) visit(key, view(account, &key));
  }
  std::optional<SeasonAccount> find(const std::string& key) override {
    const auto found = accounts_.find(key);
    if (found == accounts_.end()) return std::nullopt;
    // The pointer goes to the key stored in the map, not to the argument, so it stays valid until
    // the entry is erased, even across a rehash.
    return view(found->second, &found->first);
  }

 private:
  AccountMap& accounts_;
};

}  // namespace velkor
