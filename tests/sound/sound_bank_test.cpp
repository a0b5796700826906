/*
 * Holds the sound files on disk against the name lists in SoundKeys and checks their format,
 * length, loudness and loop seams. Short sounds are reached by turning a key into the files that
 * exist for it, while music and ambience loops are opened straight by name with an .ogg ending.
 * Samples are read back through SoundBankFiles, so the checks hear decoded audio and not just
 * headers. The tests share no state and may run in any order, but the sound folder must have been
 * generated before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "catalog/game_database.h"
#include "engine/resource_tree.h"
#include "kit/sound_keys.h"
#include "sound/sound_bank_files.h"

namespace velkor {
namespace {

using testing::SoundBankFiles;
namespace fs = std::filesystem;

constexpr int RATE = 44100;

// The takes of one key as the audio service finds them: "<key>.wav" alone, or
// the numbered files that exist.
std::vector<fs::path> takes_of(const std::string& key) {
  const fs::path single = SoundBankFiles::folder() / (key + ".wav");
  // A single file wins outright: with both hit.wav and hit_1.wav on disk only hit.wav is returned.
  if (fs::exists(single)) return {single};
  std::vector<fs::path> takes;
  // The scan goes on past a missing number up to MAX_TAKES, so files 1 and 3 give two paths. The
  // size of the result is therefore a count of files, not the highest number.
  for (int t = 1; t <= SoundKeys::MAX_TAKES; ++t) {
    const fs::path take = SoundBankFiles::folder() / (key + "_" + std::to_string(t) + ".wav");
    if (fs::exists(take)) takes.push_back(take);
  }
  return takes;
}

// A key with no file adds nothing here, so tests that walk this list pass over it without a
// failure. Missing sounds have to be caught by the tests that walk the keys themselves.
std::vector<fs::path> every_take() {
  std::vector<fs::path> out;
  for (const std::string& key : SoundKeys::bank_keys()) {
    for (const fs::path& take : takes_of(key)) out.push_back(take);
  }
  return out;
}

TEST(SoundKeys, ListsFollowTheCatalogAndFillTheBankOnce) {
  // The size must be settled first, and by ASSERT: the three-iterator std::equal reads as many
  // elements from the second list as the first one has, and would run past the end of a shorter
  // one.
  ASSERT_EQ(SoundKeys::SCHOOLS.size(), GameDatabase::SCHOOL_ORDER.size());
  EXPECT_TRUE(std::equal(SoundKeys::SCHOOLS.begin(), SoundKeys::SCHOOLS.end(), GameDatabase::SCHOOL_ORDER.begin()));
  ASSERT_EQ(SoundKeys::HEROES.size(), GameDatabase::HERO_ORDER.size());
  EXPECT_TRUE(std::equal(SoundKeys::HEROES.begin(), SoundKeys::HEROES.end(), GameDatabase::HERO_ORDER.begin()));

  const std::vector<std::string> keys = SoundKeys::bank_keys();
  // A set drops repeats, so equal sizes mean that no key is listed twice.
  const std::set<std::string> distinct(keys.begin(), keys.end());
  EXPECT_EQ(distinct.size(), keys.size());
  // 17 + 3 + 5 + 5 + 10 + 9 keys with "victory" and "defeat" counted once,
  // 30 school phases and 96 hero keys.
  EXPECT_EQ(keys.size(), 47u + 30u + 96u);
  // These positions pin the order of the groups. The first group has 17 keys, so index 17 opens
  // the second; the general groups add up to 49, less the two repeats makes 47, so index 47 is the
  // first school phase. Adding a general key moves the total above and the indices behind it.
  EXPECT_EQ(keys.front(), "ui_click");
  EXPECT_EQ(keys[17], "combo_proc");
  EXPECT_EQ(keys[47], "fire_charge");
  EXPECT_EQ(keys.back(), "familiar_iskra");
}

TEST(SoundBank, EveryKeyHasItsTakes) {
  for (const std::string& key : SoundKeys::bank_keys()) {
    const std::vector<fs::path> takes = takes_of(key);
    EXPECT_FALSE(takes.empty()) << key << " has no sound";
    if (takes.size() > 1) {
      // numbered takes run from 1 without a hole, so the rotation sees them all
      EXPECT_TRUE(fs::exists(SoundBankFiles::folder() / (key + "_" + std::to_string(takes.size()) + ".wav"))) << key;
    }
  }
  // Where variety matters the service rotates among three or four takes.
  for (const char* key : {"hit", "metal", "crit", "dodge", "step_stone", "step_wood", "step_sand", "step_ice"}) {
    EXPECT_GE(takes_of(key).size(), 3u) << key;
  }
}

TEST(SoundBank, TheGamesResourceTreeFindsEveryName) {
  const engine::ResourceTree tree(VELKOR_RESOURCE_DIR);
  const std::string folder(SoundKeys::FOLDER);
  for (const std::string& key : SoundKeys::bank_keys()) {
    // Either layout will do: the plain name, or take 1 standing for the whole numbered set.
    EXPECT_TRUE(tree.exists(folder + key + ".wav") || tree.exists(folder + key + "_1.wav")) << key;
  }
  for (auto mode : SoundKeys::MOODS) EXPECT_TRUE(tree.exists(folder + std::string(mode) + ".ogg")) << mode;
  for (auto name : SoundKeys::AMBIENCE) EXPECT_TRUE(tree.exists(folder + std::string(name) + ".ogg")) << name;
}

TEST(SoundBank, EveryMusicModeAndStageHasItsLoop) {
  for (auto mode : SoundKeys::MOODS) {
    EXPECT_TRUE(fs::exists(SoundBankFiles::folder() / (std::string(mode) + ".ogg"))) << mode;
  }
  for (auto name : SoundKeys::AMBIENCE) {
    EXPECT_TRUE(fs::exists(SoundBankFiles::folder() / (std::string(name) + ".ogg"))) << name;
  }
  // The list has one entry more than there are stages, and stage n sits at index n + 1, so air_0
  // is entry 1. The loop below indexes up to STAGE_COUNT, hence the ASSERT.
  ASSERT_EQ(SoundKeys::AMBIENCE.size(), static_cast<size_t>(SoundKeys::STAGE_COUNT) + 1);
  for (int stage = 0; stage < SoundKeys::STAGE_COUNT; ++stage) {
    EXPECT_EQ(SoundKeys::AMBIENCE[static_cast<size_t>(stage) + 1], "air_" + std::to_string(stage));
  }
}

TEST(SoundBank, HoldsNothingButTheNamesTheGameLooksUp) {
  // The allowed names come from takes_of, so they follow its choice of layout: if hit.wav exists,
  // a hit_1.wav beside it is reported as stray, and so is a take numbered above MAX_TAKES.
  std::set<std::string> known;
  for (const fs::path& take : every_take()) known.insert(take.filename().string());
  for (auto mode : SoundKeys::MOODS) known.insert(std::string(mode) + ".ogg");
  for (auto name : SoundKeys::AMBIENCE) known.insert(std::string(name) + ".ogg");
  for (const auto& entry : fs::directory_iterator(SoundBankFiles::folder())) {
    EXPECT_TRUE(known.count(entry.path().filename().string())) << "stray file " << entry.path().filename();
  }
}

TEST(SoundBank, ShortSoundsAreQuietAtTheEdgesAndUnderTheCeiling) {
  // One decibel below full scale, about 0.891.
  const double ceiling = std::pow(10.0, -1.0 / 20.0);
  for (const fs::path& take : every_take()) {
    SCOPED_TRACE(take.filename().string());
    const auto info = SoundBankFiles::info(take);
    EXPECT_EQ(info.format, 0x010000 | 0x0002);  // WAV, 16-bit PCM
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.sample_rate, RATE);

    const auto sample = SoundBankFiles::wav(take, RATE);
    // Stops the whole test at the first take that does not decode, since everything below reads
    // through the pointer.
    ASSERT_TRUE(sample);
    const double seconds = sample->length_seconds();
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, 4.0);
    // The file is mono but the decoded sample is stereo, so there are two floats for each frame.
    const auto count = static_cast<size_t>(sample->frames()) * 2;
    const double peak = SoundBankFiles::peak(sample->data(), count);
    EXPECT_LE(peak, ceiling);
    // The floor is 16 dB below full scale, about 0.158, so each take has to peak between roughly
    // 0.158 and 0.891.
    EXPECT_GE(peak, std::pow(10.0, -16.0 / 20.0)) << "barely audible";
    // faded in and out: no click where the sound starts or stops
    EXPECT_LE(std::fabs(sample->data()[0]), 0.002);
    // The last float is the right channel of the last frame, as data()[0] is the left channel of
    // the first. The limit of 0.002 is about -54 dB.
    EXPECT_LE(std::fabs(sample->data()[count - 1]), 0.002);
  }
}

TEST(SoundBank, MusicLoopsHaveTheirLengthsAndPlayTheSuiteInStep) {
  std::map<std::string, int64_t> lengths;
  for (auto mode : SoundKeys::MOODS) {
    SCOPED_TRACE(std::string(mode));
    const fs::path path = SoundBankFiles::folder() / (std::string(mode) + ".ogg");
    const auto info = SoundBankFiles::info(path);
    // The mask drops the low 16 bits, where libsndfile keeps the codec, and leaves the container.
    EXPECT_EQ(info.format & 0xFFFF0000, 0x200000);  // Ogg
    int64_t header_frames = 0;
    const std::vector<float> frames = SoundBankFiles::stream_frames(path, &header_frames);
    ASSERT_FALSE(frames.empty());
    const auto decoded = static_cast<int64_t>(frames.size() / 2);
    // Fewer decoded frames than the header promises would mean that the decoder stopped early.
    EXPECT_EQ(decoded, header_frames);
    const double seconds = static_cast<double>(decoded) / info.sample_rate;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 90.0);
    EXPECT_LE(SoundBankFiles::peak(frames.data(), frames.size()), 1.0) << "clips";
    EXPECT_GE(SoundBankFiles::db(SoundBankFiles::rms(frames)), -30.0) << "too quiet to score a screen";
    lengths[std::string(mode)] = decoded;
  }
  // Compared in frames and not in seconds: two loops that differ by a single frame would drift
  // further apart on each turn.
  EXPECT_EQ(lengths["battle"], lengths["pulse"]);
}

TEST(SoundBank, AmbienceLoopsAreQuietBeds) {
  for (auto name : SoundKeys::AMBIENCE) {
    SCOPED_TRACE(std::string(name));
    const std::vector<float> frames = SoundBankFiles::stream_frames(SoundBankFiles::folder() / (std::string(name) + ".ogg"));
    ASSERT_FALSE(frames.empty());
    // Worked out at RATE whatever the header says, so ten seconds means at least 441000 stereo
    // frames.
    EXPECT_GE(static_cast<double>(frames.size() / 2) / RATE, 10.0);
    EXPECT_LE(SoundBankFiles::db(SoundBankFiles::peak(frames.data(), frames.size())), -6.0);
    // The average level has to lie between -45 dB (about 0.0056) and -14 dB (about 0.2): present,
    // but well under the music.
    const double level = SoundBankFiles::db(SoundBankFiles::rms(frames));
    EXPECT_LE(level, -14.0);
    EXPECT_GE(level, -45.0);
  }
}

TEST(SoundBank, LoopsJoinWithoutAJump) {
  std::vector<std::string> loops(SoundKeys::MOODS.begin(), SoundKeys::MOODS.end());
  loops.insert(loops.end(), SoundKeys::AMBIENCE.begin(), SoundKeys::AMBIENCE.end());
  for (const std::string& name : loops) {
    const std::vector<float> frames = SoundBankFiles::stream_frames(SoundBankFiles::folder() / (name + ".ogg"));
    // 8192 floats are 4096 stereo frames, far more than the 256 looked at on either side of the
    // join. It also keeps an empty track away from join, which takes a remainder by the frame
    // count.
    ASSERT_GT(frames.size(), 8192u) << name;
    for (int channel = 0; channel < 2; ++channel) {
      const auto j = SoundBankFiles::join(frames, channel, 256);
      // a seam would stand out against the music's own motion around it
      EXPECT_LE(j.step, std::max(0.02, 1.5 * j.nearby)) << name << " channel " << channel;
    }
  }
}

}  // namespace
}  // namespace velkor
