#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/texture.h"
#include "engine/texture_box.h"

namespace velkor {

// The process-wide caches behind the painted skins: resized (and, for the
// wooden plaque, recoloured) pictures made once per key and shared by every
// screen, and the one glow sprite. The game clears them between runs.
class SkinCache {
 public:
  // The normal, hover, pressed and disabled boxes of one carved tab.
  using TabBoxes = std::array<std::shared_ptr<engine::TextureBox>, 4>;
  // (active, height, cap)
  using TabKey = std::tuple<bool, int, int>;
  // (height, wood)
  using PlaqueKey = std::tuple<int, bool>;

  SkinCache() = delete;

  static std::map<TabKey, TabBoxes>& tabs();
  static std::map<PlaqueKey, std::shared_ptr<const engine::Texture>>& plaques();
  static std::shared_ptr<const engine::Texture>& glow();
  // Pictures read by path that were found (a missing one is looked for
  // again, so a file added later is found).
  static std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>& pictures();

  // The picture at `path` of the kit's resource tree, kept once found.
  static std::shared_ptr<const engine::Texture> picture(std::string_view path);

  // Forgets every entry (between runs, and in tests); skins in use keep
  // their pictures.
  static void reset();
};

}  // namespace velkor
