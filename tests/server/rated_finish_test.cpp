/*
 * Drives a rated table from its last phase to stored results on a running test server. The fixture
 * builds a table that is over, lets a test alter it, and then pumps frames so that the server
 * books ratings, histories and chronicles and sends its packets. The tests read the outcome from
 * the server state and from the messages of signed-in clients. One test swaps in a recorder to
 * check the order of the service calls, and others crash and restart the server to check what
 * reached the disk. The last test calls the chronicle rule directly, without a server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/deflate.h"
#include "base/file_io.h"
#include "base/value_codec.h"
#include "live_rig.h"
#include "server/checkpoint_encoder.h"
#include "server/checkpoint_file.h"
#include "server/server_checkpoint.h"
#include "server/services/live_table_service.h"
#include "server/services/queue_service.h"
#include "server/services/rated_finish_steps.h"
#include "server/services/reunion_service.h"
#include "server/services/season_service.h"
#include "server/table.h"
#include "server/team_reunion.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::TestClient;

// seat_table() gives every table this one id. A test that books a second result for the same
// accounts must first empty their histories, because a record with a known id is not stored again.
constexpr const char* TABLE_ID = "a1a1a1a1a1a1a1a1a1a1a1a1";

const Value* last_match(const TestClient& client) { return test::last_of(client, "match"); }

// Records the name of every service step the finish calls, then lets the
// server's own step do its work.
class RecordingSteps final : public RatedFinishSteps {
 public:
  using RatedFinishSteps::RatedFinishSteps;
  // Names in the order note() received them, repeats included.
  std::vector<std::string> calls;

  // The base call is an argument of note(), so it runs before the name is stored, while the void
  // steps store their name first. The answer is passed through unchanged, so recording does not
  // alter what the finish decides.
  bool inactive(const Table& table, int seat) override { return note("inactive", RatedFinishSteps::inactive(table, seat)); }
  void measure(const Value& table) override { note("measure");
    RatedFinishSteps::measure(table); }
  void settled(const Value& d) override { note("settled");
    RatedFinishSteps::settled(d); }
  void sync(int64_t unix) override { note("sync");
    RatedFinishSteps::sync(unix); }
  std::map<std::string, RatingEstimate> shadow_match(const std::vector<std::string>& users, const Value& participants,
                                                     bool teams) override {
    note("shadow_match");
    return RatedFinishSteps::shadow_match(users, participants, teams);
  }
  Value contribution(const Value& reports, int seat, bool teams) override {
    note("contribution");
    return RatedFinishSteps::contribution(reports, seat, teams);
  }
  bool record(const std::string& key, AccountRecord& account, Value& result,
              const std::optional<RatingEstimate>& estimate) override {
    return note("record", RatedFinishSteps::record(key, account, result, estimate));
  }
  void clan_record(const std::string& key, Value& record, ClanBatch& batch) override {
    note("clan_record");
    RatedFinishSteps::clan_record(key, record, batch);
  }
  MatchReward settle(AccountRecord& account, const Value& table, int seat, int64_t date) override {
    note("settle");
    return RatedFinishSteps::settle(account, table, seat, date);
  }
  void finish_table(ClanBatch& batch) override { note("finish_table");
    RatedFinishSteps::finish_table(batch); }
  void finish_match(const std::vector<std::string>& users) override {
    note("finish_match");
    RatedFinishSteps::finish_match(users);
  }
  void propose(const std::vector<std::string>& trio, const std::string& id, const Value& rooms) override {
    note("propose");
    RatedFinishSteps::propose(trio, id, rooms);
  }
  void remember(AccountRecord& account, const Value& result, const Value& reward, const Value& record) override {
    note("remember");
    RatedFinishSteps::remember(account, result, reward, record);
  }

  // The calls without repeats of the same step in a row.
  std::vector<std::string> runs() const {
    // Compares with the last name kept, not with all earlier ones, so a step that comes back after
    // another appears again: settle, settle, record, settle becomes settle, record, settle.
    std::vector<std::string> out;
    for (const std::string& call : calls) {
      if (out.empty() || out.back() != call) out.push_back(call);
    }
    return out;
  }

 private:
  // Hands `result` back so that a bool step can be recorded and returned in one expression; the
  // void steps ignore the default.
  bool note(const std::string& name, bool result = true) {
    calls.push_back(name);
    return result;
  }
};

// A full table of human seats whose match just ended: seat i placed i + 1.
// Players a and b are online; the others have accounts and are away.
class RatedFinish : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Первая"));
    b = &rig.sign_in(LiveRig::hello(TestClient::token('b'), "Второй"));
    // Keys for 'a' to 'h'. The index in `users` is also the seat number, so users[0] is the player
    // behind `a` and users[1] the one behind `b`.
    for (char digit = 'a'; digit < 'a' + 8; ++digit) users.push_back(TestClient::key_of(digit));
    // The first two accounts come from the sign-ins above, so the loop starts at 2.
    for (std::size_t i = 2; i < users.size(); ++i) {
      AccountRecord account;
      account.nick = "Игрок" + std::to_string(i);
      rig.server->state().accounts.put(users[i], account);
    }
  }
  LiveTableService* tables() { return test::service_of<LiveTableService>(*rig.server); }

  // Seats `count` of the users (6 for a team table) at a table that is over.
  Table& seat_table(std::size_t count = 8, bool cup = false) {
    // Needs a started server that already holds the accounts of the seated users. `count` must not
    // exceed the eight users, since the range is cut from `users` without a check.
    auto owned = std::make_unique<Table>(rig.server->clock());
    Value accounts = make_dict();
    std::vector<std::string> seated(users.begin(), users.begin() + static_cast<std::ptrdiff_t>(count));
    for (const std::string& key : seated) accounts[key] = Value{{"nick", rig.server->state().accounts.at(key).nick}};
    owned->create(TABLE_ID, seated, accounts, cup, 4242, false);
    // Taken before the move: adopt() receives the pointer while the table keeps its heap address.
    // The reference must not be used after the finish, which removes the table.
    Table& table = *owned;
    tables()->adopt(std::move(owned));
    for (const std::string& key : seated) rig.server->state().membership[key] = TABLE_ID;
    for (int i = 0; i < table.seat_count(); ++i) {
      table.participant(i).placement = i + 1;
      table.participant(i).extra["points"] = Table::POINTS[static_cast<std::size_t>(i % 8)];
      // The inactivity test turns this mark off for one seat.
      table.seat(i)["participated"] = true;
    }
    // The table is not polled between here and finish(), so a test can still set teams, flags or
    // seats through the returned reference.
    table.d["phase"] = "finished";
    return table;
  }
  // The next poll finishes the table; its packets leave after the checkpoint.
  void finish() { rig.pump_frames(4); }
  // Refers into the live server state, so the result must not be kept across a crash or restart.
  const Value& history(std::size_t seat) { return rig.server->state().accounts.at(users[seat]).history; }

  LiveRig rig;
  // Not owned here: both point at clients of the rig and are reset by the tests that restart the
  // server.
  TestClient* a = nullptr;
  TestClient* b = nullptr;
  std::vector<std::string> users;
};

TEST_F(RatedFinish, EverySeatGetsItsRecordRatingAndChronicleAndTheOnlineOnesTheirPacket) {
  seat_table();
  finish();
  EXPECT_EQ(tables()->table(TABLE_ID), nullptr);
  EXPECT_TRUE(rig.server->state().membership.empty());
  for (std::size_t seat = 0; seat < users.size(); ++seat) {
    SCOPED_TRACE(seat);
    ASSERT_EQ(history(seat).size(), 1u);
    const Value& record = history(seat)[0];
    const int64_t place = static_cast<int64_t>(seat) + 1;
    EXPECT_EQ(record["id"], TABLE_ID);
    EXPECT_EQ(record["place"], place);
    // The change falls by 10 with each place: 45 - 10 * 1 = 35 for the first, 45 - 10 * 8 = -35
    // for the last, so the eight changes add up to zero.
    EXPECT_EQ(record["rating_delta"], 45 - 10 * place);
    EXPECT_EQ(rig.server->state().accounts.at(users[seat]).rating, 1000 + 45 - 10 * place);
    // First place outside a cup is not a win, so this holds for seat 0 too.
    EXPECT_FALSE(record["won"].get<bool>());
    EXPECT_FALSE(record.contains("inactive"));
    const std::vector<std::string> order = {"id", "cup", "teams", "place", "points", "date", "rounds", "won",
                                            "standings", "hero", "technical"};
    std::size_t k = 0;
    // Walks the record in its stored key order and compares the first eleven names. Keys behind
    // them, such as rating_delta, may follow in any order.
    for (const auto& [name, value] : record.items()) {
      if (k < order.size()) {
        EXPECT_EQ(name, order[k++]);
      }
    }
    const Value& standings = record["standings"];
    ASSERT_EQ(standings.size(), 8u);
    // Rows are sorted by place whichever seat owns the record, so all eight records list 1 to 8.
    for (std::size_t row = 0; row < standings.size(); ++row) EXPECT_EQ(standings[row]["place"], row + 1);
    const Value& chronicle = rig.server->state().accounts.at(users[seat]).rest["chronicle"];
    EXPECT_EQ(chronicle["id"], TABLE_ID);
    EXPECT_FALSE(chronicle["cup"].get<bool>());
  }
  const Value* packet = last_match(*a);
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ((*packet)["phase"], "finished");
  EXPECT_EQ((*packet)["rating_delta"], 35);
  EXPECT_EQ((*packet)["record"]["id"], TABLE_ID);
  EXPECT_EQ((*packet)["match_history"].size(), 1u);
  EXPECT_TRUE(packet->contains("league"));
  EXPECT_EQ((*last_match(*b))["rating_delta"], 25);
}

// Every account the finish wrote to was marked for the checkpoint: the
// checkpoint made from the cached entries is the whole state's encoding.
TEST_F(RatedFinish, TheCheckpointCacheHoldsEveryAccountTheFinishChanged) {
  // Solo and team tables leave different chronicles in the accounts, so both kinds are finished.
  for (const bool teams : {false, true}) {
    SCOPED_TRACE(teams);
    Table& table = seat_table(teams ? 6 : 8);
    if (teams) {
      table.d["teams"] = true;
      table.d["winner"] = 1;
      table.d["archive"] = Value::array({Value{{"round", 1}}});
    }
    finish();
    ASSERT_EQ(tables()->table(TABLE_ID), nullptr);
    ServerState& state = rig.server->state();
    // Both encodings must use the same generation, or their bytes would differ for a reason
    // unrelated to the accounts.
    const std::string generation(32, '0');
    std::string buffer;
    // An account changed without being marked would keep its old bytes in this cached encoding and
    // differ from the one built from the state below.
    ASSERT_TRUE(CheckpointEncoder::encode(state, generation, buffer).ok);
    const Bytes whole = ValueCodec::encode(ServerCheckpoint::to_value(state, generation));
    std::string payload;
    std::string why;
    // The buffer is framed for the file, so the payload has to be taken out before it can be
    // compared with the plain encoding.
    ASSERT_TRUE(CheckpointFile::unframe(buffer, payload, why)) << why;
    EXPECT_TRUE(payload == std::string(reinterpret_cast<const char*>(whole.data()), whole.size()));
    // The second pass uses the same table id; with the histories left in place its results would
    // count as already booked.
    for (const std::string& key : users) state.accounts.edit(key)->history = make_array();
  }
}

TEST_F(RatedFinish, TheRecordsSurviveACrashRightAfterTheFinish) {
  seat_table();
  finish();
  // The packet waits for the checkpoint, so its arrival shows that the records were on disk before
  // the crash.
  ASSERT_NE(last_match(*a), nullptr);
  a = b = nullptr;
  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok);
  for (std::size_t seat = 0; seat < users.size(); ++seat) {
    ASSERT_EQ(history(seat).size(), 1u);
    // Same scale counted from seat 0: seat 0 has 35, seat 7 has 35 - 70 = -35.
    EXPECT_EQ(history(seat)[0]["rating_delta"], 35 - 10 * static_cast<int64_t>(seat));
  }
  EXPECT_TRUE(rig.server->state().tables.empty());
}

// Every step of the finish's checkpoint fails in turn: no finished packet
// leaves while it fails, and after a crash the restarted server holds every
// record exactly once, whether the table was finished before the crash or
// is finished again after it.
TEST_F(RatedFinish, AFinishSurvivesACheckpointFailureAtEveryStep) {
  // A failed ASSERT returns from the test at once. The destructor still clears the fault then, so
  // later tests can write their files.
  struct FaultGuard {
    ~FaultGuard() { FileIO::clear_fault(); }
  } guard;
  for (const auto point : {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write, FileIO::FaultPoint::sync,
                           FileIO::FaultPoint::rename, FileIO::FaultPoint::folder_sync}) {
    SCOPED_TRACE(static_cast<int>(point));
    // The server is stopped before its folder is emptied, so it cannot write old state back, and
    // each fault point starts from nothing.
    rig.crash();
    for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path())) {
      std::filesystem::remove_all(entry.path());
    }
    ASSERT_EQ(rig.start(), Error::ok);
    a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Первая"));
    // Only `a` signs in here, so the blank accounts start at index 1 and not at 2 as in SetUp().
    for (std::size_t i = 1; i < users.size(); ++i) rig.server->state().accounts.put(users[i], AccountRecord{});
    seat_table();
    // Puts the unfinished table on disk while writing still works. Without it, a restart after the
    // failed checkpoint would have no table to finish.
    rig.server->save();
    FileIO::inject_fault(point);
    finish();
    // No match packet, or one from an earlier phase, is fine; a finished one would announce a
    // result that is not yet stored.
    EXPECT_EQ(last_match(*a) == nullptr || (*last_match(*a))["phase"] != "finished", true);
    // The fault stays active until the server is gone, since clearing it sooner could let a
    // repeated checkpoint succeed. It has to be cleared before the restart, which needs working
    // files.
    rig.crash();
    FileIO::clear_fault();
    ASSERT_EQ(rig.start(), Error::ok) << testing::PrintToString(rig.log.errors);
    // A table restored unfinished is held for its players, then finished.
    const bool restored = tables()->table(TABLE_ID) != nullptr;
    // When the finished state did reach the disk, the table is already gone and the condition
    // holds from the start. `restored` tells the two cases apart in a failure message.
    ASSERT_TRUE(rig.pump_until([&] { return tables()->table(TABLE_ID) == nullptr; }, 0.5, 400)) << restored;
    rig.pump_frames(2);
    for (std::size_t seat = 0; seat < users.size(); ++seat) {
      // Nobody was told the outcome, so the finish after the restart decides it
      // (the absent players may have lost by then); it is booked exactly once.
      ASSERT_EQ(history(seat).size(), 1u) << seat;
      EXPECT_EQ(history(seat)[0]["id"], TABLE_ID);
      // Ties the rating to the single record: a change of -15 booked twice would leave 970 instead
      // of 985.
      EXPECT_EQ(rig.server->state().accounts.at(users[seat]).rating,
                1000 + history(seat)[0]["rating_delta"].get<int64_t>());
    }
  }
}

TEST_F(RatedFinish, CallsTheServicesInTheirOrder) {
  const Server& server = *rig.server;
  auto owned = std::make_unique<RecordingSteps>(
      *rig.server, RatedFinishSteps::Links{*test::service_of<QueueService>(server),
                                           *test::service_of<ReunionService>(server),
                                           *test::service_of<SeasonService>(server)});
  // set_finish_steps() takes ownership, so this reference is what remains for reading the calls
  // afterwards.
  RecordingSteps& steps = *owned;
  tables()->set_finish_steps(std::move(owned));
  seat_table();
  finish();
  // Covers the steps ahead of the seats and the first pass through the seat steps. What lies
  // between this and the tail is not compared, because the seat steps repeat there.
  const std::vector<std::string> expected = {"inactive", "measure", "settled", "sync", "shadow_match",
                                             // seat by seat
                                             "contribution", "record", "clan_record", "settle"};
  const std::vector<std::string> runs = steps.runs();
  ASSERT_GE(runs.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  // The last settle ends the seat steps; the table and the match are closed after it, and the
  // accounts remember the result last. runs() folds consecutive remember calls into one.
  const std::vector<std::string> tail = {"settle", "finish_table", "finish_match", "remember"};
  EXPECT_EQ(std::vector<std::string>(runs.end() - static_cast<std::ptrdiff_t>(tail.size()), runs.end()), tail);
}

TEST_F(RatedFinish, AScheduledCupTableCrownsItsWinnerAndAGrandPoolTableNobody) {
  struct Case {
    const char* name;
    bool grand;
  };
  for (const Case c : {Case{"scheduled cup", false}, Case{"grand pool", true}}) {
    SCOPED_TRACE(c.name);
    // Both cases reuse the table id, so the earlier records are removed first.
    for (std::size_t seat = 0; seat < users.size(); ++seat) rig.server->state().accounts.edit(users[seat])->history = make_array();
    // Packets pile up over both cases, so the count is compared with its value before this table.
    const int before = a->count("match");
    Table& table = seat_table(8, true);
    // Both tables carry the cup mark; this entry alone decides between a crowned winner and none.
    if (c.grand) table.d["series"] = "grand1";
    finish();
    EXPECT_EQ(history(0)[0]["won"].get<bool>(), !c.grand);
    EXPECT_TRUE(history(0)[0]["cup"].get<bool>());
    EXPECT_FALSE(history(1)[0]["won"].get<bool>());
    EXPECT_EQ(rig.server->state().accounts.at(users[0]).rest["chronicle"]["cup"], true);
    // A grand cup's players hear of the end from their cup.
    EXPECT_EQ(a->count("match") > before, !c.grand);
  }
}

TEST_F(RatedFinish, AnInactiveSeatIsMarkedAndEarnsNothing) {
  Table& table = seat_table();
  table.seat(0)["participated"] = false;
  table.seat(0)["choice_seconds"] = 12.0;
  // First place would bring an active seat 35 points. The checks below show that inactivity takes
  // away the win, the gain and the reward.
  table.participant(0).placement = 1;
  finish();
  const Value& record = history(0)[0];
  EXPECT_TRUE(record["inactive"].get<bool>());
  EXPECT_FALSE(record["won"].get<bool>());
  EXPECT_LE(record["rating_delta"].get<int64_t>(), 0);
  EXPECT_FALSE(record.contains("clan_result"));
  EXPECT_TRUE(record["reward"]["withheld"].get<bool>());
  EXPECT_EQ(rig.server->metrics().inactive, 1);
}

TEST_F(RatedFinish, ARecordAlreadyInTheHistoryIsNotStoredTwiceAndEarnsNothingMore) {
  AccountRecord& account = *rig.server->state().accounts.edit(users[3]);
  // The matching id marks the table as already booked for seat 3. Otherwise fourth place would
  // bring 45 - 40 = 5 points and a rating of 1005.
  account.history.push_back({{"id", TABLE_ID}, {"place", 4}});
  seat_table();
  finish();
  const Value& kept = history(3);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_FALSE(kept[0].contains("reward"));
  EXPECT_FALSE(kept[0].contains("rating_delta"));
  EXPECT_FALSE(rig.server->state().accounts.at(users[3]).rest.contains("chronicle"));
  EXPECT_EQ(rig.server->state().accounts.at(users[3]).rating, 1000);
}

TEST_F(RatedFinish, TablesWithComputerSeatsOrFriendsAreNeverRated) {
  struct Case {
    const char* name;
    const char* key;
  };
  // Either flag by itself switches the rating off.
  for (const Case c : {Case{"friendly", "friendly"}, Case{"filled", "filled"}}) {
    SCOPED_TRACE(c.name);
    Table& table = seat_table();
    table.d[c.key] = true;
    finish();
    EXPECT_EQ(tables()->table(TABLE_ID), nullptr);
    for (std::size_t seat = 0; seat < users.size(); ++seat) EXPECT_TRUE(history(seat).empty());
    // The packet states a change of 0 instead of leaving the key out.
    EXPECT_EQ((*last_match(*a))["rating_delta"], 0);
  }
}

// A team cup final: seats 0–2 won; seat 4 was out again without ever showing up.
TEST_F(RatedFinish, ATeamCupFinalCrownsTheWinnersAndARepeatedAbsenceCountsForNothing) {
  // Listing users[4] before the finish makes the absence of seat 4 a repeated one. Seat 5 is
  // absent too but not listed, so its record carries no repeat mark.
  Value series{{"id", "s1"}, {"continuing", Value{{users[4], true}}}};
  rig.server->state().team_series["s1"] = series;
  const int before = a->count("match");
  Table& table = seat_table(6);
  table.d["teams"] = true;
  // Team 0 is seats 0 to 2 and team 1 is seats 3 to 5.
  table.d["winner"] = 0;
  table.d["archive"] = make_array();
  table.d["team_series"] = "s1";
  table.d["team_stage"] = 2;
  table.seat(4)["technical"] = true;
  table.seat(4)["present"] = false;
  table.seat(5)["technical"] = true;  // out, but for the first time
  finish();
  for (std::size_t seat = 0; seat < 6; ++seat) {
    SCOPED_TRACE(seat);
    const Value& record = history(seat)[0];
    // The team result replaces the placements 1 to 6 from seat_table(): the winners share place 1,
    // the losers place 2.
    EXPECT_EQ(record["place"], seat < 3 ? 1 : 2);
    EXPECT_EQ(record["won"].get<bool>(), seat < 3);
    EXPECT_TRUE(record["cup"].get<bool>());
    EXPECT_EQ(record["team_series"], "s1");
    EXPECT_EQ(record.contains("technical_repeat"), seat == 4);
  }
  const Value& repeat = history(4)[0];
  EXPECT_EQ(repeat["rating_delta"], 0);
  EXPECT_FALSE(repeat.contains("reward"));
  EXPECT_FALSE(rig.server->state().accounts.at(users[4]).rest.contains("team_chronicle"));
  EXPECT_EQ(rig.server->state().accounts.at(users[4]).rating, 1000);
  // The standings row says so too.
  bool flagged = false;
  for (const Value& row : repeat["standings"]) flagged = flagged || row["technical_repeat"].get<bool>();
  EXPECT_TRUE(flagged);
  // The first-time absentee is now remembered; the winners get their team chronicle.
  EXPECT_TRUE(rig.server->state().team_series["s1"]["continuing"].contains(users[5]));
  const Value& chronicle = rig.server->state().accounts.at(users[0]).rest["team_chronicle"];
  EXPECT_EQ(chronicle["player_id"], 0);
  Bytes plain;
  // The rounds were encoded and then compressed, so reading them back goes the other way:
  // decompress to the recorded size, then decode.
  ASSERT_EQ(Deflate::decompress(chronicle["data"].get_binary(), static_cast<std::size_t>(chronicle["size"].get<int64_t>()), plain),
            Error::ok);
  Value rounds;
  ASSERT_EQ(ValueCodec::decode(plain, rounds), Error::ok);
  EXPECT_TRUE(rounds.is_array());
  EXPECT_EQ(a->count("match"), before);  // a cup table sends no finished packet
}

// Every trio of a finished 3 × 3 match is offered to stay together; the
// finished packet carries the offer.
TEST_F(RatedFinish, ATeamMatchOffersEachTrioToStayTogether) {
  // The index in `online` equals the seat: `a` and `b` are 0 and 1, and the loop adds the clients
  // for seats 2 to 5.
  std::vector<TestClient*> online = {a, b};
  for (char digit = 'c'; digit < 'g'; ++digit) {
    online.push_back(&rig.sign_in(LiveRig::hello(TestClient::token(digit), std::string("Игрок") + digit)));
  }
  Table& table = seat_table(6);
  table.d["teams"] = true;
  table.d["winner"] = 1;
  table.d["archive"] = make_array();
  finish();
  const TeamReunion& reunion = *test::service_of<TeamReunion>(*rig.server);
  for (std::size_t seat = 0; seat < 6; ++seat) {
    SCOPED_TRACE(seat);
    const ReunionOffer* offer = reunion.offer_of(users[seat]);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->id, TABLE_ID);
    // The first member tells the trios apart: users[0] for seats 0 to 2, users[3] for seats 3 to
    // 5.
    EXPECT_EQ(offer->members[0], users[seat < 3 ? 0 : 3]);
    const Value* packet = last_match(*online[seat]);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ((*packet)["regroup"]["id"], TABLE_ID);
    EXPECT_EQ((*packet)["regroup"]["left"], 60);
    EXPECT_EQ((*packet)["rating_delta"], seat < 3 ? -15 : 15);
  }
  // Both offers carry the same table id, so the pointers are compared to show that each trio has
  // its own.
  EXPECT_NE(reunion.offer_of(users[0]), reunion.offer_of(users[3]));
}

// A cup holds the main slot against later solo matches. solo1 starts there, cup1 pushes it to
// solo_chronicle, solo2 replaces it there, and cup2 replaces cup1 while solo2 stays.
TEST(RememberChronicle, KeepsTheLatestCupAndTheLatestSoloChronicle) {
  AccountRecord account;
  const Value solo1{{"id", "m1"}, {"cup", false}};
  const Value cup1{{"id", "c1"}, {"cup", true}};
  const Value solo2{{"id", "m2"}, {"cup", false}};
  const Value cup2{{"id", "c2"}, {"cup", true}};
  LiveTableService::_remember_chronicle(account, solo1);
  EXPECT_EQ(account.rest["chronicle"], solo1);
  LiveTableService::_remember_chronicle(account, cup1);
  EXPECT_EQ(account.rest["chronicle"], cup1);
  EXPECT_EQ(account.rest["solo_chronicle"], solo1);
  LiveTableService::_remember_chronicle(account, solo2);
  EXPECT_EQ(account.rest["chronicle"], cup1);
  EXPECT_EQ(account.rest["solo_chronicle"], solo2);
  LiveTableService::_remember_chronicle(account, cup2);
  EXPECT_EQ(account.rest["chronicle"], cup2);
  EXPECT_EQ(account.rest["solo_chronicle"], solo2);
}

}  // namespace
}  // namespace velkor
