/*
 * Drives the title screen in a headless app: the nickname check, the mode chooser, the portals,
 * the saved practice, the account menu, and the overlays that suspend them. Each test opens a
 * screen against a profile in a temporary folder, presses controls by name, and watches the
 * screen's signals through spies. Two kinds of state run through it: an accepted choice latches
 * the screen as started, and an open overlay or guide blocks the chooser and freezes the backdrop.
 * Spies must be attached after open, because they need the screen it creates.
 */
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
#include "engine/texture_rect.h"
#include "kit/audio_fx.h"
#include "kit/fake_audio_service.h"
#include "online/mode_picture.h"
#include "online/title_backdrop.h"
#include "run/game_session.h"
#include "run/player_profile.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Key;
using engine::TextField;
using engine::testing::SignalSpy;
using engine::testing::UiDriver;

// The hint under the name field before the player has tried anything; a refused name replaces it.
constexpr std::string_view FRESH_HINT = "Вход без пароля   ·   до 14 символов";

class TitleScreenTest : public ::testing::Test {
 protected:
  // Prepares the profile first and then the screen's inputs, and only afterwards adds the screen
  // to the tree, so the screen starts with all of them in place. One frame runs before it is
  // returned.
  TitleScreen& open(std::string_view stored_nick = {}, std::unique_ptr<GameSession> saved = nullptr,
                    std::string account = {}) {
    if (!stored_nick.empty()) {
      // EXPECT is needed here: a fatal ASSERT returns without a value, which a function returning
      // a reference cannot do.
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
  // The profile lives in the test's own temporary folder, so a test may delete it and no other
  // test sees it.
  std::filesystem::path profile() const { return folder.file("save_data.json"); }
  TextField& field() { return *driver.find_as<TextField>("PlayerNickname"); }
  Button& button(std::string_view name) {
    auto* found = driver.find_as<Button>(name, true);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  void press(std::string_view name) {
    // An empty string from click means that the press went through; the frame after it lets the
    // screen react before anything is checked.
    EXPECT_EQ(driver.click(button(name)), "") << name;
    driver.step();
  }
  void type_name(std::string_view name) {
    field().set_text(name);
    driver.step();
  }

  // Members are destroyed in reverse order. The app comes first because the router and the driver
  // refer to it and must go before it.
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
  // The refusal swaps the hint and returns the focus to the field, so the player can type at once.
  EXPECT_EQ(title->name_hint(), "Введите ник");
  EXPECT_TRUE(field().has_focus());
}

TEST_F(TitleScreenTest, NameCheckCleansSavesOnceAndRefusesUnusableNames) {
  struct Case {
    std::string typed;
    bool passes;
    std::string shown;
  };
  // For a refused name `shown` is the hint, for an accepted one the text left in the field. Spaces
  // alone count as empty, while "!!!" is text without a usable character. The last case takes its
  // expected value from clean_name, so it follows that rule instead of repeating it.
  const Case cases[] = {
      {"!!!", false, "Используйте буквы или цифры"},
      {"   ", false, "Введите ник"},
      {"Странник", true, "Странник"},
      {"Ab  c$$d", true, PlayerProfile::clean_name("Ab  c$$d")},
  };
  // One screen serves all cases, so an accepted name also has to clear the hint left by the
  // refusals before it.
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
  // An account name is accepted without touching the local profile, which holds only names typed
  // on this computer.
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
  // The counts say which signal fires: practice goes out as a team request whose argument is true.
  // Only the two searching buttons set search_immediately; the friends' buttons and practice leave
  // it false.
  const Case cases[] = {
      {"Online", 1, 0, false, true},
      {"Friends", 1, 0, false, false},
      {"OnlineTeam", 0, 1, false, true},
      {"FriendsTeam", 0, 1, false, false},
      {"Practice", 0, 1, true, false},
  };
  for (const Case& c : cases) {
    // A choice latches the screen, so every case needs a new one. The step after queue_free lets
    // the old screen leave the tree before its successor opens; on the first pass there is none.
    if (title != nullptr) title->queue_free();
    driver.step();
    open("Ворон");
    SignalSpy online(title->online_requested);
    SignalSpy team(title->team_requested);
    press("Играть");
    ASSERT_TRUE(title->modes_open()) << c.button;
    press(c.button);
    // The second press stands for a double click and must not emit again.
    press(c.button);
    EXPECT_EQ(online.count(), c.online) << c.button;
    EXPECT_EQ(team.count(), c.team) << c.button;
    if (c.team == 1) {
      // The team signal carries the practice flag; the online signal below always carries false
      // here.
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
  // With no chooser open, Escape must change nothing.
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->modes_open());
  // Takes the focus off the field so that Enter reaches the screen and not the text field.
  field().release_focus();
  driver.key(Key::enter);
  driver.step();
  ASSERT_TRUE(title->modes_open());
  EXPECT_TRUE(button("Online").has_focus());
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->modes_open());
  // Closing returns the focus to the button that opens the chooser, which keeps keyboard use
  // going.
  EXPECT_TRUE(button("Играть").has_focus());
}

TEST_F(TitleScreenTest, PortalsCheckTheNameAndLatch) {
  open("Ворон");
  SignalSpy stats(title->stats_requested);
  SignalSpy clans(title->clan_requested);
  SignalSpy exits(title->exit_requested);
  press("Сезон и рейтинг");
  // The first portal has already latched the screen, so the clan and play presses do nothing. Exit
  // stays available regardless.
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
  // Called directly, past the button, to show that the refusal sits in the method itself and not
  // only in the covered controls.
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
  // Position 0 means that the caption begins with this word, unlike the caption for a saved run.
  EXPECT_EQ(button("Тренировка").text().find("Тренировка"), 0u);
}

TEST_F(TitleScreenTest, SavedRunResumesWithoutTheNameAndNewPracticeAsksFirst) {
  auto saved = std::make_unique<GameSession>();
  saved->setup_new_run(7, "Ворон");
  // No nickname is stored: a saved run must resume without one, since the name check is for new
  // runs.
  open({}, std::move(saved));
  EXPECT_NE(button("Тренировка").text().find("Продолжить тренировку"), std::string::npos);
  SignalSpy resume(title->resume_requested);
  SignalSpy play(title->play_requested);

  // A new practice would replace the saved one, so it asks first. Cancel closes the question and
  // emits nothing, and the saved run can still be resumed.
  press("NewPractice");
  ASSERT_TRUE(title->overlay_open());
  EXPECT_NE(driver.find_text("Начать новую тренировку?\nСохранённый турнир будет заменён новым."), nullptr);
  press("Cancel");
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
  // Confirm emits play_requested, not resume_requested, and latches the screen.
  press("Confirm");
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
  // The backdrop stands still as long as the question is open and runs again once Escape has
  // closed it.
  EXPECT_TRUE(title->backdrop()->frozen());
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->overlay_open());
  EXPECT_FALSE(title->backdrop()->frozen());

  press("SignOut");
  // Signing out the other devices closes the menu but keeps this account, so the menu can be
  // opened again. Neither way of signing out latches the screen as started.
  press("OtherDevices");
  EXPECT_EQ(elsewhere.count(), 1);
  EXPECT_FALSE(title->overlay_open());
  press("SignOut");
  press("Confirm");
  EXPECT_EQ(here.count(), 1);
  EXPECT_FALSE(title->started());
}

TEST_F(TitleScreenTest, SettingsAndTheBookOpenTheGuideWithoutARun) {
  open("Ворон");
  press("Settings");
  auto* guide = driver.find_as<Guide>("Guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->_active, "settings");
  // From the title there is no run, so the guide must work with a null session.
  EXPECT_EQ(guide->session, nullptr);
  guide->mobile_back();
  // The step lets the closed guide leave the tree before it is looked up.
  driver.step();
  EXPECT_EQ(driver.find("Guide"), nullptr);

  press("Книга школ");
  guide = driver.find_as<Guide>("Guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->_active, "book");
}

TEST_F(TitleScreenTest, AGuideOverTheTitleTakesEnterAwayFromTheChooser) {
  open("Ворон");
  // Nothing focused: Enter would open the chooser, but not under the guide.
  press("Книга школ");
  ASSERT_NE(driver.find("Guide"), nullptr);
  EXPECT_TRUE(title->overlay_open());
  driver.key(Key::enter);
  driver.step();
  EXPECT_FALSE(title->modes_open());
  // Counts by type rather than by name, so a second guide would be found under any name.
  EXPECT_EQ(driver.find_all([](engine::Node& node) { return dynamic_cast<Guide*>(&node) != nullptr; }).size(), 1u);
  driver.key(Key::escape);
  driver.step();
  EXPECT_EQ(driver.find("Guide"), nullptr);
  EXPECT_FALSE(title->overlay_open());

  // The top bar's button keeps no focus under its own guide: Enter opens no second one.
  press("Settings");
  ASSERT_NE(driver.find("Guide"), nullptr);
  driver.key(Key::enter);
  driver.step();
  // The keypad's Enter is a separate key and is tried as well; a button still focused under the
  // guide would answer either one.
  driver.key(Key::kp_enter);
  driver.step();
  EXPECT_EQ(driver.find_all([](engine::Node& node) { return dynamic_cast<Guide*>(&node) != nullptr; }).size(), 1u);
  EXPECT_FALSE(title->modes_open());
  driver.key(Key::escape);
  driver.step();
  EXPECT_FALSE(title->overlay_open());
  driver.key(Key::enter);
  driver.step();
  EXPECT_TRUE(title->modes_open()) << "with the guide gone Enter opens the chooser again";
}

TEST_F(TitleScreenTest, TheBackdropRunsOnlyWhileNothingCoversIt) {
  open("Ворон");
  TitleBackdrop& backdrop = *title->backdrop();
  // Half a second of frames must move the clock past 0.4; the margin leaves room for frame
  // rounding.
  driver.run_for(0.5);
  const double running = backdrop.clock();
  EXPECT_GT(running, 0.4);
  for (std::string_view opener : {"Settings", "Книга школ", "HowToPlay"}) {
    press(opener);
    ASSERT_TRUE(title->overlay_open()) << opener;
    // Read after press has run its frame, so the overlay is already open and the clock must not
    // move at all from here.
    const double frozen_at = backdrop.clock();
    const int64_t painted = backdrop.paints();
    driver.run_for(0.5);
    EXPECT_EQ(backdrop.clock(), frozen_at) << opener;
    EXPECT_EQ(backdrop.paints(), painted) << opener << ": the picture stays as last drawn";
    driver.key(Key::escape);
    driver.step();
    EXPECT_FALSE(title->overlay_open()) << opener;
  }
  const double before = backdrop.clock();
  driver.run_for(0.25);
  EXPECT_GT(backdrop.clock(), before);
  // The glows are slow motion: a resting window draws them at its ambient
  // pace, never at the display's rate.
  const uint64_t visual = app.tree().visual_revision();
  const uint64_t ambient = app.tree().ambient_revision();
  driver.run_for(0.25);
  EXPECT_EQ(app.tree().visual_revision(), visual);
  EXPECT_GT(app.tree().ambient_revision(), ambient);

  // The reduced-effects setting needs an audio service in the tree; the assertion below confirms
  // that it took hold before the clock is compared.
  app.root().add_child(std::make_unique<FakeAudioService>());
  AudioFX::set_reduced_effects(true);
  ASSERT_TRUE(AudioFX::reduced_effects());
  const double reduced = backdrop.clock();
  driver.run_for(0.25);
  // The setting is static and would leak into later tests, so it is switched back before the
  // check.
  AudioFX::set_reduced_effects(false);
  EXPECT_EQ(backdrop.clock(), reduced);
}

TEST_F(TitleScreenTest, TheChooserColumnsHoldTheirPictures) {
  open("Ворон");
  press("Играть");
  ASSERT_TRUE(title->modes_open());
  driver.step();
  for (std::string_view column : {"SoloTournament", "TeamCup"}) {
    auto* panel = driver.find_as<engine::Control>(column, true);
    ASSERT_NE(panel, nullptr) << column;
    auto* picture = dynamic_cast<ModePicture*>(panel->find_child(column == "TeamCup" ? "TeamPicture" : "SoloPicture"));
    ASSERT_NE(picture, nullptr) << column;
    const engine::Rect2 frame = picture->global_rect();
    EXPECT_GT(frame.size.y, 300.0) << column << ": the picture takes the column's free height";
    EXPECT_TRUE(panel->global_rect().encloses(frame)) << column;
    const engine::Vec2 area = frame.size;
    for (int i = 0; i < picture->heroes(); ++i) {
      // Hero rectangles are relative to the picture, so they are compared with a frame at the
      // origin and not with its place on the screen.
      const engine::Rect2 hero = picture->hero_rect(area, i);
      EXPECT_TRUE(engine::Rect2(engine::Vec2(), area).encloses(hero)) << column << " " << picture->hero(i);
    }
  }
  auto* trio = driver.find_as<ModePicture>("TeamPicture", true);
  const engine::Vec2 area = trio->size();
  // Shields are numbered from left to right. Heights grow downwards, so the raised middle shield
  // has the smaller y.
  const engine::Rect2 left = trio->shield_rect(area, 0);
  const engine::Rect2 middle = trio->shield_rect(area, 1);
  const engine::Rect2 right = trio->shield_rect(area, 2);
  EXPECT_LT(middle.position.y, left.position.y) << "the middle shield stands raised";
  EXPECT_EQ(left.position.y, right.position.y);
  EXPECT_LT(left.end().x, middle.position.x);
  EXPECT_LT(middle.end().x, right.position.x);
  // Heroes are numbered differently from shields: hero 2 is the one in the middle, where the
  // middle shield is 1.
  EXPECT_LT(trio->hero_rect(area, 0).size.y, trio->hero_rect(area, 2).size.y) << "solan in the middle, larger";
  EXPECT_EQ(trio->hero(2), "solan");
  auto* single = driver.find_as<ModePicture>("SoloPicture", true);
  // The single hero is larger than even the largest of the three.
  EXPECT_GT(single->hero_rect(single->size(), 0).size.y, trio->hero_rect(area, 2).size.y);
}

TEST_F(TitleScreenTest, ThePortalsCarryTheirEmblems) {
  open("Ворон");
  for (std::string_view portal : {"Сезон и рейтинг", "Кланы", "Книга школ"}) {
    Button& plate = button(portal);
    // The plate's metadata holds the emblem's name, and the child that shows it is named with the
    // prefix "Emblem_". Changing one without the other breaks this lookup.
    const std::string emblem = plate.get_meta("emblem").get<std::string>();
    auto* picture = dynamic_cast<engine::TextureRect*>(plate.find_child("Emblem_" + emblem));
    ASSERT_NE(picture, nullptr) << portal;
    EXPECT_NE(picture->texture(), nullptr) << portal << ": the emblem picture is drawn";
    EXPECT_TRUE(plate.global_rect().encloses(picture->global_rect())) << portal;
    EXPECT_NE(plate.find_child("Onward"), nullptr) << portal;
  }
  auto* gear = driver.find_as<engine::TextureRect>("SettingsEmblem", true);
  ASSERT_NE(gear, nullptr);
  EXPECT_NE(gear->texture(), nullptr);
  EXPECT_GT(button("Играть").size().y, button("Кланы").size().y) << "the play portal is the large one";
}

}  // namespace
}  // namespace velkor
