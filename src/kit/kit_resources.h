#pragma once

#include <filesystem>

#include "engine/resource_tree.h"

namespace velkor {

// The one resource tree the kit reads pictures from: $VELKOR_ASSET_DIR, else
// the "resources" folder beside the executable, else the build tree's
// resource folder (which the art builds fill). Tests point it elsewhere.
class KitResources {
 public:
  KitResources() = delete;

  // Good until the next set_root.
  static const engine::ResourceTree& tree();
  static void set_root(std::filesystem::path root);
  static std::filesystem::path default_root();
};

}  // namespace velkor
