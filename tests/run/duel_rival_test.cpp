// The leader by lives and the player's rival mark, over a started run.
#include <gtest/gtest.h>

#include <vector>

#include "run/duel_rival.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

class DuelRivalTest : public ::testing::Test {
 protected:
  // Round 4 because no leader is named in round 1, which would make the other expectations
  // meaningless.
  DuelRivalTest() : session(test::started_session()) { session.round = 4; }

  // Seats 0..n-1 take these lives; the rest are out.
  void lives(const std::vector<double>& hp) {
    // For {80, 90, 80}, seats 0 to 2 live and every later seat gets 0 lives and is out. Flags in
    // `extra` are not reset and carry over to a second call.
    for (std::size_t i = 0; i < session.participants.size(); ++i) {
      TournamentSeat& seat = session.participants[i];
      seat.hp = i < hp.size() ? hp[i] : 0.0;
      seat.eliminated = i >= hp.size();
    }
  }

  GameSession session;
};

TEST_F(DuelRivalTest, LeaderIsTheOneSeatWithStrictlyMostLives) {
  struct Case {
    std::vector<double> hp;
    int64_t leader;
  };
  // A tie matters at the top alone: {80, 90, 80} still gives seat 1, while {70, 80, 95, 95} gives
  // -1. A sole survivor leads.
  const std::vector<Case> cases = {
      {{90, 90, 80}, -1},    {{80, 90, 80}, 1}, {{90, 80, 90}, -1}, {{70, 80, 95, 95}, -1},
      {{70, 80, 95, 96}, 3}, {{100}, 0},        {{100, 100}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.hp));
    lives(c.hp);
    EXPECT_EQ(DuelRival::leader_id(session), c.leader);
  }
  lives({80, 90, 80});
  session.round = 1;
  EXPECT_EQ(DuelRival::leader_id(session), -1) << "no crown in round 1";
}

TEST_F(DuelRivalTest, OutSeatsNeverLeadAndTheTeamModeHasNoCrown) {
  lives({80, 90, 85});
  // Seat 1 has the most lives but is out, so seat 2 leads with 85; once that is technical, seat 0
  // leads with 80.
  session.participants[1].eliminated = true;  // lives left, but out
  session.participants[1].hp = 90;
  EXPECT_EQ(DuelRival::leader_id(session), 2);
  session.participants[2].extra["technical"] = true;
  EXPECT_EQ(DuelRival::leader_id(session), 0);

  lives({80, 90, 80});
  // The value is 0, so the presence of the key, not its truth, marks the team mode.
  session.participants[0].extra["team"] = 0;
  EXPECT_EQ(DuelRival::leader_id(session), -1);
}

TEST_F(DuelRivalTest, MarksOnlyALivingRival) {
  lives({90, 80, 70, 60});
  EXPECT_FALSE(DuelRival::set_challenge(session, 0)) << "the own seat";
  session.participants[2].eliminated = true;
  EXPECT_FALSE(DuelRival::set_challenge(session, 2));
  session.participants[3].extra["technical"] = true;
  EXPECT_FALSE(DuelRival::set_challenge(session, 3));
  EXPECT_FALSE(DuelRival::set_challenge(session, 42)) << "no such seat";
  EXPECT_EQ(DuelRival::challenge_id(session), -1);

  EXPECT_TRUE(DuelRival::set_challenge(session, -1)) << "clearing with nothing marked";
  EXPECT_TRUE(DuelRival::set_challenge(session, 1));
  EXPECT_EQ(DuelRival::challenge_id(session), 1);
}

TEST_F(DuelRivalTest, ATeamModeMarkLapsesAtTheNextLook) {
  lives({90, 80, 70});
  ASSERT_TRUE(DuelRival::set_challenge(session, 2));
  session.participants[0].extra["team"] = 1;
  // This look itself removes the mark. It has to happen while the team key is set, or the mark
  // would still be there after the erase.
  EXPECT_EQ(DuelRival::challenge_id(session), -1);
  session.participants[0].extra.erase("team");
  EXPECT_EQ(DuelRival::challenge_id(session), -1) << "the stale record was removed";
}

}  // namespace
}  // namespace velkor
