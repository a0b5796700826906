// The keyboard's road through the offline game: on every screen the first Tab
// lands on the primary action, Escape steps back in the shop (and opens the
// in-run menu when there is nothing to close), Enter continues from the end
// of a duel.
#include <string>

#include "battle/battle_engine.h"
#include "engine/button.h"
#include "layout/screen_audit_fixture.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "screens/battle_screen.h"
#include "screens/hero_select_screen.h"
#include "screens/round_results_screen.h"
#include "screens/run_end_screen.h"
#include "shop/shop_screen.h"

namespace velkor::test {
namespace {

// Each test walks to the screen it needs by emitting the screens' own signals and calling the
// shop's and arena's methods, then sends keys through the driver and checks which control holds
// the focus or which screen is shown. The two road helpers chain: the duel's end is reached by way
// of the shop, so both must start from the title. Focus carries over between key presses, so the
// order of presses within a test matters.
class KeyboardRoad : public ScreenAuditFixture {
 protected:
  // The focused control's name, or "" with nothing focused.
  std::string focused() const {
    const engine::Control* owner = gui.focus_owner();
    return owner != nullptr ? owner->name() : std::string();
  }
  // The cast gives null both when nothing is focused and when the focused control is no button, so
  // either case reads as "".
  std::string focused_text() const {
    const auto* button = dynamic_cast<const engine::Button*>(gui.focus_owner());
    return button != nullptr ? button->text() : std::string();
  }
  // Runs 0.3 s after the key, so a caller can check its effect straight away.
  void press(engine::Key key) {
    driver.key(key);
    driver.run_for(0.3);
  }
  ShopScreen& to_shop() {
    shown<TitleScreen>()->play_requested.emit();
    driver.run_for(1.0);
    shown<HeroSelectScreen>()->hero_confirmed.emit("ignis");
    driver.run_for(1.5);
    return *shown<ShopScreen>();
  }
  BattleScreen& to_duel_end(bool last) {
    ShopScreen& shop = to_shop();
    shop._on_buy(0);
    driver.run_for(0.5);
    shop._on_fight();
    driver.run_for(1.0);
    BattleScreen& battle = *shown<BattleScreen>();
    // Zeroed after the arena opens and before the duel is decided, so the results page leads to
    // the run's end.
    if (last) game->session()->participants[static_cast<std::size_t>(game->session()->player_id)].hp = 0.0;
    battle._set_speed(3.0);
    EXPECT_TRUE(driver.run_until([&] { return battle._result_shown; }, 120.0));
    // Gives the overlay time to open and take the focus, which the callers rely on.
    driver.run_for(1.0);
    return battle;
  }
};

TEST_P(KeyboardRoad, TheTitleAndTheHeroChoiceStartAtTheirMainButton) {
  ASSERT_NE(shown<TitleScreen>(), nullptr);
  press(engine::Key::tab);
  EXPECT_EQ(focused_text(), "Играть");

  shown<TitleScreen>()->play_requested.emit();
  driver.run_for(1.0);
  HeroSelectScreen& select = *shown<HeroSelectScreen>();
  press(engine::Key::tab);
  EXPECT_EQ(gui.focus_owner(), select._confirm);
  press(engine::Key::tab);
  EXPECT_NE(gui.focus_owner(), select._confirm) << "the next Tab goes on from there";
}

TEST_P(KeyboardRoad, AfterAPurchaseOneTabReachesTheFightAndEscapeOpensAndClosesTheMenu) {
  ShopScreen& shop = to_shop();
  shop._on_buy(0);
  driver.run_for(0.5);
  ASSERT_FALSE(game->session()->get_player().build.empty()) << "the purchase went through";
  press(engine::Key::tab);
  EXPECT_EQ(focused(), "Fight");
  EXPECT_EQ(focused_text(), "В бой!");
  const auto* fight = dynamic_cast<const engine::Button*>(gui.focus_owner());
  ASSERT_NE(fight, nullptr);
  const engine::Color words = fight->current_font_color();
  // The three channels must average above about 0.67: 0.9, 0.8 and 0.5 sum to 2.2 and pass, 0.6
  // each sums to 1.8 and fails.
  EXPECT_GT(words.r + words.g + words.b, 2.0f) << "the focused fight button's words stay light";

  press(engine::Key::escape);
  ASSERT_TRUE(shop._overlay_open()) << "with nothing to close, Escape opens the in-run menu";
  EXPECT_NE(driver.find_text("Меню", engine::testing::UiDriver::TextMatch::exact, true), nullptr);
  press(engine::Key::escape);
  EXPECT_FALSE(shop._overlay_open()) << "and closes it again";

  shop._show_rules();
  driver.run_for(0.3);
  press(engine::Key::escape);
  EXPECT_FALSE(shop._overlay_open()) << "the rules close as the phone back closes them";
}

TEST_P(KeyboardRoad, TheDuelsEndTakesTheFirstTabAndEnterContinues) {
  BattleScreen& battle = to_duel_end(false);
  EXPECT_EQ(gui.focus_owner(), battle._continue_button) << "the overlay opens on its way onward";
  // The overlay has already focused this button, so a Tab from here would start at it. Clearing
  // the focus makes the next Tab a first one.
  gui.set_focus(nullptr);
  press(engine::Key::tab);
  EXPECT_EQ(gui.focus_owner(), battle._continue_button) << "not the sound switch";
  // With no button focused, Enter has to be handled by the screen itself, not by a focused
  // button's press.
  gui.set_focus(nullptr);
  press(engine::Key::enter);
  EXPECT_NE(shown<RoundResultsScreen>(), nullptr) << "Enter continues to the round's results";
}

TEST_P(KeyboardRoad, TheResultsAndTheRunEndStartAtTheirWayOn) {
  to_duel_end(true);
  press(engine::Key::enter);
  RoundResultsScreen* results = shown<RoundResultsScreen>();
  ASSERT_NE(results, nullptr);
  press(engine::Key::tab);
  // This field holds the button that leads onward here, in the offline game too: the Enter below
  // presses it.
  EXPECT_EQ(gui.focus_owner(), results->online_countdown);
  press(engine::Key::enter);
  ASSERT_NE(shown<RunEndScreen>(), nullptr) << "Enter on the focused button goes on";
  press(engine::Key::tab);
  EXPECT_EQ(focused(), "NewRunButton");
}

INSTANTIATE_TEST_SUITE_P(Windows, KeyboardRoad, ::testing::Values(engine::Vec2i(1920, 1080)),
                         [](const ::testing::TestParamInfo<engine::Vec2i>& info) { return window_name(info.param); });

}  // namespace
}  // namespace velkor::test
