/*
 * Splits the bytes of a baked picture into its header fields and its PNG part, and builds the same
 * header line for writing. parse takes the first line word by word, magic and version first, then
 * named fields in any order. It does not check the digest's form; is_digest is a separate test for
 * the caller.
 */
#include "kit/baked_cutout.h"

namespace velkor {

namespace {

constexpr std::string_view ART_SOURCE_KEY = "art_source=";
constexpr size_t MAX_HEADER = 256;

// The next blank-separated word of `line`, consumed.
std::string_view next_word(std::string_view& line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  const size_t end = line.find(' ');
  const std::string_view word = line.substr(0, end);
  // With no blank left, end is npos; remove_prefix beyond the view's size is undefined, so the
  // whole size is removed instead.
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return word;
}

}  // namespace

bool BakedCutout::is_digest(std::string_view art_source) {
  if (art_source.size() != 32) return false;
  for (const char c : art_source) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<BakedCutout> BakedCutout::parse(std::string_view bytes) {
  const size_t newline = bytes.find('\n');
  if (newline == std::string_view::npos || newline > MAX_HEADER) return std::nullopt;
  std::string_view line = bytes.substr(0, newline);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Both calls consume a word, and || runs them left to right, so the magic is read before the
  // version.
  if (next_word(line) != MAGIC || next_word(line) != VERSION) return std::nullopt;
  BakedCutout out;
  // Unknown words are skipped, and if art_source= appears twice the last one wins.
  for (std::string_view word = next_word(line); !word.empty(); word = next_word(line)) {
    if (word.starts_with(ART_SOURCE_KEY)) out.art_source = std::string(word.substr(ART_SOURCE_KEY.size()));
  }
  // Only a view: the caller's bytes must outlive the result. It may be empty.
  out.png = bytes.substr(newline + 1);
  return out;
}

std::string BakedCutout::header(std::string_view art_source) {
  return std::string(MAGIC) + " " + std::string(VERSION) + " " + std::string(ART_SOURCE_KEY) +
         std::string(art_source) + "\n";
}

}  // namespace velkor
