/*
 * Checks two marks drawn from the state of a run: how much a coming rival healed in an earlier
 * meeting, and which team-mate two others have chosen to help. The tests write the meeting by
 * hand, into history for a solo run and team_history for a team run. RematchMarks::encounter then
 * compares it with the seats as they are now and gives an empty result when they no longer agree.
 * Its result feeds healing, which builds the pressable mark, while aid feeds badge in the same
 * way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "shop/rematch_marks.h"

namespace velkor {
namespace {

// A solo run at round 3 whose player met seat 1 in round 2, and a team run of
// six seats whose round 2 report is on the table.
class RematchMarksTest : public engine::GuiFixture {
 public:
  // The round and the opponent are set directly without playing, so a solo test that needs an
  // earlier meeting has to add it with meet.
  RematchMarksTest() {
    game.setup_new_run(9, "Тест");
    game.start_run("ignis");
    game.round = 3;
    game.current_opponent_id = 1;
  }

  // Id, hero and name are copied when the side is made. A seat changed later no longer matches its
  // recorded side, and the stale cases below rely on that.
  Value side(const Participant& seat, double healing) const {
    Value made = make_dict();
    made["participant_id"] = seat.id;
    made["hero_id"] = seat.hero_id;
    made["name"] = seat.name;
    made["hero_healing"] = healing;
    return made;
  }
  // The player's last duel against seat 1, in which that seat healed `healing`.
  void meet(double healing, int round = 2) {
    DuelRecord record;
    record.round = round;
    record.opponent = 1;
    // The player's own side always records 40, so a result of 40 would mean that the wrong side
    // was read.
    record.sides = Value::array({side(game.participants[0], 40), side(game.participants[1], healing)});
    game.history.push_back(record);
  }

  void make_team() {
    game.participants.resize(6);
    // Integer division splits the six seats into teams: ids 0 to 2 give 0, ids 3 to 5 give 1. The
    // player in seat 0 therefore faces seats 3, 4 and 5.
    for (TournamentSeat& seat : game.participants) seat.extra["team"] = seat.id / 3;
    Value report = make_dict();
    report["round"] = 2;
    report["sides"] = make_array();
    for (const TournamentSeat& seat : game.participants) {
      Value made = side(seat, 0);
      made["team"] = seat.id / 3;
      report["sides"].push_back(made);
    }
    game.team_history = Value::array({report});
  }
  // Sides were added in seat order, so a seat id is also the index of its side. The reference
  // points into the live report, and an edit is seen by the next encounter.
  Value& team_side(int pid) { return game.team_history[0]["sides"][static_cast<std::size_t>(pid)]; }

  GameSession game;
};

TEST_F(RematchMarksTest, SoloTraceOfHealingShowsAsLessThanOne) {
  meet(0.3);
  const RematchHealing info = RematchMarks::encounter(game);
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(info.pid, 1);
  EXPECT_EQ(info.round, 2);
  // A healing of 0.3 would round to zero, so it is written as less than one instead of vanishing.
  EXPECT_EQ(info.amount, "<1");
  EXPECT_FALSE(info.team);
  EXPECT_EQ(info.caption, "Раунд 2   ·   " + PlayerProfile::display_name(game.participants[1]) +
                              "   ·   Восстановлено <1 HP");
  EXPECT_EQ(info.price, "Печати откроются в 10-м раунде.");
  EXPECT_NE(info.note.find("Предел — 90 HP за бой."), std::string::npos);

  auto mark = RematchMarks::healing(info, true, {});
  EXPECT_EQ(mark->size(), engine::Vec2(58, 59));
  auto* amount = dynamic_cast<engine::Label*>(mark->find_child("Amount", false));
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->text(), "<1");
  EXPECT_EQ(mark->tooltip_text(), info.caption + "\n" + info.note + "\n" + info.price);
}

TEST_F(RematchMarksTest, SoloMarkIsEmptyWhenTheMeetingNoLongerFits) {
  const struct {
    const char* what;
    // The callbacks reach the fixture through a RematchMarksTest reference. From a derived test
    // class C++ allows that only for public members, so the fixture cannot make them protected.
    std::function<void(RematchMarksTest&)> change;
  } cases[] = {
      {"no healing", [](RematchMarksTest& t) { t.meet(0.0); }},
      {"no meeting", [](RematchMarksTest&) {}},
      {"rival changed hero",
       [](RematchMarksTest& t) {
         t.meet(50);
         // The replacement hero depends on the current one, so the change is real whichever hero
         // the seat was given.
         t.game.participants[1].hero_id = t.game.participants[1].hero_id == "solan" ? "vesna" : "solan";
       }},
      {"rival changed name",
       [](RematchMarksTest& t) {
         t.meet(50);
         t.game.participants[1].name = "Другой";
       }},
      {"rival eliminated since",
       [](RematchMarksTest& t) {
         t.meet(50);
         t.game.participants[1].eliminated = true;
       }},
      {"rival out on a technical loss",
       [](RematchMarksTest& t) {
         t.meet(50);
         t.game.participants[1].extra["technical"] = true;
       }},
      {"healing not a number",
       [](RematchMarksTest& t) {
         t.meet(50);
         t.game.history.back().sides[1]["hero_healing"] = "много";
       }},
      {"meeting from this round", [](RematchMarksTest& t) { t.meet(50, 3); }},
      {"player eliminated",
       [](RematchMarksTest& t) {
         t.meet(50);
         t.game.participants[0].eliminated = true;
       }},
  };
  for (const auto& c : cases) {
    // Each case damages the run, so everything is rebuilt as in the constructor. A meeting left in
    // history could otherwise make a later case pass or fail for the wrong reason.
    game.history.clear();
    game.participants.clear();
    game.setup_new_run(9, "Тест");
    game.start_run("ignis");
    game.round = 3;
    game.current_opponent_id = 1;
    c.change(*this);
    EXPECT_TRUE(RematchMarks::encounter(game).empty()) << c.what;
  }
}

TEST_F(RematchMarksTest, SoloWholeAmountIsSignedAndPriceFollowsTheSeal) {
  meet(1234.4);
  game.round = 12;
  game.participants[0].gold = 0;
  RematchHealing info = RematchMarks::encounter(game);
  ASSERT_FALSE(info.empty());
  // 1234.4 is shown as a whole number with its thousands set apart. The plus sign belongs to the
  // larger mark, made by passing false below, and is not part of the amount.
  EXPECT_EQ(info.amount, "1 234");
  // Finding the text at position 0 with rfind tests that the price begins with it. Round 12 is
  // past the tenth, when seals open in a solo run, so the seal is named instead of the waiting
  // text.
  EXPECT_EQ(info.price.rfind("«Затмение»   ·   ", 0), 0U) << info.price;
  EXPECT_EQ(info.price.find("Открыть без покупки"), std::string::npos) << info.price;
  auto mark = RematchMarks::healing(info, false, {});
  EXPECT_EQ(mark->size(), engine::Vec2(77, 78));
  EXPECT_EQ(dynamic_cast<engine::Label*>(mark->find_child("Amount", false))->text(), "+1 234");

  game.participants[0].gold = 50;
  EXPECT_NE(RematchMarks::encounter(game).price.find("Открыть без покупки"), std::string::npos);
  // A seal already worn replaces the price altogether, even though the purse still holds 50.
  game.participants[0].seal = "eclipse";
  EXPECT_EQ(RematchMarks::encounter(game).price, "«Затмение» уже установлено.");
}

TEST_F(RematchMarksTest, PressCallsTheActionWithSeatAndRound) {
  meet(20);
  int64_t seat = -1;
  int round = -1;
  auto mark = RematchMarks::healing(RematchMarks::encounter(game), true, [&](int64_t pid, int r) {
    seat = pid;
    round = r;
  });
  mark->pressed.emit();
  EXPECT_EQ(seat, 1);
  // The action receives the round of the meeting, 2, and not the current round 3, so it can lead
  // back to that duel.
  EXPECT_EQ(round, 2);
}

TEST_F(RematchMarksTest, TeamTieKeepsTheFirstEnemyInSideOrder) {
  make_team();
  game.round = 3;
  team_side(3)["hero_healing"] = 5.0;
  team_side(4)["hero_healing"] = 80.0;
  team_side(5)["hero_healing"] = 80.0;
  team_side(1)["hero_healing"] = 500.0;  // a team-mate never counts
  const RematchHealing info = RematchMarks::encounter(game);
  ASSERT_FALSE(info.empty());
  // Seats 4 and 5 tie at 80 and seat 3 has 5, so the first of the two highest enemies wins.
  EXPECT_EQ(info.pid, 4);
  EXPECT_TRUE(info.team);
  EXPECT_EQ(info.price, "Печати откроются в 5-м раунде.");
  auto mark = RematchMarks::healing(info, true, {});
  EXPECT_EQ(mark->size(), engine::Vec2(110, 59));

  team_side(4)["absent"] = true;
  // Each exclusion passes the mark to the next best enemy: seat 4 is absent, so 5 takes it with
  // 80; once 5 is eliminated, only seat 3 with its 5 is left.
  EXPECT_EQ(RematchMarks::encounter(game).pid, 5);
  game.participants[5].eliminated = true;
  EXPECT_EQ(RematchMarks::encounter(game).pid, 3);
  team_side(2)["team"] = 1;  // a side that no longer matches empties everything
  EXPECT_TRUE(RematchMarks::encounter(game).empty());
}

TEST_F(RematchMarksTest, TeamReportNeedsSixSidesAndSixSeats) {
  make_team();
  team_side(3)["hero_healing"] = 10.0;
  EXPECT_FALSE(RematchMarks::encounter(game).empty());
  // The side removed is that of seat 5, which healed nothing. Seat 3 still has its 10, so the
  // empty result comes from the count of sides.
  game.team_history[0]["sides"].erase(5);
  EXPECT_TRUE(RematchMarks::encounter(game).empty());
}

TEST_F(RematchMarksTest, DoubleAidNeedsTwoGiversOnOneSeat) {
  make_team();
  // Each pair runs from the helper to the helped seat. In the ring below every seat has one
  // helper, so none reaches two.
  EXPECT_TRUE(RematchMarks::aid(game, {{0, 2}}).empty());
  EXPECT_TRUE(RematchMarks::aid(game, {{0, 1}, {1, 2}, {2, 0}}).empty());
  const DoubleAid pair = RematchMarks::aid(game, {{0, 2}, {1, 2}});
  ASSERT_FALSE(pair.empty());
  EXPECT_EQ(pair.pid, 2);
  const std::string name = PlayerProfile::display_name(game.participants[2]);
  EXPECT_EQ(pair.caption, "Двое выбрали помощь этому союзнику   ·   " + name);
  EXPECT_EQ(pair.hint.rfind(pair.caption + "\n" + PlayerProfile::display_name(game.participants[0]), 0), 0U);
  EXPECT_NE(pair.hint.find("\n×2 — число помощников. Сила помощи не меняется."), std::string::npos);

  // Seat 0 is the player, so the caption addresses the player directly instead of giving a name.
  const DoubleAid mine = RematchMarks::aid(game, {{1, 0}, {2, 0}});
  EXPECT_EQ(mine.caption.rfind("Двое союзников выбрали помощь вам", 0), 0U);

  engine::Control parent;
  // The badge belongs to the parent and the returned pointer is only borrowed. The last argument
  // sets the height of 34, and the seat id travels as metadata.
  engine::Control* badge = RematchMarks::badge(parent, engine::Vec2(-6, 24), pair, 34);
  EXPECT_EQ(badge->name(), "DoubleAid");
  EXPECT_EQ(badge->size(), engine::Vec2(44, 34));
  EXPECT_EQ(badge->mouse_filter(), engine::Control::MouseFilter::ignore);
  EXPECT_EQ(as_int(badge->get_meta("pid"), -1), 2);
}

}  // namespace
}  // namespace velkor
