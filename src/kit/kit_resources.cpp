/*
 * Keeps one resource tree in a function-local static. The first read builds it from the default
 * root unless a root was set before; setting a root replaces the tree.
 */
#include "kit/kit_resources.h"

#include <cstdlib>
#include <memory>

#include <SDL.h>

#ifndef VELKOR_RESOURCE_BUILD_DIR
#error "VELKOR_RESOURCE_BUILD_DIR must name the build tree's resource folder"
#endif

namespace velkor {

namespace {

std::unique_ptr<engine::ResourceTree>& current() {
  static std::unique_ptr<engine::ResourceTree> tree;
  return tree;
}

}  // namespace

std::filesystem::path KitResources::default_root() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("VELKOR_ASSET_DIR"); env && *env) return env;
  std::error_code ec;
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "resources";
    // The path has already copied the text, so SDL's buffer can go before the folder is checked.
    SDL_free(base);
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return VELKOR_RESOURCE_BUILD_DIR;
}

const engine::ResourceTree& KitResources::tree() {
  auto& tree = current();
  if (!tree) tree = std::make_unique<engine::ResourceTree>(default_root());
  return *tree;
}

void KitResources::set_root(std::filesystem::path root) {
  current() = std::make_unique<engine::ResourceTree>(std::move(root));
}

}  // namespace velkor
