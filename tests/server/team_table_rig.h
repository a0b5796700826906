#pragma once

#include <memory>
#include <set>
#include <string>

#include "server/team_table.h"
#include "table_test_rig.h"

namespace velkor::test {

// A 3 × 3 table driven by a test: the seats marked as computer seats are
// keyed and named as the server's fill does, the others are connected
// players; the solo rig's fixed table key, synthetic time and requests.
class TeamRig : public TableRig {
 public:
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
    team().create(ID, users, accounts, false, seed);
    return team();
  }
  TeamTable& team() { return static_cast<TeamTable&>(*table); }

  static std::string message(const Value& reply) { return get_string(reply, "message", ""); }

  // Every seat on turn takes its keyed hero at once.
  void draft() {
    for (int pick = 0; pick < TeamTable::SEATS && team().phase() == "hero" && team().draft_seat() >= 0; ++pick) {
      const int seat = team().draft_seat();
      send(seat, "hero", Value(team().auto_hero(seat)));
    }
  }
  // Draft, then the shop of the round with no relic draft left open.
  void to_shop() {
    draft();
    run_to("shop");
    for (int i = 0; i < TeamTable::SEATS; ++i) {
      const Value relics = get_array(table->seat(i), "relics");
      if (!relics.empty() && !table->is_bot(i)) send(i, "relic", relics[0]);
    }
  }
};

}  // namespace velkor::test
