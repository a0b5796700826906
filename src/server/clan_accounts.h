#pragma once

#include <string>

#include "server/account_book.h"
#include "server/account_roster.h"

namespace velkor {

// The accounts as the clans need them: whether a key has one, its nick, and
// its record to unlock the month's frame in. The server keeps an AccountBook
// (edits marked for the next checkpoint); tests and tools a plain AccountMap.
class ClanAccounts {
 public:
  virtual ~ClanAccounts() = default;
  virtual const AccountRecord* find(const std::string& key) const = 0;
  virtual AccountRecord* edit(const std::string& key) = 0;
};

class ClanAccountMap final : public ClanAccounts {
 public:
  explicit ClanAccountMap(AccountMap& accounts) : _accounts(accounts) {}
  const AccountRecord* find(const std::string& key) const override {
    const auto found = _accounts.find(key);
    return found == _accounts.end() ? nullptr : &found->second;
  }
  AccountRecord* edit(const std::string& key) override {
    const auto found = _accounts.find(key);
    return found == _accounts.end() ? nullptr : &found->second;
  }

 private:
  AccountMap& _accounts;
};

class ClanAccountBook final : public ClanAccounts {
 public:
  explicit ClanAccountBook(AccountBook& accounts) : _accounts(accounts) {}
  const AccountRecord* find(const std::string& key) const override { return _accounts.find(key); }
  AccountRecord* edit(const std::string& key) override { return _accounts.edit(key); }

 private:
  AccountBook& _accounts;
};

}  // namespace velkor
