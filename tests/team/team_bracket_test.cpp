// The team cup's page drawn from its bracket messages.
#include "team/team_bracket.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "engine/label.h"
#include "team_screen_fixture.h"

namespace velkor {
namespace {

// A bracket message as the cup sends it: `teams` squads, the first stage's
// matches (byes where the count is no power of two), `finished_first`
// matches of it decided 2 : 1 for team a.
Value bracket(int teams, int finished_first, int64_t seconds) {
  // The layout holds for two to eight teams. A single team would give the second bye a squad that
  // is not in the list, and squads past the eighth would get no match.
  Value squads = make_array();
  for (int t = 0; t < teams; ++t) {
    // Squad 2 has an empty name, so the page has to fall back to its number counted from one,
    // "Тройка 3". The others are "Клан 1", "Клан 2" and so on.
    squads.push_back(Value{{"name", t == 2 ? std::string() : "Клан " + std::to_string(t + 1)},
                           {"members", Value::array({"А" + std::to_string(t), "Б" + std::to_string(t), "В" + std::to_string(t)})}});
  }
  // Up to four teams begin at stage 1 with four slots, more begin at stage 0 with eight. Five
  // teams leave 8 - 5 = 3 byes, while four or eight leave none.
  const int stage = teams > 4 ? 0 : 1;
  const int slots = teams > 4 ? 8 : 4;
  const int byes = slots - teams;
  Value matches = make_array();
  // The first squad not yet placed: a bye takes one squad, a played match two. With five teams the
  // byes take 0, 1 and 2, and the last match is 3 against 4.
  int next = 0;
  for (int m = 0; m < slots / 2; ++m) {
    Value match{{"a", next}, {"stage", stage}, {"rounds", Value::array({0, 0})}};
    if (m < byes) {
      // A bye has no opponent, hence -1, and its squad is the winner from the start while the
      // rounds stay 0 : 0.
      match["b"] = -1;
      match["bye"] = true;
      match["winner"] = next;
      next += 1;
    } else {
      match["b"] = next + 1;
      // Byes come first, so m - byes numbers the played matches from zero. For bracket(5, 1, 7)
      // match 3 is decided, as 3 - 3 < 1; bracket(8, 3, -1) leaves its last match open with winner
      // -1.
      const bool done = m - byes < finished_first;
      match["winner"] = done ? next : -1;
      if (done) match["rounds"] = Value::array({2, 1});
      next += 2;
    }
    matches.push_back(std::move(match));
  }
  // Both lists are moved into the message and must not be read after this. "mine" is an index into
  // the squads, so the player's own is "Клан 2".
  return Value{{"type", "team_bracket"}, {"id", "c0ffee00c0ffee00c0ffee00"}, {"stage", stage}, {"squads", std::move(squads)},
               {"mine", 1}, {"matches", std::move(matches)}, {"finished", false}, {"pending", 0}, {"seconds", seconds}};
}

class TeamBracketTest : public TeamScreenFixture {};

TEST_F(TeamBracketTest, FiveTriosPlayQuarterfinalsWithThreeByes) {
  auto* page = add<TeamBracket>();
  ASSERT_TRUE(page->refresh(bracket(5, 1, 7)));
  const std::vector<std::string> quarter = page->stage_lines(0);
  ASSERT_EQ(quarter.size(), 5u);  // head + four matches
  EXPECT_EQ(quarter[0], "Четвертьфинал");
  EXPECT_EQ(std::count_if(quarter.begin(), quarter.end(),
                          [](const std::string& line) { return line.find("без соперника") != std::string::npos; }),
            3);
  EXPECT_NE(quarter[4].find("2 : 1"), std::string::npos);
  // The message carries no match of stage 1, yet the page still gives that stage a line.
  EXPECT_NE(page->stage_lines(1)[1].find("ещё не сыгран"), std::string::npos);
  // Squads by name, "Тройка N" for one without a clan, the player's own marked.
  const std::vector<std::string> squads = page->squad_lines();
  ASSERT_EQ(squads.size(), 5u);
  EXPECT_NE(squads[2].find("Тройка 3"), std::string::npos);
  EXPECT_NE(squads[1].find("(ваша тройка)"), std::string::npos);
  EXPECT_NE(squads[0].find("А0, Б0, В0"), std::string::npos);
  EXPECT_EQ(page->countdown_label()->text(), "Этап через 7 с");
  driver.step();
  EXPECT_TRUE(page->leave_button()->is_visible());
  EXPECT_FALSE(page->again_button()->is_visible());
}

TEST_F(TeamBracketTest, EightTriosFillTheQuarterfinalsAndOnlyAChangedContentRedraws) {
  auto* page = add<TeamBracket>();
  Value msg = bracket(8, 4, -1);
  ASSERT_TRUE(page->refresh(msg));
  // The count is taken after the first draw, so the later checks measure only what the following
  // messages add.
  const int drawn = page->redraws();
  EXPECT_EQ(page->stage_lines(0).size(), 5u);
  EXPECT_EQ(page->countdown_label()->text(), "Ждём окончания матчей этапа");
  EXPECT_FALSE(page->refresh(msg));
  msg["seconds"] = 9;
  EXPECT_FALSE(page->refresh(msg));  // only the countdown moved
  EXPECT_EQ(page->countdown_label()->text(), "Этап через 9 с");
  EXPECT_EQ(page->redraws(), drawn);
  // Squads 0 and 2 won the first two quarterfinals, (0, 1) and (2, 3). Winner -1 with both squads
  // known reads as a match in progress, not as one still to be played.
  msg["matches"].push_back(Value{{"a", 0}, {"b", 2}, {"winner", -1}, {"stage", 1}, {"rounds", Value::array({0, 0})}});
  EXPECT_TRUE(page->refresh(msg));
  EXPECT_EQ(page->redraws(), drawn + 1);
  EXPECT_NE(page->stage_lines(1)[1].find("идёт матч"), std::string::npos);
  EXPECT_FALSE(page->refresh(Value("мусор")));
}

TEST_F(TeamBracketTest, TheFinalMessageShowsTheOutcomeTheRewardAndAnotherMatch) {
  auto* page = add<TeamBracket>();
  Value msg = bracket(4, 2, -1);
  msg["finished"] = true;
  // The record's series is the same string as the message id, and the reward button must hand it
  // out as its target. The hero id is what the hero button passes on.
  msg["record"] = Value{{"teams", true}, {"team_series", "c0ffee00c0ffee00c0ffee00"}, {"place", 2}, {"stage", 1},
                        {"hero_id", "ignis"}};
  msg["reward"] = Value{{"xp", 140}};
  msg["regroup"] = Value{{"id", "offer-1"}};
  ASSERT_TRUE(page->refresh(msg));
  EXPECT_TRUE(page->finished());
  EXPECT_FALSE(page->outcome_label()->text().empty());
  EXPECT_NE(page->reward_label()->text().find("140"), std::string::npos);
  // The same -1 seconds give the waiting text while the cup runs; a finished cup leaves the
  // countdown empty.
  EXPECT_EQ(page->countdown_label()->text(), "");
  driver.step();
  ASSERT_TRUE(page->again_button()->is_visible());
  EXPECT_FALSE(page->leave_button()->is_visible());
  std::string regroup;
  page->regroup_requested.connect([&](std::string id) { regroup = id; });
  driver.click(*page->again_button());
  EXPECT_EQ(regroup, "offer-1");
  int acted = 0;
  // Set only after the first click, so the counter sees just the second one.
  page->again_action = [&] { ++acted; };
  driver.click(*page->again_button());
  EXPECT_EQ(acted, 1);

  std::string target;
  std::string hero;
  int season = 0;
  int book = 0;
  page->reward_requested.connect([&](std::string t) { target = t; });
  page->hero_requested.connect([&](std::string id) { hero = id; });
  page->season_requested.connect([&] { ++season; });
  page->book_requested.connect([&] { ++book; });
  driver.click(*page->reward_button());
  // The cast is unchecked: the controls named "Heroes", "Season" and "Book" have to exist and be
  // buttons.
  driver.click(*static_cast<engine::Button*>(driver.find("Heroes")));
  driver.click(*static_cast<engine::Button*>(driver.find("Season")));
  driver.click(*static_cast<engine::Button*>(driver.find("Book")));
  EXPECT_EQ(target, "c0ffee00c0ffee00c0ffee00");
  EXPECT_EQ(hero, "ignis");
  EXPECT_EQ(season, 1);
  EXPECT_EQ(book, 1);
}

TEST_F(TeamBracketTest, SavesPictures) {
  use_real_fonts();
  auto* page = add<TeamBracket>();
  page->refresh(bracket(5, 1, 7));
  expect_clean_shot("bracket_five");
  // The same page is refreshed from five squads to eight, so the second picture also covers
  // replacing an already drawn bracket.
  page->refresh(bracket(8, 3, -1));
  expect_clean_shot("bracket_eight");
}

}  // namespace
}  // namespace velkor
