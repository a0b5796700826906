// A client that changes the state in every poll gets no more than one full
// checkpoint a second, and no answer before the write that holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/file_io.h"

#include "server/checkpoint_file.h"
#include "base/testing/fault_guard.h"
#include "server_rig.h"

namespace velkor {
namespace {

using test::Rig;
using test::FaultGuard;
using test::TestClient;

constexpr double FRAME = 1.0 / 60.0;

// The nick the checkpoint on the disk holds for the key.
std::string durable_nick(const Rig& rig, const std::string& key) {
  Value saved;
  std::string why;
  if (CheckpointFile::read(rig.checkpoint(), saved, why) != Error::ok) return "";
  return get_string(member(member(saved, "accounts"), key), "nick", "");
}

TEST(CheckpointPace, ChurnIsWrittenOnceASecondAndAnsweredOnlyOnceWritten) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->space_full_writes(Server::FULL_WRITE_GAP_SECONDS);
  TestClient& a = rig.sign_in('a');
  const std::string key = TestClient::key_of('a');
  const int64_t before = rig.server->metrics().full_writes;
  int64_t answered = 0;
  constexpr int POLLS = 90;  // 1.5 s, a change every third poll (within the request rate)
  constexpr int CHANGES = POLLS / 3;
  for (int poll = 0; poll < POLLS; ++poll) {
    if (poll % 3 == 0) {
      const int n = poll / 3 + 1;
      a.send(Value{{"type", "nick"}, {"nick", std::string("Игрок ").append(std::to_string(n))}, {"n", n}});
    }
    rig.pump_frames(1, FRAME);
    for (int64_t next = answered + 1; a.got_ack(next); ++next) {
      answered = next;
      // Every answer leaves after the write that holds its change.
      const std::string nick = durable_nick(rig, key);
      ASSERT_TRUE(nick.starts_with("Игрок ")) << nick;
      EXPECT_GE(std::stoll(nick.substr(std::string("Игрок ").size())), next) << "answer " << next;
    }
  }
  const int64_t writes = rig.server->metrics().full_writes - before;
  EXPECT_GE(writes, 1);
  EXPECT_LE(writes, 2) << "30 changes in 1.5 s";
  // What was held goes out with the next write.
  rig.pump_frames(70, FRAME);
  EXPECT_TRUE(a.got_ack(CHANGES));
  EXPECT_EQ(durable_nick(rig, key), std::string("Игрок ").append(std::to_string(CHANGES)));
}

TEST(CheckpointPace, ASpacedWriteTakesAStepAPollAndItsAnswerLeavesAfterTheLastOne) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->space_full_writes(Server::FULL_WRITE_GAP_SECONDS);
  TestClient& a = rig.sign_in('a');
  const std::string key = TestClient::key_of('a');
  a.send(Value{{"type", "nick"}, {"nick", "Игрок 1"}, {"n", 1}});
  const int64_t writes = rig.server->metrics().full_writes;
  int in_progress = 0;  // polls after which the write was on its way
  int renamed_at = -1;
  int answered_at = -1;
  for (int poll = 0; poll < 200 && answered_at < 0; ++poll) {
    rig.pump_frames(1, FRAME);
    if (std::filesystem::exists(FileIO::tmp_path(rig.checkpoint()))) ++in_progress;
    if (renamed_at < 0 && durable_nick(rig, key) == "Игрок 1") renamed_at = poll;
    if (a.got_ack(1)) answered_at = poll;
  }
  ASSERT_GE(answered_at, 0);
  EXPECT_GE(in_progress, 1);
  ASSERT_GE(renamed_at, 0);
  EXPECT_GT(answered_at, renamed_at) << "the folder's sync comes after the rename, in a poll of its own";
  EXPECT_EQ(rig.server->metrics().full_writes, writes + 1);
}

TEST(CheckpointPace, ASpacedWriteThatFailsHoldsItsAnswerUntilTheRetryHasWrittenIt) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->space_full_writes(Server::FULL_WRITE_GAP_SECONDS);
  TestClient& a = rig.sign_in('a');
  const std::string key = TestClient::key_of('a');
  const std::string old_nick = durable_nick(rig, key);
  {
    const FaultGuard fault(FileIO::FaultPoint::rename);
    a.send(Value{{"type", "nick"}, {"nick", "Игрок 1"}, {"n", 1}});
    rig.pump_until([&] { return rig.server->metrics().writes_failed > 0; }, FRAME, 200);
    ASSERT_GT(rig.server->metrics().writes_failed, 0);
    rig.pump_frames(10, FRAME);
    EXPECT_FALSE(a.got_ack(1));
    EXPECT_EQ(durable_nick(rig, key), old_nick);
    EXPECT_FALSE(std::filesystem::exists(FileIO::tmp_path(rig.checkpoint())));
  }
  // The storage pause retries every 2 s, now with a disk that takes it.
  ASSERT_TRUE(rig.pump_until([&] { return a.got_ack(1); }, FRAME, 400));
  EXPECT_EQ(durable_nick(rig, key), "Игрок 1");
}

}  // namespace
}  // namespace velkor
