// Starting a store edition's server from its switches and environment: the
// closed test keeps all of its storage in its own folder, and a missing
// configuration ends the start with the switch's error line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/file_io.h"
#include "server/checkpoint_file.h"
#include "store_rig.h"

namespace velkor {
namespace {

using test::CapturedLog;
using test::environment_of;
using test::FakeStore;
using test::StoreRig;

// The data folder of this test, put back afterwards.
class DataFolderOverride {
 public:
  // The old value is copied into a string before setenv runs, because setenv may invalidate the
  // pointer that getenv returned.
  explicit DataFolderOverride(const std::filesystem::path& folder) {
    const char* previous = std::getenv("VELKOR_DATA_DIR");
    _kept = previous != nullptr ? previous : "";
    setenv("VELKOR_DATA_DIR", folder.c_str(), 1);
  }
  ~DataFolderOverride() { setenv("VELKOR_DATA_DIR", _kept.c_str(), 1); }

 private:
  std::string _kept;
};

// A port nobody listens on just now.
std::string free_port_switch() {
  NetLoop loop;
  WsServer probe(loop);
  WsServer::Options options;
  // Port 0 lets the system pick a free port, which probe.port() reads back after listen. The probe
  // is a local, so it is gone before the server under test starts on that number.
  options.port = 0;
  if (probe.listen(options) != Error::ok) return "--port=1";
  return "--port=" + std::to_string(probe.port());
}

// The server is declared last and so destroyed first, while the loop, log and store it was built
// with still exist.
struct Started {
  NetLoop loop;
  CapturedLog log;
  FakeStore store;
  std::unique_ptr<Server> server;

  // Builds the server around a prepared account service and returns what start_from_args says. The
  // store variables come from the map, while VELKOR_DATA_DIR is set in the process environment and
  // needs a DataFolderOverride. The setup must go into the accounts before they are moved into the
  // parts, since the pointer is null afterwards.
  bool start(std::map<std::string, std::string> variables, const std::vector<std::string>& args) {
    auto accounts = std::make_unique<AccountService>();
    StoreSetup setup;
    setup.environment = environment_of(std::move(variables));
    setup.verifier = store.maker();
    accounts->set_store_setup(setup);
    ServerAssembly::Parts parts;
    parts.accounts = std::move(accounts);
    server = ServerAssembly::build(loop, log.log(), {}, std::move(parts));
    return server->start_from_args(args);
  }
};

TEST(ZornaStart, TheClosedTestKeepsItsStorageInItsOwnFolder) {
  TempFolder folder;
  DataFolderOverride data(folder.path());
  {
    // The inner scope destroys the server before its files are examined.
    Started started;
    ASSERT_TRUE(started.start(StoreRig::test_environment(), {"--zorna-beta", free_port_switch()}))
        << testing::PrintToString(started.log.errors);
    // No e-mail switch is passed here, so the closed test's start has to turn both flags on
    // without one.
    EXPECT_TRUE(started.server->flags().require_email);
    EXPECT_TRUE(started.server->flags().mail_enabled);
    started.server->save();
  }
  const std::filesystem::path test_folder = folder.file("zorna-4242");
  EXPECT_TRUE(FileIO::exists(test_folder / "server.bin"));
  EXPECT_TRUE(FileIO::exists(test_folder / "tokens"));
  EXPECT_TRUE(FileIO::exists(test_folder / "mailbox"));
  std::vector<std::string> names;
  ASSERT_EQ(FileIO::list(folder.path(), names), Error::ok);
  // The whole listing is compared, so anything written beside the test's folder fails, such as the
  // zorna-tokens that a main store start puts there.
  EXPECT_EQ(names, std::vector<std::string>{"zorna-4242"});
  Value saved;
  std::string why;
  ASSERT_EQ(CheckpointFile::read(test_folder / "server.bin", saved, why), Error::ok) << why;
  EXPECT_EQ(member(saved, "test_project"), "4242");  // the test's project is saved with it
}

TEST(ZornaStart, AMissingConfigurationEndsTheStartWithTheSwitchsLine) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::vector<std::string> args;
    std::string_view line;
  };
  // The map is taken by value, so erasing a name changes a copy.
  auto without = [](std::map<std::string, std::string> variables, const char* name) {
    variables.erase(name);
    return variables;
  };
  const Case cases[] = {
      {"main store without its secret", without(StoreRig::main_environment(), "VELKOR_ZORNA_SECRET"),
       {"--zorna-main", "--require-email", "--port=1"}, ServerSwitches::TEXT_ZORNA_MAIN},
      {"main store without e-mail", StoreRig::main_environment(), {"--zorna-main", "--port=1"},
       ServerSwitches::TEXT_ZORNA_MAIN},
      {"closed test with a 21-digit id",
       [] {
         // Twenty-one 4s are still all digits, but one digit longer than the largest unsigned
         // 64-bit number, which has 20.
         auto variables = StoreRig::test_environment();
         variables["VELKOR_TEST_APPID"] = std::string(21, '4');
         return variables;
       }(),
       {"--zorna-beta", "--port=1"}, ServerSwitches::TEXT_ZORNA_BETA},
      {"closed test without invited addresses", without(StoreRig::test_environment(), "VELKOR_TEST_MAIL"),
       {"--zorna-beta", "--port=1"}, ServerSwitches::TEXT_ZORNA_BETA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    DataFolderOverride data(folder.path());
    Started started;
    EXPECT_FALSE(started.start(c.variables, c.args));
    // Comparing the full list also fails a start that logs a second error.
    EXPECT_EQ(started.log.errors, std::vector<std::string>{std::string(c.line)});
    // A refused start must leave the data folder empty.
    std::vector<std::string> names;
    FileIO::list(folder.path(), names);
    EXPECT_TRUE(names.empty()) << testing::PrintToString(names);
  }

  // The counterpart to the cases above: with the secret and --require-email both present, the main
  // store starts.
  TempFolder folder;
  DataFolderOverride data(folder.path());
  Started started;
  ASSERT_TRUE(started.start(StoreRig::main_environment(), {"--zorna-main", "--require-email", free_port_switch()}))
      << testing::PrintToString(started.log.errors);
  EXPECT_TRUE(FileIO::exists(folder.file("zorna-tokens")));
  // One secret reached the fake store, and the info log must not repeat it.
  ASSERT_EQ(started.store.secrets.size(), 1u);
  for (const std::string& line : started.log.info) EXPECT_EQ(line.find(StoreRig::SECRET), std::string::npos) << line;
}

}  // namespace
}  // namespace velkor
