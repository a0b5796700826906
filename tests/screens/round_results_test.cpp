// The round results screen over real settled rounds: pages and their
// buttons, the table's lines, the continue button, the cancel key chain, the
// guide's history and the duel journal.
#include <gtest/gtest.h>

#include "engine/input_event.h"
#include "run/duel_journal.h"
#include "screens/build_overlay.h"
#include "screens/round_results_screen.h"
#include "screens/results_fixture.h"

namespace velkor {
namespace {

// A guide that stands on top of the screen as the real one does and counts
// its openings.
class GuideOverlay : public engine::Control {
 public:
  GuideOverlay() : Control("Guide") {}
  // TheHistoryOpensOnceOnTop counts the open guides among the screen's children by this name.
  std::string_view class_name() const override { return "Guide"; }
};

class CountingGuide : public FakeGuideLink {
 public:
  // Keeps the mode asked for and returns the overlay with its time label, which the screen fills
  // with the text of its continue button. Both nodes belong to the tree under `screen`, so the
  // returned pointers are good only while the overlay lives.
  HistoryOverlay open_history(engine::Control& screen, const GameSession&, std::string_view mode) override {
    modes.push_back(std::string(mode));
    auto* overlay = screen.add_new<GuideOverlay>();
    auto* label = overlay->add_new<engine::Label>("", "TimeLabel");
    return {overlay, label};
  }
  std::vector<std::string> modes;
};

// Shows the results screen over a tournament whose round 2 is settled. A test changes the session
// first and calls show afterwards. Each call builds another screen beside those already shown, so
// lookups start from the returned screen and not from the root.
class RoundResultsTest : public ResultsFixture {
 protected:
  // With `history` in place of the fixture's guide when given.
  RoundResultsScreen* show(GameSession& game, GuideLink* history = nullptr) {
    const ScreenLinks given{history != nullptr ? history : &guide, &heroes};
    auto screen = std::make_unique<RoundResultsScreen>(nullptr, given);
    // Set before setup and before the screen enters the tree, so the duel is filed in the temp
    // folder and not at the default path.
    screen->journal_file = folder.file("journal.json");
    screen->setup(game);
    RoundResultsScreen* shown = app.root().add_child(std::move(screen));
    driver.step();
    return shown;
  }
  static std::string button_text(RoundResultsScreen& screen, std::string_view name) {
    auto* button = named(screen, name);
    // A missing button gives a text that no expectation holds, so the check fails with a readable
    // message instead of a null access.
    return button ? button->text() : "<none>";
  }

  GameSession session = settled_session(2);
};

TEST_F(RoundResultsTest, EveryPageShowsItsPartsAndItsButtonTexts) {
  RoundResultsScreen* screen = show(session);
  ASSERT_NE(screen->online_countdown, nullptr);
  ASSERT_NE(screen->dps_panel, nullptr);
  EXPECT_EQ(screen->page(), RoundResultsScreen::Page::DUEL);
  struct Case {
    RoundResultsScreen::Page page;
    std::string all_duels, stats;
    bool header, table, debrief, sources;
  };
  using P = RoundResultsScreen::Page;
  // Two buttons stay through all four pages and change their meaning, so each row pairs their
  // texts with the parts that page shows. On STATS, for one, the first button leads on to SOURCES,
  // and there the second leads back.
  const Case cases[] = {
      {P::DUEL, "Все дуэли", "Разбор боя", false, false, false, false},
      {P::TABLE, "‹  Назад", "Разбор боя", true, true, false, false},
      {P::STATS, "Урон и лечение", "Журнал боя", false, false, true, false},
      {P::SOURCES, "Все дуэли", "‹  К разбору", true, false, false, true},
  };
  for (const Case& c : cases) {
    screen->show_page(c.page);
    EXPECT_EQ(button_text(*screen, "AllDuels"), c.all_duels);
    EXPECT_EQ(button_text(*screen, "StatsButton"), c.stats);
    // The verdict has no column in the table, as it belongs to the DUEL page alone.
    EXPECT_EQ(named<engine::Control>(*screen, "DuelVerdict")->is_visible(), c.page == P::DUEL);
    EXPECT_EQ(named<engine::Control>(*screen, "Header")->is_visible(), c.header);
    EXPECT_EQ(named<engine::Control>(*screen, "DuelTable")->is_visible(), c.table);
    // Checks that the roster exists on each page, not that it is visible.
    EXPECT_EQ(named<engine::Control>(*screen, "RosterPanel") != nullptr, true);
    EXPECT_EQ(named<engine::Control>(*screen, "DuelDebrief")->is_visible(), c.debrief);
    EXPECT_EQ(named<engine::Control>(*screen, "SourcesPage")->is_visible(), c.sources);
  }
  screen->show_page(P::TABLE);
  EXPECT_EQ(text_of(*screen, "PageTitle"), "Все дуэли  ·  Раунд 2");
  screen->show_page(P::SOURCES);
  EXPECT_EQ(text_of(*screen, "PageTitle"), "Разбор боя  ·  Раунд 2");

  // The buttons walk the pages as their texts say.
  screen->show_page(P::DUEL);
  // Each press starts from the page the last one left, so the order matters: DUEL, TABLE, DUEL,
  // STATS, SOURCES, STATS.
  named(*screen, "AllDuels")->pressed.emit();
  EXPECT_EQ(screen->page(), P::TABLE);
  named(*screen, "AllDuels")->pressed.emit();
  EXPECT_EQ(screen->page(), P::DUEL);
  named(*screen, "StatsButton")->pressed.emit();
  EXPECT_EQ(screen->page(), P::STATS);
  named(*screen, "AllDuels")->pressed.emit();
  EXPECT_EQ(screen->page(), P::SOURCES);
  named(*screen, "StatsButton")->pressed.emit();
  EXPECT_EQ(screen->page(), P::STATS);
}

TEST_F(RoundResultsTest, TheTableListsEveryDuelAndTheRules) {
  RoundResultsScreen* screen = show(session);
  auto* rows = named<engine::Control>(*screen, "DuelRows");
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->child_count(), static_cast<int>(session.last_round_report.entries.size()));
  EXPECT_NE(named<engine::Control>(*rows, "PlayerDuel"), nullptr);
  EXPECT_EQ(text_of(*screen, "LossRule"), RoundResultsScreen::loss_rule(2));
  // Rounds 1, 7, 10 and 30 give a base loss of 4, 8, 10 and 24, while the part for each surviving
  // enemy stays at 2.
  EXPECT_EQ(RoundResultsScreen::loss_rule(7), "Потери  ·  8 за поражение + 2 за каждого уцелевшего врага");
  EXPECT_EQ(RoundResultsScreen::loss_rule(1), "Потери  ·  4 за поражение + 2 за каждого уцелевшего врага");
  EXPECT_EQ(RoundResultsScreen::loss_rule(10), "Потери  ·  10 за поражение + 2 за каждого уцелевшего врага");
  EXPECT_EQ(RoundResultsScreen::loss_rule(30), "Потери  ·  24 за поражение + 2 за каждого уцелевшего врага");
}

TEST_F(RoundResultsTest, ARoundWithoutADuelHidesTheDebriefAndNamesTheBye) {
  // Turns the settled round into a bye: the player's result and battle summary go, and `bye_id`
  // names the player. This must be done before show, which builds the screen from the session.
  session.last_round_report.player_result.reset();
  session.last_round_report.bye_id = session.player_id;
  session.last_player_summary = BattleSummary{};
  RoundResultsScreen* screen = show(session);
  EXPECT_FALSE(named(*screen, "StatsButton")->is_visible());
  EXPECT_EQ(text_of(*screen, "ByeLine").rfind("Без боя  ·  ", 0), 0u);

  // `bye_id` still names the player in this copy, yet a friendly game words it as watching, with
  // lives kept.
  GameSession friendly = session;
  friendly.friendly = true;
  EXPECT_EQ(text_of(*show(friendly), "ByeLine"), "Вы наблюдали  ·  Жизни сохранены");
  // With another seat sitting out, the line speaks of that seat, even though the player still has
  // no duel result.
  friendly.last_round_report.bye_id = 3;
  EXPECT_EQ(text_of(*show(friendly), "ByeLine").rfind("Этот бой пропускает ", 0), 0u);
}

TEST_F(RoundResultsTest, TheContinueButtonNamesTheWayOnAndIsOnlyOfflinePressable) {
  RoundResultsScreen* screen = show(session);
  // Round 2 is the settled one, so the button names round 3.
  EXPECT_EQ(screen->online_countdown->text(), "К раунду 3");
  int asked = 0;
  screen->continue_requested.connect(*screen, [&asked] { ++asked; });
  screen->online_countdown->pressed.emit();
  EXPECT_EQ(asked, 1);

  // With all rivals out there is no next round to name, so the text turns to the final results,
  // worded differently for a friendly game.
  crown_player(session);
  EXPECT_EQ(RoundResultsScreen::continue_text(session), "Итоги турнира");
  session.friendly = true;
  EXPECT_EQ(RoundResultsScreen::continue_text(session), "Итоги партии");

  CountingGuide history;
  session.online = true;
  RoundResultsScreen* online = show(session, &history);
  EXPECT_TRUE(online->online_countdown->is_disabled());
  // Online the button is disabled and serves as a clock. The history overlay takes over its text
  // on opening, and sync_clock carries a later change across, here from 4 to 3 seconds.
  online->online_countdown->set_text("Далее   ·   4 с");
  online->show_page(RoundResultsScreen::Page::SOURCES);
  named(*online, "HistoryButton")->pressed.emit();
  auto* label = named<engine::Label>(*online, "TimeLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Далее   ·   4 с");
  online->online_countdown->set_text("Далее   ·   3 с");
  online->sync_clock(3);
  EXPECT_EQ(label->text(), "Далее   ·   3 с");
}

TEST_F(RoundResultsTest, EscapeStepsBackUntilTheVerdictUnlessAnOverlayIsOnTop) {
  RoundResultsScreen* screen = show(session);
  using P = RoundResultsScreen::Page;
  // From SOURCES the way back has two steps, through STATS to DUEL, and a third press on DUEL
  // changes nothing. TABLE leads straight to DUEL.
  screen->show_page(P::SOURCES);
  driver.key(engine::Key::escape);
  EXPECT_EQ(screen->page(), P::STATS);
  driver.key(engine::Key::escape);
  EXPECT_EQ(screen->page(), P::DUEL);
  driver.key(engine::Key::escape);
  EXPECT_EQ(screen->page(), P::DUEL);
  screen->show_page(P::TABLE);
  driver.key(engine::Key::escape);
  EXPECT_EQ(screen->page(), P::DUEL);

  screen->show_page(P::TABLE);
  auto overlay = std::make_unique<BuildOverlay>(links());
  // Opened on seat 1 before it joins the screen, where it becomes the last child and so lies on
  // top.
  overlay->open(session, 1);
  screen->add_child(std::move(overlay));
  driver.step();
  driver.key(engine::Key::escape);  // closes the build view only
  // Gives the closed build view a frame to go, so that the next press is the screen's own again.
  driver.step();
  EXPECT_EQ(screen->page(), P::TABLE);
  driver.key(engine::Key::escape);
  EXPECT_EQ(screen->page(), P::DUEL);
}

TEST_F(RoundResultsTest, TheHistoryOpensOnceOnTop) {
  CountingGuide history;
  RoundResultsScreen* screen = show(session, &history);
  screen->show_page(RoundResultsScreen::Page::SOURCES);
  named(*screen, "HistoryButton")->pressed.emit();
  // The guide from the first press is still open, so this one must not ask for another: `modes`
  // keeps a single entry.
  named(*screen, "HistoryButton")->pressed.emit();
  EXPECT_EQ(history.modes, (std::vector<std::string>{"summary"}));
  int guides = 0;
  for (int i = 0; i < screen->child_count(); ++i) guides += screen->child(i)->class_name() == "Guide" ? 1 : 0;
  EXPECT_EQ(guides, 1);
  // With the guide on top the cancel key is the guide's.
  driver.key(engine::Key::escape);
  EXPECT_EQ(screen->page(), RoundResultsScreen::Page::SOURCES);
  // The guide was added last, so it is the last child. It is gone after the step, and the history
  // can then be opened again.
  screen->child(screen->child_count() - 1)->queue_free();
  driver.step();
  screen->show_page(RoundResultsScreen::Page::STATS);
  // On STATS this button stands for the battle journal, so it asks for "journal" where
  // HistoryButton asked for "summary".
  named(*screen, "StatsButton")->pressed.emit();
  EXPECT_EQ(history.modes, (std::vector<std::string>{"summary", "journal"}));
}

TEST_F(RoundResultsTest, ATieTellsTheGuidesLineInsteadOfABlow) {
  // The last history record is the round just settled. It is changed before show so that the
  // screen is built from a tie.
  session.history.back().reason = "tie";
  RoundResultsScreen* screen = show(session);
  EXPECT_EQ(text_of(*screen, "DecisiveFact"), "Факты");
}

TEST_F(RoundResultsTest, EveryBuildFilesTheDuelOnce) {
  // A second screen over the same session finds the duel already in the journal, so the file must
  // still hold one entry, with the stamp of the last history record.
  show(session)->queue_free();
  driver.step();
  show(session);
  const auto entries = DuelJournal::read(folder.file("journal.json"));
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ(get_string((*entries)[0], "stamp", ""), session.history.back().stamp);
}

TEST_F(RoundResultsTest, AJournalThatCannotBeWrittenLeavesTheScreenStanding) {
  const auto blocked = folder.file("journal.json");
  // No file can be written at a path that is a directory, so filing the duel is bound to fail
  // while the screen is being built.
  std::filesystem::create_directories(blocked);  // a folder where the file should be
  RoundResultsScreen* screen = show(session);
  EXPECT_NE(named<engine::Control>(*screen, "DuelVerdict"), nullptr);
  // The directory must still be there: the failed write may not clear it away to make room for the
  // file.
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

}  // namespace
}  // namespace velkor
