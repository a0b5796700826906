#pragma once

#include <optional>
#include <string>

#include "run/season_account.h"
#include "server/account_book.h"
#include "server/account_roster.h"

namespace velkor {

// The server's AccountBook seen by the season rules. A writing roster marks
// every account it shows as changed, so that the next checkpoint encodes it
// anew; a reading roster (the boards, the summaries) marks nothing, and its
// callers must not change what they are shown.
class AccountBookRoster final : public SeasonRoster {
 public:
  enum class Use { reading, writing };

  AccountBookRoster(AccountBook& accounts, Use use) : _accounts(accounts), _use(use) {}

  void each(const std::function<void(const std::string& key, SeasonAccount account)>& visit) override {
    if (_use == Use::writing) {
      _accounts.edit_each(
          [&](const std::string& key, AccountRecord& account) { visit(key, AccountRoster::view(account, &key)); });
      return;
    }
    for (const auto& [key, account] : _accounts) {
      visit(key, AccountRoster::view(const_cast<AccountRecord&>(account), &key));
    }
  }
  std::optional<SeasonAccount> find(const std::string& key) override {
    if (_use == Use::writing) {
      AccountRecord* account = _accounts.edit(key);
      if (account == nullptr) return std::nullopt;
      return AccountRoster::view(*account, &key);
    }
    const AccountRecord* account = _accounts.find(key);
    if (account == nullptr) return std::nullopt;
    return AccountRoster::view(const_cast<AccountRecord&>(*account), &key);
  }

 private:
  AccountBook& _accounts;
  Use _use;
};

}  // namespace velkor
