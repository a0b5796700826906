// Account creation and a nick change at sign-in against every failing step of
// the checkpoint write: the lobby that follows leaves only once the change is
// durable, and a crash at any point restarts from a sound state.
#include <gtest/gtest.h>

#include "base/file_io.h"
#include "live_rig.h"

namespace velkor {
namespace {

using test::last_of;
using test::LiveRig;
using test::TestClient;

// The injected fault belongs to FileIO and not to a rig, so it would outlive a failed test. A
// fatal assertion returns early from the test body, and the destructor still clears the fault
// then.
struct FaultReset {
  ~FaultReset() { FileIO::clear_fault(); }
};

// The position of the rename matters: a fault before or at it leaves the old checkpoint in place,
// while at folder_sync the new file already has its name.
constexpr FileIO::FaultPoint POINTS[] = {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write,
                                         FileIO::FaultPoint::sync, FileIO::FaultPoint::rename,
                                         FileIO::FaultPoint::folder_sync};

TEST(SessionStorage, ANewAccountIsShownItsLobbyOnlyOnceItIsDurable) {
  FaultReset reset;
  const std::string key = TestClient::key_of('a');
  for (const FileIO::FaultPoint point : POINTS) {
    for (const bool recover_first : {false, true}) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(point)) + (recover_first ? ", recovered" : ""));
      LiveRig rig;
      ASSERT_EQ(rig.start(), Error::ok);
      // Set only after the start, so that the fault hits the write caused by the sign-in.
      FileIO::inject_fault(point);
      TestClient& client = rig.sign_in(LiveRig::hello(TestClient::token('a'), "Новичок"));
      rig.pump_frames(20);
      ASSERT_EQ(client.count("welcome"), 1);  // never held
      EXPECT_TRUE(rig.server->disk_error());
      EXPECT_EQ(client.count("lobby"), 0);
      if (recover_first) {
        // Clearing the fault is enough: the server repeats the write by itself and then releases
        // the held lobby.
        FileIO::clear_fault();
        ASSERT_TRUE(rig.pump_until([&] { return client.count("lobby") > 0; }, 0.25));
      }
      rig.crash();
      FileIO::clear_fault();
      ASSERT_EQ(rig.start(), Error::ok) << testing::PrintToString(rig.log.errors);
      const AccountRecord* account = rig.server->state().accounts.find(key);
      // With folder_sync and no recovery the account is found after the restart although its lobby
      // was not shown. With rename and no recovery it is gone.
      if (recover_first || point == FileIO::FaultPoint::folder_sync) {
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->nick, "Новичок");
      } else {
        EXPECT_EQ(account, nullptr);
      }
    }
  }
}

TEST(SessionStorage, ANickChangeIsShownOnlyOnceItIsDurable) {
  FaultReset reset;
  const std::string key = TestClient::key_of('b');
  for (const FileIO::FaultPoint point : POINTS) {
    for (const bool recover_first : {false, true}) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(point)) + (recover_first ? ", recovered" : ""));
      LiveRig rig;
      ASSERT_EQ(rig.start(), Error::ok);
      TestClient& first = rig.sign_in(LiveRig::hello(TestClient::token('b'), "Первый"));
      // Waiting for this lobby makes the first nick durable, so a failed second write has a known
      // state to fall back to.
      ASSERT_TRUE(rig.pump_until([&] { return first.count("lobby") > 0; }));
      first.close();
      // No grant is sent below, so the old socket must be gone first.
      ASSERT_TRUE(rig.pump_until([&] { return rig.server->online().empty(); }));
      FileIO::inject_fault(point);
      TestClient& second = rig.sign_in(LiveRig::hello(TestClient::token('b'), "Второй"));
      rig.pump_frames(20);
      ASSERT_EQ(second.count("welcome"), 1);
      EXPECT_EQ(second.count("lobby"), 0);
      if (recover_first) {
        FileIO::clear_fault();
        ASSERT_TRUE(rig.pump_until([&] { return second.count("lobby") > 0; }, 0.25));
        EXPECT_EQ(get_string(*last_of(second, "lobby"), "nick", ""), "Второй");
      }
      rig.crash();
      FileIO::clear_fault();
      ASSERT_EQ(rig.start(), Error::ok) << testing::PrintToString(rig.log.errors);
      const bool kept = recover_first || point == FileIO::FaultPoint::folder_sync;
      EXPECT_EQ(rig.server->state().accounts.at(key).nick, kept ? "Второй" : "Первый");
    }
  }
}

}  // namespace
}  // namespace velkor
