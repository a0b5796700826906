/*
 * Takes party rooms through their life: requests and refusals, codes, readiness, dropped members,
 * and rebuilding from saved data. The tables of refusals compare a snapshot from before the call
 * with one from after it, so a refused call must leave rooms, owners, tickets and heroes as they
 * were. The first room made in a fresh rig gets code 000001, and many rows rely on that. Time is
 * passed in as a plain number, which lets the tests stand just before and exactly on the 60-second
 * limit for an absent member.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "party_rig.h"

namespace velkor::test {
namespace {

// Everything a refusal must leave as it was.
Value snapshot(const PartyRig& rig) {
  // Only what is copied here is compared: a room's members, ready, offline and active, but not its
  // teams, friendly or again. Empty maps leave no key, which is equal on both sides of a
  // comparison.
  Value out = make_dict();
  for (const auto& [code, room] : rig.parties.rooms) {
    Value entry = make_dict();
    entry["members"] = room.members;
    Value ready = make_dict();
    for (const auto& [key, value] : room.ready) ready[key] = value;
    entry["ready"] = ready;
    Value offline = make_dict();
    for (const auto& [key, until] : room.offline) offline[key] = until;
    entry["offline"] = offline;
    entry["active"] = room.active;
    out["rooms"][code] = entry;
  }
  for (const auto& [key, code] : rig.parties.owner) out["owner"][key] = code;
  for (const auto& [key, ticket] : rig.queues) out["queues"][key] = ticket;
  for (const auto& [key, account] : rig.accounts) out["heroes"][key] = get_string(account.rest, "hero", "");
  return out;
}

Value with(std::initializer_list<std::pair<const char*, Value>> fields) {
  Value out = make_dict();
  for (const auto& [name, value] : fields) out[name] = value;
  return out;
}

// One refused request: setup prepares the rig, then account a sends type with the fields in extra.
// refusal is a view of a TEXT_ constant, not a copy of the wording.
struct RequestCase {
  const char* name;
  std::function<void(PartyRig&)> setup;
  const char* type;
  Value extra;
  std::string_view refusal;
};

TEST(TeamPartiesRequest, EveryCheckRefusesInItsOrderAndChangesNothing) {
  using P = TeamParties;
  // Some rows break two rules to pin the order of checks: a searcher who also sends friendly as
  // text gets TEXT_CANCEL_FIRST, not TEXT_CHECK_MODE. Where both have a room, b's is made first so
  // that 000001 is b's and not a's own. The second argument of room picks 3 x 3, the third makes
  // the room friendly.
  const std::vector<RequestCase> cases = {
      {"a searcher cannot leave", [](PartyRig& r) { r.room({"a", "b"}, false); r.search({"a", "b"}, false); },
       "party_leave", make_dict(), P::TEXT_CANCEL_FIRST},
      {"a searcher cannot unready", [](PartyRig& r) { r.search({"a"}, true); }, "party_unready", make_dict(),
       P::TEXT_CANCEL_FIRST},
      {"the ticket is checked before the mode", [](PartyRig& r) { r.search({"a"}, false); }, "party_create",
       with({{"friendly", "yes"}}), P::TEXT_CANCEL_FIRST},
      {"a friendly mark that is no boolean", [](PartyRig&) {}, "party_create", with({{"friendly", 1}}),
       P::TEXT_CHECK_MODE},
      {"a friendly search outside a friendly room", [](PartyRig&) {}, "join",
       with({{"hero", "ignis"}, {"friendly", true}}), P::TEXT_ROOM_CHANGED},
      {"a plain search from a friendly room", [](PartyRig& r) { r.room({"a", "b"}, false, true); }, "join",
       with({{"hero", "ignis"}, {"friendly", false}}), P::TEXT_ROOM_CHANGED},
      {"a second room", [](PartyRig& r) { r.room({"a"}, true); }, "party_create", make_dict(),
       P::TEXT_ALREADY_IN_GROUP},
      {"a friendly room without duels", [](PartyRig&) {}, "party_create", with({{"friendly", true}}),
       P::TEXT_FRIENDLY_DUELS_ONLY},
      {"a friendly cup room", [](PartyRig&) {}, "party_create",
       with({{"friendly", true}, {"teams", false}, {"cup", true}}), P::TEXT_FRIENDLY_DUELS_ONLY},
      {"entering from another room", [](PartyRig& r) { r.room({"b"}, true); r.room({"a"}, true); }, "party_enter",
       with({{"code", "000001"}}), P::TEXT_LEAVE_CURRENT},
      {"an unknown code", [](PartyRig&) {}, "party_enter", with({{"code", "ABCDEF"}}), P::TEXT_GROUP_NOT_FOUND},
      {"a code that is no text", [](PartyRig&) {}, "party_enter", with({{"code", 7}}), P::TEXT_GROUP_NOT_FOUND},
      {"a friendly mark the room lacks", [](PartyRig& r) { r.room({"b"}, false); }, "party_enter",
       with({{"code", "000001"}, {"friendly", true}}), P::TEXT_MODE_CHANGED},
      {"a cup entry to a friendly room", [](PartyRig& r) { r.room({"b"}, false, true); }, "party_enter",
       with({{"code", "000001"}, {"cup", true}}), P::TEXT_MODE_CHANGED},
      {"duels entry to a 3 x 3 room", [](PartyRig& r) { r.room({"b"}, true); }, "party_enter",
       with({{"code", "000001"}, {"teams", false}}), P::TEXT_OPEN_TEAMS},
      {"3 x 3 entry to a duel room", [](PartyRig& r) { r.room({"b"}, false); }, "party_enter",
       with({{"code", "000001"}, {"teams", true}}), P::TEXT_OPEN_DUELS},
      {"a room in a match", [](PartyRig& r) { r.room({"b"}, false); r.parties.lock_for_match({"b"}); },
       "party_enter", with({{"code", "000001"}}), P::TEXT_IN_MATCH},
      {"a full 3 x 3 room", [](PartyRig& r) { r.room({"b", "c", "d"}, true); }, "party_enter",
       with({{"code", "000001"}}), P::TEXT_FULL_OR_SEARCHING},
      {"a searching room", [](PartyRig& r) { r.room({"b"}, false); r.search({"b"}, false); }, "party_enter",
       with({{"code", "000001"}}), P::TEXT_FULL_OR_SEARCHING},
      {"no hero", [](PartyRig&) {}, "join", make_dict(), P::TEXT_PICK_HERO},
      {"an unknown hero", [](PartyRig&) {}, "team_join", with({{"hero", "nobody"}}), P::TEXT_PICK_HERO},
      {"the other mode in a room", [](PartyRig& r) { r.room({"a", "b"}, false); }, "team_join",
       with({{"hero", "ignis"}}), P::TEXT_LEAVE_GROUP_FOR_MODE},
      {"a search of a room in a match", [](PartyRig& r) { r.room({"a", "b"}, true); r.parties.lock_for_match({"a"}); },
       "team_join", with({{"hero", "ignis"}}), P::TEXT_LEAVE_GROUP_FOR_MODE},
      {"a cup from a friendly room", [](PartyRig& r) { r.room({"a", "b"}, false, true); }, "join",
       with({{"hero", "ignis"}, {"cup", true}}), P::TEXT_LEAVE_ROOM_FOR_MODE},
      {"teams from a friendly room", [](PartyRig& r) { r.room({"a", "b"}, false, true); }, "join",
       with({{"hero", "ignis"}, {"teams", true}}), P::TEXT_LEAVE_ROOM_FOR_MODE},
      {"a friendly room alone", [](PartyRig& r) { r.room({"a"}, false, true); }, "join", with({{"hero", "ignis"}}),
       P::TEXT_INVITE_FRIEND},
      {"a friend away", [](PartyRig& r) { r.room({"a", "b"}, false, true); r.parties.disconnected("b", 0.0); },
       "join", with({{"hero", "ignis"}}), P::TEXT_WAIT_FRIENDS},
  };
  // A new rig for each row restarts the room codes, which the rows naming 000001 depend on.
  for (const RequestCase& c : cases) {
    PartyRig rig;
    for (const char* key : {"a", "b", "c", "d"}) rig.add_account(key);
    c.setup(rig);
    // Taken after setup, so the comparison sees the effects of the request alone.
    const Value before = snapshot(rig);
    EXPECT_EQ(rig.ask("a", c.type, c.extra), c.refusal) << c.name;
    EXPECT_EQ(snapshot(rig), before) << c.name;
  }
}

// A plain party_create opens a 3 x 3 room. A friendly one has to send teams as false, since the
// default would be refused as in the table above.
TEST(TeamPartiesRequest, CreateDefaultsToTeamsAndFriendlyNeedsDuels) {
  PartyRig rig;
  rig.add_account("a");
  rig.add_account("b");
  EXPECT_EQ(rig.ask("a", "party_create"), "");
  EXPECT_TRUE(rig.parties.room_of("a")->teams);
  EXPECT_EQ(rig.ask("b", "party_create", with({{"friendly", true}, {"teams", false}, {"cup", false}})), "");
  const PartyRoom* room = rig.parties.room_of("b");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->friendly);
  EXPECT_FALSE(room->teams);
  EXPECT_TRUE(TeamParties::_valid_code(Value(rig.parties.owner.at("b"))));
}

// Three bytes make a code of six hex digits. Draw 1 gives ABABAB to a; for b, draw 2 repeats it
// and is dropped, and draw 3 gives CDCDCD, hence three draws in all.
TEST(TeamPartiesRequest, ACodeInUseIsDrawnAgainAndAFailingSourceCreatesNothing) {
  int draws = 0;
  bool broken = false;
  // The source captures by reference, so setting broken later changes what the same parties object
  // receives.
  TeamParties parties({}, [&](std::size_t count) {
    ++draws;
    return broken ? Bytes{} : Bytes(count, draws < 3 ? 0xAB : 0xCD);
  });
  AccountBook accounts;
  TeamParties::Queues queues;
  EXPECT_EQ(parties.request("a", PartyRig::msg("party_create"), queues, accounts, 0.0), "");
  EXPECT_EQ(parties.request("b", PartyRig::msg("party_create"), queues, accounts, 0.0), "");
  EXPECT_EQ(parties.owner.at("a"), "ABABAB");
  EXPECT_EQ(parties.owner.at("b"), "CDCDCD");
  EXPECT_EQ(draws, 3);
  broken = true;
  // An empty draw must end the request. The source stays broken, so drawing until a code came
  // would not return.
  EXPECT_EQ(parties.request("c", PartyRig::msg("party_create"), queues, accounts, 0.0), TeamParties::TEXT_NO_CODE);
  EXPECT_FALSE(parties.owner.contains("c"));
}

// Cleaning and checking are separate steps: clean_code trims blanks and tabs and raises the case,
// while _valid_code wants exactly six upper-case hex digits as they stand. Typed text needs the
// first before the second, or abcde1 would be refused.
TEST(TeamPartiesRooms, CodesTypedInLowerCaseWithBlanksFindTheirRoom) {
  PartyRig rig;
  // The counter is raised before use, so the first room gets ABCDE1.
  rig.code_counter = 0xABCDE0;
  rig.add_account("a");
  rig.add_account("b");
  const std::string code = rig.room({"a"}, true);
  EXPECT_EQ(code, "ABCDE1");
  EXPECT_EQ(TeamParties::clean_code(Value(" \tabcde1  ")), code);
  EXPECT_EQ(rig.ask("b", "party_enter", with({{"code", "  abcde1 \t"}})), "");
  EXPECT_EQ(rig.parties.members("a"), (std::vector<std::string>{"a", "b"}));
  for (const char* bad : {"abcde1", "ABCDE", "ABCDE12", "0XABCD", "ABCDEG", " ABCDE"}) {
    EXPECT_FALSE(TeamParties::_valid_code(Value(bad))) << bad;
  }
  // Six digits as a number are refused too, because a code has to be text.
  EXPECT_FALSE(TeamParties::_valid_code(Value(123456)));
}

// A duel room holds eight. The ninth account must not gain an owner entry either, as that would
// tie it to a room it is not a member of.
TEST(TeamPartiesRooms, ANinthMemberOfADuelRoomIsRefused) {
  PartyRig rig;
  std::vector<std::string> keys;
  for (const char* key : {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"}) {
    keys.emplace_back(key);
    rig.add_account(key);
  }
  const std::string code = rig.room({keys.begin(), keys.begin() + 8}, false);
  EXPECT_EQ(rig.parties.rooms.at(code).members.size(), 8u);
  EXPECT_EQ(rig.ask("p8", "party_enter", with({{"code", code}})), TeamParties::TEXT_FULL_OR_SEARCHING);
  EXPECT_FALSE(rig.parties.owner.contains("p8"));
}

TEST(TeamPartiesRooms, TheHeadLeavingHandsTheRoomToTheNextMember) {
  PartyRig rig;
  rig.add_account("a", 1000, 0.05, "Ника");
  rig.add_account("b", 1000, 0.05, "Никb");
  rig.add_account("c", 1000, 0.05, "Никc");
  const std::string code = rig.room({"a", "b", "c"}, true);
  // c is marked ready and stays, yet the mark goes when a leaves: a changed group has to ask
  // again.
  rig.parties.rooms.at(code).ready["c"] = true;
  EXPECT_EQ(rig.ask("a", "party_leave"), "");
  EXPECT_FALSE(rig.parties.owner.contains("a"));
  EXPECT_EQ(rig.parties.rooms.at(code).members, (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(rig.parties.rooms.at(code).ready.empty());
  // The answer is made for the asker, so self is true on c's own entry, and nick comes from the
  // account, not from the key.
  const Value info = rig.parties.info("c", rig.accounts, rig.queues);
  EXPECT_EQ(info["members"][0]["nick"], "Никb");
  EXPECT_EQ(info["members"][1]["self"], true);
  EXPECT_EQ(info["capacity"], 3);
  // The room goes with its last member, and neither map keeps an entry.
  rig.ask("b", "party_leave");
  rig.ask("c", "party_leave");
  EXPECT_TRUE(rig.parties.rooms.empty());
  EXPECT_TRUE(rig.parties.owner.empty());
}

// a asks at 5.0, but the entry of c wipes that out. b at 6.0 and c at 7.0 are then two of three,
// and the second request of a at 8.0 completes the room. All three tickets start at 8.0, so asking
// early adds nothing to the wait.
TEST(TeamPartiesRooms, ARoomSearchesOnlyWhenEveryMemberAskedAndEntryClearsReadiness) {
  PartyRig rig;
  for (const char* key : {"a", "b", "c"}) rig.add_account(key);
  const std::string code = rig.room({"a", "b"}, false);
  Value join = with({{"hero", "vlad"}});
  EXPECT_EQ(rig.ask("a", "join", join, 5.0), "");
  EXPECT_TRUE(rig.queues.empty());
  EXPECT_EQ(rig.ask("c", "party_enter", with({{"code", code}})), "");
  EXPECT_TRUE(rig.parties.rooms.at(code).ready.empty());
  rig.ask("b", "join", join, 6.0);
  rig.ask("c", "join", join, 7.0);
  EXPECT_TRUE(rig.queues.empty());
  rig.ask("a", "join", join, 8.0);
  ASSERT_EQ(rig.queues.size(), 3u);
  for (const char* key : {"a", "b", "c"}) {
    EXPECT_EQ(get_real(rig.queues.at(key), "start", 0.0), 8.0);
    EXPECT_EQ(rig.queues.at(key)["teams"], false);
    EXPECT_EQ(get_string(rig.accounts.at(key).rest, "hero", ""), "vlad");
  }
  // From here the tickets stand for readiness: ready is empty, and info still reports the member
  // as ready.
  EXPECT_TRUE(rig.parties.rooms.at(code).ready.empty());
  const Value info = rig.parties.info("a", rig.accounts, rig.queues);
  EXPECT_EQ(info["members"][2]["ready"], true);
}

// In a friendly room ready carries the name of the hero itself. The hero of the account stays
// empty, while a plain search writes it there.
TEST(TeamPartiesRooms, AFriendlyJoinStoresTheHeroAndWritesNoTicket) {
  PartyRig rig;
  rig.add_account("a");
  rig.add_account("b");
  const std::string code = rig.room({"a", "b"}, false, true);
  EXPECT_EQ(rig.ask("a", "join", with({{"hero", "kage"}})), "");
  EXPECT_EQ(rig.parties.rooms.at(code).ready.at("a"), "kage");
  EXPECT_TRUE(rig.queues.empty());
  EXPECT_EQ(get_string(rig.accounts.at("a").rest, "hero", ""), "");
}

TEST(TeamPartiesRooms, ADroppedMemberKeepsThePlaceSixtySecondsIdleAndTheWholeMatchSeated) {
  PartyRig rig;
  for (const char* key : {"a", "b", "c", "d"}) rig.add_account(key);
  const std::string idle = rig.room({"a", "b"}, false, true);
  rig.parties.rooms.at(idle).ready["a"] = "kage";
  rig.parties.disconnected("b", 10.0);
  EXPECT_TRUE(rig.parties.rooms.at(idle).ready.empty());
  // b dropped at 10.0, so the place lasts until 70.0: at 69.9 it is kept, and 70.0 itself ends it.
  EXPECT_FALSE(rig.parties.expire(69.9));
  EXPECT_TRUE(rig.parties.rooms.at(idle).has("b"));
  EXPECT_TRUE(rig.parties.expire(70.0));
  EXPECT_FALSE(rig.parties.owner.contains("b"));

  const std::string seated = rig.room({"c", "d"}, false);
  // x belongs to no room, so the answer has one entry, from the code of the room to its members.
  const Value locked = rig.parties.lock_for_match({"c", "d", "x"});
  EXPECT_EQ(locked.size(), 1u);
  EXPECT_EQ(locked[seated], Value(std::vector<std::string>{"c", "d"}));
  rig.parties.disconnected("d", 100.0);
  // d has been away for 800 seconds and keeps the place, because the limit does not run out in an
  // active room.
  EXPECT_FALSE(rig.parties.expire(900.0));
  EXPECT_TRUE(rig.parties.rooms.at(seated).has("d"));
  // A drop 60 s or more before the end leaves at once; a later one when its minute runs out.
  rig.parties.disconnected("c", 880.0);
  rig.parties.finish_match({"c", "d"}, 900.0);
  EXPECT_FALSE(rig.parties.owner.contains("d"));
  EXPECT_TRUE(rig.parties.rooms.at(seated).again);
  EXPECT_FALSE(rig.parties.rooms.at(seated).active);
  // c dropped at 880.0 and may return until 940.0. connected lifts that limit, so 1000.0 removes
  // nobody.
  rig.parties.expire(939.9);
  EXPECT_TRUE(rig.parties.owner.contains("c"));
  rig.parties.connected("c");
  rig.parties.expire(1000.0);
  EXPECT_TRUE(rig.parties.owner.contains("c"));
}

struct RestoreCase {
  const char* name;
  Value saved;
  bool teams;
  std::vector<std::string> users;
  bool cup;
  bool friendly;
  bool accepted;
};

// Maps a room code to whatever a row wants stored there, malformed values included.
Value rooms_of(std::initializer_list<std::pair<const char*, Value>> entries) {
  Value out = make_dict();
  for (const auto& [code, members] : entries) out[code] = members;
  return out;
}

TEST(TeamPartiesRestore, RestoreMatchRefusesWhatCannotBeAndRebuildsTheRest) {
  using V = std::vector<std::string>;
  // In the rig below 00000A is free and 000001 belongs to e. A friendly match has to be one duel
  // room whose saved order equals users. A member who is not seated refuses a plain match, while
  // in the cup row the room of y and z is passed over and the rest is rebuilt.
  const std::vector<RestoreCase> cases = {
      {"friendly at 3 x 3", rooms_of({{"00000A", V{"a", "b"}}}), true, {"a", "b"}, false, true, false},
      {"friendly cup", rooms_of({{"00000A", V{"a", "b"}}}), false, {"a", "b"}, true, true, false},
      {"friendly with two rooms", rooms_of({{"00000A", V{"a"}}, {"00000B", V{"b"}}}), false, {"a", "b"}, false, true,
       false},
      {"friendly of one", rooms_of({{"00000A", V{"a"}}}), false, {"a"}, false, true, false},
      {"friendly with a bad code", rooms_of({{"00000a", V{"a", "b"}}}), false, {"a", "b"}, false, true, false},
      {"friendly out of order", rooms_of({{"00000A", V{"b", "a"}}}), false, {"a", "b"}, false, true, false},
      {"friendly as saved", rooms_of({{"00000A", V{"a", "b"}}}), false, {"a", "b"}, false, true, true},
      {"no list", rooms_of({{"00000A", "a"}}), false, {"a"}, false, false, false},
      {"an empty list", rooms_of({{"00000A", V{}}}), false, {"a"}, false, false, false},
      {"a key that is no text", rooms_of({{"00000A", Value::array({1})}}), false, {"a"}, false, false, false},
      {"a code in use", rooms_of({{"000001", V{"a"}}}), false, {"a"}, false, false, false},
      {"over a trio", rooms_of({{"00000A", V{"a", "b", "c", "d"}}}), true, {"a", "b", "c", "d"}, false, false, false},
      {"a member not seated", rooms_of({{"00000A", V{"a", "z"}}}), false, {"a"}, false, false, false},
      {"a member twice", rooms_of({{"00000A", V{"a"}}, {"00000B", V{"a"}}}), false, {"a"}, false, false, false},
      {"a member in a room", rooms_of({{"00000A", V{"e"}}}), false, {"e"}, false, false, false},
      {"a cup skips trios out of it", rooms_of({{"00000A", V{"a", "b", "c"}}, {"00000B", V{"y", "z"}}}), true,
       {"a", "b", "c"}, true, false, true},
      {"not a map", Value("rooms"), false, {"a"}, false, false, false},
  };
  for (const RestoreCase& c : cases) {
    PartyRig rig;
    rig.add_account("e");
    rig.room({"e"}, false);  // holds code 000001
    const Value before = snapshot(rig);
    EXPECT_EQ(rig.parties.restore_match(c.saved, c.teams, c.users, 50.0, c.cup, c.friendly), c.accepted) << c.name;
    // The row with a in two rooms shows its fault only at the second one, so building rooms while
    // still checking would leave the first behind.
    if (!c.accepted) {
      EXPECT_EQ(snapshot(rig), before) << c.name;
      continue;
    }
    const PartyRoom& room = rig.parties.rooms.at("00000A");
    EXPECT_TRUE(room.active) << c.name;
    EXPECT_EQ(room.friendly, c.friendly) << c.name;
    // Everyone starts out absent, with 50.0 + 60 = 110.0 as the time to be back.
    for (const std::string& key : room.members) EXPECT_EQ(room.offline.at(key), 110.0) << c.name;
    EXPECT_FALSE(rig.parties.rooms.contains("00000B")) << c.name;
  }
}

// One bad entry refuses the whole saved map. again must be a real boolean, so 1 will not do, and a
// member must be a known account without a room and without a seat in a match.
TEST(TeamPartiesRestore, RestoreWaitingRefusesMalformedEntriesAndDissolvesAbsentRooms) {
  const auto entry = [](Value members, Value again) {
    Value out = make_dict();
    out["members"] = std::move(members);
    out["again"] = std::move(again);
    return out;
  };
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    Value saved;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"not a map", Value::array(), false},
      {"a lower-case code", rooms_of({{"abcdef", entry(V{"a", "b"}, false)}}), false},
      {"a code in use", rooms_of({{"000001", entry(V{"a", "b"}, false)}}), false},
      {"an entry that is no map", rooms_of({{"00000A", V{"a"}}}), false},
      {"no members", rooms_of({{"00000A", entry(V{}, false)}}), false},
      {"four members", rooms_of({{"00000A", entry(V{"a", "b", "c", "d"}, false)}}), false},
      {"again that is no boolean", rooms_of({{"00000A", entry(V{"a"}, 1)}}), false},
      {"a member that is no text", rooms_of({{"00000A", entry(Value::array({5}), false)}}), false},
      {"an unknown account", rooms_of({{"00000A", entry(V{"a", "ghost"}, false)}}), false},
      {"a member of another room", rooms_of({{"00000A", entry(V{"e"}, false)}}), false},
      {"a seated member", rooms_of({{"00000A", entry(V{"busy"}, false)}}), false},
      {"one member in two rooms", rooms_of({{"00000A", entry(V{"a"}, false)}, {"00000B", entry(V{"a"}, true)}}),
       false},
      {"two rooms", rooms_of({{"00000A", entry(V{"a", "b"}, true)}, {"00000B", entry(V{"c"}, false)}}), true},
  };
  for (const Case& c : cases) {
    PartyRig rig;
    for (const char* key : {"a", "b", "c", "d", "e", "busy"}) rig.add_account(key);
    rig.room({"e"}, false);
    const Value before = snapshot(rig);
    EXPECT_EQ(rig.parties.restore_waiting(c.saved, rig.accounts, {"busy"}, 20.0), c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(snapshot(rig), before) << c.name;
      continue;
    }
    EXPECT_TRUE(rig.parties.rooms.at("00000A").again);
    // The saved entry has no friendly field; the call sets it.
    EXPECT_TRUE(rig.parties.rooms.at("00000A").friendly);
    // What comes out equals what went in, so saving and restoring lose nothing. The plain room of
    // e must not appear in it.
    EXPECT_EQ(rig.parties.waiting_friendly(), c.saved);
    // The minute ends at 20.0 + 60 = 80.0. c is back by then and keeps 00000B alive; a and b are
    // not, so their room dissolves.
    rig.parties.connected("c");
    EXPECT_TRUE(rig.parties.expire(80.0));
    EXPECT_FALSE(rig.parties.rooms.contains("00000A"));
    EXPECT_TRUE(rig.parties.rooms.contains("00000B"));
  }
  // A default Value counts as nothing saved and is accepted, unlike the empty array in the table.
  PartyRig rig;
  EXPECT_TRUE(rig.parties.restore_waiting(Value(), rig.accounts, {}, 0.0));
}

}  // namespace
}  // namespace velkor::test
