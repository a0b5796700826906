/*
 * Checks that the arena's hooks reach the hero notes and the rune painter through an ArenaSeams
 * object. The notes are compared with their source, and the painter is judged by the number of
 * recorded draw commands before, during and after the object's life.
 */
#include "app/arena_seams.h"

#include <gtest/gtest.h>

#include "arena/arena_hooks.h"
#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"
#include "screens/hero_notes.h"

namespace velkor {
namespace {

TEST(ArenaSeams, TheInspectionReadsTheHeroNotes) {
  const ArenaSeams seams;
  const std::vector<std::string> blocked = {"fire", "ice"};
  const HeroNote expected = HeroNotes::describe("ignis", blocked);
  const FighterNote note = ArenaHooks::notes("ignis", blocked);
  // Without this, two empty notes would also count as equal.
  EXPECT_FALSE(note.strength.empty());
  EXPECT_EQ(note.strength, expected.strength);
  EXPECT_EQ(note.upgrade, expected.upgrade);
  EXPECT_EQ(note.quip, expected.quip);
  EXPECT_EQ(ArenaHooks::notes("nobody", {}), FighterNote{});
}

TEST(ArenaSeams, TheArenaDrawsTheComboRune) {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  // Each call records into a list of its own, so the counts don't add up from one recipe to the
  // next.
  auto drawn = [&canvas](std::string_view recipe) {
    engine::DrawCommand::List list;
    canvas.begin_record(list);
    ArenaHooks::rune(canvas, engine::Vec2(200, 300), 21, recipe, {{"fire", 4}, {"lightning", 2}});
    canvas.end_record();
    return list.commands().size();
  };
  EXPECT_EQ(drawn("stormfire"), 0u) << "no painter before start-up";
  {
    const ArenaSeams seams;
    EXPECT_GT(drawn("stormfire"), 0u);
    // The painter is installed here, so the zero comes from the unknown recipe.
    EXPECT_EQ(drawn("no_such_combo"), 0u);
  }
  EXPECT_EQ(drawn("stormfire"), 0u) << "the painter goes with the seams";
}

}  // namespace
}  // namespace velkor
