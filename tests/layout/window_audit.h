#pragma once

// One audited frame as a window of a given size shows it: the tree painted by
// the software renderer into the window's pixels (the canvas letterboxed into
// it), every text checked against its box, the screen, the others and what
// is drawn under it, and the picture kept for review at `picture`.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/canvas.h"
#include "engine/display.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene_tree.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/layout_audit.h"

namespace velkor::test {

inline void expect_clean_window_frame(engine::Canvas& canvas, engine::SceneTree& tree, const engine::Node& root,
                               engine::Vec2i window, const std::string& view, const std::filesystem::path& picture) {
  const engine::Image frame = engine::SdlRenderBackend::render(canvas, tree, window);
  ASSERT_FALSE(frame.is_empty()) << "the software renderer drew nothing";
  ASSERT_EQ(engine::Vec2i(frame.width(), frame.height()), window) << "painted for the window's size";
  EXPECT_GT(engine::testing::LayoutAudit::text_count(root), 0) << view << ": the audit sees no text";
  engine::testing::LayoutAudit::Options options;
  options.to_frame = engine::Display::letterbox(window.to_vec2());
  const auto faults = engine::testing::LayoutAudit(options).run(root, &frame);
  EXPECT_TRUE(faults.empty()) << "[" << window.x << "x" << window.y << "] " << view << ":\n"
                              << engine::testing::LayoutAudit::describe(faults);
  std::filesystem::create_directories(picture.parent_path());
  ASSERT_EQ(frame.save_png(picture), Error::ok);
}

}  // namespace velkor::test
