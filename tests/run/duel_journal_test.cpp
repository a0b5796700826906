/*
 * Checks how recording a duel updates three files: the journal, the practice statistics and the
 * plans. The fixture's tests play a round first, because the duel that gets recorded is the newest
 * one in the session's history, and then call record and read the files back. The session and the
 * files are shared by the steps of one test, so repeated calls show what happens to a duel that is
 * already stored. The last test reads journals without a session.
 */
#include "run/duel_journal.h"

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/temp_folder.h"
#include "catalog/game_database.h"
#include "run/plans_file.h"
#include "run/practice_stats.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

class DuelJournalTest : public ::testing::Test {
 protected:
  // Plays the open round and stores the player's duel in the history.
  void play_round() {
    // The result has to reach finish_round before remember_duel can store the duel. The round is
    // not advanced here, so a test that plays several calls advance_round itself.
    auto engine = session.create_player_battle();
    session.finish_round(engine->simulate_to_end());
    session.remember_duel();
  }

  // Declared before the three paths because their initialisers call it; members are built in
  // declaration order.
  TempFolder folder;
  std::filesystem::path journal = folder.file("journal.json");
  std::filesystem::path stats = folder.file("stats.json");
  std::filesystem::path plans = folder.file("plans.cfg");
  GameSession session = test::started_session(5);
};

TEST_F(DuelJournalTest, RecordAppendsEachDuelOnce) {
  play_round();
  DuelJournal::Outcome outcome = DuelJournal::record(session, journal, stats, plans);
  EXPECT_EQ(outcome.error, Error::ok);
  EXPECT_TRUE(outcome.warnings.empty());
  outcome = DuelJournal::record(session, journal, stats, plans);  // the same duel again
  auto entries = DuelJournal::read(journal);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0]["online"], false);
  EXPECT_EQ((*entries)[0]["stamp"], session.history.back().stamp);

  const auto ledger = PracticeStats::read(stats);
  ASSERT_TRUE(ledger);
  ASSERT_EQ(ledger->recent.size(), 1u);
  // The statistics carry the journal's stamp behind a "duel-" prefix, which ties an entry in one
  // file to its duel in the other.
  EXPECT_EQ(ledger->recent[0].stamp, "duel-" + session.history.back().stamp);

  // The journal rebuilds the same ledger.
  const PracticeLedger rebuilt = PracticeStats::from_journal(journal);
  EXPECT_EQ(rebuilt.to_value(), ledger->to_value());
}

TEST_F(DuelJournalTest, DuelsAreStampedByTheSessionsClock) {
  // The clock has to be set before the round is played, since the stamp is already in the history
  // when play_round returns. Starting at 1769900000 and advancing 0.25 gives "1769900000.250",
  // with three decimals, and then the suffix. The statistics' `at` keeps the whole seconds.
  Clock clock = Clock::manual(1'769'900'000);
  clock.advance(0.25);
  session.set_clock(clock);
  play_round();
  EXPECT_EQ(session.history.back().stamp, "1769900000.250-1");
  ASSERT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  const auto ledger = PracticeStats::read(stats);
  ASSERT_TRUE(ledger);
  ASSERT_EQ(ledger->recent.size(), 1u);
  EXPECT_EQ(ledger->recent[0].at, 1'769'900'000);
}

TEST_F(DuelJournalTest, KeepsTheLast60) {
  play_round();
  Value entries = make_array();
  Value old = session.history.back().to_value();
  old["online"] = true;
  // The copies differ from one another in nothing but the stamp, and all count as separate duels.
  // With stamps 1-0 to 1-59 and the new duel there are 61 usable entries, so the oldest, 1-0,
  // falls out and 1-1 becomes the first. The broken entry at the front takes up none of the 60
  // places.
  for (int i = 0; i < 60; ++i) {
    old["stamp"] = "1-" + std::to_string(i);
    entries.push_back(old);
  }
  Value broken = make_dict();  // no sides: not kept
  entries.insert(entries.begin(), broken);
  ASSERT_EQ(DuelJournal::write(entries, journal), Error::ok);
  ASSERT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  const auto stored = DuelJournal::read(journal);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 60u);
  EXPECT_EQ((*stored)[0]["stamp"], "1-1");
  EXPECT_EQ(stored->back()["stamp"], session.history.back().stamp);
}

TEST_F(DuelJournalTest, UnreadableJournalIsKeptBeforeANewOneStarts) {
  play_round();
  // Three ways to be unreadable: text that is not JSON, valid JSON whose top level is not an
  // array, and a valid array padded to two bytes past MAX_BYTES. The same duel is recorded in each
  // pass, which works because the journal that held it has just been overwritten.
  for (const std::string& content : {std::string("{not json"), std::string("{\"a\": 1}"),
                                    std::string("[]") + std::string(DuelJournal::MAX_BYTES, ' ')}) {
    write_bytes(journal, content);
    const DuelJournal::Outcome outcome = DuelJournal::record(session, journal, stats, plans);
    EXPECT_EQ(outcome.error, Error::ok);
    EXPECT_FALSE(outcome.warnings.empty());
    // The copy's path depends on the journal's path alone, so each pass replaces the copy left by
    // the one before.
    EXPECT_EQ(read_bytes(FileIO::bad_copy_path(journal)), content);
    EXPECT_EQ(DuelJournal::read(journal)->size(), 1u);
  }
}

TEST_F(DuelJournalTest, OnlineDuelsStayOutOfThePracticeStatistics) {
  play_round();
  // Set after the duel was remembered: record takes the flag from the session at the time of the
  // call, not from when the duel was played.
  session.online = true;
  ASSERT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  EXPECT_EQ((*DuelJournal::read(journal))[0]["online"], true);
  EXPECT_FALSE(FileIO::exists(stats));
}

TEST_F(DuelJournalTest, StatisticsFailureIsWarnedAndTheJournalStillWritten) {
  play_round();
  // Unlike a bad journal, a bad statistics file is left as it stands, and the failure appears as a
  // warning while the error stays ok.
  write_bytes(stats, "garbage");
  const DuelJournal::Outcome outcome = DuelJournal::record(session, journal, stats, plans);
  EXPECT_EQ(outcome.error, Error::ok);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0], DuelJournal::STATS_WARNING);
  EXPECT_EQ(read_bytes(stats), "garbage");
  EXPECT_EQ(DuelJournal::read(journal)->size(), 1u);
}

TEST_F(DuelJournalTest, AFiredComboLeavesItsLatestCountInThePlansFile) {
  const std::string combo = GameDatabase::recipe_ids().front();
  // Edits the remembered duel instead of playing until a combo really fires. The change has to
  // come before record, which reads the recipe and its count from the player's own side.
  const auto play_with_fired = [&](std::string recipe, int fired) {
    play_round();
    DuelRecord& duel = session.history.back();
    Value& mine = duel.sides[static_cast<std::size_t>(duel.my_side)];
    mine["recipe"] = std::move(recipe);
    mine["recipe_triggers"] = fired;
    session.advance_round();
  };
  play_with_fired(combo, 3);
  ASSERT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  EXPECT_EQ(PlansFile::unlocked(PlansFile::read(plans), combo), 3);

  // A lower count after a higher one tells the rules apart: the stored value becomes 1, where a
  // maximum would stay 3 and a sum would be 4.
  play_with_fired(combo, 1);
  ASSERT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  EXPECT_EQ(PlansFile::unlocked(PlansFile::read(plans), combo), 1);

  // Replaces the file while the last duel is already in the journal, so any write by record would
  // show. The plan key also serves the final check that other sections survive.
  write_bytes(plans, "[plan]\ntarget=\"x\"\n");
  EXPECT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  EXPECT_EQ(read_bytes(plans), "[plan]\ntarget=\"x\"\n") << "the same duel again touches nothing";

  // Two new duels, one with a known combo that fired zero times and one with an unknown name that
  // fired five times; neither may add a key.
  play_with_fired(combo, 0);
  ASSERT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  play_with_fired("не сочетание", 5);
  ASSERT_EQ(DuelJournal::record(session, journal, stats, plans).error, Error::ok);
  const SettingsFile stored = PlansFile::read(plans);
  EXPECT_FALSE(PlansFile::unlocked(stored, combo).has_value()) << "only fired known combos are written";
  EXPECT_EQ(stored.keys("unlocked").size(), 0u);
  EXPECT_EQ(as_string(stored.get("plan", "target"), ""), "x") << "other keys survive";
}

TEST(DuelJournalReadTest, MissingIsEmptyAndBadIsNothing) {
  TempFolder folder;
  // A missing file yields an empty array and a bad one yields no value, so a caller can tell a
  // first start from damage.
  EXPECT_EQ(DuelJournal::read(folder.file("none.json")), make_array());
  write_bytes(folder.file("j.json"), "{}");
  EXPECT_FALSE(DuelJournal::read(folder.file("j.json")).has_value());
}

}  // namespace
}  // namespace velkor
