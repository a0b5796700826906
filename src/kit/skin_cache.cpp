/*
 * Holds the shared pictures and boxes in function-local statics, each built on first use and
 * emptied together by reset().
 */
#include "kit/skin_cache.h"

#include <span>

#include "kit/asset_loader.h"

namespace velkor {

// The returned map itself outlives reset(), but references to its entries do not.
std::map<SkinCache::TabKey, SkinCache::TabBoxes>& SkinCache::tabs() {
  static std::map<TabKey, TabBoxes> made;
  return made;
}

std::map<SkinCache::PlaqueKey, std::shared_ptr<const engine::Texture>>& SkinCache::plaques() {
  static std::map<PlaqueKey, std::shared_ptr<const engine::Texture>> made;
  return made;
}

std::shared_ptr<const engine::Texture>& SkinCache::glow() {
  static std::shared_ptr<const engine::Texture> sprite;
  return sprite;
}

std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>& SkinCache::pictures() {
  static std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> found;
  return found;
}

std::shared_ptr<const engine::Texture> SkinCache::picture(std::string_view path) {
  auto& found = pictures();
  // The map's transparent comparison finds a string_view directly, so a string is built only on a
  // miss.
  if (const auto it = found.find(path); it != found.end()) return it->second;
  const std::string candidate(path);
  auto made = AssetLoader::_load_first(std::span(&candidate, 1));
  if (made) found.emplace(candidate, made);
  return made;
}

void SkinCache::reset() {
  pictures().clear();
  tabs().clear();
  plaques().clear();
  glow().reset();
}

}  // namespace velkor
