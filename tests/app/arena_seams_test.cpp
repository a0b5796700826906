#include "app/arena_seams.h"

#include <gtest/gtest.h>

#include "arena/arena_hooks.h"
#include "screens/hero_notes.h"

namespace velkor {
namespace {

TEST(ArenaSeams, TheInspectionReadsTheHeroNotes) {
  ArenaSeams::install();
  const std::vector<std::string> blocked = {"fire", "ice"};
  const HeroNote expected = HeroNotes::describe("ignis", blocked);
  const FighterNote note = ArenaHooks::notes("ignis", blocked);
  EXPECT_FALSE(note.strength.empty());
  EXPECT_EQ(note.strength, expected.strength);
  EXPECT_EQ(note.upgrade, expected.upgrade);
  EXPECT_EQ(note.quip, expected.quip);
  EXPECT_EQ(ArenaHooks::notes("nobody", {}), FighterNote{});
  ArenaHooks::reset();
}

}  // namespace
}  // namespace velkor
