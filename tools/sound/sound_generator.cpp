/*
 * Renders one group of sounds at a time and writes the results as files, collecting problems in a
 * Report instead of throwing them. write_group() is the entry: it checks the tables, creates the
 * folder and picks the writer for the group. The private writers dereference table lookups without
 * a test, so they rely on those checks having passed. Samples flow from a book's recipe through
 * its renderer and SoundFileWriter to disk.
 */
#include "sound_generator.h"

#include <algorithm>
#include <system_error>

#include "ambience_book.h"
#include "ambience_renderer.h"
#include "effect_book.h"
#include "effect_renderer.h"
#include "kit/sound_keys.h"
#include "music_book.h"
#include "music_renderer.h"
#include "signal_ops.h"
#include "sound_file_writer.h"

namespace velkor {

namespace {

void fail(SoundGenerator::Report& report, std::string problem) {
  report.ok = false;
  report.problems.push_back(std::move(problem));
}

// An encoder failure arrives here as empty bytes and is reported like a disk error. The caller
// carries on, so one bad take does not stop the rest.
void write(SoundGenerator::Report& report, const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (SoundFileWriter::save(path, bytes)) {
    ++report.files;
  } else {
    fail(report, "cannot write " + path.string());
  }
}

// Removes the files of the other layout of a key, so that a key that changed
// from one take to several (or back) is not found in both forms.
void remove_other_takes(const std::filesystem::path& folder, std::string_view key, int takes) {
  // A file that is not there is the normal case, and no failed removal counts as a problem.
  std::error_code ignored;
  if (takes > 1) std::filesystem::remove(folder / SoundGenerator::take_file(key, 1, 1), ignored);
  // With 3 takes this starts at 4 and clears surplus takes left by a longer run; with 1 take it
  // starts at 1 and clears every numbered file. Passing MAX_TAKES to take_file() selects the
  // numbered form of the name.
  for (int t = takes > 1 ? takes + 1 : 1; t <= SoundKeys::MAX_TAKES; ++t) {
    std::filesystem::remove(folder / SoundGenerator::take_file(key, t, SoundKeys::MAX_TAKES), ignored);
  }
}

}  // namespace

std::vector<std::string> SoundGenerator::groups() {
  std::vector<std::string> out = {"effects"};
  for (auto mode : SoundKeys::MOODS) out.emplace_back(mode);
  for (auto name : SoundKeys::AMBIENCE) out.emplace_back(name);
  return out;
}

std::string SoundGenerator::take_file(std::string_view key, int take, int takes) {
  if (takes <= 1) return std::string(key) + ".wav";
  return std::string(key) + "_" + std::to_string(take) + ".wav";
}

// Collects every mismatch instead of stopping at the first, so one run shows the whole list.
SoundGenerator::Report SoundGenerator::check_tables() {
  Report report;
  const std::vector<std::string> keys = SoundKeys::bank_keys();
  for (const std::string& key : keys) {
    if (EffectBook::find(key) == nullptr) fail(report, "no recipe for the sound key " + key);
  }
  for (const SoundRecipe& recipe : EffectBook::recipes()) {
    if (std::find(keys.begin(), keys.end(), recipe.key) == keys.end()) {
      fail(report, "a recipe for " + recipe.key + ", which is no sound key");
    }
    // Takes above MAX_TAKES would lie beyond the range remove_other_takes() clears.
    if (recipe.takes < 1 || recipe.takes > SoundKeys::MAX_TAKES) fail(report, "bad take count for " + recipe.key);
  }
  for (auto mode : SoundKeys::MOODS) {
    if (MusicBook::find(mode) == nullptr) fail(report, "no score for the music mode " + std::string(mode));
  }
  for (auto name : SoundKeys::AMBIENCE) {
    if (AmbienceBook::find(name) == nullptr) fail(report, "no recipe for the ambience " + std::string(name));
  }
  return report;
}

SoundGenerator::Report SoundGenerator::write_group(std::string_view group, const std::filesystem::path& folder) {
  // The whole set of tables is checked whichever group is asked for, so a gap in the music list
  // also stops the effects.
  Report report = check_tables();
  if (!report.ok) return report;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    fail(report, "cannot create " + folder.string());
    return report;
  }
  if (group == "effects") return write_effects(folder);
  // The lookup doubles as the guarantee that the writer's own find() succeeds. Ambience is tried
  // first and would win a name found in both books.
  if (AmbienceBook::find(group) != nullptr) return write_ambience(group, folder);
  if (MusicBook::find(group) != nullptr) return write_music(group, folder);
  fail(report, "unknown group " + std::string(group));
  return report;
}

SoundGenerator::Report SoundGenerator::write_effects(const std::filesystem::path& folder) {
  Report report;
  for (const std::string& key : SoundKeys::bank_keys()) {
    // check_tables() has shown that each bank key has a recipe, so the pointer is not null.
    const SoundRecipe& recipe = *EffectBook::find(key);
    remove_other_takes(folder, key, recipe.takes);
    for (int take = 1; take <= recipe.takes; ++take) {
      const std::vector<float> samples = EffectRenderer::render(recipe, take);
      write(report, folder / take_file(key, take, recipe.takes), SoundFileWriter::wav16(samples, SignalOps::RATE));
    }
  }
  return report;
}

SoundGenerator::Report SoundGenerator::write_music(std::string_view mode, const std::filesystem::path& folder) {
  Report report;
  // The 2 passed to the encoder below must match the renderer's interleaving.
  const std::vector<float> stereo = MusicRenderer::render(*MusicBook::find(mode));
  write(report, folder / (std::string(mode) + ".ogg"),
        SoundFileWriter::ogg_vorbis(stereo, 2, SignalOps::RATE, MUSIC_QUALITY));
  return report;
}

SoundGenerator::Report SoundGenerator::write_ambience(std::string_view name, const std::filesystem::path& folder) {
  Report report;
  const std::vector<float> mono = AmbienceRenderer::render(*AmbienceBook::find(name));
  write(report, folder / (std::string(name) + ".ogg"),
        SoundFileWriter::ogg_vorbis(mono, 1, SignalOps::RATE, AMBIENCE_QUALITY));
  return report;
}

}  // namespace velkor
