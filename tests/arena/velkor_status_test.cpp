/*
 * Checks the status art drawn over a fighter by recognising each piece from the shape of its
 * recorded commands. Tests fill a Held with control, dots and health, call draw() with a shield, a
 * time and the compact and reduced flags, then count what appeared. The shield's angle is checked
 * as a plain value, and the number plates by their shapes and sizes.
 */
#include "arena/velkor_status.h"

#include <gtest/gtest.h>

#include <cmath>

#include "arena/hud_recording.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Vec2;

class VelkorStatusArt : public HudRecording {
 protected:
  // Counts of what the art drew: stars, ice crystals, skull badges, shield arcs, embers.
  struct Seen {
    int stars = 0, crystals = 0, skulls = 0, arcs = 0, embers = 0;
  };
  // Counts start from zero on each call and cover the whole current recording. The shapes are
  // matched by exact point counts and radii, so a change to the art's measures needs the same
  // change here.
  Seen seen() {
    Seen s;
    for (const DrawCommand* c : of(DrawKind::polygon)) {
      if (list.points(*c).size() == 10) ++s.stars;
      // Alpha tells the crystals from other triangles in the same ice colour; it gets a tolerance,
      // while red and blue are compared exactly.
      if (c->color.r == VelkorStatus::ICE.r && c->color.b == VelkorStatus::ICE.b &&
          list.points(*c).size() == 3 && std::abs(c->color.a - 0.5f) < 1e-3) {
        ++s.crystals;
      }
    }
    for (const DrawCommand* c : of(DrawKind::circle)) {
      if (c->radius == 12) ++s.skulls;
    }
    for (const DrawCommand* c : of(DrawKind::arc)) {
      // The width test leaves out thinner arcs of the same radius.
      if (c->radius == 101 && c->width > 10) ++s.arcs;
    }
    // Any line counts as an ember, so the number has meaning only in scenes where no other art
    // draws lines.
    s.embers = static_cast<int>(of(DrawKind::line).size());
    return s;
  }
};

TEST_F(VelkorStatusArt, CombinationsDrawTheirArt) {
  VelkorStatus::Held held;
  held.max_hp = 100;
  held.control_type = "freeze";
  held.control_remaining = 1;
  held.dots = {{"poison", 2}, {"poison", 3}};
  VelkorStatus::draw(canvas, held, 265, 20, 1.3, false, false);
  Seen s = seen();
  EXPECT_EQ(s.crystals, 2);
  EXPECT_EQ(s.stars, 0) << "freeze replaces the stars";
  EXPECT_EQ(s.arcs, 1);
  EXPECT_EQ(s.skulls, 1) << "two poison dots draw one venom art";

  restart();
  // control_remaining is still 1 from the first half, so the stun is active, while both dots now
  // have no time left.
  held.control_type = "stun";
  held.dots = {{"poison", 0}, {"burn", 0}};
  VelkorStatus::draw(canvas, held, 265, 0, 1.3, false, false);
  s = seen();
  EXPECT_EQ(s.stars, 3);
  EXPECT_EQ(s.crystals, 0);
  EXPECT_EQ(s.skulls, 0) << "a poison with no time left draws nothing";
  EXPECT_EQ(s.embers, 0);
}

TEST_F(VelkorStatusArt, FlamesAndCompactForm) {
  VelkorStatus::Held held;
  held.dots = {{"burn", 1}};
  VelkorStatus::draw(canvas, held, 265, 0, 0.7, false, false);
  EXPECT_EQ(of(DrawKind::line).size(), 9u);
  restart();
  VelkorStatus::draw(canvas, held, 265, 0, 0.7, true, false);
  EXPECT_EQ(of(DrawKind::line).size(), 4u);
  restart();
  VelkorStatus::draw(canvas, held, 265, 0, 0.7, false, true);
  EXPECT_TRUE(end().empty()) << "no flames under reduced effects";
}

// Under reduced effects the time is ignored: at 4.2 the first star's first point lies where the
// moving art has it at time 0.
TEST_F(VelkorStatusArt, ReducedArtStandsStill) {
  VelkorStatus::Held held;
  held.control_type = "stun";
  held.control_remaining = 1;
  VelkorStatus::draw(canvas, held, 265, 0, 0.0, false, false);
  const Vec2 still = list.points(*of(DrawKind::polygon)[0])[0];
  restart();
  VelkorStatus::draw(canvas, held, 265, 0, 4.2, false, true);
  const Vec2 reduced = list.points(*of(DrawKind::polygon)[0])[0];
  EXPECT_DOUBLE_EQ(still.x, reduced.x);
  EXPECT_DOUBLE_EQ(still.y, reduced.y);
}

TEST(VelkorStatusShield, ArcWidensWithTheShieldUpToThirtyPercent) {
  EXPECT_DOUBLE_EQ(VelkorStatus::shield_half_angle(0.3), 1.12);
  EXPECT_DOUBLE_EQ(VelkorStatus::shield_half_angle(0.9), 1.12);
  EXPECT_NEAR(VelkorStatus::shield_half_angle(0.01), 0.83, 1e-9);
}

using VelkorStatusPlate = HudRecording;

TEST_F(VelkorStatusPlate, CriticalGetsTheSlantedPlateOthersTheEdgedBox) {
  VelkorStatus::number_plate(canvas, Vec2(100, 100), "КРИТ 120", 30, 80, Color::white(), 1);
  const auto plates = of(DrawKind::polygon);
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_EQ(list.points(*plates[0]).size(), 5u);
  EXPECT_EQ(of(DrawKind::line).size(), 5u);  // two edges, three speed strokes

  restart();
  const Color ward(0.4f, 0.9f, 1.0f, 1.0f);
  VelkorStatus::number_plate(canvas, Vec2(100, 100), "Щит 40", 30, 80, ward, 0.5);
  const auto boxes = of(DrawKind::rect);
  ASSERT_EQ(boxes.size(), 2u);
  // Half the text's 80 px plus a 7 px margin, on both sides: 94 px. The second rectangle is the 3
  // px coloured edge, whose alpha follows the last argument.
  EXPECT_DOUBLE_EQ(boxes[0]->rect.size.x, 2 * (40 + 7));
  EXPECT_DOUBLE_EQ(boxes[1]->rect.size.x, 3);
  expect_color(boxes[1]->color, ward.with_alpha(0.5f));
  EXPECT_TRUE(of(DrawKind::polygon).empty());
}

}  // namespace
}  // namespace velkor
