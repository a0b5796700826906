#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "server/account_book.h"
#include "server/team_parties.h"

namespace velkor::test {

// "prefix" followed by the number.
inline std::string numbered(std::string_view prefix, uint64_t number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

// Accounts, tickets, sockets and one TeamParties, with a tick clock that
// moves `step_us` at every reading so that a search can be cut anywhere.
struct PartyRig {
  AccountBook accounts;
  TeamParties::Queues queues;
  TeamParties::Online online;
  TeamParties::Clients clients;
  int64_t ticks = 0;
  int64_t step_us = 0;
  uint32_t code_counter = 0;
  TeamParties parties{[this] { return ticks += step_us; }, [this](std::size_t count) { return next_bytes(count); }};

  // Codes in a fixed order: 000001, 000002, ...
  Bytes next_bytes(std::size_t count) {
    ++code_counter;
    Bytes bytes(count, 0);
    for (std::size_t i = 0; i < count && i < 4; ++i) bytes[count - 1 - i] = static_cast<uint8_t>(code_counter >> (8 * i));
    return bytes;
  }

  void add_account(const std::string& key, int64_t rating = 1000, double rtt = 0.05, const std::string& nick = "") {
    AccountRecord record;
    record.nick = nick.empty() ? key : nick;
    record.rating = rating;
    accounts.put(key, std::move(record));
    const auto socket = static_cast<WsServer::Id>(online.size() + 1);
    online[key] = socket;
    ConnectionRecord connection(0.0);
    connection.key = key;
    connection.rtt = rtt;
    clients.insert_or_assign(socket, std::move(connection));
  }

  static Value msg(const std::string& type, Value extra = make_dict()) {
    extra["type"] = type;
    return extra;
  }
  std::string ask(const std::string& key, const std::string& type, Value extra = make_dict(), double now = 0.0) {
    return parties.request(key, msg(type, std::move(extra)), queues, accounts, now);
  }
  // A room of these keys (the first creates it); its code.
  std::string room(const std::vector<std::string>& keys, bool teams, bool friendly = false) {
    Value create = make_dict();
    create["teams"] = teams;
    if (friendly) create["friendly"] = true;
    ask(keys.front(), "party_create", create);
    const std::string code = parties.owner.at(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
      Value enter = make_dict();
      enter["code"] = code;
      enter["teams"] = teams;
      ask(keys[i], "party_enter", enter);
    }
    return code;
  }
  // Every key asks to search; tickets start at `now`.
  void search(const std::vector<std::string>& keys, bool teams, double now = 0.0) {
    Value join = make_dict();
    join["hero"] = "ignis";
    for (const std::string& key : keys) ask(key, teams ? "team_join" : "join", join, now);
  }
};

}  // namespace velkor::test
