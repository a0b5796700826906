#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "art/art_manifest.h"
#include "engine/image.h"
#include "engine/resource_tree.h"
#include "review_root.h"

namespace velkor::art_test {

// The manifest of the source tree, parsed once.
inline const ArtManifest& manifest() {
  static const ArtManifest parsed = ArtManifest::load(VELKOR_ART_MANIFEST);
  return parsed;
}

// The resource folder the art build rendered into.
inline const engine::ResourceTree& resources() {
  static const engine::ResourceTree tree(VELKOR_ART_RESOURCES);
  return tree;
}

// A rendered output, decoded by the engine's loader; empty when missing.
inline engine::Image rendered(const std::string& name) { return resources().load_image(name); }

// A cell as the build rendered it before assembling its atlas.
inline engine::Image rendered_cell(const std::string& source) {
  return engine::ResourceTree(VELKOR_ART_WORK).load_image("cells/" + source + ".png");
}

// Where a review picture named `file` goes: screenshots/art/ beside the data
// folder the tests run with, else under the temporary folder.
inline std::filesystem::path review_path(const std::string& file) {
  const std::filesystem::path folder = test::review_root();
  return folder / "screenshots" / "art" / file;
}

}  // namespace velkor::art_test
