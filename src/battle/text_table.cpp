#include "battle/text_table.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace velkor {

namespace {

constexpr std::size_t CHUNK_CHARS = 8192;
constexpr std::size_t FIRST_SLOTS = 512;
constexpr std::size_t FIRST_TEXTS = 256;
// Texts a renewed table keeps at most: past them a thread's duels have named
// more than they share, and the table starts afresh. The room for them is
// taken by a thread's first duels and kept.
constexpr std::size_t KEPT_TEXTS = 1024;

// Generations handed out to the tables of the process; 0 is never one.
std::atomic<uint32_t> last_generation{0};

uint32_t next_generation() {
  uint32_t generation = last_generation.fetch_add(1, std::memory_order_relaxed) + 1;
  if (generation == 0) generation = last_generation.fetch_add(1, std::memory_order_relaxed) + 1;
  return generation;
}

// A fast hash of a short text, eight bytes at a time; the last word overlaps
// the one before it, and a text under eight bytes is read in two overlapping
// halves. Only the table sees it: it decides where a text sits, never what a
// duel does.
uint64_t load(const char* at, std::size_t bytes) {
  uint64_t word = 0;
  std::memcpy(&word, at, bytes);
  return word;
}

uint32_t text_hash(std::string_view text) {
  constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ULL;
  uint64_t hash = 0xBF58476D1CE4E5B9ULL ^ text.size();
  const auto mix = [&hash](uint64_t word) {
    hash = (hash ^ word) * MULTIPLIER;
    hash ^= hash >> 32;
  };
  const char* at = text.data();
  const std::size_t size = text.size();
  if (size >= 8) {
    std::size_t done = 0;
    for (; done + 8 <= size; done += 8) mix(load(at + done, 8));
    if (done < size) mix(load(at + size - 8, 8));
  } else if (size >= 4) {
    mix(load(at, 4) | load(at + size - 4, 4) << 32);
  } else {
    mix(static_cast<uint64_t>(static_cast<unsigned char>(at[0])) << 16 |
        static_cast<uint64_t>(static_cast<unsigned char>(at[size / 2])) << 8 |
        static_cast<unsigned char>(at[size - 1]));
  }
  return static_cast<uint32_t>(hash);
}

}  // namespace

TextTable::TextTable() : _seen(SEEN_SLOTS) {
  _views.reserve(FIRST_TEXTS);
  _slots.resize(FIRST_SLOTS);
  _chunks.push_back(std::make_unique<char[]>(CHUNK_CHARS));
  _chunk_sizes.push_back(CHUNK_CHARS);
  reset();
}

void TextTable::reset() {
  _views.clear();
  _views.emplace_back();
  std::fill(_slots.begin(), _slots.end(), Slot{});
  std::fill(_seen.begin(), _seen.end(), Seen{});
  _chunk = 0;
  _used = 0;
  _first = _chunks.front().get();
  _first_filled = 0;
  _generation = next_generation();
}

void TextTable::renew() {
  if (_chunk != 0 || _views.size() > KEPT_TEXTS) reset();
}

TextTable::TextId TextTable::_look_up(std::string_view text) {
  if (text.empty()) return NO_TEXT;
  const auto address = reinterpret_cast<std::uintptr_t>(text.data());
  // A multiplicative hash: its top bits spread the callers' nearby literals
  // over the slots.
  static_assert(SEEN_SLOTS == 512, "the slot is the hash's top nine bits");
  Seen& seen = _seen[((address ^ text.size()) * 0x9E3779B97F4A7C15ULL) >> 55];
  if (seen.at == text.data() && seen.size == text.size() && same_text(_views[seen.id], text)) return seen.id;
  const TextId id = _hash_look_up(text);
  seen = Seen{text.data(), text.size(), id};
  return id;
}

TextTable::TextId TextTable::_hash_look_up(std::string_view text) {
  const uint32_t hash = text_hash(text);
  const std::size_t mask = _slots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    Slot& slot = _slots[at];
    if (slot.id == NO_TEXT) {
      const auto id = static_cast<TextId>(_views.size());
      _views.push_back(_store(text, id));
      slot = Slot{hash, id};
      if (2 * _views.size() > _slots.size()) _grow_index();
      return id;
    }
    if (slot.hash == hash && same_text(_views[slot.id], text)) return slot.id;
  }
}

std::string_view TextTable::_store(std::string_view text, TextId id) {
  const std::size_t needed = sizeof(TextId) + text.size();
  while (_used + needed > _chunk_sizes[_chunk]) {
    ++_chunk;
    _used = 0;
    if (_chunk == _chunks.size()) {
      const std::size_t size = std::max(CHUNK_CHARS, needed);
      _chunks.push_back(std::make_unique<char[]>(size));
      _chunk_sizes.push_back(size);
    }
  }
  char* slot = _chunks[_chunk].get() + _used;
  std::memcpy(slot, &id, sizeof(TextId));
  std::memcpy(slot + sizeof(TextId), text.data(), text.size());
  _used += needed;
  if (_chunk == 0) _first_filled = _used;
  return {slot + sizeof(TextId), text.size()};
}

void TextTable::_grow_index() {
  std::vector<Slot> grown(2 * _slots.size());
  const std::size_t mask = grown.size() - 1;
  for (const Slot& slot : _slots) {
    if (slot.id == NO_TEXT) continue;
    std::size_t at = slot.hash & mask;
    while (grown[at].id != NO_TEXT) at = (at + 1) & mask;
    grown[at] = slot;
  }
  _slots = std::move(grown);
}

}  // namespace velkor
