/*
 * Drives the regroup vote of three allies through a running server and reads the result from the
 * offer, the parties and the lobby packets. The fixture signs in three clients and writes a
 * matching newest history record for each of them. Tests lay out rooms first, then call propose(),
 * because propose() passes on the friend_rooms that room() filled. Votes travel as client requests
 * and need pumped frames before their effect can be read. Server time moves on through wait(),
 * which the pulse and deadline tests rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live_rig.h"
#include "server/services/queue_service.h"
#include "server/team_parties.h"
#include "server/team_reunion.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::TestClient;

constexpr const char* MATCH = "b2b2b2b2b2b2b2b2b2b2b2b2";

// Three signed-in players who just played a 3 × 3 match together.
class TeamReunionVote : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    const char* nicks[] = {"Рысь", "Сова", "Рысь"};
    for (int i = 0; i < 3; ++i) {
      const char digit = static_cast<char>('a' + i);
      clients.push_back(&rig.sign_in(LiveRig::hello(TestClient::token(digit), nicks[i])));
      keys.push_back(TestClient::key_of(digit));
      // The offer depends on this record: another id or a technical loss in one member's newest
      // match stops it, so the fixture starts from a record that passes.
      newest(i) = Value{{"id", MATCH}, {"technical", false}};
    }
  }
  Value& newest(int member) {
    Value& history = rig.server->state().accounts.edit(keys[static_cast<std::size_t>(member)])->history;
    // A new account may have no history, and index 0 must exist before a reference to it can be
    // handed out.
    if (history.empty()) history.push_back(make_dict());
    return history[0];
  }
  TeamReunion& reunion() { return *test::service_of<TeamReunion>(*rig.server); }
  TeamParties& parties() { return test::service_of<QueueService>(*rig.server)->parties(); }
  // A 3 × 3 room of those members, as it stands after their match.
  std::string room(const std::string& code, const std::vector<int>& members) {
    std::vector<std::string> ids;
    for (const int m : members) ids.push_back(keys[static_cast<std::size_t>(m)]);
    parties().rooms[code] = TeamParties::_room(ids, true, false);
    // Three places have to agree on a room: the room itself, the owner entry of each member and
    // the friend_rooms list given to propose().
    for (const std::string& id : ids) parties().owner[id] = code;
    friend_rooms[code] = make_array();
    for (const std::string& id : ids) friend_rooms[code].push_back(id);
    return code;
  }
  void propose() { reunion().propose(keys, MATCH, friend_rooms, false); }
  // The vote is a Value, not a bool, so that a test can also send a malformed answer.
  void vote(int member, const Value& yes, const std::string& id = MATCH) {
    clients[static_cast<std::size_t>(member)]->send(test::request("regroup", Value{{"id", id}, {"yes", yes}}));
    rig.pump_frames(3);
  }
  // Polls `seconds` of server time, the players answering every ping.
  void wait(double seconds) {
    const double step = 0.1;
    // The small tolerance absorbs the rounding error of repeated 0.1 steps: 1.5 seconds take 15
    // polls, not a stray sixteenth.
    for (double t = 0.0; t + 1e-9 < seconds; t += step) {
      for (TestClient* client : clients) client->send(test::request("pong"));
      rig.pump_frames(1, step);
    }
  }
  // The default of -1 keeps a missing count apart from an offer with no votes yet.
  int ready(int member) { return get_int(reunion().info(keys[static_cast<std::size_t>(member)]), "ready", -1); }

  LiveRig rig;
  std::vector<TestClient*> clients;
  std::vector<std::string> keys;
  Value friend_rooms = make_dict();
};

TEST_F(TeamReunionVote, AnOfferNamesTheAlliesWithTheirTagsAndCountsTheVotes) {
  propose();
  // Member 1 is the one whose two allies share a nick, so this view is where the tags matter.
  const Value offer = reunion().info(keys[1]);
  ASSERT_TRUE(offer.is_object());
  EXPECT_EQ(offer["id"], MATCH);
  EXPECT_EQ(offer["left"], 60);
  EXPECT_EQ(offer["ready"], 0);
  EXPECT_FALSE(offer["accepted"].get<bool>());
  ASSERT_EQ(offer["allies"].size(), 2u);
  // Both allies are called "Рысь": their tags tell them apart.
  EXPECT_NE(offer["allies"][0], offer["allies"][1]);
  EXPECT_NE(offer["allies"][0].get<std::string>().find("Рысь"), std::string::npos);
  vote(0, true);
  EXPECT_EQ(ready(2), 1);
  // The accepted flag belongs to the viewer: member 0 has voted, so it is set in that member's own
  // view.
  EXPECT_TRUE(reunion().info(keys[0])["accepted"].get<bool>());
  // The lobby record carries the offer.
  EXPECT_EQ((*test::last_of(*clients[2], "lobby"))["regroup"]["ready"], 1);
}

TEST_F(TeamReunionVote, NoOfferWhenAMemberLostTechnicallyOrPlayedAnotherMatch) {
  for (const char* field : {"technical", "id"}) {
    SCOPED_TRACE(field);
    // Restoring the good record first leaves one wrong field per pass, so each condition is tried
    // by itself.
    newest(1) = Value{{"id", MATCH}, {"technical", false}};
    newest(1)[field] = std::string(field) == "id" ? Value("another") : Value(true);
    propose();
    // Member 1 is at fault but member 0 is asked, which shows that one unfit ally stops the offer
    // for the others too.
    EXPECT_EQ(reunion().offer_of(keys[0]), nullptr);
  }
  reunion().propose({keys[0], keys[1]}, MATCH, friend_rooms, false);  // a pair is no trio
  EXPECT_EQ(reunion().offer_of(keys[0]), nullptr);
}

TEST_F(TeamReunionVote, AtThreeYesTheThirdJoinsTheRoomOfTwo) {
  room("AAAAAA", {0});
  room("BBBBBB", {1, 2});
  propose();
  for (int member = 0; member < 3; ++member) vote(member, true);
  EXPECT_EQ(reunion().offer_of(keys[0]), nullptr);
  ASSERT_TRUE(parties().rooms.contains("BBBBBB"));
  EXPECT_FALSE(parties().rooms.contains("AAAAAA"));
  const PartyRoom& joined = parties().rooms.at("BBBBBB");
  // The room of two keeps its order and the newcomer goes to the end, although member 0 voted
  // first.
  EXPECT_EQ(joined.members, (std::vector<std::string>{keys[1], keys[2], keys[0]}));
  EXPECT_TRUE(joined.again);
  EXPECT_TRUE(joined.ready.empty());
  // The owner entries must follow the move, or member 0 would still point to a room that is gone.
  for (const std::string& key : keys) EXPECT_EQ(parties().owner.at(key), "BBBBBB");
  EXPECT_EQ((*test::last_of(*clients[1], "lobby"))["party"]["code"], "BBBBBB");
}

TEST_F(TeamReunionVote, ThreeSingleRoomsMergeIntoTheFirstAndNoRoomsMakeANewOne) {
  room("AAAAAA", {0});
  room("BBBBBB", {1});
  room("CCCCCC", {2});
  propose();
  for (int member = 0; member < 3; ++member) vote(member, true);
  EXPECT_EQ(parties().rooms.size(), 1u);
  EXPECT_EQ(parties().rooms.at("AAAAAA").members.size(), 3u);

  // Emptying the merged room and clearing friend_rooms sets up the second case; the later count of
  // one room also shows that the old one did not stay behind.
  for (const std::string& key : keys) parties().leave(key);
  friend_rooms = make_dict();
  propose();
  for (int member = 0; member < 3; ++member) vote(member, true);
  ASSERT_EQ(parties().rooms.size(), 1u);
  // The code of a new room is not known in advance, so the single entry is taken; the size check
  // above must come first.
  const PartyRoom& fresh = parties().rooms.begin()->second;
  EXPECT_TRUE(fresh.teams);
  EXPECT_TRUE(fresh.again);
  EXPECT_EQ(fresh.members, keys);
}

TEST_F(TeamReunionVote, ANoAfterAYesWithdrawsItAndBadVotesAreRefused) {
  propose();
  vote(0, true);
  vote(0, false);
  EXPECT_EQ(ready(1), 0);
  // The count is taken before the bad votes, so the later comparison sees just the lobbies they
  // bring.
  const int lobbies = clients[1]->count("lobby");
  vote(1, 1);            // not a bool
  vote(1, true, "x1");   // another offer
  EXPECT_EQ(ready(0), 0);
  EXPECT_GT(clients[1]->count("lobby"), lobbies);  // the voter gets its lobby back
}

TEST_F(TeamReunionVote, ASearchByOneMemberCancelsTheOfferForAll) {
  propose();
  clients[2]->send(test::request("party_create", Value{{"teams", true}, {"cup", false}}));
  rig.pump_frames(3);
  for (const std::string& key : keys) EXPECT_EQ(reunion().offer_of(key), nullptr);
}

TEST_F(TeamReunionVote, JoiningAGrandCupEndsTheOfferAtTheNextPulse) {
  propose();
  // The state is edited directly and no request announces it, so the offer can end only when the
  // server polls its members.
  rig.server->state().grand_members[keys[1]] = "grand1";
  wait(1.5);
  EXPECT_EQ(reunion().offer_of(keys[0]), nullptr);
}

TEST_F(TeamReunionVote, TheOfferCountsDownAndEndsAtItsDeadline) {
  propose();
  wait(58.8);
  // After 58.8 of 60 seconds 1.2 remain and the offer shows 2, so the seconds are rounded up. The
  // next wait brings the total to 60.1, just past the deadline.
  EXPECT_EQ(reunion().info(keys[0])["left"], 2);
  wait(1.3);
  EXPECT_TRUE(reunion().info(keys[0]).is_null());
  EXPECT_EQ(reunion().offer_of(keys[1]), nullptr);
}

}  // namespace
}  // namespace velkor
