/*
 * Sends clan requests from two signed-in clients through a running server and checks what comes
 * back and what the server's state holds. Each test goes through answer(), which pumps the server
 * until a new lobby record or error arrives, and then reads the guild part of that record. The
 * queue and the clans in the state are also changed directly where a test needs a condition that a
 * request could not easily bring about. The rules of the clans themselves are tried without a
 * server in the tests of Clans.
 */
#include <gtest/gtest.h>

#include "live_rig.h"
#include "server/clans.h"
#include "server/services/season_service.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::last_of;
using test::LiveRig;
using test::TestClient;

// Type and action are set last, so they win over fields of the same name in the extra ones.
Value clan(std::string action, Value extra = make_dict()) {
  Value message = std::move(extra);
  message["type"] = "clan";
  message["action"] = std::move(action);
  return message;
}

// Two signed-in players who found, join and leave clans through the server's router.
class ClanRequests : public testing::Test {
 protected:
  void SetUp() override { start(); }
  // Also called after a crash. It signs in with the same tokens, so the players get their old
  // accounts back, and it sets both pointers anew, as the old clients belong to the run that
  // ended.
  void start() {
    ASSERT_EQ(rig.start(true, true), Error::ok);
    founder = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Основатель"));
    joiner = &rig.sign_in(LiveRig::hello(TestClient::token('b'), "Новичок"));
    ASSERT_TRUE(rig.pump_until([&] { return founder->count("lobby") > 0 && joiner->count("lobby") > 0; }));
    // Month 0 means no season, and clan requests are then refused, so the tests need a month
    // before they begin.
    ASSERT_NE(test::service_of<SeasonService>(*rig.server)->month(), 0);
  }
  // Sends the request and returns the lobby record or error that answers it (null when none came).
  const Value* answer(TestClient& client, const Value& message) {
    // Counted before sending, so a lobby record or error from an earlier request is not taken for
    // this answer.
    const int lobbies = client.count("lobby");
    const int errors = client.count("error");
    client.send(message);
    if (!rig.pump_until([&] { return client.count("lobby") > lobbies || client.count("error") > errors; }, 0.0, 200)) {
      return nullptr;
    }
    return client.count("error") > errors ? last_of(client, "error") : last_of(client, "lobby");
  }
  // Dereferences the record unchecked; assert that the answer is not null first.
  static const Value& guild(const Value* record) { return member(*record, "guild"); }

  LiveRig rig;
  TestClient* founder = nullptr;
  TestClient* joiner = nullptr;
};

TEST_F(ClanRequests, AClanIsFoundedJoinedAndShownInEveryMembersProfile) {
  const Value* created = answer(*founder, clan("create", Value{{"name", "Северяне"}}));
  ASSERT_NE(created, nullptr);
  ASSERT_EQ(get_string(*created, "type", ""), "lobby");
  ASSERT_TRUE(get_bool(guild(created), "member", false));
  EXPECT_TRUE(get_bool(guild(created), "founder", false));
  const std::string code = get_string(member(guild(created), "clan"), "code", "");
  ASSERT_EQ(code.size(), 6U);

  const Value* joined = answer(*joiner, clan("join", Value{{"code", code}}));
  ASSERT_NE(joined, nullptr);
  ASSERT_EQ(get_string(*joined, "type", ""), "lobby");
  const Value& members = member(guild(joined), "members");
  ASSERT_EQ(members.size(), 2U);
  EXPECT_EQ(get_string(members[0], "nick", ""), "Основатель");
  EXPECT_TRUE(get_bool(members[1], "self", false));
  // The default is the opposite of what is expected, so a missing field fails the test as a wrong
  // one does.
  EXPECT_FALSE(get_bool(guild(joined), "founder", true));

  // The founder's next record shows the new member too: the cached profile follows the clans.
  const Value* seen = answer(*founder, Value{{"type", "sync"}});
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(member(guild(seen), "members").size(), 2U);
  EXPECT_TRUE(has_member(rig.server->state().clans, code));
}

TEST_F(ClanRequests, RefusalsComeBackAsErrorsAndChangeNothing) {
  const Value* taken = answer(*founder, clan("create", Value{{"name", "Орда"}}));
  ASSERT_NE(taken, nullptr);
  // Puts the joiner into the queue by hand. The name asked for next is also too short, yet the
  // answer is about searching: that check comes before the one of the name. The same request gets
  // BAD_NAME once the queue is cleared.
  rig.queue->ticket_map[TestClient::key_of('b')] = Value{{"start", rig.server->now()}, {"group", ""}};
  const std::pair<Value, std::string> cases[] = {
      {clan("create", Value{{"name", "Я"}}), Clans::SEARCHING},
  };
  for (const auto& [message, text] : cases) {
    const Value* refused = answer(*joiner, message);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(get_string(*refused, "message", ""), text);
  }
  rig.queue->ticket_map.clear();
  const std::pair<Value, std::string> free_cases[] = {
      {clan("create", Value{{"name", "Я"}}), Clans::BAD_NAME},
      {clan("create", Value{{"name", "орда"}}), Clans::NAME_TAKEN},
      {clan("join", Value{{"code", "ZZZZZZ"}}), Clans::NOT_FOUND},
      {clan("leave"), Clans::NOT_MEMBER},
      {clan("dance"), Clans::UNKNOWN_ACTION},
  };
  for (const auto& [message, text] : free_cases) {
    SCOPED_TRACE(text);
    const Value* refused = answer(*joiner, message);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(get_string(*refused, "type", ""), "error");
    EXPECT_EQ(get_string(*refused, "message", ""), text);
  }
  // Only the founder's clan is left, so none of the refused requests created one.
  EXPECT_EQ(rig.server->state().clans.size(), 1U);
}

TEST_F(ClanRequests, ClansOutliveARestartAndUnsoundSavedClansAreDropped) {
  const Value* created = answer(*founder, clan("create", Value{{"name", "Хранители"}}));
  ASSERT_NE(created, nullptr);
  const std::string code = get_string(member(guild(created), "clan"), "code", "");
  rig.server->save();
  rig.crash();
  start();
  const Value* again = answer(*founder, Value{{"type", "sync"}});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(get_string(member(guild(again), "clan"), "code", ""), code);
  EXPECT_TRUE(get_bool(guild(again), "founder", false));

  // A clan naming an account that does not exist is not taken.
  Value unsound = make_dict();
  unsound["ABCDEF"] = rig.server->state().clans[code];
  unsound["ABCDEF"]["members"] = Value::array({"nobody"});
  unsound["ABCDEF"]["founder"] = "nobody";
  // Replaces the whole dictionary, so the sound clan is gone as well. restored() still returns
  // true: clans it cannot take are dropped and do not stop the start.
  rig.server->state().clans = unsound;
  EXPECT_TRUE(test::service_of<SeasonService>(*rig.server)->restored());
  EXPECT_EQ(rig.server->state().clans.size(), 0U);
}

}  // namespace
}  // namespace velkor
