// The upgrade sheet as a player meets it: the stat forecast under the
// pointer (or the finger) on every pay control and fork cell, and, in the
// team mode, the link toggle and its note.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/user_args.h"
#include "catalog/fork_paths.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "fakes/fake_sheet_sources.h"
#include "kit/ui_kit.h"
#include "fakes/sheet_seats.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "shop/fork_panel.h"
#include "shop/shop_context.h"

namespace velkor {
namespace {

// The link tests depend on this id as well: together with an ally's storm_spark it forms the link
// they expect.
constexpr std::string_view CARD = "fire_ember";

// Touch mode for one test; the arguments come back afterwards.
class TouchMode {
 public:
  // The member initialiser runs before the body, so the old arguments are copied before they are
  // replaced.
  TouchMode() : _kept(UserArgs::all()) { UserArgs::set(std::vector<std::string>{"--touch-match"}); }
  // Runs on an early return from a failed ASSERT too, so touch mode does not leak into the next
  // test.
  ~TouchMode() { UserArgs::set(_kept); }

 private:
  std::vector<std::string> _kept;
};

// The fake sources, with the team link answered by the shop's own rule.
class TeamSources : public FakeSheetSources {
 public:
  // Only this answer is replaced; the remaining sources keep the behaviour of the base fake.
  ComboLink link(const GameSession& game, std::string_view id, int slot) const override {
    return ShopContext::link(game, id, slot);
  }
};

using sheet_seats::card;

class ForkPanelSheetTest : public engine::GuiFixture {
 protected:
  // Arguments are cleared first so that a touch flag set elsewhere cannot change how the panel
  // opens. The school list is overwritten after start_run, which makes the tests independent of
  // what seed 7 would have put in play.
  ForkPanelSheetTest() {
    UserArgs::set(std::vector<std::string>{});
    sheets.emplace(sources);
    game.setup_new_run(7, "Тест");
    game.start_run("ignis");
    game.active_schools = {"fire", "lightning", "light", "ice", "blood", "shadow", "necro", "poison"};
    player().gold = 60;
  }

  // Seat ids double as indices into participants, so pid has to be an existing index.
  TournamentSeat& seat(int64_t pid) { return game.participants[static_cast<std::size_t>(pid)]; }
  TournamentSeat& player() { return seat(game.player_id); }

  // Replaces the player's whole build with this one entry and mounts a new column. `column` and
  // `panel` do not own anything and point at the latest mount, so a test that opens twice frees
  // the old column and steps the driver first.
  ForkPanel& open(BuildEntry entry) {
    player().build = {std::move(entry)};
    column = app.root().add_child(UiKit::vbox(8));
    column->set_position({20, 10});
    auto header = UiKit::hbox(8);
    header->set_name("Header");
    header->add_child(UiKit::label("Развилка"))->set_name("Heading");
    header->add_child(UiKit::button("Закрыть"))->set_name("Закрыть");
    column->add_child(std::move(header));
    panel = &ForkPanel::open(*column, game, std::string(CARD));
    sync();
    return *panel;
  }
  // Changes made to the game reach the panel through this call. Two frames pass before it returns,
  // and the tests read rectangles and move the pointer after that.
  void sync(bool ready = false) {
    panel->sync(ready, false, "");
    driver.step();
    driver.step();
  }
  // For nodes the test knows to be there, since a reference cannot express absence. Something that
  // may be missing, such as the plate, is looked up through a pointer.
  template <typename T = engine::Control>
  T& node(std::string_view name) {
    auto* found = panel->find_child_as<T>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  void hover(const engine::Control& control) { driver.move(control.global_rect().center()); }
  // A spot far from the column, which starts at (20, 10). Moving here between two hovers makes the
  // second one a fresh entry.
  void away() { driver.move({1900, 1070}); }
  // The forecast plate over the overview, or null.
  engine::Control* plate() { return panel->find_child_as<engine::Control>("StatForecast"); }
  // Gives an empty string both without a plate and without a title, so a match with a non-empty
  // title proves that both exist.
  std::string plate_title() {
    engine::Control* shown = plate();
    if (shown == nullptr) return "";
    auto* title = shown->find_child_as<engine::Label>("QuoteTitle");
    return title != nullptr ? title->text() : "";
  }

  std::shared_ptr<FakeSheetSources> sources = std::make_shared<FakeSheetSources>();
  GameSession game;
  engine::Control* column = nullptr;
  ForkPanel* panel = nullptr;
  // Filled in the constructor body and declared last, so it is destroyed first, while the sources
  // and the game still exist.
  std::optional<SheetSources::Scope> sheets;
};

// The quote is recorded as a step number, a space and the title. For the reforge the step is 2,
// because the card already holds fork 1 and the other fork is the one on offer.
TEST_F(ForkPanelSheetTest, EveryStepForecastsItsOwnOutcomeUnderThePointer) {
  struct Case {
    const char* what;
    BuildEntry entry;
    bool compare;
    const char* control;
    std::string asked;  // step and title of the quote
  };
  const std::string fork1 = ForkPaths::option(CARD, 1).name;
  const std::string fork2 = ForkPaths::option(CARD, 2).name;
  const Case cases[] = {
      {"second star", card(CARD, 1), false, "ForkPay", "0 Улучшение  ★★"},
      {"fork 1", card(CARD, 2), false, "ForkCell1", "1 " + fork1},
      {"fork 2", card(CARD, 2), false, "ForkCell2", "2 " + fork2},
      {"temper", card(CARD, 3, 1), false, "ForkTemperPay", "0 Заточка  +1"},
      {"reforge", card(CARD, 3, 1), true, "ForkReforge", "2 После перековки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before opening, so the later comparison with a one-element list proves two things:
    // opening the panel asks for no forecast, and one hover asks exactly once.
    sources->forecasts.clear();
    open(c.entry);
    // The reforge button belongs to the compare view, so the panel has to be switched before the
    // control can be found.
    if (c.compare) {
      panel->_switch();
      driver.step();
    }
    ASSERT_EQ(plate(), nullptr) << "nothing before the pointer comes";
    hover(node(c.control));
    ASSERT_NE(plate(), nullptr);
    // Cuts after the first space: "0 Заточка  +1" becomes "Заточка  +1", with the double space
    // inside the title kept.
    EXPECT_EQ(plate_title(), c.asked.substr(c.asked.find(' ') + 1));
    EXPECT_EQ(sources->forecasts, std::vector<std::string>{c.asked});
    EXPECT_TRUE(node("ForkOverview").is_ancestor_of(*plate()));
    away();
    EXPECT_EQ(plate(), nullptr) << "the plate leaves with the pointer";
    column->queue_free();
    driver.step();
  }
}

TEST_F(ForkPanelSheetTest, ThePlateLiesOverThePaintingAboveTheTitle) {
  open(card(CARD, 1));
  hover(node("ForkPay"));
  driver.step();
  ASSERT_NE(plate(), nullptr);
  const engine::Rect2 quote = plate()->global_rect();
  const engine::Rect2 overview = node("ForkOverview").global_rect();
  const engine::Rect2 title = node("ForkTitle").global_rect();
  EXPECT_DOUBLE_EQ(quote.size.x, 476.0);
  EXPECT_TRUE(overview.encloses(quote));
  // The plate lies inside the overview and is 476 wide, so this bound can hold only if the
  // overview is at least 476 / 0.45, or about 1058, wide.
  EXPECT_LE(quote.position.x + quote.size.x, overview.position.x + 0.45 * overview.size.x) << "left part only";
  EXPECT_LE(quote.position.y + quote.size.y, title.position.y);
}

TEST_F(ForkPanelSheetTest, NoForecastWhileLockedOrForARefusedStep) {
  open(card(CARD, 1));
  sync(true);
  hover(node("ForkPay"));
  EXPECT_EQ(plate(), nullptr) << "ready";
  // The pointer leaves before the lock is lifted, so that the next hover enters the control again
  // under the new conditions.
  away();
  sync(false);
  // Step 0 is the number under which the second star asks for its forecast.
  sources->refused_steps = {0};
  hover(node("ForkPay"));
  EXPECT_EQ(plate(), nullptr) << "the step cannot be simulated";
  // With the refusal lifted the same control forecasts again, which shows that an earlier refusal
  // is not remembered.
  sources->refused_steps.clear();
  away();
  hover(node("ForkPay"));
  EXPECT_EQ(plate_title(), "Улучшение  ★★");
}

TEST_F(ForkPanelSheetTest, InTouchModePayControlsForecastAtOnceAndForkCellsOnEachTap) {
  // Set before the panel opens, because the first plate is expected without any pointer event.
  TouchMode touch;
  open(card(CARD, 1));
  EXPECT_EQ(plate_title(), "Улучшение  ★★") << "shown with the view";
  column->queue_free();
  driver.step();

  open(card(CARD, 2));
  EXPECT_EQ(plate(), nullptr);
  driver.tap(node("ForkCell2").global_rect().center());
  EXPECT_EQ(plate_title(), ForkPaths::option(CARD, 2).name);
  // One tap does both jobs: it shows the forecast and picks the fork.
  EXPECT_EQ(panel->_picked, 2);
  driver.tap(node("ForkCell1").global_rect().center());
  EXPECT_EQ(plate_title(), ForkPaths::option(CARD, 1).name);
}

class ForkPanelTeamTest : public ForkPanelSheetTest {
 protected:
  // Seats 0..3 against 4..7, every build empty; the player gets the fire card at `open`.
  void team_up() { sheet_seats::two_teams(game); }
  std::shared_ptr<TeamSources> team_sources = std::make_shared<TeamSources>();
  // Built after the base fixture's scope and destroyed before it, so the two unwind in reverse
  // order. It needs team_sources, which is therefore declared above it.
  SheetSources::Scope team_sheets{team_sources};
};

TEST_F(ForkPanelTeamTest, TheLinkToggleShowsOnlyWithAnAllysLinkingCard) {
  struct Case {
    const char* what;
    bool team;
    std::vector<std::pair<int64_t, std::string>> cards;  // seat, card
    bool toggle;
  };
  const Case cases[] = {
      {"solo play", false, {{1, "storm_spark"}}, false},
      {"an ally's lightning strike", true, {{1, "storm_spark"}}, true},
      {"a strike in the other team", true, {{5, "storm_spark"}}, false},
      {"an ally without a linking school", true, {{2, "light_barrier"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one game, so team marks and cards left by the previous row are removed first.
    for (TournamentSeat& each : game.participants) {
      each.extra.erase("team");
      each.build.clear();
    }
    // Teams come before cards, because forming them empties every build.
    if (c.team) team_up();
    for (const auto& [pid, id] : c.cards) seat(pid).build = {card(id, 1)};
    open(card(CARD, 1));
    engine::Node* header = column->child(0);
    // Solo play has no link nodes at all, whereas a team game has the toggle and merely hides it
    // when there is no link.
    if (!c.team) {
      EXPECT_EQ(header->find_child("ForkLink"), nullptr);
      EXPECT_EQ(column->find_child("ForkLinkNote"), nullptr);
    } else {
      auto* toggle = header->find_child_as<engine::Button>("ForkLink");
      ASSERT_NE(toggle, nullptr);
      EXPECT_EQ(toggle->is_visible(), c.toggle);
      // The toggle must be inserted before the close button, which stays last in the header.
      EXPECT_EQ(header->child(header->child_count() - 1)->name(), "Закрыть");
    }
    column->queue_free();
    driver.step();
  }
}

TEST_F(ForkPanelTeamTest, TheToggleOpensAndClosesTheNoteUnderTheHeader) {
  team_up();
  seat(2).build = {card("storm_spark", 1)};
  open(card(CARD, 1));
  engine::Node* header = column->child(0);
  auto* toggle = header->find_child_as<engine::Button>("ForkLink");
  ASSERT_NE(toggle, nullptr);
  auto* note = column->find_child_as<engine::Label>("ForkLinkNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(column->child(1), note) << "right under the header";
  EXPECT_EQ(toggle->text(), "Связка  ›");
  EXPECT_EQ(toggle->tooltip_text(), "Условия совместного удара по открытой сборке союзника");
  EXPECT_FALSE(note->is_visible());

  ASSERT_EQ(driver.click(*toggle), "");
  driver.step();
  EXPECT_EQ(toggle->text(), "Связка  ×");
  EXPECT_TRUE(note->is_visible());
  EXPECT_EQ(note->text(), "Огненный разряд   ·   " + PlayerProfile::display_name(seat(2)) +
                              " и ваш герой   ·   одна цель за 2,5 с");

  ASSERT_EQ(driver.click(*toggle), "");
  driver.step();
  EXPECT_EQ(toggle->text(), "Связка  ›");
  EXPECT_FALSE(note->is_visible());

  // The ally drops out between two refreshes: toggle and note go with the link.
  ASSERT_EQ(driver.click(*toggle), "");
  // The note was opened again just above, so its disappearance here comes from the lost link and
  // not from a click. Both pointers are still used after the sync, so the nodes have to survive
  // it.
  seat(2).extra["disconnected"] = true;
  sync();
  EXPECT_FALSE(toggle->is_visible());
  EXPECT_FALSE(note->is_visible());
}

}  // namespace
}  // namespace velkor
