#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "catalog/game_database.h"
#include "core/value.h"
#include "server/team_table.h"

namespace velkor::test {

// A 3 × 3 table driven by a test: the seats marked as computer seats are
// keyed and named as the server's fill does, the others are connected
// players; a fixed table key and synthetic time.
class TeamRig {
 public:
  static constexpr const char* ID = "t1";

  Clock clock = Clock::manual();
  std::unique_ptr<TeamTable> table;
  std::vector<std::string> users;
  Value online = make_dict();

  static std::string human_key(int seat) { return "acct" + std::to_string(seat); }
  static std::string bot_key(int seat) { return std::string("cpu:") + ID + ":" + std::to_string(seat); }

  TeamTable& make(const std::set<int>& bots = {}, int64_t seed = 4242) {
    table = std::make_unique<TeamTable>(clock, [](std::size_t count) { return Bytes(count, 9); });
    users.clear();
    online = make_dict();
    Value accounts = make_dict();
    for (int i = 0; i < TeamTable::SEATS; ++i) {
      const bool bot = bots.contains(i);
      const std::string user = bot ? bot_key(i) : human_key(i);
      users.push_back(user);
      Value account{{"nick", bot ? "Бот · " + std::to_string(i) : "Игрок" + std::to_string(i)},
                    {"hero", std::string(GameDatabase::HERO_ORDER[0])}};
      if (bot) account["bot"] = true;
      accounts[user] = std::move(account);
      if (!bot) online[user] = true;
    }
    table->create(ID, users, accounts, false, seed);
    return *table;
  }

  Value request(int seat, std::string_view verb, const Value& value = Value(0)) const {
    const Value& s = table->seat(seat);
    Value message{{"id", table->id()},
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
  static std::string message(const Value& reply) { return get_string(reply, "message", ""); }

  bool step(double dt) {
    clock.advance(dt);
    return table->advance(dt, online);
  }
  bool run_to(std::string_view phase, double limit = 400.0, double dt = 0.05) {
    for (double spent = 0.0; spent < limit; spent += dt) {
      if (table->phase() == phase) return true;
      step(dt);
    }
    return table->phase() == phase;
  }
  // Every seat on turn takes its keyed hero at once.
  void draft() {
    for (int pick = 0; pick < TeamTable::SEATS && table->phase() == "hero" && table->draft_seat() >= 0; ++pick) {
      const int seat = table->draft_seat();
      send(seat, "hero", Value(table->auto_hero(seat)));
    }
  }
  // Draft, then the shop of round 1 with no relic draft left open.
  void to_shop() {
    draft();
    run_to("shop");
    for (int i = 0; i < TeamTable::SEATS; ++i) {
      const Value relics = get_array(table->seat(i), "relics");
      if (!relics.empty() && !table->is_bot(i)) send(i, "relic", relics[0]);
    }
  }
  // Every human seat readies; the battle follows within seconds.
  void ready_all() {
    for (int i = 0; i < TeamTable::SEATS; ++i) {
      if (!table->is_bot(i) && !get_bool(table->seat(i), "ready", false)) send(i, "ready");
    }
  }
};

}  // namespace velkor::test
