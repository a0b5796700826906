#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/testing/layout_audit.h"

namespace velkor::test {

// What every painted screen must show a player, asserted on the picture the
// software renderer made of `root`: something was drawn, the screen shows
// texts (unless `labelled` is false: a piece that draws its texts by hand),
// and they sit cleanly (inside their boxes and the screen, apart from each
// other, readable against what is under them). Then the picture is kept at
// `path` for people to look at.
inline void expect_clean_picture(const engine::Node& root, const engine::Image& picture,
                                 const std::filesystem::path& path, bool labelled = true) {
  using engine::testing::LayoutAudit;
  ASSERT_FALSE(picture.is_empty()) << "the software renderer drew nothing: " << path;
  if (labelled) {
    EXPECT_GT(LayoutAudit::text_count(root), 0) << "the screen shows no text: " << path.filename();
  }
  const std::vector<LayoutAudit::Fault> faults = LayoutAudit().run(root, &picture);
  EXPECT_TRUE(faults.empty()) << path.filename() << "\n" << LayoutAudit::describe(faults);
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(picture.save_png(path), Error::ok) << path;
}

// Only that the software renderer drew `picture`, then kept at `path`: for a
// picture whose known layout faults are still open.
inline void expect_painted_picture(const engine::Image& picture, const std::filesystem::path& path) {
  ASSERT_FALSE(picture.is_empty()) << "the software renderer drew nothing: " << path;
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(picture.save_png(path), Error::ok) << path;
}

}  // namespace velkor::test
