// The device identity file: secrets per server, the kept profile, and
// rewrites that never lose another writer's change.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/settings_file.h"
#include "link_environment_guard.h"
#include "net/protocol.h"
#include "net/recovery_devices.h"

namespace velkor {
namespace {

using test::LinkEnvironmentGuard;

const std::string kPublic = "wss://play.velkor.net";

// With this host in the settings, PUBLIC_URL() gives kPublic, the address under which most entries
// here are stored.
LinkEnvironment::Fake public_server() {
  LinkEnvironment::Fake fake;
  fake.settings = {{"velkor/public_host", "play.velkor.net"}};
  return fake;
}

class DeviceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep runs at the same time apart. What an earlier run with the same
    // id left behind is removed first.
    folder = std::filesystem::temp_directory_path() /
             (std::string("velkor_devices_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path = folder / "online.cfg";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string text() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Loads the file anew at each call, so a check sees what is on disk and not what a call believes
  // it wrote.
  SettingsFile settings() const {
    SettingsFile file;
    EXPECT_EQ(file.load(path), Error::ok);
    return file;
  }
  void store(SettingsFile& file) { ASSERT_EQ(FileIO::write_atomic(path, file.to_text()), Error::ok); }
  std::string id() const { return RecoveryDevices::address_id(kPublic); }
  // Counts what lies in the folder: 1 means the settings file alone, with no temporary file beside
  // it.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  // As a member it is in place before SetUp and goes only after TearDown, so the whole test sees
  // the fake public server.
  LinkEnvironmentGuard guard{public_server()};
  std::filesystem::path folder;
  std::filesystem::path path;
};

TEST_F(DeviceFile, DeviceTokenIsMadeOncePerAddressAndKeptPrivate) {
  EXPECT_EQ(RecoveryDevices::PUBLIC_URL(), kPublic);
  const std::string first = RecoveryDevices::device_token(kPublic, path);
  ASSERT_TRUE(Protocol::valid_token(first));
  EXPECT_EQ(settings().get("accounts", id()), first);
  EXPECT_EQ(settings().get("client", "address"), kPublic);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600) << "the file holds secrets";

  // The time is compared as well as the text, because a rewrite with the same bytes would leave
  // the text equal.
  const auto written = std::filesystem::last_write_time(path);
  const std::string before = text();
  EXPECT_EQ(RecoveryDevices::device_token(kPublic, path), first);
  EXPECT_EQ(text(), before) << "a known secret is answered without a write";
  EXPECT_EQ(std::filesystem::last_write_time(path), written);

  // A second server gets a secret of its own. The stored address follows the latest call, while
  // the first secret stays under its id.
  const std::string other = RecoveryDevices::device_token("ws://127.0.0.1:8787", path);
  ASSERT_TRUE(Protocol::valid_token(other));
  EXPECT_NE(other, first);
  EXPECT_EQ(settings().get("accounts", id()), first);
  EXPECT_EQ(settings().get("client", "address"), "ws://127.0.0.1:8787");
  EXPECT_EQ(entries(), 1u) << "no temporary file is left";
}

TEST_F(DeviceFile, BadSecretsAndUnreadableFilesAreNeverReplaced) {
  SettingsFile file;
  // One character short of a valid token. The answer is empty text, and no new secret is written
  // over the bad one.
  file.set("accounts", id(), std::string(63, 'a'));
  store(file);
  const std::string before = text();
  EXPECT_EQ(RecoveryDevices::device_token(kPublic, path), "");
  EXPECT_EQ(text(), before);

  // A section header without its closing bracket, so the file cannot be parsed. Both calls below
  // give up and leave its bytes alone.
  std::ofstream(path, std::ios::binary) << "[accounts\nbroken";
  EXPECT_EQ(RecoveryDevices::device_token(kPublic, path), "");
  EXPECT_EQ(text(), "[accounts\nbroken");
  EXPECT_EQ(RecoveryDevices::sign_out(std::string(64, 'a'), path), false);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(DeviceFile, FailedRewriteKeepsTheOldFileAndNoTemporary) {
  const std::string first = RecoveryDevices::device_token(kPublic, path);
  const std::string before = text();
  FileIO::inject_fault(FileIO::FaultPoint::write);
  EXPECT_FALSE(RecoveryDevices::sign_out(first, path));
  // The fault is set on FileIO itself and not on this test, so it is cleared before anything else
  // writes.
  FileIO::clear_fault();
  EXPECT_EQ(text(), before);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(DeviceFile, AnotherWritersChangeIsNeverOverwritten) {
  const std::string own = RecoveryDevices::device_token(kPublic, path);
  const std::string theirs = "[client]\naddress=\"wss://other.example.org\"\n";
  // Plays another writer that replaces the file while sign_out is at work. sign_out has to notice
  // and fail, because its own text was made from the older content.
  RecoveryDevices::set_before_commit_hook([&] { std::ofstream(path, std::ios::binary) << theirs; });
  const bool signed_out = RecoveryDevices::sign_out(own, path);
  // The hook refers to a local of this test, so it must be taken out before the test ends.
  RecoveryDevices::set_before_commit_hook({});
  EXPECT_FALSE(signed_out);
  EXPECT_EQ(text(), theirs);
  EXPECT_EQ(entries(), 1u) << "no temporary file is left";
}

TEST_F(DeviceFile, ActivateKeepsOneOtherProfile) {
  const std::string own = RecoveryDevices::device_token(kPublic, path);
  const std::string restored(64, 'b');
  EXPECT_FALSE(RecoveryDevices::activate(kPublic, "Гость", own, path)) << "the same secret";
  EXPECT_FALSE(RecoveryDevices::activate("wss://other.example.org", "Гость", restored, path)) << "not the endpoint";
  // The new secret becomes the current one, and the device's own moves to the kept entry under the
  // given nick.
  ASSERT_TRUE(RecoveryDevices::activate(kPublic, "Гость", restored, path));
  EXPECT_EQ(settings().get("accounts", id()), restored);
  EXPECT_EQ(settings().get("local_profiles", id()), (Value{{"device", own}, {"nick", "Гость"}}));
  EXPECT_EQ(RecoveryDevices::previous(kPublic, path), "Гость");
  EXPECT_TRUE(RecoveryDevices::has_remote(kPublic, path));

  // There is one kept entry per address and the first profile holds it. The secret of "b" is
  // replaced by that of "c" and kept nowhere.
  ASSERT_TRUE(RecoveryDevices::activate(kPublic, "Другой", std::string(64, 'c'), path));
  EXPECT_EQ(settings().get("local_profiles", id()), (Value{{"device", own}, {"nick", "Гость"}}))
      << "an existing kept entry stays";

  // An empty secret asks for the way back: the kept secret becomes current again and its entry is
  // removed, which is why the same call fails the second time.
  ASSERT_TRUE(RecoveryDevices::activate(kPublic, "", "", path)) << "back to the kept profile";
  EXPECT_EQ(settings().get("accounts", id()), own);
  EXPECT_FALSE(settings().has("local_profiles", id()));
  EXPECT_FALSE(RecoveryDevices::activate(kPublic, "", "", path)) << "nothing kept any more";
  EXPECT_FALSE(RecoveryDevices::has_remote(kPublic, path));
  EXPECT_EQ(RecoveryDevices::previous(kPublic, path), "");
}

TEST_F(DeviceFile, AcceptVerifiedAndSignOut) {
  const std::string own = RecoveryDevices::device_token(kPublic, path);
  const std::string before = text();
  // An empty second secret means there is no other profile to switch to, so the call succeeds
  // without a write.
  EXPECT_TRUE(RecoveryDevices::accept_verified(own, "", "Гость", path));
  EXPECT_EQ(text(), before) << "the signed-in profile is the device's own";
  // The first secret has to be the current one, and the second has to differ from it.
  EXPECT_FALSE(RecoveryDevices::accept_verified(std::string(64, 'f'), std::string(64, 'b'), "", path));
  EXPECT_FALSE(RecoveryDevices::accept_verified(own, own, "", path));

  const std::string mailed(64, 'b');
  // The swap works as in activate, but the kept entry is also marked as unlinked.
  ASSERT_TRUE(RecoveryDevices::accept_verified(own, mailed, "Гость", path));
  EXPECT_EQ(settings().get("accounts", id()), mailed);
  EXPECT_EQ(settings().get("local_profiles", id()),
            (Value{{"device", own}, {"nick", "Гость"}, {"unlinked", true}}));
  // Answers for the secret that is current now; the kept one asked about itself gives empty text.
  EXPECT_EQ(RecoveryDevices::guest_candidate(mailed, path), own);
  EXPECT_EQ(RecoveryDevices::guest_candidate(own, path), "");

  // Back on the own profile, signing it out also forgets it as the kept one.
  ASSERT_TRUE(RecoveryDevices::activate(kPublic, "", "", path));
  ASSERT_TRUE(RecoveryDevices::activate(kPublic, "Гость", mailed, path));
  ASSERT_TRUE(RecoveryDevices::activate(kPublic, "", "", path));
  // Going back has emptied the kept entry, and activate refuses a secret that is already current.
  // The state with one secret in both places is therefore written by hand.
  SettingsFile file = settings();
  file.set("local_profiles", id(), Value{{"device", own}, {"nick", "Гость"}});
  store(file);
  ASSERT_TRUE(RecoveryDevices::sign_out(own, path));
  // Signing out puts a new secret in place at once, so the address is not left without one.
  const Value fresh = settings().get("accounts", id());
  EXPECT_TRUE(RecoveryDevices::valid_secret(fresh));
  EXPECT_NE(fresh, own);
  EXPECT_FALSE(settings().has("local_profiles", id()));
}

// A lobby preview in which only the two facts vary that resolve_guest decides by: whether mail is
// linked, and the nick.
Value preview_of(bool linked, const std::string& nick) {
  return Value{{"type", "lobby"}, {"access", true}, {"status", "preview"}, {"mail", {{"linked", linked}}}, {"nick", nick}};
}

TEST_F(DeviceFile, ResolveGuestDecidesFromTheKeptProfilesPreview) {
  const std::string guest(64, 'a');
  const std::string kept(64, 'b');
  const auto prepare = [&] {
    SettingsFile file;
    file.set("accounts", id(), guest);
    file.set("local_profiles", id(), Value{{"device", kept}, {"nick", "Старый"}});
    store(file);
  };
  prepare();
  const std::string before = text();
  // A nick of blanks counts as no name. The guest stays and the kept entry is left in the file.
  EXPECT_EQ(RecoveryDevices::resolve_guest(guest, kept, preview_of(false, "  "), path), guest);
  EXPECT_EQ(text(), before) << "an unnamed, unlinked kept profile changes nothing";
  // Empty text means no decision: this answer is not a preview, and the next call names a secret
  // that is not the kept one.
  EXPECT_EQ(RecoveryDevices::resolve_guest(guest, kept, Value{{"type", "lobby"}}, path), "");
  EXPECT_EQ(RecoveryDevices::resolve_guest(guest, std::string(64, 'c'), preview_of(true, "x"), path), "");

  // Named but not linked: the kept profile takes the guest's place and its entry is used up.
  EXPECT_EQ(RecoveryDevices::resolve_guest(guest, kept, preview_of(false, "Старый"), path), kept);
  EXPECT_EQ(settings().get("accounts", id()), kept);
  EXPECT_FALSE(settings().has("local_profiles", id()));

  // The call above changed both entries, so the start state is written again. This time the kept
  // profile is linked, so the guest stays current and the kept entry is dropped.
  prepare();
  EXPECT_EQ(RecoveryDevices::resolve_guest(guest, kept, preview_of(true, "Старый"), path), guest);
  EXPECT_EQ(settings().get("accounts", id()), guest);
  EXPECT_FALSE(settings().has("local_profiles", id()));
}

TEST_F(DeviceFile, StoreEditionUsesThePerRunKeyAndNoFile) {
  LinkEnvironment::Fake store_edition = public_server();
  store_edition.features = {"velkor_zorna_main"};
  store_edition.settings["velkor/zorna_wss"] = "wss://play.velkor.net/zorna";
  // Replaces the fixture's fake for the rest of the test. Its destructor clears the fake and does
  // not bring the earlier one back.
  LinkEnvironmentGuard edition(store_edition);
  EXPECT_EQ(RecoveryDevices::device_token("wss://play.velkor.net/zorna", path), BetaChannel::key());
  // In this edition another address gets no secret at all, not even the public one.
  EXPECT_EQ(RecoveryDevices::device_token(kPublic, path), "");
  EXPECT_FALSE(FileIO::exists(path));
}

}  // namespace
}  // namespace velkor
