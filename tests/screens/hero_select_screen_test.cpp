// The hero select screen: its starting view, filters, selection, the style
// view, the arena choice, confirmation, the back keys and the countdown text
// the online owner writes into the confirm button.
#include "screens/hero_select_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/temp_folder.h"
#include "base/user_args.h"
#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/drop_down.h"
#include "engine/grid_container.h"
#include "engine/gui_fixture.h"
#include "engine/input_event.h"
#include "kit/ui_kit.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_styles.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;

// Gives each test its own data folder, a run with a fixed seed and recorders for the screen's
// three signals. Tests change the session first and then call open() or open_grid(), because
// setup() builds the screen from the session's state at that moment.
class HeroSelectScreenTest : public engine::GuiFixture {
 protected:
  HeroSelectScreenTest() {
    engine::Theme::set_project_default(UiKit::build_theme());
    const char* old = std::getenv("VELKOR_DATA_DIR");
    // The text is copied at once, since the setenv() below may invalidate the pointer that
    // getenv() returned.
    if (old) _saved_data = old;
    // With a folder per test, a view choice remembered in one test cannot decide which view opens
    // in the next.
    setenv("VELKOR_DATA_DIR", _data.path().c_str(), 1);
    session.setup_new_run(4242, "Игрок");
  }
  ~HeroSelectScreenTest() override { setenv("VELKOR_DATA_DIR", _saved_data.c_str(), 1); }

  // Sets the preset hero and connects the signals before setup(), so signals sent during setup are
  // recorded too. Tests that count changes therefore set the counter back to zero afterwards.
  HeroSelectScreen* open(std::string_view preset = "ignis") {
    auto* screen = add<HeroSelectScreen>();
    screen->selected_hero_id = std::string(preset);
    screen->hero_confirmed.connect([this](std::string id) { confirmed.push_back(std::move(id)); });
    screen->back_requested.connect([this] { ++backs; });
    screen->selection_changed.connect([this] { ++changes; });
    screen->setup(session);
    layout();
    driver.step();
    return screen;
  }
  HeroSelectScreen* open_grid(std::string_view preset = "ignis") {
    // Storing the choice "not the styles" makes the screen open on the grid even for a starter
    // hero such as ignis.
    HeroStyles::remember_choice(false);
    return open(preset);
  }
  template <class T>
  T& node(HeroSelectScreen& screen, std::string_view name) {
    T* found = screen.find_child_as<T>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  std::string text(HeroSelectScreen& screen, std::string_view name) {
    return node<Label>(screen, name).text();
  }
  std::string button_text(HeroSelectScreen& screen, std::string_view name) {
    return node<Button>(screen, name).text();
  }
  // Reads each card's own visible flag, not its visibility in the tree. That is why the filter
  // result can be counted even while the styles view hides the whole grid.
  static int shown(const HeroSelectScreen& screen) {
    int count = 0;
    for (const auto& [id, card] : screen.cards()) count += card->is_visible() ? 1 : 0;
    return count;
  }

  GameSession session;
  // These three collect from every screen opened in the same test, since each open() connects to
  // the same fields.
  std::vector<std::string> confirmed;
  int backs = 0;
  int changes = 0;

 private:
  // Members exist before the constructor's body runs and go after the destructor's body, so the
  // variable points at this folder only while the folder object is alive.
  TempFolder _data;
  std::string _saved_data;
};

TEST_F(HeroSelectScreenTest, AFreshInstallOpensTheStylesWithIgnis) {
  HeroSelectScreen* screen = open();
  EXPECT_TRUE(screen->styles_open());
  EXPECT_EQ(screen->selected_hero_id, "ignis");
  EXPECT_EQ(text(*screen, "Heading"), "Выберите стиль");
  EXPECT_EQ(text(*screen, "StyleHint"), "    Нажмите на карту героя, затем подтвердите выбор.");
  EXPECT_EQ(button_text(*screen, "StylesToggle"), "Все герои   ·   24");
  EXPECT_EQ(text(*screen, "StripHint"), "Карты этих школ не выпадут в этой партии.");
  EXPECT_FALSE(node<engine::Control>(*screen, "HeroScroll").is_visible());
  EXPECT_EQ(screen->cards().size(), 24u);

  // A preset hero outside the starters opens the grid whatever the file says.
  HeroSelectScreen* other = open("vesna");
  EXPECT_FALSE(other->styles_open());
}

TEST_F(HeroSelectScreenTest, ATrainingSeatOpensTheStylesForAnyHero) {
  // The flag must be on the player's seat before open(). Without it a preset of vesna opens the
  // grid, as the test above shows.
  session.participants[static_cast<std::size_t>(session.player_id)].extra["training"] = true;
  EXPECT_TRUE(open("vesna")->styles_open());
}

TEST_F(HeroSelectScreenTest, ConfirmingFromTheGridRemembersItAndFiresOnce) {
  HeroSelectScreen* screen = open();
  screen->_toggle_styles(false);
  EXPECT_EQ(text(*screen, "Heading"), "Выберите героя");
  EXPECT_EQ(button_text(*screen, "StylesToggle"), "Три стиля");
  EXPECT_EQ(text(*screen, "StripHint"), "Закрытые школы не мешают выбору ветки.");
  EXPECT_EQ(screen->_confirm->text(), "Выбрать   ·   " + GameDatabase::hero("ignis").name);
  // Emitting the signal bypasses the button's disabled state, so these calls test the screen's own
  // guard: two presses and one direct call must give a single confirmation.
  screen->_confirm->pressed.emit();
  screen->_confirm->pressed.emit();
  screen->_confirm_selection();
  EXPECT_EQ(confirmed, std::vector<std::string>{"ignis"});
  EXPECT_TRUE(screen->_confirm->is_disabled());
  EXPECT_FALSE(HeroStyles::prefer_styles());

  // Plain open() is used on purpose: the grid must come from the choice stored by the confirmation
  // above, not from the helper.
  HeroSelectScreen* next = open();
  EXPECT_FALSE(next->styles_open());
  EXPECT_EQ(next->selected_hero_id, "ignis");
  EXPECT_EQ(text(*next, "CountLabel"), "24 из 24");
  EXPECT_EQ(next->active_filter(), 0);
}

TEST_F(HeroSelectScreenTest, FiltersShowTheirHeroesAndMoveAHiddenSelection) {
  struct Case {
    int filter;
    std::string selected;
    bool warned;
  };
  // The selection starts at ignis. Filters 4 and 1 hide that hero, so the selection moves to solan
  // or slyva with a warning; filter 2 shows ignis and leaves everything as it was.
  const Case cases[] = {{4, "solan", true}, {1, "slyva", true}, {2, "ignis", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    HeroSelectScreen* screen = open_grid();
    // Drops the signals of setup, so that the count below belongs to the filter alone.
    changes = 0;
    screen->_apply_filter(c.filter);
    int expected = 0;
    for (std::string_view hero : GameDatabase::HERO_ORDER) {
      // The expected number comes from the same static predicate, so this checks that the cards
      // and the count label agree with it, not which heroes belong to a filter.
      expected += HeroSelectScreen::filter_shows(c.filter, hero, session.blocked_schools) ? 1 : 0;
    }
    EXPECT_EQ(shown(*screen), expected);
    EXPECT_EQ(text(*screen, "CountLabel"), std::to_string(expected) + " из 24");
    EXPECT_EQ(screen->selected_hero_id, c.selected);
    EXPECT_EQ(changes, c.warned ? 1 : 0);
    EXPECT_TRUE(screen->cards().at(c.selected)->selected());
    EXPECT_EQ(screen->_confirm->tooltip_text(),
              c.warned ? std::string(HeroSelectScreen::FILTER_WARNING) : "Подтвердите выбор");
  }
  HeroSelectScreen* screen = open_grid();
  screen->_apply_filter(4);
  EXPECT_EQ(shown(*screen), 3);
  // The mark has to leave the old card when the selection moves, or two cards would look chosen.
  EXPECT_FALSE(screen->cards().at("ignis")->selected());
}

TEST_F(HeroSelectScreenTest, TheActiveChipKeepsItsLabelUnderThePointerAndTheFocus) {
  open_grid();
  // An exact match is asked for because the word also begins longer texts, such as the styles
  // toggle's.
  auto* chip = dynamic_cast<Button*>(driver.find_text("Все", engine::testing::UiDriver::TextMatch::exact, true));
  ASSERT_NE(chip, nullptr);
  // The address is kept, so the check below demands the very same style box and not merely one
  // that looks alike.
  const engine::StyleBox* resting = &chip->current_style_box();
  const engine::Color label = chip->current_font_color();
  driver.move(chip->global_rect().center());
  // Pressed without a release, so that the chip is looked at while the pointer holds it down.
  driver.press(chip->global_rect().center());
  driver.step();
  ASSERT_TRUE(chip->is_hovered());
  EXPECT_EQ(&chip->current_style_box(), resting) << "pressed under the pointer it keeps its look";
  EXPECT_EQ(chip->current_font_color(), label);
  driver.release(chip->global_rect().center());
  chip->grab_focus();
  driver.step();
  EXPECT_NE(&chip->theme_style_box("focus"), resting) << "the focus draws a ring, not the fill over the label";
}

TEST_F(HeroSelectScreenTest, OpenSchoolsFilterFollowsTheRunsClosedSchools) {
  for (std::string_view hero : GameDatabase::HERO_ORDER) {
    const auto& schools = GameDatabase::hero_presentation(hero).schools;
    bool open_both = true;
    for (const std::string& school : schools) {
      // A single closed school is enough to turn the result false, so filter 3 wants both of the
      // hero's schools open.
      for (const std::string& closed : session.blocked_schools) open_both = open_both && school != closed;
    }
    EXPECT_EQ(HeroSelectScreen::filter_shows(3, hero, session.blocked_schools), open_both) << hero;
    // Filter 0 shows every hero regardless of closed schools.
    EXPECT_TRUE(HeroSelectScreen::filter_shows(0, hero, session.blocked_schools));
  }
}

TEST_F(HeroSelectScreenTest, AStylePickOfAFilteredHeroClearsTheFilter) {
  HeroSelectScreen* screen = open_grid();
  screen->_apply_filter(4);
  screen->_toggle_styles(true);
  // Picking a style card for a hero that the grid's filter hides must reset the filter; otherwise
  // the selected hero would have no visible card on return to the grid.
  screen->_style_pick("rune");
  EXPECT_EQ(screen->active_filter(), 0);
  EXPECT_EQ(shown(*screen), 24);
  EXPECT_EQ(screen->selected_hero_id, "rune");
  EXPECT_TRUE(screen->styles_open());
  EXPECT_EQ(node<HeroStyles>(*screen, "StarterHeroes").selected_id(), "rune");
  // A pick of the selected hero changes nothing.
  changes = 0;
  screen->_style_pick("rune");
  EXPECT_EQ(changes, 0);
  // A hero outside the starters reads the other offline hint.
  screen->_grid_pick("vesna");
  screen->refresh_style_hint();
  EXPECT_EQ(text(*screen, "StyleHint"),
            "    Сейчас выбран " + GameDatabase::hero("vesna").name + ". Нажмите на карту, чтобы сменить героя.");
}

TEST_F(HeroSelectScreenTest, TheArenaChoiceSetsThePracticeStageOfflineOnly) {
  HeroSelectScreen* screen = open_grid();
  auto& arenas = node<engine::DropDown>(*screen, "ArenaSelect");
  EXPECT_EQ(arenas.item_count(), 9);
  EXPECT_EQ(arenas.selected(), 0);
  // The first item means no practice stage and is stored as -1; each later item gives its index
  // less one, so item 4 sets stage 3.
  arenas.item_selected.emit(4);
  EXPECT_EQ(session.practice_stage, 3);
  arenas.item_selected.emit(0);
  EXPECT_EQ(session.practice_stage, -1);

  // The flag is read when a screen is set up, so a second screen is needed to see the choice
  // missing.
  session.online = true;
  HeroSelectScreen* online = open_grid();
  EXPECT_EQ(online->find_child_as<engine::DropDown>("ArenaSelect"), nullptr);
}

TEST_F(HeroSelectScreenTest, EscapeAndTheBackButtonAskToLeave) {
  HeroSelectScreen* screen = open_grid();
  driver.key(engine::Key::escape);
  EXPECT_EQ(backs, 1);
  node<Button>(*screen, "Back").pressed.emit();
  EXPECT_EQ(backs, 2);
  // False tells the caller that there was nothing to close here, so the step back is the caller's
  // to handle.
  EXPECT_FALSE(screen->mobile_back());
}

TEST_F(HeroSelectScreenTest, TheProfileOpensAtLevelOneAndLevelButtonsReopenItOnTheKeptPage) {
  HeroSelectScreen* screen = open_grid("slyva");
  EXPECT_TRUE(node<Button>(*screen, "BranchPreview").is_visible());  // the branch preview is offered too
  Button& preview = node<Button>(*screen, "ProfilePreview");
  ASSERT_TRUE(preview.is_visible_in_tree());
  // The focus is put here first because closing the popup has to return it to this button, which
  // is checked at the end.
  preview.grab_focus();
  preview.pressed.emit();
  driver.step();
  HeroAbilities* first = screen->profile();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->active, 0);
  ASSERT_NE(first->find_child("Level1"), nullptr);
  EXPECT_TRUE(first->find_child_as<Button>("Level1")->is_disabled());
  // Leaves the first page, so that the kept page 2 can be told from the starting page 0 after the
  // popup is rebuilt.
  first->show_page(2);
  // A level button replaces the popup with a new object, so after the step the node must be
  // fetched again through profile().
  first->find_child_as<Button>("Level4")->pressed.emit();
  driver.step();
  HeroAbilities* second = screen->profile();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->active, 2);
  EXPECT_TRUE(second->find_child_as<Button>("Level4")->is_disabled());
  // The search by name from the root has to reach the new popup, not a leftover of the old one.
  EXPECT_EQ(app.root().find_child_as<HeroAbilities>("HeroAttributes"), second);
  // Offline no clock; the confirm button waits while the popup is open.
  EXPECT_EQ(second->find_child_as<Label>("Clock")->text(), "");
  // Confirming behind an open popup must be refused, so the list of confirmed heroes stays empty.
  screen->_confirm_selection();
  EXPECT_TRUE(confirmed.empty());
  // Esc closes the popup first and gives the focus back; a second Esc leaves.
  driver.key(engine::Key::escape);
  driver.step();
  EXPECT_EQ(screen->profile(), nullptr);
  EXPECT_EQ(backs, 0);
  EXPECT_TRUE(node<Button>(*screen, "ProfilePreview").has_focus());
  driver.key(engine::Key::escape);
  EXPECT_EQ(backs, 1);
}

TEST_F(HeroSelectScreenTest, OnlineTheProfileShowsTheConfirmCountdown) {
  session.online = true;
  HeroSelectScreen* screen = open_grid();
  // Plays the part of the online owner, who writes the countdown into this button; the popup's
  // clock takes the seconds from the end of that text.
  screen->_confirm->set_text("В бой   ·   Игнис   ·   7 с");
  node<Button>(*screen, "ProfilePreview").pressed.emit();
  driver.step();
  ASSERT_NE(screen->profile(), nullptr);
  EXPECT_EQ(screen->profile()->find_child_as<Label>("Clock")->text(), "7 с");
  // True means that the call was used up by closing the popup. The node is checked after a further
  // step.
  EXPECT_TRUE(screen->mobile_back());
  driver.step();
  EXPECT_EQ(screen->profile(), nullptr);
}

TEST_F(HeroSelectScreenTest, AnUnknownPresetFallsBackToIgnis) {
  HeroSelectScreen* screen = open_grid("nobody");
  EXPECT_EQ(screen->selected_hero_id, "ignis");
  EXPECT_TRUE(screen->cards().at("ignis")->selected());
}

TEST_F(HeroSelectScreenTest, ATeamSeatReadsTheAidOfTheSelectedHero) {
  EXPECT_EQ(open_grid()->find_child_as<Label>("AidLine"), nullptr);
  // The key with the value 0 is enough to make this a team seat, so the screen must test for
  // presence and not for a nonzero number.
  session.participants[static_cast<std::size_t>(session.player_id)].extra["team"] = 0;
  HeroSelectScreen* screen = open_grid();
  screen->_grid_pick("vesna");
  const TeamBond* bond = TeamSim::bond("vesna");
  ASSERT_NE(bond, nullptr);
  EXPECT_EQ(text(*screen, "AidLine"),
            "Помощь команде   ·   " + std::string(bond->name) + "   —   " + std::string(bond->text));
  EXPECT_EQ(screen->cards().at("vesna")->custom_minimum_size().y, HeroSelectScreen::CARD_HEIGHT_WITH_AID);
}

TEST_F(HeroSelectScreenTest, OnlineTheStyleHintNamesTheSeatsHero) {
  session.online = true;
  TournamentSeat& seat = session.participants[static_cast<std::size_t>(session.player_id)];
  seat.hero_id = "rune";
  HeroSelectScreen* screen = open("rune");
  ASSERT_TRUE(screen->styles_open());
  const std::string rune = GameDatabase::hero("rune").name;
  // The timer's hero is the one stored on the seat, which may differ from the current selection.
  EXPECT_EQ(text(*screen, "StyleHint"), "    Выберите героя и нажмите «В бой». По таймеру — " + rune + ".");
  screen->_confirm->set_disabled(true);
  screen->refresh_style_hint();
  EXPECT_EQ(text(*screen, "StyleHint"), "    В бой вступит " + rune + ". До конца отсчёта можно сменить героя.");
  // The selection is now aurea, but the seat still holds rune, so the timer part of the hint must
  // keep naming rune.
  screen->_style_pick("aurea");
  EXPECT_EQ(text(*screen, "StyleHint"), "    Нажмите «В бой», чтобы сменить героя. По таймеру — " + rune + ".");
  // The grid view keeps the hint as it was.
  screen->_toggle_styles(false);
  screen->_confirm->set_disabled(false);
  screen->refresh_style_hint();
  EXPECT_FALSE(node<Label>(*screen, "StyleHint").is_visible());
}

TEST_F(HeroSelectScreenTest, AFocusedCardActivatedByTheKeyboardIsPicked) {
  HeroSelectScreen* screen = open_grid();
  HeroScrollCard* card = screen->cards().at("nyxar");
  card->grab_focus();
  // Cleared after the focus is taken, so the single change counted below is the key's doing.
  changes = 0;
  driver.key(engine::Key::enter);
  EXPECT_EQ(screen->selected_hero_id, "nyxar");
  EXPECT_EQ(changes, 1);
}

// Touch mode (a phone, or --touch-match): compact tiles, the phone's back.
class HeroSelectTouchTest : public HeroSelectScreenTest {
 protected:
  // The old arguments are copied in the initializer list, before the body replaces them. The base
  // fixture opens no screen by itself, so every screen of these tests sees the flag.
  HeroSelectTouchTest() : _args(UserArgs::all()) { UserArgs::set({"--touch-match"}); }
  // The arguments are shared by the whole process, so they are put back for the tests that follow.
  ~HeroSelectTouchTest() override { UserArgs::set(_args); }

 private:
  std::vector<std::string> _args;
};

TEST_F(HeroSelectTouchTest, OnlineTheAdviceButtonHoldsTheOverlayUntilTheBack) {
  session.online = true;
  HeroSelectScreen* screen = open_grid();
  EXPECT_EQ(node<engine::GridContainer>(*screen, "HeroGrid").columns(), 6);
  EXPECT_EQ(screen->cards().at("ignis")->custom_minimum_size(), HeroSelectScreen::TOUCH_CARD);
  auto& advice = node<Button>(*screen, "HeroAdvice");
  auto& summary = node<engine::Control>(*screen, "HeroSummary");
  EXPECT_FALSE(summary.is_visible());
  advice.pressed.emit();
  EXPECT_TRUE(summary.is_visible());
  EXPECT_EQ(advice.text(), "К свитку");
  // Online the key is left to the match's own back handling.
  driver.key(engine::Key::escape);
  EXPECT_EQ(backs, 0);
  EXPECT_TRUE(summary.is_visible());
  // The first call closes the overlay and returns true. The last one finds nothing open and
  // returns false, which hands the step back to the caller.
  EXPECT_TRUE(screen->mobile_back());
  EXPECT_FALSE(summary.is_visible());
  EXPECT_EQ(advice.text(), "Совет по герою");
  EXPECT_FALSE(screen->mobile_back());
}

TEST_F(HeroSelectTouchTest, OfflineTheBackKeyLeavesAndThereIsNoAdviceButton) {
  HeroSelectScreen* screen = open_grid();
  // Compare the online test above: offline there is no overlay to hold open, and Escape asks to
  // leave at once.
  EXPECT_EQ(screen->find_child_as<Button>("HeroAdvice"), nullptr);
  driver.key(engine::Key::escape);
  EXPECT_EQ(backs, 1);
}

TEST(HeroSelectCountdown, TheConfirmTextEndsInTheSeconds) {
  struct Case {
    std::string text;
    std::string time;
  };
  // Only the last part after a bullet counts, and only if it reads as seconds. "3 × 3" is skipped
  // in favour of "7 с", and a text ending in the hero's name gives an empty time.
  const Case cases[] = {{"В бой   ·   Игнис   ·   12 с", "12 с"},
                        {"Выбрать   ·   Игнис", ""},
                        {"Выбран герой Игнис   ·   0 с", "0 с"},
                        {"Играть   ·   3 × 3   ·   7 с", "7 с"},
                        {"", ""},
                        {"·", ""}};
  for (const Case& c : cases) EXPECT_EQ(HeroSelectScreen::_profile_time(c.text), c.time) << c.text;
}

}  // namespace
}  // namespace velkor
