// The title's online modes lead to the online screen through the router.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main.h"
#include "base/temp_folder.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "net/frame_pump.h"
#include "net/link_environment_guard.h"
#include "net/scripted_server.h"
#include "online/online_screen.h"
#include "online/online_screen_fixture.h"
#include "online/title_screen.h"
#include "run/player_profile.h"

namespace velkor {
namespace {

// Runs Main with its router on a headless app and checks which screen each title signal or start
// call leads to. The online screen is the standard one, linked to a scripted server on Main's own
// loop. Tests trigger a change, step the driver so that it takes effect, then look the screen up
// again through title() or online(), which give null when another screen is current.
class OnlineRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenFactory factory;
    factory.title = [this] {
      auto title = std::make_unique<TitleScreen>();
      // Keeps the title's profile in the test's temporary folder, the same file the nickname is
      // saved to below.
      title->profile_path = data.folder.file("save_data.json").string();
      return title;
    };
    factory.online = ScreenFactory::standard().online;
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    // The order is fixed: the scripted server needs Main's loop, its address exists only after
    // listen(), and the guard must hold that address before an online screen looks for it.
    scripted.emplace(game->net_loop());
    ASSERT_TRUE(scripted->listen());
    guard.emplace(LinkEnvironment::Fake{}, std::vector<std::string>{"--url=" + scripted->url()});
    game->start();
    driver.step();
    ASSERT_NE(title(), nullptr);
    ASSERT_EQ(PlayerProfile::save_nickname("Лира", data.folder.file("save_data.json")), Error::ok);
  }
  // The screen and its client go while the router's loop still runs, as
  // they do when the game closes.
  void TearDown() override {
    game->_shutdown();
    driver.step();
    // The practice scope is dropped last, after the step that lets the screens go.
    training.reset();
  }
  TitleScreen* title() const { return dynamic_cast<TitleScreen*>(game->current_screen()); }
  OnlineScreen* online() const { return dynamic_cast<OnlineScreen*>(game->current_screen()); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      scripted->step();
      driver.step();
    }
  }

  // Declared first and so destroyed last: the data folder setting stays in force until the app and
  // its screens are gone.
  test::DataFolderGuard data;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  // Owned by the app's tree, not by the fixture.
  Main* game = nullptr;
  // Declared after app, so it is destroyed before the tree that holds Main and the loop it runs
  // on.
  std::optional<test::ScriptedServer> scripted;
  std::optional<test::LinkEnvironmentGuard> guard;
  std::optional<TrainingLink::Scope> training;
};

TEST_F(OnlineRouteTest, TheDuelModeOpensTheLobbyAndItsBackButtonTheTitle) {
  // This flag should reach the new screen as _join_after_connect; the next test sets it too and
  // expects it to be ignored for the cup.
  title()->search_immediately = true;
  title()->online_requested.emit(false);
  driver.step();
  OnlineScreen* screen = online();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->_teams);
  EXPECT_FALSE(screen->_cup);
  EXPECT_FALSE(screen->account_mode);
  EXPECT_EQ(screen->_phase, "menu");
  EXPECT_TRUE(screen->_join_after_connect) << "the title's immediate search";
  // Connecting needs real socket traffic, so frames are pumped until the greeting arrives; the
  // driver steps pass zero seconds, so no screen time goes by.
  ASSERT_TRUE(test::pump_until(game->net_loop(), [&] { return scripted->count("hello") == 1; },
                               [&] {
                                 scripted->step();
                                 driver.step(0.0);
                               }));
  screen->_leave();
  driver.step();
  driver.step();
  EXPECT_NE(title(), nullptr);
}

TEST_F(OnlineRouteTest, StandingsClanAndCupAreNoQuickSearch) {
  title()->search_immediately = true;
  // The arguments are positional: the first shows up as _cup, the second as open_stats_on_connect
  // and the third as _show_hall_after_connect. The later calls are made with the online screen
  // already current.
  game->_start_online(true);
  driver.step();
  ASSERT_NE(online(), nullptr);
  EXPECT_TRUE(online()->_cup);
  EXPECT_FALSE(online()->_join_after_connect);
  game->_start_online(false, true);
  driver.step();
  ASSERT_NE(online(), nullptr);
  EXPECT_TRUE(online()->open_stats_on_connect);
  game->_start_online(false, false, true);
  driver.step();
  EXPECT_TRUE(online()->_show_hall_after_connect);
}

TEST_F(OnlineRouteTest, TeamModesOpenTheTeamLobbyOrThePractice) {
  title()->team_requested.emit(false);
  driver.step();
  ASSERT_NE(online(), nullptr);
  EXPECT_TRUE(online()->_teams);
  EXPECT_FALSE(online()->_practice);
  EXPECT_NE(online()->_codex_panel, nullptr);

  // The log is shared with the fake table, so the test can read it although the screen's side owns
  // the table.
  auto log = std::make_shared<test::FakeTraining::Log>();
  // Has to be in place before _start_team(true), since practice opens only when a table can be
  // made; the last test covers the case without one.
  training.emplace([log] { return std::make_unique<test::FakeTraining>(log); });
  game->_start_team(true);
  driver.step();
  ASSERT_NE(online(), nullptr);
  EXPECT_TRUE(online()->_practice);
  EXPECT_EQ(online()->_codex_panel, nullptr);
  ASSERT_EQ(log->starts.size(), 1u);
  // Practice runs on the local table alone, so no socket is opened.
  EXPECT_EQ(online()->client.socket, nullptr);
}

// The tree torn down with the lobby still linked: the screen's client goes
// before the router's loop, without the quit path's shutdown.
TEST(OnlineRouteTeardown, ALinkedLobbyGoesBeforeTheLoopWhenTheTreeIsDestroyed) {
  // These three sit outside the inner block, so they outlive the app, which is destroyed at the
  // block's closing brace.
  test::DataFolderGuard data;
  std::optional<test::ScriptedServer> scripted;
  std::optional<test::LinkEnvironmentGuard> guard;
  {
    engine::HeadlessApp app;
    engine::GuiRouter gui{app.tree(), &app.display()};
    engine::testing::UiDriver driver{app};
    ScreenFactory factory;
    factory.title = [&data] {
      auto title = std::make_unique<TitleScreen>();
      title->profile_path = data.folder.file("save_data.json").string();
      return title;
    };
    factory.online = ScreenFactory::standard().online;
    Main* game = app.root().add_new<Main>(app.display(), std::move(factory));
    scripted.emplace(game->net_loop());
    ASSERT_TRUE(scripted->listen());
    guard.emplace(LinkEnvironment::Fake{}, std::vector<std::string>{"--url=" + scripted->url()});
    game->start();
    driver.step();
    ASSERT_EQ(PlayerProfile::save_nickname("Лира", data.folder.file("save_data.json")), Error::ok);
    game->_start_online(false);
    driver.step();
    auto* screen = dynamic_cast<OnlineScreen*>(game->current_screen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::pump_until(game->net_loop(), [&] { return scripted->count("hello") == 1; },
                                 [&] {
                                   scripted->step();
                                   driver.step(0.0);
                                 }));
    // Makes sure the client really holds a socket; without one the teardown below would prove
    // nothing.
    ASSERT_NE(screen->client.socket, nullptr);
    scripted.reset();  // the server's end goes first; the lobby's socket stays on the loop
  }
  // The check is in getting here: the block's end destroyed the tree, the client and the loop
  // without a crash.
  SUCCEED();
}

TEST_F(OnlineRouteTest, PracticeWithoutATableKeepsTheTitle) {
  // No training scope is set in this test, so the request finds no table and the title stays
  // current.
  title()->team_requested.emit(true);
  driver.step();
  EXPECT_NE(title(), nullptr);
}

}  // namespace
}  // namespace velkor
