// Draws every victory emblem (at salute progress 0.5 and 1, quiet and not)
// and familiar sprites (standing, launching, half-fallen, fallen) from
// made-up sheets into one PNG for people to look at
// (screenshots/arena/figure_contact_sheet.png beside the test data folder).
// No stored picture is compared (software rendering differs from the
// GPU's); what is checked is that every emblem paints more than its stick
// figure and every familiar state is painted.
#include <gtest/gtest.h>

#include "arena/recorded_sheet.h"


#include "arena/familiar_sheets.h"
#include "arena/familiar_view.h"
#include "arena/hero_victory.h"
#include "catalog/game_database.h"
#include "engine/canvas.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Transform2D;
using engine::Vec2;

// A stick figure of 265 px scaled by `scale`, so that each emblem shows where
// it sits on the body.
struct Stick {
  double scale;
  Vec2 head() const { return Vec2(8, -220) * scale; }
  Vec2 back_wrist() const { return Vec2(-40, -140) * scale; }
  Vec2 front_wrist() const { return Vec2(48, -150) * scale; }
  Vec2 tip() const { return Vec2(70, -170) * scale; }
  void draw(engine::Canvas& canvas) const {
    const Color bone(0.45f, 0.45f, 0.52f, 1.0f);
    const Vec2 chest = Vec2(4, -165) * scale;
    canvas.draw_line(Vec2(-20, 0) * scale, Vec2(0, -110) * scale, bone, 2.0);
    canvas.draw_line(Vec2(22, 0) * scale, Vec2(0, -110) * scale, bone, 2.0);
    canvas.draw_line(Vec2(0, -110) * scale, chest, bone, 2.0);
    canvas.draw_line(chest, back_wrist(), bone, 2.0);
    canvas.draw_line(chest, front_wrist(), bone, 2.0);
    canvas.draw_line(front_wrist(), tip(), bone, 2.0);
    canvas.draw_circle(head(), 18 * scale, bone);
  }
};

class FigureContactSheet : public FamiliarSheets {};

TEST_F(FigureContactSheet, WritesEmblemsAndFamiliarsToAPictureForReview) {
  put_sheets();
  put_own_pictures();
  const engine::Image sheet = test::write_sheet("figure_contact_sheet.png", [](engine::Canvas& canvas) {
    // Emblems: 12 columns x 8 rows of 160 x 120; every hero four times
    // (p 0.5, p 1, then the same quiet).
    const Stick stick{0.4};
    int cell = 0;
    for (const std::string_view hero : GameDatabase::HERO_ORDER) {
      for (const bool quiet : {false, true}) {
        for (const double p : {0.5, 1.0}) {
          const Vec2 feet((cell % 12) * 160 + 80, (cell / 12) * 120 + 112);
          canvas.push_transform(Transform2D::translation(feet));
          stick.draw(canvas);
          HeroVictory::paint(canvas, hero, p, stick.scale, stick.head(), stick.back_wrist(),
                             stick.front_wrist(), stick.tip(), quiet);
          canvas.pop_transform();
          ++cell;
        }
      }
    }

    // Familiars along the bottom: six units in four states each.
    const Color accent(0.47f, 0.9f, 1.0f, 1.0f);
    const std::array<Value, 6> units = {
        Value{{"uid", 1}, {"familiar", "ignis"}, {"source_key", "_familiar"}, {"familiar_type", "fly"}},
        Value{{"uid", 2}, {"familiar", "kage"}, {"source_key", "_familiar"}, {"familiar_type", "run"}},
        Value{{"uid", 3}, {"familiar", "vlad"}, {"source_key", "echo_card"}, {"familiar_type", "run"}},
        Value{{"uid", 4}, {"familiar", "nyxar"}, {"source_key", "_familiar"}, {"familiar_type", "float"}},
        Value{{"uid", 5}, {"familiar", "selene"}, {"source_key", "_familiar"}, {"familiar_type", "run"}},
        Value{{"uid", 6}, {"familiar", "nobody"}}};
    struct State {
      double strike;
      double fallen;
    };
    constexpr std::array<State, 4> STATES = {State{0.0, 0.0}, State{0.8, 0.0}, State{0.0, 0.5},
                                             State{0.0, 1.0}};
    int slot = 0;
    for (const Value& unit : units) {
      for (const State& state : STATES) {
        canvas.push_transform(Transform2D::translation(Vec2(slot * 80 + 40, 1070)));
        FamiliarView::paint(canvas, unit, accent, 0.7, state.strike, state.fallen);
        canvas.pop_transform();
        ++slot;
      }
    }
  });
  // Every emblem paints more than its stick figure alone, here drawn in an
  // empty cell of its own for comparison.
  const engine::Image bare = test::write_sheet("figure_contact_sheet_stick.png", [](engine::Canvas& canvas) {
    canvas.push_transform(Transform2D::translation(Vec2(80, 112)));
    Stick{0.4}.draw(canvas);
    canvas.pop_transform();
  });
  const int stick = test::painted_pixels(bare, engine::Rect2i(0, 0, 160, 120));
  std::vector<test::SheetCell> emblems;
  for (int cell = 0; cell < 96; ++cell) {
    emblems.push_back({std::string(GameDatabase::HERO_ORDER[static_cast<std::size_t>(cell / 4)]) + " emblem " +
                           std::to_string(cell % 4),
                       engine::Rect2i((cell % 12) * 160, (cell / 12) * 120, 160, 120)});
  }
  test::expect_painted(sheet, emblems, stick + 150);
  // The five familiars from sheets, in each of their four states.
  std::vector<test::SheetCell> familiars;
  for (int slot = 0; slot < 20; ++slot) {
    familiars.push_back({"familiar " + std::to_string(slot / 4) + " state " + std::to_string(slot % 4),
                         engine::Rect2i(slot * 80, 980, 80, 100)});
  }
  test::expect_painted(sheet, familiars, 300);
}

}  // namespace
}  // namespace velkor
