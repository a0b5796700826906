// Server addresses of the client link: their check, the address file and the
// order in which an address is chosen.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "link_environment_guard.h"
#include "net/client.h"

namespace velkor {
namespace {

using test::LinkEnvironmentGuard;

struct AddressCase {
  std::string address;
  bool valid;
};

TEST(ClientAddresses, ValidAddressFollowsTheNarrowGrammar) {
  const std::string label(63, 'a');
  // Built to sit exactly on the length limit: 5 for the scheme, 3 × 63 for the labels, 2 dots, 1
  // slash and 23 path characters make 220. Each label is also at its own limit of 63.
  const std::string long_host = std::string("ws://").append(label).append(".").append(label).append(".").append(label).append("/").append(23, 'p');
  // If the sum were off, the two boundary rows below would test some other length and could pass
  // without proving the limit.
  ASSERT_EQ(long_host.size(), 220u);
  // Limits come in pairs: port 65535 passes and 65536 fails, labels of 63 pass and one of 64
  // fails. Capital letters are fine here, unlike in `BetaChannel::endpoint`. A trailing newline is
  // refused, so text from a file has to be trimmed before this check.
  const AddressCase cases[] = {
      {"ws://[::1]:8787/a", true},
      {"wss://a.b", true},
      {"ws://127.0.0.1:8787", true},
      {"wss://play.example.org/socket/v1_2.~-", true},
      {"wss://A-1.Example.org:65535", true},
      {"ws://[2001:db8::8a2e:370:7334]", true},
      {"ws://[1:2:3:4:5:6:7:8]:1", true},
      {long_host, true},
      {long_host + "m", false},  // 221 characters
      {"wss://ab-.example.org", false},
      {"wss://-ab.example.org", false},
      {"wss://a..b", false},
      {"wss://" + std::string(64, 'a') + ".org", false},
      {"ws://127.0.0.1:0", false},
      {"ws://127.0.0.1:65536", false},
      {"ws://127.0.0.1:", false},
      {"ws://127.0.0.1:123456", false},
      {"wss://a.b/socket?x=1", false},
      {"wss://a.b/socket#top", false},
      {"wss://a.b\n", false},
      {"wss://a.b/x\r", false},
      {"wss://user@a.b", false},
      {"https://a.b", false},
      {"ws://", false},
      {"ws://[::1", false},
      {"ws://[1::2::3]", false},
      {"ws://[12345::1]", false},
      {"ws://[::g]", false},
      {"wss://a.b/ü", false},
      {"wss://a b.c", false},
  };
  for (const AddressCase& c : cases) {
    EXPECT_EQ(Client::valid_address(c.address), c.valid) << c.address;
  }
}

class AddressFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's, so the tests of this fixture don't touch each
    // other's `server.txt`.
    folder = std::filesystem::temp_directory_path() /
             ("velkor_client_addresses_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before `TearDown` may have left; the test of a missing file
    // relies on an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path write(const std::string& bytes, const std::string& name = "server.txt") {
    const auto path = folder / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned. Binary mode keeps `\r\n` as given, and reopening the file
    // truncates it, which lets one test write it many times.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(AddressFile, ReadsOneSecureAddressOfAtMost224Bytes) {
  EXPECT_EQ(Client::endpoint_from_file(folder / "missing.txt"), "");
  // The three bytes before the address are the UTF-8 byte order mark. The literal works because
  // `w` is no hex digit; an address beginning with a to f would run into the last escape.
  EXPECT_EQ(Client::endpoint_from_file(write("\xEF\xBB\xBFwss://play.example.org:443/socket\n")),
            "wss://play.example.org:443/socket");
  EXPECT_EQ(Client::endpoint_from_file(write("  wss://a.b  \r\n")), "wss://a.b");
  EXPECT_EQ(Client::endpoint_from_file(write("ws://play.example.org\n")), "") << "plain text is refused";
  EXPECT_EQ(Client::endpoint_from_file(write("wss://a.b/x?y\n")), "");
  // Two addresses make the file unusable; the first one isn't picked out.
  EXPECT_EQ(Client::endpoint_from_file(write("wss://a.b\nwss://c.d\n")), "");

  // 9 characters of address and 215 spaces make 224 bytes. One more space is refused although
  // trimming would remove it, so the limit applies to the raw file.
  const std::string padded = std::string("wss://a.b") + std::string(224 - 9, ' ');
  ASSERT_EQ(padded.size(), 224u);
  EXPECT_EQ(Client::endpoint_from_file(write(padded)), "wss://a.b");
  EXPECT_EQ(Client::endpoint_from_file(write(padded + " ")), "") << "225 bytes";
}

TEST_F(AddressFile, ConfiguredAddressTakesTheFirstThatApplies) {
  write("wss://file.example.org\n");
  LinkEnvironment::Fake plain;
  plain.executable_folder = folder;
  plain.settings = {{"velkor/server_url", " wss://setting.example.org "}, {"velkor/public_host", "public.example.org"}};

  {
    LinkEnvironmentGuard guard(plain, {"--other", "--url= ws://127.0.0.1:9000 ", "--url=wss://second.org"});
    EXPECT_EQ(Client::configured_address(), "ws://127.0.0.1:9000") << "the first --url= wins, trimmed";
  }
  {
    LinkEnvironmentGuard guard(plain, {"--url="});
    // The empty argument ends the search even though the file holds a good address.
    // `default_address()` then fills the gap with the built-in one.
    EXPECT_EQ(Client::configured_address(), "") << "an empty --url= is taken as it is";
    EXPECT_EQ(Client::default_address(), Client::DEFAULT_URL);
  }
  {
    LinkEnvironmentGuard guard(plain);
    EXPECT_EQ(Client::configured_address(), "wss://file.example.org");
  }
  {
    // Each block changes its own copy of `plain`, so no case sees another's features or settings.
    LinkEnvironment::Fake development = plain;
    development.features = {"editor"};
    LinkEnvironmentGuard guard(development);
    EXPECT_EQ(Client::configured_address(), "wss://setting.example.org") << "development runs skip the file";
  }
  {
    LinkEnvironment::Fake no_file = plain;
    // This folder doesn't exist, so the search moves on to the setting. The public host isn't used
    // in its place on this platform.
    no_file.executable_folder = folder / "elsewhere";
    no_file.settings["velkor/server_url"] = "ws://setting.example.org";
    LinkEnvironmentGuard guard(no_file);
    EXPECT_EQ(Client::configured_address(), "") << "a plain-text setting is ignored";
    EXPECT_EQ(Client::default_address(), Client::DEFAULT_URL);
  }
  {
    LinkEnvironment::Fake android = plain;
    android.features = {"android"};
    LinkEnvironmentGuard guard(android, {"--url=ws://127.0.0.1:9000"});
    EXPECT_EQ(Client::configured_address(), "wss://public.example.org") << "Android ignores --url= and the file";
  }
  {
    LinkEnvironment::Fake beta = plain;
    beta.features = {"velkor_beta"};
    beta.settings["velkor/beta_wss"] = "wss://beta.example.org/socket";
    LinkEnvironmentGuard guard(beta, {"--url=ws://127.0.0.1:9000"});
    EXPECT_EQ(Client::configured_address(), "wss://beta.example.org/socket");
    // The beta address now names the public host, which a beta edition may not use. The change
    // takes effect through the second guard, which is nested in the first and ends before it.
    beta.settings["velkor/beta_wss"] = "wss://public.example.org";
    LinkEnvironmentGuard again(beta);
    EXPECT_EQ(Client::configured_address(), "") << "an edition without a usable address has none";
    EXPECT_EQ(Client::default_address(), "") << "and never falls back to the local server";
    EXPECT_EQ(Client::address_from_profile(), "");
  }
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

// The hello carries the device secret: plain text goes only to this machine
// or to a private or link-local network (a home server), by address.
TEST(ClientAddresses, PlainTextGoesOnlyToThisMachineOrALocalNetwork) {
  const std::pair<const char*, bool> cases[] = {
      {"ws://127.0.0.1:8787", true},
      {"ws://[::1]:8787/a", true},
      {"ws://10.0.0.5:8787", true},
      {"ws://172.16.0.9:8787", true},
      {"ws://172.31.200.1", true},
      {"ws://192.168.1.20:8787", true},
      {"ws://169.254.10.20:8787", true},
      {"ws://[fd00::5]:8787", true},
      {"ws://[fe80::1]:8787", true},
      {"ws://[::ffff:192.168.1.20]:8787", true},
      {"ws://172.15.0.2:8787", false},
      {"ws://172.32.0.1:8787", false},
      {"ws://11.0.0.1:8787", false},
      {"ws://203.0.113.5:8787", false},
      {"ws://[2001:db8::1]:8787", false},
      {"ws://[fec0::1]:8787", false},
      {"ws://play.example.org:8787", false},
      {"ws://localhost:8787", false},
      {"ws://192.168.1.20.example.org", false},
      {"wss://203.0.113.5:8787", true},
      {"wss://play.example.org", true},
  };
  {
    // An empty environment has no `editor` feature, which is what makes it count as a shipped
    // build. The block ends this guard before the development one is made.
    LinkEnvironmentGuard shipped;
    for (const auto& [address, allowed] : cases) {
      EXPECT_EQ(Client::plain_text_allowed(address), allowed) << address;
    }
  }
  LinkEnvironment::Fake editor;
  editor.features = {"editor"};
  LinkEnvironmentGuard development(editor);
  EXPECT_TRUE(Client::plain_text_allowed("ws://203.0.113.5:8787")) << "development builds may";
}

}  // namespace
}  // namespace velkor
