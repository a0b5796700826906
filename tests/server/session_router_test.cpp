/*
 * Drives a running server through test clients and checks which reply each request gets from an
 * idle, seated, queued, preview or unsigned socket. Tests plant state straight into the server's
 * accounts, tables or queue, send a request, then read the newest reply of the awaited type or
 * look at the state again. The fixture signs in one player and waits for its first lobby, so that
 * message cannot be mistaken for an answer to the test's own request. The closing property test
 * builds its own rig and sends seeded random messages from five sockets, checking the server's
 * socket maps after each round.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/deflate.h"
#include "base/value_codec.h"
#include "catalog/game_database.h"
#include "live_rig.h"

namespace velkor {
namespace {

using test::answered;
using test::last_of;
using test::LiveRig;
using test::request;
using test::TestClient;


class SessionRouter : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests may use player without a
  // null check.
  void SetUp() override {
    ASSERT_EQ(rig.start(true, true), Error::ok);
    player = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Игрок"));
    ASSERT_TRUE(rig.pump_until([&] { return player->count("lobby") > 0; }));
  }
  // Returns the server's own record rather than a copy: what a test writes into rest is what the
  // next request finds.
  AccountRecord& account() { return rig.server->state().accounts.at(TestClient::key_of('a')); }

  LiveRig rig;
  TestClient* player = nullptr;
};

TEST_F(SessionRouter, APongMeasuresTheRoundTripOfThePulseOnlyOnce) {
  const ConnectionRecord* record = rig.server->client(rig.server->online().at(TestClient::key_of('a')));
  ASSERT_NE(record, nullptr);
  rig.pump_frames(2, 0.8);  // a pulse: ping is set
  const double ping = record->ping;
  ASSERT_GE(ping, 0.0);
  rig.pump_frames(1, 0.1);
  player->send(request("pong"));
  // A negative ping means that no pulse is waiting for its pong. The first pong takes the pending
  // ping, stores rtt and leaves this mark behind.
  ASSERT_TRUE(rig.pump_until([&] { return record->ping < 0.0; }));
  const double rtt = record->rtt;
  EXPECT_GT(rtt, 0.0);
  // Time moves on before the repeated pong, so a second measurement would show up as a changed
  // rtt. Exact equality is right below because the value must not be written again.
  rig.pump_frames(1, 0.1);
  player->send(request("pong"));
  // No reply marks the end of this request, so the test gives the server a fixed number of frames
  // to handle it.
  rig.pump_frames(5);
  EXPECT_EQ(record->rtt, rtt);
}

// The player is neither queued nor seated, so check and cancel have nothing to act on and end in
// the same lobby reply as an unknown type.
TEST_F(SessionRouter, UnknownTypesAndSyncGetAFreshLobby) {
  for (const char* type : {"sync", "no_such_type", "check", "cancel"}) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(answered(rig, *player, request(type), "lobby"));
  }
}

TEST_F(SessionRouter, ProfileRepliesAreExact) {
  Value report = make_dict();
  report["kind"] = "player";
  report["name"] = "Кто-то";
  // The ref has 19 characters and comes back cut to its first 16, without XYZ.
  report["ref"] = "0123456789abcdefXYZ";
  ASSERT_TRUE(answered(rig, *player, request("report_name", report), "review_reply"));
  EXPECT_EQ(get_string(*last_of(*player, "review_reply"), "ref", "?"), "0123456789abcdef");
  // A ref that is not text comes back as an empty string. The default "?" tells that apart from a
  // reply with no ref at all.
  report["ref"] = 5;
  ASSERT_TRUE(answered(rig, *player, request("report_name", report), "review_reply"));
  EXPECT_EQ(get_string(*last_of(*player, "review_reply"), "ref", "?"), "");

  Value equip = make_dict();
  equip["slot"] = "banner";
  equip["id"] = "no-such-look";
  ASSERT_TRUE(answered(rig, *player, request("progress_equip", equip), "progress_reply"));
  EXPECT_EQ(get_string(*last_of(*player, "progress_reply"), "message", ""), "Эта награда ещё не открыта.");

  Value months = make_dict();
  months["months"] = true;
  ASSERT_TRUE(answered(rig, *player, request("season", months), "season"));
  const Value& season = *last_of(*player, "season");
  EXPECT_TRUE(has_member(get_dict(season, "season"), "months"));
  EXPECT_TRUE(has_member(season, "progress"));  // the fields with modes
  // Only a boolean true asks for the months. The number 1 is not taken as true, and the season is
  // still answered, just without them.
  months["months"] = 1;
  ASSERT_TRUE(answered(rig, *player, request("season", months), "season"));
  EXPECT_FALSE(has_member(get_dict(*last_of(*player, "season"), "season"), "months"));

  Value frame = make_dict();
  frame["id"] = "star";
  // A frame request has no reply type of its own: the outcome travels as frame_reply inside a
  // season message.
  ASSERT_TRUE(answered(rig, *player, request("frame", frame), "season"));
  EXPECT_FALSE(get_string(*last_of(*player, "season"), "frame_reply", "").empty());

  Value unread = make_dict();
  unread["id"] = "t9";
  account().rest["unread_result"] = unread;
  Value seen = make_dict();
  seen["id"] = "t8";
  // The id must match the stored result. Acknowledging t8 leaves t9 in place, so a late message
  // about an older result cannot remove a newer one.
  player->send(request("result_seen", seen));
  rig.pump_frames(5);
  EXPECT_TRUE(has_member(account().rest, "unread_result"));
  seen["id"] = "t9";
  player->send(request("result_seen", seen));
  ASSERT_TRUE(rig.pump_until([&] { return !has_member(account().rest, "unread_result"); }));
}

TEST_F(SessionRouter, TheTeamReportInflatesOnlyWithinItsCap) {
  Value rounds = make_array();
  rounds.push_back(make_dict());
  rounds[0]["round"] = 1;
  // The account keeps the rounds as encoded, then compressed bytes, with size holding the length
  // before compression. The router has to undo both steps to answer with the same array.
  const Bytes plain = ValueCodec::encode(rounds);
  Value chronicle = make_dict();
  chronicle["data"] = Value::binary(Deflate::compress(plain));
  chronicle["size"] = static_cast<int64_t>(plain.size());
  chronicle["player_id"] = 4;
  account().rest["team_chronicle"] = chronicle;
  ASSERT_TRUE(answered(rig, *player, request("team_report"), "team_report"));
  const Value& report = *last_of(*player, "team_report");
  EXPECT_EQ(member(report, "rounds"), rounds);
  EXPECT_EQ(get_int(report, "player_id", -1), 4);

  // A stored size past the cap, a size too small for the data, and bytes that are no stream get no answer.
  for (const Value& size : {Value(int64_t{1} << 40), Value(int64_t{1}), Value("12")}) {
    // The data stays intact here, so the size alone causes the silence. 1 << 40 is 1099511627776
    // bytes, and "12" fails because it is text, not a number.
    account().rest["team_chronicle"]["size"] = size;
    EXPECT_FALSE(answered(rig, *player, request("team_report"), "team_report"));
  }
  // The right size is restored first, so that the next refusal can come only from the broken data.
  account().rest["team_chronicle"]["size"] = static_cast<int64_t>(plain.size());
  account().rest["team_chronicle"]["data"] = Value::binary({1, 2, 3});
  EXPECT_FALSE(answered(rig, *player, request("team_report"), "team_report"));
}

TEST_F(SessionRouter, TheChronicleFollowsItsCupFlag) {
  Value cup_item = make_dict();
  cup_item["id"] = "cup-table";
  cup_item["cup"] = true;
  Value solo_item = make_dict();
  solo_item["id"] = "solo-table";
  solo_item["cup"] = false;
  // The two kinds are stored under separate names, and the cup flag of the request picks one of
  // them.
  account().rest["chronicle"] = cup_item;
  account().rest["solo_chronicle"] = solo_item;
  Value ask = make_dict();
  ask["cup"] = false;
  ASSERT_TRUE(answered(rig, *player, request("chronicle", ask), "chronicle"));
  EXPECT_EQ(get_string(get_dict(*last_of(*player, "chronicle"), "game"), "id", ""), "solo-table");
  // The flag has to be a boolean; text gets no answer instead of falling back to either kind.
  ask["cup"] = "yes";
  EXPECT_FALSE(answered(rig, *player, request("chronicle", ask), "chronicle"));
  // The cup slot now holds an item whose own flag says false. The request picks the slot, but the
  // item's flag must agree with it as well.
  account().rest["chronicle"] = solo_item;
  ask["cup"] = true;
  EXPECT_FALSE(answered(rig, *player, request("chronicle", ask), "chronicle"));
}

TEST_F(SessionRouter, ASeatedPlayerOnlySyncsActsAndAsksForItsProfile) {
  const std::string key = TestClient::key_of('a');
  // Seating takes two entries: the table itself and the membership that leads from the player's
  // key to the table's id.
  rig.server->state().tables["t1"] = test::TestServer::make_table("t1", {key, "other"});
  rig.server->state().membership[key] = "t1";
  ASSERT_TRUE(answered(rig, *player, request("sync"), "match"));
  // The default is true, so a reply without the field fails as well.
  EXPECT_TRUE(get_bool(*last_of(*player, "match"), "paused", true) == false);
  const int lobbies = player->count("lobby");
  // The join should bring no lobby, and silence has no end to wait for. The season request sent
  // after it serves as a fence: once that is answered, the join has been dealt with too.
  player->send(request("join"));
  EXPECT_TRUE(answered(rig, *player, request("season"), "season"));
  EXPECT_EQ(player->count("lobby"), lobbies);

  Value action = make_dict();
  action["verb"] = "buy";
  action["n"] = 1;
  action["turn"] = 2;
  action["rev"] = "3";  // not a number: ignored
  player->send(request("action", action));
  rig.pump_frames(5);
  EXPECT_TRUE(rig.tables->actions.empty());
  // A floating-point 3.0 is accepted as a number. The size of 1 below also shows that the earlier
  // action with the text "3" was not passed on late.
  action["rev"] = 3.0;
  ASSERT_TRUE(answered(rig, *player, request("action", action), "match"));
  ASSERT_EQ(rig.tables->actions.size(), 1u);
  EXPECT_TRUE(get_bool(get_dict(*last_of(*player, "match"), "answer"), "ok", false));
}

TEST_F(SessionRouter, RoomsCupsAndPreviewsFollowTheirRules) {
  Value preview = make_dict();
  // The code is trimmed and upper-cased before the lookup, so "  ab12 " comes back as AB12 even
  // though no such room is found.
  preview["code"] = "  ab12 ";
  ASSERT_TRUE(answered(rig, *player, request("party_preview", preview), "error"));
  EXPECT_EQ(get_string(*last_of(*player, "error"), "preview_code", ""), "AB12");

  Value join = make_dict();
  join["cup"] = true;
  join["hero"] = "no-such-hero";
  // The test asks only that an unknown hero registers nothing; it leaves open what the client is
  // told.
  player->send(request("join", join));
  rig.pump_frames(5);
  EXPECT_TRUE(rig.queue->cup_registrations.empty());
  join["hero"] = std::string(GameDatabase::HERO_ORDER[3]);
  ASSERT_TRUE(answered(rig, *player, request("join", join), "lobby"));
  ASSERT_EQ(rig.queue->cup_registrations.size(), 1u);
  // An accepted join also stores the chosen hero in the account, not just in the queue.
  EXPECT_EQ(get_string(account().rest, "hero", ""), GameDatabase::HERO_ORDER[3]);
  const Value& ticket = rig.queue->ticket_map.at(TestClient::key_of('a'));
  EXPECT_TRUE(get_bool(ticket, "cup", false));
  EXPECT_FALSE(has_member(ticket, "teams"));
  EXPECT_EQ(get_string(*last_of(*player, "lobby"), "status", ""), "queue");
  // The default is 0, so the expected -1 has to be present in the lobby message.
  EXPECT_EQ(get_int(*last_of(*player, "lobby"), "window", 0), -1);

  Value friendly = make_dict();
  friendly["friendly"] = true;
  friendly["cup"] = true;
  // Sent while the cup ticket is still held; the contradictory pair of flags is what the error
  // text names.
  ASSERT_TRUE(answered(rig, *player, request("join", friendly), "error"));
  EXPECT_EQ(get_string(*last_of(*player, "error"), "message", ""), "Дружеская комната не участвует в кубке.");
}

TEST_F(SessionRouter, APreviewSocketKeepsToItsProfile) {
  // The lambda is called on the spot to build the extra hello fields. Token 'b' keeps this socket
  // apart from the fixture's player.
  TestClient& preview = rig.sign_in(LiveRig::hello(TestClient::token('b'), "x", [] {
    Value extra = make_dict();
    extra["preview"] = true;
    return extra;
  }()));
  ASSERT_EQ(preview.count("welcome"), 1);
  ASSERT_TRUE(answered(rig, preview, request("join"), "error"));
  EXPECT_EQ(get_string(*last_of(preview, "error"), "message", ""), std::string(SessionService::TEXT_PREVIEW_ONLY));
  ASSERT_TRUE(answered(rig, preview, request("sync"), "lobby"));
  EXPECT_EQ(get_string(*last_of(preview, "lobby"), "status", ""), "preview");
}

// Random objects of every type and random field types, at every socket kind:
// nothing crashes, and one socket is online per key and listed once.
TEST(SessionRouterProperty, RandomRequestsKeepTheMapsSound) {
  LiveRig rig;
  ASSERT_EQ(rig.start(true, true), Error::ok);
  const std::string seated = TestClient::key_of('1');
  // Each client stands for another kind of socket. Clients 1 and 2 become seated and queued only
  // through the entries planted below; 3 and 4 get their kind from their hello, and the last one
  // sends none here.
  std::vector<TestClient*> clients = {
      &rig.sign_in(LiveRig::hello(TestClient::token('1'), "Сидит")),
      &rig.sign_in(LiveRig::hello(TestClient::token('2'), "Ищет")),
      &rig.sign_in(LiveRig::hello(TestClient::token('3'), "Смотрит", [] {
        Value extra = make_dict();
        extra["preview"] = true;
        return extra;
      }())),
      &rig.sign_in(LiveRig::hello(TestClient::token('4'), "Страница", [] {
        Value extra = make_dict();
        extra["preview"] = true;
        extra["account_access"] = true;
        return extra;
      }())),
      &rig.connect(),  // unsigned
  };
  rig.server->state().tables["t1"] = test::TestServer::make_table("t1", {seated, "x"});
  rig.server->state().membership[seated] = "t1";
  Value ticket = make_dict();
  ticket["start"] = 0.0;
  ticket["group"] = "";
  rig.queue->ticket_map[TestClient::key_of('2')] = ticket;

  const std::vector<std::string> types = {
      "hello", "pong", "sync", "mail_link", "report_name", "result_seen", "progress_equip", "season", "frame",
      "action", "check", "party_preview", "regroup", "clan", "party_create", "party_enter", "party_leave",
      "party_unready", "join", "team_join", "team_report", "chronicle", "cancel", "confirm", "zzz"};
  // There is no token among these names, so a random hello cannot carry a valid one.
  const std::vector<std::string> fields = {"id", "n", "turn", "rev", "cup", "hero", "friendly", "code", "months",
                                           "ref", "slot", "action", "verb", "value", "teams", "yes"};
  // The fixed seed gives the same draws on each run, so a failing round can be repeated.
  std::mt19937 random(31);
  const auto any_value = [&]() -> Value {
    switch (random() % 7) {
      case 0: return Value();
      case 1: return Value(random() % 2 == 0);
      case 2: return Value(static_cast<int64_t>(random() % 2000) - 1000);
      // The cast comes before the subtraction because the generator returns an unsigned number: a
      // remainder of 5 becomes -995, where unsigned arithmetic would wrap to a huge value. The
      // range is -1000 to 999.
      case 3: return Value(1e300);
      // Finite, but far beyond the range of int64_t, so converting it to an integer without a
      // range check would be undefined behaviour.
      case 4: return Value(std::string(random() % 40, 'Z'));
      case 5: return make_array();
      default: return make_dict();
    }
  };
  for (int round = 0; round < 400; ++round) {
    Value message = make_dict();
    message["type"] = types[random() % types.size()];
    // Draws n once, from 0 to 3. A field name drawn twice keeps the later value, so a message can
    // end up with fewer than n fields.
    for (int i = 0, n = static_cast<int>(random() % 4); i < n; ++i) message[fields[random() % fields.size()]] = any_value();
    clients[random() % clients.size()]->send(message);
    // Every twentieth round takes the long step that the pong test uses for a pulse, which mixes
    // 20 pulse steps into the 400 rounds.
    rig.pump_frames(1, round % 20 == 0 ? 0.8 : 0.01);

    // One set serves both loops, so a socket listed twice in one map, or once in each, fails the
    // insertion. The key check then makes sure that map and connection record point at each other.
    std::set<Server::SocketId> sockets;
    for (const auto& [key, socket] : rig.server->online()) {
      EXPECT_TRUE(sockets.insert(socket).second);
      const ConnectionRecord* record = rig.server->client(socket);
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->key, key);
    }
    for (const auto& [key, socket] : rig.server->access_sockets()) {
      EXPECT_TRUE(sockets.insert(socket).second);
      EXPECT_EQ(rig.server->client(socket)->key, key);
    }
  }
  // No random request, a repeated hello included, may cost the seated player its connection.
  EXPECT_TRUE(rig.server->online().contains(seated));
}

}  // namespace
}  // namespace velkor
