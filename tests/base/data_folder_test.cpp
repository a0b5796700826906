/*
 * Checks how the data folder is chosen from environment variables: the override first, then an
 * absolute XDG data home, then the home folder, and an empty path when none is usable. The fixture
 * clears these variables before each test, so a test sees only what it sets itself. Resolving a
 * path and creating the folder are tested separately.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "base/data_folder.h"
#include "temp_folder.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

// Sets the variables a test needs and puts every one back afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : NAMES) {
      const char* value = getenv(name);
      // An absent optional marks a variable that was unset, as distinct from one set to empty. The
      // value is copied before unsetenv, since the pointer from getenv may not outlive the change.
      _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // The environment belongs to the whole process, so changes left behind would reach later
    // tests.
    for (const auto& [name, value] : _saved) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  static constexpr const char* NAMES[] = {"VELKOR_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  TempFolder folder;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};

TEST_F(DataFolderTest, OverrideVariableWins) {
  setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
  setenv("XDG_DATA_HOME", "/elsewhere", 1);
  EXPECT_EQ(DataFolder::path(), folder.path());
  EXPECT_EQ(DataFolder::file("audio.cfg"), folder.path() / "audio.cfg");
  // The Cyrillic name must come through with its bytes unchanged.
  EXPECT_EQ(DataFolder::file("сохранение.json").string(), folder.path().string() + "/сохранение.json");
}

TEST_F(DataFolderTest, LinuxFolderUnderTheDataHome) {
  setenv("VELKOR_DATA_DIR", "", 1);  // empty counts as unset
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(DataFolder::path(), fs::path("/data/home/Velkor Quorv Tormane"));
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(DataFolder::path(), fs::path("/home/player/.local/share/Velkor Quorv Tormane"));
  setenv("XDG_DATA_HOME", "relative/share", 1);  // invalid by the XDG rules
  EXPECT_EQ(DataFolder::path(), fs::path("/home/player/.local/share/Velkor Quorv Tormane"));
  EXPECT_EQ(DataFolder::file("run_save.json"),
            fs::path("/home/player/.local/share/Velkor Quorv Tormane/run_save.json"));
}

TEST_F(DataFolderTest, NoKnownPlaceGivesNoPath) {
  DataFolder::set_platform_root(folder.path());  // an Android hand-over; ignored here
  EXPECT_EQ(DataFolder::path(), fs::path());
  EXPECT_EQ(DataFolder::file("audio.cfg"), fs::path());
  EXPECT_EQ(DataFolder::ensure(), Error::unavailable);
  // The platform root is static state and outlives the test, so it is emptied again.
  DataFolder::set_platform_root(fs::path());
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderAndItsParents) {
  // The "share" folder does not exist yet, so two levels have to be created.
  setenv("XDG_DATA_HOME", (folder.path() / "share").c_str(), 1);
  const fs::path expected = folder.path() / "share" / "Velkor Quorv Tormane";
  EXPECT_FALSE(fs::exists(expected));
  EXPECT_EQ(DataFolder::ensure(), Error::ok);
  EXPECT_TRUE(fs::is_directory(expected));
  // A second call finds the folder in place and must still succeed.
  EXPECT_EQ(DataFolder::ensure(), Error::ok);
}

}  // namespace
}  // namespace velkor
