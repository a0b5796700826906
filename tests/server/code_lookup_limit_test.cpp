// Guessing room and clan codes: ten failures a minute, counted for the
// account and for its client address, never for a socket.
#include <gtest/gtest.h>

#include <string>

#include "live_rig.h"
#include "server/clans.h"
#include "server/code_lookup_limit.h"
#include "server/services/queue_service.h"
#include "server/services/season_service.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::answered;
using test::last_of;
using test::LiveRig;
using test::request;
using test::TestClient;

TEST(CodeLookupLimit, CountsTheAccountAndTheAddressAlike) {
  struct Step {
    double at;
    const char* account;
    const char* address;
    bool fails;    // a failed look-up, else only the question
    bool blocked;  // the answer before it
  };
  std::vector<Step> steps;
  for (int i = 0; i < 10; ++i) steps.push_back({static_cast<double>(i), "k1", "203.0.113.7", true, false});
  const Step after[] = {
      {9.5, "k1", "203.0.113.7", false, true},
      {9.5, "k1", "198.51.100.1", false, true},    // the account, from elsewhere (signed in again)
      {9.5, "k2", "203.0.113.7", false, true},     // another account, the same address
      {9.5, "k2", "198.51.100.1", false, false},
      {68.9, "k2", "203.0.113.7", false, true},
      {69.0, "k1", "203.0.113.7", false, false},   // a minute after the tenth failure
      // Failures spread over more than a minute never add up to ten.
      {100, "k3", "", true, false},
  };
  steps.insert(steps.end(), std::begin(after), std::end(after));
  for (int i = 1; i < 10; ++i) steps.push_back({100.0 + 7.0 * i, "k3", "", true, false});
  steps.push_back({170, "k3", "", false, false});
  // This machine's own address is not counted, its accounts are.
  for (int i = 0; i < 10; ++i) steps.push_back({200.0 + i, "k4", "", true, false});
  steps.push_back({210, "k4", "", false, true});
  steps.push_back({210, "k5", "", false, false});

  CodeLookupLimit limit;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.account << " from " << step.address << " at " << step.at);
    EXPECT_EQ(limit.blocked(step.account, step.address, step.at), step.blocked);
    if (step.fails) limit.failed(step.account, step.address, step.at);
  }
  limit.prune(1000);
  EXPECT_EQ(limit.entries(), 0u);
}

TEST(CodeLookupLimit, HoldsAtMostItsEntriesAndThenRefusesStrangers) {
  CodeLookupLimit limit;
  for (std::size_t i = 0; limit.entries() < CodeLookupLimit::MAX_ENTRIES; ++i) {
    limit.failed(std::to_string(i), "", 0.5);
  }
  limit.failed("one more", "10.0.0.1", 0.6);
  EXPECT_EQ(limit.entries(), CodeLookupLimit::MAX_ENTRIES);
  EXPECT_TRUE(limit.blocked("a stranger", "", 0.7));
  EXPECT_FALSE(limit.blocked("1", "", 0.7)) << "those it holds are judged as ever";
  limit.failed("1", "", 61.0);  // a second later the expired entries are gone
  EXPECT_EQ(limit.entries(), 1u);
  EXPECT_FALSE(limit.blocked("a stranger", "", 61.0));
}

std::string error_text(const TestClient& client) { return get_string(*last_of(client, "error"), "message", ""); }

// Room codes on the real server; every client comes from 127.0.0.1, which
// counts here as one stranger's address.
TEST(CodeLookupLimitLive, SigningInAgainOrAnotherAccountOfTheAddressKeepsTheCount) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->limit_loopback_peers(true);
  TestClient* a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Аня"));
  TestClient& b = rig.sign_in(LiveRig::hello(TestClient::token('b'), "Боря"));
  ASSERT_TRUE(rig.pump_until([&] { return a->count("lobby") > 0 && b.count("lobby") > 0; }));
  const Value preview = request("party_preview", Value{{"code", "ABCDEF"}});
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(answered(rig, *a, preview, "error"));
    EXPECT_EQ(error_text(*a), QueueService::TEXT_ROOM_NOT_FOUND);
  }
  ASSERT_TRUE(answered(rig, *a, preview, "error"));
  EXPECT_EQ(error_text(*a), CodeLookupLimit::TEXT_TOO_MANY_TRIES);
  ASSERT_TRUE(answered(rig, b, preview, "error"));
  EXPECT_EQ(error_text(b), CodeLookupLimit::TEXT_TOO_MANY_TRIES) << "the same address";

  a->close();
  ASSERT_TRUE(rig.pump_until([&] { return !rig.server->online().contains(TestClient::key_of('a')); }));
  a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Аня"));
  ASSERT_TRUE(rig.pump_until([&] { return a->count("lobby") > 0; }));
  ASSERT_TRUE(answered(rig, *a, request("party_enter", Value{{"code", "ABCDEF"}, {"teams", true}}), "error"));
  EXPECT_EQ(error_text(*a), CodeLookupLimit::TEXT_TOO_MANY_TRIES) << "a new socket is no fresh start";
}

Value clan(std::string action, Value extra = make_dict()) {
  Value message = std::move(extra);
  message["type"] = "clan";
  message["action"] = std::move(action);
  return message;
}

// Clan codes are as short as room codes: the same limit and refusal.
TEST(CodeLookupLimitLive, ClanJoinsByCodeAreLimitedLikeRooms) {
  LiveRig rig;
  ASSERT_EQ(rig.start(true, true), Error::ok);
  rig.server->limit_loopback_peers(true);
  TestClient& founder = rig.sign_in(LiveRig::hello(TestClient::token('a'), "Основатель"));
  TestClient& guesser = rig.sign_in(LiveRig::hello(TestClient::token('b'), "Угадчик"));
  TestClient& neighbour = rig.sign_in(LiveRig::hello(TestClient::token('c'), "Сосед"));
  ASSERT_TRUE(rig.pump_until([&] { return neighbour.count("lobby") > 0; }));
  ASSERT_NE(test::service_of<SeasonService>(*rig.server)->month(), 0);
  ASSERT_TRUE(answered(rig, founder, clan("create", Value{{"name", "Северяне"}}), "lobby"));
  const std::string code = get_string(member(member(*last_of(founder, "lobby"), "guild"), "clan"), "code", "");
  ASSERT_EQ(code.size(), 6u);
  const std::string wrong = code == "ABCDEF" ? "ABCDE0" : "ABCDEF";

  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(answered(rig, guesser, clan("join", Value{{"code", wrong}}), "error"));
    EXPECT_EQ(error_text(guesser), Clans::NOT_FOUND);
  }
  ASSERT_TRUE(answered(rig, guesser, clan("join", Value{{"code", code}}), "error"));
  EXPECT_EQ(error_text(guesser), CodeLookupLimit::TEXT_TOO_MANY_TRIES) << "even the right code, for a minute";
  ASSERT_TRUE(answered(rig, neighbour, clan("join", Value{{"code", code}}), "error"));
  EXPECT_EQ(error_text(neighbour), CodeLookupLimit::TEXT_TOO_MANY_TRIES) << "the same address";
  EXPECT_EQ(member(rig.server->state().clans, code)["members"].size(), 1u);

  // The minute passes with the links kept alive.
  for (int second = 0; second < 64; second += 4) {
    for (TestClient* client : {&founder, &guesser, &neighbour}) client->send(request("sync"));
    rig.pump_frames(4, 1.0);
  }
  ASSERT_TRUE(answered(rig, guesser, clan("join", Value{{"code", code}}), "lobby"));
  EXPECT_EQ(member(rig.server->state().clans, code)["members"].size(), 2u);
}

}  // namespace
}  // namespace velkor
