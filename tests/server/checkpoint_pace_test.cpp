// A client that changes the state in every poll gets no more than one full
// checkpoint a second, and no answer before the write that holds it.
#include <gtest/gtest.h>

#include <string>

#include "server/checkpoint_file.h"
#include "server_rig.h"

namespace velkor {
namespace {

using test::Rig;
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

}  // namespace
}  // namespace velkor
