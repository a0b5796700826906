// One whole online 1 × 1 match played through the online screen and the
// offline screens it drives, against the real server in this process, with
// the seven other seats filled by computer seats.
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "screens/battle_screen.h"
#include "screens/hero_select_screen.h"
#include "screens/run_end_screen.h"
#include "server/server.h"
#include "server/server_assembly.h"
#include "server/services/live_table_service.h"
#include "server/table.h"
#include "shop/shop_screen.h"
#include "server/testing/service_of.h"

namespace velkor {
namespace {

// Plays a match by pumping a real server and the screen on one loop and one simulated clock. Each
// step() polls the server and runs a frame, route() answers lobby messages as they arrive, and
// play() then acts on whichever screen is up. The string sets remember what was already done,
// because the same state is seen on many steps.
class OnlineMatchServerTest : public test::OnlineScreenFixture {
 protected:
  static constexpr double STEP = 0.25;

  void SetUp() override {
    OnlineScreenFixture::SetUp();
    // The server reads the same now_ms as the screen, so frame() moves time for both; duel_clock
    // is separate and manual.
    server = ServerAssembly::build(loop, ServerLog(), [this] { return now_ms; }, {}, duel_clock);
    ServerSwitches::Settings settings;
    settings.fill_after = 2;
    server->apply_switches(settings);
    // Port 0 lets the system choose a free port, which the test reads back through server->port()
    // for the screen's address.
    ASSERT_EQ(server->start(0, "127.0.0.1", folder.file("velkor_server.bin")), Error::ok);
  }
  void TearDown() override {
    // The step after queue_free lets the tree drop the screen and its client while the server and
    // loop still exist. The pointer is null if the test stopped before making a screen.
    if (screen != nullptr) screen->queue_free();
    driver.step();
    server.reset();
    OnlineScreenFixture::TearDown();
  }

  // The player's part of the lobby: the search and the confirmation of the
  // ready check. The screen's dispatcher takes everything else.
  void route(const Value& msg) {
    if (get_string(msg, "type", "") != "lobby") return;
    const std::string id = get_string(msg, "invite_id", get_string(msg, "id", ""));
    // The insert succeeds once per id, so repeated confirm messages for one invitation send one
    // answer.
    if (get_string(msg, "status", "") == "confirm" && !id.empty() && confirmed.insert(id).second) {
      screen->client.send(Value{{"type", "confirm"}, {"id", id}});
    }
    if (get_string(msg, "status", "") == "idle" && !joined) {
      // Keeps the result of send, so a join that could not be sent is tried again on the next idle
      // message.
      joined = screen->client.send(Value{{"type", "join"}, {"hero", "ignis"}});
    }
  }

  // One step of the whole system: the server, the sockets, the screen.
  void step() {
    server->poll(STEP);
    frame(STEP);
  }
  bool run_until(const std::function<bool()>& done, int max_steps) {
    // Two limits apply: max_steps bounds simulated time (400 steps of 0.25 are 100 seconds) and
    // the deadline bounds real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    for (int i = 0; i < max_steps && std::chrono::steady_clock::now() < deadline; ++i) {
      step();
      play();
      if (done()) return true;
    }
    return done();
  }

  // What a player does on each screen: picks the offered hero, buys the
  // first offer once a round and says it is ready; in battle every pair's
  // duel is replayed and checked against the table's own result.
  void play() {
    const std::string phase = screen->_phase;
    // One key per match and turn. The hero pick and the shop's ready share acted, so they need
    // different turns to both go out.
    const std::string key = screen->_match_id + ":" + std::to_string(screen->_turn);
    // Returning before any insert leaves the key unused, so the action is taken on a later step
    // once the pending answer is in.
    if (screen->client.inflight || screen->client.waiting_for_purchase()) return;
    if (auto* pick = dynamic_cast<HeroSelectScreen*>(screen->_screen); pick != nullptr && acted.insert(key).second) {
      pick->hero_confirmed.emit(pick->selected_hero_id);
    } else if (auto* shop = dynamic_cast<ShopScreen*>(screen->_screen); shop != nullptr && phase == "shop") {
      // The first visit in a turn buys and a later step sends ready, so the two requests never
      // leave in the same step.
      if (bought.insert(key).second) {
        shop->online_action("buy", Value(0));
      } else if (acted.insert(key).second) {
        shop->online_action("ready", Value(0));
      }
    } else if (phase == "battle" && checked.insert(key).second) {
      check_duels();
    }
  }

  void check_duels() {
    Table* table = test::service_of<LiveTableService>(*server)->table(screen->_match_id);
    ASSERT_NE(table, nullptr);
    const int pairs = static_cast<int>(screen->session->current_pairs.size());
    ASSERT_EQ(table->summaries().size(), static_cast<std::size_t>(pairs));
    // The loop below switches the watched pair, so the pair shown on entry is kept and put back at
    // the end.
    const int watched = screen->_watch;
    for (int index = 0; index < pairs; ++index) {
      screen->_duel(index);
      auto* battle = dynamic_cast<BattleScreen*>(screen->_screen);
      ASSERT_NE(battle, nullptr);
      // Runs the engine the screen built from its own match data, so agreement shows that client
      // and server compute the same duel.
      const BattleSummary replayed = battle->engine->simulate_to_end(BattleEngine::DEFAULT_TIME_LIMIT);
      const BattleSummary& served = table->summaries()[static_cast<std::size_t>(index)];
      EXPECT_EQ(replayed.winner_side, served.winner_side);
      // Compared without tolerance: the replay has to be deterministic, not merely close.
      EXPECT_EQ(replayed.duration, served.duration);
      Value mine = replayed.to_value();
      Value theirs = served.to_value();
      EXPECT_EQ(mine["sides"], theirs["sides"]) << "round " << screen->session->round << " pair " << index;
      ++duels;
    }
    screen->_duel(watched);
  }

  TempFolder folder;
  Clock duel_clock = Clock::manual();
  std::unique_ptr<Server> server;
  std::set<std::string> confirmed;
  std::set<std::string> acted;
  std::set<std::string> bought;
  std::set<std::string> checked;
  bool joined = false;
  int duels = 0;
};

TEST_F(OnlineMatchServerTest, AWholeFilledMatchIsPlayedThroughTheOfflineScreens) {
  guard.emplace(LinkEnvironment::Fake{}, std::vector<std::string>{"--url=ws://127.0.0.1:" +
                                                                  std::to_string(server->port())});
  auto made = std::make_unique<OnlineScreen>(loop, [this] { return now_ms; });
  made->setup("Астра", false);
  screen = app.root().add_child(std::move(made));
  // Connected before the first frame so that route() sees the lobby messages from the start.
  screen->client.received.connect(*screen, [this](const Value& msg) { route(msg); });
  frame();

  ASSERT_TRUE(run_until([this] { return screen->_phase == "hero"; }, 400)) << "no table was made";
  EXPECT_NE(dynamic_cast<HeroSelectScreen*>(screen->_screen), nullptr);
  EXPECT_TRUE(screen->session->online);
  ASSERT_TRUE(run_until([this] { return screen->_phase == "shop"; }, 800));
  ASSERT_TRUE(run_until([this] { return screen->_phase == "finished"; }, 60000));
  EXPECT_NE(dynamic_cast<RunEndScreen*>(screen->_screen), nullptr);
  EXPECT_TRUE(screen->session->filled);
  // Eight seats make four pairs, so at least one full round must have been compared; a match that
  // ended with no duel checked would fail here.
  EXPECT_GE(duels, 4);
  EXPECT_FALSE(HasFailure());
}

}  // namespace
}  // namespace velkor
