/*
 * Checks the texts a finished match shows about league standing and reward, all derived from a
 * single server packet. The finished helper builds a complete packet, and the tests then remove or
 * replace parts of it to reach the fallbacks. The ladder line rests on the rank line, which
 * prefers the match's own data and otherwise uses the month row of the season. Milestones and
 * badges read the reward part, where a withheld or absent reward changes the result.
 */
#include "online/league_progress.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "online/season_fixture.h"
#include "online/season_view.h"

namespace velkor {
namespace {

// A finished packet of a rated match with the player's record.
Value finished(bool teams, int64_t rating, int64_t delta) {
  Value msg = make_dict();
  msg["type"] = "match";
  msg["phase"] = "finished";
  msg["record"] = test::history_record(teams, false, teams ? 1 : 3, delta);
  msg["record"]["mode_rating"] = rating;
  msg["rating_delta"] = delta;
  msg["match_ranks"] = test::match_ranks(5, 2);
  msg["reward"] = test::reward(40);
  return msg;
}

TEST(LeagueProgressTest, LadderLinesOfAGainAndALoss) {
  struct Case {
    bool teams;
    int64_t rating;
    int64_t delta;
    std::string line;
  };
  // The line names the league, the change, the rating with thousands set apart, and the next
  // league with its threshold: 1035 is silver with gold at 1100. At 1540 the top league is
  // reached, so the last part is left out.
  for (const Case& c : {Case{false, 1035, 15, "Серебро   ·   +15   ·   1 035   ·   До «Золото» 1100"},
                        Case{true, 985, -15, "Бронза   ·   -15   ·   985   ·   До «Серебро» 1000"},
                        Case{false, 1540, 35, "Звёздная   ·   +35   ·   1 540"}}) {
    EXPECT_EQ(LeagueProgress::ladder(finished(c.teams, c.rating, c.delta), c.teams), c.line);
  }
  engine::Button button;
  LeagueProgress::decorate(button, finished(false, 1035, 15), false, SeasonView::crest(2));
  EXPECT_EQ(button.text(), "Серебро   ·   +15   ·   1 035   ·   До «Золото» 1100");
  EXPECT_NE(button.find_child("LadderCrest"), nullptr);
}

TEST(LeagueProgressTest, RankLineFallsBackToTheMonthRow) {
  Value msg = finished(true, 0, 0);
  // Both sources in the packet itself have to go, the match ranks and the record's rating, before
  // the month row is used.
  msg.erase("match_ranks");
  msg["record"].erase("mode_rating");
  msg["season"]["month"]["own"] = Value::parse(R"({"rating": 1210, "league": "Платина", "rank": 9})");
  EXPECT_EQ(LeagueProgress::rank_line(msg, true)["rating"], 1210);
  EXPECT_TRUE(LeagueProgress::ladder(msg, true).starts_with("Платина"));
}

TEST(LeagueProgressTest, MilestonesAndRewardBadges) {
  Value msg = finished(false, 1035, 15);
  EXPECT_TRUE(LeagueProgress::milestone(msg, false).is_null()) << "no goal reached";
  msg["reward"]["milestone"] = Value::parse(R"({"id":"sky_2","index":1,"goal":900,"unlocked":true})");
  const Value goal = LeagueProgress::milestone(msg, false);
  ASSERT_TRUE(goal.is_object());
  EXPECT_EQ(goal["id"], "sky_2");
  // The second argument marks a technical loss. It overrules a milestone that is present in the
  // packet.
  EXPECT_TRUE(LeagueProgress::milestone(msg, true).is_null()) << "a technical loss reaches no goal";
  const auto badge = LeagueProgress::reward_badge(msg, goal);
  EXPECT_EQ(badge->name(), "RewardBadge");
  EXPECT_TRUE(badge->text().starts_with("+40 опыта")) << badge->text();
  EXPECT_NE(badge->text().find("900"), std::string::npos) << badge->text();

  // The milestone is put back into the withheld reward on purpose, so the null result comes from
  // the withholding and not from missing data.
  msg["reward"] = test::reward(0, true);
  msg["reward"]["milestone"] = goal;
  EXPECT_TRUE(LeagueProgress::milestone(msg, false).is_null()) << "a withheld reward reaches no goal";
}

TEST(LeagueProgressTest, MixedMatchBadge) {
  Value msg = finished(false, 1000, 0);
  msg["filled"] = true;
  EXPECT_EQ(LeagueProgress::mixed(msg, false)->text(), "С ботами   ·   Без рейтинга   ·   +40 опыта");
  // A technical loss replaces the experience part even though the packet still holds a reward of
  // 40.
  EXPECT_EQ(LeagueProgress::mixed(msg, true)->text(), "С ботами   ·   Без рейтинга   ·   Без опыта");
  msg["reward"] = test::reward(0, true);
  EXPECT_EQ(LeagueProgress::mixed(msg, false)->text(),
            "С ботами   ·   Без рейтинга   ·   Без действий   ·   0 опыта");
  // Without a reward the experience part is dropped altogether, which differs from a reward of 0.
  msg.erase("reward");
  EXPECT_EQ(LeagueProgress::mixed(msg, false)->text(), "С ботами   ·   Без рейтинга");
}

}  // namespace
}  // namespace velkor
