/*
 * Plays friendly rooms through a real server and two loopback clients, from the choice of heroes
 * to the finished table. The fixture signs both players in and puts them in one room; each test
 * then sends the heroes, lets the server run some frames, and compares what the clients received
 * with the server's own membership, tables and room. Tests also write into that live state to
 * reach a late phase or a conflict quickly.
 */
#include <gtest/gtest.h>

#include <string>

#include "live_rig.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/table.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::TestClient;
using test::answered;
using test::last_of;
using test::request;

const std::string KEY_A = TestClient::key_of('a');
const std::string KEY_B = TestClient::key_of('b');

// Two signed-in players in one friendly room, neither with a hero chosen yet.
class FriendlyStart : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Аня"));
    b = &rig.sign_in(LiveRig::hello(TestClient::token('b'), "Боря"));
    // The first lobby messages must be in before party_create goes out, since answered takes any
    // newer "lobby" for the reply.
    ASSERT_TRUE(rig.pump_until([&] { return a->count("lobby") > 0 && b->count("lobby") > 0; }));
    ASSERT_TRUE(answered(rig, *a, request("party_create", Value{{"teams", false}, {"friendly", true}}), "lobby"));
    code = get_string(member(*last_of(*a, "lobby"), "party"), "code", "");
    ASSERT_TRUE(answered(rig, *b, request("party_enter", Value{{"code", code}}), "lobby"));
  }
  // Waits a fixed four frames rather than for a reply, so that a test can also check that no table
  // started.
  void join(TestClient& client, const char* hero) {
    client.send(request("join", Value{{"hero", hero}, {"friendly", true}}));
    rig.pump_frames(4);
  }
  // Looks the room up afresh each time; the reference belongs to the running server and ends with
  // it.
  const PartyRoom& room() { return test::service_of<QueueService>(*rig.server)->parties().rooms.at(code); }

  LiveRig rig;
  // Owned by the rig, which holds each client by its own pointer, so a later sign-in does not move
  // them.
  TestClient* a = nullptr;
  TestClient* b = nullptr;
  std::string code;
};

TEST_F(FriendlyStart, TheSecondHeroStartsTheRoomsTable) {
  join(*a, "ignis");
  EXPECT_TRUE(rig.server->state().membership.empty());  // one member is still choosing
  join(*b, "nima");
  ASSERT_TRUE(rig.pump_until([&] { return a->count("match") > 0 && b->count("match") > 0; }));
  const std::string id = rig.server->state().membership.at(KEY_A);
  EXPECT_EQ(rig.server->state().membership.at(KEY_B), id);
  EXPECT_EQ(id.size(), 24u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  const Value* first = last_of(*a, "match");
  EXPECT_EQ((*first)["id"], id);
  EXPECT_EQ((*first)["phase"], "hero");
  EXPECT_EQ((*first)["friendly"], true);
  EXPECT_EQ((*first)["participants"][0]["hero_id"], "ignis");
  EXPECT_EQ((*first)["participants"][0]["name"], "Аня");
  EXPECT_TRUE(room().active);

  Table* table = test::service_of<LiveTableService>(*rig.server)->table(id);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->friendly());
  EXPECT_EQ(get_dict(table->d, "friend_rooms")[code].size(), 2u);
  EXPECT_GE(table->seed(), 0);
  EXPECT_LE(table->seed(), int64_t{0xFFFFFFFF});
  // Saved with the launch: a crash now finds the table.
  rig.crash();
  // Starts on the same folder, so only what reached the disk comes back; services must be fetched
  // again from the new server.
  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_NE(test::service_of<LiveTableService>(*rig.server)->table(id), nullptr);
}

TEST_F(FriendlyStart, AFinishedFriendlyTableFreesItsPlayersAndRoom) {
  join(*a, "ignis");
  join(*b, "nima");
  ASSERT_TRUE(rig.pump_until([&] { return a->count("match") > 0; }));
  // Taken now, because finishing the table clears the membership it is read from.
  const std::string id = rig.server->state().membership.at(KEY_A);
  Table& table = *test::service_of<LiveTableService>(*rig.server)->table(id);
  // The last results of the match: seat 1 is out.
  table.participant(1).hp = 0.0;
  table.participant(1).eliminated = true;
  table.participant(0).placement = 1;
  table.participant(1).placement = 2;
  table.d["phase"] = "results";
  // Less than one 0.2 frame of the pump below, so the results phase runs out at once. The
  // reference to the table must not be used after that, as the server drops the finished table.
  table.d["left"] = 0.1;
  ASSERT_TRUE(rig.pump_until([&] { return get_string(*last_of(*b, "match"), "phase", "") == "finished"; }, 0.2));
  const Value& finished = *last_of(*b, "match");
  EXPECT_EQ(finished["rating_delta"], 0);
  EXPECT_TRUE(finished["match_history"].is_array());
  EXPECT_EQ(finished["party"]["code"], code);
  EXPECT_FALSE(finished.contains("reward"));
  EXPECT_TRUE(rig.server->state().membership.empty());
  EXPECT_FALSE(rig.server->state().tables.contains(id));
  EXPECT_EQ(test::service_of<LiveTableService>(*rig.server)->table(id), nullptr);
  EXPECT_FALSE(room().active);
  // The room outlives its table: no longer active, but still there under the same code.
  EXPECT_TRUE(room().again);
}

TEST_F(FriendlyStart, AMemberSeatedElsewhereKeepsTheRoomWaiting) {
  join(*a, "ignis");
  // Written straight into the server's state, so the second player counts as seated at another
  // table.
  rig.server->state().membership[KEY_B] = "elsewhere";
  join(*b, "nima");
  // The launch seats both or nobody: the first player, though ready, is not seated alone.
  EXPECT_FALSE(rig.server->state().membership.contains(KEY_A));
  EXPECT_FALSE(room().active);
  EXPECT_EQ(b->count("match"), 0);
}

}  // namespace
}  // namespace velkor
