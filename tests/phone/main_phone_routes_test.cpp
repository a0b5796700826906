// Main's phone title and touch lab, on the real screens of the build.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main.h"
#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/signal_spy.h"
#include "engine/testing/ui_driver.h"
#include "main_phone_fixture.h"
#include "online/account_gate.h"
#include "online/observatory.h"
#include "online/phone_home.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/run_save.h"

namespace velkor {
namespace {

using MainPhoneRoutesTest = test::MainPhoneFixture;

// Each signal below asks for a change of screen that takes effect when the frame runs, so a
// zero-time step stands between the emit and the look at the new screen. The old title is still
// current right after the emit; past the step, `home` serves for comparing addresses and is not
// dereferenced.
TEST_F(MainPhoneRoutesTest, TouchMatchOpensThePhoneTitleAndItsRestartBuildsItAnew) {
  start({"--touch-match"});
  ASSERT_TRUE(game->phone());
  PhoneHome* home = shown<PhoneHome>();
  ASSERT_NE(home, nullptr);
  EXPECT_NE(driver.find_as<engine::Button>("SignIn", true), nullptr);

  home->restart_requested.emit();
  EXPECT_EQ(shown<PhoneHome>(), home) << "the title is replaced after the current frame";
  driver.step(0.0);
  ASSERT_NE(shown<PhoneHome>(), nullptr);
  EXPECT_NE(shown<PhoneHome>(), home);

  // A server that turned this build away: the account page offers the update.
  shown<PhoneHome>()->update_required.emit();
  driver.step(0.0);
  AccountGate* gate = shown<AccountGate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->page(), "update");
}

TEST_F(MainPhoneRoutesTest, TheBackKeyClosesTheChooserThenAsksBeforeLeaving) {
  ASSERT_EQ(PlayerProfile::save_nickname("Мира"), Error::ok);
  start({"--touch-match"});
  PhoneHome* home = shown<PhoneHome>();
  ASSERT_NE(home, nullptr);
  home->_open_modes();
  ASSERT_TRUE(home->modes_open());
  // The chooser takes the first press. Checking the overlay as well shows that one press does not
  // both close the chooser and raise the exit prompt.
  game->_phone_back();
  driver.step(0.0);
  EXPECT_FALSE(home->modes_open());
  EXPECT_FALSE(home->overlay_open());

  game->_phone_back();
  driver.step(0.0);
  ASSERT_TRUE(home->overlay_open()) << "the exit prompt";
  game->_phone_back();
  driver.step(0.0);
  EXPECT_FALSE(home->overlay_open()) << "the prompt took the Escape";
  EXPECT_FALSE(game->shutting_down());

  // A back press on the prompt cancels it, so leaving needs the Confirm button; the prompt is
  // opened directly here to reach it.
  home->_exit_prompt();
  driver.step(0.0);
  auto* leave = driver.find_as<engine::Button>("Confirm", true);
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(driver.click(*leave), "");
  driver.step(0.0);
  EXPECT_TRUE(game->shutting_down());
}

TEST_F(MainPhoneRoutesTest, ThePhoneTitleGetsTheSavedRun) {
  ASSERT_EQ(PlayerProfile::save_nickname("Мира"), Error::ok);
  start({"--touch-match"});
  ASSERT_NE(shown<PhoneHome>(), nullptr);
  // The button is looked up by its node name, which stays the same, while its text changes once a
  // saved run exists.
  EXPECT_EQ(driver.find_as<engine::Button>("Тренировка", true)->text(), "Тренировка");
  shown<PhoneHome>()->play_requested.emit();
  game->_on_hero_confirmed("ignis");
  driver.step(0.0);
  ASSERT_NE(RunSave::restore(game->save_path), nullptr) << "the first shop is saved";
  game->_show_title();
  driver.step(0.0);
  ASSERT_NE(shown<PhoneHome>(), nullptr);
  EXPECT_NE(shown<PhoneHome>()->saved_game, nullptr);
  auto* practice = driver.find_as<engine::Button>("Тренировка", true);
  ASSERT_NE(practice, nullptr);
  EXPECT_EQ(practice->text(), "Продолжить тренировку");
}

TEST_F(MainPhoneRoutesTest, TouchPreviewOpensTheLabWhoseExitShutsTheGameDown) {
  start({"--touch-preview"});
  Observatory* lab = shown<Observatory>();
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(lab->name(), "AndroidLab");
  EXPECT_FALSE(game->shutting_down());
  // No step follows this emit: unlike the title's restart, the exit takes effect inside the signal
  // call.
  lab->exit_requested.emit();
  EXPECT_TRUE(game->shutting_down());
}

TEST_F(MainPhoneRoutesTest, WithoutEitherSwitchTheDesktopTitleOpens) {
  start({});
  EXPECT_FALSE(game->phone());
  // shown() uses dynamic_cast, which accepts derived classes too, so the next line separately
  // rules out the phone title.
  ASSERT_NE(shown<TitleScreen>(), nullptr);
  EXPECT_EQ(shown<PhoneHome>(), nullptr);
}

}  // namespace
}  // namespace velkor
