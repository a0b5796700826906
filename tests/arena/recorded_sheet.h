#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// contact sheet. Nothing when there is no software renderer, which the
// tests, run headless on the software path, count as a failure.
inline std::optional<engine::Image> render_recorded(engine::Canvas& canvas, const engine::DrawCommand::List& list) {
  auto software = engine::SdlRenderBackend::create_software(engine::Vec2i(1920, 1080));
  if (!software) return std::nullopt;
  canvas.begin_frame(*software);
  canvas.replay(list, engine::Transform2D(), engine::Color::white(), nullptr);
  canvas.end_frame();
  return software->read_pixels();
}

// The ground a contact sheet is drawn on.
inline constexpr engine::Color SHEET_GROUND(0.06f, 0.05f, 0.09f, 1.0f);

// Pixels of `box` (clipped to the picture) whose colour passes `counted`.
template <typename Counted>
int counted_pixels(const engine::Image& picture, engine::Rect2i box, Counted&& counted) {
  int count = 0;
  const int right = std::min(picture.width(), box.position.x + box.size.x);
  const int bottom = std::min(picture.height(), box.position.y + box.size.y);
  for (int y = std::max(0, box.position.y); y < bottom; ++y) {
    for (int x = std::max(0, box.position.x); x < right; ++x) count += counted(picture.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// Pixels of `box` that differ from `ground`: what was painted there.
inline int painted_pixels(const engine::Image& picture, engine::Rect2i box, engine::Color ground = SHEET_GROUND) {
  return counted_pixels(picture, box, [&](engine::Color c) {
    return std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 0.06f;
  });
}

// Pixels of `box` at least `level` bright in one channel: the lit part of
// a drawing, apart from any dim glow under it.
inline int lit_pixels(const engine::Image& picture, engine::Rect2i box, float level) {
  return counted_pixels(picture, box, [&](engine::Color c) { return std::max({c.r, c.g, c.b}) >= level; });
}

// One drawing of a contact sheet and the box it must paint.
struct SheetCell {
  std::string name;
  engine::Rect2i box;
};

// The box of `half` either way about `centre`.
inline engine::Rect2i around(engine::Vec2 centre, int half_width, int half_height) {
  return engine::Rect2i(static_cast<int>(centre.x) - half_width, static_cast<int>(centre.y) - half_height,
                        2 * half_width, 2 * half_height);
}

// Every cell shows at least `least` painted pixels: none of the drawings is
// missing or a sliver.
inline void expect_painted(const engine::Image& sheet, const std::vector<SheetCell>& cells, int least,
                           engine::Color ground = SHEET_GROUND) {
  for (const SheetCell& cell : cells) {
    EXPECT_GE(painted_pixels(sheet, cell.box, ground), least) << cell.name << " is not painted";
  }
}

// Records `draw` on the dark ground, writes it as the contact sheet `file`
// for people to look at and hands the picture back for the test's checks
// (empty, with a failure, when it could not be rendered).
inline engine::Image write_sheet(std::string_view file, const std::function<void(engine::Canvas&)>& draw) {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  canvas.set_clear_color(SHEET_GROUND);
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  draw(canvas);
  canvas.end_record();
  std::optional<engine::Image> rendered = render_recorded(canvas, list);
  if (!rendered) {
    ADD_FAILURE() << "the software renderer is missing";
    return engine::Image();
  }
  const std::filesystem::path path = arena_sheet_path(file);
  std::filesystem::create_directories(path.parent_path());
  EXPECT_EQ(rendered->save_png(path), Error::ok) << path;
  return std::move(*rendered);
}

}  // namespace velkor::test
