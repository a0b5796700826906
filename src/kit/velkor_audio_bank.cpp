/*
 * Decodes the short sounds once into memory and hands them out by key and take index. fill reads
 * files through load_take and stores a key only when at least one take decoded, so no entry is
 * empty. To play, a caller gets an index from choose_take, which also records it in the key's
 * history, and passes it to take.
 */
#include "kit/velkor_audio_bank.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

#include "kit/sound_keys.h"

namespace velkor {

void VelkorAudioBank::fill(const engine::ResourceTree& resources, int device_rate) {
  for (const std::string& key : SoundKeys::bank_keys()) {
    // A key already loaded keeps its takes and history, so filling again only adds missing keys.
    if (has(key)) continue;
    const std::string stem = std::string(SoundKeys::FOLDER) + key;
    Entry entry;
    if (resources.exists(stem + ".wav")) {
      if (Sample one = load_take(resources, stem + ".wav", device_rate))
        entry.takes.push_back(std::move(one));
    } else {
      for (int t = 1; t <= SoundKeys::MAX_TAKES; ++t) {
        const std::string path = stem + "_" + std::to_string(t) + ".wav";
        // Numbers may have gaps: with only files 1 and 3, the takes get indexes 0 and 1.
        if (!resources.exists(path)) continue;
        if (Sample sample = load_take(resources, path, device_rate)) entry.takes.push_back(std::move(sample));
      }
    }
    if (!entry.takes.empty()) _keys.emplace(key, std::move(entry));
  }
}

VelkorAudioBank::Sample VelkorAudioBank::load_take(const engine::ResourceTree& resources,
                                                   const std::string& path, int device_rate) {
  std::string bytes;
  if (resources.read_bytes(path, bytes) != Error::ok) {
    std::fprintf(stderr, "VelkorAudio: cannot read %s\n", path.c_str());
    return nullptr;
  }
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  engine::WavSample::Loaded loaded = engine::WavSample::decode(data, device_rate);
  if (loaded.error != Error::ok) {
    std::fprintf(stderr, "VelkorAudio: %s is not a sound it can play\n", path.c_str());
    return nullptr;
  }
  return loaded.sample;
}

int VelkorAudioBank::take_count(std::string_view key) const {
  const auto found = _keys.find(key);
  return found == _keys.end() ? 0 : static_cast<int>(found->second.takes.size());
}

int VelkorAudioBank::choose_take(std::string_view key, SeededRng& rng) {
  const auto found = _keys.find(key);
  if (found == _keys.end()) return -1;
  Entry& entry = found->second;
  const int n = static_cast<int>(entry.takes.size());
  int chosen = 0;
  if (n == 2) {
    // The history starts at -1, so the order is 0, 1, 0, 1.
    chosen = entry.last == 0 ? 1 : 0;
  } else if (n >= 3) {
    std::array<int, SoundKeys::MAX_TAKES> open{};
    int count = 0;
    for (int i = 0; i < n; ++i) {
      // At most two takes are ruled out, so at least one stays open. With exactly three, the first
      // two picks fix the cycle.
      if (i != entry.last && i != entry.before_last) open[static_cast<size_t>(count++)] = i;
    }
    chosen = open[static_cast<size_t>(rng.randi_range(0, count - 1))];
  }
  // Copied before last is overwritten, or both would name the same take.
  entry.before_last = entry.last;
  entry.last = chosen;
  return chosen;
}

VelkorAudioBank::Sample VelkorAudioBank::take(std::string_view key, int index) const {
  const auto found = _keys.find(key);
  // Also turns the -1 of choose_take into null.
  if (found == _keys.end() || index < 0 || index >= static_cast<int>(found->second.takes.size()))
    return nullptr;
  return found->second.takes[static_cast<size_t>(index)];
}

}  // namespace velkor
