#include "run/duel_journal.h"

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/temp_folder.h"
#include "run/guide.h"
#include "run/practice_stats.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

class DuelJournalTest : public ::testing::Test {
 protected:
  // Plays the open round and stores the player's duel in the history.
  void play_round() {
    auto engine = session.create_player_battle();
    session.finish_round(engine->simulate_to_end());
    session.remember_duel();
  }

  TempFolder folder;
  std::filesystem::path journal = folder.file("journal.json");
  std::filesystem::path stats = folder.file("stats.json");
  GameSession session = test::started_session(5);
};

TEST_F(DuelJournalTest, RecordAppendsEachDuelOnce) {
  play_round();
  Guide::Outcome outcome = Guide::record(session, journal, stats);
  EXPECT_EQ(outcome.error, Error::ok);
  EXPECT_TRUE(outcome.warnings.empty());
  outcome = Guide::record(session, journal, stats);  // the same duel again
  auto entries = DuelJournal::read(journal);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0]["online"], false);
  EXPECT_EQ((*entries)[0]["stamp"], session.history.back().stamp);

  const auto ledger = PracticeStats::read(stats);
  ASSERT_TRUE(ledger);
  ASSERT_EQ(ledger->recent.size(), 1u);
  EXPECT_EQ(ledger->recent[0].stamp, "duel-" + session.history.back().stamp);

  // The journal rebuilds the same ledger.
  const PracticeLedger rebuilt = PracticeStats::from_journal(journal);
  EXPECT_EQ(rebuilt.to_value(), ledger->to_value());
}

TEST_F(DuelJournalTest, DuelsAreStampedByTheSessionsClock) {
  Clock clock = Clock::manual(1'769'900'000);
  clock.advance(0.25);
  session.set_clock(clock);
  play_round();
  EXPECT_EQ(session.history.back().stamp, "1769900000.250-1");
  ASSERT_EQ(Guide::record(session, journal, stats).error, Error::ok);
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
  for (int i = 0; i < 60; ++i) {
    old["stamp"] = "1-" + std::to_string(i);
    entries.push_back(old);
  }
  Value broken = make_dict();  // no sides: not kept
  entries.insert(entries.begin(), broken);
  ASSERT_EQ(DuelJournal::write(entries, journal), Error::ok);
  ASSERT_EQ(Guide::record(session, journal, stats).error, Error::ok);
  const auto stored = DuelJournal::read(journal);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 60u);
  EXPECT_EQ((*stored)[0]["stamp"], "1-1");
  EXPECT_EQ(stored->back()["stamp"], session.history.back().stamp);
}

TEST_F(DuelJournalTest, UnreadableJournalIsKeptBeforeANewOneStarts) {
  play_round();
  for (const std::string& content : {std::string("{not json"), std::string("{\"a\": 1}"),
                                    std::string("[]") + std::string(DuelJournal::MAX_BYTES, ' ')}) {
    write_bytes(journal, content);
    const Guide::Outcome outcome = Guide::record(session, journal, stats);
    EXPECT_EQ(outcome.error, Error::ok);
    EXPECT_FALSE(outcome.warnings.empty());
    EXPECT_EQ(read_bytes(FileIO::bad_copy_path(journal)), content);
    EXPECT_EQ(DuelJournal::read(journal)->size(), 1u);
  }
}

TEST_F(DuelJournalTest, OnlineDuelsStayOutOfThePracticeStatistics) {
  play_round();
  session.online = true;
  ASSERT_EQ(Guide::record(session, journal, stats).error, Error::ok);
  EXPECT_EQ((*DuelJournal::read(journal))[0]["online"], true);
  EXPECT_FALSE(FileIO::exists(stats));
}

TEST_F(DuelJournalTest, StatisticsFailureIsWarnedAndTheJournalStillWritten) {
  play_round();
  write_bytes(stats, "garbage");
  const Guide::Outcome outcome = Guide::record(session, journal, stats);
  EXPECT_EQ(outcome.error, Error::ok);
  ASSERT_EQ(outcome.warnings.size(), 1u);
  EXPECT_EQ(outcome.warnings[0], Guide::STATS_WARNING);
  EXPECT_EQ(read_bytes(stats), "garbage");
  EXPECT_EQ(DuelJournal::read(journal)->size(), 1u);
}

TEST(DuelJournalReadTest, MissingIsEmptyAndBadIsNothing) {
  TempFolder folder;
  EXPECT_EQ(DuelJournal::read(folder.file("none.json")), make_array());
  write_bytes(folder.file("j.json"), "{}");
  EXPECT_FALSE(DuelJournal::read(folder.file("j.json")).has_value());
}

}  // namespace
}  // namespace velkor
