// The edition channel: which address an edition may use, the store grant and
// what an edition adds to the hello.

#include <string>

#include <gtest/gtest.h>

#include "link_environment_guard.h"
#include "net/beta_channel.h"
#include "net/protocol.h"

namespace velkor {
namespace {

using test::LinkEnvironmentGuard;

LinkEnvironment::Fake with_public_hosts(std::vector<std::string> features = {}) {
  LinkEnvironment::Fake fake;
  fake.features = std::move(features);
  fake.settings = {{"velkor/public_host", "play.velkor.net"},
                   {"velkor/public_aliases", "www.velkor.net, velkor.net"}};
  return fake;
}

TEST(BetaChannel, EndpointAcceptsOnlyNarrowEditionAddresses) {
  LinkEnvironmentGuard guard(with_public_hosts());
  // `updates` asks for an update base (https with a trailing slash) instead of a socket address,
  // and `main_client` lets the public hosts through. The two don't combine: the update base that
  // passes alone is refused with both set.
  struct Case {
    std::string value;
    bool updates;
    bool main_client;
    bool accepted;
  };
  // Refused rows mostly break one rule each. Port 65536 is one past the 16-bit range, 0443 has a
  // leading zero, and the last row's 195-letter label is far over the 63 that DNS allows.
  const Case cases[] = {
      {"wss://beta.example.org/socket", false, false, true},
      {"wss://beta.example.org:8443/socket_v1-x/a", false, false, true},
      {"wss://beta.example.org ", false, false, false},
      {" wss://beta.example.org", false, false, false},
      {"wss://Beta.example.org", false, false, false},
      {"wss://localhost", false, false, false},
      {"wss://10.0.0.1", false, false, false},
      {"wss://beta.example.org:0443", false, false, false},
      {"wss://beta.example.org:65536", false, false, false},
      {"wss://beta.example.invalid", false, false, false},
      {"wss://beta.example.org/a?b", false, false, false},
      {"wss://beta.example.org/a.b", false, false, false},
      {"wss://beta-.example.org", false, false, false},
      {"wss://play.velkor.net", false, false, false},
      {"wss://velkor.net/socket", false, false, false},
      {"wss://play.velkor.net", false, true, true},
      {"wss://play..velkor.net", false, true, false},
      {"https://updates.example.org/beta/", true, false, true},
      {"https://updates.example.org/beta", true, false, false},
      {"https://updates.example.org/beta/", true, true, false},
      {"ws://beta.example.org", false, false, false},
      {"wss://" + std::string(195, 'a') + ".org", false, false, false},
  };
  for (const Case& c : cases) {
    // An accepted address must come back unchanged and a refused one as an empty string, so the
    // rows with a stray space also show that nothing is trimmed here.
    EXPECT_EQ(BetaChannel::endpoint(c.value, c.updates, c.main_client), c.accepted ? c.value : "") << c.value;
  }
}

TEST(BetaChannel, EditionAddresses) {
  {
    auto fake = with_public_hosts({"velkor_beta"});
    // The host is the first entry of the alias list, so this fails if just `velkor/public_host` is
    // compared.
    fake.settings["velkor/beta_wss"] = "wss://www.velkor.net/socket";
    LinkEnvironmentGuard guard(fake);
    EXPECT_EQ(BetaChannel::address(), "") << "a beta build never reaches the public hosts";
  }
  {
    auto fake = with_public_hosts({"velkor_zorna_main"});
    // A public host is allowed for this edition, and no notice has to be acknowledged before
    // `accepted()` holds.
    fake.settings["velkor/zorna_wss"] = "wss://play.velkor.net/zorna";
    LinkEnvironmentGuard guard(fake);
    EXPECT_EQ(BetaChannel::address(), "wss://play.velkor.net/zorna");
    EXPECT_TRUE(BetaChannel::accepted());
    EXPECT_EQ(BetaChannel::updates(), "");
  }
  {
    auto fake = with_public_hosts({"velkor_zorna_main"});
    fake.settings["velkor/zorna_wss"] = "wss://play.velkor.net/zorna";
    // The zorna address alone passed in the block above. Giving the beta setting the same value is
    // enough to leave the edition with no address.
    fake.settings["velkor/beta_wss"] = "wss://play.velkor.net/zorna";
    LinkEnvironmentGuard guard(fake);
    EXPECT_EQ(BetaChannel::address(), "") << "equal socket settings";
  }
  // The closed-test blocks below share this address. Another path on the same public host is
  // refused further down, so the host alone doesn't qualify.
  const std::string test_address = "wss://play.velkor.net/zorna-test-198/socket";
  {
    auto fake = with_public_hosts({"velkor_gc_test", "velkor_zorna_main"});
    fake.settings["velkor/zorna_wss"] = test_address;
    LinkEnvironmentGuard guard(fake);
    EXPECT_EQ(BetaChannel::address(), test_address) << "the desktop main-store build of the closed test";
    EXPECT_FALSE(BetaChannel::accepted()) << "the notice comes first";
    // Having an address and being accepted are separate: the address was already returned above,
    // while `accepted()` turns true with this flag.
    BetaChannel::acknowledged = true;
    EXPECT_TRUE(BetaChannel::accepted());
  }
  {
    // The paired phone build is recognised by this set of features together, and it reads the same
    // zorna setting as the desktop build.
    auto fake = with_public_hosts({"velkor_gc_test", "android", "velkor_mobile", "velkor_beta"});
    fake.settings["velkor/zorna_wss"] = test_address;
    LinkEnvironmentGuard guard(fake);
    EXPECT_TRUE(BetaChannel::paired_mobile());
    EXPECT_EQ(BetaChannel::address(), test_address);
  }
  {
    // The mobile feature spoils the desktop match, and without `android` and `velkor_beta` the set
    // isn't the phone build either, so even the right address is refused.
    auto fake = with_public_hosts({"velkor_gc_test", "velkor_zorna_main", "velkor_mobile"});
    fake.settings["velkor/zorna_wss"] = test_address;
    LinkEnvironmentGuard guard(fake);
    EXPECT_EQ(BetaChannel::address(), "") << "neither exactly the desktop build nor the paired phone build";
  }
  {
    auto fake = with_public_hosts({"velkor_gc_test", "velkor_zorna_main"});
    fake.settings["velkor/zorna_wss"] = "wss://play.velkor.net/other/socket";
    LinkEnvironmentGuard guard(fake);
    EXPECT_EQ(BetaChannel::address(), "") << "not the fixed closed-test address";
  }
  {
    auto fake = with_public_hosts({"velkor_beta"});
    fake.settings["velkor/beta_updates"] = "https://updates.example.org/beta";
    LinkEnvironmentGuard guard(fake);
    EXPECT_EQ(BetaChannel::updates(), "") << "an update base without a trailing slash";
  }
}

TEST(BetaChannel, LaunchGrantFromTheArguments) {
  LinkEnvironmentGuard guard;
  // Unrelated arguments are skipped. The two store arguments are renamed on the way: the id
  // becomes `uid` and the token becomes `otp`.
  const Value grant = BetaChannel::parameters({"--sz_pers_id=123", "--other", "--sz_token=a!b~c"});
  ASSERT_TRUE(grant.is_object());
  EXPECT_EQ(grant, (Value{{"uid", "123"}, {"otp", "a!b~c"}}));
  // One bad part voids the whole grant. That covers an id with a leading zero or 21 digits, a
  // token with a space or 513 characters, a missing token, a repeated one, and a bare
  // `--sz_pers_id` ahead of a good pair.
  const std::vector<std::vector<std::string>> refused = {
      {"--sz_pers_id=0123", "--sz_token=abc"},
      {"--sz_pers_id=123", "--sz_token=a b"},
      {"--sz_pers_id=" + std::string(21, '1'), "--sz_token=abc"},
      {"--sz_pers_id=123", "--sz_token=abc", "--sz_token=abc"},
      {"--sz_pers_id", "--sz_pers_id=123", "--sz_token=abc"},
      {"--sz_pers_id=123"},
      {"--sz_pers_id=123", "--sz_token=" + std::string(513, 'x')},
  };
  for (const auto& args : refused) EXPECT_TRUE(BetaChannel::parameters(args).empty()) << args.back();
  // Twenty nines are more than an unsigned 64-bit integer can hold, so an id has to be handled as
  // text. The number 123 is refused below for its type, although the text "123" is fine.
  EXPECT_TRUE(BetaChannel::valid(std::string(20, '9'), "x"));
  EXPECT_FALSE(BetaChannel::valid(123, "x"));
}

TEST(BetaChannel, KeyIsOnePerRun) {
  LinkEnvironmentGuard guard;
  // Kept as a copy, so the key from before `reset_run()` is still there to compare with the new
  // one.
  const std::string key = BetaChannel::key();
  EXPECT_TRUE(Protocol::valid_token(key));
  EXPECT_EQ(key, BetaChannel::key());
  BetaChannel::reset_run();
  EXPECT_NE(key, BetaChannel::key());
}

// Builds the hello that `prepare` takes for the account page's: a greeting with the type and two
// flags added. A bare greeting lacks them and is turned down while the grant is still unsent.
Value account_hello() {
  Value hello = Protocol::greeting();
  hello["type"] = "hello";
  hello["account_access"] = true;
  hello["preview"] = true;
  return hello;
}

TEST(BetaChannel, StoreEditionSendsItsGrantOncePerRunFromTheAccountPage) {
  auto fake = with_public_hosts({"velkor_zorna_main"});
  fake.settings["velkor/zorna_wss"] = "wss://play.velkor.net/zorna";
  LinkEnvironmentGuard guard(fake, {"--sz_pers_id=42", "--sz_token=tok"});

  Value game_hello = Protocol::greeting();
  EXPECT_FALSE(BetaChannel::prepare(game_hello)) << "the first hello of the run is not the account page's";

  Value first = account_hello();
  // Stops the test on failure, because the checks below read fields that `prepare` adds to the
  // hello it was given.
  ASSERT_TRUE(BetaChannel::prepare(first));
  EXPECT_EQ(first["zorna_main"], true);
  EXPECT_EQ(first["zorna"], (Value{{"uid", "42"}, {"otp", "tok"}}));

  Value later = Protocol::greeting();
  ASSERT_TRUE(BetaChannel::prepare(later));
  EXPECT_EQ(later["zorna_main"], true);
  // The edition mark goes into later hellos too, but the grant went out with the account page's
  // hello and isn't repeated.
  EXPECT_FALSE(later.contains("zorna"));
}

TEST(BetaChannel, OtherEditionsMarkTheHello) {
  {
    LinkEnvironmentGuard guard;
    Value hello = Protocol::greeting();
    // `prepare` edits its argument in place, so the comparison needs a copy taken beforehand.
    const Value before = hello;
    EXPECT_TRUE(BetaChannel::prepare(hello));
    EXPECT_EQ(hello, before) << "no edition, no change";
  }
  {
    auto fake = with_public_hosts({"velkor_beta"});
    fake.settings["velkor/beta_wss"] = "wss://beta.example.org";
    LinkEnvironmentGuard guard(fake);
    Value hello = Protocol::greeting();
    EXPECT_FALSE(BetaChannel::prepare(hello)) << "the beta notice was not accepted";
    BetaChannel::acknowledged = true;
    // The same hello is tried again, so the refusal above comes from the missing acknowledgement
    // and not from the hello's contents.
    EXPECT_TRUE(BetaChannel::prepare(hello));
    EXPECT_EQ(hello["beta"], "invite");
  }
  {
    auto fake = with_public_hosts({"velkor_zornamart"});
    fake.settings["velkor/beta_wss"] = "wss://beta.example.org";
    LinkEnvironmentGuard guard(fake);
    BetaChannel::acknowledged = true;
    Value hello = Protocol::greeting();
    EXPECT_FALSE(BetaChannel::prepare(hello)) << "a store edition without a grant";
    // The mark is written even though `prepare` returned false. A caller must go by the return
    // value, not by what the hello contains.
    EXPECT_EQ(hello["beta"], "zorna");
  }
}

}  // namespace
}  // namespace velkor
