// The round-by-round report over the archive of a practice match.
#include "team/team_report.h"

#include <gtest/gtest.h>

#include "battle/team_round_report.h"
#include "engine/button.h"
#include "engine/label.h"
#include "team_screen_fixture.h"

namespace velkor {
namespace {

// Reports are fed from the archive of a real practice match, so expected values are read from that
// archive instead of being written out.
class TeamReportTest : public TeamScreenFixture {
 protected:
  // The archive once `rounds` rounds are settled.
  Value archive_after(std::size_t rounds) {
    latest = practice.start("Ника", 23);
    // The match may finish before enough rounds are settled, which ends the play too. The archive
    // can then be shorter than asked for, so a test that relies on the count must check it.
    play_until([&](const Value&) {
      return get_array(practice.table()->d, "archive").size() >= rounds || practice.table()->phase() == "finished";
    });
    return get_array(practice.table()->d, "archive");
  }
};

TEST_F(TeamReportTest, ListsEveryRoundNewestSelectedWithTheOwnTeamFirst) {
  const Value archive = archive_after(2);
  ASSERT_GE(archive.size(), 2u);
  auto* report = add<TeamReport>();
  // Seats 0 to 2 form team 0 and seats 3 to 5 team 1, so seat 4 puts team 1 on top.
  report->open(archive, 4);  // seen from a seat of team 1
  driver.step();
  ASSERT_EQ(report->round_count(), static_cast<int>(archive.size()));
  EXPECT_EQ(report->selected(), report->round_count() - 1);
  EXPECT_TRUE(report->round_button(report->selected())->is_pressed());

  TeamRoundReport newest;
  ASSERT_EQ(TeamRoundReport::from_value(archive[archive.size() - 1], newest), Error::ok);
  // Victory is told from the viewer's side: team 1 winning is "Победа" only because the report was
  // opened from seat 4.
  const bool won = newest.round_winner == 1;
  EXPECT_NE(report->outcome_label()->text().find(won ? "Победа" : "Поражение"), std::string::npos);
  EXPECT_EQ(report->cell(0, 1), "Урон");
  EXPECT_NE(report->cell(1, 0).find("Ваша команда   ·   Янтарь"), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    // Row 0 holds the column heads and row 1 the own team's head, so its players fill rows 2 to 4.
    // For i = 0 that is side 3 in row 2; the rivals' head follows in row 5.
    const TeamSideRow& row = newest.sides[static_cast<std::size_t>(3 + i)];
    EXPECT_NE(report->cell(2 + i, 0).find(row.side.name), std::string::npos);
    EXPECT_EQ(report->cell(2 + i, 1), TeamReport::whole(row.side.damage));
    EXPECT_EQ(report->cell(2 + i, 4), std::to_string(row.facts.kills));
    EXPECT_EQ(report->cell(2 + i, 6), std::to_string(row.facts.support_actions));
  }
  EXPECT_NE(report->cell(5, 0).find("Соперники   ·   Лазурь"), std::string::npos);

  driver.click(*report->round_button(0));
  EXPECT_EQ(report->selected(), 0);
  EXPECT_NE(report->outcome_label()->text().find("Раунд 1"), std::string::npos);
}

TEST_F(TeamReportTest, UnreadableRoundsAreLeftOutAndAnEmptyListSaysSo) {
  auto* report = add<TeamReport>();
  // Neither a plain string nor an object with nothing but a round number can be read as a report,
  // so both are dropped.
  report->open(Value::array({Value("мусор"), Value{{"round", 0}}}), 0);
  EXPECT_EQ(report->round_count(), 0);
  EXPECT_EQ(report->outcome_label()->text(), "Раундов пока нет");
  // A value that is no list counts as empty, and seat 99, outside 0 to 5, must do no harm either.
  report->open(Value("не список"), 99);
  EXPECT_EQ(report->round_count(), 0);
}

TEST_F(TeamReportTest, TheClockIsShownAndEscapeOrTheButtonFreesIt) {
  const Value archive = archive_after(1);
  auto* report = add<TeamReport>();
  report->open(archive, 0);
  report->show_clock("Магазин · 12 с");
  EXPECT_EQ(report->clock_label()->text(), "Магазин · 12 с");
  driver.step();
  driver.key(engine::Key::escape);
  // The report is gone after this step, so `report` must not be used any more; the button is tried
  // on a new one.
  driver.step();
  EXPECT_EQ(driver.find("TeamReport"), nullptr);

  auto* again = add<TeamReport>();
  again->open(archive, 0);
  driver.step();
  driver.click(*static_cast<engine::Button*>(driver.find("Close")));
  driver.step();
  EXPECT_EQ(driver.find("TeamReport"), nullptr);
}

TEST_F(TeamReportTest, SavesAPicture) {
  use_real_fonts();
  const Value archive = archive_after(2);
  auto* report = add<TeamReport>();
  report->open(archive, 0);
  expect_clean_shot("report");
}

}  // namespace
}  // namespace velkor
