/*
 * Reads a line-based list of pictures into entries and answers look-ups on them. load() reads a
 * file and hands its text to parse(), which keeps the good lines and collects a message for each
 * bad one instead of stopping. Pictures and atlases are outputs; a cell carries its atlas's name
 * and its place there, so the look-ups tell them apart by kind.
 */
#include "art/art_manifest.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velkor {
namespace {

// Empty text succeeds with an empty list, so callers must check the count themselves. After a
// failure the list may hold the numbers read so far.
bool parse_ints(std::string_view text, char separator, std::vector<int>& out) {
  out.clear();
  while (!text.empty()) {
    const size_t cut = text.find(separator);
    const std::string_view part = text.substr(0, cut);
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" is caught only by
    // checking that it reached the end. A number too large for int sets the error code.
    if (ec != std::errc() || ptr != part.data() + part.size()) return false;
    out.push_back(value);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return true;
}

bool parse_extra(std::string_view field, ArtEntry& entry) {
  const size_t eq = field.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view key = field.substr(0, eq);
  std::vector<int> v;
  if (!parse_ints(field.substr(eq + 1), ',', v)) return false;
  if (key == "region" && v.size() == 4) {
    entry.region = engine::Rect2i(v[0], v[1], v[2], v[3]);
  } else if (key == "anchor" && v.size() == 2) {
    entry.anchor = engine::Vec2i(v[0], v[1]);
  } else if (key == "at" && v.size() == 2) {
    entry.at = engine::Vec2i(v[0], v[1]);
  } else {
    return false;
  }
  return true;
}

}  // namespace

ArtManifest ArtManifest::parse(std::string_view text) {
  ArtManifest manifest;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so messages give the line's number in
    // the text.
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> fields{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    if (fields.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    std::vector<int> size;
    // The count is tested first because fields[3] exists only when it passes.
    if (fields.size() < 5 || !parse_ints(fields[3], 'x', size) || size.size() != 2) {
      manifest._errors.push_back(where + "needs kind, name, source, WxH and format");
      continue;
    }
    ArtEntry entry{fields[0], fields[1], fields[2], size[0], size[1], fields[4], {}, {}, {}};
    bool ok = entry.kind == "picture" || entry.kind == "atlas" || entry.kind == "cell";
    for (size_t i = 5; ok && i < fields.size(); ++i) ok = parse_extra(fields[i], entry);
    // A cell must have a position, and the other kinds must not.
    if (!ok || (entry.kind == "cell") != entry.at.has_value()) {
      manifest._errors.push_back(where + "bad kind or extra field");
      continue;
    }
    manifest._entries.push_back(std::move(entry));
  }
  return manifest;
}

ArtManifest ArtManifest::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    ArtManifest missing;
    missing._errors.push_back("cannot open " + path);
    return missing;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(text);
}

// Returns a pointer into the manifest's own entries, so it must not outlive them. The first match
// wins, and cells are passed over because they carry their atlas's name.
const ArtEntry* ArtManifest::output(std::string_view name) const {
  for (const ArtEntry& entry : _entries) {
    if (entry.kind != "cell" && entry.name == name) return &entry;
  }
  return nullptr;
}

std::vector<const ArtEntry*> ArtManifest::cells(std::string_view atlas) const {
  std::vector<const ArtEntry*> found;
  for (const ArtEntry& entry : _entries) {
    if (entry.kind == "cell" && entry.name == atlas) found.push_back(&entry);
  }
  return found;
}

std::vector<std::string> ArtManifest::outputs() const {
  std::vector<std::string> names;
  for (const ArtEntry& entry : _entries) {
    if (entry.kind != "cell") names.push_back(entry.name);
  }
  return names;
}

}  // namespace velkor
