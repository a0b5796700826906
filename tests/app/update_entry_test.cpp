/*
 * Checks when a start of the game hands over to the launcher and when a launched game leaves its
 * marker file, with the operating system replaced by a platform made of plain fields.
 * UpdateEntry::route gets a quit callback and a platform, and the first test compares its answer,
 * the number of quits and the started programs. UpdateEntry::started gets the platform alone, and
 * its effect is read back from a temporary folder. The last test passes no platform, so it runs
 * against the machine the tests are on.
 */
#include "net/update_entry.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/project_settings.h"
#include "base/temp_folder.h"

namespace velkor {
namespace {

// An installed Windows copy with both installer files, started bare.
class FakePlatform : public UpdateEntry::Platform {
 public:
  bool windows() const override { return is_windows; }
  bool development() const override { return is_development; }
  bool edition() const override { return is_edition; }
  bool has_display() const override { return display; }
  std::vector<std::string> user_args() const override { return user; }
  std::vector<std::string> program_args() const override { return program; }
  // A name missing from env reads as nullopt, so an unset variable differs from one set to an
  // empty text.
  std::optional<std::string> environment(std::string_view name) const override {
    const auto found = env.find(std::string(name));
    if (found == env.end()) return std::nullopt;
    return found->second;
  }
  std::filesystem::path executable_folder() const override { return folder; }
  // The lookup compares spelling without normalising, so a path has to be joined just as the
  // entries of files are written, folder, slash, name.
  bool file_exists(const std::filesystem::path& path) const override { return files.count(path.string()) > 0; }
  // The path is recorded before the result is returned, so an attempt that fails is in the list as
  // well.
  bool start_process(const std::filesystem::path& path) override {
    started.push_back(path.string());
    return starts;
  }

  // Together these defaults are the state that hands off; each refusing case below breaks one of
  // them.
  bool is_windows = true;
  bool is_development = false;
  bool is_edition = false;
  bool display = true;
  bool starts = true;
  std::vector<std::string> user;
  std::vector<std::string> program;
  std::map<std::string, std::string> env;
  std::filesystem::path folder = "/games/velkor";
  std::set<std::string> files{"/games/velkor/VelkorLauncher.exe", "/games/velkor/server.txt"};
  std::vector<std::string> started;
};

TEST(UpdateEntryTest, OnlyABareStartOfAnInstalledCopyHandsOff) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(FakePlatform&);
    bool hands_off;
  };
  const Case cases[] = {
      {"bare start", [](FakePlatform&) {}, true},
      {"launched", [](FakePlatform& p) { p.user = {"--velkor-launched"}; }, false},
      {"any user switch", [](FakePlatform& p) { p.user = {"--touch-match"}; }, false},
      {"program switch", [](FakePlatform& p) { p.program = {"--verbose"}; }, false},
      {"no server file", [](FakePlatform& p) { p.files.erase("/games/velkor/server.txt"); }, false},
      {"no launcher", [](FakePlatform& p) { p.files.erase("/games/velkor/VelkorLauncher.exe"); }, false},
      {"launcher fails", [](FakePlatform& p) { p.starts = false; }, false},
      {"not windows", [](FakePlatform& p) { p.is_windows = false; }, false},
      {"development", [](FakePlatform& p) { p.is_development = true; }, false},
      {"edition", [](FakePlatform& p) { p.is_edition = true; }, false},
      {"no display", [](FakePlatform& p) { p.display = false; }, false},
      {"relative folder", [](FakePlatform& p) { p.folder = "games"; }, false},
  };
  for (const Case& c : cases) {
    // A fresh platform for each case keeps one case's change and its recorded starts out of the
    // next.
    FakePlatform platform;
    c.change(platform);
    int quits = 0;
    EXPECT_EQ(UpdateEntry::route([&quits] { ++quits; }, platform), c.hands_off) << c.what;
    // The answer and the callback are checked apart: a true without a quit, a second quit, or a
    // quit on a refused hand-off would fail here.
    EXPECT_EQ(quits, c.hands_off ? 1 : 0) << c.what;
    if (c.hands_off) {
      // The whole list is compared, so a second start would fail too. It is left out for refusals,
      // because the failing launcher can leave its attempt in the list.
      EXPECT_EQ(platform.started, std::vector<std::string>{"/games/velkor/VelkorLauncher.exe"}) << c.what;
    }
  }
}

TEST(UpdateEntryTest, MarkerNeedsAValidIdAndAnAbsoluteFolder) {
  TempFolder local;
  // 32 hexadecimal digits in both letter cases. Dropping the first gives the 31-character case;
  // putting a g in its place keeps the length at 32, so there only the character is wrong.
  const std::string good_id = "0123456789abcdefABCDEF0123456789";
  struct Case {
    const char* what;
    std::string id;
    std::string folder;
    std::vector<std::string> user;
    bool writes;
  };
  const Case cases[] = {
      {"valid", good_id, local.path().string(), {"--velkor-launched"}, true},
      {"31 characters", good_id.substr(1), local.path().string(), {"--velkor-launched"}, false},
      {"not hexadecimal", std::string("g").append(good_id.substr(1)), local.path().string(), {"--velkor-launched"},
       false},
      {"relative folder", good_id, "relative/place", {"--velkor-launched"}, false},
      {"not launched", good_id, local.path().string(), {}, false},
  };
  // The file is named after the id and sits below the folder that LOCALAPPDATA gives.
  const std::filesystem::path marker = local.path() / "VelkorQuorvTormane" / "Startup" / (good_id + ".ready");
  for (const Case& c : cases) {
    // Without this the file from the valid case would still be there and the refusing cases after
    // it would fail. Removing a file that does not exist is no error.
    std::filesystem::remove(marker);
    FakePlatform platform;
    platform.user = c.user;
    platform.env = {{"VELKOR_BOOT_ID", c.id}, {"LOCALAPPDATA", c.folder}};
    UpdateEntry::started(platform);
    EXPECT_EQ(std::filesystem::exists(marker), c.writes) << c.what;
  }
  // The table ends with a refusing case and so leaves no marker; a valid start is repeated here to
  // have a file to read. Its content must be the version and nothing more, not even a line break.
  FakePlatform platform;
  platform.user = {"--velkor-launched"};
  platform.env = {{"VELKOR_BOOT_ID", good_id}, {"LOCALAPPDATA", local.path().string()}};
  UpdateEntry::started(platform);
  std::ifstream in(marker);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), ProjectSettings::version());
}

TEST(UpdateEntryTest, ThisMachineNeverHandsOff) {
  EXPECT_EQ(UpdateEntry::launcher(), "");
  // The callback itself fails the test, so a quit is caught even if route then returned false.
  EXPECT_FALSE(UpdateEntry::route([] { FAIL(); }));
}

}  // namespace
}  // namespace velkor
