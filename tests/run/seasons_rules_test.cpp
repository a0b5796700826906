/*
 * Drives Seasons through a fake roster and checks its rules for ratings, books, calendar periods,
 * frames, boards and match estimates. A test builds a result, passes it to record, then reads the
 * effects in three places: the result itself, the account behind the roster's view, and what
 * Seasons reports. Time moves only by the timestamps given to sync, or by a result's date when no
 * sync came before, so rollovers are checked to the second. Order matters: sync opens the period
 * that later results are filed in, and shadow_match must run before the record that uses its
 * estimate.
 */
#include <gtest/gtest.h>

#include "fake_roster.h"
#include "run/seasons.h"

namespace velkor {
namespace {

// A fixed day length is enough for date sums here, as Moscow time has no clock change in 2026.
constexpr int64_t DAY = 86400;
// Midnight in Moscow is three hours ahead of UTC, so this is 21:00 UTC on 31 December 2025. Taking
// a UTC midnight instead would move every boundary test by three hours.
constexpr int64_t JAN_1_2026 = 1767214800;  // 00:00 Moscow
constexpr int64_t FEB_1_2026 = 1769893200;
constexpr int64_t MAR_1_2026 = 1772312400;

// Builds a plain result for a rated match that was played to its end. A place of 1 leaves "won"
// false: record derives "victory" from the place, while "won" stands for a title and brings a
// crown. Callers need a named variable, since record writes the deltas, new ratings and any league
// frame back into it. Ids must differ within one account, or record refuses the result.
Value result(const std::string& id, int64_t place, bool teams = false) {
  Value out = make_dict();
  out["id"] = id;
  out["cup"] = false;
  out["teams"] = teams;
  out["place"] = place;
  out["won"] = false;
  out["technical"] = false;
  return out;
}

// Starts each test with one enrolled account, "a", and a calendar already set to 11 January 2026,
// which lies in the week of 8–14 January. Tests that need other accounts add them to the roster
// and sync across a boundary.
class SeasonsRules : public ::testing::Test {
 protected:
  void SetUp() override {
    roster.accounts["a"].nick = "Астра";
    seasons.sync(roster, JAN_1_2026 + 10 * DAY);
  }
  // Gives a view onto the stored account, so calling it again after a change shows the new state.
  // Views made by roster[key] carry no key, unlike those from roster.keyed, so the board tests
  // here go through a rebuild and not through the move of a single row.
  SeasonAccount account(const std::string& key = "a") { return roster[key]; }
  // An empty mode picks the overall book, "solo" or "team" the book of that mode. The reference
  // points into the roster's own account, so it should be read before the next record or sync
  // changes it.
  const Value& book(const std::string& key, const char* mode, const char* period) {
    const Value& fields = roster.accounts[key].fields;
    return mode[0] == 0 ? fields["stats"][period] : fields["mode_stats"][mode][period];
  }

  FakeRoster roster;
  Seasons seasons;
};

TEST_F(SeasonsRules, RatingTable) {
  struct Case {
    const char* what;
    int64_t place;
    bool teams, technical, repeat, inactive;
    int64_t delta;
    int64_t games;  // games the result adds to the books
  };
  // Solo places step down by 10 from +35, with the sign changing between 4th and 5th; 3x3 has only
  // +15 and -15. A technical loss costs the same as 8th place whatever the place says, so 3rd
  // gives -35. Inactivity takes away a gain but leaves a loss, and still counts as a game. A
  // repeated technical loss changes no rating and adds no game.
  const Case cases[] = {
      {"1st", 1, false, false, false, false, 35, 1},      {"2nd", 2, false, false, false, false, 25, 1},
      {"3rd", 3, false, false, false, false, 15, 1},      {"4th", 4, false, false, false, false, 5, 1},
      {"5th", 5, false, false, false, false, -5, 1},      {"6th", 6, false, false, false, false, -15, 1},
      {"7th", 7, false, false, false, false, -25, 1},     {"8th", 8, false, false, false, false, -35, 1},
      {"technical", 3, false, true, false, false, -35, 1}, {"repeated technical", 8, true, true, true, false, 0, 0},
      {"inactive 2nd gains nothing", 2, false, false, false, true, 0, 1},
      {"inactive 8th still loses", 8, false, false, false, true, -35, 1},
      {"3x3 win", 1, true, false, false, false, 15, 1},    {"3x3 loss", 2, true, false, false, false, -15, 1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own roster and Seasons, so the expected rating is just 1000 plus the
    // delta and the history holds a single entry.
    FakeRoster fresh;
    Seasons rules;
    rules.sync(fresh, JAN_1_2026);
    SeasonAccount player = fresh["p"];
    rules.enroll(player);
    Value r = result(std::string("t").append(std::to_string(n++)), c.place, c.teams);
    r["technical"] = c.technical;
    // The two flags are set only when true, so the other cases also prove that record accepts a
    // result without them.
    if (c.repeat) r["technical_repeat"] = true;
    if (c.inactive) r["inactive"] = true;
    ASSERT_TRUE(rules.record(player, r, std::nullopt));
    EXPECT_EQ(r["rating_delta"], c.delta);
    EXPECT_EQ(r["mode_delta"], c.delta);
    EXPECT_EQ(r["rating"], 1000 + c.delta);
    EXPECT_EQ(r["mode_rating"], 1000 + c.delta);
    EXPECT_EQ(r["victory"], c.place == 1 && !c.technical);
    EXPECT_EQ(player.rating, 1000 + c.delta);
    // The history takes the result even when it adds no game to the books, as with the repeated
    // technical loss.
    EXPECT_EQ(player.history.size(), 1u);
    EXPECT_EQ(player.history[0]["id"], r["id"]);
    const Value& mode_month = player.fields["mode_stats"][c.teams ? "team" : "solo"]["month"];
    EXPECT_EQ(mode_month["games"], c.games);
    EXPECT_EQ(mode_month["rating"], 1000 + c.delta);
    EXPECT_EQ(player.fields["stats"]["total"]["games"], c.games);
    EXPECT_EQ(player.fields["stats"]["week"]["score"], c.delta);
    EXPECT_TRUE(Seasons::valid(player));
  }
}

// After 14 wins the history holds t13 down to t2, newest first, while the total book still counts
// all 14. The refused repeat must leave no trace: the rating, the revision and the passed result
// stay as they were. An unchanged revision matters because a summary carries it as the mark of its
// state.
TEST_F(SeasonsRules, DuplicateIdIsRefusedAndHistoryKeepsTwelve) {
  for (int i = 0; i < 14; ++i) {
    Value r = result(std::string("t").append(std::to_string(i)), 1);
    ASSERT_TRUE(seasons.record(account(), r, std::nullopt));
  }
  EXPECT_EQ(account().history.size(), 12u);
  EXPECT_EQ(account().history[0]["id"], "t13");
  const int64_t rating = account().rating;
  const int64_t revision = seasons.revision();
  Value again = result("t13", 1);
  EXPECT_FALSE(seasons.record(account(), again, std::nullopt));
  EXPECT_EQ(account().rating, rating);
  EXPECT_EQ(seasons.revision(), revision);
  EXPECT_FALSE(again.contains("rating_delta"));
  EXPECT_EQ(book("a", "", "total")["games"], 14);
  EXPECT_EQ(book("a", "", "total")["wins"], 14);
  EXPECT_EQ(book("a", "", "total")["top"], 14);
}

// Both sides of each limit are tried: a league starts exactly at 900, 1000, 1100, 1200, 1350 or
// 1500. The lowest has no floor, so -50 still has a league, and the highest has no ceiling.
TEST_F(SeasonsRules, LeaguesByMonthRating) {
  const std::pair<int64_t, const char*> cases[] = {
      {-50, "Медь"},     {899, "Медь"},     {900, "Бронза"},   {999, "Бронза"},  {1000, "Серебро"},
      {1099, "Серебро"}, {1100, "Золото"},  {1199, "Золото"},  {1200, "Платина"}, {1349, "Платина"},
      {1350, "Алмаз"},   {1499, "Алмаз"},   {1500, "Звёздная"}, {4000, "Звёздная"}};
  for (const auto& [rating, name] : cases) EXPECT_EQ(Seasons::league(rating), name) << rating;
}

TEST_F(SeasonsRules, MonthRollsOverAtMoscowMidnight) {
  Value r = result("t1", 1);
  ASSERT_TRUE(seasons.record(account(), r, std::nullopt));
  EXPECT_EQ(account().rating, 1035);
  // This sync uses up the change of week. Without it, the call one second before midnight would
  // return true for the new week and say nothing about the month.
  EXPECT_TRUE(seasons.sync(roster, FEB_1_2026 - DAY));  // the week of 29–31 January
  EXPECT_FALSE(seasons.sync(roster, FEB_1_2026 - 1));  // 23:59:59 on 31 January
  EXPECT_EQ(account().rating, 1035);
  EXPECT_TRUE(seasons.sync(roster, FEB_1_2026));  // 00:00:00 on 1 February
  EXPECT_EQ(account().rating, 1000);
  EXPECT_EQ(book("a", "", "month")["rating"], 1000);
  EXPECT_EQ(book("a", "", "month")["games"], 0);
  EXPECT_EQ(book("a", "solo", "month")["rating"], 1000);
  EXPECT_EQ(book("a", "", "total")["games"], 1);
  // The closed month keeps its final rating of 1035 in the log, although the live month book has
  // gone back to 1000. The total book is not reset by a rollover.
  const Value months = Seasons::played_months(account());
  ASSERT_EQ(months.size(), 1u);
  EXPECT_EQ(months[0]["label"], "Январь 2026");
  EXPECT_EQ(months[0]["stats"]["rating"], 1035);
  EXPECT_EQ(months[0]["solo"]["games"], 1);
  EXPECT_EQ(seasons.calendar()->month.label, "Февраль 2026");
  EXPECT_TRUE(Seasons::valid(account()));
}

// Weeks start on days 1, 8, 15, 22 and 29 of a month and never cross into the next one, so the
// last week of March has three days.
TEST_F(SeasonsRules, WeekEndsOnDay28AndDay29StartsTheLastWeek) {
  seasons.sync(roster, MAR_1_2026 + 27 * DAY);  // 28 March
  Value r = result("t1", 2);
  ASSERT_TRUE(seasons.record(account(), r, std::nullopt));
  EXPECT_FALSE(seasons.sync(roster, MAR_1_2026 + 28 * DAY - 1));
  EXPECT_TRUE(seasons.sync(roster, MAR_1_2026 + 28 * DAY));  // 29 March
  EXPECT_EQ(seasons.calendar()->week.label, "29–31 марта 2026");
  EXPECT_EQ(book("a", "", "week")["games"], 0);
  EXPECT_EQ(book("a", "", "month")["games"], 1);
  EXPECT_EQ(account().rating, 1025);  // a week does not reset the month rating
  const Value& weeks = account().fields["period_log"]["weeks"];
  // The fixture's January week was also left behind by the first sync, yet the log has one entry:
  // a week without games is not logged.
  ASSERT_EQ(weeks.size(), 1u);
  EXPECT_EQ(weeks[0]["label"], "22–28 марта 2026");
  EXPECT_EQ(weeks[0]["stats"]["score"], 25);
}

// With no calendar yet, record opens one from the result's "date", here 4 January, and enrols the
// account on the way. The books must already be valid without any sync.
TEST_F(SeasonsRules, RecordBeforeTheFirstSyncFilesByTheResultsDate) {
  Seasons fresh;
  FakeAccount player;
  Value r = result("t1", 2);
  r["date"] = JAN_1_2026 + 3 * DAY;
  ASSERT_TRUE(fresh.record(player.view(), r, std::nullopt));
  EXPECT_EQ(fresh.calendar()->week.label, "1–7 января 2026");
  EXPECT_TRUE(Seasons::valid(player.view()));
  EXPECT_EQ(player.rating, 1025);
}

TEST_F(SeasonsRules, SyncIsFreeInsideAPeriod) {
  const int64_t revision = seasons.revision();
  // Hourly calls from 11 January 00:00 to 14 January 23:00, 96 in all, stay inside the week of
  // 8–14 January. None may report a change or raise the revision.
  for (int64_t t = JAN_1_2026 + 10 * DAY; t < JAN_1_2026 + 14 * DAY; t += 3600) {
    EXPECT_FALSE(seasons.sync(roster, t));
  }
  EXPECT_EQ(seasons.revision(), revision);
}

TEST_F(SeasonsRules, SyncEnrolsNewAccountsAtTheNextBoundary) {
  // This account appears after the fixture's sync, so it has no books until the sync on 15 January
  // crosses a week boundary. Its month book then starts from the rating it already had, 1040, not
  // from 1000.
  roster.accounts["b"].rating = 1040;
  EXPECT_TRUE(seasons.sync(roster, JAN_1_2026 + 14 * DAY));
  EXPECT_EQ(book("b", "", "month")["rating"], 1040);
  EXPECT_TRUE(Seasons::valid(account("b")));
}

// The books must agree with each other and with the account's own rating and crowns. After one win
// the solo month has score 35 and rating 1035, so a score of 3 breaks the link between them.
// Counters must be integers: 1.0 is refused although it equals 1.
TEST_F(SeasonsRules, ValidRefusesBrokenBooks) {
  Value r = result("t1", 1);
  ASSERT_TRUE(seasons.record(account(), r, std::nullopt));
  ASSERT_TRUE(Seasons::valid(account()));
  struct Case {
    const char* what;
    std::function<void(FakeAccount&)> spoil;
  };
  const Case cases[] = {
      {"rating disagrees", [](FakeAccount& a) { a.rating = 1200; }},
      {"crowns disagree", [](FakeAccount& a) { a.crowns = 3; }},
      {"no stats", [](FakeAccount& a) { a.fields.erase("stats"); }},
      {"no team book", [](FakeAccount& a) { a.fields["mode_stats"].erase("team"); }},
      {"wins beyond games", [](FakeAccount& a) { a.fields["stats"]["week"]["wins"] = 5; }},
      {"real counter", [](FakeAccount& a) { a.fields["stats"]["total"]["games"] = 1.0; }},
      {"month rating off its score", [](FakeAccount& a) { a.fields["mode_stats"]["solo"]["month"]["score"] = 3; }},
      {"league high out of range", [](FakeAccount& a) { a.fields["stats"]["month"]["high"] = 7; }},
      {"log too long", [](FakeAccount& a) {
         for (int i = 0; i < 9; ++i) a.fields["period_log"]["weeks"].push_back({{"label", "x"}, {"start", 0}, {"stats", make_dict()}});
       }},
      {"log entry without label", [](FakeAccount& a) { a.fields["period_log"]["months"].push_back({{"start", 0}}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case spoils its own copy of an account just shown to be valid, so damage from one case
    // can't cause the refusal in the next.
    FakeAccount copy = roster.accounts["a"];
    c.spoil(copy);
    EXPECT_FALSE(Seasons::valid(copy.view()));
  }
}

// The title goes to the newest history entry, and only if there is one, it isn't already won and
// it wasn't inactive. The crown is added to the account and to the week, month and total books,
// overall and by mode; missing one of them would make the books disagree.
TEST_F(SeasonsRules, GrandTitle) {
  const int64_t revision = seasons.revision();
  seasons.grand_title(account());  // empty history: nothing
  EXPECT_EQ(account().crowns, 0);
  EXPECT_EQ(seasons.revision(), revision);

  Value r = result("pool", 1);
  ASSERT_TRUE(seasons.record(account(), r, std::nullopt));
  seasons.grand_title(account());
  EXPECT_EQ(account().crowns, 1);
  EXPECT_EQ(account().history[0]["won"], true);
  for (const char* period : {"week", "month", "total"}) {
    EXPECT_EQ(book("a", "", period)["crowns"], 1);
    EXPECT_EQ(book("a", "solo", period)["crowns"], 1);
  }
  EXPECT_TRUE(Seasons::has_frame(account().fields, "grand"));
  seasons.grand_title(account());  // already won: nothing
  EXPECT_EQ(account().crowns, 1);

  // The idle result becomes the newest entry. The earlier win stays in the history, but
  // grand_title must not reach back to it.
  Value idle = result("pool2", 8);
  idle["inactive"] = true;
  ASSERT_TRUE(seasons.record(account(), idle, std::nullopt));
  seasons.grand_title(account());  // newest is inactive: nothing
  EXPECT_EQ(account().crowns, 1);
  EXPECT_TRUE(Seasons::valid(account()));
}

// "league_frame" in a result names the best league frame that this result unlocked, and is absent
// if there was none. One loss from 1000 gives 965 and unlocks both copper and bronze, but only
// bronze is named.
TEST_F(SeasonsRules, FramesFromLeagueTiersCopperAndCups) {
  Value first = result("t1", 8);
  ASSERT_TRUE(seasons.record(account(), first, std::nullopt));
  EXPECT_EQ(first["league_frame"], "bronze");  // 965 is Бронза: the highest new frame
  EXPECT_TRUE(Seasons::has_frame(account().fields, "copper"));  // the first rated match
  EXPECT_TRUE(Seasons::has_frame(account().fields, "bronze"));
  Value climbing = make_dict();
  for (int i = 2; i < 7; ++i) {
    climbing = result(std::string("t").append(std::to_string(i)), 1);
    ASSERT_TRUE(seasons.record(account(), climbing, std::nullopt));
  }
  EXPECT_EQ(account().rating, 965 + 5 * 35);  // 1140: Золото
  EXPECT_TRUE(Seasons::has_frame(account().fields, "gold"));
  EXPECT_FALSE(Seasons::has_frame(account().fields, "platinum"));
  // The cup win lifts 1140 to 1175, short of the 1200 needed for the next league. The "cup" frame
  // is unlocked all the same, but isn't reported as a league frame. With "won" already set, record
  // adds the crown itself, without grand_title.
  Value cup = result("cup1", 1);
  cup["cup"] = true;
  cup["won"] = true;
  ASSERT_TRUE(seasons.record(account(), cup, std::nullopt));
  EXPECT_FALSE(cup.contains("league_frame"));  // 1175 is still Золото
  EXPECT_TRUE(Seasons::has_frame(account().fields, "cup"));
  EXPECT_EQ(account().crowns, 1);
}

// Matchmaking reads the rating of the asked mode and falls back to the overall one when the
// account has no mode books. After a 3x3 win the overall rating is 1015, so the solo answer of
// 1000 shows that the mode book was used.
TEST_F(SeasonsRules, MatchmakingRating) {
  FakeAccount fresh;
  fresh.rating = 1000;
  EXPECT_EQ(Seasons::matchmaking(fresh.view(), false), 1000);
  fresh.rating = 1080;  // no mode books: the overall rating
  EXPECT_EQ(Seasons::matchmaking(fresh.view(), true), 1080);
  Value r = result("t1", 1, true);
  ASSERT_TRUE(seasons.record(account(), r, std::nullopt));
  EXPECT_EQ(Seasons::matchmaking(account(), true), 1015);
  EXPECT_EQ(Seasons::matchmaking(account(), false), 1000);
}

TEST_F(SeasonsRules, BoardsRankAndFollowTheRevision) {
  for (const char* key : {"b", "c", "d"}) roster.accounts[key].nick = key;
  seasons.sync(roster, JAN_1_2026 + 14 * DAY);
  Value rb = result("t1", 1);
  ASSERT_TRUE(seasons.record(roster["b"], rb, std::nullopt));
  // The same id as b's result is accepted, because duplicates are looked for within one account's
  // history and not across the roster.
  Value ra = result("t1", 3);
  ASSERT_TRUE(seasons.record(roster["a"], ra, std::nullopt));
  Value rc = result("t2", 1, true);
  ASSERT_TRUE(seasons.record(roster["c"], rc, std::nullopt));

  // Each mode has its own ranks. In solo, b leads with 1035 and a follows with 1015, while c
  // counts only in 3x3. Rank 0 means that the account has no game on that board.
  MatchRanks ranks = seasons.match_ranks(roster, "a");
  EXPECT_EQ(ranks.solo.rank, 2);
  EXPECT_EQ(ranks.solo.rating, 1015);
  EXPECT_EQ(ranks.solo.league, "Серебро");
  EXPECT_EQ(ranks.team.rank, 0);  // no 3x3 game
  EXPECT_EQ(seasons.match_ranks(roster, "c").team.rank, 1);
  EXPECT_EQ(seasons.match_ranks(roster, "d").solo.rank, 0);

  SeasonSummary summary = seasons.summary(roster, "a", true);
  EXPECT_EQ(summary.revision, seasons.revision());
  EXPECT_EQ(summary.overall.month.own.rank, 2);  // b 1035, then a and c at 1015 with a game each: by key
  EXPECT_EQ(summary.overall.month.period->label, "Январь 2026");
  EXPECT_EQ(summary.solo.month.own.rank, 2);
  const Value packed = summary.to_value();
  EXPECT_EQ(packed["month"]["leaders"][0]["nick"], "b");
  // The count covers a, b and c; d is enrolled but has no game this month, so it isn't a player on
  // the board.
  EXPECT_EQ(packed["month"]["players"], 3);
  EXPECT_EQ(packed["frame"]["frame"], "base");
  EXPECT_TRUE(packed.contains("modes"));

  // Unlocking a frame doesn't put it on: the card shows "base" until the account's "frame" field
  // names another. Both lines change the fields directly, without a call that raises the revision,
  // so the card must come from the account's present fields.
  Seasons::unlock_frame(roster.accounts["a"].fields, "silver");
  roster.accounts["a"].fields["frame"] = "silver";
  const Value card = seasons.summary(roster, "a").to_value()["frame"];
  EXPECT_EQ(card["frame"], "silver");
  EXPECT_EQ(card["frames"], Value::array({"copper", "bronze", "silver"}));

  // The win takes a from 1015 to 1050, past b's 1035, so ranks read earlier must not be served
  // again. An account without a rank still reports its rating.
  Value again = result("t3", 1);
  ASSERT_TRUE(seasons.record(roster["a"], again, std::nullopt));
  EXPECT_EQ(seasons.match_ranks(roster, "a").solo.rank, 1);
  EXPECT_EQ(seasons.summary(roster, "d").overall.month.own.rank, 0);
  EXPECT_EQ(seasons.summary(roster, "d").overall.month.own.rating, 1000);
}

// In solo, each duel's "my_side" picks the side; in 3x3, the seat number does. An entry where that
// side doesn't exist is skipped whole, so the third duel adds no win although it says "won".
TEST_F(SeasonsRules, ContributionOfBothModes) {
  Value duels = Value::parse(R"([
    {"my_side": 1, "won": true, "sides": [{"damage": 50}, {"damage": 120.4, "healing": 10.6, "shield_granted": 4,
        "sources": [{"key": "a", "damage": 90.4, "overkill": 20.2}, {"key": "b", "damage": 60, "hp_loss": 25, "absorbed": 5}]}]},
    {"my_side": 0, "won": false, "sides": [{"damage": 30.5, "healing": 0.4}, {"damage": 99}]},
    {"my_side": 3, "won": true, "sides": []}
  ])");
  // The first duel counts its sources and not the side's 120.4: 90.4 - 20.2 = 70.2, plus 30 for
  // "b", which equals its hp_loss and absorbed together. With 30.5 from the second duel the sum is
  // 130.7, rounded to 131. Aid is healing plus granted shield, 11 + 4 = 15.
  const Value solo = Seasons::contribution(duels, 0, false);
  EXPECT_EQ(solo["round_wins"], 1);
  EXPECT_EQ(solo["round_losses"], 1);
  EXPECT_EQ(solo["damage"], 131);  // 70.2 + 30 from the sources, 30.5 from a side without sources
  EXPECT_EQ(solo["healing"], 11);
  EXPECT_EQ(solo["shield_granted"], 4);
  EXPECT_EQ(solo["kills"], 1);
  EXPECT_EQ(solo["aid"], 15);

  Value rounds = Value::parse(R"([
    {"round": 1, "round_winner": 1, "sides": [{}, {}, {}, {"team": 1, "damage": 40.6, "kills": 2, "assists": 1, "support_actions": 3}, {}, {}]},
    {"round": 2, "round_winner": 0, "sides": [{}, {}, {}, {"team": 1, "damage": 10, "healing": 5.5}, {}, {}]},
    {"round": 3, "round_winner": 0, "sides": [{}, {}, {}]}
  ])");
  // Seat 3 plays for team 1, so "round_winner" 1 is a win and 0 a loss. Damage is 40.6 + 10 =
  // 50.6, rounded to 51, and healing 5.5 becomes 6.
  const Value team = Seasons::contribution(rounds, 3, true);
  EXPECT_EQ(team["round_wins"], 1);
  EXPECT_EQ(team["round_losses"], 1);  // the round without the seat's side is skipped
  EXPECT_EQ(team["damage"], 51);
  EXPECT_EQ(team["kills"], 2);
  EXPECT_EQ(team["assists"], 1);
  EXPECT_EQ(team["support_actions"], 3);
  EXPECT_EQ(team["healing"], 6);
}

// Sets up a full solo table: eight enrolled accounts of equal strength, with seat i belonging to
// user i and finishing in place i + 1. Users and seats are matched by index, so tests must keep
// both lists in step.
class ShadowMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 8; ++i) {
      users.push_back(std::string("u").append(std::to_string(i)));
      roster.accounts[users.back()];
      seats.push_back({{"place", i + 1}, {"technical", false}});
    }
    seasons.sync(roster, JAN_1_2026);
  }
  FakeRoster roster;
  Seasons seasons;
  std::vector<std::string> users;
  Value seats = make_array();
};

TEST_F(ShadowMatch, EstimatesAFullTableAndKeepsItsAccuracy) {
  // The call also scores its forecast against the places in the seats, which is why accuracy has
  // samples before any result is recorded. Eight players make 8 × 7 / 2 = 28 pairs. With equal
  // strengths each pair is forecast at 0.5, so each squared error is 0.25, and the expected place
  // is 1 + 7 × 0.5 = 4.5.
  const auto estimates = seasons.shadow_match(roster, users, seats, false);
  ASSERT_EQ(estimates.size(), 8u);
  EXPECT_DOUBLE_EQ(estimates.at("u0").expected_place, 4.5);  // equal strengths
  EXPECT_DOUBLE_EQ(estimates.at("u0").strength, 1000.0);
  const Value accuracy = seasons.accuracy().to_value();
  EXPECT_EQ(accuracy["solo"]["samples"], 28);
  EXPECT_DOUBLE_EQ(accuracy["solo"]["brier"].get<double>(), 0.25);
  EXPECT_EQ(accuracy["solo"]["monthly"]["samples"], 28);

  // The winner's strength grows by K × (7 beaten − 3.5 expected).
  Value r = result("t1", 1);
  // The estimate handed to record moves the hidden strength from 1000 to 1056, apart from the +35
  // on the shown rating.
  ASSERT_TRUE(seasons.record(roster["u0"], r, estimates.at("u0")));
  EXPECT_DOUBLE_EQ(roster.accounts["u0"].fields["strength"]["solo"].get<double>(), 1000.0 + 16.0 * 3.5);
  EXPECT_EQ(roster.accounts["u0"].rating, 1035);  // shown ratings never use the strength

  // A new month clears the monthly accuracy but keeps the running one.
  seasons.sync(roster, FEB_1_2026);
  EXPECT_EQ(seasons.accuracy().to_value()["solo"]["monthly"]["samples"], 0);
  EXPECT_EQ(seasons.accuracy().to_value()["solo"]["samples"], 28);
}

// An empty answer means no estimate for anyone at the table. Each block alters a copy of a good
// table in one respect, so the refusal has a single cause.
TEST_F(ShadowMatch, AnswersNothingForTablesItCannotJudge) {
  {
    SCOPED_TRACE("seven seats");
    auto few = users;
    few.pop_back();
    Value rows = seats;
    rows.erase(rows.size() - 1);
    EXPECT_TRUE(seasons.shadow_match(roster, few, rows, false).empty());
  }
  {
    SCOPED_TRACE("a technical loss");
    Value rows = seats;
    rows[5]["technical"] = true;
    EXPECT_TRUE(seasons.shadow_match(roster, users, rows, false).empty());
  }
  {
    SCOPED_TRACE("a user without an account");
    auto strangers = users;
    strangers[2] = "nobody";
    EXPECT_TRUE(seasons.shadow_match(roster, strangers, seats, false).empty());
  }
  {
    SCOPED_TRACE("a user listed twice");
    auto twice = users;
    twice[7] = users[0];
    EXPECT_TRUE(seasons.shadow_match(roster, twice, seats, false).empty());
  }
  std::vector<std::string> six(users.begin(), users.begin() + 6);
  // Seats 0–2 form one team and 3–5 the other, and each team must share a place that differs from
  // the other's. The rows have no "technical" field, which counts as no technical loss.
  Value trio = Value::parse(R"([{"place":1},{"place":1},{"place":1},{"place":2},{"place":2},{"place":2}])");
  EXPECT_EQ(seasons.shadow_match(roster, six, trio, true).size(), 6u);
  {
    SCOPED_TRACE("team places disagree");
    Value rows = trio;
    rows[4]["place"] = 1;
    EXPECT_TRUE(seasons.shadow_match(roster, six, rows, true).empty());
    rows = Value::parse(R"([{"place":1},{"place":1},{"place":1},{"place":1},{"place":1},{"place":1}])");
    EXPECT_TRUE(seasons.shadow_match(roster, six, rows, true).empty());
  }
  {
    SCOPED_TRACE("an eight-seat table as 3x3");
    EXPECT_TRUE(seasons.shadow_match(roster, users, seats, true).empty());
  }
  // A 3x3 match gives one sample, team against team, not one for each pair of players. The count
  // of 1 also proves that the refused 3x3 tables added nothing to the accuracy.
  EXPECT_EQ(seasons.accuracy().to_value()["team"]["samples"], 1);
}

}  // namespace
}  // namespace velkor
