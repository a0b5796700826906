// Draws the ultimates' landings (one hero of each strike family, under each
// of its three evolutions), the signature marks and the relic and combo
// overlays into screenshots/arena/ (ultimate_landings.png, signature_marks.png,
// arena_overlays.png) for people to look at. No stored picture is compared
// (software rendering differs from the GPU's); what is checked is that
// every drawing is painted in its cell.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "arena/arena_view.h"
#include "arena/grand_spells.h"
#include "arena/recorded_sheet.h"
#include "arena/strike_trails.h"
#include "engine/canvas.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/transform2d.h"
#include "kit/asset_loader.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;
using Kind = ArenaEffect::Kind;

class CinematicsContactSheet : public ::testing::Test {
 protected:
  CinematicsContactSheet() {
    AssetLoader::reset_cache();
    view = app.root().add_child(std::make_unique<ArenaView>());
    view->set_size(Vec2(1920, 1080));
  }
  engine::HeadlessApp app;
  ArenaView* view = nullptr;
};

TEST_F(CinematicsContactSheet, UltimateLandings) {
  // One hero of each strike family, its three evolutions in three rows.
  constexpr std::array<std::string_view, 9> HEROES = {"ignis", "slyva", "morwen", "kage", "volt",
                                                      "rune",  "eid",   "vesna",  "selene"};
  GrandSpells spells;
  const engine::Image landings = test::write_sheet("ultimate_landings.png", [&](engine::Canvas& canvas) {
    for (std::size_t column = 0; column < HEROES.size(); ++column) {
      for (int branch = 0; branch < 3; ++branch) {
        GrandCue cue;
        cue.hero = hero_key(HEROES[column]);
        cue.branch = branch;
        cue.book = GrandSpells::book_of(HEROES[column]);
        cue.color = Color::from_html(cue.book->color).value_or(Color::white());
        cue.accent = cue.book->accent(branch);
        cue.origin = Vec2(-260, 0);
        cue.targets = {{2, Vec2(170, 0), true}};
        cue.landed = true;
        cue.amount = 1.0;
        cue.elapsed = 0.22;
        cue.trace.shielded = branch == 2;
        // A cell of 213 × 360 px holds the landing at a third of its size.
        canvas.set_transform(Transform2D::translation(Vec2(106.0 + 213.0 * column, 300.0 + 360.0 * branch)) *
                             Transform2D::scaling(Vec2(0.34, 0.34)));
        spells._back(canvas, *view, cue);
        spells._front(canvas, *view, cue);
      }
    }
    canvas.set_transform(Transform2D());
  });
  std::vector<test::SheetCell> cells;
  for (std::size_t column = 0; column < HEROES.size(); ++column) {
    for (int branch = 0; branch < 3; ++branch) {
      cells.push_back({std::string(HEROES[column]) + " branch " + std::to_string(branch),
                       engine::Rect2i(213 * static_cast<int>(column), 120 + 360 * branch, 213, 360)});
    }
  }
  test::expect_painted(landings, cells, 10000);
}

TEST_F(CinematicsContactSheet, SignatureMarks) {
  std::vector<test::SheetCell> cells;
  const engine::Image marks = test::write_sheet("signature_marks.png", [&](engine::Canvas& canvas) {
    std::size_t i = 0;
    for (const auto& [hero, tint] : StrikeTrails::TINT) {
      for (const bool ult : {false, true}) {
        ArenaEffect mark;
        mark.kind = Kind::mark;
        mark.hero = std::string(hero);
        mark.ult = ult;
        mark.color = StrikeTrails::tint(hero).value_or(Color::white());
        mark.pos = Vec2(120.0 + 240.0 * (i % 8), 110.0 + 260.0 * static_cast<double>(i / 8) + (ult ? 120.0 : 0.0));
        view->_draw_mark(canvas, mark, ult ? 0.15 : 0.3);
        cells.push_back({std::string(hero) + (ult ? " ultimate" : ""), test::around(mark.pos, 60, 50)});
      }
      ++i;
    }
  });
  test::expect_painted(marks, cells, 300);
}

TEST_F(CinematicsContactSheet, Overlays) {
  const engine::Image overlays = test::write_sheet("arena_overlays.png", [&](engine::Canvas& canvas) {
    // Each overlay drawn about the origin (no unit is bound), moved to its cell.
    auto cell = [&](int index) {
      canvas.set_transform(Transform2D::translation(Vec2(240.0 + 480.0 * (index % 4), 380.0 + 500.0 * (index / 4))));
    };
    ArenaEffect fx;
    fx.color = Color::hex(0x6df5dfff);
    fx.kind = Kind::bloom;
    fx.pulse = 1;
    cell(0);
    view->_draw_bloom(canvas, fx, 0.4);
    cell(1);
    view->_draw_resonance(canvas, fx, 0.45);
    fx.color = Color::hex(0xffd87cff);
    const std::array<std::string_view, 3> formations = {"balance", "prism", "mastery"};
    for (int i = 0; i < 3; ++i) {
      fx.id = std::string(formations[static_cast<std::size_t>(i)]);
      cell(2 + i);
      view->_draw_formation(canvas, fx, 0.35);
    }
    cell(5);
    view->_draw_charged_shard(canvas, 0, false);
    canvas.set_transform(Transform2D());
  });
  constexpr std::array<std::string_view, 6> NAMES = {"bloom", "resonance", "balance", "prism", "mastery", "shard"};
  std::vector<test::SheetCell> cells;
  for (int index = 0; index < 6; ++index) {
    cells.push_back({std::string(NAMES[static_cast<std::size_t>(index)]),
                     test::around(Vec2(240.0 + 480.0 * (index % 4), 380.0 + 500.0 * (index / 4)), 230, 240)});
  }
  test::expect_painted(overlays, cells, 1000);
}

}  // namespace
}  // namespace velkor
