/*
 * Answers every question of the return status from containers in memory that a test fills by hand.
 * Each lookup reads them as they stand at the call and changes none of them.
 */
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "net/return_view.h"

namespace velkor::test {

// A server of a few accounts, as the return status reads it: each fact a
// set or map keyed by account.
class MapReturnView final : public ReturnView {
 public:
  // Nothing ties these together: a key can be queued or online without being in `accounts`, so a
  // test sets each fact it needs.
  std::set<std::string> accounts, online_keys, team_cup, grand_cup, queue;
  std::map<std::string, Seat> seats;
  std::map<std::string, Value> unread;

  bool has_account(const std::string& key) const override { return accounts.contains(key); }
  bool online(const std::string& key) const override { return online_keys.contains(key); }
  std::optional<Seat> seat(const std::string& key) const override {
    const auto found = seats.find(key);
    return found == seats.end() ? std::nullopt : std::optional<Seat>(found->second);
  }
  bool team_cup_member(const std::string& key) const override { return team_cup.contains(key); }
  bool grand_cup_member(const std::string& key) const override { return grand_cup.contains(key); }
  bool queued(const std::string& key) const override { return queue.contains(key); }
  Value unread_result(const std::string& key) const override {
    // find, unlike operator[], adds no entry; an absent key reads as a null Value.
    const auto found = unread.find(key);
    return found == unread.end() ? Value() : found->second;
  }
};

}  // namespace velkor::test
