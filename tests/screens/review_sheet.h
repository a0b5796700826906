#pragma once

#include <filesystem>
#include <string_view>

#include "clean_picture.h"
#include "engine/canvas.h"
#include "engine/scene_tree.h"
#include "engine/sdl_render_backend.h"
#include "review_root.h"

namespace velkor {

// Renders the tree's current frame through the software renderer, asserts
// what every painted screen must show (something drawn, texts unless
// `labelled` is false, each inside its box and the screen, apart and
// readable: `expect_clean_picture`), and keeps the picture as `name` in the
// module's build folder (beside the tests' data folder) for people to look at.
inline void expect_clean_sheet(engine::Canvas& canvas, engine::SceneTree& tree, std::string_view name,
                               bool labelled = true) {
  const engine::Image frame = engine::SdlRenderBackend::render(canvas, tree);
  test::expect_clean_picture(tree.root(), frame, test::review_root() / name, labelled);
}

}  // namespace velkor
