/*
 * Writes journals of changed tables and reads them back over a checkpoint. A writer first calls
 * `rotate` to name a generation, then `append` for each step; `recover` checks the records against
 * the checkpoint and replays them into it. Tests cut, splice or alter the file between the two.
 * Recovery has three outcomes to tell apart: an incomplete tail is dropped, a journal of another
 * generation is ignored from its first record, and other damage or mismatch is refused with a
 * reason. The step number in each entry shows which record was applied last.
 */
#include "server/table_journal.h"

#include <string>

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/temp_folder.h"

namespace velkor {
namespace {

// Checkpoints and records share this shape, and recovery compares their id and users. The default
// users match the checkpoint's, so a record fits unless a test passes others.
Value entry(const std::string& id, int step, const Value& users = Value::array({"a", "b"})) {
  return {{"table", {{"id", id}, {"users", users}, {"step", step}}}, {"game", {{"round", step}}}};
}

Value checkpoint(const std::string& generation) {
  Value state = make_dict();
  state["generation"] = generation;
  state["tables"] = make_dict();
  // Both tables start at step 0. The journals here that replay contain only t1, so t2 shows
  // whether a replay touches a table it should leave alone.
  state["tables"]["t1"] = entry("t1", 0);
  state["tables"]["t2"] = entry("t2", 0);
  return state;
}

Value changed(const std::string& id, int step) {
  Value tables = make_dict();
  tables[id] = entry(id, step);
  return tables;
}

// The table must be present in the state; there is no fallback for a missing one.
int step_of(const Value& state, const std::string& id) {
  return static_cast<int>(state["tables"][id]["table"]["step"].get<int64_t>());
}

class TableJournalTest : public testing::Test {
 protected:
  std::filesystem::path path() const { return folder.file("velkor_server.bin.wal"); }

  // A journal of generation "g1" with one record per step (t1 at steps 1, 2, …).
  std::string write_records(int count) {
    TableJournal journal;
    // `append` refuses until a generation has been set, so the rotation has to come first.
    journal.rotate(path(), "g1");
    for (int step = 1; step <= count; ++step) EXPECT_TRUE(journal.append(path(), changed("t1", step)));
    EXPECT_EQ(journal.sequence(), count);
    // The journal's own count of bytes must agree with the file, because later appends rely on it
    // to notice leftovers of a torn write.
    EXPECT_EQ(journal.length(), static_cast<int64_t>(read_bytes(path()).size()));
    // It holds the tables' secret keys.
    EXPECT_EQ(std::filesystem::status(path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return read_bytes(path());
  }

  bool recover(Value& state, std::string& why) {
    // Uses a fresh journal, as after a restart. Tests that also look at the sequence, length or
    // generation afterwards keep a journal of their own.
    TableJournal journal;
    return journal.recover(path(), state, why);
  }

  TempFolder folder;
};

TEST_F(TableJournalTest, ReplaysEveryRecordOfItsGeneration) {
  write_records(3);
  Value state = checkpoint("g1");
  TableJournal journal;
  std::string why;
  ASSERT_TRUE(journal.recover(path(), state, why)) << why;
  EXPECT_EQ(step_of(state, "t1"), 3);
  EXPECT_EQ(step_of(state, "t2"), 0);
  // Besides changing the state, recovery brings the journal to where the writer stood: its
  // sequence, length and generation.
  EXPECT_EQ(journal.sequence(), 3);
  EXPECT_EQ(journal.length(), static_cast<int64_t>(read_bytes(path()).size()));
  EXPECT_EQ(journal.generation(), "g1");
}

TEST_F(TableJournalTest, NoJournalReplaysNothing) {
  Value state = checkpoint("g1");
  std::string why;
  // A missing file is a success with nothing to replay, not an error.
  EXPECT_TRUE(recover(state, why));
  EXPECT_EQ(step_of(state, "t1"), 0);
}

TEST_F(TableJournalTest, ACutAtAnyByteKeepsTheCompleteRecordsBeforeIt) {
  const std::string whole = write_records(2);
  // Halving works because the two records differ only in one-digit numbers and so have the same
  // size. A step of 10 would break this.
  const std::size_t record = whole.size() / 2;
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    write_bytes(path(), whole.substr(0, length));
    Value state = checkpoint("g1");
    TableJournal journal;
    std::string why;
    ASSERT_TRUE(journal.recover(path(), state, why)) << why;
    // Whole division counts the complete records: a cut one byte short of the end gives 1, and
    // only the full file gives 2. The reported length leaves out the torn bytes.
    const int complete = static_cast<int>(length / record);
    EXPECT_EQ(step_of(state, "t1"), complete);
    EXPECT_EQ(journal.sequence(), complete);
    EXPECT_EQ(journal.length(), static_cast<int64_t>(complete * record));
  }
}

TEST_F(TableJournalTest, DamageOtherThanATornTailIsRefused) {
  const std::string whole = write_records(2);
  const std::size_t record = whole.size() / 2;
  // Copies the bytes first, so each case starts from the undamaged journal.
  const auto with_byte = [&](std::size_t at, char value) {
    std::string bytes = whole;
    bytes[at] = value;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The last row matters most: a final record that has its full size but a wrong byte is damage,
  // not a torn tail, and must not be dropped quietly.
  const Case cases[] = {
      {"a changed payload byte", with_byte(20, static_cast<char>(whole[20] ^ 1))},
      {"a changed digest byte", with_byte(record - 1, static_cast<char>(whole[record - 1] ^ 1))},
      {"a changed length", with_byte(0, static_cast<char>(whole[0] + 1))},
      {"a length that is zero", std::string(8, '\0') + whole},
      {"garbage after the records", whole + std::string(12, 'z')},
      {"a changed byte in the last record", with_byte(record + 20, static_cast<char>(whole[record + 20] ^ 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(path(), c.bytes);
    Value state = checkpoint("g1");
    std::string why;
    EXPECT_FALSE(recover(state, why));
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(TableJournalTest, AJournalOfAnOlderCheckpointIsIgnoredWhole) {
  write_records(2);
  Value state = checkpoint("g2");
  TableJournal journal;
  std::string why;
  // Succeeds without replaying: the checkpoint is from a different generation, so the file's
  // records do not belong on top of it. The journal then takes the checkpoint's generation and
  // counts from 0.
  ASSERT_TRUE(journal.recover(path(), state, why)) << why;
  EXPECT_EQ(step_of(state, "t1"), 0);
  EXPECT_EQ(journal.sequence(), 0);
  EXPECT_EQ(journal.generation(), "g2");
}

TEST_F(TableJournalTest, ARecordOfAnotherGenerationAfterReplayedOnesIsRefused) {
  TableJournal writer;
  writer.rotate(path(), "g1");
  ASSERT_TRUE(writer.append(path(), changed("t1", 1)));
  // Saved before the next rotation, which removes the file.
  const std::string first = read_bytes(path());
  writer.rotate(path(), "g0");
  ASSERT_TRUE(writer.append(path(), changed("t1", 2)));
  // The first record belongs to the checkpoint and is replayed, so the foreign one behind it can
  // no longer mean an outdated file.
  write_bytes(path(), first + read_bytes(path()));
  Value state = checkpoint("g1");
  std::string why;
  EXPECT_FALSE(recover(state, why));
}

TEST_F(TableJournalTest, ASequenceGapIsRefused) {
  // Records 1, 2 and 4: the writer's count is moved on by a record that
  // never reaches the file.
  TableJournal writer;
  writer.rotate(path(), "g1");
  ASSERT_TRUE(writer.append(path(), changed("t1", 1)));
  ASSERT_TRUE(writer.append(path(), changed("t1", 2)));
  const std::string two = read_bytes(path());
  ASSERT_TRUE(writer.append(path(), changed("t1", 3)));
  const std::string three = read_bytes(path());
  ASSERT_TRUE(writer.append(path(), changed("t1", 4)));
  const std::string four = read_bytes(path());
  // Cutting off the first `three.size()` bytes leaves record 4 alone, which is then placed right
  // behind record 2.
  write_bytes(path(), two + four.substr(three.size()));
  Value state = checkpoint("g1");
  std::string why;
  EXPECT_FALSE(recover(state, why));
  // The reason names the record that was expected, 3, and not the 4 that was found.
  EXPECT_NE(why.find("record 3"), std::string::npos) << why;
}

TEST_F(TableJournalTest, ARecordThatDoesNotFitTheCheckpointIsRefused) {
  struct Case {
    const char* name;
    Value tables;
  };
  Value unknown = make_dict();
  unknown["t9"] = entry("t9", 1);
  Value other_id = make_dict();
  other_id["t1"] = entry("t2", 1);
  Value other_users = make_dict();
  other_users["t1"] = entry("t1", 1, Value::array({"a", "c"}));
  Value no_game = make_dict();
  no_game["t1"] = {{"table", {{"id", "t1"}, {"users", {"a", "b"}}}}, {"game", 3}};
  const Case cases[] = {
      {"a table the checkpoint does not hold", unknown},
      {"another table's id", other_id},
      {"other users", other_users},
      {"no game dictionary", no_game},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableJournal writer;
    writer.rotate(path(), "g1");
    // The writer takes these records without complaint, since it does not know the checkpoint; the
    // fit is checked only on recovery.
    ASSERT_TRUE(writer.append(path(), c.tables));
    Value state = checkpoint("g1");
    std::string why;
    EXPECT_FALSE(recover(state, why));
  }
}

TEST_F(TableJournalTest, AJournalWithoutACheckpointGenerationIsRefused) {
  write_records(1);
  Value state = checkpoint("");
  // With no generation to compare, the journal cannot be judged outdated, so recovery refuses
  // instead of ignoring it.
  state.erase("generation");
  std::string why;
  EXPECT_FALSE(recover(state, why));
}

TEST_F(TableJournalTest, AppendRefusesWithoutAGenerationOrBehindATornTail) {
  TableJournal journal;
  // No file may be created by a refused append either.
  EXPECT_FALSE(journal.append(path(), changed("t1", 1)));
  EXPECT_FALSE(FileIO::exists(path()));

  journal.rotate(path(), "g1");
  ASSERT_TRUE(journal.append(path(), changed("t1", 1)));
  // A torn append leaves bytes past the last complete record.
  TableJournal::inject_fault(TableJournal::Fault::write);
  // The fault is set on the class and not on one journal, so it has to be cleared before a later
  // append can work.
  EXPECT_FALSE(journal.append(path(), changed("t1", 2)));
  TableJournal::clear_fault();
  // Refused although the fault is gone: a record written behind the torn bytes could not be
  // reached when reading the file from the start.
  EXPECT_FALSE(journal.append(path(), changed("t1", 3)));
  EXPECT_EQ(journal.sequence(), 1);

  // The next checkpoint's rotation starts an empty file.
  journal.rotate(path(), "g2");
  EXPECT_FALSE(FileIO::exists(path()));
  ASSERT_TRUE(journal.append(path(), changed("t1", 4)));
  Value state = checkpoint("g2");
  std::string why;
  ASSERT_TRUE(recover(state, why)) << why;
  EXPECT_EQ(step_of(state, "t1"), 4);
}

TEST_F(TableJournalTest, FailedStepsOfAnAppendCountNothing) {
  // A failed sync counts like a failed write: the bytes may be in the file, but the record is not
  // confirmed, so sequence and length stay at 0.
  for (const auto fault : {TableJournal::Fault::open, TableJournal::Fault::write, TableJournal::Fault::sync}) {
    TableJournal journal;
    journal.rotate(path(), "g1");
    TableJournal::inject_fault(fault);
    EXPECT_FALSE(journal.append(path(), changed("t1", 1)));
    TableJournal::clear_fault();
    EXPECT_EQ(journal.sequence(), 0);
    EXPECT_EQ(journal.length(), 0);
  }
}

TEST_F(TableJournalTest, RecordsPastTheLimitDoNotFit) {
  TableJournal journal;
  EXPECT_TRUE(journal.record(changed("t1", 1)).empty());  // no generation
  journal.rotate(path(), "g1");
  const std::string record = journal.record(changed("t1", 1));
  ASSERT_FALSE(record.empty());
  EXPECT_TRUE(journal.fits(record.size()));
  // The limit itself still fits and one byte more does not. Nothing has been appended yet, so the
  // whole limit is free.
  EXPECT_TRUE(journal.fits(TableJournal::LIMIT));
  EXPECT_FALSE(journal.fits(TableJournal::LIMIT + 1));
  Value huge = make_dict();
  // The text alone fills the limit, and the rest of the record pushes it over, so an empty record
  // comes back.
  huge["t1"] = std::string(TableJournal::LIMIT, 'x');
  EXPECT_TRUE(journal.record(huge).empty());
}

}  // namespace
}  // namespace velkor
