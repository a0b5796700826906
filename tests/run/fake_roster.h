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

  SeasonAccount view() { return {nick, rating, crowns, history, fields}; }
};

class FakeRoster final : public SeasonRoster {
 public:
  std::map<std::string, FakeAccount> accounts;

  void each(const std::function<void(const std::string&, SeasonAccount)>& visit) override {
    for (auto& [key, account] : accounts) visit(key, account.view());
  }
  std::optional<SeasonAccount> find(const std::string& key) override {
    const auto found = accounts.find(key);
    if (found == accounts.end()) return std::nullopt;
    return found->second.view();
  }
  SeasonAccount operator[](const std::string& key) { return accounts[key].view(); }
};

}  // namespace velkor
