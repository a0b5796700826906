#include "online/title_screen.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/testing/ui_driver.h"
#include "guide/guide.h"
#include "engine/text_field.h"
#include "run/game_session.h"
#include "run/player_profile.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Key;
using engine::TextField;
using engine::testing::SignalSpy;
using engine::testing::UiDriver;

constexpr std::string_view FRESH_HINT = "Вход без пароля   ·   до 14 символов";

class TitleScreenTest : public ::testing::Test {
 protected:
  TitleScreen& open(std::string_view stored_nick = {}, std::unique_ptr<GameSession> saved = nullptr,
                    std::string account = {}) {
    if (!stored_nick.empty()) {
      EXPECT_EQ(PlayerProfile::save_nickname(stored_nick, profile()), Error::ok);
    }
    auto made = std::make_unique<TitleScreen>();
    made->profile_path = profile().string();
    made->saved_game = std::move(saved);
    made->account_nick = std::move(account);
    title = app.root().add_child(std::move(made));
    driver.step();
    return *title;
  }
  std::filesystem::path profile() const { return folder.file("save_data.json"); }
  TextField& field() { return *driver.find_as<TextField>("PlayerNickname"); }
  Button& button(std::string_view name) {
    auto* found = driver.find_as<Button>(name, true);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  void press(std::string_view name) {
    EXPECT_EQ(driver.click(button(name)), "") << name;
    driver.step();
  }
  void type_name(std::string_view name) {
    field().set_text(name);
    driver.step();
  }

  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  UiDriver driver{app};
  TempFolder folder;
  TitleScreen* title = nullptr;
};

TEST_F(TitleScreenTest, EmptyProfileFocusesTheFieldAndRefusesToLeave) {
  open();
  EXPECT_TRUE(field().has_focus());
  EXPECT_EQ(field().text(), "");
  EXPECT_EQ(title->name_hint(), FRESH_HINT);
  press("Играть");
  EXPECT_FALSE(title->modes_open());
  EXPECT_EQ(title->name_hint(), "Введите ник");
  EXPECT_TRUE(field().has_focus());
}

TEST_F(TitleScreenTest, NameCheckCleansSavesOnceAndRefusesUnusableNames) {
  struct Case {
    std::string typed;
    bool passes;
    std::string shown;
  };
  const Case cases[] = {
      {"!!!", false, "Используйте буквы или цифры"},
      {"   ", false, "Введите ник"},
      {"Странник", true, "Странник"},
      {"Ab  c$$d", true, PlayerProfile::clean_name("Ab  c$$d")},
  };
  open();
  for (const Case& c : cases) {
    type_name(c.typed);
    EXPECT_EQ(title->_accept_name(), c.passes) << c.typed;
    if (c.passes) {
      EXPECT_EQ(field().text(), c.shown);
      EXPECT_EQ(PlayerProfile::nickname(profile()), c.shown);
      EXPECT_EQ(title->name_hint(), "");
    } else {
      EXPECT_EQ(title->name_hint(), c.shown);
    }
  }
  // The same name again writes nothing.
  std::filesystem::remove(profile());
  EXPECT_TRUE(title->_accept_name());
  EXPECT_FALSE(std::filesystem::exists(profile()));
}

TEST_F(TitleScreenTest, AccountNicknameIsFixedAndAlwaysPasses) {
  open({}, nullptr, "Гроза");
  EXPECT_FALSE(field().is_editable());
  EXPECT_EQ(field().text(), "Гроза");
  EXPECT_TRUE(title->_accept_name());
  EXPECT_EQ(title->chosen_nickname(), "Гроза");
  EXPECT_FALSE(std::filesystem::exists(profile()));
  EXPECT_NE(driver.find("SignOut", true), nullptr);
}

TEST_F(TitleScreenTest, ChooserButtonsEmitOnceAndOnlySearchSetsImmediate) {
  struct Case {
    std::string button;
    int online;
    int team;
    bool practice;
    bool immediate;
  };
  const Case cases[] = {
      {"Online", 1, 0, false, true},
      {"Friends", 1, 0, false, false},
      {"OnlineTeam", 0, 1, false, true},
      {"FriendsTeam", 0, 1, false, false},
      {"Practice", 0, 1, true, false},
  };
  for (const Case& c : cases) {
    if (title != nullptr) title->queue_free();
    driver.step();
    open("Ворон");
    SignalSpy online(title->online_requested);
    SignalSpy team(title->team_requested);
    press("Играть");
    ASSERT_TRUE(title->modes_open()) << c.button;
    press(c.button);
    press(c.button);
    EXPECT_EQ(online.count(), c.online) << c.button;
    EXPECT_EQ(team.count(), c.team) << c.button;
    if (c.team == 1) {
      EXPECT_EQ(team.arg(0), c.practice) << c.button;
    } else {
      EXPECT_FALSE(online.arg(0));
    }
    EXPECT_EQ(title->search_immediately, c.immediate) << c.button;
    EXPECT_TRUE(title->started());
  }
}

TEST_F(TitleScreenTest, EnterOpensTheChooserAndEscapeClosesIt) {
  open("Ворон");
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->modes_open());
  field().release_focus();
  driver.key(Key::enter);
  driver.step();
  ASSERT_TRUE(title->modes_open());
  EXPECT_TRUE(button("Online").has_focus());
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->modes_open());
  EXPECT_TRUE(button("Играть").has_focus());
}

TEST_F(TitleScreenTest, PortalsCheckTheNameAndLatch) {
  open("Ворон");
  SignalSpy stats(title->stats_requested);
  SignalSpy clans(title->clan_requested);
  SignalSpy exits(title->exit_requested);
  press("Сезон и рейтинг");
  press("Кланы");
  press("Играть");
  EXPECT_EQ(stats.count(), 1);
  EXPECT_EQ(clans.count(), 0);
  EXPECT_FALSE(title->modes_open());
  press("Exit");
  EXPECT_EQ(exits.count(), 1);
}

TEST_F(TitleScreenTest, HelpSheetFreezesThePortalsUntilEscape) {
  open("Ворон");
  press("HowToPlay");
  EXPECT_TRUE(title->overlay_open());
  EXPECT_NE(driver.find_text("Выберите героя"), nullptr);
  title->_open_modes();
  EXPECT_FALSE(title->modes_open());
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->overlay_open());
}

TEST_F(TitleScreenTest, PracticeWithoutASaveChecksTheName) {
  open();
  SignalSpy play(title->play_requested);
  press("Тренировка");
  EXPECT_EQ(play.count(), 0);
  type_name("Ворон");
  press("Тренировка");
  EXPECT_EQ(play.count(), 1);
  EXPECT_EQ(button("Тренировка").text().find("Тренировка"), 0u);
}

TEST_F(TitleScreenTest, SavedRunResumesWithoutTheNameAndNewPracticeAsksFirst) {
  auto saved = std::make_unique<GameSession>();
  saved->setup_new_run(7, "Ворон");
  open({}, std::move(saved));
  EXPECT_NE(button("Тренировка").text().find("Продолжить тренировку"), std::string::npos);
  SignalSpy resume(title->resume_requested);
  SignalSpy play(title->play_requested);

  press("NewPractice");
  ASSERT_TRUE(title->overlay_open());
  EXPECT_NE(driver.find_text("Начать новую тренировку?\nСохранённый турнир будет заменён новым."), nullptr);
  press("Decline");
  EXPECT_FALSE(title->overlay_open());
  EXPECT_EQ(play.count(), 0);

  press("Тренировка");
  EXPECT_EQ(resume.count(), 1);
  EXPECT_EQ(play.count(), 0);
}

TEST_F(TitleScreenTest, AcceptingANewPracticeEmitsPlay) {
  auto saved = std::make_unique<GameSession>();
  saved->setup_new_run(7, "Ворон");
  open("Ворон", std::move(saved));
  SignalSpy play(title->play_requested);
  press("NewPractice");
  press("Accept");
  EXPECT_EQ(play.count(), 1);
  EXPECT_TRUE(title->started());
}

TEST_F(TitleScreenTest, AccountMenuSignsOutHereOrElsewhere) {
  open({}, nullptr, "Гроза");
  SignalSpy here(title->account_exit);
  SignalSpy elsewhere(title->device_exit);
  press("SignOut");
  ASSERT_TRUE(title->overlay_open());
  EXPECT_NE(driver.find_text("Где выйти из профиля «Гроза»?\nДля повторного входа понадобится код из письма."),
            nullptr);
  EXPECT_FALSE(driver.find("Backdrop")->is_processing());
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->overlay_open());
  EXPECT_TRUE(driver.find("Backdrop")->is_processing());

  press("SignOut");
  press("OtherDevices");
  EXPECT_EQ(elsewhere.count(), 1);
  EXPECT_FALSE(title->overlay_open());
  press("SignOut");
  press("Accept");
  EXPECT_EQ(here.count(), 1);
  EXPECT_FALSE(title->started());
}

TEST_F(TitleScreenTest, SettingsAndTheBookOpenTheGuideWithoutARun) {
  open("Ворон");
  press("Settings");
  auto* guide = driver.find_as<Guide>("Guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->_active, "settings");
  EXPECT_EQ(guide->session, nullptr);
  guide->mobile_back();
  driver.step();
  EXPECT_EQ(driver.find("Guide"), nullptr);

  press("Книга школ");
  guide = driver.find_as<Guide>("Guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->_active, "book");
}

}  // namespace
}  // namespace velkor
