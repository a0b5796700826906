// The guide overlay headless: its frame per page, the cancel rules, the
// clock, the dialog, the plan edits and the settings page.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "catalog/game_database.h"
#include "engine/audio_server.h"
#include "engine/button.h"
#include "engine/null_audio_device.h"
#include "engine/check_box.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/slider.h"
#include "engine/testing/ui_driver.h"
#include "guide/guide.h"
#include "kit/audio_fx.h"
#include "kit/velkor_audio.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/plans_file.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;

// Each test makes its own guide with make(), since opening mode, run and listener are what differ.
// The run in game is started for every test but matters only where it is handed to the guide.
// Members are built in declared order, so app has to stand before gui and driver, which take it.
class GuideOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("VELKOR_DATA_DIR");
    // Copied into a string at once, because the pointer from getenv may not survive the setenv
    // below. An unset variable is remembered as an empty string.
    _previous_data = previous != nullptr ? previous : "";
    ::setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    screen = app.root().add_new<engine::Control>("Screen");
    screen->set_size(engine::Vec2(1920, 1080));
    // The run has to be set up before a hero can start it.
    game.setup_new_run(3, "Тестер");
    game.start_run("ignis");
  }
  void TearDown() override { ::setenv("VELKOR_DATA_DIR", _previous_data.c_str(), 1); }

  // Adds a new guide and points the guide member at it; an earlier guide stays on the screen until
  // it is freed. Listening to action is optional because the guide allows decisions only when
  // somebody does.
  Guide& make(bool listen = false) {
    guide = screen->add_new<Guide>();
    if (listen) guide->action.connect(*screen, [this](std::string op, std::string value) {
      // Each decision is kept as one string, so buying offer 2 reads buy=2.
      actions.push_back(op + "=" + value);
    });
    guide->plan_changed.connect(*screen, [this] { ++plan_changes; });
    return *guide;
  }
  // Gives null both for a missing node and for a node of another type.
  template <typename T = engine::Node>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(driver.find(name));
  }
  bool guide_alive() const { return driver.find("Guide") != nullptr && !guide->is_queued_for_deletion(); }

  TempFolder folder;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Control* screen = nullptr;
  Guide* guide = nullptr;
  GameSession game;
  std::vector<std::string> actions;
  int plan_changes = 0;

 private:
  std::string _previous_data;
};

TEST_F(GuideOverlayTest, TheTabRowFollowsThePageAndTheRun) {
  make().open("settings");
  EXPECT_EQ(find("Tabs"), nullptr);
  EXPECT_EQ(guide->title->text(), "Звук и эффекты");

  // The settings guide is still on the screen, but it built no tab row, so a node named Tabs can
  // belong only to the new guide.
  make().open("book");
  ASSERT_NE(find("Tabs"), nullptr);
  EXPECT_NE(find("Tab_practice"), nullptr) << "outside a run the own battles have a tab";
  EXPECT_NE(find("ResetPlan"), nullptr);
  EXPECT_EQ(guide->title->text(), "План сборки   ·   0 / 9");
  EXPECT_EQ(guide->_school, "fire");

  // Freeing is deferred to the next step. Without that step, lookups by name could still reach the
  // old guide, and the missing reset button would prove nothing.
  guide->queue_free();
  driver.step();
  make().open("book", &game);
  EXPECT_EQ(guide->_tabs.count("practice"), 0u);
  EXPECT_EQ(find("ResetPlan"), nullptr);
  const TournamentSeat& player = game.get_player();
  char expected[160];
  // The expected line is put together from the live seat, so the test does not depend on the level
  // or gold a run starts with.
  std::snprintf(expected, sizeof expected, "Ур. %d    ·    %d/%d мест    ·    %s монет", static_cast<int>(player.level),
                static_cast<int>(player.build.size()), GameSession::max_slots(player),
                GameSession::coins(player.gold).c_str());
  EXPECT_EQ(find<Label>("RunLine")->text(), expected);
  EXPECT_EQ(guide->title->text(), "Книга школ");
  EXPECT_EQ(guide->_school, game.active_schools.front()) << "the run's first school by default";

  guide->_page("detail");
  EXPECT_TRUE(guide->_tabs.at("book")->is_pressed()) << "a card's detail marks the schools tab";
  guide->_page("replace");
  // Here the tab row is hidden, not missing as on the settings page, so that it can come back with
  // the next page.
  EXPECT_FALSE(find<engine::Control>("Tabs")->is_visible());
  guide->_page("tactic");
  EXPECT_TRUE(find<engine::Control>("Tabs")->is_visible());
  EXPECT_TRUE(guide->_tabs.at("tactic")->is_pressed());
  EXPECT_FALSE(guide->_tabs.at("book")->is_pressed());
  EXPECT_EQ(guide->title->text(), "Реликвии   ·   40");
}

// Cancel goes one step at a time: detail to book, comparison to replacement. From the replacement
// page there is no step back, and the guide closes.
TEST_F(GuideOverlayTest, CancelStepsBackFromTheComparisonAndADetailElseCloses) {
  make(true).open("book", &game);
  const std::string card = GameDatabase::skills_for_school("fire").front();
  guide->_inspect(card);
  EXPECT_EQ(guide->_active, "detail");
  EXPECT_EQ(guide->title->text(), GameDatabase::skill(card).name);
  driver.key(engine::Key::escape);
  EXPECT_EQ(guide->_active, "book");
  // The page name is set by hand without building a comparison, since the cancel rule reads just
  // this name.
  guide->_active = "compare";
  EXPECT_TRUE(guide->mobile_back());
  EXPECT_EQ(guide->_active, "replace");
  guide->mobile_back();
  // The guide is only queued for deletion and no step has run since, so its members can still be
  // read here.
  EXPECT_TRUE(guide->is_queued_for_deletion());
  EXPECT_TRUE(actions.empty()) << "closing emits nothing";
}

// The three conditions are taken away one at a time: the listener, the run, and the absence of a
// block reason.
TEST_F(GuideOverlayTest, DecisionsNeedARunAListenerAndNoBlock) {
  make().open("book", &game);
  EXPECT_FALSE(guide->_interactive()) << "nobody listens";
  guide->queue_free();
  driver.step();
  make(true).open("book");
  EXPECT_FALSE(guide->_interactive()) << "no run";
  // The session is set after opening, which shows that the answer is worked out at each call and
  // not stored when the page opens.
  guide->session = &game;
  EXPECT_TRUE(guide->_interactive());
  guide->action_block_reason = "Снимите готовность, чтобы изменить сборку.";
  EXPECT_FALSE(guide->_interactive());
  guide->action_block_reason.clear();
  guide->_decision("buy", "2");
  // The first decision has already queued the guide for deletion, so this one must emit nothing
  // although the object still exists.
  guide->_decision("buy", "3");
  EXPECT_EQ(actions, std::vector<std::string>{"buy=2"}) << "the guide is gone after the first";
}

TEST_F(GuideOverlayTest, TheClockTurnsRedAtFiveWholeSeconds) {
  make().open("book", &game);
  struct Case {
    const char* value;
    bool red;
  };
  // The limit includes five itself. The values carry a decimal comma and a unit, as in 0,8 с, so
  // the guide has to read the number out of such text.
  for (const Case& c : {Case{"5 с", true}, Case{"0,8 с", true}, Case{"6 с", false}, Case{"12 с", false}}) {
    guide->show_clock(c.value);
    EXPECT_EQ(guide->time_label->text(), std::string("До боя   ·   ") + c.value);
    EXPECT_EQ(guide->time_label->font_color(), c.red ? UiKit::RED : UiKit::BLUE) << c.value;
  }
}

TEST_F(GuideOverlayTest, TheDialogConfirmsOnceAndCancelsLikeItsButton) {
  int confirmed = 0;
  make().confirm("Начать новую тренировку?", "Выбрать героя", [&] { ++confirmed; }, "Тренировка", "Назад");
  driver.step();
  EXPECT_EQ(guide->title->text(), "Тренировка");
  EXPECT_EQ(find("Tabs"), nullptr);
  Button* accept = find<Button>("Confirm");
  ASSERT_NE(accept, nullptr);
  // Focus starts on the refusing button, so accepting takes a deliberate move.
  EXPECT_EQ(engine::GuiRouter::of(app.tree())->focus_owner(), find<Button>("Cancel"));
  accept->pressed.emit();
  // No step runs between the two signals, so the button still exists and the dialog itself has to
  // ignore the second.
  accept->pressed.emit();
  EXPECT_EQ(confirmed, 1);
  driver.step();
  EXPECT_EQ(driver.find("Guide"), nullptr);

  // Title and cancel text are left to their defaults. Escape must close the dialog without calling
  // back, so the counter stays at 1.
  make().confirm("Выйти?", "Да", [&] { ++confirmed; });
  driver.step();
  driver.key(engine::Key::escape);
  driver.step();
  EXPECT_EQ(driver.find("Guide"), nullptr);
  EXPECT_EQ(confirmed, 1);
}

TEST_F(GuideOverlayTest, PlanEditsSaveTheirKeysAndTheDefaultComboFollowsThePin) {
  make().open("book");
  const std::vector<std::string> fire = GameDatabase::skills_for_school("fire");
  // The index wraps round the seven cards: presses 0 to 6 put them all in, and presses 7 to 9 take
  // the first three out, which leaves four.
  for (int i = 0; i < 10; ++i) guide->_toggle_plan(fire[static_cast<std::size_t>(i % fire.size())] );
  // Seven distinct fire cards: the last three presses took three of them out again.
  const PlansFile::Plan stored = PlansFile::plan(PlansFile::read(PlansFile::path()));
  EXPECT_EQ(stored.cards, guide->_plan);
  // Taking a card out counts as a change just like putting one in, so ten presses give ten
  // signals.
  EXPECT_EQ(plan_changes, 10);

  const std::string combo = GameDatabase::recipe_ids().back();
  // Pinning saves the target and moves to the combos page in one go.
  guide->_set_pin(combo);
  EXPECT_EQ(guide->_active, "combos");
  EXPECT_EQ(PlansFile::plan(PlansFile::read(PlansFile::path())).target, combo);
  std::vector<ComboRoute> goals;
  for (const std::string& id : GameDatabase::recipe_ids()) {
    ComboRoute goal;
    goal.id = id;
    goal.needed = 3;
    goals.push_back(goal);
  }
  // One goal is now closer than the rest, so the rule of the fewest missing cards has a clear
  // winner, and each stronger rule must visibly beat it.
  goals[1].needed = 1;
  EXPECT_EQ(guide->_default_recipe(goals, {}, ""), combo);
  // Pinning the same combo again takes the pin off. The checks that follow then go down the order:
  // suggestion, the given list, fewest missing, and at last a fixed id.
  guide->_set_pin(combo);
  EXPECT_EQ(guide->_pin, "");
  guide->suggested_recipe = goals[4].id;
  EXPECT_EQ(guide->_default_recipe(goals, {goals[2].id}, ""), goals[4].id);
  guide->suggested_recipe.clear();
  EXPECT_EQ(guide->_default_recipe(goals, {goals[2].id}, ""), goals[2].id);
  EXPECT_EQ(guide->_default_recipe(goals, {}, ""), goals[1].id) << "then the fewest cards missing";
  // With every goal at -1 no route is left to prefer, so the fixed id is returned.
  for (ComboRoute& goal : goals) goal.needed = -1;
  EXPECT_EQ(guide->_default_recipe(goals, {}, ""), "balance");

  // The reset has to reach the stored file as well as the plan in memory, or the cards would
  // return at the next opening.
  guide->_reset();
  EXPECT_TRUE(guide->_plan.empty());
  EXPECT_TRUE(PlansFile::plan(PlansFile::read(PlansFile::path())).cards.empty());
}

TEST_F(GuideOverlayTest, SettingsTakeEffectAtOnce) {
  engine::AudioServer server{std::make_unique<engine::NullAudioDevice>()};
  app.root().add_new<VelkorAudio>(&server, &app.display(), folder.file("audio.cfg"));
  driver.step();
  make().open("settings");
  driver.step();
  auto* master = find<engine::Slider>("Volume_master");
  ASSERT_NE(master, nullptr);
  // The slider works in percent and the level in fractions: 37 becomes 0.37. No confirming step is
  // needed.
  master->set_value(37);
  EXPECT_DOUBLE_EQ(AudioFX::level("master"), 0.37);
  EXPECT_EQ(find<Label>("Value_master")->text(), "37%");

  auto* hints = find<engine::CheckBox>("ShopHints");
  ASSERT_TRUE(hints->is_checked());
  hints->set_checked(false);
  EXPECT_FALSE(PlansFile::hints(PlansFile::read(PlansFile::path())));
  // The hints switch is stored in the plans file and announced through plan_changed. The volume
  // change before it emitted nothing there, so the count is 1.
  EXPECT_EQ(plan_changes, 1);

  // The hero lines count on: the 25th line is the first hero's second variant.
  const int shown_at_open = guide->_sample_index;
  // Each call moves on by one line, so the loop ends at index 24 wherever opening the page left
  // the count.
  for (int i = shown_at_open; i < 24; ++i) guide->_sample_line(false);
  EXPECT_EQ(guide->_sample_index, 24);
  ASSERT_TRUE(find<Button>("Sample_combo_ready") != nullptr);
  AudioFX::set_accents_enabled(true);
  // The call is a toggle, so it is made only when sound is on; otherwise it would unmute.
  if (!AudioFX::is_muted()) AudioFX::toggle_mute();
  // Muting happened outside the page. Switching off and on makes the page read the sound state
  // again, and it ends with the switch on but the samples disabled.
  find<engine::CheckBox>("Accents")->set_checked(false);
  find<engine::CheckBox>("Accents")->set_checked(true);
  EXPECT_EQ(find<Label>("SamplePrompt")->text(), "В главном меню выключен звук");
  EXPECT_TRUE(find<Button>("Sample_combo_ready")->is_disabled()) << "muted: no samples whatever the switch says";

  auto* lines = find<engine::CheckBox>("HeroLines");
  // Flips whatever state the switch had, so the check holds for either starting value.
  lines->set_checked(!lines->is_checked());
  EXPECT_EQ(find<Button>("NextHero")->is_disabled(), !lines->is_checked());
}

}  // namespace
}  // namespace velkor
