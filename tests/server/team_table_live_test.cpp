// A 3 × 3 table run by the server: the allies' notices and the restore.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "catalog/game_database.h"
#include "live_rig.h"
#include "server/services/live_table_service.h"
#include "server/team_table.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::TestClient;

constexpr const char* TABLE_ID = "7ea77ea77ea77ea77ea77ea7";
// The position of a letter is the seat number, and the letter yields both the token and the
// account key. Signing in with the same letter therefore returns to the same seat.
constexpr std::array<char, 6> DIGITS = {'a', 'b', 'c', 'd', 'e', 'f'};

// Six signed-in players at one team table: seats 0 to 2 against 3 to 5.
class LiveTeamTable : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    std::vector<std::string> users;
    Value accounts = make_dict();
    for (std::size_t i = 0; i < DIGITS.size(); ++i) {
      const std::string nick = "Игрок" + std::to_string(i);
      players[i] = &rig.sign_in(LiveRig::hello(TestClient::token(DIGITS[i]), nick));
      ASSERT_EQ(players[i]->count("welcome"), 1);
      users.push_back(TestClient::key_of(DIGITS[i]));
      accounts[users.back()] = Value{{"nick", nick}};
    }
    auto table = std::make_unique<TeamTable>(rig.server->clock());
    // The table must be filled before adopt() takes it over, because the local pointer is empty
    // after the move.
    table->create(TABLE_ID, users, accounts, false, 8080);
    tables()->adopt(std::move(table));
    // The membership entries tie the six accounts to the table; without them the server state
    // would not place these players at it.
    for (const std::string& key : users) rig.server->state().membership[key] = TABLE_ID;
    play_frames(2, 0.05);
  }
  LiveTableService* tables() { return test::service_of<LiveTableService>(*rig.server); }
  // Looks the table up on every call, so no pointer is kept across a restart. The table must
  // exist, as the result is dereferenced unchecked.
  TeamTable& table() { return *tables()->team_table(TABLE_ID); }
  Value action(int seat, std::string_view verb, const Value& value) {
    // The counter, turn and revision are read from the live seat when the packet is built. Build
    // an action right before sending it, since one prepared earlier may carry outdated values.
    const Value& s = table().seat(seat);
    return Value{{"type", "action"}, {"id", TABLE_ID},         {"n", get_int(s, "last", 0) + 1},
                 {"turn", table().turn()}, {"rev", get_int(s, "rev", 0)}, {"verb", std::string(verb)},
                 {"value", value}};
  }
  template <class Done>
  bool play_until(Done done, double dt = 0.0, int max_frames = 4000) {
    return rig.pump_until(
        [&] {
          // The pongs go out from inside the condition, so long waits do not look like lost
          // connections. Clients that a test has closed and set to null are skipped.
          for (TestClient* client : players) {
            if (client != nullptr && client->is_open()) client->send(test::request("pong"));
          }
          return done();
        },
        dt, max_frames);
  }
  void play_frames(int frames, double dt) {
    // The condition counts its own calls and ends the wait; the limit of frames + 1 just leaves
    // room for the last one.
    int n = 0;
    play_until([&] { return ++n >= frames; }, dt, frames + 1);
  }
  // Every seat picks on its turn; then the shop opens.
  void to_shop() {
    // A failed ASSERT in a helper returns from that helper alone, so the phase check below also
    // guards against an unfinished draft.
    to_shop_draft_only();
    // The clock must move here, because the hero phase runs on after the last pick: at 0.25
    // seconds a frame, a two-second tail takes about eight frames.
    ASSERT_TRUE(play_until([&] { return table().phase() == "shop"; }, 0.25));
  }
  // Every seat picks on its turn; the hero phase stays for its last seconds.
  void to_shop_draft_only() {
    // The loop ends when no seat is on turn, and the bound of six keeps a stuck draft from running
    // on.
    for (int pick = 0; pick < 6 && table().draft_seat() >= 0; ++pick) {
      const int seat = table().draft_seat();
      // Counted before sending, so that an older match packet cannot pass for the answer to this
      // pick.
      const int before = players[static_cast<std::size_t>(seat)]->count("match");
      players[static_cast<std::size_t>(seat)]->send(action(seat, "hero", Value(table().auto_hero(seat))));
      ASSERT_TRUE(play_until([&] { return players[static_cast<std::size_t>(seat)]->count("match") > before; }));
    }
    ASSERT_EQ(table().phase(), "hero");
  }
  std::array<int, 6> updates() const {
    std::array<int, 6> counts{};
    // All six pointers are used here, so this may be called only while no client has been set to
    // null. The drop test counts single players after a close for that reason.
    for (std::size_t i = 0; i < players.size(); ++i) counts[i] = players[i]->count("support_update");
    return counts;
  }
  static const Value* last_update(const TestClient& client) { return test::last_of(client, "support_update"); }

  LiveRig rig;
  std::array<TestClient*, 6> players{};
};

TEST_F(LiveTeamTable, EveryPickIsShownToEverySeat) {
  const int seat = table().draft_seat();
  std::array<int, 6> before{};
  // The first packets from signing in and seating are already counted, so what matters is an
  // increase over this mark.
  for (std::size_t i = 0; i < 6; ++i) before[i] = players[i]->count("match");
  players[static_cast<std::size_t>(seat)]->send(action(seat, "hero", Value(table().auto_hero(seat))));
  ASSERT_TRUE(play_until([&] {
    for (std::size_t i = 0; i < 6; ++i) {
      if (players[i]->count("match") <= before[i]) return false;
    }
    return true;
  }));
  // Any seat but the picker would do; the remainder wraps seat 5 round to seat 0.
  const Value* seen = test::last_of(*players[(static_cast<std::size_t>(seat) + 1) % 6], "match");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(get_string((*seen)["participants"][static_cast<std::size_t>(seat)], "hero_id", ""),
            table().participant(seat).hero_id);
}

TEST_F(LiveTeamTable, APledgeIsShownToTheTrioAndASwapToTheAllyAsked) {
  std::array<int, 6> before{};
  for (std::size_t i = 0; i < 6; ++i) before[i] = players[i]->count("match");
  players[0]->send(action(0, "pledge", Value(std::string(GameDatabase::HERO_ORDER[3]))));
  ASSERT_TRUE(play_until([&] { return players[1]->count("match") > before[1] && players[2]->count("match") > before[2]; }));
  // The wait above ends as soon as both allies have their packet. These extra frames give a stray
  // packet to the other team time to arrive before its absence is checked.
  play_frames(3, 0.0);
  EXPECT_EQ(players[0]->count("match"), before[0] + 1);  // its own answer
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(players[i]->count("match"), before[i]) << i;

  // Both allies pick, one offers a swap: the other sees it; a drop withdraws it.
  to_shop_draft_only();
  // Seats 3 and 4 are on the same team, and the draft-only helper keeps the hero phase open, with
  // both heroes picked, for the swap.
  const int a = 3;
  const int mate = 4;
  const int seen = players[mate]->count("match");
  players[a]->send(action(a, "swap", mate));
  ASSERT_TRUE(play_until([&] { return players[mate]->count("match") > seen; }));
  ASSERT_EQ(get_array(table().d["draft"], "offers").size(), 1u);
  // Taken after the offer has arrived, so that the next packet can be told apart as the one caused
  // by the drop.
  const int mate_seen = players[mate]->count("match");
  players[a]->close();
  // Cleared at once, because the helpers would otherwise go on using the closed client.
  players[a] = nullptr;
  ASSERT_TRUE(play_until([&] { return players[mate]->count("match") > mate_seen; }));
  EXPECT_TRUE(get_array(table().d["draft"], "offers").empty());
  EXPECT_TRUE(test::last_of(*players[mate], "match")->contains("paused"));
}

TEST_F(LiveTeamTable, ASignalChangeReachesExactlyTheTwoAllies) {
  to_shop();
  // The draft is over by now, so the differences below come from the signal alone.
  const std::array<int, 6> before = updates();
  players[0]->send(action(0, "support_request", true));
  ASSERT_TRUE(play_until([&] { return updates()[1] > before[1] && updates()[2] > before[2]; }));
  play_frames(3, 0.0);
  const std::array<int, 6> after = updates();
  // The sender gets no update of its own, and the exact + 1 for the allies also rules out a
  // duplicate.
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1] + 1);
  EXPECT_EQ(after[2], before[2] + 1);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(after[i], before[i]) << i;
  const Value* packet = last_update(*players[2]);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ((*packet)["seat"], 0);
  EXPECT_EQ((*packet)["support_request"], true);
  EXPECT_EQ((*packet)["id"], TABLE_ID);
  // A command that changes no signal tells nobody.
  players[4]->send(action(4, "freeze", 0));
  // No packet is expected, so there is no condition to wait for; a few frames pass and the counts
  // must stay as they were.
  play_frames(4, 0.0);
  EXPECT_EQ(updates(), after);
}

TEST_F(LiveTeamTable, ADropAndAReturnInTheShopReachTheTwoAllies) {
  to_shop();
  const std::array<int, 6> before = updates();
  players[4]->close();
  players[4] = nullptr;
  ASSERT_TRUE(play_until([&] {
    return players[3]->count("support_update") > before[3] && players[5]->count("support_update") > before[5];
  }));
  EXPECT_EQ((*last_update(*players[3]))["seat"], 4);
  EXPECT_EQ((*last_update(*players[3]))["disconnected"], true);
  EXPECT_TRUE(get_bool(table().seat(4), "dropped", false));
  // The opposing team is not told that a rival has dropped.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(players[i]->count("support_update"), before[i]);

  // Counted after the drop, so the wait below ends on the update about the return and not on the
  // earlier one.
  const int seen = players[5]->count("support_update");
  // The letter 'e' is the fifth digit, so this sign-in reaches the account of seat 4.
  players[4] = &rig.sign_in(LiveRig::hello(TestClient::token('e'), "Игрок4"));
  ASSERT_TRUE(play_until([&] { return players[5]->count("support_update") > seen; }));
  EXPECT_EQ((*last_update(*players[5]))["disconnected"], false);
  // The default is true here, so a missing flag fails the check instead of passing as a return.
  EXPECT_FALSE(get_bool(table().seat(4), "dropped", true));
}

TEST_F(LiveTeamTable, ARestartBringsTheTableBackAsATeamTableWithItsPlayersDropped) {
  ASSERT_TRUE(rig.server->stop());
  // The pointers belong to connections of the old run and must not be used after the restart.
  for (TestClient*& client : players) client = nullptr;
  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok);
  // A fresh lookup is needed, since the table of the stopped server is a different object. Finding
  // it through team_table() shows that it came back with its team type.
  TeamTable* back = tables()->team_table(TABLE_ID);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->phase(), "hero");
  // Nobody has signed in since the restart, so each of the six seats must be marked as dropped.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(get_bool(back->seat(i), "dropped", false)) << i;
}

}  // namespace
}  // namespace velkor
