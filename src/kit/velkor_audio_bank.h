#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/seeded_rng.h"
#include "engine/resource_tree.h"
#include "engine/wav_sample.h"

namespace velkor {

// The samples of the game's short sounds: for each key of the bank order,
// "<key>.wav" as its one take, else those of "<key>_1.wav" … "<key>_4.wav"
// that exist. A key without a file is absent and plays nothing. Also keeps,
// per key, which take played last and the one before it, so that takes
// rotate rather than repeat.
class VelkorAudioBank {
 public:
  using Sample = std::shared_ptr<const engine::WavSample>;

  // Loads every key of SoundKeys::bank_keys() from the sound folder of
  // `resources`, decoded at `device_rate`. A file that does not decode is
  // skipped with one log line.
  void fill(const engine::ResourceTree& resources, int device_rate);

  bool has(std::string_view key) const { return _keys.find(key) != _keys.end(); }
  int take_count(std::string_view key) const;
  int key_count() const { return static_cast<int>(_keys.size()); }

  // The take to play now: the only one; of two, the one not played last; of
  // three or four, a random one that is neither of the last two. Moves the
  // history on. -1 for a key not in the bank.
  int choose_take(std::string_view key, SeededRng& rng);
  Sample take(std::string_view key, int index) const;

 private:
  struct Entry {
    std::vector<Sample> takes;
    int last = -1;
    int before_last = -1;
  };
  static Sample load_take(const engine::ResourceTree& resources, const std::string& path, int device_rate);

  std::map<std::string, Entry, std::less<>> _keys;
};

}  // namespace velkor
