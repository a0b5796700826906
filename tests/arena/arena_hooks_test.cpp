/*
 * Checks the points where the arena lets its parts be replaced: the figure kit, the fighter notes
 * and the rune painter. Each is installed by a scope object, and a scope given null leaves the
 * built-in kit, or no notes and no rune. The tests look at the answer with nothing installed, then
 * install a recording function and ask again.
 */
#include <gtest/gtest.h>

#include "arena/arena_harness.h"
#include "arena/hero_rig_figure.h"
#include "engine/recording_backend.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using engine::Vec2;

TEST(ArenaHooks, TheDefaultKitMakesHeroRigFigures) {
  // The null scope selects the default kit, whatever was installed before.
  const ArenaHooks::FiguresScope rig(nullptr);
  auto& kit = ArenaHooks::figures();
  EXPECT_EQ(kit.figure("kage", nullptr, 261), nullptr);  // no art, no figure
  auto made = kit.figure("kage", rig_test::banded(300, 300), 261);
  ASSERT_NE(made, nullptr);
  auto* figure = dynamic_cast<HeroRigFigure*>(made.get());
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->hero(), "kage");
  EXPECT_DOUBLE_EQ(figure->extent().y, 261.0);
  figure->face_opponent(true, 1);
  figure->gait_settle(-1);
  EXPECT_EQ(figure->gait_facing(), -1);
  // Only the range of the home distance is checked, not its exact value.
  EXPECT_GE(figure->route_home(), 130.0);
  EXPECT_LE(figure->route_home(), 293.0);
  EXPECT_DOUBLE_EQ(figure->route_profile()[6], 0.092);  // kage's basic flight
  EXPECT_EQ(figure->route_elevation(), 0.0);
  figure->tick(0.0, 0.0, 1.0, 0.0, false);
  EXPECT_TRUE(figure->strike(false, false, false, 0.1, 0.0, Vec2(150, 0), false));
  EXPECT_TRUE(figure->route_active());
  // The number of the variant moves on with accepted strikes.
  EXPECT_EQ(figure->variant(), 1);  // the first accepted strike
  EXPECT_EQ(kit.preview_figure("kage"), nullptr);
}

TEST(ArenaHooks, NotesAndRunesAnswerEmptyUntilInstalled) {
  ArenaHarness h("ignis", "morwen", 61);
  const ArenaHooks::NotesScope none(nullptr);
  const ArenaHooks::RuneScope no_rune(nullptr);
  h.view->prepare_fighter_notes({});
  ASSERT_EQ(h.view->_fighter_notes.size(), 2u);
  // There is still one note per side, only blank, so callers can index it by side.
  EXPECT_EQ(h.view->_fighter_notes[0], FighterNote{});
  std::vector<std::string> asked;
  // Notes which hero was asked for and hands the first blocked school back as the upgrade. The
  // empty case is tested first because blocked[0] needs an element.
  const ArenaHooks::NotesScope asking([&](std::string_view hero, const std::vector<std::string>& blocked) {
    asked.emplace_back(hero);
    return FighterNote{"Сила", blocked.empty() ? "" : blocked[0], "Шутка"};
  });
  h.view->prepare_fighter_notes({"ice"});
  // One question per side, side 0 first.
  EXPECT_EQ(asked, (std::vector<std::string>{h.engine.sides[0].hero_id, h.engine.sides[1].hero_id}));
  EXPECT_EQ(h.view->_fighter_notes[1].upgrade, "ice");
  int drawn = 0;
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  ArenaHooks::rune(canvas, Vec2(), 10, "stormfire", SchoolCounts{});  // nothing installed: nothing drawn
  const ArenaHooks::RuneScope counting(
      [&](engine::Canvas&, Vec2, double, std::string_view, const SchoolCounts&, double) { ++drawn; });
  // The same call as above, now counted. The total of 1 shows that the earlier call was not kept
  // and replayed.
  ArenaHooks::rune(canvas, Vec2(), 10, "stormfire", SchoolCounts{});
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace velkor
