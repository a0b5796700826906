#pragma once

#include <string>

#include "art/art_manifest.h"
#include "engine/image.h"
#include "engine/resource_tree.h"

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

}  // namespace velkor::art_test
