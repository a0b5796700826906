#include "server/server_switches.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velkor {
namespace {

using Args = std::vector<std::string>;

TEST(ServerSwitches, DefaultsWithoutSwitches) {
  ServerSwitches::Settings settings;
  std::string line;
  ASSERT_TRUE(ServerSwitches::parse({"--server"}, settings, line));
  EXPECT_EQ(settings.bind, "127.0.0.1");
  EXPECT_EQ(settings.port, 8787);
  EXPECT_EQ(settings.fill_after, 0);
  EXPECT_FALSE(settings.grand);
  EXPECT_FALSE(settings.require_email);
  EXPECT_FALSE(settings.mail_link);
}

TEST(ServerSwitches, ReadsEverySwitch) {
  struct Case {
    Args args;
    std::string bind;
    uint16_t port;
    int fill_after;
    bool grand, require_email, mail_link;
  };
  const Case cases[] = {
      {{"--bind=0.0.0.0", "--port=9000"}, "0.0.0.0", 9000, 0, false, false, false},
      {{"--bind=::1", "--port=1"}, "::1", 1, 0, false, false, false},
      {{"--port=65535", "--grand"}, "127.0.0.1", 65535, 0, true, false, false},
      // The last --port= and --bind= count.
      {{"--port=9000", "--port=9001", "--bind=10.0.0.1", "--bind=127.0.0.1"}, "127.0.0.1", 9001, 0, false, false, false},
      // Computer fill and 64-player cups never run together.
      {{"--fill-after=30", "--grand"}, "127.0.0.1", 8787, 30, false, false, false},
      {{"--fill-after=5"}, "127.0.0.1", 8787, 5, false, false, false},
      {{"--fill-after=300"}, "127.0.0.1", 8787, 300, false, false, false},
      {{"--fill-after=005"}, "127.0.0.1", 8787, 5, false, false, false},
      {{"--require-email"}, "127.0.0.1", 8787, 0, false, true, true},
      {{"--mail-link"}, "127.0.0.1", 8787, 0, false, false, true},
      // Exact matches only: these are someone else's switches.
      {{"--grand=1", "--mail-link=no", "--url=ws://x"}, "127.0.0.1", 8787, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ServerSwitches::Settings settings;
    std::string line;
    ASSERT_TRUE(ServerSwitches::parse(c.args, settings, line)) << line;
    EXPECT_EQ(settings.bind, c.bind);
    EXPECT_EQ(settings.port, c.port);
    EXPECT_EQ(settings.fill_after, c.fill_after);
    EXPECT_EQ(settings.grand, c.grand);
    EXPECT_EQ(settings.require_email, c.require_email);
    EXPECT_EQ(settings.mail_link, c.mail_link);
  }
}

TEST(ServerSwitches, WrongValuesGiveTheirErrorLine) {
  const std::string fill(ServerSwitches::TEXT_FILL_AFTER);
  const std::string address(ServerSwitches::TEXT_ADDRESS);
  const std::string main_store(ServerSwitches::TEXT_ZORNA_MAIN);
  const std::string playtest(ServerSwitches::TEXT_ZORNA_BETA);
  struct Case {
    Args args;
    std::string line;
  };
  const Case cases[] = {
      {{"--fill-after=4"}, fill},
      {{"--fill-after=301"}, fill},
      {{"--fill-after=0"}, fill},
      {{"--fill-after=1000"}, fill},
      {{"--fill-after=abc"}, fill},
      {{"--fill-after="}, fill},
      {{"--fill-after=-5"}, fill},
      {{"--fill-after= 30"}, fill},
      {{"--fill-after"}, fill},
      {{"--fill-after=30", "--fill-after=40"}, fill},
      {{"--port=0"}, address},
      {{"--port=65536"}, address},
      {{"--port=99999999999999999999"}, address},
      {{"--port=http"}, address},
      {{"--port="}, address},
      {{"--port=-1"}, address},
      {{"--port=80.5"}, address},
      {{"--bind=localhost"}, address},
      {{"--bind=example.org"}, address},
      {{"--bind="}, address},
      {{"--bind=256.1.1.1"}, address},
      {{"--bind=127.1"}, address},
      {{"--zorna-main", "--require-email", "--bind=0.0.0.0"}, main_store},
      {{"--zorna-main"}, main_store},
      {{"--zorna-main", "--require-email", "--zorna-beta"}, main_store},
      {{"--zorna-beta", "--bind=::1"}, playtest},
      // The fill-after check comes first, the address second.
      {{"--fill-after=1", "--port=0"}, fill},
      {{"--port=0", "--zorna-main"}, address},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ServerSwitches::Settings settings;
    std::string line;
    EXPECT_FALSE(ServerSwitches::parse(c.args, settings, line));
    EXPECT_EQ(line, c.line);
  }
}

TEST(ServerSwitches, StoreEditionsPassTheirOwnChecks) {
  ServerSwitches::Settings settings;
  std::string line;
  ASSERT_TRUE(ServerSwitches::parse({"--zorna-main", "--require-email"}, settings, line)) << line;
  EXPECT_TRUE(settings.zorna_main);
  ASSERT_TRUE(ServerSwitches::parse({"--zorna-beta", "--bind=127.0.0.1"}, settings, line)) << line;
  EXPECT_TRUE(settings.zorna_beta);
}

}  // namespace
}  // namespace velkor
