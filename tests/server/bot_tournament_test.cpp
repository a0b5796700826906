/*
 * Plays whole matches between a real server and bot clients over loopback, all in one thread.
 * BotTournament builds and starts the server, start_bots() connects the players, and run_until()
 * moves everything forward in equal steps until a condition holds. Between steps nothing else
 * runs, so a test may read or change server state directly. The bots keep their own counts of
 * duels, checked rounds, mismatches and refusals, and the tests judge the match by them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/temp_folder.h"
#include "net/testing/bot_player.h"
#include "server/server_assembly.h"
#include "server/services/live_table_service.h"
#include "server/table.h"
#include "server/team_table.h"
#include "server_rig.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

using test::CapturedLog;

// The server exactly as velkor-server makes it, in this process, with bots
// on loopback links. One loop polls the server and every bot with the same
// synthetic step, so a whole tournament's minutes pass in seconds.
class BotTournament {
 public:
  // A quarter of a second is exactly 250 ms, so the bots' integer clock loses nothing to rounding.
  // The default 40000 steps cover 10000 synthetic seconds.
  static constexpr double STEP = 0.25;

  explicit BotTournament(int bots, ServerSwitches::Settings settings = {}, bool teams = false) {
    server = ServerAssembly::build(loop, log.log(), [this] { return ticks; }, {}, clock);
    // Switches go in before start(), and port 0 lets the system pick a free port, which is read
    // back for the bots' address. The result is kept in `started` because a constructor cannot use
    // ASSERT macros; each test asserts it first.
    server->apply_switches(settings);
    started = server->start(0, "127.0.0.1", folder.file("velkor_server.bin")) == Error::ok;
    const std::string url = "ws://127.0.0.1:" + std::to_string(server->port());
    for (int i = 0; i < bots; ++i) {
      BotPlayer::Options options;
      options.url = url;
      options.nick = "Бот " + std::to_string(i + 1);
      // The key is derived from the bot's index, so table_of() can work out the same account later
      // without asking the bot.
      options.device_key = Crypto::sha256_hex("bot " + std::to_string(i));
      options.teams = teams;
      players.push_back(std::make_unique<BotPlayer>(loop, options, [this] { return ms; }, clock));
    }
  }
  ~BotTournament() {
    // Bots go before the server, and both go before the loop, log and clock they were built with.
    players.clear();
    server.reset();
  }

  void start_bots() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    for (auto& bot : players) ASSERT_EQ(bot->start(), Client::StartResult::ok);
  }
  // Steps until `done` holds; bounded in steps and wall time.
  bool run_until(const std::function<bool()>& done, int max_steps = 40000) {
    // Synthetic time can run without progress if a link stalls, so real time is bounded as well.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    for (int step = 0; step < max_steps && std::chrono::steady_clock::now() < deadline; ++step) {
      // One step polls the server, then the sockets, then the bots with their clock already moved
      // on. The condition is checked last, so it sees the state after everyone has acted.
      server->poll(STEP);
      loop.poll();
      ms += static_cast<int64_t>(STEP * 1000);
      for (auto& bot : players) bot->poll(STEP);
      if (done()) return true;
      // Loopback data is delivered by the system in real time, so every eighth step yields briefly
      // instead of spinning through synthetic time.
      if (step % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done();
  }
  bool all_done() const {
    for (const auto& bot : players) {
      if (!bot->done()) return false;
    }
    return true;
  }
  Table* table_of(int bot) {
    // The account key is the hash of the device key, which is itself a hash, hence the double
    // hashing. Returns null until the bot is seated. The server owns the table, so the pointer
    // must not be used once the match is over.
    const auto seat = server->state().membership.find(Crypto::sha256_hex(Crypto::sha256_hex("bot " + std::to_string(bot))));
    if (seat == server->state().membership.end()) return nullptr;
    return test::service_of<LiveTableService>(*server)->table(seat->second);
  }
  void expect_every_duel_checked() {
    for (const auto& bot : players) {
      EXPECT_EQ(bot->mismatches(), 0);
      EXPECT_EQ(bot->refusals(), 0);
      // Without these two checks, a bot that never compared anything would pass with zero
      // mismatches.
      EXPECT_GT(bot->duels(), 0);
      EXPECT_GT(bot->rounds_checked(), 0);
    }
  }

  // The folder, loop, log and clock are declared before the server and the bots because both are
  // built from them.
  TempFolder folder;
  NetLoop loop;
  CapturedLog log;
  Clock clock = Clock::manual();
  int64_t ticks = 1'000'000;
  int64_t ms = 1'000'000;
  std::unique_ptr<Server> server;
  bool started = false;
  std::vector<std::unique_ptr<BotPlayer>> players;
};

// Three bots cannot fill a table of eight, so their tests need this wait, after which computer
// seats take the free places.
ServerSwitches::Settings filled_after(int seconds) {
  ServerSwitches::Settings settings;
  settings.fill_after = seconds;
  return settings;
}

TEST(BotTournamentTest, ThreeBotsAndFiveComputerSeatsPlayAFilledTableToItsFinish) {
  BotTournament run(3, filled_after(5));
  ASSERT_TRUE(run.started);
  run.start_bots();
  // The table exists only after the bots have connected and been seated, so wait before taking its
  // pointer.
  ASSERT_TRUE(run.run_until([&] { return run.table_of(0) != nullptr; }));
  Table* table = run.table_of(0);
  EXPECT_TRUE(table->filled());
  EXPECT_EQ(table->seat_count(), 8);
  int computers = 0;
  for (int seat = 0; seat < table->seat_count(); ++seat) computers += table->is_bot(seat) ? 1 : 0;
  EXPECT_EQ(computers, 5);
  ASSERT_TRUE(run.run_until([&] { return run.all_done(); }));
  for (const auto& bot : run.players) EXPECT_EQ(bot->matches(), 1);
  run.expect_every_duel_checked();
  EXPECT_TRUE(run.server->state().tables.empty());
  EXPECT_TRUE(run.server->state().membership.empty());
}

TEST(BotTournamentTest, EightBotsPlayATableOfHumansToTheEnd) {
  BotTournament run(8);
  ASSERT_TRUE(run.started);
  run.start_bots();
  ASSERT_TRUE(run.run_until([&] { return run.table_of(0) != nullptr; }));
  Table* table = run.table_of(0);
  EXPECT_FALSE(table->filled());
  EXPECT_EQ(table->seat_count(), 8);
  // Comparing the pointers proves that all eight share one table, not eight similar ones.
  for (int bot = 1; bot < 8; ++bot) EXPECT_EQ(run.table_of(bot), table);
  ASSERT_TRUE(run.run_until([&] { return run.all_done(); }));
  for (const auto& bot : run.players) EXPECT_EQ(bot->matches(), 1);
  run.expect_every_duel_checked();
  EXPECT_TRUE(run.server->state().tables.empty());
  // The table was rated: every account holds its record and its rating moved by it.
  for (int bot = 0; bot < 8; ++bot) {
    const AccountRecord& account =
        run.server->state().accounts.at(Crypto::sha256_hex(Crypto::sha256_hex("bot " + std::to_string(bot))));
    ASSERT_EQ(account.history.size(), 1u);
    const Value& record = account.history[0];
    const int64_t place = record["place"].get<int64_t>();
    // The place formula is checked only for records not marked technical; the rating sum below
    // must hold for both kinds.
    if (!record["technical"].get<bool>()) {
      // First place gives 45 - 10 = 35 and eighth gives 45 - 80 = -35. Over places 1 to 8 the
      // changes add up to zero.
      EXPECT_EQ(record["rating_delta"], 45 - 10 * place);
    }
    // A new account starts at 1000, so after one match a plain win reads 1035.
    EXPECT_EQ(account.rating, 1000 + record["rating_delta"].get<int64_t>());
  }
}

TEST(BotTournamentTest, ALinkCutDuringAPurchaseResumesAndNeverBuysTwice) {
  BotTournament run(3, filled_after(5));
  ASSERT_TRUE(run.started);
  BotPlayer& cut = *run.players.front();
  // Armed before the bots start, so that even the first purchase can be the one cut.
  cut.cut_after_next_purchase();
  run.start_bots();
  ASSERT_TRUE(run.run_until([&] { return cut.cuts() == 1; }));
  Table* table = run.table_of(0);
  ASSERT_NE(table, nullptr);
  const int round = table->game.round;
  // The purchase's fate is settled by its receipt on the new link; the round moves on.
  ASSERT_TRUE(run.run_until([&] {
    // The round number alone is not enough: the same round can already have moved on to its battle
    // or results.
    return table->game.round > round || table->phase() == "battle" || table->phase() == "results";
  }));
  EXPECT_EQ(run.server->metrics().resumed, 1);
  EXPECT_FALSE(cut.client().waiting_for_purchase());
  // Every command the bot sent was answered once: the table counted no more requests than were sent.
  int seat = -1;
  for (int i = 0; i < table->seat_count(); ++i) {
    // Seats carry the account key of their user. An entry that is not a string reads as empty and
    // cannot match the bot's key.
    if (as_string(table->d["users"][static_cast<std::size_t>(i)], "") ==
        Crypto::sha256_hex(Crypto::sha256_hex("bot 0"))) {
      seat = i;
    }
  }
  ASSERT_GE(seat, 0);
  // The seat's last request number equals the bot's own count of commands, so a command resent
  // after the cut kept its number.
  EXPECT_EQ(get_int(table->seat(seat), "last", -1), cut.commands());
  int buys = 0;
  for (const Value& row : get_array(table->seat(seat), "log")) {
    if (row.is_array() && row.size() > 1 && row[1] == "buy") ++buys;
  }
  // At most, not exactly: a purchase that was sent need not end up as a buy in the log, but a
  // repeated one could push the count over.
  EXPECT_LE(buys, cut.purchases());
  ASSERT_TRUE(run.run_until([&] { return run.all_done(); }));
  run.expect_every_duel_checked();
}

TEST(BotTournamentTest, ThreeBotsReplayEveryTrioBattleOfAFilledTeamMatch) {
  BotTournament run(3, filled_after(5), true);
  ASSERT_TRUE(run.started);
  run.start_bots();
  ASSERT_TRUE(run.run_until([&] { return run.table_of(0) != nullptr; }));
  Table* table = run.table_of(0);
  EXPECT_EQ(table->seat_count(), TeamTable::SEATS);
  // The service returns the base type, so the cast is what proves that a team table was made.
  EXPECT_NE(dynamic_cast<TeamTable*>(table), nullptr);
  ASSERT_TRUE(run.run_until([&] { return run.all_done(); }));
  for (const auto& bot : run.players) EXPECT_EQ(bot->matches(), 1);
  run.expect_every_duel_checked();
}

TEST(BotTournamentTest, ATrioBattleThatLeavesOtherLivesIsAMismatch) {
  BotTournament run(3, filled_after(5), true);
  ASSERT_TRUE(run.started);
  run.start_bots();
  // The null check comes first because the phase can be read only once the bot is seated.
  ASSERT_TRUE(run.run_until([&] { return run.table_of(0) != nullptr && run.table_of(0)->phase() == "battle"; }));
  // Every bot has rebuilt the battle from the snapshot it saw; the table's
  // lives change behind their backs, so the results cannot be what that
  // battle leaves.
  Table* table = run.table_of(0);
  // The server may enter the battle before the bots hear of it. Changing the lives too early would
  // put the new values in their snapshots, and nothing would differ.
  ASSERT_TRUE(run.run_until([&] {
    for (const auto& bot : run.players) {
      if (get_string(bot->client().match_state, "phase", "") != "battle") return false;
    }
    return true;
  }));
  table->d["health"] = Value::array({50, 50});
  // This is the first battle, so each count leaves zero exactly when the altered result has been
  // compared.
  ASSERT_TRUE(run.run_until([&] {
    for (const auto& bot : run.players) {
      if (bot->rounds_checked() == 0) return false;
    }
    return true;
  }));
  // Exactly one each: the changed round is caught by every bot, and it is not counted twice.
  for (const auto& bot : run.players) EXPECT_EQ(bot->mismatches(), 1);
}

}  // namespace
}  // namespace velkor
