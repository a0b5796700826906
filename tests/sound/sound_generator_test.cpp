#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/temp_folder.h"
#include "kit/sound_keys.h"
#include "ogg_pages.h"
#include "sound/sound_bank_files.h"
#include "sound_generator.h"

namespace velkor {
namespace {

using testing::SoundBankFiles;
namespace fs = std::filesystem;

int run_generator(const std::string& arguments) {
  const std::string command = std::string("\"") + VELKOR_SOUND_GENERATOR + "\" " + arguments + " 2>/dev/null";
  return std::system(command.c_str());
}

TEST(SoundGenerator, TablesCoverEveryKeyModeAndStage) {
  const auto report = SoundGenerator::check_tables();
  EXPECT_TRUE(report.ok);
  for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
}

TEST(SoundGenerator, NamesTakes) {
  EXPECT_EQ(SoundGenerator::take_file("ui_click", 1, 1), "ui_click.wav");
  EXPECT_EQ(SoundGenerator::take_file("hit", 3, 4), "hit_3.wav");
}

TEST(SoundGenerator, RefusesWhatItDoesNotKnow) {
  TempFolder temp;
  EXPECT_NE(run_generator("--out \"" + temp.path().string() + "\" --group nothing"), 0);
  EXPECT_NE(run_generator("--bogus"), 0);
  EXPECT_NE(run_generator(""), 0);
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST(SoundGenerator, ReplacesAKeysFilesOfTheOtherLayout) {
  // A single "<key>.wav" hides every numbered take from the audio service, and
  // a fifth take would never be looked at: files of a layout the tables no
  // longer use must go when the bank is written again.
  TempFolder temp;
  for (const char* stale : {"hit.wav", "ui_click_1.wav", "ui_click_3.wav", "crit_4.wav", "bash_3.wav"}) {
    std::ofstream(temp.path() / stale) << "old";
  }
  ASSERT_EQ(run_generator("--out \"" + temp.path().string() + "\" --group effects"), 0);
  EXPECT_FALSE(fs::exists(temp.path() / "hit.wav"));
  EXPECT_TRUE(fs::exists(temp.path() / "hit_1.wav"));
  EXPECT_FALSE(fs::exists(temp.path() / "ui_click_1.wav"));
  EXPECT_FALSE(fs::exists(temp.path() / "ui_click_3.wav"));
  EXPECT_TRUE(fs::exists(temp.path() / "ui_click.wav"));
  EXPECT_TRUE(fs::exists(temp.path() / "crit_4.wav"));  // crit has four takes: rewritten, not removed
  EXPECT_NE(SoundBankFiles::bytes(temp.path() / "crit_4.wav").size(), 3u);
  EXPECT_FALSE(fs::exists(temp.path() / "bash_3.wav"));  // bash has two
}

// Run the generator again, group by group, into a fresh folder: every file
// must come out byte for byte as the build made it.
class SameBytes : public ::testing::TestWithParam<std::string> {};

TEST_P(SameBytes, OnEveryRun) {
  TempFolder temp;
  ASSERT_EQ(run_generator("--out \"" + temp.path().string() + "\" --group " + GetParam()), 0);
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(temp.path())) {
    const fs::path built = SoundBankFiles::folder() / entry.path().filename();
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_TRUE(fs::exists(built));
    EXPECT_TRUE(SoundBankFiles::bytes(entry.path()) == SoundBankFiles::bytes(built));
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Groups, SameBytes, ::testing::ValuesIn(SoundGenerator::groups()),
                         [](const auto& info) { return info.param; });

TEST(OggPages, RestampingLeavesBadBytesAlone) {
  std::vector<uint8_t> junk = {'O', 'g', 'g', 'S', 0, 0, 1, 2, 3};
  const auto before = junk;
  EXPECT_FALSE(OggPages::restamp_serial(junk, 7));
  EXPECT_EQ(junk, before);
  std::vector<uint8_t> empty;
  EXPECT_FALSE(OggPages::restamp_serial(empty, 7));
}

TEST(OggPages, RestampedStreamsStillDecodeWhole) {
  // The Ogg layer drops a page whose checksum is wrong, so a stream that
  // decodes to its full length after a new serial carries valid checksums.
  const fs::path path = SoundBankFiles::folder() / "air_0.ogg";
  std::vector<uint8_t> bytes = SoundBankFiles::bytes(path);
  ASSERT_GT(bytes.size(), 64u);
  ASSERT_TRUE(OggPages::restamp_serial(bytes, 0x01020304));
  EXPECT_EQ(bytes[14], 0x04);
  EXPECT_EQ(bytes[17], 0x01);
  TempFolder temp;
  const fs::path copy = temp.path() / "restamped.ogg";
  std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(SoundBankFiles::stream_frames(copy).size(), SoundBankFiles::stream_frames(path).size());
}

}  // namespace
}  // namespace velkor
