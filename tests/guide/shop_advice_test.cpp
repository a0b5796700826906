/*
 * Checks how school counts become a combo goal, and how that goal becomes shop picks, a next step
 * and a preview of an offer. The first tests pass plain counts, open schools and pool sizes, so
 * each route can be worked out by hand. The session tests fill a seat with cards and offers, let
 * plan build a route, and hand that route to next_step and finishing_card. A route describes the
 * seat at the time of planning, so a changed build calls for a new plan.
 */
#include "guide/shop_advice.h"

#include "core/utf8.h"
#include "guide_fixture.h"

namespace velkor {
namespace {

using test::GuideFixture;

// Stands for a table where no school is closed.
const std::vector<std::string> ALL_SCHOOLS(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());

// The goal tests read school ids and names from this recipe instead of fixing them, so they follow
// the catalog.
const RecipeRecord& first_recipe() { return GameDatabase::recipes().front(); }

// Counts the points short of 4 + 2, taking the cheaper way round. For 3 and 3 one more point makes
// 4 + 3; for 1 and 4 the second school is the larger one, so only 1 is missing, not 3. Surplus
// points never make the result negative, as 6 and 5 show.
TEST(ShopAdviceTest, MissingPoints) {
  EXPECT_EQ(ShopAdvice::missing(0, 0), 6);
  EXPECT_EQ(ShopAdvice::missing(3, 3), 1);
  EXPECT_EQ(ShopAdvice::missing(1, 4), 1);
  EXPECT_EQ(ShopAdvice::missing(6, 5), 0);
}

TEST(ShopAdviceTest, RecipeGoals) {
  const RecipeRecord& recipe = first_recipe();
  const std::string& a = recipe.schools[0];
  const std::string& b = recipe.schools[1];
  const std::string name_a = GameDatabase::school_name(a);
  const std::string name_b = GameDatabase::school_name(b);

  // At 3 + 3 a card of either school completes the goal, since the other already has its 2. That
  // is why both are useful and the route counts as reversible.
  const ComboRoute even = ShopAdvice::shop_goal(recipe.id, {{a, 3}, {b, 3}}, ALL_SCHOOLS);
  EXPECT_EQ(even.needed, 1);
  EXPECT_EQ(even.useful, (std::vector<std::string>{a, b}));
  EXPECT_TRUE(even.either);
  EXPECT_TRUE(even.reversible);
  EXPECT_EQ(even.text, name_a + " 3  +  " + name_b + " 3   ·   цель 4 + 2");

  // The pair puts the school aiming at four first, whatever the recipe's order: b has its 4, a has
  // 1 of 2, so only a card of a helps.
  const ComboRoute four_one = ShopAdvice::shop_goal(recipe.id, {{a, 1}, {b, 4}}, ALL_SCHOOLS);
  EXPECT_EQ(four_one.needed, 1);
  EXPECT_EQ(four_one.useful, (std::vector<std::string>{a}));
  EXPECT_EQ(four_one.text, name_b + "  4/4    +    " + name_a + "  1/2");
  EXPECT_EQ(four_one.pair, (std::vector<std::string>{b, a}));

  // The larger school cannot reach four from its pool, the smaller can: reversed.
  const ComboRoute reversed = ShopAdvice::shop_goal(recipe.id, {{a, 3}, {b, 1}}, ALL_SCHOOLS, {{a, 0}, {b, 10}});
  // By counts alone a would be the larger school, two cards short. With no a cards in the pool it
  // stays at 3, so b has to grow from 1 to 4, which takes three cards. The text shows a as 2/2
  // because progress is cut off at its target.
  EXPECT_EQ(reversed.pair, (std::vector<std::string>{b, a}));
  EXPECT_EQ(reversed.needed, 3);
  EXPECT_EQ(reversed.useful, (std::vector<std::string>{b}));
  EXPECT_FALSE(reversed.either);
  EXPECT_EQ(reversed.text, name_b + "  1/4    +    " + name_a + "  2/2");

  // With both pools empty neither way round can be finished, so the text reports the shortage
  // instead of progress.
  EXPECT_EQ(ShopAdvice::shop_goal(recipe.id, {{a, 1}}, ALL_SCHOOLS, {{a, 0}, {b, 0}}).text,
            "Недостаточно карт в запасе");
  const std::vector<std::string> without_a = {b};
  const ComboRoute closed = ShopAdvice::goal(recipe.id, {}, without_a);
  // A closed school makes the goal unreachable. It is marked by −1, which cannot be confused with
  // the 0 of a finished combo.
  EXPECT_EQ(closed.needed, -1);
  EXPECT_EQ(closed.text, "Школа закрыта · смените цель");
  // An unknown recipe id yields an empty route rather than an error.
  EXPECT_TRUE(ShopAdvice::goal("no_combo", {}, ALL_SCHOOLS).empty());
  EXPECT_EQ(ShopAdvice::goal(recipe.id, {{a, 4}, {b, 2}}, ALL_SCHOOLS).text, "Сочетание собрано");
}

TEST(ShopAdviceTest, SchoolBonusAndPurpose) {
  EXPECT_EQ(ShopAdvice::school_bonus("ice", 2), "Замедление на 2 с");
  // Three is not a tier, so it has no bonus text; an unknown school gives an empty string too.
  EXPECT_EQ(ShopAdvice::school_bonus("ice", 3), "");
  EXPECT_EQ(ShopAdvice::school_bonus("nothing", 2), "");
  // No phrase appears twice in the table, so a card put into another group shows up as a wrong
  // phrase for its id.
  const std::pair<const char*, const char*> purposes[] = {
      {"ice_freeze", "Заморозка"},   {"tactics_stun", "Оглушение"},     {"ice_shard", "Замедление"},
      {"light_barrier", "Щит и лечение"}, {"ice_bulwark", "Защита"},   {"necro_skeleton", "Призыв"},
      {"blood_cut", "Урон и лечение"}, {"storm_spark", "Цепной урон"},  {"storm_orb", "По всем врагам"},
      {"fire_ember", "Урон со временем"}, {"velkor_bolt", "Приток маны"}, {"shadow_dagger", "Урон"},
      {"shadow_veil", "Усиление"},
  };
  for (const auto& [id, text] : purposes) EXPECT_EQ(ShopAdvice::purpose(GameDatabase::skill(id)), text) << id;
}

// The session tests need a suite name of their own, because GoogleTest does not let TEST and
// TEST_F share one suite.
class ShopAdviceSession : public GuideFixture {};

TEST_F(ShopAdviceSession, PlanWeighsNeedPinAndRoom) {
  const RecipeRecord& recipe = first_recipe();
  own(cards(recipe.schools[0], 4));
  own(cards(recipe.schools[1], 1));
  const ComboRoute route = ShopAdvice::plan(game, "");
  EXPECT_EQ(route.id, recipe.id);
  EXPECT_EQ(route.needed, 1);
  EXPECT_FALSE(route.pinned);
  EXPECT_FALSE(route.fallback);

  // A pin outside reach of the free slots is still planned; unpinned it is dropped.
  const std::string far = "mastery";
  const ComboRoute pinned = ShopAdvice::plan(game, far);
  EXPECT_EQ(pinned.id, far);
  EXPECT_TRUE(pinned.pinned);
  // Two outcomes are accepted for this pin: the recipe stays pinned, or the route is marked as a
  // fallback.
  const ComboRoute other_pin = ShopAdvice::plan(game, GameDatabase::recipes()[1].id);
  EXPECT_TRUE(other_pin.pinned || other_pin.fallback);
}

TEST_F(ShopAdviceSession, PlanPicksTheOffersThatHelp) {
  const RecipeRecord& recipe = first_recipe();
  own(cards(recipe.schools[0], 4));
  own(cards(recipe.schools[1], 1));
  // The last argument of cards skips that many cards. Card 0 is owned already, so the helper is
  // card 1 and the expensive one is card 2.
  const std::string helper = cards(recipe.schools[1], 1, 1).front();
  const std::string expensive = cards(recipe.schools[1], 1, 2).front();
  offer({"tactics_stance", helper, expensive});
  seat().gold = 10;
  seat().shop_offers = [&] {
    std::vector<ShopOffer> row = seat().shop_offers;
    row[2].cost = 99;  // cannot be bought now
    return row;
  }();
  const ComboRoute route = ShopAdvice::plan(game, recipe.id);
  // Offers 1 and 2 both bring the missing school, but 10 gold does not cover a cost of 99, so only
  // index 1 is picked.
  EXPECT_EQ(route.picks, (std::vector<int>{1}));
  const std::string step = ShopAdvice::next_step(game, route);
  // Picks count from zero while the text counts from one, so index 1 is named as card 2.
  EXPECT_EQ(step.rfind("Карта 2 даст 4 + 2\n", 0), 0u) << step;
  // Four plus one owned points make 5 of 6, and this card adds the sixth. An offer that cannot be
  // paid for, or an index past the row, gives an empty result.
  EXPECT_EQ(ShopAdvice::finishing_card(game, route, 1).step, "5/6 → 6/6");
  EXPECT_TRUE(ShopAdvice::finishing_card(game, route, 2).empty());
  EXPECT_TRUE(ShopAdvice::finishing_card(game, route, 9).empty());
}

TEST_F(ShopAdviceSession, NextStepWithAFullBuild) {
  // One card of each of eight schools fills the places of level 5.
  for (std::size_t i = 0; i < 8; ++i) own(cards(GameDatabase::SCHOOL_ORDER[i], 1));
  seat().level = 5;
  const ComboRoute route = ShopAdvice::plan(game, "mastery");
  // The step texts below are about the mastery goal, so they mean nothing unless the pin survived
  // planning.
  ASSERT_TRUE(route.pinned);
  EXPECT_EQ(ShopAdvice::next_step(game, route), "Для нового навыка повысьте уровень");
  own(cards(GameDatabase::SCHOOL_ORDER[8], 1));
  seat().level = 6;
  // The build and level have changed since the first route, hence the new plan. With nine cards at
  // level 6 the advice is to replace a card instead of levelling up.
  EXPECT_EQ(ShopAdvice::next_step(game, ShopAdvice::plan(game, "mastery")), "Замените навык вне сочетания");
}

TEST_F(ShopAdviceSession, ClosesGoalNamesTheComboThatStaysActive) {
  const std::vector<RecipeRecord>& recipes = GameDatabase::recipes();
  // One combo already active, a second one a card away.
  const RecipeRecord* active = nullptr;
  const RecipeRecord* target = nullptr;
  // Looks for two recipes with no school in common, so that cards owned for one add no points to
  // the other. The first such pair is kept, and a recipe never pairs with itself because it shares
  // its own schools.
  for (const auto& a : recipes) {
    for (const auto& b : recipes) {
      const bool apart = a.schools[0] != b.schools[0] && a.schools[0] != b.schools[1] &&
                         a.schools[1] != b.schools[0] && a.schools[1] != b.schools[1];
      if (apart && !active) {
        active = &a;
        target = &b;
      }
    }
  }
  ASSERT_NE(active, nullptr);
  own(cards(active->schools[0], 4));
  own(cards(active->schools[1], 2));
  own(cards(target->schools[0], 4));
  own(cards(target->schools[1], 1));
  seat().recipe = active->id;
  std::vector<BuildEntry> future = seat().build;
  // The future build is the current one plus the missing card. Comparing the two gives the step
  // from 5 to 6 points for the target.
  future.push_back(SkillNotes::bare_entry(cards(target->schools[1], 1, 1).front()));
  const GoalClose close = ShopAdvice::closes_goal(game, target->id, future);
  EXPECT_EQ(close.title, target->name);
  EXPECT_EQ(close.step, "5/6 → 6/6");
  EXPECT_EQ(close.other, active->name);
  // The active combo is complete both before and after the purchase, so nothing closes; an empty
  // goal id closes nothing either.
  EXPECT_TRUE(ShopAdvice::closes_goal(game, active->id, future).empty());
  EXPECT_TRUE(ShopAdvice::closes_goal(game, "", future).empty());
}

TEST_F(ShopAdviceSession, PreviewOfNewAndOwnedCards) {
  own(cards("ice", 1));
  const std::string second_ice = cards("ice", 1, 1).front();
  const OfferAdvice advice = ShopAdvice::preview(game, second_ice, "");
  EXPECT_TRUE(advice.is_new);
  EXPECT_TRUE(advice.bonus);
  // A label of 17 characters stands alone on the badge.
  ASSERT_EQ(Utf8::length("Замедление на 2 с"), 17u);
  EXPECT_EQ(advice.tag, "Замедление на 2 с");
  EXPECT_EQ(advice.hover, GameDatabase::school_name("ice") + "  1 → 2   ·   Замедление на 2 с");

  own(cards("fire", 1));
  const OfferAdvice fire = ShopAdvice::preview(game, cards("fire", 1, 1).front(), "");
  // This shorter label leaves room for the bonus prefix. Lengths are counted in characters, not
  // bytes, since a Cyrillic letter takes two bytes in UTF-8.
  EXPECT_EQ(fire.tag, "Бонус · +8% урона");

  // No poison is owned, so this card takes the school from 0 to 1. That is one short of the first
  // tier, which the hover text says.
  const OfferAdvice third = ShopAdvice::preview(game, cards("poison", 1).front(), "");
  EXPECT_FALSE(third.bonus);
  EXPECT_NE(third.hover.find("Ещё 1 до бонуса школы"), std::string::npos);

  const OfferAdvice owned = ShopAdvice::preview(game, cards("ice", 1).front(), "");
  EXPECT_FALSE(owned.is_new);
  // Both kinds of growth wording are accepted; what matters is that an owned card is offered as an
  // improvement and not as a new skill.
  EXPECT_EQ(owned.tag.rfind("Выбрать путь", 0) == 0 || owned.tag.rfind("Улучшить", 0) == 0, true) << owned.tag;
}

}  // namespace
}  // namespace velkor
