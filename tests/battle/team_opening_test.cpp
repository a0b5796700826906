// The opening school a seat shows its allies.
#include "battle/team_opening.h"

#include <gtest/gtest.h>

#include "battle/rich_seats.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

TEST(TeamOpeningTest, HitSchoolOfStrikingCardsOnly) {
  struct Case {
    BuildEntry entry;
    std::string school;
  };
  const Case cases[] = {
      {owned("fire_ember", 1), "fire"},          // damage on the enemy
      {owned("storm_spark", 2), "lightning"},    // chain damage
      {owned("light_barrier", 1), ""},           // shield and heal on self
      {owned("no_such_card", 1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TeamOpening::hit_school(c.entry), c.school) << c.entry.id;
}

TEST(TeamOpeningTest, ForkedEntryAnswersWhatItsForkDoes) {
  for (int branch : {1, 2}) {
    const BuildEntry entry = owned("storm_spark", 3, branch, 2);
    const ForkPaths::GrownCard grown = ForkPaths::grown(entry.id, 3, branch, 2);
    bool strikes = false;
    for (const ActionRecord& action : grown.actions) {
      strikes = strikes || ((action.type == "damage" || action.type == "chain") && action.target == "enemy");
    }
    EXPECT_EQ(TeamOpening::hit_school(entry), strikes ? grown.record->school : std::string()) << branch;
  }
}

}  // namespace
}  // namespace velkor
