#pragma once

#include <map>
#include <string>

#include "run/season_account.h"

namespace velkor {

// A plain account and map of them, standing in for the server's account store.
struct FakeAccount {
  std::string nick = "Игрок";
  int64_t rating = 1000;
  int64_t crowns = 0;
  Value history = make_array();
  Value fields = make_dict();

  SeasonAccount view(const std::string* key = nullptr) { return {nick, rating, crowns, history, fields, key}; }
};

class FakeRoster final : public SeasonRoster {
 public:
  std::map<std::string, FakeAccount> accounts;

  void each(const std::function<void(const std::string&, SeasonAccount)>& visit) override {
    for (auto& [key, account] : accounts) visit(key, account.view(&key));
  }
  std::optional<SeasonAccount> find(const std::string& key) override {
    const auto found = accounts.find(key);
    if (found == accounts.end()) return std::nullopt;
    return found->second.view(&found->first);
  }
  // The account's view without its key: a change through it rebuilds the boards.
  SeasonAccount operator[](const std::string& key) { return accounts[key].view(); }
  // The account's view with its key: a change moves only its rows.
  SeasonAccount keyed(const std::string& key) {
    const auto entry = accounts.try_emplace(key).first;
    return entry->second.view(&entry->first);
  }
};

}  // namespace velkor
