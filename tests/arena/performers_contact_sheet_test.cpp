// Draws vesna drawing and loosing, the forge heroes striking and a hero
// preview mid-greeting, from banded stand-in pictures, into one PNG for
// people to look at (screenshots/arena/performers_contact_sheet.png beside
// the test data folder). No stored picture is compared; what is checked is
// that every figure and the preview are painted in their cells.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "arena/figure_layers.h"
#include "arena/figure_performers.h"
#include "arena/hero_preview.h"
#include "arena/hero_rig.h"
#include "arena/recorded_sheet.h"
#include "arena/rig_fixtures.h"
#include "engine/canvas.h"
#include "engine/headless_app.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

constexpr double FRAME = 1.0 / 60.0;

// A figure of `hero` at `share` of its strike: the wind-up for share <= 1,
// then the recovery (share 1.5 is halfway through it). Share 0: at rest.
std::unique_ptr<HeroRig> posed(std::string_view hero, double share, bool special) {
  auto rig = rig_test::bound_rig(hero, FigurePerformers::make(hero), 240.0);
  double clock = 0.0;
  if (share > 0.0) {
    rig->strike(!rig->route.melee, special);
    const double wind = rig->wind;
    const double until = share <= 1.0 ? share * wind : wind + (share - 1.0) * rig->recovery;
    while (rig->action_time + FRAME <= until && rig->clip_playing())
      rig->tick(FRAME, clock += FRAME, 1, 0, false);
  } else {
    rig->tick(FRAME, clock += FRAME, 1, 0, false);
  }
  return rig;
}

TEST(PerformersContactSheet, WritesTheBowAndForgeFiguresAndAPreviewForReview) {
  FigureLayers::clear_cuts();
  const engine::Image sheet = test::write_sheet("performers_contact_sheet.png", [](engine::Canvas& canvas) {
    constexpr double SHARES[] = {0.0, 0.3, 0.6, 0.85, 1.0, 1.05, 1.3, 1.8};
    int row = 0;
    for (const std::string_view hero : {"vesna", "ragnar", "iskra", "selene"}) {
      int column = 0;
      for (const double share : SHARES) {
        const auto rig = posed(hero, share, hero == "iskra" && share > 0.9);
        canvas.push_transform(Transform2D::translation(Vec2(column * 210 + 90, row * 260 + 250)));
        rig->paint(canvas, Color::white());
        canvas.pop_transform();
        ++column;
      }
      ++row;
    }

    engine::HeadlessApp app;
    auto* preview = app.root().add_child(
        std::make_unique<HeroPreview>([](std::string_view) { return rig_test::banded(240, 300); }));
    preview->set_size(Vec2(280, 255));
    preview->set_hero("vesna");
    for (int k = 0; k < 24; ++k) app.step(FRAME);  // mid-greeting
    canvas.push_transform(Transform2D::translation(Vec2(1700, 60)));
    preview->draw(canvas);
    canvas.pop_transform();
  });
  FigureLayers::clear_cuts();
  // Each figure is painted in its cell of 210 × 250 above its feet, and the preview in its box.
  std::vector<test::SheetCell> cells;
  int row = 0;
  for (const std::string_view hero : {"vesna", "ragnar", "iskra", "selene"}) {
    for (int column = 0; column < 8; ++column) {
      cells.push_back({std::string(hero) + " " + std::to_string(column),
                       engine::Rect2i(column * 210 - 15, row * 260, 210, 250)});
    }
    ++row;
  }
  cells.push_back({"preview", engine::Rect2i(1700, 60, 280, 255)});
  test::expect_painted(sheet, cells, 8000);
}

}  // namespace
}  // namespace velkor
