// Draws the seventeen casters (the bare-handed and the staff heroes) and the
// three blade heroes at rest, at the end of the wind-up, at the release and
// under a full guard, from banded stand-in pictures, into one PNG for people
// to look at (screenshots/arena/layered_figures_sheet.png beside the test
// data folder). No stored picture is compared; what is checked is that
// every hero in every pose is painted in its column.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "arena/figure_layers.h"
#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "arena/recorded_sheet.h"
#include "arena/rig_fixtures.h"
#include "engine/canvas.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;
constexpr std::string_view HEROES[] = {"nyxar", "eid",    "nima",  "saira",  "lyra", "pest", "aurea",
                                       "volt",  "orin",   "solan", "rune",   "bran", "bombur", "ignis",
                                       "morwen", "thrag", "elowen", "vlad", "kage", "slyva"};

enum class Pose { rest, wound, release, guard };

std::unique_ptr<HeroRig> posed(std::string_view hero, Pose pose) {
  auto rig = rig_test::bound_rig(hero, FigurePerformers::make(hero), 160.0);
  double clock = 0.0;
  if (pose == Pose::wound || pose == Pose::release) {
    rig->strike(!rig->route.melee, false);
    const double until = pose == Pose::wound ? 0.5 * rig->wind : rig->wind;
    while (rig->action_time + FRAME <= until && rig->clip_playing()) rig->tick(FRAME, clock += FRAME, 1, 0, false);
  } else {
    rig->tick(FRAME, clock += FRAME, 1, 0, false);
  }
  if (pose == Pose::guard) {
    rig->reaction.guard = 1.0;
    rig->layers->sample(clock);
  }
  return rig;
}

TEST(LayeredFiguresContactSheet, WritesEveryLayeredHeroAtRestWindUpReleaseAndGuardForReview) {
  FigureLayers::clear_cuts();
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  canvas.set_clear_color(Color(0.06f, 0.05f, 0.09f, 1.0f));
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  int column = 0;
  for (const std::string_view hero : HEROES) {
    int row = 0;
    for (const Pose pose : {Pose::rest, Pose::wound, Pose::release, Pose::guard}) {
      const auto rig = posed(hero, pose);
      ASSERT_TRUE(rig->layers && rig->layers->showing()) << hero;
      canvas.push_transform(Transform2D::translation(Vec2(column * 95 + 50, row * 265 + 235)));
      rig->paint(canvas, Color::white());
      canvas.pop_transform();
      ++row;
    }
    ++column;
  }
  canvas.end_record();
  const auto rendered = test::render_recorded(canvas, list);
  FigureLayers::clear_cuts();
  ASSERT_TRUE(rendered) << "the software renderer is missing";
  const std::filesystem::path path = test::arena_sheet_path("layered_figures_sheet.png");
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(rendered->save_png(path), Error::ok) << path;
  // Each hero in each pose paints the middle of its 95 px column above its feet.
  std::vector<test::SheetCell> cells;
  for (std::size_t column = 0; column < std::size(HEROES); ++column) {
    for (int row = 0; row < 4; ++row) {
      cells.push_back({std::string(HEROES[column]) + " pose " + std::to_string(row),
                       engine::Rect2i(static_cast<int>(column) * 95 + 20, row * 265 + 20, 60, 210)});
    }
  }
  test::expect_painted(*rendered, cells, 3000);
}

}  // namespace
}  // namespace velkor
