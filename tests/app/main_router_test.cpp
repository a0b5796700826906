/*
 * Checks Main in two parts. The static helpers that choose the route, the window's place and the
 * phone's zoom are tested on plain values; the rest drives a live Main in a headless app through
 * screen changes, shutdown, the network loop and a resumed run. Time passes only when the driver
 * steps, so the tests can look at a fade or a pending quit before, during and after it. The
 * fixture supplies just the title and the standard shop.
 */
#include "app/main.h"

#include <memory>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/color_rect.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/testing/ui_driver.h"
#include "net/transport/net_loop.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "run/run_save.h"
#include "shop/shop_screen.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Rect2i;
using engine::Vec2;
using engine::Vec2i;

TEST(MainStartTest, ServerRouteNeedsTheSwitchOutsideAnEdition) {
  struct Case {
    std::vector<std::string> args;
    Main::Route route;
  };
  // Only --server chooses the server. The route does not judge the other arguments, so a port
  // written as two arguments still goes there.
  const Case cases[] = {
      {{}, Main::Route::game},
      {{"--server"}, Main::Route::server},
      {{"--server", "--port", "7000"}, Main::Route::server},
      {{"--touch-preview"}, Main::Route::game},
      {{"--velkor-launched"}, Main::Route::game},
  };
  for (const Case& c : cases) EXPECT_EQ(Main::route(c.args), c.route) << (c.args.empty() ? "" : c.args[0]);
}

TEST(MainStartTest, WindowTitleNamesTheBuild) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // build's own text after the dot is left open.
  EXPECT_EQ(Main::window_title().rfind("Velkor Quorv Tormane  \u00b7  ", 0), 0u);
}

TEST(MainStartTest, WindowFitsNinetyFourPercentOfASmallScreenButNeverBelowTheMinimum) {
  struct Case {
    Rect2i usable;
    Rect2i window;
  };
  // The window keeps 16:9, takes 94% of the largest fit and is centred. On 1600x900 that is
  // 1504x846 with margins of 48 and 27. On 1280x720 it would be about 1203x677, so the minimum of
  // 1280x720 applies, and on 2560x1440 the size stops at 1920x1080. In the last case the height of
  // 1040 decides: 1737x977 after rounding down, placed from the usable area's own corner.
  const Case cases[] = {
      {Rect2i(0, 0, 1600, 900), Rect2i(48, 27, 1504, 846)},
      {Rect2i(0, 0, 1280, 720), Rect2i(0, 0, 1280, 720)},
      {Rect2i(0, 0, 2560, 1440), Rect2i(320, 180, 1920, 1080)},
      {Rect2i(1920, 40, 1920, 1040), Rect2i(1920 + 91, 40 + 31, 1737, 977)},
  };
  for (const Case& c : cases) EXPECT_EQ(Main::window_fit(c.usable), c.window) << c.usable.size.x;
}

TEST(MainStartTest, PhoneFitTrustsOnlyAWideEnoughSafeArea) {
  // A safe area 1300 wide is only about 0.68 of the 1920 design width, so it is ignored and the
  // picture stays at full size.
  const Main::PhoneFit narrow = Main::phone_fit(Rect2(Vec2(300, 0), Vec2(1300, 1080)), true);
  EXPECT_DOUBLE_EQ(narrow.zoom, 1.0);
  EXPECT_EQ(narrow.position, Vec2());
  // The width gives the zoom, 1728 / 1920 = 0.9. The picture is then 972 high, and half of the 108
  // left over puts it at y = 54, beside the notch at x = 96.
  const Main::PhoneFit notch = Main::phone_fit(Rect2(Vec2(96, 0), Vec2(1728, 1080)), true);
  EXPECT_DOUBLE_EQ(notch.zoom, 0.9);
  EXPECT_EQ(notch.position, Vec2(96, 54));
  const Main::PhoneFit other = Main::phone_fit(Rect2(Vec2(96, 0), Vec2(1728, 1080)), false);
  EXPECT_DOUBLE_EQ(other.zoom, 1.0);
  // An empty safe area must not lead to a zoom of zero.
  EXPECT_EQ(Main::phone_fit(Rect2(), true).zoom, 1.0);
}

class MainRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same screen as in the first row of the window table, which is where the expected
    // 1504x846 comes from.
    app.display().set_screen(Rect2i(0, 0, 1600, 900), Rect2i(0, 0, 1600, 900));
    ScreenFactory factory;
    factory.title = [this] {
      auto title = std::make_unique<TitleScreen>();
      title->profile_path = folder.file("save_data.json").string();
      return title;
    };
    // Only the shop and its failure notice are the standard ones. Hero select stays unset, and the
    // new run test depends on that.
    const ScreenFactory standard = ScreenFactory::standard();
    factory.shop = standard.shop;
    factory.shop_failure = standard.shop_failure;
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    game->save_path = folder.file("run_save.json").string();
    game->start();
    driver.step();
  }
  TitleScreen* title() const { return dynamic_cast<TitleScreen*>(game->current_screen()); }
  double fade_alpha() const { return game->fade_panel()->modulate().a; }

  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  TempFolder folder;
  Main* game = nullptr;
};

TEST_F(MainRouterTest, StartsOnTheTitleInAFittedWindowWithoutTheDarkLayer) {
  ASSERT_NE(title(), nullptr);
  EXPECT_EQ(app.display().title(), Main::window_title());
  EXPECT_EQ(app.display().window_size(), Vec2i(1504, 846));
  EXPECT_EQ(app.display().min_window_size(), Vec2i(1280, 720));
  EXPECT_DOUBLE_EQ(fade_alpha(), 0.0);
  EXPECT_EQ(game->fade_panel()->mouse_filter(), engine::Control::MouseFilter::ignore);
  EXPECT_FALSE(title()->saved_game);
}

TEST_F(MainRouterTest, PresentFadesTheNewScreenInAndClearsTheLayer) {
  auto next = std::make_unique<engine::Control>("Next");
  engine::Control* shown = next.get();
  game->_present(std::move(next));
  EXPECT_EQ(game->current_screen(), shown);
  // Right after the call the dark layer is opaque and stops the mouse, so no click reaches a
  // screen that is still fading in.
  EXPECT_DOUBLE_EQ(fade_alpha(), 1.0);
  EXPECT_EQ(game->fade_panel()->mouse_filter(), engine::Control::MouseFilter::stop);
  // The first 0.15 seconds end inside the fade and the next 0.2 go past its end, so both the
  // halfway and the final state are seen.
  driver.run_for(0.15);
  EXPECT_GT(fade_alpha(), 0.0);
  EXPECT_LT(shown->modulate().a, 1.0);
  driver.run_for(0.2);
  EXPECT_DOUBLE_EQ(fade_alpha(), 0.0);
  EXPECT_EQ(game->fade_panel()->mouse_filter(), engine::Control::MouseFilter::ignore);
  EXPECT_DOUBLE_EQ(shown->modulate().a, 1.0);
  // One child left means the earlier screen is gone from the panel, not just covered.
  EXPECT_EQ(game->root_panel()->child_count(), 1);
}

// Stand-ins that carry the class names of the shop and the arena.
class FakeShop : public engine::Control {
 public:
  // These are plain controls, so it is the class name alone that makes Main treat the step as shop
  // to arena.
  std::string_view class_name() const override { return "ShopScreen"; }
};
class FakeBattle : public engine::Control {
 public:
  std::string_view class_name() const override { return "BattleScreen"; }
};

TEST_F(MainRouterTest, OnlyTheShopToArenaStepSkipsTheDarkFade) {
  game->_present(std::make_unique<FakeShop>());
  EXPECT_DOUBLE_EQ(fade_alpha(), 1.0);
  // Lets the first fade run out. The layer is clear before the battle appears, and the zero after
  // it means that no new fade was started.
  driver.run_for(0.4);
  game->_present(std::make_unique<FakeBattle>());
  EXPECT_DOUBLE_EQ(fade_alpha(), 0.0);
  EXPECT_DOUBLE_EQ(game->current_screen()->modulate().a, 1.0);
  game->_present(std::make_unique<FakeShop>());
  EXPECT_DOUBLE_EQ(fade_alpha(), 1.0);
}

TEST_F(MainRouterTest, ShutdownRunsOnceAndQuitsAfterAMoment) {
  // The second call must change nothing. The screen is dropped at once, while the quit itself
  // waits: one step is too early for it and a quarter of a second is enough.
  game->_shutdown();
  game->_shutdown();
  EXPECT_EQ(game->current_screen(), nullptr);
  driver.step();
  EXPECT_FALSE(app.tree().quit_requested());
  driver.run_for(0.25);
  EXPECT_TRUE(app.tree().quit_requested());
  EXPECT_EQ(app.tree().exit_code(), 0);
}

TEST_F(MainRouterTest, EveryFrameStepsTheOneNetworkLoop) {
  int ran = 0;
  // Posting only queues the handler. It runs when a frame polls the loop, so the count is still 0
  // before the step.
  boost::asio::post(game->net_loop().context(), [&ran] { ++ran; });
  EXPECT_EQ(ran, 0);
  driver.step();
  EXPECT_EQ(ran, 1);
}

TEST_F(MainRouterTest, TitleExitShutsDown) {
  title()->exit_requested.emit();
  EXPECT_TRUE(game->shutting_down());
}

TEST_F(MainRouterTest, NewRunStartsASessionWithTheChosenNicknameAndKeepsTheTitleUntilHeroSelectExists) {
  TitleScreen* shown = title();
  shown->account_nick = "Ворон";
  shown->play_requested.emit();
  ASSERT_NE(game->session(), nullptr);
  EXPECT_EQ(game->session()->player_nickname, "Ворон");
  // With no hero select in the factory there is nowhere to go, so the title stays up although the
  // session has begun.
  EXPECT_EQ(game->current_screen(), shown);
}

TEST_F(MainRouterTest, TheTitleOffersTheSavedRunAndResumeTakesIt) {
  GameSession run;
  run.setup_new_run(11, "Ворон");
  run.start_run("ignis");
  // The run is written by a session of its own, not by Main. The title is then shown again so that
  // it looks for a save, since at start the folder held none.
  ASSERT_EQ(RunSave::write(run, game->save_path), Error::ok);
  game->_show_title();
  driver.run_for(0.4);
  ASSERT_NE(title(), nullptr);
  ASSERT_TRUE(title()->saved_game);
  title()->resume_requested.emit();
  ASSERT_NE(game->session(), nullptr);
  EXPECT_EQ(game->session()->player_nickname, "Ворон");

  // The standard shop opens on the resumed run, saves every change and says
  // when it cannot; a failed save keeps the player in the shop.
  auto* shop = dynamic_cast<ShopScreen*>(game->current_screen());
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->_built);
  EXPECT_EQ(shop->session, game->session());
  // The gold serves as a marker: 77 read back from the file shows that the change signal saved the
  // session as it is now.
  game->session()->participants[0].gold = 77;
  shop->shop_changed.emit();
  const std::unique_ptr<GameSession> saved = RunSave::restore(game->save_path);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->get_player().gold, 77);
  write_bytes(folder.file("blocker"), "a file where the folder should be");
  // The path now leads through a plain file, so the save cannot be written there.
  game->save_path = folder.file("blocker/run_save.json").string();
  shop->shop_changed.emit();
  EXPECT_TRUE(shop->_toast_panel->is_visible());
  EXPECT_EQ(shop->_toast_label->text(), "Не удалось сохранить турнир");
  shop->menu_requested.emit();
  EXPECT_EQ(game->current_screen(), shop);

  // Unlike the menu exit, this drops the session even though the save path is still blocked.
  game->_show_title();
  EXPECT_EQ(game->session(), nullptr);
}

// This fixture sets no public host, unlike the account fixture, so Main goes straight to the
// title.
TEST_F(MainRouterTest, NoPublicServerMeansNoAccountGate) { EXPECT_FALSE(game->_requires_account()); }

}  // namespace
}  // namespace velkor
