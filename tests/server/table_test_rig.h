#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "catalog/game_database.h"
#include "core/value.h"
#include "server/table.h"

namespace velkor::test {

// A match table driven by a test: human seats first, then computer seats, a
// fixed table key, synthetic time and a set of connected keys the test edits.
class TableRig {
 public:
  static constexpr const char* ID = "m1";

  Clock clock = Clock::manual();
  std::unique_ptr<Table> table;
  std::vector<std::string> users;
  Value online = make_dict();

  static std::string human_key(int seat) { return "acct" + std::to_string(seat); }
  static std::string bot_key(int seat) { return std::string("cpu:") + ID + ":" + std::to_string(seat); }

  Table& make(int humans, int bots, int64_t seed = 4242, uint8_t key = 7, bool friendly = false) {
    table = std::make_unique<Table>(clock, [key](std::size_t count) { return Bytes(count, key); });
    users.clear();
    online = make_dict();
    Value accounts = make_dict();
    for (int i = 0; i < humans + bots; ++i) {
      const bool bot = i >= humans;
      const std::string user = bot ? bot_key(i) : human_key(i);
      users.push_back(user);
      Value account{{"nick", bot ? "Бот · " + std::to_string(i) : "Игрок" + std::to_string(i)},
                    {"hero", std::string(GameDatabase::HERO_ORDER[static_cast<std::size_t>(i * 3 % 24)])}};
      if (bot) account["bot"] = true;
      accounts[user] = std::move(account);
      if (!bot) online[user] = true;
    }
    table->create(ID, users, accounts, false, seed, friendly);
    return *table;
  }

  // A request as the seat's client would send it now.
  Value request(int seat, std::string_view verb, const Value& value = Value(0)) const {
    const Value& s = table->seat(seat);
    Value message{{"type", "act"},
                  {"id", ID},
                  {"n", get_int(s, "last", 0) + 1},
                  {"turn", table->turn()},
                  {"rev", get_int(s, "rev", 0)},
                  {"verb", std::string(verb)},
                  {"value", value}};
    message["deal"] = table->participant(seat).shop_deals.value_or(0);
    return message;
  }
  Value send(int seat, std::string_view verb, const Value& value = Value(0)) {
    return table->act(seat, request(seat, verb, value));
  }

  bool step(double dt) {
    clock.advance(dt);
    return table->advance(dt, online);
  }
  // Steps until the phase is `phase` (at most `limit` seconds); true when it is.
  bool run_to(std::string_view phase, double limit = 400.0, double dt = 0.05) {
    for (double spent = 0.0; spent < limit; spent += dt) {
      if (table->phase() == phase) return true;
      step(dt);
    }
    return table->phase() == phase;
  }
  // Every human seat picks its hero; the hero phase then ends within 1 s.
  void pick_heroes() {
    for (int i = 0; i < table->seat_count(); ++i) {
      if (!table->is_bot(i)) send(i, "hero", std::string(GameDatabase::HERO_ORDER[static_cast<std::size_t>(i)]));
    }
  }
  void ready_humans() {
    for (int i = 0; i < table->seat_count(); ++i) {
      if (!table->is_bot(i) && !table->participant(i).eliminated && !get_bool(table->seat(i), "ready", false)) {
        send(i, "ready");
      }
    }
  }
};

}  // namespace velkor::test
