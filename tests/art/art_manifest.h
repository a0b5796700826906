#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rect2.h"

namespace velkor {

// One row of tools/art/manifest.txt.
struct ArtEntry {
  std::string kind;    // "picture", "atlas" or "cell"
  std::string name;    // output path in the resource tree; a cell names its atlas
  std::string source;  // SVG path under assets/src, "-" for an atlas
  int width = 0;
  int height = 0;
  std::string format;                    // "png" or "webp"
  std::optional<engine::Rect2i> region;  // region=x,y,w,h
  std::optional<engine::Vec2i> anchor;   // anchor=x,y
  std::optional<engine::Vec2i> at;       // a cell's place in its atlas
};

// The art manifest as the build reads it: rows of whitespace-separated
// fields, '#' to the end of a line a comment. A malformed row is reported in
// `errors` and left out, so that a test names every fault at once.
class ArtManifest {
 public:
  static ArtManifest parse(std::string_view text);
  static ArtManifest load(const std::string& path);

  const std::vector<ArtEntry>& entries() const { return _entries; }
  const std::vector<std::string>& errors() const { return _errors; }
  // The picture or atlas row that writes `name`; nullptr when none does.
  const ArtEntry* output(std::string_view name) const;
  // The cell rows of an atlas, in manifest order.
  std::vector<const ArtEntry*> cells(std::string_view atlas) const;
  // Every name a picture or atlas row writes, in manifest order.
  std::vector<std::string> outputs() const;

 private:
  std::vector<ArtEntry> _entries;
  std::vector<std::string> _errors;
};

}  // namespace velkor
