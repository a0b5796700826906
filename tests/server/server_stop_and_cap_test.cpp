// What the server writes and says at its limits: a checkpoint larger than a
// start could read is never written, a state above the former read cap goes
// through whole, and the stop signals end the server in order, also while
// storage fails.
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "server/checkpoint_file.h"
#include "server/stop_signal.h"
#include "server/table_journal.h"
#include "server_rig.h"

namespace velkor::test {
namespace {

struct Guard {
  ~Guard() {
    FileIO::clear_fault();
    TableJournal::clear_fault();
    StopSignal::clear();
  }
};

const std::string KEY_A = TestClient::key_of('a');

bool ask(Rig& rig, TestClient& client, const std::string& nick, int n) {
  client.send({{"type", "nick"}, {"nick", nick}, {"n", n}});
  return rig.pump_until([&] { return client.got_ack(n); });
}

std::string read_bytes(const std::filesystem::path& path) {
  std::string bytes;
  EXPECT_EQ(FileIO::read(path, 1 << 20, bytes), Error::ok);
  return bytes;
}

int errors_with(const CapturedLog& log, std::string_view text) {
  int count = 0;
  for (const std::string& line : log.errors) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

// A started server with one player whose nick "Первый" is durable; after
// the test's own ending, a restart must find that nick.
class DurablePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    a = &rig.sign_in('a');
    ASSERT_TRUE(ask(rig, *a, "Первый", 1));
  }
  void expect_restart_keeps_the_nick() {
    FileIO::clear_fault();
    rig.crash();
    ASSERT_EQ(rig.start(), Error::ok);
    EXPECT_EQ(rig.server->state().accounts.at(KEY_A).nick, "Первый");
  }

  Guard guard;
  Rig rig;
  TestClient* a = nullptr;
};

TEST_F(DurablePlayer, ACheckpointOverTheCapIsAStorageFailureThatKeepsTheLastGoodFile) {
  TestClient& a = *this->a;
  const std::string good = read_bytes(rig.checkpoint());
  rig.server->limit_checkpoint_size(good.size() + 100);

  a.send({{"type", "nick"}, {"nick", std::string(1500, 'x')}, {"n", 2}});
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->disk_error(); }));
  rig.pump_frames(5, 2.5);  // retries, each refused again
  EXPECT_TRUE(rig.server->disk_error());
  EXPECT_FALSE(a.got_ack(2));
  EXPECT_EQ(read_bytes(rig.checkpoint()), good);
  EXPECT_FALSE(FileIO::exists(FileIO::tmp_path(rig.checkpoint())));
  EXPECT_EQ(errors_with(rig.log, "not written; the last good checkpoint stays " + rig.checkpoint().string()), 1);

  EXPECT_FALSE(rig.server->stop());
  expect_restart_keeps_the_nick();
}

TEST(ServerLimits, AStateAboveTheFormerReadCapIsWrittenAndRestored) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  constexpr std::size_t former_cap = 512u * 1024 * 1024;
  const std::size_t blob = former_cap / 2 + 4096;
  for (const char* name : {"first", "second"}) rig.server->state().accounts[name].rest["blob"] = std::string(blob, 'v');
  rig.server->mark_modified();
  rig.server->poll(0.0);
  ASSERT_FALSE(rig.server->disk_error());
  {
    // The file is compressed: what the read cap bounds is the payload.
    std::string file;
    std::string payload;
    std::string why;
    ASSERT_EQ(FileIO::read(rig.checkpoint(), CheckpointFile::READ_CAP, file), Error::ok);
    ASSERT_TRUE(CheckpointFile::unframe(file, payload, why)) << why;
    EXPECT_GT(payload.size(), former_cap);
  }
  ASSERT_TRUE(rig.server->stop());
  rig.crash();

  ASSERT_EQ(rig.start(), Error::ok) << (rig.log.errors.empty() ? "" : rig.log.errors.back());
  const AccountRecord& second = rig.server->state().accounts.at("second");
  ASSERT_TRUE(member(second.rest, "blob").is_string());
  EXPECT_EQ(member(second.rest, "blob").get_ref<const std::string&>().size(), blob);
}

TEST_F(DurablePlayer, HangUpStopsLikeTerminate) {
  StopSignal::install();
  std::raise(SIGHUP);  // the test process survives: the handler only sets the flag
  ASSERT_TRUE(StopSignal::requested());
  EXPECT_TRUE(rig.server->run_until_stopped());
  EXPECT_FALSE(rig.server->listening());
  ASSERT_TRUE(rig.pump_until([&] { return a->is_closed(); }));
  EXPECT_EQ(a->close_info().status, Protocol::CLOSE_RESTART);
  expect_restart_keeps_the_nick();
}

TEST_F(DurablePlayer, TerminateDuringAStoragePauseSaysWhereTheLastDurableStateIs) {
  FileIO::inject_fault(FileIO::FaultPoint::write);
  a->send({{"type", "nick"}, {"nick", "Второй"}, {"n", 2}});
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->disk_error(); }));

  StopSignal::install();
  std::raise(SIGTERM);
  rig.log.errors.clear();
  EXPECT_FALSE(rig.server->run_until_stopped());  // the dedicated entry exits 1 on this
  ASSERT_EQ(rig.log.errors.size(), 1u);
  EXPECT_EQ(rig.log.errors[0],
            std::string(Server::TEXT_FINAL_CHECKPOINT_FAILED) + "the last durable state is " + rig.checkpoint().string());
  expect_restart_keeps_the_nick();
}

}  // namespace
}  // namespace velkor::test
