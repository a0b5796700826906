// The per-hero tables of the figures: every hero of the catalogue has its
// own row (a misspelt id would silently fall back to ignis), and rows hold
// the numbers they were given.
#include <gtest/gtest.h>

#include <array>

#include "arena/body_motion.h"
#include "arena/duel_motion.h"
#include "arena/hero_victory.h"
#include "arena/run_cycle.h"
#include "arena/strike_trails.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

TEST(HeroTables, EveryHeroHasItsOwnRow) {
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    EXPECT_TRUE(DuelMotion::PROFILES.find(hero)) << hero;
    EXPECT_TRUE(RunCycle::PROFILE.find(hero)) << hero;
    EXPECT_TRUE(BodyMotion::STYLE.find(hero)) << hero;
    EXPECT_TRUE(HeroVictory::POSES.find(hero)) << hero;
    EXPECT_TRUE(StrikeTrails::tint(hero)) << hero;
    EXPECT_TRUE(HeroVictory::has_design(hero)) << hero;
  }
  EXPECT_FALSE(DuelMotion::PROFILES.find("nobody"));
  EXPECT_EQ(&DuelMotion::PROFILES.row("nobody"), &DuelMotion::PROFILES.row("ignis"));
}

TEST(HeroTables, RowsHoldTheirNumbers) {
  const auto& iskra_route = DuelMotion::PROFILES.row("iskra");
  EXPECT_EQ(iskra_route[DuelMotion::REST_MELEE], 178);
  EXPECT_EQ(iskra_route[DuelMotion::REST_RANGED], 153);
  EXPECT_EQ(iskra_route[DuelMotion::COIL_PEAK], 0.61);
  EXPECT_EQ(iskra_route[DuelMotion::RETURN_TIME], 0.47);
  EXPECT_EQ(iskra_route[DuelMotion::FLIGHT_TIME], 0.162);
  EXPECT_EQ(iskra_route[DuelMotion::FRONT_TILT], 22);
  EXPECT_EQ(iskra_route[DuelMotion::BACK_TILT], -13);
  EXPECT_EQ(RunCycle::PROFILE.row("morwen"), (RunCycle::Row{3.98, 5.6, 4.2, 2.28, 3.5, 6}));
  EXPECT_EQ(BodyMotion::STYLE.row("ragnar"), (BodyMotion::Row{11.2, 13.4, 8.7, 12.7, 8.5, 6.6, 20}));
  EXPECT_EQ(HeroVictory::POSES.row("pest"), (HeroVictory::Row{-8, -5, -10, -30, -6, 6, 12, -2, 0.54}));
  EXPECT_EQ(*StrikeTrails::tint("ragnar"), *engine::Color::from_html("ff475e"));
}

}  // namespace
}  // namespace velkor
