/*
 * Checks the practice statistics: how a finished duel or team round becomes a row, how rows are
 * added to a ledger of recent rounds and per-hero totals, and how a query picks a period and a
 * mode. Totals are kept under keys such as "duel/ignis" for all time, the current month and the
 * current week. A row's stamp identifies it, so adding the same stamp twice must change nothing.
 * The last tests cover damaged files and a ledger rebuilt from the duel journal when its own file
 * is missing.
 */
#include "run/practice_stats.h"

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/file_io.h"
#include "base/temp_folder.h"
#include "run/duel_journal.h"

namespace velkor {
namespace {

// Weeks are counted from the first of the month and not from a weekday, so adding 7 * DAY to this
// value gives the first second of week 2, on 8 February.
constexpr int64_t FEB_1_2026 = 1769893200;  // 00:00 Moscow time
constexpr int64_t DAY = 86400;

PracticeRow row_at(const std::string& stamp, int64_t at, const std::string& mode = "duel",
                   const std::string& hero = "ignis") {
  // The fractions matter: 120.6 is rounded to 121 when the row is made, and the totals checked
  // later rely on that.
  Value side = Value::parse(R"({"damage": 120.6, "healing": 10.4, "level": 3})");
  side["hero_id"] = hero;
  return PracticeStats::make_row(side, true, mode, 1, 30.5, stamp, "Соперник", at);
}

// A duel journal entry as the guide writes it.
Value journal_entry(double time, int round, bool online = false) {
  // my_side is 1, so the hero, damage and level come from the second side and the first one is the
  // rival.
  Value entry = Value::parse(R"({"my_side": 1, "won": true, "duration": 41.5, "moments": [],
      "sides": [{"hero_id": "volt", "hero_name": "Вольт", "name": "Гроза", "nick_tag": "2"},
                {"hero_id": "ignis", "hero_name": "Игнис", "damage": 300.4, "level": 2}]})");
  // std::to_string prints a double with six decimals, so 1769900000.25 in round 4 gives
  // "1769900000.250000-4". The stamp is the entry's only record of the time, and the row's time is
  // read back from it with the fraction cut off.
  entry["stamp"] = std::to_string(time) + "-" + std::to_string(round);
  entry["round"] = round;
  entry["online"] = online;
  return entry;
}

TEST(PracticeStatsTest, RowsOfADuelAndMakeRowDefaults) {
  const PracticeRow row = PracticeStats::duel(journal_entry(1769900000.25, 4));
  EXPECT_EQ(row.stamp, "duel-1769900000.250000-4");
  EXPECT_EQ(row.at, 1769900000);
  EXPECT_EQ(row.hero, "ignis");
  EXPECT_EQ(row.rival, "Гроза #2");
  EXPECT_EQ(row.damage, 300);
  EXPECT_EQ(row.level, 2);
  EXPECT_EQ(row.round, 4);
  EXPECT_DOUBLE_EQ(row.seconds, 41.5);
  EXPECT_EQ(row.assists, 0);

  Clock clock = Clock::manual();
  clock.set_unix_time(1800000000.9);
  // A time of 0 means "now" and is taken from the clock passed in, cut down to 1800000000 and not
  // rounded up. An empty side is accepted and gets level 1.
  EXPECT_EQ(PracticeStats::make_row(make_dict(), false, "duel", 1, 1.0, "s", "r", 0, clock).at, 1800000000);
  EXPECT_EQ(PracticeStats::make_row(make_dict(), false, "duel", 1, 1.0, "s", "r", -5, clock).level, 1);
}

TEST(PracticeStatsTest, TeamRows) {
  // The rival text joins the three names of team 1, using hero_name where a side has no name. Team
  // 0 is the winner and the player's team, so the row counts one win, and 2.4 kills are rounded to
  // 2.
  const Value report = Value::parse(R"({"round": 3, "duration": 20, "round_winner": 0, "sides": [
      {"hero_id": "volt", "team": 0, "kills": 2.4, "assists": 1}, {"team": 0}, {"team": 0},
      {"name": "А", "team": 1}, {"name": "Б", "team": 1}, {"hero_name": "В", "team": 1}]})");
  const PracticeRow row = PracticeStats::team(report, "m7");
  EXPECT_EQ(row.stamp, "team-m7-3");
  EXPECT_EQ(row.rival, "А · Б · В");
  EXPECT_EQ(row.wins, 1);
  EXPECT_EQ(row.kills, 2);
  EXPECT_EQ(row.mode, "team");
}

TEST(PracticeStatsTest, StoreKeepsTheNewest120AndCountsAll) {
  TempFolder folder;
  const auto file = folder.file("stats.json");
  // One row more than the limit: r0 drops out of the recent list but stays in the totals.
  for (int i = 0; i < 121; ++i) {
    ASSERT_EQ(PracticeStats::store_record(row_at(std::string("r").append(std::to_string(i)), FEB_1_2026 + i), file), Error::ok);
  }
  const auto ledger = PracticeStats::read(file);
  ASSERT_TRUE(ledger);
  ASSERT_EQ(ledger->recent.size(), PracticeStats::LIMIT);
  EXPECT_EQ(ledger->recent.front().stamp, "r120");
  EXPECT_EQ(ledger->recent.back().stamp, "r1");
  EXPECT_EQ(ledger->all["duel/ignis"]["rounds"], 121);
  // Each row is rounded before it is added, which gives 121 * 121 = 14641. Adding 120.6 each time
  // and rounding at the end would give 14593.
  EXPECT_EQ(ledger->all["duel/ignis"]["damage"], 121 * 121);

  const std::string before = read_bytes(file);
  // The time differs from the first r100, so it is the stamp alone that marks the row as known.
  // The call still returns ok, and a caller can repeat a save without harm.
  EXPECT_EQ(PracticeStats::store_record(row_at("r100", FEB_1_2026), file), Error::ok);
  EXPECT_EQ(read_bytes(file), before);  // a known stamp writes nothing
}

TEST(PracticeStatsTest, MonthAndWeekBucketsMoveForwardOnly) {
  PracticeLedger ledger = PracticeStats::empty();
  ASSERT_TRUE(PracticeStats::append(ledger, row_at("a", FEB_1_2026 - 10)));  // January
  ASSERT_TRUE(PracticeStats::append(ledger, row_at("b", FEB_1_2026 + 5)));   // February, week 1
  EXPECT_EQ(ledger.month_start, FEB_1_2026);
  // The February row starts the month bucket afresh, so the January row no longer counts in it.
  EXPECT_EQ(ledger.month["duel/ignis"]["rounds"], 1);
  ASSERT_TRUE(PracticeStats::append(ledger, row_at("c", FEB_1_2026 + 7 * DAY)));  // week 2
  EXPECT_EQ(ledger.week_start, FEB_1_2026 + 7 * DAY);
  EXPECT_EQ(ledger.week["duel/ignis"]["rounds"], 1);
  EXPECT_EQ(ledger.month["duel/ignis"]["rounds"], 2);
  // A row older than the current buckets must neither move them back nor be added to the month. It
  // counts in the all-time total, which reaches 4.
  ASSERT_TRUE(PracticeStats::append(ledger, row_at("d", FEB_1_2026 - 100)));  // late January row
  EXPECT_EQ(ledger.month["duel/ignis"]["rounds"], 2);
  EXPECT_EQ(ledger.all["duel/ignis"]["rounds"], 4);
  EXPECT_FALSE(PracticeStats::append(ledger, row_at("b", FEB_1_2026)));
}

TEST(PracticeStatsTest, QueryFiltersByPeriodAndMode) {
  PracticeLedger ledger = PracticeStats::empty();
  PracticeStats::append(ledger, row_at("d1", FEB_1_2026 + 10, "duel", "ignis"));
  PracticeStats::append(ledger, row_at("t1", FEB_1_2026 + 20, "team", "ignis"));
  PracticeStats::append(ledger, row_at("d2", FEB_1_2026 + 30, "duel", "volt"));

  const PracticeQuery any = PracticeStats::query(ledger, "all", "any", FEB_1_2026 + 40);
  EXPECT_EQ(any.label, "Всё время");
  // With mode "any", the "duel/ignis" and "team/ignis" totals are merged under the plain hero id.
  EXPECT_EQ(any.heroes["ignis"]["rounds"], 2);
  EXPECT_EQ(any.summary["rounds"], 3);
  EXPECT_EQ(any.recent.size(), 3u);

  const PracticeQuery duels = PracticeStats::query(ledger, "month", "duel", FEB_1_2026 + 40);
  EXPECT_EQ(duels.label, "Февраль 2026");
  EXPECT_EQ(duels.heroes["ignis"]["rounds"], 1);
  EXPECT_EQ(duels.summary["rounds"], 2);
  ASSERT_EQ(duels.recent.size(), 2u);
  EXPECT_EQ(duels.recent[0].stamp, "d2");

  // The moment asked about is 9 February, while the ledger's buckets still belong to week 1. A
  // bucket from an earlier week must read as empty and not be passed off as the current one.
  const PracticeQuery later = PracticeStats::query(ledger, "week", "any", FEB_1_2026 + 8 * DAY);
  EXPECT_EQ(later.label, "8–14 февраля 2026");
  EXPECT_TRUE(later.heroes.empty());
  EXPECT_TRUE(later.summary.empty());
  EXPECT_TRUE(later.recent.empty());
}

TEST(PracticeStatsTest, MalformedFileIsNeverOverwritten) {
  TempFolder folder;
  const auto file = folder.file("stats.json");
  const std::string valid = PracticeStats::empty().to_value().dump();
  // In turn: an empty file, a list, another version, "recent" as an object, broken text, and a
  // valid ledger padded beyond the size limit. The same ledger without padding is read below,
  // which shows that size alone is the ground for refusing the last.
  for (const std::string& content :
       {std::string(), std::string("[]"),
        std::string("{\"version\": 2, \"recent\": [], \"all\": {}, \"month\": {}, \"week\": {}, \"periods\": {}}"),
        std::string("{\"version\": 1, \"recent\": {}, \"all\": {}, \"month\": {}, \"week\": {}, \"periods\": {}}"),
        std::string("{oops"), valid + std::string(PracticeStats::MAX_BYTES, ' ')}) {
    SCOPED_TRACE(content.substr(0, 40));
    write_bytes(file, content);
    EXPECT_FALSE(PracticeStats::read(file).has_value());
    EXPECT_EQ(PracticeStats::store_record(row_at("x", FEB_1_2026), file), Error::corrupt_file);
    EXPECT_EQ(read_bytes(file), content);
  }
  write_bytes(file, valid);
  EXPECT_TRUE(PracticeStats::read(file).has_value());
  EXPECT_EQ(PracticeStats::read(folder.file("missing.json"))->recent.size(), 0u);
}

TEST(PracticeStatsTest, MissingDefaultFileIsRebuiltFromTheJournal) {
  TempFolder folder;
  // The calls below that name no file use the default paths, so the data folder has to be
  // redirected before the first of them.
  setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
  Value journal = make_array();
  journal.push_back(journal_entry(FEB_1_2026 + 1.5, 1));
  journal.push_back(journal_entry(FEB_1_2026 + 2.5, 2, true));  // online: never a practice row
  // An entry that doesn't say whether it was online is left out just like an online one. With the
  // unknown hero of round 4 dropped as well, five entries leave rounds 1 and 5.
  Value no_online = journal_entry(FEB_1_2026 + 3.5, 3);
  no_online.erase("online");
  journal.push_back(no_online);
  Value bad_hero = journal_entry(FEB_1_2026 + 4.5, 4);
  bad_hero["sides"][1]["hero_id"] = "nobody";
  journal.push_back(bad_hero);
  journal.push_back(journal_entry(FEB_1_2026 + 5.5, 5));
  ASSERT_EQ(DuelJournal::write(journal), Error::ok);

  const auto ledger = PracticeStats::read();
  ASSERT_TRUE(ledger);
  ASSERT_EQ(ledger->recent.size(), 2u);
  EXPECT_EQ(ledger->recent[0].round, 5);  // newest first
  EXPECT_EQ(ledger->recent[1].round, 1);
  EXPECT_FALSE(FileIO::exists(PracticeStats::path()));  // not written back

  // The first stored row writes the rebuilt ledger with it.
  ASSERT_EQ(PracticeStats::store_record(row_at("new", FEB_1_2026 + 9)), Error::ok);
  EXPECT_EQ(PracticeStats::read()->recent.size(), 3u);

  // By now a stored ledger exists and read() would use it, so the journal is passed to
  // from_journal directly. A journal that is too large gives an empty ledger and not an error.
  write_bytes(DuelJournal::path(), journal.dump() + std::string(DuelJournal::MAX_BYTES, ' '));
  EXPECT_TRUE(PracticeStats::from_journal(DuelJournal::path()).recent.empty());
}

}  // namespace
}  // namespace velkor
