// A whole 64-player cup series on the real server: pool tables played by
// test seats that ready up in every shop and check in during every pause,
// on a manual calendar and server clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "cup_rig.h"
#include "live_rig.h"
#include "server/server_assembly.h"
#include "server/services/cup_service_live.h"
#include "server/services/live_table_service.h"
#include "server/table.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::TestClient;

constexpr const char* SERIES_ID = "c0c0c0c0c0c0c0c0c0c0c0c0";

// The server with 64 signed-in players, each client keeping only the cup's
// own messages.
class GrandSeries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    rig.keep = {"grand_end"};
    // The index i means the same player in keys and in clients, which play relies on.
    rig.play = [this](std::size_t i) { return play(i); };
    ASSERT_TRUE(rig.sign_in(static_cast<int>(Championship::PLAYERS), 'c'));
  }
  void TearDown() override {
    rig.clients.clear();
    rig.server.reset();
  }

  LiveCupService& cups() { return *test::service_of<LiveCupService>(*server); }
  LiveTableService& tables() { return *test::service_of<LiveTableService>(*server); }
  void frame(double dt) { rig.frame(dt); }
  template <class Done>
  bool run_until(Done done, double dt, int frames) {
    return rig.run_until(done, dt, frames);
  }

  // A seated player readies once per shop; a waiting one checks in once per
  // pause. True when it sent its move.
  bool play(std::size_t i) {
    const std::string& key = keys[i];
    const ServerState& state = server->state();
    const auto seated = state.membership.find(key);
    if (seated != state.membership.end()) {
      Table* table = tables().table(seated->second);
      if (table == nullptr || table->phase() != "shop") return false;
      const Value& users = get_array(table->d, "users");
      int seat = 0;
      while (seat < table->seat_count() && as_string(users[static_cast<std::size_t>(seat)], "") != key) ++seat;
      // The mark joins the table's id and its turn, so a later shop or another table gives a new
      // mark and the player readies again, while a repeated call in the same shop matches the old
      // one and sends nothing.
      const std::string move = seated->second + "/" + std::to_string(table->turn());
      const Value& s = table->seat(seat);
      if (seat == table->seat_count() || table->participant(seat).eliminated || get_bool(s, "technical", false) ||
          get_bool(s, "ready", false) || readied[key] == move) {
        return false;
      }
      // Noted at the moment of sending: the seat's ready flag changes only once the server has
      // handled the action, and until then the mark alone prevents a repeat.
      readied[key] = move;
      // The action is built from the live table and not from a received message: n is one past the
      // seat's last number, while turn and rev repeat the current values.
      clients[i]->send(Value{{"type", "action"},
                             {"id", seated->second},
                             {"n", get_int(s, "last", 0) + 1},
                             {"turn", table->turn()},
                             {"rev", get_int(s, "rev", 0)},
                             {"verb", "ready"},
                             {"value", 0}});
      return true;
    }
    // Reached only by a player who sits at no table. Someone no longer a member of the series gets
    // a null pointer here and sends nothing more.
    const auto member_of = state.grand_members.find(key);
    const Championship* series = member_of == state.grand_members.end() ? nullptr : cups().championship(member_of->second);
    if (series == nullptr || series->d.playing || series->d.checked.contains(key)) return false;
    // Stage and game together name the pause: the one after the first game of the first stage is
    // "0/1". A new pause gives a new name and so another check-in.
    const std::string pause = std::to_string(series->d.stage) + "/" + std::to_string(series->d.game);
    // This map records what the test has sent, unlike the set of the same name in the series,
    // which records what the server has accepted.
    if (checked[key] == pause) return false;
    checked[key] = pause;
    clients[i]->send(Value{{"type", "check"}, {"id", member_of->second}});
    return true;
  }

  int grand_ends(std::size_t i) const { return clients[i]->count("grand_end"); }

  // The references below are bound to parts of the rig, so it has to be declared before them.
  test::CupServer rig;
  std::unique_ptr<Server>& server = rig.server;
  std::vector<std::unique_ptr<TestClient>>& clients = rig.clients;
  std::vector<std::string>& keys = rig.keys;
  // Both maps go from an account key to the last mark sent, one for shops and one for pauses.
  std::map<std::string, std::string> readied;
  std::map<std::string, std::string> checked;
};

TEST_F(GrandSeries, SixtyFourPlayersPlayFromTheDrawToTheChampion) {
  ASSERT_TRUE(cups().launch_grand(SERIES_ID, keys));
  EXPECT_FALSE(cups().launch_grand(SERIES_ID, keys)) << "a series starts once";
  const ServerState& state = server->state();
  ASSERT_EQ(state.tables.size(), 8u) << "the first game starts at once, one table per pool";
  std::set<std::string> pools;
  for (const auto& [id, saved] : state.tables) {
    const Table* table = tables().table(id);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(get_string(table->d, "series", ""), SERIES_ID);
    EXPECT_TRUE(get_bool(table->d, "cup", false));
    EXPECT_EQ(table->seat_count(), 8);
    EXPECT_EQ(table->seed(), tables().table(state.tables.begin()->first)->seed()) << "one seed per game";
    pools.insert(std::to_string(get_int(table->d, "pool", -1)));
  }
  // Eight different values for eight tables: no pool has two, and a table without a pool would
  // have added "-1" in place of a real one.
  EXPECT_EQ(pools.size(), 8u);
  ASSERT_TRUE(state.series.contains(SERIES_ID));

  std::vector<int64_t> stages_seen;
  // Serves as the end condition and notes the stages on the way. A stage is added whenever it
  // differs from the last one noted, so a return to an earlier stage would appear in the list and
  // fail the comparison below. The limit of 30000 frames at 7 s is 210000 s, far beyond the length
  // of the series, and only stops one that never ends.
  const auto champion_told = [&] {
    const Championship* series = cups().championship(SERIES_ID);
    if (series != nullptr && (stages_seen.empty() || stages_seen.back() != series->d.stage)) {
      stages_seen.push_back(series->d.stage);
    }
    return series == nullptr;
  };
  // Steps of 7 s: the longest the server takes as game time and its players'
  // silence allow (8 s), as the series spends over two hours of it.
  ASSERT_TRUE(run_until(champion_told, 7.0, 30000)) << "the series ends";
  // A frame in which no time passes, so messages still on their way can arrive before they are
  // counted.
  frame(0.0);

  EXPECT_EQ(stages_seen, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_FALSE(state.series.contains(SERIES_ID)) << "a finished series is removed";
  EXPECT_TRUE(state.grand_members.empty());
  EXPECT_TRUE(state.tables.empty());

  int champions = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(grand_ends(i), 1) << "every player is told once when the series is over for them";
    // The clients keep no other kind of message and exactly one was counted, so the last one
    // received is the grand_end.
    const Value& end = clients[i]->received.back();
    const Value& archive = get_array(end, "archive");
    const AccountRecord* account = state.accounts.find(keys[i]);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(member(account->rest, "bracket"), archive) << "the account keeps the series archive";
    EXPECT_TRUE(has_member(end, "nick")) << "with the profile fields";
    // What follows holds for the champion alone; for the others the archive's shape is left open.
    if (!get_bool(end, "won", false)) continue;
    ++champions;
    ASSERT_EQ(archive.size(), 3u) << "the champion's archive holds all three stages";
    // The sizes follow the narrowing of the series: eight in the first stage, as many as it has
    // pools, then two, then one for the final.
    EXPECT_EQ(archive[0].size(), 8u);
    EXPECT_EQ(archive[1].size(), 2u);
    EXPECT_EQ(archive[2].size(), 1u);
    // Asserted before the first record is read, because an empty history has none. The final's
    // record is expected at the front.
    ASSERT_FALSE(account->history.empty());
    EXPECT_TRUE(get_bool(account->history[0], "won", false)) << "the title is booked on the final's record";
  }
  // Counted over all players instead of stopping at the first winner, so a second champion would
  // be caught.
  EXPECT_EQ(champions, 1);
}

}  // namespace
}  // namespace velkor
