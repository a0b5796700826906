/*
 * Checks how ServerSwitches turns an argument list into settings, and which single line it gives
 * when it refuses one, all without starting a server. The accepting tests read the settings back;
 * the refusing ones pass rows of arguments and expected lines to expect_refused, which compares
 * the whole text. Rows with two faults pin the order of the checks: unreadable arguments, then
 * fill-after, then the address, then the store editions. A new check has to find its place in that
 * order.
 */
#include "server/server_switches.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velkor {
namespace {

using Args = std::vector<std::string>;

// A command line the server refuses, with the one line it gives.
struct Refusal {
  Args args;
  std::string line;
};

// Every row gets fresh settings and an empty line, so nothing carries over from the row before.
// The checks are EXPECT, so one wrong row does not hide the others, and the trace prints the
// arguments of the row that failed.
void expect_refused(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ServerSwitches::Settings settings;
    std::string line;
    EXPECT_FALSE(ServerSwitches::parse(c.args, settings, line));
    EXPECT_EQ(line, c.line);
  }
}

TEST(ServerSwitches, DefaultsWithoutSwitches) {
  ServerSwitches::Settings settings;
  std::string line;
  ASSERT_TRUE(ServerSwitches::parse({"--server"}, settings, line));
  EXPECT_EQ(settings.bind, "127.0.0.1");
  EXPECT_EQ(settings.port, 8787);
  // Zero stands for no computer fill. It cannot be confused with a given value, because the switch
  // accepts only 5 to 300.
  EXPECT_EQ(settings.fill_after, 0);
  EXPECT_FALSE(settings.grand);
  EXPECT_FALSE(settings.require_email);
  EXPECT_FALSE(settings.mail_link);
}

TEST(ServerSwitches, ReadsEverySwitch) {
  // A row lists all six settings, not just the one its switch changes, so a side effect shows up
  // too. For example, --require-email also turns on mail_link, while --mail-link leaves
  // require_email off.
  struct Case {
    Args args;
    std::string bind;
    uint16_t port;
    int fill_after;
    bool grand, require_email, mail_link;
  };
  // The rows include both ends of each range: ports 1 and 65535, fill times 5 and 300. Leading
  // zeros are allowed, so "005" reads as 5. When --fill-after and --grand are both given, the fill
  // wins and grand stays false.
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
      // The game's own switch that chose the server.
      {{"--server", "--port=9000"}, "127.0.0.1", 9000, 0, false, false, false},
      // The last --port= counts, so an earlier unreadable one does no harm.
      {{"--port=abc", "--port=9000"}, "127.0.0.1", 9000, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    ServerSwitches::Settings settings;
    std::string line;
    // ASSERT, because after a refusal the settings below would have no meaning; the refusal line
    // is printed as the reason.
    ASSERT_TRUE(ServerSwitches::parse(c.args, settings, line)) << line;
    EXPECT_EQ(settings.bind, c.bind);
    EXPECT_EQ(settings.port, c.port);
    EXPECT_EQ(settings.fill_after, c.fill_after);
    EXPECT_EQ(settings.grand, c.grand);
    EXPECT_EQ(settings.require_email, c.require_email);
    EXPECT_EQ(settings.mail_link, c.mail_link);
  }
}

TEST(ServerSwitches, WrongValuesNameTheValueAndGiveTheirInstruction) {
  // The closing instructions come from the constants in ServerSwitches, so rewording them does not
  // break these rows. The part that names the value and its range is spelled out here and must
  // match exactly.
  const std::string fill(ServerSwitches::TEXT_FILL_AFTER);
  const std::string address(ServerSwitches::TEXT_ADDRESS);
  // The numbers sit just outside the ranges: 4 and 301 seconds, ports 0 and 65536. The port of
  // twenty nines does not fit in 64 bits and must get the same line, not wrap round to a valid
  // port. A space, a sign or a fraction is refused as well. A repeated --fill-after is an error,
  // unlike a repeated --port or --bind, where the last one counts.
  expect_refused({
      {{"--fill-after=4"}, "--fill-after=4 is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after=301"}, "--fill-after=301 is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after=0"}, "--fill-after=0 is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after=1000"}, "--fill-after=1000 is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after=abc"}, "--fill-after=abc is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after="}, "--fill-after= is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after=-5"}, "--fill-after=-5 is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after= 30"}, "--fill-after= 30 is not a whole number of seconds in 5..300. " + fill},
      {{"--fill-after=30", "--fill-after=40"},
       "--fill-after is given more than once (--fill-after=30, --fill-after=40). " + fill},
      {{"--port=0"}, "--port=0 is not a port number in 1..65535. " + address},
      {{"--port=65536"}, "--port=65536 is not a port number in 1..65535. " + address},
      {{"--port=99999999999999999999"}, "--port=99999999999999999999 is not a port number in 1..65535. " + address},
      {{"--port=http"}, "--port=http is not a port number in 1..65535. " + address},
      {{"--port=abc"}, "--port=abc is not a port number in 1..65535. " + address},
      {{"--port="}, "--port= is not a port number in 1..65535. " + address},
      {{"--port=-1"}, "--port=-1 is not a port number in 1..65535. " + address},
      {{"--port=80.5"}, "--port=80.5 is not a port number in 1..65535. " + address},
      {{"--bind=localhost"}, "--bind=localhost is not an IPv4 or IPv6 address. " + address},
      {{"--bind=example.org"}, "--bind=example.org is not an IPv4 or IPv6 address. " + address},
      {{"--bind="}, "--bind= is not an IPv4 or IPv6 address. " + address},
      {{"--bind=256.1.1.1"}, "--bind=256.1.1.1 is not an IPv4 or IPv6 address. " + address},
      {{"--bind=127.1"}, "--bind=127.1 is not an IPv4 or IPv6 address. " + address},
      {{"--bind=[::1]"}, "--bind=[::1] is not an IPv4 or IPv6 address. " + address},
      // The store editions' lines are the operators' documented texts.
      {{"--zorna-main", "--require-email", "--bind=0.0.0.0"}, std::string(ServerSwitches::TEXT_ZORNA_MAIN)},
      {{"--zorna-main"}, std::string(ServerSwitches::TEXT_ZORNA_MAIN)},
      {{"--zorna-main", "--require-email", "--zorna-beta"}, std::string(ServerSwitches::TEXT_ZORNA_MAIN)},
      {{"--zorna-beta", "--bind=::1"}, std::string(ServerSwitches::TEXT_ZORNA_BETA)},
      // The fill-after check comes first, the address second.
      {{"--fill-after=1", "--port=0"}, "--fill-after=1 is not a whole number of seconds in 5..300. " + fill},
      {{"--port=0", "--zorna-main"}, "--port=0 is not a port number in 1..65535. " + address},
  });
}

// An argument the server cannot read never starts a server on the defaults.
TEST(ServerSwitches, UnreadableArgumentsAreNamedWithTheAcceptedForms) {
  // The list is written out in full, so adding or renaming a switch means changing it here too.
  // --server is accepted but not listed.
  const std::string forms =
      "Switches: --bind=<IP> --port=<1..65535> --fill-after=<5..300> --grand --mail-link --require-email "
      "--zorna-main --zorna-beta --help --version";
  const std::string address(ServerSwitches::TEXT_ADDRESS);
  // When a value follows as a separate argument, the line shows the joined form, so "--port"
  // "9000" suggests --port=9000; with nothing after it the hint is left out. A missing value ends
  // with that switch's own instruction, the other mistakes with the full list. In the last row
  // --port=0 stands first, yet --grnad is named, because all arguments are read before any value
  // is checked.
  expect_refused({
      {{"--prot=9000"}, "Unknown switch --prot=9000. " + forms},
      {{"--url=ws://x"}, "Unknown switch --url=ws://x. " + forms},
      {{"-p"}, "Unknown switch -p. " + forms},
      {{"--"}, "Unknown switch --. " + forms},
      {{"9000"}, "Unexpected argument \"9000\": switches are written --name or --name=value. " + forms},
      {{""}, "Unexpected argument \"\": switches are written --name or --name=value. " + forms},
      {{"--port", "9000"}, "Switch --port needs its value after \"=\", as in --port=9000. " + address},
      {{"--port"}, "Switch --port needs its value after \"=\". " + address},
      {{"--bind", "::1"}, "Switch --bind needs its value after \"=\", as in --bind=::1. " + address},
      {{"--fill-after"},
       "Switch --fill-after needs its value after \"=\". " + std::string(ServerSwitches::TEXT_FILL_AFTER)},
      {{"--grand=1"}, "Switch --grand takes no value (--grand=1). " + forms},
      {{"--mail-link=no"}, "Switch --mail-link takes no value (--mail-link=no). " + forms},
      // The first unreadable argument is the one named, before any value check.
      {{"--port=0", "--grnad", "extra"}, "Unknown switch --grnad. " + forms},
  });
}

TEST(ServerSwitches, EndpointsBracketIpv6) {
  EXPECT_EQ(ServerSwitches::endpoint("127.0.0.1", 8787), "127.0.0.1:8787");
  EXPECT_EQ(ServerSwitches::endpoint("::1", 9000), "[::1]:9000");
  // Without brackets this would read fe80::1:2:1, and the port would look like one more group of
  // the address. Brackets belong to the output only: --bind=[::1] is refused.
  EXPECT_EQ(ServerSwitches::endpoint("fe80::1:2", 1), "[fe80::1:2]:1");
}

// These are the accepted counterparts of the refused edition rows above: --zorna-main with
// --require-email and the default local address, --zorna-beta with 127.0.0.1. Both calls share one
// settings object, so each check looks only at the flag its own call sets.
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
