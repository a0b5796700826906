/*
 * Tests the queue service through two signed-in clients on a live server: rooms and their codes,
 * the limit on failed look-ups, searches, drops and the drain. Requests are answered over the
 * link, and the tests then compare the client's last record with the service's own rooms and
 * tickets. One test restarts the server to see a friendly room restored. The last one needs no
 * server and feeds saved rooms straight to the checkpoint reader.
 */
#include <string>

#include <gtest/gtest.h>

#include "live_rig.h"
#include "server/server_checkpoint.h"
#include "server/services/queue_service.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::answered;
using test::last_of;
using test::LiveRig;
using test::request;
using test::TestClient;

// Call it only after an error has reached the client, since the result of last_of is dereferenced.
std::string error_text(const TestClient& client) { return get_string(*last_of(client, "error"), "message", ""); }

class QueueServiceLive : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Аня"));
    b = &rig.sign_in(LiveRig::hello(TestClient::token('b'), "Боря"));
    // Both clients must have their first lobby record before a test begins, so that it does not
    // mistake this one for the answer to a request.
    ASSERT_TRUE(rig.pump_until([&] { return a->count("lobby") > 0 && b->count("lobby") > 0; }));
  }
  // Looks the service up through the rig's current server at each call, so it can also be used
  // after a restart.
  QueueService& queue() { return *test::service_of<QueueService>(*rig.server); }

  LiveRig rig;
  TestClient* a = nullptr;
  TestClient* b = nullptr;
};

TEST_F(QueueServiceLive, AFriendlyRoomIsEnteredByItsTypedCodeAndSurvivesARestart) {
  Value create = make_dict();
  create["teams"] = false;
  create["friendly"] = true;
  ASSERT_TRUE(answered(rig, *a, request("party_create", create), "lobby"));
  const Value party = member(*last_of(*a, "lobby"), "party");
  const std::string code = get_string(party, "code", "");
  ASSERT_TRUE(TeamParties::_valid_code(Value(code)));
  EXPECT_EQ(party["friendly"], true);

  // Imitates careless typing: a code such as ABC123 becomes "  abc123 ", with spaces around it and
  // small letters. Preview and entry must both accept it.
  std::string typed = "  " + code + " ";
  // tolower is defined only for values of an unsigned char (and EOF), hence the inner cast.
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Value preview = make_dict();
  preview["code"] = typed;
  ASSERT_TRUE(answered(rig, *b, request("party_preview", preview), "party_preview"));
  const Value* shown = last_of(*b, "party_preview");
  EXPECT_EQ(get_string(*shown, "host", ""), "Аня");
  EXPECT_EQ(get_int(*shown, "free", 0), 2);
  Value enter = make_dict();
  enter["code"] = typed;
  ASSERT_TRUE(answered(rig, *b, request("party_enter", enter), "lobby"));
  EXPECT_EQ(member(*last_of(*b, "lobby"), "party")["members"].size(), 2u);
  rig.pump_frames(5);
  // The room has to be in the server's state before the crash, since that is where the restart
  // finds it.
  ASSERT_TRUE(rig.server->state().friendly_rooms.contains(code));

  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok);
  const PartyRoom* room = queue().parties().room_of(TestClient::key_of('a'));
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->friendly);
  EXPECT_EQ(room->members, (std::vector<std::string>{TestClient::key_of('a'), TestClient::key_of('b')}));
  // Nobody has reconnected since the restart, so both members come back as offline, yet they keep
  // their places and their order.
  EXPECT_EQ(room->offline.size(), 2u);
  EXPECT_EQ(queue().parties().owner.at(TestClient::key_of('b')), code);
}

TEST_F(QueueServiceLive, FailedCodeLookUpsAreLimitedForAMinute) {
  Value preview = make_dict();
  preview["code"] = "ABCDEF";
  // Ten failures are answered with "not found". The eleventh request gets the other text, although
  // it asks for the same code.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(answered(rig, *a, request("party_preview", preview), "error"));
    EXPECT_EQ(error_text(*a), QueueService::TEXT_ROOM_NOT_FOUND);
    EXPECT_EQ(get_string(*last_of(*a, "error"), "preview_code", ""), "ABCDEF");
  }
  ASSERT_TRUE(answered(rig, *a, request("party_preview", preview), "error"));
  EXPECT_EQ(error_text(*a), QueueService::TEXT_TOO_MANY_TRIES);
  EXPECT_EQ(get_string(*last_of(*a, "error"), "preview_code", ""), "ABCDEF");
  Value create = make_dict();
  create["teams"] = true;
  ASSERT_TRUE(answered(rig, *b, request("party_create", create), "lobby"));
  Value enter = make_dict();
  enter["code"] = get_string(member(*last_of(*b, "lobby"), "party"), "code", "");
  enter["teams"] = true;
  // The limit covers entering as well as previewing, and it holds even for a code that exists.
  ASSERT_TRUE(answered(rig, *a, request("party_enter", enter), "error"));
  EXPECT_EQ(error_text(*a), QueueService::TEXT_TOO_MANY_TRIES);
  // Another socket is not limited.
  ASSERT_TRUE(answered(rig, *b, request("party_preview", preview), "error"));
  EXPECT_EQ(error_text(*b), QueueService::TEXT_ROOM_NOT_FOUND);

  // Server time passes while both links stay alive.
  for (int second = 0; second < 64; second += 4) {
    a->send(request("sync"));
    b->send(request("sync"));
    rig.pump_frames(4, 1.0);
  }
  // The very message that was refused above now succeeds, so only the passing of time made the
  // difference.
  ASSERT_TRUE(answered(rig, *a, request("party_enter", enter), "lobby"));
  EXPECT_EQ(queue().parties().members(TestClient::key_of('a')).size(), 2u);
}

TEST_F(QueueServiceLive, ASearchWritesTicketsAndTheDrainEndsIt) {
  Value join = make_dict();
  join["hero"] = "ignis";
  ASSERT_TRUE(answered(rig, *a, request("join", join), "lobby"));
  EXPECT_EQ(get_string(*last_of(*a, "lobby"), "status", ""), "queue");
  EXPECT_TRUE(queue().queues.contains(TestClient::key_of('a')));
  // A searching player cannot open a room. The search has to be cancelled first, and the error
  // text says so.
  ASSERT_TRUE(answered(rig, *a, request("party_create"), "error"));
  EXPECT_EQ(error_text(*a), TeamParties::TEXT_CANCEL_FIRST);
  ASSERT_TRUE(answered(rig, *a, request("cancel"), "lobby"));
  EXPECT_FALSE(queue().queues.contains(TestClient::key_of('a')));
  ASSERT_TRUE(answered(rig, *a, request("join", join), "lobby"));
  // The earlier refusal already left an error behind, so the count is noted here and the wait
  // below looks for a further one.
  const int errors = a->count("error");
  queue().drain_began();
  EXPECT_TRUE(queue().queues.empty());
  ASSERT_TRUE(rig.pump_until([&] { return a->count("error") > errors; }, 0.0, 200));
  EXPECT_EQ(get_string(*last_of(*a, "error"), "code", ""), "maintenance");
}

TEST_F(QueueServiceLive, ADropTakesTheRoomOutOfTheSearchAndKeepsThePlace) {
  Value create = make_dict();
  create["teams"] = false;
  ASSERT_TRUE(answered(rig, *a, request("party_create", create), "lobby"));
  Value enter = make_dict();
  enter["code"] = get_string(member(*last_of(*a, "lobby"), "party"), "code", "");
  ASSERT_TRUE(answered(rig, *b, request("party_enter", enter), "lobby"));
  Value join = make_dict();
  join["hero"] = "ignis";
  ASSERT_TRUE(answered(rig, *a, request("join", join), "lobby"));
  ASSERT_TRUE(answered(rig, *b, request("join", join), "lobby"));
  ASSERT_EQ(queue().queues.size(), 2u);
  EXPECT_EQ(get_string(*last_of(*a, "lobby"), "status", ""), "queue");

  b->close();
  // Only one player dropped, but both tickets must go, because a room searches as a whole.
  ASSERT_TRUE(rig.pump_until([&] { return queue().queues.empty(); }));
  const PartyRoom* room = queue().parties().room_of(TestClient::key_of('a'));
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->offline.contains(TestClient::key_of('b')));
  // The remaining player's readiness is cleared too, so the room does not resume its search by
  // itself.
  EXPECT_TRUE(room->ready.empty());
  TestClient& back = rig.sign_in(LiveRig::hello(TestClient::token('b'), "Боря"));
  ASSERT_EQ(back.count("welcome"), 1);
  // The room is looked up afresh in each round of the wait. The return must empty the offline set
  // without the player entering the code again.
  ASSERT_TRUE(rig.pump_until([&] { return queue().parties().room_of(TestClient::key_of('a'))->offline.empty(); }));
}

TEST(QueueServiceCheckpoint, MalformedWaitingFriendlyRoomsRefuseTheCheckpoint) {
  const std::string key(64, 'a');
  // Builds a checkpoint in which everything but the rooms is well formed, so a refusal can only
  // come from them. The one account is there so that a room can name a known member.
  const auto saved = [&](Value rooms) {
    Value value = make_dict();
    value["version"] = "1.9.9";
    value["generation"] = std::string(32, '0');
    value["accounts"] = make_dict();
    value["accounts"][key] = {{"nick", "Аня"}, {"rating", 1000}, {"crowns", 0}, {"history", make_array()}};
    for (const char* empty : {"tables", "series", "clans", "reviews", "hero_totals", "hero_archive", "team_series"}) {
      value[empty] = make_dict();
    }
    value["hero_rules"] = "1.9.9";
    value["friendly_rooms"] = std::move(rooms);
    return value;
  };
  const auto read = [](const Value& value, std::string& why) {
    ServerState state;
    bool rewrite = false;
    std::string unfinished;
    return ServerCheckpoint::read(value, state, rewrite, unfinished, why);
  };
  std::string why;
  // The good room is read first. Without it, the refusals below could just as well stem from a
  // mistake in the common part.
  EXPECT_TRUE(read(saved(Value{{"ABC123", {{"members", Value::array({key})}, {"again", false}}}}), why)) << why;
  // Each value breaks one rule: the rooms are not a dictionary, a member has no account, the code
  // is in small letters, or the "again" field is absent.
  for (const Value& bad : {Value("rooms"), Value{{"ABC123", {{"members", Value::array({"ghost"})}, {"again", false}}}},
                           Value{{"abc123", {{"members", Value::array({key})}, {"again", false}}}},
                           Value{{"ABC123", {{"members", Value::array({key})}}}}}) {
    // Cleared so that the text left by the previous value cannot satisfy the comparison.
    why.clear();
    EXPECT_FALSE(read(saved(bad), why)) << bad.dump();
    EXPECT_EQ(why, "the waiting friendly rooms are malformed");
  }
}

}  // namespace
}  // namespace velkor
