#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "core/error.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "review_root.h"

namespace velkor::test {

// Where a contact sheet named `file` goes: screenshots/arena/ beside the data
// folder the tests run with, else under the temporary folder.
inline std::filesystem::path arena_sheet_path(std::string_view file) {
  const std::filesystem::path folder = test::review_root();
  return folder / "screenshots" / "arena" / file;
}

// Replays a recorded list on a 1920 × 1080 software canvas: the picture of a
// contact sheet, for people to look at. Nothing when there is no software
// renderer (the caller skips).
inline std::optional<engine::Image> render_recorded(engine::Canvas& canvas, const engine::DrawCommand::List& list) {
  auto software = engine::SdlRenderBackend::create_software(engine::Vec2i(1920, 1080));
  if (!software) return std::nullopt;
  canvas.begin_frame(*software);
  canvas.replay(list, engine::Transform2D(), engine::Color::white(), nullptr);
  canvas.end_frame();
  return software->read_pixels();
}

// Records `draw` on a dark ground and writes it as the contact sheet `file`;
// the test is skipped where there is no software renderer.
inline void write_sheet(std::string_view file, const std::function<void(engine::Canvas&)>& draw) {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  canvas.set_clear_color(engine::Color(0.06f, 0.05f, 0.09f, 1.0f));
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  draw(canvas);
  canvas.end_record();
  const std::optional<engine::Image> rendered = render_recorded(canvas, list);
  if (!rendered) GTEST_SKIP() << "no software renderer";
  const std::filesystem::path path = arena_sheet_path(file);
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(rendered->save_png(path), Error::ok) << path;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace velkor::test
