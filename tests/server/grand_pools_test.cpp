// How a 64-player series seats each game: who is present, absent seats at
// the pool tables, uncontested pools and the pause between games.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/file_io.h"
#include "cup_rig.h"
#include "live_rig.h"
#include "net/protocol.h"
#include "server/server_assembly.h"
#include "server/services/cup_service_live.h"
#include "server/services/live_table_service.h"
#include "server/table.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

constexpr const char* SERIES_ID = "d0d0d0d0d0d0d0d0d0d0d0d0";

// 64 accounts signed in over connections without sockets; `away` of them
// leave again before the series starts. With equal ratings the seeding keeps
// the order of `keys`: pool 1 holds players 0, 15, 16, 31, 32, 47, 48 and 63.
class GrandPools : public ::testing::Test {
 protected:
  // Every player signs in first and the away ones leave afterwards, so absent players have
  // accounts too. A failed ASSERT returns from this function only, and the test body would go on.
  void start(const std::set<int>& away) {
    // One test calls start several times on the same fixture, so the keys of an earlier round have
    // to go.
    keys.clear();
    ASSERT_EQ(rig.start(), Error::ok);
    std::vector<Server::SocketId> sockets;
    for (int i = 0; i < static_cast<int>(Championship::PLAYERS); ++i) {
      sockets.push_back(server->adopt_loose_connection());
      server->take_frame(sockets.back(), Protocol::encode_client_frame(
                                             test::LiveRig::hello(test::cup_token(i), "Игрок" + std::to_string(i + 1))));
      // An account's key is the SHA-256 of its sign-in token in hex, so later lookups by player go
      // through keys[i] and not through the token.
      keys.push_back(Crypto::sha256_hex(test::cup_token(i)));
    }
    server->poll(0.0);
    ASSERT_EQ(server->online().size(), keys.size());
    for (const int i : away) server->drop_loose_connection(sockets[static_cast<std::size_t>(i)]);
    // Polled again after the drops, so that the launch finds the away players already gone.
    server->poll(0.0);
    ASSERT_TRUE(cups().launch_grand(SERIES_ID, keys));
  }
  void TearDown() override { server.reset(); }

  LiveCupService& cups() { return *test::service_of<LiveCupService>(*server); }
  // Dereferences the lookup at once, so it may be called only while the series exists. The tests
  // that restart the server check championship for null first.
  const Championship& series() { return *cups().championship(SERIES_ID); }
  // The running table of pool `pool`; null when the pool has none.
  Table* pool_table(int64_t pool) {
    // Takes the ids from the saved state but returns the running table. The default of -1 keeps a
    // table without a pool from passing for pool 0.
    for (const auto& [id, saved] : server->state().tables) {
      Table* table = test::service_of<LiveTableService>(*server)->table(id);
      if (table != nullptr && get_int(table->d, "pool", -1) == pool) return table;
    }
    return nullptr;
  }
  const GrandScoreRow& score(int i) { return series().d.score.at(keys[static_cast<std::size_t>(i)]); }

  test::CupServer rig;
  // A reference to the rig's pointer, so it follows a reset and a restart. It must be declared
  // after rig, since members are initialised in the order of their declaration.
  std::unique_ptr<Server>& server = rig.server;
  std::vector<std::string> keys;
};

TEST_F(GrandPools, AbsentSeatsLoseFromTheStartAtTheBottomOfTheirTable) {
  // These are the first three players of the pool with index 0, so they hold seats 0, 1 and 2 at
  // its table and five present players remain.
  start({0, 15, 16});
  Table* table = pool_table(0);
  ASSERT_NE(table, nullptr);
  const std::vector<std::string> pool = series().d.pools[0];
  const Value& users = get_array(table->d, "users");
  ASSERT_EQ(users.size(), pool.size());
  // Seats follow the order of the pool, which lets the seat numbers below stand for known players.
  for (std::size_t seat = 0; seat < pool.size(); ++seat) EXPECT_EQ(as_string(users[seat], ""), pool[seat]);
  std::set<int64_t> places;
  for (int seat : {0, 1, 2}) {
    const TournamentSeat& p = table->participant(seat);
    EXPECT_TRUE(get_bool(table->seat(seat), "technical", false));
    EXPECT_TRUE(get_bool(p.extra, "no_show", false));
    EXPECT_TRUE(p.eliminated);
    places.insert(p.placement);
  }
  // The set leaves open which absent player gets which place, but three different values show that
  // no place is shared.
  EXPECT_EQ(places, (std::set<int64_t>{6, 7, 8}));
  for (int seat = 3; seat < 8; ++seat) EXPECT_FALSE(get_bool(table->seat(seat), "technical", false));
  for (const std::string& key : pool) EXPECT_EQ(server->state().membership.at(key), table->id());
  EXPECT_TRUE(series().d.playing);
  EXPECT_TRUE(series().d.finished.empty()) << "no pool was booked yet";
}

TEST_F(GrandPools, PoolsWithFewerThanTwoPresentAreBookedAtOnce) {
  // Pool 1 keeps only player 0, pool 2 nobody; the other pools play.
  start({15, 16, 31, 32, 47, 48, 63, 1, 14, 17, 30, 33, 46, 49, 62});
  // Pool indexes are one below the pool numbers: index 0 has one of its eight players left and
  // index 1 has none, so neither gets a table.
  EXPECT_EQ(pool_table(0), nullptr);
  EXPECT_EQ(pool_table(1), nullptr);
  for (int64_t pool = 2; pool < 8; ++pool) EXPECT_NE(pool_table(pool), nullptr) << pool;
  // Without a game the list of places holds a marker instead of a place: BYE for the one who was
  // there, ABSENT for the others.
  EXPECT_EQ(score(0).places, (std::vector<int64_t>{Championship::BYE})) << "the one present player's bye";
  EXPECT_EQ(score(0).byes, 1);
  EXPECT_EQ(score(15).places, (std::vector<int64_t>{Championship::ABSENT}));
  EXPECT_EQ(score(1).places, (std::vector<int64_t>{Championship::ABSENT}));
  EXPECT_EQ(score(0).total, 0) << "no points without a game";
  EXPECT_EQ(series().d.finished, (std::vector<int64_t>{0, 1}));
  EXPECT_TRUE(series().d.playing) << "the other pools are still playing";
}

TEST_F(GrandPools, AnAllAbsentGameEndsAtOnceAndItsPauseWaitsWhileTablesAreProtected) {
  std::set<int> everyone;
  for (int i = 0; i < 64; ++i) everyone.insert(i);
  start(everyone);
  EXPECT_TRUE(server->state().tables.empty());
  EXPECT_FALSE(series().d.playing) << "every pool booked: the pause begins";
  EXPECT_EQ(series().d.game, 1);
  EXPECT_DOUBLE_EQ(series().d.remaining, Championship::PAUSE + Championship::RETURN);
  EXPECT_TRUE(series().d.checked.empty()) << "everyone checks in again";
  EXPECT_EQ(server->state().series.at(SERIES_ID), series().d.to_value()) << "the state holds the booked game";

  // PAUSE and RETURN add up to 360 seconds here, so one polled second leaves 359.
  server->poll(1.0);
  EXPECT_DOUBLE_EQ(series().d.remaining, 359.0);
  // Neither this long step nor the second after it may be taken off the countdown, which stays at
  // 359.
  server->poll(Server::STALL_SECONDS + 1.0);  // a stall: the tables are protected for a while
  server->poll(1.0);
  EXPECT_DOUBLE_EQ(series().d.remaining, 359.0) << "no countdown while the protection lasts";
  // Seventy seconds outlast the protection. The check asks only for less than 359, so it does not
  // depend on the moment the countdown resumes.
  for (int n = 0; n < 70; ++n) server->poll(1.0);
  EXPECT_LT(series().d.remaining, 359.0) << "the countdown goes on once the protection is over";
}

TEST_F(GrandPools, CheckInsAndTheSeriesSurviveACrash) {
  std::set<int> everyone;
  for (int i = 0; i < 64; ++i) everyone.insert(i);
  start(everyone);
  // This player has left like everyone else and the check-in still counts: check_in goes by the
  // account key, not by a connection.
  EXPECT_TRUE(cups().check_in(keys[5], SERIES_ID));
  EXPECT_FALSE(cups().check_in(keys[5], SERIES_ID)) << "once";
  EXPECT_FALSE(cups().check_in(keys[6], "e0e0e0e0e0e0e0e0e0e0e0e0")) << "another series";
  EXPECT_FALSE(cups().check_in(std::string(64, '9'), SERIES_ID)) << "not a player of the series";
  const Value packet = cups().grand_packet(keys[5]);
  EXPECT_EQ(get_string(packet, "type", ""), "grand");
  EXPECT_TRUE(get_bool(packet, "ready", false));
  EXPECT_EQ(get_string(packet, "stage", ""), "Квалификация");
  EXPECT_TRUE(cups().grand_packet(std::string(64, '9')).is_null());
  server->poll(5.0);
  // Has to be a copy, because the reset below destroys the server that series() reads from. It is
  // taken after the poll, so it includes the time that passed in it.
  const GrandCupState before = series().d;

  server.reset();  // a crash: nothing more is written
  ASSERT_EQ(rig.start(), Error::ok);
  ASSERT_NE(cups().championship(SERIES_ID), nullptr);
  EXPECT_EQ(series().d, before) << "restored as saved";
  for (const std::string& key : keys) EXPECT_EQ(server->state().grand_members.at(key), SERIES_ID);
  EXPECT_TRUE(series().d.checked.contains(keys[5]));
}

// A check-in whose checkpoint fails at any write step: a crash then keeps
// the series sound, and once a checkpoint succeeded the check-in is kept.
TEST_F(GrandPools, ACheckInSurvivesACheckpointFailureAtEveryStep) {
  std::set<int> everyone;
  for (int i = 0; i < 64; ++i) everyone.insert(i);
  for (const auto point : {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write, FileIO::FaultPoint::sync,
                           FileIO::FaultPoint::rename, FileIO::FaultPoint::folder_sync}) {
    for (const bool recover_first : {false, true}) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(point)) + (recover_first ? ", recovered" : ""));
      // Each round starts over with no server and no file; otherwise a check-in saved in an
      // earlier round could be read back and pass for this one's.
      rig.server.reset();
      std::filesystem::remove(rig.folder.file("velkor_server.bin"));
      start(everyone);
      // Polled before the fault is set, so that the write that fails is the one for the check-in
      // and not the one for the launch.
      server->poll(0.0);
      FileIO::inject_fault(point);
      // The check-in itself succeeds in memory; the failed write shows only in disk_error after
      // the next poll.
      ASSERT_TRUE(cups().check_in(keys[9], SERIES_ID));
      server->poll(0.0);
      EXPECT_TRUE(server->disk_error());
      if (recover_first) {
        FileIO::clear_fault();
        // Each poll passes a full retry interval, so the next attempt falls due. Twenty tries
        // bound the wait.
        for (int n = 0; n < 20 && server->disk_error(); ++n) server->poll(Server::RETRY_SECONDS);
        EXPECT_FALSE(server->disk_error());
      }
      server.reset();
      // Needed when the round did not recover: the restarted server would otherwise meet the same
      // fault.
      FileIO::clear_fault();
      ASSERT_EQ(rig.start(), Error::ok) << testing::PrintToString(rig.log.errors);
      ASSERT_NE(cups().championship(SERIES_ID), nullptr);
      const bool kept = series().d.checked.contains(keys[9]);
      // The folder is synced after the rename, so at that fault the new file already stands in
      // place of the old one and the check-in is read back without a retry. At the four earlier
      // faults the old file is still in place, and the check-in is lost.
      if (recover_first || point == FileIO::FaultPoint::folder_sync) {
        EXPECT_TRUE(kept);
      } else {
        EXPECT_FALSE(kept);
      }
      EXPECT_EQ(server->state().grand_members.size(), 64u);
    }
  }
}

}  // namespace
}  // namespace velkor
