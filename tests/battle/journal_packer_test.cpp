#include <gtest/gtest.h>

#include <string>

#include "battle/engine_probe.h"

namespace velkor {
namespace {

// The summary packs the journal's texts by their ids, remembering the copy
// of each: the first ids in a table, later ones in a small cache that many
// ids share. A duel of very many texts must still show each moment's own.
class JournalPackerTest : public ::testing::Test {
 protected:
  // Moments whose sources are all different and whose subjects repeat, so
  // that the ids run far past the first ones and meet in the later cache.
  void record(int count) {
    constexpr MomentType TYPES[] = {MomentType::relic, MomentType::ultimate, MomentType::revive};
    for (int i = 0; i < count; ++i) {
      MomentJournal::Entry& entry = engine._journal.add();
      entry.time = i;
      entry.type = TYPES[i % 3];
      entry.source = engine._journal.intern("source " + std::to_string(i));
      entry.subject = engine._journal.intern("subject " + std::to_string(i % 70));
    }
  }
  void expect_journal_texts(const BattleMoment& moment, std::size_t index) {
    const BattleMoment recorded = engine._journal.moment(index);
    EXPECT_EQ(moment.time, recorded.time);
    EXPECT_EQ(moment.source, recorded.source) << "moment " << index;
    EXPECT_EQ(moment.subject, recorded.subject) << "moment " << index;
  }

  EngineProbe engine;
};

TEST_F(JournalPackerTest, TextsPastTheFirstIdsAreThoseOfTheirMoments) {
  record(1200);
  ASSERT_GT(engine._journal.text_count(), 1024u);
  engine.finished = true;
  const BattleSummary summary = engine.get_summary();
  ASSERT_EQ(summary.journal.size(), BattleEngine::JOURNAL_LIMIT);
  const std::size_t first = engine._journal.size() - BattleEngine::JOURNAL_LIMIT;
  for (std::size_t i = 0; i < summary.journal.size(); ++i) expect_journal_texts(summary.journal[i], first + i);
  ASSERT_EQ(summary.moments.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) expect_journal_texts(summary.moments[i], engine._journal.size() - 3 + i);
}

// A short journal after a long one: its packer reads only the ids it hands
// out, whatever a packer of the longer journal left.
TEST_F(JournalPackerTest, AShortJournalAfterALongOneShowsItsOwnTexts) {
  record(1200);
  engine.finished = true;
  engine.get_summary();
  engine._journal.reset(16);
  record(5);
  const BattleSummary summary = engine.get_summary();
  ASSERT_EQ(summary.journal.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) expect_journal_texts(summary.journal[i], i);
}

}  // namespace
}  // namespace velkor
