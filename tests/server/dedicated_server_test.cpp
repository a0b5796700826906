/*
 * Checks what an operator reads from the dedicated server: the answer to a command line, the help
 * and version texts, and the banner of a server that starts. The command lines go through
 * DedicatedServer::run with a stop already requested and the data folder pointed at an empty
 * temporary one, so a server started by mistake ends soon and leaves traces to find. The banner
 * test starts a real server on the IPv6 loopback address instead.
 */
#include "server/dedicated_server.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/project_settings.h"
#include "base/temp_folder.h"
#include "server/server_switches.h"
#include "server/stop_signal.h"
#include "server_rig.h"

namespace velkor {
namespace {

using test::CapturedLog;
using test::TestServer;

// What the operator sees for each command line: the exit code and the lines
// on either output. A stop is requested beforehand, so that a wrongly
// accepted command line starts a server that stops at once (exit 0) instead
// of running on.
TEST(DedicatedServer, AnswersEveryCommandLineWithItsLineAndExitCode) {
  // Spelled out by hand rather than built from ServerSwitches::table(), so a new or changed switch
  // must be entered here too. Errors about which switches exist end in this text; errors about a
  // port or address value end in the other one.
  const std::string forms =
      "Switches: --bind=<IP> --port=<1..65535> --fill-after=<5..300> --grand --mail-link --require-email "
      "--zorna-main --zorna-beta --help --version";
  const std::string address(ServerSwitches::TEXT_ADDRESS);
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string error;  // the one error line, or "" for none
  };
  // A value must be joined to its switch by "=": "--port" followed by "9000" is an error with exit
  // code 1. The last row adds --help to the same words and gets exit code 0.
  const Case cases[] = {
      {{"--port", "9000"}, 1, "Switch --port needs its value after \"=\", as in --port=9000. " + address},
      {{"--port"}, 1, "Switch --port needs its value after \"=\". " + address},
      {{"--port=abc"}, 1, "--port=abc is not a port number in 1..65535. " + address},
      {{"--bind=localhost"}, 1, "--bind=localhost is not an IPv4 or IPv6 address. " + address},
      {{"--server", "--prot=9000"}, 1, "Unknown switch --prot=9000. " + forms},
      {{"start"}, 1, "Unexpected argument \"start\": switches are written --name or --name=value. " + forms},
      {{"--grand=yes"}, 1, "Switch --grand takes no value (--grand=yes). " + forms},
      {{"--zorna-main", "--require-email"}, 1, std::string(ServerSwitches::TEXT_ZORNA_MAIN)},
      // --help and --version answer before any other switch is read.
      {{"--help"}, 0, ""},
      {{"--server", "--version"}, 0, ""},
      {{"--port", "9000", "--help"}, 0, ""},
  };
  TempFolder folder;
  const char* previous = std::getenv("VELKOR_DATA_DIR");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string kept = previous != nullptr ? previous : "";
  setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    CapturedLog log;
    // Requested anew for each row, so no row depends on whether an earlier run used the request
    // up.
    StopSignal::request();
    EXPECT_EQ(DedicatedServer::run(c.args, log.log()), c.exit_code);
    if (c.error.empty()) {
      EXPECT_TRUE(log.errors.empty()) << testing::PrintToString(log.errors);
      ASSERT_EQ(log.info.size(), 1u);
    } else {
      // Comparing the whole list also catches a second error line.
      EXPECT_EQ(log.errors, std::vector<std::string>{c.error});
      EXPECT_TRUE(log.info.empty()) << testing::PrintToString(log.info);  // no banner: nothing started
    }
  }
  // A request left standing could reach the server that a later test starts.
  StopSignal::clear();
  std::vector<std::string> names;
  EXPECT_EQ(FileIO::list(folder.path(), names), Error::ok);
  EXPECT_TRUE(names.empty()) << testing::PrintToString(names);  // no server touched the data folder
  setenv("VELKOR_DATA_DIR", kept.c_str(), 1);
}

TEST(DedicatedServer, HelpListsEverySwitchAndTheFilesKept) {
  const std::string help = DedicatedServer::help_text();
  EXPECT_TRUE(help.starts_with(DedicatedServer::version_line() + "\n")) << help;
  // Driven by the switch table, so a switch added there without a help line fails here.
  for (const ServerSwitches::Switch& entry : ServerSwitches::table()) {
    const std::string form = entry.value.empty() ? std::string(entry.name)
                                                 : std::string(entry.name) + "=" + std::string(entry.value);
    // The line break, the indent and the space after it demand an entry of its own; a mention
    // inside another line does not count.
    EXPECT_NE(help.find("\n  " + form + " "), std::string::npos) << form;
  }
  for (const char* file : {"velkor_server.bin", "velkor_server.bin.wal", "velkor_server.lock", "velkor_server.drain"}) {
    EXPECT_NE(help.find(file), std::string::npos) << file;
  }
}

TEST(DedicatedServer, VersionNamesTheBuildAndTheRules) {
  // The title and build version follow ProjectSettings, but the rules version is written out and
  // must be changed here along with the rules.
  EXPECT_EQ(DedicatedServer::version_line(), std::string(ProjectSettings::TITLE) + " " + ProjectSettings::version() +
                                                " dedicated server, rules 1.9.9");
}

TEST(DedicatedServer, BannerShowsAnIpv6AddressInBrackets) {
  TempFolder folder;
  NetLoop loop;
  CapturedLog log;
  TestServer server(loop, log.log());
  // Port 0 lets the system choose a free port, so the banner is compared with the port the server
  // reports.
  ASSERT_EQ(server.start(0, "::1", folder.file("v6.bin")), Error::ok) << testing::PrintToString(log.errors);
  ASSERT_EQ(log.info.size(), 1u);
  // Without brackets the colon before the port would be lost among those of the address.
  EXPECT_NE(log.info[0].find(" WebSocket [::1]:" + std::to_string(server.port()) + " rules "), std::string::npos)
      << log.info[0];
  EXPECT_TRUE(server.stop());
}

}  // namespace
}  // namespace velkor
