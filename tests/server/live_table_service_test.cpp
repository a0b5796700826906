#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "catalog/game_database.h"
#include "live_rig.h"
#include "server/checkpoint_file.h"
#include "server/services/live_table_service.h"
#include "server/table.h"
#include "server/table_journal.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::TestClient;

const std::string KEY_A = TestClient::key_of('a');
const std::string KEY_B = TestClient::key_of('b');
constexpr const char* TABLE_ID = "f00dfeedf00dfeedf00dfeed";

// The last message of that type a client got; null when none.
Value latest(const TestClient& client, std::string_view type) {
  const Value* found = test::last_of(client, type);
  return found == nullptr ? Value() : *found;
}

// Two signed-in players at a friendly table of two, which the server runs.
class LiveTables : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Первая"));
    b = &rig.sign_in(LiveRig::hello(TestClient::token('b'), "Второй"));
    ASSERT_EQ(a->count("welcome"), 1);
    ASSERT_EQ(b->count("welcome"), 1);
    auto table = std::make_unique<Table>(rig.server->clock());
    Value accounts{{KEY_A, Value{{"nick", "Первая"}}}, {KEY_B, Value{{"nick", "Второй"}}}};
    table->create(TABLE_ID, {KEY_A, KEY_B}, accounts, false, 31337, true);
    tables()->adopt(std::move(table));
    rig.server->state().membership[KEY_A] = TABLE_ID;
    rig.server->state().membership[KEY_B] = TABLE_ID;
    play_frames(2, 0.05);
  }
  LiveTableService* tables() { return test::service_of<LiveTableService>(*rig.server); }
  Table& table() { return *tables()->table(TABLE_ID); }
  // A's request for its seat, numbered after the last it was answered.
  Value action(std::string_view verb, const Value& value) {
    const Value& seat = table().seat(0);
    return Value{{"type", "action"}, {"id", TABLE_ID},         {"n", get_int(seat, "last", 0) + 1},
                 {"turn", table().turn()}, {"rev", get_int(seat, "rev", 0)}, {"verb", std::string(verb)},
                 {"value", value}};
  }
  // Polls with `dt` per frame until `done`, the connected players answering
  // every packet with a pong as their clients do.
  template <class Done>
  bool play_until(Done done, double dt = 0.0, int max_frames = 4000) {
    return rig.pump_until(
        [&] {
          for (TestClient* client : {a, b}) {
            if (client != nullptr && client->is_open()) client->send(test::request("pong"));
          }
          return done();
        },
        dt, max_frames);
  }
  void play_frames(int frames, double dt) {
    int n = 0;
    play_until([&] { return ++n >= frames; }, dt, frames + 1);
  }
  // The crash: the server is gone without its stop, then starts again.
  void restart() {
    a = nullptr;
    b = nullptr;
    rig.crash();
    ASSERT_EQ(rig.start(), Error::ok);
  }

  LiveRig rig;
  TestClient* a = nullptr;
  TestClient* b = nullptr;
};

TEST_F(LiveTables, SeatedPlayersGetClocksAndPhaseSnapshots) {
  ASSERT_TRUE(play_until([&] { return a->count("clock") > 0 && b->count("clock") > 0; }, 0.1));
  const Value clock = latest(*a, "clock");
  EXPECT_EQ(clock["id"], TABLE_ID);
  EXPECT_EQ(clock["paused"], false);
  // The hero choice runs out: the shop's snapshot reaches both seats.
  ASSERT_TRUE(play_until([&] { return get_string(latest(*b, "match"), "phase", "") == "shop"; }, 0.5));
  EXPECT_EQ(latest(*a, "match")["player_id"], 0);
  EXPECT_EQ(latest(*b, "match")["player_id"], 1);
  EXPECT_EQ(latest(*b, "match")["friendly"], true);
}

TEST_F(LiveTables, AnAnsweredCommandSurvivesACrash) {
  const std::string hero(GameDatabase::HERO_ORDER[5]);
  a->send(action("hero", hero));
  ASSERT_TRUE(play_until([&] { return latest(*a, "match").contains("answer"); }));
  const Value snap = latest(*a, "match");
  EXPECT_EQ(snap["answer"]["ok"], true);
  EXPECT_EQ(snap["answer"]["receipt"], std::string(TABLE_ID) + "/0/1");
  EXPECT_EQ(snap["participants"][0]["hero_id"], hero);

  restart();
  ASSERT_NE(tables()->table(TABLE_ID), nullptr);
  EXPECT_EQ(table().participant(0).hero_id, hero);
  EXPECT_EQ(get_int(table().seat(0), "last", 0), 1);
  EXPECT_EQ(rig.server->state().membership.at(KEY_A), TABLE_ID);
}

TEST_F(LiveTables, APhaseStepSeenByThePlayersSurvivesACrash) {
  ASSERT_TRUE(play_until([&] { return get_string(latest(*a, "match"), "phase", "") == "shop"; }, 0.5));
  const Value seen = latest(*a, "match");
  restart();
  EXPECT_EQ(table().phase(), "shop");
  EXPECT_EQ(table().turn(), seen["turn"]);
  EXPECT_EQ(table().snapshot(0)["participants"], seen["participants"]);
}

TEST_F(LiveTables, APhaseStepIsJournaledWithoutRewritingTheCheckpoint) {
  // Small frames, so that the periodic full checkpoint falls elsewhere.
  ASSERT_EQ(table().phase(), "hero");
  const int64_t batches = rig.server->metrics().table_batches;
  ASSERT_TRUE(play_until([&] { return table().phase() == "shop"; }, 0.05));
  EXPECT_GT(rig.server->metrics().table_batches, batches);
  Value saved;
  std::string why;
  ASSERT_EQ(CheckpointFile::read(rig.checkpoint(), saved, why), Error::ok) << why;
  EXPECT_EQ(get_string(saved["tables"][TABLE_ID]["table"], "phase", ""), "hero");
  TableJournal journal;
  ASSERT_TRUE(journal.recover(TableJournal::path_for(rig.checkpoint()), saved, why)) << why;
  EXPECT_EQ(get_string(saved["tables"][TABLE_ID]["table"], "phase", ""), "shop");
  EXPECT_EQ(saved["tables"][TABLE_ID]["table"], table().d);
}

TEST_F(LiveTables, ARestoredTableWaitsForItsPlayersOrSixtySeconds) {
  play_frames(2, 0.05);
  ASSERT_TRUE(rig.server->stop());
  restart();
  const double left = table().left();
  ASSERT_TRUE(rig.server->table_held(TABLE_ID));
  a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Первая"));
  ASSERT_TRUE(play_until([&] { return a->count("clock") > 0; }, 0.1));
  EXPECT_EQ(latest(*a, "clock")["paused"], true);
  EXPECT_DOUBLE_EQ(table().left(), left);  // held: no time passes
  b = &rig.sign_in(LiveRig::hello(TestClient::token('b'), "Второй"));
  ASSERT_TRUE(play_until([&] { return !rig.server->table_held(TABLE_ID); }, 0.05));
  ASSERT_TRUE(play_until([&] { return latest(*b, "clock")["paused"] == false; }, 0.05));
  EXPECT_LT(table().left(), left);
}

TEST_F(LiveTables, AHeldTableWaitsOnlyForItsPlayersStillInTheGame) {
  Value& out = rig.server->state().tables.at(TABLE_ID).edit_game()["participants"][1];
  out["eliminated"] = true;
  out["hp"] = 0.0;
  rig.server->save();
  restart();
  ASSERT_TRUE(rig.server->table_held(TABLE_ID));
  a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Первая"));
  EXPECT_TRUE(play_until([&] { return !rig.server->table_held(TABLE_ID); }, 0.05, 40));
}

TEST_F(LiveTables, AHeldTableGoesOnAfterItsHoldWithoutItsPlayers) {
  ASSERT_TRUE(rig.server->stop());
  restart();
  ASSERT_TRUE(rig.server->table_held(TABLE_ID));
  play_frames(100, 0.5);
  EXPECT_TRUE(rig.server->table_held(TABLE_ID));
  play_frames(30, 0.5);
  EXPECT_FALSE(rig.server->table_held(TABLE_ID));
  play_frames(50, 0.5);
  EXPECT_NE(table().phase(), "hero");
}

// `n`, `turn` and `rev` that are numbers are answered whatever their value:
// a request number that is not whole names no match, a turn or revision that
// is not whole differs from the table's and is refused with a receipt; only
// a field that is no number at all makes the request unanswerable.
TEST_F(LiveTables, ASeatActionWithNumbersThatAreNotWholeIsAnswered) {
  const std::string hero(GameDatabase::HERO_ORDER[5]);
  const std::string receipt_head = std::string(TABLE_ID) + "/0/";
  struct Case {
    const char* what;
    const char* field;
    std::function<Value()> value;
    bool answered;
    const char* message;  // "" for a success
    bool receipt;
  };
  const std::vector<Case> cases = {
      {"turn as an equal real", "turn", [&] { return Value(static_cast<double>(table().turn())); }, true, "", true},
      {"n 4.5", "n", [] { return Value(4.5); }, true, "Матч не найден", false},
      {"turn and a half", "turn", [&] { return Value(static_cast<double>(table().turn()) + 0.5); }, true,
       "Этап или витрина изменились", true},
      {"rev 0.5", "rev", [] { return Value(0.5); }, true, "Этап или витрина изменились", true},
      {"turn as text", "turn", [&] { return Value(std::to_string(table().turn())); }, false, "", false},
      {"rev missing", "rev", [] { return Value(); }, false, "", false},
  };
  for (const Case& c : cases) {
    Value request = action("hero", hero);
    if (c.value().is_null()) {
      request.erase(c.field);
    } else {
      request[c.field] = c.value();
    }
    const int64_t n = get_int(request, "n", 0);
    const int before = a->count("match");
    a->send(request);
    const bool got = play_until([&] { return a->count("match") > before; }, 0.0, c.answered ? 400 : 30);
    ASSERT_EQ(got, c.answered) << c.what;
    if (!got) continue;
    const Value answer = latest(*a, "match")["answer"];
    if (*c.message == '\0') {
      EXPECT_EQ(answer["ok"], true) << c.what;
    } else {
      EXPECT_EQ(answer["ok"], false) << c.what;
      EXPECT_EQ(answer["message"], c.message) << c.what;
    }
    if (c.receipt) {
      EXPECT_EQ(answer["receipt"], receipt_head + std::to_string(n)) << c.what;
    } else {
      EXPECT_FALSE(answer.contains("receipt")) << c.what;
    }
  }
}

// Every file of the data folder but the lock, by name, with its bytes.
std::map<std::string, std::string> folder_files(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::vector<std::string> names;
  EXPECT_EQ(FileIO::list(folder, names), Error::ok);
  for (const std::string& name : names) {
    if (name == Server::LOCK) continue;
    EXPECT_EQ(FileIO::read(folder / name, FileIO::DEFAULT_READ_CAP, files[name]), Error::ok) << name;
  }
  return files;
}

// A saved table that fails its checks refuses the whole start: run, it
// would hold its players for ever; kept, it would lock them out.
struct Damage {
  const char* what;
  void (*apply)(TableCheckpoint&);
  const char* check;
};

class DamagedTable : public LiveTables, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedTable, RefusesTheStartNamingTheTableAndLeavesTheFilesAlone) {
  GetParam().apply(rig.server->state().tables.at(TABLE_ID));
  rig.server->save();
  ASSERT_FALSE(rig.server->disk_error());
  const std::filesystem::path folder = rig.checkpoint().parent_path();
  const std::map<std::string, std::string> before = folder_files(folder);
  a = nullptr;
  b = nullptr;
  rig.crash();
  EXPECT_EQ(rig.start(), Error::corrupt_file);
  EXPECT_FALSE(rig.server->listening());
  EXPECT_TRUE(rig.log.has_error(std::string("table ") + TABLE_ID + " failed its check of " + GetParam().check))
      << GetParam().what;
  EXPECT_EQ(folder_files(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    LiveTables, DamagedTable,
    testing::Values(
        Damage{"round 31", [](TableCheckpoint& t) { t.edit_game()["round"] = 31; }, "the round"},
        Damage{"round 3.5", [](TableCheckpoint& t) { t.edit_game()["round"] = 3.5; }, "the round"},
        Damage{"awakening 3", [](TableCheckpoint& t) { t.edit_game()["participants"][0]["awakening"] = 3; },
               "the seat rows"},
        Damage{"a short hidden-card key",
               [](TableCheckpoint& t) { t.edit_table()["mystery_key"] = Value::binary(Bytes(31, 1)); },
               "the hidden-card key"}));

// A computer-filled table whose one human is out: it plays on silently.
TEST(LiveTablesFilled, OnlyComputerSeatsLeftRunSilentlyToTheFinish) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient* a = &rig.sign_in(LiveRig::hello(TestClient::token('a'), "Первая"));
  const std::string id = "0123456789abcdef01234567";
  std::vector<std::string> users = {KEY_A};
  Value accounts{{KEY_A, Value{{"nick", "Первая"}}}};
  for (int i = 1; i < 8; ++i) {
    users.push_back("cpu:" + id + ":" + std::to_string(i));
    accounts[users.back()] = Value{{"nick", "Бот · " + std::to_string(i)}, {"bot", true}};
  }
  auto owned = std::make_unique<Table>(rig.server->clock());
  owned->create(id, users, accounts, false, 5150, false);
  Table& table = *owned;
  auto* tables = test::service_of<LiveTableService>(*rig.server);
  tables->adopt(std::move(owned));
  rig.server->state().membership[KEY_A] = id;
  const auto pong_until = [&](auto done) {
    return rig.pump_until(
        [&] {
          if (a->is_open()) a->send(test::request("pong"));
          return done();
        },
        0.25, 20000);
  };
  ASSERT_TRUE(pong_until([&] { return get_string(latest(*a, "match"), "phase", "") == "shop"; }));
  // The human is out: from the next phase step on the computers play alone.
  table.participant(0).hp = 0.0;
  table.participant(0).eliminated = true;
  table.participant(0).elimination_round = table.game.round - 1;
  // The computers are near their end, so that the match closes in a few rounds.
  for (int i = 1; i < 8; ++i) {
    table.participant(i).hp = 1.0;
    table.seat(i)["hp_raw"] = 1.0;
  }
  table.d["left"] = 0.1;
  ASSERT_TRUE(pong_until([&] { return table.left() <= Table::BOTS_ONLY_PHASE && table.turn() > 3; }));
  const int snapshots = a->count("match");
  const Value seen = latest(*a, "clock");
  ASSERT_TRUE(pong_until([&] { return tables->table(id) == nullptr; }));
  EXPECT_EQ(a->count("match"), snapshots + 1);  // the finished packet only
  const Value finished = latest(*a, "match");
  EXPECT_EQ(finished["phase"], "finished");
  EXPECT_EQ(finished["rating_delta"], 0);
  // Every clock of the silent run repeated the one the player last saw.
  for (const Value& message : a->received) {
    if (get_string(message, "type", "") == "clock" && message["turn"] > seen["turn"]) ADD_FAILURE() << message;
  }
  EXPECT_TRUE(rig.server->state().membership.empty());
}

}  // namespace
}  // namespace velkor
