#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/rect2.h"
#include "engine/texture.h"
#include "engine/texture_rect.h"

namespace velkor {

// The decorative pictures (medallions, rarity frames, enamel skins,
// dividers, rims, seal icons): one file per id, assets/forge/<id>.png.
// Only ids that are identifiers are looked up (seal ids arrive from the
// server, so nothing else may reach a path). A found picture is cached for
// the process; a missing one is not, so a file added later is found.
class ForgeArt {
 public:
  static constexpr std::string_view ROOT = "assets/forge/";

  ForgeArt() = delete;

  // The picture, or null.
  static std::shared_ptr<const engine::Texture> texture(std::string_view id);
  // A picture widget showing texture(id) (empty without one), stretched over
  // `area`, passing the pointer through, added to `parent` and answered.
  static engine::TextureRect* picture(engine::Node& parent, std::string_view id, engine::Rect2 area);

  // Forgets what was found: between runs, and in tests.
  static void reset_cache();

 private:
  static std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>>& cache();
};

}  // namespace velkor
