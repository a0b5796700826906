/*
 * Checks how GameDatabase turns the schools of a build into combinations. A build is reduced to
 * counts per school, the counts unlock recipes and formations, one of the unlocked ids becomes
 * active, and formation_goal reports what a formation still lacks. The lookups by id and the
 * grimoire helpers are covered as well. Names and goal texts are compared exactly, so rewording
 * them in the catalog means updating the expected strings here.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalog/game_database.h"
#include "catalog_test_support.h"

namespace velkor {
namespace {

using DB = GameDatabase;
using catalog_test::build_of;
using catalog_test::entry;
using Ids = std::vector<std::string>;

TEST(CombinationsTest, TablesInOrderWithRingOfSchoolPairs) {
  // The list holds the ten recipes first and the three formations last. Lookups that return
  // several ids answer in this order too, as the cases further down show.
  EXPECT_EQ(DB::recipe_ids(), (Ids{"stormfire", "flash", "crimson", "second_life", "garden", "violet", "echo",
                                   "winter", "dawn", "sun", "balance", "prism", "mastery"}));
  const std::vector<std::string> ring = {"fire",   "lightning", "shadow", "blood",   "necro",
                                         "poison", "velkor",    "ice",    "tactics", "light"};
  const auto& recipes = DB::recipes();
  // Asserted, not just expected, because the loop indexes ring, which has ten entries, by recipe
  // position.
  ASSERT_EQ(recipes.size(), 10u);
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    EXPECT_EQ(recipes[i].schools[0], ring[i]) << recipes[i].id;
    // The modulo closes the ring: for the last recipe i is 9, (9 + 1) % 10 is 0, and so light
    // pairs with fire.
    EXPECT_EQ(recipes[i].schools[1], ring[(i + 1) % ring.size()]) << recipes[i].id;
    EXPECT_GT(recipes[i].cooldown, 0);
    EXPECT_FALSE(recipes[i].desc.empty());
    EXPECT_FALSE(recipes[i].counter.empty());
  }
  for (const FormationRecord& formation : DB::formations()) {
    EXPECT_EQ(formation.cooldown, 0);
    EXPECT_FALSE(formation.desc.empty());
    EXPECT_FALSE(formation.counter.empty());
    // Formations and recipes share one id list but stay separate kinds: a formation has no
    // cooldown and has_recipe denies it.
    EXPECT_FALSE(DB::has_recipe(formation.id));
  }
}

TEST(CombinationsTest, InfoAndShapeLookups) {
  EXPECT_TRUE(DB::recipe_info("").empty());
  EXPECT_TRUE(DB::recipe_info("storm").empty());
  EXPECT_EQ(DB::recipe_info("prism").name, "Призма");
  EXPECT_EQ(DB::recipe_info("violet").name, "Фиолетовый яд");
  EXPECT_EQ(DB::recipe_info("violet").cooldown, 5);
  // An empty id still gets the common shape, so a caller can't use recipe_shape to tell whether a
  // recipe exists.
  EXPECT_EQ(DB::recipe_shape(""), "4 + 2");
  EXPECT_EQ(DB::recipe_shape("violet"), "4 + 2");
  EXPECT_EQ(DB::recipe_shape("prism"), "2 + 2 + 2");
  EXPECT_EQ(DB::recipe_shape("balance"), "3 + 3");
  EXPECT_EQ(DB::recipe_shape("mastery"), "6");
  EXPECT_EQ(DB::formation("prism").groups, 3);
  EXPECT_EQ(DB::formation("prism").threshold, 2);
  // The lookups don't cross over: formation answers empty for a recipe id, and recipe answers
  // empty for a formation id, while recipe_info above knows both.
  EXPECT_TRUE(DB::formation("violet").empty());
  EXPECT_TRUE(DB::recipe("prism").empty());
}

TEST(CombinationsTest, AvailableRecipesByCounts) {
  struct Case {
    std::vector<std::pair<std::string, int>> counts;
    Ids unlocked;
  };
  // A recipe needs four cards of one of its schools and two of the other, either way round.
  // Balance needs two schools with three each, prism three schools with two each, and mastery six
  // cards of one school. Four fire and four lightning therefore unlock both stormfire and balance,
  // but three and three give only balance.
  const Case cases[] = {
      {{{"fire", 1}, {"lightning", 1}}, {}},
      {{{"fire", 2}}, {}},
      {{{"fire", 4}, {"lightning", 2}}, {"stormfire"}},
      {{{"fire", 4}, {"lightning", 2}, {"ice", 2}}, {"stormfire", "prism"}},
      {{{"fire", 2}, {"lightning", 4}}, {"stormfire"}},
      {{{"fire", 3}, {"lightning", 3}}, {"balance"}},
      {{{"fire", 4}, {"lightning", 4}}, {"stormfire", "balance"}},
      {{{"shadow", 4}, {"blood", 2}, {"lightning", 2}}, {"flash", "crimson", "prism"}},
      {{{"fire", 6}}, {"mastery"}},
      {{{"poison", 2}, {"ice", 2}, {"light", 2}}, {"prism"}},
      {{{"poison", 5}, {"velkor", 1}}, {}},
  };
  for (const Case& c : cases) {
    const auto build = build_of(c.counts);
    EXPECT_EQ(DB::available_recipes(build), c.unlocked) << build.size();
    // The overload that takes plain ids must agree with the one for builds; these cards have no
    // echo, so nothing is lost by dropping the rest of the entry.
    Ids ids;
    for (const BuildEntry& card : build) ids.push_back(card.id);
    EXPECT_EQ(DB::available_recipes(ids), c.unlocked);
  }
}

TEST(CombinationsTest, EchoSchoolCountsTowardCombinations) {
  // Five fire cards fall one short of mastery, and the echo of the ice card supplies the sixth.
  auto build = build_of({{"fire", 5}});
  build.push_back(entry("ice_shard", 3, "fire"));  // its echo is fire
  EXPECT_EQ(DB::available_recipes(build), (Ids{"mastery"}));
  // An echo adds its school without taking away the card's own: fire stays at six, so mastery
  // holds, while ice rises to one.
  auto mixed = build_of({{"fire", 6}});
  mixed[0].star = 3;
  mixed[0].echo = "ice";
  EXPECT_EQ(DB::school_counts(mixed).of("ice"), 1);
  EXPECT_EQ(DB::available_recipes(mixed), (Ids{"mastery"}));
}

TEST(CombinationsTest, ActiveRecipeKeepsAStillUnlockedChoice) {
  // A choice stands only while the build unlocks it. Otherwise the first unlocked id is used, and
  // with nothing unlocked the answer is an empty string.
  const auto both = build_of({{"fire", 4}, {"lightning", 2}, {"ice", 2}});  // stormfire, prism
  EXPECT_EQ(DB::active_recipe(both, "prism"), "prism");
  EXPECT_EQ(DB::active_recipe(both, ""), "stormfire");
  EXPECT_EQ(DB::active_recipe(both, "balance"), "stormfire");
  EXPECT_EQ(DB::active_recipe(both, "nonsense"), "stormfire");
  const auto only_recipe = build_of({{"fire", 2}, {"lightning", 4}});
  EXPECT_EQ(DB::active_recipe(only_recipe, "prism"), "stormfire");
  EXPECT_EQ(DB::active_recipe(build_of({{"fire", 2}}), "prism"), "");
  EXPECT_EQ(DB::active_recipe({}, "stormfire"), "");
}

TEST(CombinationsTest, ActiveRecipeFromHeldCountsAnswersAsFromTheBuild) {
  const std::vector<std::vector<BuildEntry>> builds = {build_of({{"fire", 4}, {"lightning", 2}, {"ice", 2}}),
                                                       build_of({{"fire", 2}, {"lightning", 4}}),
                                                       build_of({{"fire", 3}, {"ice", 3}}),
                                                       build_of({{"fire", 6}}),
                                                       build_of({{"fire", 2}}),
                                                       {}};
  for (const auto& build : builds) {
    const SchoolCounts counts = DB::school_counts(build);
    // Covers no choice, choices that some builds unlock and others don't, and an unknown id, so
    // the fallback is compared on both paths.
    for (const char* chosen : {"", "prism", "stormfire", "balance", "mastery", "nonsense"}) {
      EXPECT_EQ(DB::active_recipe(build, counts, chosen), DB::active_recipe(build, chosen))
          << build.size() << " " << chosen;
    }
  }
}

TEST(CombinationsTest, FormationGoalWorkedExamples) {
  const Ids fire_ice_poison = {"fire", "ice", "poison"};
  // Fire leads with 3, and ice wins the tie with poison by coming first in the list. Fire lacks
  // nothing and ice lacks 2, so needed is 2. Poison is useful as well, since one more card would
  // put it ahead of ice.
  const FormationGoal balance =
      DB::formation_goal("balance", SchoolCounts{{"fire", 3}, {"ice", 1}, {"poison", 1}}, fire_ice_poison);
  EXPECT_EQ(balance.name, "Равновесие");
  EXPECT_EQ(balance.pair, (Ids{"fire", "ice"}));
  EXPECT_EQ(balance.targets, (std::vector<int>{3, 3}));
  EXPECT_EQ(balance.needed, 2);
  EXPECT_EQ(balance.useful, (Ids{"ice", "poison"}));
  EXPECT_EQ(balance.text, "Огонь 3/3  +  Лёд 1/3");
  EXPECT_FALSE(balance.either);

  EXPECT_TRUE(DB::formation_goal("violet", {}, fire_ice_poison).empty());

  const Ids fire = {"fire"};
  // A school with no cards yet is shown as "Любая" in the text, although pair still names it.
  const FormationGoal mastery = DB::formation_goal("mastery", {}, fire);
  EXPECT_EQ(mastery.pair, fire);
  EXPECT_EQ(mastery.needed, 6);
  EXPECT_EQ(mastery.text, "Любая 0/6");
  EXPECT_EQ(mastery.useful, fire);

  // The last argument is the pool of cards still to be had. Zero held plus two in the pool can't
  // reach six, so needed becomes -1 and the lists are empty, but the name remains.
  const FormationGoal starved = DB::formation_goal("mastery", {}, fire, SchoolCounts{{"fire", 2}});
  EXPECT_EQ(starved.text, "Не хватает доступных школ");
  EXPECT_EQ(starved.needed, -1);
  EXPECT_TRUE(starved.pair.empty());
  EXPECT_TRUE(starved.useful.empty());
  EXPECT_EQ(starved.name, "Мастерство");
}

TEST(CombinationsTest, FormationGoalOrdersSkipsAndCompletes) {
  // Unknown and repeated keys are skipped; equal counts keep their order.
  const Ids schools = {"storm", "ice", "fire", "ice", "light", "poison"};
  // Fire has its 2, while light and poison lack one each, so needed is 2. Ice has none and ranks
  // fourth, which leaves it out of pair and useful.
  const FormationGoal prism =
      DB::formation_goal("prism", SchoolCounts{{"fire", 2}, {"light", 1}, {"poison", 1}}, schools);
  EXPECT_EQ(prism.pair, (Ids{"fire", "light", "poison"}));
  EXPECT_EQ(prism.needed, 2);
  EXPECT_EQ(prism.text, "Огонь 2/2  +  Свет 1/2  +  Яд 1/2");
  EXPECT_EQ(prism.useful, (Ids{"light", "poison"}));

  const FormationGoal done =
      DB::formation_goal("balance", SchoolCounts{{"fire", 4}, {"ice", 3}}, Ids{"ice", "fire"});
  EXPECT_EQ(done.pair, (Ids{"fire", "ice"}));
  EXPECT_EQ(done.needed, 0);
  EXPECT_EQ(done.text, "Сочетание собрано");
  EXPECT_TRUE(done.useful.empty());

  // A pool that can still fill the threshold keeps a school eligible.
  const FormationGoal pooled =
      DB::formation_goal("balance", SchoolCounts{{"fire", 1}}, Ids{"fire", "ice", "poison"},
                         SchoolCounts{{"fire", 2}, {"ice", 1}, {"poison", 0}});
  EXPECT_EQ(pooled.text, "Не хватает доступных школ");
  // With three ice cards in the pool both schools can reach 3; needed is (3 - 1) + (3 - 0) = 5.
  const FormationGoal fed =
      DB::formation_goal("balance", SchoolCounts{{"fire", 1}}, Ids{"fire", "ice", "poison"},
                         SchoolCounts{{"fire", 2}, {"ice", 3}});
  EXPECT_EQ(fed.pair, (Ids{"fire", "ice"}));
  EXPECT_EQ(fed.text, "Огонь 1/3  +  Любая 0/3");
  EXPECT_EQ(fed.needed, 5);
}

TEST(CombinationsTest, ActiveSchoolsAndGrimoire) {
  EXPECT_EQ(DB::active_school_count(Ids{}), 0);
  const Ids mixed = {"fire_ember", "fire_cinder_step", "ice_rime", "poison_dart", "shadow_veil", "unknown"};
  // Four school prefixes count as only two active schools, so holding a card isn't enough to make
  // its school active.
  EXPECT_EQ(DB::active_school_count(mixed), 2);
  struct Case {
    std::string_view id;
    std::string school;
  };
  const Case cases[] = {
      {"fire_ember", "fire"}, {"fire_blast", ""},   {"fire_meteor", ""},
      {"ice_freeze", ""},     {"tactics_stun", ""}, {"ice_shard", "ice"},
      {"shadow_veil", ""},    {"nonsense", ""},     {"velkor_bolt", "velkor"},
  };
  for (const Case& c : cases) EXPECT_EQ(DB::grimoire_school(c.id), c.school) << c.id;

  // Repeating one id doesn't make a pair; the cards must be distinct.
  EXPECT_TRUE(DB::grimoire_pairs(Ids{"fire_ember", "fire_ember"}).empty());
  // The answer lists fire before ice although an ice card comes first in the input.
  EXPECT_EQ(DB::grimoire_pairs(Ids{"ice_shard", "fire_ember", "fire_blast", "fire_inferno_orb", "ice_bulwark",
                                   "fire_anvil", "ice_comet"}),
            (Ids{"fire", "ice"}));
  // fire_meteor and ice_freeze have no grimoire school, as the cases above show, so each school is
  // left with a single card.
  EXPECT_TRUE(DB::grimoire_pairs(Ids{"fire_ember", "fire_meteor", "ice_freeze", "ice_shard"}).empty());
  EXPECT_EQ(DB::grimoire_pairs(build_of({{"light", 3}})), (Ids{"light"}));
}

}  // namespace
}  // namespace velkor
