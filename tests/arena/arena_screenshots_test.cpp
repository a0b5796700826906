// Pictures of the eight painted stages and of a frame in the middle of a
// duel with the real figures, written to screenshots/arena/ beside the test
// binary for people to look at. Nothing is compared against a stored
// picture: software rendering differs from the GPU's. What is checked is
// that the stage's painting shows (its picture is not the bare floor) and
// that both figures are painted over the stage under plates on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "arena/support/arena_duels.h"
#include "arena/arena_view.h"
#include "arena/recorded_sheet.h"
#include "arena/stage_painter.h"
#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "engine/gui_fixture.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "review_root.h"

namespace velkor {
namespace {

using engine::Vec2;

std::filesystem::path shot_path(const std::string& name) {
  const std::filesystem::path folder = test::review_root();
  return folder / "screenshots" / "arena" / (name + ".png");
}

void save(const engine::Image& picture, const std::string& name) {
  const std::filesystem::path path = shot_path(name);
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(picture.save_png(path), Error::ok) << path;
}

// How many of a coarse grid of pixels differ from the floor colour.
int painted_samples(const engine::Image& picture) {
  int painted = 0;
  for (int y = 20; y < 800; y += 40) {
    for (int x = 20; x < 1900; x += 40) {
      const engine::Color c = picture.pixel(x, y);
      if (std::abs(c.r - 0.047f) + std::abs(c.g - 0.055f) + std::abs(c.b - 0.118f) > 0.08f) ++painted;
    }
  }
  return painted;
}

// How many pixels of `box` differ between two pictures of one size.
int changed_pixels(const engine::Image& a, const engine::Image& b, engine::Rect2i box) {
  int changed = 0;
  for (int y = std::max(0, box.position.y); y < std::min(a.height(), box.position.y + box.size.y); ++y) {
    for (int x = std::max(0, box.position.x); x < std::min(a.width(), box.position.x + box.size.x); ++x) {
      const engine::Color p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.06f) ++changed;
    }
  }
  return changed;
}

TEST(ArenaScreenshots, TheEightStages) {
  engine::Theme::set_fallback_font(engine::fake_font());
  for (int index = 0; index < StagePainter::STAGE_COUNT; ++index) {
    StagePainter painter;
    painter.tick(2.5, false);
    if (index == 7) painter.victory = 0;
    engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
    engine::DrawCommand::List list;
    canvas.begin_record(list);
    painter.paint(canvas, Vec2(1920, 1080), index, Vec2());
    canvas.end_record();
    const auto picture = test::render_recorded(canvas, list);
    ASSERT_TRUE(picture) << "the software renderer is missing";
    save(*picture, "stage_" + std::to_string(index));
    if (painter.cell(index)) {
      EXPECT_GT(painted_samples(*picture), 200) << "stage " << index;
    }
  }
}

TEST(ArenaScreenshots, AFrameInTheMiddleOfADuel) {
  engine::HeadlessApp app;
  engine::Theme::set_project_default(UiKit::build_theme());
  SeededRng draw(77);
  const std::vector<std::string> schools = RandomSeat::active_schools(draw);
  BattleEngine duel;
  duel.configure(arena_test::full_seat(1, 46, schools), arena_test::full_seat(2, 1046, schools), schools, 46, 12);
  auto* view = app.root().add_child(std::make_unique<ArenaView>());
  view->set_size(Vec2(1920, 1080));
  view->set_engine(&duel);
  view->set_stage(ArenaView::stage_for(3, 8));
  for (int frame = 0; frame < 60 * 9; ++frame) {
    duel.update(1.0 / 60.0);
    view->consume_events(duel.drain_events());
    app.step(1.0 / 60.0);
  }
  const auto render = [&](bool stage_only) {
    engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
    engine::DrawCommand::List list;
    canvas.begin_record(list);
    if (stage_only)
      view->scenery.paint(canvas, Vec2(1920, 1080), view->stage, view->_camera_offset);
    else
      view->_draw_frame(canvas);
    canvas.end_record();
    EXPECT_FALSE(list.empty());
    return test::render_recorded(canvas, list);
  };
  const auto picture = render(false);
  const auto stage = render(true);
  ASSERT_TRUE(picture && stage) << "the software renderer is missing";
  save(*picture, "mid_duel");

  // Each standing hero's figure is painted over the stage in the box above
  // its feet, and its name plate lies inside the screen.
  for (int side = 0; side < 2; ++side) {
    const BattleUnit* hero = duel.get_side_hero(side);
    ASSERT_NE(hero, nullptr);
    if (!hero->alive) continue;
    const Vec2 feet = view->_unit_pos(hero->uid);
    const engine::Rect2i box(static_cast<int>(feet.x) - 60, static_cast<int>(feet.y) - 220, 120, 200);
    EXPECT_GT(changed_pixels(*picture, *stage, box), 6000) << "the figure of side " << side << " is not painted";
    const auto tag = view->_tags.find(hero->uid);
    ASSERT_NE(tag, view->_tags.end()) << "side " << side << " has a name plate";
    EXPECT_TRUE(engine::Rect2(0, 0, 1920, 1080).encloses(tag->second)) << "the plate of side " << side;
  }
  view->set_engine(nullptr);
  engine::Theme::set_project_default(nullptr);
}

}  // namespace
}  // namespace velkor
