// The run end screen: headline and header rules, the standings order, the
// hero panel's build, synergies and top source, the footer's buttons and the
// friendly room's rows.
#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "screens/build_overlay.h"
#include "screens/run_end_screen.h"
#include "screens/results_fixture.h"

namespace velkor {
namespace {

// Each test gets a fresh fixture, edits `session` through seat() and put_out(), and only then
// calls show() or ids(), so the screen is set up from the edited state.
class RunEndTest : public ResultsFixture {
 protected:
  // Steps the driver once after the anchors are set, so lookups run on a screen that has had a
  // frame at full size. A second call adds a second screen beside the first, which is why lookups
  // start from the returned pointer.
  RunEndScreen* show(GameSession& game) {
    auto* screen = add<RunEndScreen>(links());
    screen->setup(game);
    screen->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
    driver.step();
    return screen;
  }
  // standings() is static and needs no screen, so the order can be checked before anything is
  // shown.
  static std::vector<int64_t> ids(const GameSession& game) {
    std::vector<int64_t> out;
    for (const Participant* seat : RunEndScreen::standings(game)) out.push_back(seat->id);
    return out;
  }
  // Indexes by id, so it holds only while each seat's id equals its position in `participants`. A
  // negative id would wrap to a huge index.
  TournamentSeat& seat(int64_t id) { return session.participants[static_cast<std::size_t>(id)]; }
  // Sets the four fields of an elimination together so they agree. A placement of 0 stands for a
  // seat that is out but was never placed.
  void put_out(int64_t id, int placement, int round) {
    seat(id).eliminated = true;
    seat(id).hp = 0;
    seat(id).placement = placement;
    seat(id).elimination_round = round;
  }

  GameSession session = settled_session(2);
};

TEST_F(RunEndTest, AChampionGetsTheLaurelAndTheMedallionRow) {
  crown_player(session);
  RunEndScreen* screen = show(session);
  EXPECT_EQ(text_of(*screen, "Headline"), "Победа в турнире");
  EXPECT_NE(named<engine::Control>(*screen, "VictoryLaurel"), nullptr);
  EXPECT_EQ(ids(session).front(), session.player_id);
  // Rows are named by seat id, not by rank, so the name finds the player's row wherever it stands.
  auto* first = named<engine::Control>(*screen, "Standing_" + std::to_string(session.player_id));
  ASSERT_NE(first, nullptr);
  // Searched inside the first row, so a medal on some other row would not satisfy it.
  EXPECT_NE(named<engine::Control>(*first, "RankMedal"), nullptr);
  EXPECT_EQ(text_of(*screen, "PlacementReason"), "ИТОГИ ТУРНИРА     ·     РАУНД 2");
}

TEST_F(RunEndTest, AnEliminatedPlayerReadsThePlacement) {
  put_out(session.player_id, 5, 2);
  RunEndScreen* screen = show(session);
  EXPECT_EQ(text_of(*screen, "Headline"), "5-е место из 8");
  EXPECT_EQ(named<engine::Control>(*screen, "VictoryLaurel"), nullptr);
}

TEST_F(RunEndTest, TheStandingsOrder) {
  // Round 30 ends with three seats alive; the others fell with placements,
  // two of them in the same round sharing one.
  for (TournamentSeat& s : session.participants) s.hp = 10.0 + static_cast<double>(s.id);
  put_out(3, 4, 28);
  put_out(4, 6, 20);
  put_out(5, 6, 20);
  put_out(6, 7, 12);
  put_out(7, 8, 5);
  // Seats 0, 1 and 2 are alive with 10, 80 and 12 lives. More lives come first, which gives 1, 2,
  // 0; the fallen follow by placement 4, 6, 6, 7, 8, with seat 4 ahead of seat 5 in the tie.
  seat(1).hp = 80;
  EXPECT_EQ(ids(session), (std::vector<int64_t>{1, 2, 0, 3, 4, 5, 6, 7}));
  RunEndScreen* screen = show(session);
  // Seats 4 and 5 stand fifth and sixth in the list, yet both rows read 06: a fallen seat shows
  // its shared placement, not its row number.
  EXPECT_EQ(text_of(*named<engine::Control>(*screen, "Standing_4"), "Rank"), "06");
  EXPECT_EQ(text_of(*named<engine::Control>(*screen, "Standing_5"), "Rank"), "06");
  // A living seat shows its position in the order: seat 0 has the fewest lives of the three, so it
  // is third.
  EXPECT_EQ(text_of(*named<engine::Control>(*screen, "Standing_0"), "Rank"), "03");
  EXPECT_EQ(text_of(*named<engine::Control>(*screen, "Standing_4"), "SeatStatus"), "Выбыл · раунд 20");
  EXPECT_EQ(text_of(*screen, "Headline"), "Турнир завершён");
}

TEST_F(RunEndTest, InconsistentPlacementsStillGiveEverySeatOnce) {
  // A seat out of the game without a placement breaks the order's
  // transitivity; the sort must still give each seat exactly once.
  put_out(2, 0, 9);
  put_out(3, 5, 3);
  put_out(4, 0, 1);
  // The opposite mismatch: a placement on a seat that this test has not put out.
  seat(5).placement = 1;
  std::vector<int64_t> order = ids(session);
  ASSERT_EQ(order.size(), 8u);
  // Sorting by id throws the standings order away on purpose. Nothing is promised about the order
  // for such data, so only a missing or repeated seat can fail here.
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(RunEndTest, AnEmptyBuildAndNoSynergiesOrHistory) {
  seat(session.player_id).build.clear();
  session.history.clear();
  // The build, the history and the last summary are all emptied because each can bring back a part
  // expected to be absent: the cards and synergies, the history button, the top source.
  session.last_player_summary = BattleSummary{};
  RunEndScreen* screen = show(session);
  EXPECT_EQ(text_of(*screen, "NoCards"), "Навыки не куплены");
  EXPECT_TRUE(has_text(*screen, "Нет активных"));
  EXPECT_EQ(named(*screen, "HistoryButton"), nullptr);
  EXPECT_EQ(named<engine::Control>(*screen, "TopSource"), nullptr);
}

TEST_F(RunEndTest, TheCardGridKeepsTwoRows) {
  // The column count is half the cards, rounded up: 9 cards give rows of 5 and 4, and 7 give 4 and
  // 3.
  EXPECT_EQ(RunEndScreen::grid_columns(9), 5);
  EXPECT_EQ(RunEndScreen::grid_columns(8), 4);
  EXPECT_EQ(RunEndScreen::grid_columns(7), 4);
  EXPECT_EQ(RunEndScreen::grid_columns(6), 3);
  TournamentSeat& player = seat(session.player_id);
  BuildEntry entry;
  entry.id = "storm_spark";
  player.build = {entry};
  RunEndScreen* screen = show(session);
  auto* grid = named<engine::Control>(*screen, "CardGrid");
  ASSERT_NE(grid, nullptr);
  // One bought card still gives a grid of six children, with the card itself first.
  EXPECT_EQ(grid->child_count(), 6);
  EXPECT_EQ(grid->child(0)->class_name(), "SkillCard");
  // The press goes through the signal, as a click would, and the step after it lets the overlay
  // appear before it is looked up.
  static_cast<engine::Button*>(grid->child(0))->pressed.emit();
  driver.step();
  auto* overlay = named<BuildOverlay>(*screen, "BuildOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->participant_id, session.player_id);
  // The player's own build opens for viewing only, with no offer to challenge.
  EXPECT_FALSE(overlay->allow_challenge);
}

TEST_F(RunEndTest, TheFooterAndTheHistory) {
  RunEndScreen* screen = show(session);
  ASSERT_NE(named(*screen, "HistoryButton"), nullptr);
  int menu = 0;
  int again = 0;
  // Counters rather than flags, so a button that emits its signal twice fails as well.
  screen->menu_requested.connect(*screen, [&menu] { ++menu; });
  screen->new_run_requested.connect(*screen, [&again] { ++again; });
  named(*screen, "MenuButton")->pressed.emit();
  named(*screen, "NewRunButton")->pressed.emit();
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(named(*screen, "NewRunButton")->text(), "Новый турнир");
  // A standings row is itself a button, and it opens the build of the seat in its name rather than
  // the player's.
  static_cast<engine::Button*>(named<engine::Control>(*screen, "Standing_3"))->pressed.emit();
  driver.step();
  auto* overlay = named<BuildOverlay>(*screen, "BuildOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->participant_id, 3);
}

TEST_F(RunEndTest, OnlineAndFriendlyWords) {
  session.online = true;
  seat(session.player_id).extra["place_reason"] = "2-е место: больше жизней у победителя";
  RunEndScreen* online = show(session);
  EXPECT_EQ(text_of(*online, "PlacementReason"), "2-е место: больше жизней у победителя");
  EXPECT_EQ(named(*online, "NewRunButton")->text(), "Ещё матч");
  EXPECT_EQ(named(*online, "NewRunButton")->tooltip_text(),
            "Вернуться в лобби. Подбор начнётся только по вашему решению.");

  // The stored reason takes the place of the usual line, so it has to go before the friendly
  // wording can show.
  seat(session.player_id).extra.erase("place_reason");
  // `online` stays true, so this also checks that the friendly words win over the online ones on
  // the same button.
  session.friendly = true;
  RunEndScreen* friendly = show(session);
  EXPECT_EQ(text_of(*friendly, "PlacementReason"), "ИТОГИ ПАРТИИ     ·     РАУНД 2");
  EXPECT_EQ(text_of(*friendly, "Headline"), "Партия завершена");
  EXPECT_TRUE(has_text(*friendly, "За вашим столом"));
  EXPECT_EQ(named(*friendly, "NewRunButton")->text(), "В комнату");
  auto* strip = named<engine::Control>(*named<engine::Control>(*friendly, "Standing_1"), "FinalCards");
  ASSERT_NE(strip, nullptr);
  // The strip holds one child per build entry of that seat, so its length follows the build and is
  // not fixed.
  EXPECT_EQ(strip->child_count(), static_cast<int>(seat(1).build.size()));
}

}  // namespace
}  // namespace velkor
