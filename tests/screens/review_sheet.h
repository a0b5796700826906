#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/error.h"
#include "engine/canvas.h"
#include "engine/scene_tree.h"
#include "engine/sdl_render_backend.h"
#include "review_root.h"

namespace velkor {

// Renders the tree's current frame through the software renderer and saves it
// as `name` in the module's build folder (beside the tests' data folder), for
// people to look at. Nothing when there is no software renderer: the caller
// skips.
inline std::optional<Error> save_review_sheet(engine::Canvas& canvas, engine::SceneTree& tree,
                                              std::string_view name) {
  const engine::Image frame = engine::SdlRenderBackend::render(canvas, tree);
  if (frame.is_empty()) return std::nullopt;
  const std::filesystem::path folder = test::review_root();
  return frame.save_png(folder / name);
}

}  // namespace velkor
