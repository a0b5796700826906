// The server's state across clean stops and crashes: checkpoint, journal,
// the storage pause and the data folder lock.
#include <string>

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "server/checkpoint_file.h"
#include "server/table_journal.h"
#include "server_rig.h"

namespace velkor::test {
namespace {

// Faults are process-wide: every test leaves them cleared, also on failure.
struct FaultGuard {
  // A failed ASSERT returns from the test body at once, so only a destructor is sure to run.
  // FileIO and TableJournal each hold a fault of their own, hence the two calls.
  ~FaultGuard() {
    FileIO::clear_fault();
    TableJournal::clear_fault();
  }
};

const std::string KEY_A = TestClient::key_of('a');
const std::string KEY_B = TestClient::key_of('b');

// The number to wait for is read from the message itself, so a caller cannot wait for the wrong
// answer. The result is false when the pumping ends without that ack. A message without "n" would
// wait for ack 0, so each caller sets one.
bool ask(Rig& rig, TestClient& client, Value message) {
  const int64_t n = get_int(message, "n", 0);
  client.send(message);
  return rig.pump_until([&] { return client.got_ack(n); });
}

Value nick(const std::string& name, int n) { return {{"type", "nick"}, {"nick", name}, {"n", n}}; }
// Every command goes to table "t1", and its number and text come back as a receipt: command(4,
// "buy") is later found as receipts["4"] == "buy".
Value command(int n, const std::string& what) { return {{"type", "cmd"}, {"id", "t1"}, {"n", n}, {"what", what}}; }

// Two players with accounts at table "t1", and one journalled command, each
// step acknowledged.
struct Played {
  TestClient* a;
  TestClient* b;
};

// The order matters: both accounts exist before the table names them, and the table exists before
// the command. Numbers 1 to 4 are used up here, so the tests go on from 5 or 6. The checks are
// EXPECT because gtest's ASSERT needs a function that returns void.
Played play_acked(Rig& rig) {
  TestClient& a = rig.sign_in('a');
  TestClient& b = rig.sign_in('b');
  EXPECT_TRUE(ask(rig, a, nick("Первый", 1)));
  EXPECT_TRUE(ask(rig, b, nick("Второй", 2)));
  EXPECT_TRUE(ask(rig, a, {{"type", "table"}, {"id", "t1"}, {"with", KEY_B}, {"n", 3}}));
  EXPECT_TRUE(ask(rig, a, command(4, "buy")));
  return {&a, &b};
}

// Player a's commands leave their receipts at seat 0. The lookup goes through the current server's
// state, so call it again after every restart instead of keeping an earlier result.
const Value& receipts(const Rig& rig) {
  return rig.server->state().tables.at("t1").table().at("seats").at(0).at("receipts");
}

TEST(ServerStorage, AFreshServerStartsEmptyAndStopsCleanly) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_TRUE(rig.server->state().accounts.empty());
  // A clean stop writes a checkpoint even when nobody ever signed in, and the second start has to
  // accept that empty one.
  EXPECT_TRUE(rig.server->stop());
  EXPECT_TRUE(FileIO::exists(rig.checkpoint()));
  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_TRUE(rig.server->state().accounts.empty());
}

TEST(ServerStorage, RestoresEverythingAfterACleanStop) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Played played = play_acked(rig);
  EXPECT_EQ(rig.server->metrics().table_batches, 1);
  EXPECT_TRUE(FileIO::exists(rig.journal()));
  // Each checkpoint carries a generation that changes from one write to the next. Giving both
  // snapshots the same made-up generation, "same", leaves only the real state to compare.
  const Value before = ServerCheckpoint::to_value(rig.server->state(), "same");

  ASSERT_TRUE(rig.server->stop());
  EXPECT_FALSE(FileIO::exists(rig.journal()));  // folded into the final checkpoint
  // The close reaches the clients only while the loop is pumped, so the test keeps pumping after
  // stop() has returned.
  ASSERT_TRUE(rig.pump_until([&] { return played.a->is_closed() && played.b->is_closed(); }));
  EXPECT_EQ(played.a->close_info().status, Protocol::CLOSE_RESTART);
  EXPECT_EQ(played.a->close_info().reason, "Restart");

  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_EQ(ServerCheckpoint::to_value(rig.server->state(), "same"), before);
  EXPECT_EQ(rig.server->state().membership.at(KEY_A), "t1");
  EXPECT_TRUE(rig.server->table_held("t1"));
}

TEST(ServerStorage, ACrashKeepsEveryAcknowledgedChange) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Played played = play_acked(rig);
  // A second command gives the journal a second record. The crash then skips the final checkpoint,
  // so whatever the restart shows was already on disk when it was acknowledged.
  EXPECT_TRUE(ask(rig, *played.a, command(5, "sell")));
  rig.crash();

  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_EQ(rig.server->state().accounts.at(KEY_A).nick, "Первый");
  EXPECT_EQ(receipts(rig)["4"], "buy");
  EXPECT_EQ(receipts(rig)["5"], "sell");
  // The replayed journal is folded into a checkpoint by the first poll.
  EXPECT_TRUE(rig.server->modified());
  rig.server->poll(0.0);
  EXPECT_FALSE(FileIO::exists(rig.journal()));
  // The journal is gone by now, so this second crash proves that receipt 5 is in the checkpoint
  // itself.
  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_EQ(receipts(rig)["5"], "sell");
}

// Every step of a checkpoint write fails in turn: the answer is held, and
// whether the server crashes at once or recovers first, a restart has every
// acknowledged change and starts from a sound state.
TEST(ServerStorage, CheckpointFailuresAtEveryStepLoseNothingAcknowledged) {
  FaultGuard guard;
  for (const auto point : {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write, FileIO::FaultPoint::sync,
                           FileIO::FaultPoint::rename, FileIO::FaultPoint::folder_sync}) {
    for (const bool recover_first : {false, true}) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(point)) + (recover_first ? ", recovered" : ""));
      Rig rig;
      ASSERT_EQ(rig.start(), Error::ok);
      Played played = play_acked(rig);
      // The fault is set only after play_acked, so everything up to number 6 is already durable. A
      // nick change is saved by a full checkpoint, which is what takes the write through the
      // failing step.
      FileIO::inject_fault(point);
      played.a->send(nick("Новый", 6));
      // A missing ack cannot be waited for, so a fixed number of frames gives the server time to
      // try the write and fail.
      rig.pump_frames(20);
      EXPECT_TRUE(rig.server->disk_error());
      EXPECT_FALSE(played.a->got_ack(6));
      if (recover_first) {
        FileIO::clear_fault();
        ASSERT_TRUE(rig.pump_until([&] { return played.a->got_ack(6); }, 0.25));
      }
      // Without recovery the fault is still on during the crash, so no late write can succeed and
      // blur the result. It is cleared before the start, which needs working storage again.
      rig.crash();
      FileIO::clear_fault();

      ASSERT_EQ(rig.start(), Error::ok) << testing::PrintToString(rig.log.errors);
      const std::string restored = rig.server->state().accounts.at(KEY_A).nick;
      if (recover_first) {
        EXPECT_EQ(restored, "Новый");
      } else {
        // Unacknowledged, so either is sound; only a rename that happened
        // before its folder sync failed can have kept it.
        EXPECT_EQ(restored, point == FileIO::FaultPoint::folder_sync ? "Новый" : "Первый");
      }
      EXPECT_EQ(rig.server->state().accounts.at(KEY_B).nick, "Второй");
      EXPECT_EQ(receipts(rig)["4"], "buy");
    }
  }
}

TEST(ServerStorage, JournalFailuresAtEveryStepLoseNothingAcknowledged) {
  FaultGuard guard;
  for (const auto fault : {TableJournal::Fault::open, TableJournal::Fault::write, TableJournal::Fault::sync}) {
    for (const bool recover_first : {false, true}) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + (recover_first ? ", recovered" : ""));
      Rig rig;
      ASSERT_EQ(rig.start(), Error::ok);
      Played played = play_acked(rig);
      TableJournal::inject_fault(fault);
      // A table command is saved as a journal record, not as a checkpoint, so this is the message
      // that runs into the TableJournal fault.
      played.a->send(command(5, "sell"));
      rig.pump_frames(20);
      EXPECT_TRUE(rig.server->disk_error());
      EXPECT_FALSE(played.a->got_ack(5));
      // Both branches need the fault gone: the retry has to succeed, and so does the restart.
      // Without recovery nothing is pumped between here and the crash, so the server gets no
      // chance to retry.
      TableJournal::clear_fault();
      if (recover_first) {
        // The retry is a full checkpoint, which also drops the torn record.
        ASSERT_TRUE(rig.pump_until([&] { return played.a->got_ack(5); }, 0.25));
        EXPECT_FALSE(FileIO::exists(rig.journal()));
      }
      rig.crash();

      ASSERT_EQ(rig.start(), Error::ok) << testing::PrintToString(rig.log.errors);
      EXPECT_EQ(receipts(rig)["4"], "buy");
      if (recover_first) {
        EXPECT_EQ(receipts(rig)["5"], "sell");
      } else {
        // Only a record that was written whole but not confirmed can be there.
        EXPECT_EQ(receipts(rig).contains("5"), fault == TableJournal::Fault::sync);
      }
    }
  }
}

TEST(ServerStorage, AJournalCutAtAnyByteRestoresTheRecordsBeforeTheCut) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Played played = play_acked(rig);
  EXPECT_TRUE(ask(rig, *played.a, command(5, "sell")));
  rig.crash();
  const std::string checkpoint = read_bytes(rig.checkpoint());
  const std::string journal = read_bytes(rig.journal());
  // Two records: the first holds receipt 4, the second receipts 4 and 5.
  TableJournal reader;
  // A separate reader confirms what the loop below relies on. It loads the checkpoint first,
  // because recover applies the journal to that state, and a sequence of 2 shows that exactly two
  // records were applied.
  Value state;
  std::string why;
  ASSERT_EQ(CheckpointFile::read(rig.checkpoint(), state, why), Error::ok);
  ASSERT_TRUE(reader.recover(rig.journal(), state, why)) << why;
  ASSERT_EQ(reader.sequence(), 2);

  // Zero means that the end of the first record has not been found yet. The loop sets it to the
  // shortest length that restores receipt 4. If that were 200 in a journal of 380 bytes, cuts at 0
  // to 199 would restore neither receipt, 200 to 379 only receipt 4, and 380 both. Length 0 leaves
  // an empty journal file, which must not prevent the start.
  std::size_t first_record = 0;
  for (std::size_t length = 0; length <= journal.size(); ++length) {
    write_bytes(rig.journal(), journal.substr(0, length));
    ASSERT_EQ(rig.start(), Error::ok) << "cut at " << length;
    const Value& kept = receipts(rig);
    if (first_record == 0 && kept.contains("4")) first_record = length;
    EXPECT_EQ(kept.contains("4"), first_record != 0 && length >= first_record) << "cut at " << length;
    EXPECT_EQ(kept.contains("5"), length == journal.size()) << "cut at " << length;
    // A crash, not a stop: a clean stop would fold the journal into a new checkpoint, and the next
    // cut would no longer match the checkpoint it belongs to.
    rig.crash();
    ASSERT_EQ(read_bytes(rig.checkpoint()), checkpoint);  // a start never rewrites before its first poll
  }
  // These two bounds show that the loop really saw both records. The first fails if receipt 4 was
  // never restored, the second if it came back only together with receipt 5.
  EXPECT_GT(first_record, TableJournal::OVERHEAD);
  EXPECT_LT(first_record, journal.size());
}

TEST(ServerStorage, AJournalOfAnOlderGenerationIsIgnored) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Played played = play_acked(rig);
  // The copy has to be taken now, since the nick change below deletes the journal. Its content is
  // already part of the newer checkpoint, so ignoring it at the start loses nothing.
  const std::string stale = read_bytes(rig.journal());
  EXPECT_TRUE(ask(rig, *played.a, nick("Новый", 6)));  // a full checkpoint: new generation, journal gone
  EXPECT_FALSE(FileIO::exists(rig.journal()));
  rig.crash();
  // As if the crash came between the checkpoint's rename and the journal's delete.
  write_bytes(rig.journal(), stale);

  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_EQ(rig.server->state().accounts.at(KEY_A).nick, "Новый");
  EXPECT_EQ(receipts(rig)["4"], "buy");
  // The start only skips the old journal; the first poll is what deletes it.
  rig.server->poll(0.0);
  EXPECT_FALSE(FileIO::exists(rig.journal()));
}

TEST(ServerStorage, ADamagedJournalOrCheckpointRefusesTheStartAndChangesNothing) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Played played = play_acked(rig);
  EXPECT_TRUE(ask(rig, *played.a, command(5, "sell")));
  rig.crash();
  const std::string checkpoint = read_bytes(rig.checkpoint());
  const std::string journal = read_bytes(rig.journal());
  // A leftover temporary file joins the two damaged ones, to show that a refused start does not
  // clean it up either.
  write_bytes(FileIO::tmp_path(rig.checkpoint()), "half a write");

  // Each case holds the full content of both files, which are written anew before every start. All
  // but the first leave the journal intact and damage the checkpoint.
  struct Case {
    const char* name;
    std::string checkpoint;
    std::string journal;
  };
  std::string flipped = journal;
  // One bit changes and the length stays the same. A journal that merely ends early is accepted up
  // to its last whole record, but a changed byte must refuse the start.
  flipped[20] = static_cast<char>(flipped[20] ^ 1);
  const Case cases[] = {
      {"a changed journal byte", checkpoint, flipped},
      {"a cut checkpoint", checkpoint.substr(0, checkpoint.size() - 1), journal},
      {"an empty checkpoint", "", journal},
      {"a checkpoint of another program", "not a checkpoint at all, but long enough to be one", journal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(rig.checkpoint(), c.checkpoint);
    write_bytes(rig.journal(), c.journal);
    // The log collects lines across starts. Without this, a message from the previous case could
    // satisfy the checks of this one.
    rig.log.errors.clear();
    EXPECT_EQ(rig.start(), Error::corrupt_file);
    EXPECT_TRUE(rig.log.has_error("Invalid server checkpoint. Original preserved at " + rig.checkpoint().string()));
    EXPECT_TRUE(rig.log.has_error("Reason: "));
    EXPECT_FALSE(rig.server->listening());
    EXPECT_EQ(read_bytes(rig.checkpoint()), c.checkpoint);
    EXPECT_EQ(read_bytes(rig.journal()), c.journal);
    EXPECT_EQ(read_bytes(FileIO::tmp_path(rig.checkpoint())), "half a write");
  }
}

// An empty folder is a valid fresh start, so the journal alone causes this refusal. Its content
// plays no part in the message, and no new checkpoint may appear beside it.
TEST(ServerStorage, AJournalWithoutItsCheckpointRefusesTheStart) {
  Rig rig;
  write_bytes(rig.journal(), "anything");
  EXPECT_EQ(rig.start(), Error::corrupt_file);
  // No checkpoint is said to be preserved that does not exist.
  EXPECT_FALSE(rig.log.has_error("Original preserved at"));
  EXPECT_TRUE(rig.log.has_error("Invalid server checkpoint: the journal " + rig.journal().string() +
                                " has no checkpoint " + rig.checkpoint().string()));
  EXPECT_EQ(rig.log.errors.size(), 1u);
  EXPECT_FALSE(FileIO::exists(rig.checkpoint()));
  EXPECT_EQ(read_bytes(rig.journal()), "anything");
}

TEST(ServerStorage, UnfinishedMatchesOfOlderRulesAreNamed) {
  Rig rig;
  // The file is built by hand because a running server would write its own version into it.
  // CheckpointFile::write still frames it properly, so the old version together with the open
  // table is what stops the start.
  Value saved = ServerCheckpoint::to_value(ServerState(), "0123");
  saved["version"] = "1.9.8+filled";
  saved["tables"]["t1"] = TestServer::make_table("t1", {KEY_A, KEY_B}).to_value();
  ASSERT_EQ(CheckpointFile::write(rig.checkpoint(), saved), Error::ok);
  const std::string before = read_bytes(rig.checkpoint());
  // The file is readable, so the error is unavailable and not corrupt_file. The message repeats
  // the saved version whole, including "+filled".
  EXPECT_EQ(rig.start(), Error::unavailable);
  EXPECT_TRUE(rig.log.has_error("Завершите матчи и кубки на сервере с версией правил 1.9.8+filled. "
                                "Сохранение не изменено. " + rig.checkpoint().string()));
  EXPECT_EQ(read_bytes(rig.checkpoint()), before);
}

TEST(ServerStorage, ACheckpointOfOlderRulesIsRewrittenByTheFirstPoll) {
  Rig rig;
  ServerState state;
  state.accounts[KEY_A].nick = "Старый";
  Value saved = ServerCheckpoint::to_value(state, "0123");
  // The same older version as a plain number and with no table open: nothing is unfinished, so the
  // start goes ahead and the account is carried over.
  saved["version"] = "1.9.8";
  ASSERT_EQ(CheckpointFile::write(rig.checkpoint(), saved), Error::ok);
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->poll(0.0);
  Value written;
  std::string why;
  ASSERT_EQ(CheckpointFile::read(rig.checkpoint(), written, why), Error::ok) << why;
  // This is the version the running server writes, so the literal has to follow when that version
  // changes. The new generation checked below also sets the file apart from any journal of the old
  // one.
  EXPECT_EQ(written["version"], "1.9.9");
  EXPECT_NE(written["generation"], "0123");
  EXPECT_EQ(written["accounts"][KEY_A]["nick"], "Старый");
}

TEST(ServerStorage, ACommitThatWouldPassTheJournalCapWritesACheckpoint) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Played played = play_acked(rig);
  // A record repeats the seat's earlier receipts, so the sizes add up. Command 5 appends about 12
  // MiB. Command 6 would append about 24 MiB, which alone is below the cap but makes about 36 MiB
  // with what is there.
  const int64_t big = 12 * 1024 * 1024;
  EXPECT_TRUE(ask(rig, *played.a, {{"type", "cmd"}, {"id", "t1"}, {"n", 5}, {"size", big}}));
  EXPECT_EQ(rig.server->metrics().table_batches, 2);
  const auto length = read_bytes(rig.journal()).size();
  EXPECT_GT(length, static_cast<std::size_t>(big));
  // This record holds both large receipts: appended, the journal would pass 32 MiB.
  EXPECT_TRUE(ask(rig, *played.a, {{"type", "cmd"}, {"id", "t1"}, {"n", 6}, {"size", big}}));
  // The batch count stays at 2 although the command was acknowledged, so its change went into the
  // checkpoint and not into the journal.
  EXPECT_EQ(rig.server->metrics().table_batches, 2);
  EXPECT_FALSE(FileIO::exists(rig.journal()));
  EXPECT_FALSE(rig.server->disk_error());
  // The next record starts the new journal.
  EXPECT_TRUE(ask(rig, *played.a, command(7, "last")));
  EXPECT_EQ(rig.server->metrics().table_batches, 3);
  // After this crash receipt 6 has to come from the checkpoint and receipt 7 from the new journal,
  // so the restart depends on both files.
  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_EQ(receipts(rig)["6"].get_ref<const std::string&>().size(), static_cast<std::size_t>(big));
  EXPECT_EQ(receipts(rig)["7"], "last");
}

// One poll's changes alone are larger than a record may be: appending is
// impossible, so a full checkpoint takes them, not a storage pause that every
// such poll would repeat.
TEST(ServerStorage, ARecordAboveTheCapWritesACheckpointInsteadOfPausing) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  Played played = play_acked(rig);
  // The receipt text alone is one byte over the limit, so the record is too large whatever else it
  // holds.
  const int64_t huge = TableJournal::LIMIT + 1;
  EXPECT_TRUE(ask(rig, *played.a, {{"type", "cmd"}, {"id", "t1"}, {"n", 5}, {"size", huge}}));
  EXPECT_FALSE(rig.server->disk_error());
  // Choosing a checkpoint because of the size must not count as a failed write. The batch count of
  // 1 below is the command from play_acked.
  EXPECT_EQ(rig.server->metrics().writes_failed, 0);
  EXPECT_EQ(rig.server->metrics().table_batches, 1);
  EXPECT_FALSE(FileIO::exists(rig.journal()));
  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok);
  EXPECT_EQ(receipts(rig)["5"].get_ref<const std::string&>().size(), static_cast<std::size_t>(huge));
}

TEST(ServerStorage, TheStoragePauseAnswersOnlyStorageErrors) {
  FaultGuard guard;
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  // The ticks serve as a sign of life: they arrive while the game clock runs, and the next one
  // after the pause marks the recovery.
  rig.server->pulse_packets = true;
  TestClient& a = rig.sign_in('a');
  ASSERT_TRUE(rig.pump_until([&] { return a.count("tick") > 0; }, 0.25));
  const double clock = rig.server->now();

  FileIO::inject_fault(FileIO::FaultPoint::rename);
  a.send(nick("Первый", 1));
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->disk_error(); }));
  // From here on the list holds only what arrives during the pause, so the loop below can demand
  // that every message is a storage error.
  a.received.clear();
  const int requests = rig.server->requests;
  a.send(nick("Второй", 2));  // discarded unanswered
  rig.pump_frames(24, 0.25);   // six seconds: several notices and retries
  EXPECT_DOUBLE_EQ(rig.server->now(), clock);
  EXPECT_EQ(rig.server->requests, requests);
  EXPECT_GE(rig.server->metrics().writes_failed, 3);
  EXPECT_GE(a.count("error"), 5);
  for (const Value& message : a.received) {
    EXPECT_EQ(message["type"], "error");
    EXPECT_EQ(message["code"], "storage");
    EXPECT_EQ(message["message"], "Таймеры остановлены. Сервер восстанавливает сохранение.");
  }
  int warnings = 0;
  // Several writes fail during the pause, but the operator's log gets the warning once.
  for (const std::string& line : rig.log.errors) warnings += line == Server::TEXT_STORAGE_WARNING ? 1 : 0;
  EXPECT_EQ(warnings, 1);

  // A socket that has not signed in is refused.
  TestClient& late = rig.connect();
  ASSERT_TRUE(rig.pump_until([&] { return late.is_closed(); }, 0.05));
  ASSERT_EQ(late.count("reject"), 1);
  EXPECT_EQ(late.received[0]["code"], "storage");
  EXPECT_EQ(late.received[0]["message"], "Сервер восстанавливает сохранение.");
  EXPECT_EQ(late.close_info().status, Protocol::CLOSE_STORAGE);

  // Recovery: the held answer comes first, then the pulse of that same poll.
  a.received.clear();
  FileIO::clear_fault();
  ASSERT_TRUE(rig.pump_until([&] { return a.count("tick") > 0; }, 0.25));
  ASSERT_GE(a.received.size(), 2u);
  EXPECT_TRUE(a.got_ack(1));
  // Other messages may come before them, so the loop skips ahead to the first ack or tick and
  // checks that it is the ack. A tick in front would mean that the clock moved on before the held
  // answer went out.
  for (const Value& message : a.received) {
    if (message["type"] == "ack" || message["type"] == "tick") {
      EXPECT_EQ(message["type"], "ack");  // the first of them
      break;
    }
  }
  // The message sent during the pause was dropped, not queued, so recovery does not bring it back
  // and the nick stays "Первый".
  EXPECT_FALSE(a.got_ack(2));
  EXPECT_FALSE(rig.server->disk_error());
  EXPECT_EQ(rig.server->state().accounts.at(KEY_A).nick, "Первый");
}

TEST(ServerStorage, ASecondServerOnTheSameFolderIsRefused) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  CapturedLog second_log;
  // The second server shares the loop but has its own log, so the refusal is certain to be its own
  // message. Port 0 lets the system pick a free port, which rules out a port conflict as the
  // cause.
  TestServer second(rig.loop, second_log.log());
  EXPECT_EQ(second.start(0, "127.0.0.1", rig.checkpoint()), Error::unavailable);
  EXPECT_TRUE(second_log.has_error("Another server is already using the data folder"));
  EXPECT_FALSE(second.listening());
  // Another checkpoint file in the same folder is no way around it.
  EXPECT_EQ(second.start(0, "127.0.0.1", rig.folder.file("host_1_2_3_4.bin")), Error::unavailable);

  // Stopping the first server releases the folder, and the object that was refused twice can then
  // start normally.
  ASSERT_TRUE(rig.server->stop());
  EXPECT_EQ(second.start(0, "127.0.0.1", rig.checkpoint()), Error::ok);
  EXPECT_TRUE(second.stop());
}

}  // namespace
}  // namespace velkor::test
