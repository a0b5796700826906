// The seat roster over a real tournament: rows, roles, marks, placements and
// the team form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "kit/duel_rival_marks.h"
#include "run/duel_rival.h"
#include "screens/roster_panel.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

// Builds one RosterPanel over the fixture's tournament and checks it through its named child
// nodes, texts and tooltips. A test changes the seats in the session first and calls show
// afterwards, which creates the panel on the first call and refreshes that same panel on later
// ones. Row clicks arrive by signal and collect in a list of seat ids. Seat ids double as indexes
// into session.participants, and the helpers rely on that.
class RosterPanelTest : public SeatMarksFixture {
 protected:
  RosterPanel* show(int64_t opponent = -1) {
    if (panel == nullptr) {
      panel = add<RosterPanel>();
      panel->set_position({0, 0});
      panel->set_size({460, 1040});
      panel->participant_clicked.connect(*panel, [this](int64_t id) { clicked.push_back(id); });
      panel->setup(session, opponent);
    } else {
      // Later calls change just the opponent and refresh, so the click signal is connected once
      // and a click adds one id, not several.
      panel->opponent_id = opponent;
      panel->refresh();
    }
    // The rows need a step and a layout pass before their sizes and global positions can be read
    // or clicked.
    driver.step();
    layout();
    return panel;
  }
  engine::Button* row(int64_t id) const {
    return panel->find_child_as<engine::Button>("Inspect_" + std::to_string(id));
  }
  // The seat must have a row on the panel, as neither lookup is checked for null.
  std::string value_of(int64_t id) const {
    return row(id)->find_child_as<engine::Label>("SeatValue")->text();
  }
  void put_out(int64_t id, int placement) {
    TournamentSeat& seat = session.participants[static_cast<std::size_t>(id)];
    seat.hp = 0;
    seat.eliminated = true;
    seat.placement = placement;
  }
  // Seats 0 to 2 join `player_team` and seats 3 to 5 the other team: with 1 these are teams 1 and
  // 0. Seats from 6 up get no team and are cut off by the resize, which leaves three against
  // three.
  void make_teams(int player_team) {
    for (TournamentSeat& seat : session.participants) {
      const int team = seat.id < 3 ? player_team : seat.id < 6 ? 1 - player_team : -1;
      if (team >= 0) seat.extra["team"] = team;
    }
    session.participants.resize(6);
  }

  RosterPanel* panel = nullptr;
  std::vector<int64_t> clicked;
};

TEST_F(RosterPanelTest, OneRowPerSeatThatOpensItsBuild) {
  show(session.current_opponent_id);
  EXPECT_TRUE(has_text(*panel, "Участники"));
  EXPECT_TRUE(has_text(*panel, "Нажмите, чтобы изучить сборку"));
  for (const TournamentSeat& seat : session.participants) {
    engine::Button* r = row(seat.id);
    ASSERT_NE(r, nullptr) << seat.id;
    EXPECT_GE(r->size().y, 83);
    EXPECT_EQ(r->focus_mode(), engine::Control::FocusMode::none);
    EXPECT_TRUE(r->clips_children());
    // A child that stopped the mouse would take the click meant for the row's button. The click on
    // the name label further down works only because the children let it through.
    r->visit([&](engine::Node& n) {
      if (&n != r) {
        auto* c = engine::Control::cast(&n);
        if (c != nullptr) {
          EXPECT_NE(c->mouse_filter(), engine::Control::MouseFilter::stop) << n.name();
        }
      }
      return true;
    });
  }
  EXPECT_NEAR(row(0)->size().y, row(7)->size().y, 1.0) << "rows share the height";
  const auto* name = row(3)->find_child_as<engine::Label>("SeatName");
  ASSERT_TRUE(driver.click(name->global_position() + name->size() * 0.5));
  EXPECT_EQ(clicked, std::vector<int64_t>{3}) << "a click anywhere on the row";
  EXPECT_NE(row(session.current_opponent_id)->find_child("FightBadge"), nullptr);
  EXPECT_EQ(row(0)->find_child("FightBadge"), nullptr);
}

TEST_F(RosterPanelTest, OneSeatLeftShowsPlacesSharedByRound) {
  // Ids 1 and 2 get place 7 and the others 10 - id, so id 3 gets 7 as well, id 4 gets 6 and id 7
  // gets 3.
  for (int64_t id = 1; id < 8; ++id) put_out(id, id < 3 ? 7 : 2 + static_cast<int>(8 - id));
  session.participants[0].hp = 40;
  show();
  auto* badge = panel->find_child("AliveBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(has_text(*badge, "1 / 8"));
  EXPECT_EQ(value_of(0), "40");
  EXPECT_EQ(value_of(1), "#7");
  EXPECT_EQ(value_of(2), "#7") << "seats out in the same round share their place";
  EXPECT_EQ(value_of(3), "#7");
  EXPECT_NE(row(1)->tooltip_text().find("Выбыл · место 7"), std::string::npos);
}

TEST_F(RosterPanelTest, LeaderAndChallengeShowBothMarksAndHints) {
  // Levelling the lives first makes seat 2 the sole leader with its 95.
  for (TournamentSeat& seat : session.participants) seat.hp = 50;
  session.participants[2].hp = 95;
  ASSERT_TRUE(DuelRival::set_challenge(session, 2));
  show();
  engine::Button* r = row(2);
  EXPECT_NE(r->find_child("LeaderCrown"), nullptr);
  EXPECT_NE(r->find_child("ChallengeMark"), nullptr);
  EXPECT_NE(r->tooltip_text().find(DuelRivalMarks::CROWN_HINT), std::string::npos);
  EXPECT_NE(r->tooltip_text().find("Личный вызов. " + std::string(DuelRivalMarks::HINT)), std::string::npos);
  EXPECT_EQ(row(3)->find_child("LeaderCrown"), nullptr);

  // The player's own seat can wear the crown, never the target.
  session.participants[0].hp = 99;
  // 99 beats seat 2's 95, so the crown moves to the player while the challenge still names seat 2.
  show();
  EXPECT_NE(row(0)->find_child("LeaderCrown"), nullptr);
  EXPECT_EQ(row(0)->find_child("ChallengeMark"), nullptr);
}

TEST_F(RosterPanelTest, LongOpponentNameIsSmaller) {
  const int64_t rival = session.current_opponent_id;
  session.participants[static_cast<std::size_t>(rival)].name = "Светозаролюбов";  // 14 code points
  // A seat that is not the opponent gets the same name, so 17 against 20 comes from being the
  // opponent and not from the length alone. Seat 2 is taken when the rival is seat 1.
  session.participants[static_cast<std::size_t>(rival == 1 ? 2 : 1)].name = "Светозаролюбов";
  show(rival);
  EXPECT_EQ(row(rival)->find_child_as<engine::Label>("SeatName")->font_size(), 17);
  EXPECT_EQ(row(rival == 1 ? 2 : 1)->find_child_as<engine::Label>("SeatName")->font_size(), 20);
}

TEST_F(RosterPanelTest, TeamsListThePlayersTeamFirst) {
  // With the player in team 1, a list in plain number order would put TeamHeading_0 first, so the
  // index check below can tell the two orders apart.
  make_teams(1);
  // The player's support names seat 2, so that seat's value label shows the choice while seat 1's
  // stays hidden.
  session.participants[0].extra["support"] = 2;
  session.participants[0].hp = 64;
  session.participants[1].hp = 64;
  session.participants[2].hp = 64;
  // Seat 3 is passed as the opponent on purpose: its row must still carry no FightBadge.
  show(3);
  EXPECT_TRUE(has_text(*panel, "Команды 3 × 3"));
  auto* first = panel->find_child_as<engine::Label>("TeamHeading_1");
  auto* second = panel->find_child_as<engine::Label>("TeamHeading_0");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // All three seats hold 64, and the heading shows 64, not their sum of 192.
  EXPECT_EQ(first->text(), "Янтарь   •   Ваша команда   ·   Жизни 64/100");
  EXPECT_EQ(second->text().rfind("Лазурь   •   Соперники   ·   Жизни ", 0), 0u);
  EXPECT_LT(first->index_in_parent(), second->index_in_parent());
  EXPECT_EQ(row(3)->find_child("FightBadge"), nullptr) << "no opponent in the team mode";
  EXPECT_EQ(row(0)->find_child("LivesBar"), nullptr);
  auto* choice = row(2)->find_child_as<engine::Label>("SeatValue");
  EXPECT_TRUE(choice->is_visible());
  EXPECT_EQ(choice->text(), "Ваш\nвыбор");
  EXPECT_FALSE(row(1)->find_child_as<engine::Label>("SeatValue")->is_visible());
  EXPECT_NE(row(4)->find_child("AidLine"), nullptr);
}

}  // namespace
}  // namespace velkor
