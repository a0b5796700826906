/*
 * Walks a started session through the choices a player makes between duels: ordering a card,
 * choosing a recipe, a first move, a first ritual or a tactic, and swapping one card for another.
 * The checks compare exact message texts and then the fields of the player's seat. Within a test
 * the steps share one session, so an expectation often depends on the gold, build or round left by
 * the lines above it. Replacements are checked in two stages, with replacement_state giving the
 * reason or the cost and sell_skill carrying out the swap.
 */
#include <gtest/gtest.h>

#include "battle/battle_engine.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"
#include "run/shop_helpers.h"

namespace velkor {
namespace {

using test::entry;
using test::player;

// ---- Orders ----------------------------------------------------------------

struct OrderCase {
  int rarity;
  int64_t level;
  // Picks both the expected message and the expected stored order, so a refused order must also
  // leave nothing behind.
  bool accepted;
};

class Orders : public testing::TestWithParam<OrderCase> {};

TEST_P(Orders, NeedTheRarityLevel) {
  const OrderCase& c = GetParam();
  GameSession session = test::started_session();
  const std::string id = test::card_of_rarity(session, c.rarity);
  player(session).level = c.level;
  const CommandResult result = session.set_order(id);
  EXPECT_EQ(result.ok, c.accepted);
  EXPECT_EQ(result.message, c.accepted ? "В следующей витрине  ·  " + GameDatabase::skill(id).name
                                       : std::string("Заказ пока недоступен"));
  // A refused order may be unset or empty; value_or makes the two compare alike.
  EXPECT_EQ(player(session).order.value_or(""), c.accepted ? id : "");
}

// The rows sit on both sides of each threshold: rarities 2 and 3 open at the level of the same
// number, while rarity 4 is still refused at level 4 and opens at level 5.
INSTANTIATE_TEST_SUITE_P(Table, Orders,
                         testing::Values(OrderCase{1, 1, true}, OrderCase{2, 1, false}, OrderCase{2, 2, true},
                                         OrderCase{3, 2, false}, OrderCase{3, 3, true}, OrderCase{4, 4, false},
                                         OrderCase{4, 5, true}));

// Each refusal is set up with the earlier obstacle removed, so only one condition can cause it.
TEST(Orders, RefusalsCancelAndUnfreezing) {
  GameSession session = test::started_session();
  const std::string id = test::card_of_rarity(session, 1);
  TournamentSeat& p = player(session);
  EXPECT_EQ(session.set_order("no_such").message, "Школа недоступна");
  // A real card from a blocked school gets the same answer as an id that does not exist.
  const std::string blocked = GameDatabase::skills_for_school(session.blocked_schools[0]).front();
  EXPECT_EQ(session.set_order(blocked).message, "Школа недоступна");
  // The rarity fits the level here, so owning the card is what refuses the order.
  p.build = {entry(id)};
  EXPECT_EQ(session.set_order(id).message, "Заказ пока недоступен");
  p.build.clear();
  // The build is empty again, which leaves the round number as the only obstacle.
  session.round = 30;
  EXPECT_EQ(session.set_order(id).message, "Заказ пока недоступен");
  // An empty id cancels the order. It succeeds even in round 30, where placing a new one was just
  // refused.
  const CommandResult cancel = session.set_order("");
  EXPECT_TRUE(cancel.ok);
  EXPECT_EQ(cancel.message, "Заказ снят");
  session.round = 5;
  // An accepted order also lifts the shop freeze, so the flag has to be set before the call for
  // the check to mean anything.
  p.frozen = true;
  ASSERT_TRUE(session.set_order(id).ok);
  EXPECT_FALSE(p.frozen);
}

// ---- The combination, first moves, the tactic ------------------------------

TEST(Combination, OnlyAnUnlockedOneCanBeChosen) {
  GameSession session = test::started_session();
  // The id belongs to a real recipe, so the refusal is about the build and not about an unknown
  // name.
  EXPECT_EQ(session.set_recipe(GameDatabase::recipes().front().id).message, "Недостаточно очков школ для сочетания");
  const RecipeRecord& recipe = GameDatabase::recipes().front();
  TournamentSeat& p = player(session);
  const auto first = GameDatabase::skills_for_school(recipe.schools[0]);
  const auto second = GameDatabase::skills_for_school(recipe.schools[1]);
  // Four cards of the recipe's first school and two of its second are enough to unlock a recipe.
  for (int i = 0; i < 4; ++i) p.build.push_back(entry(first[static_cast<std::size_t>(i)]));
  for (int i = 0; i < 2; ++i) p.build.push_back(entry(second[static_cast<std::size_t>(i)]));
  // Stops the test before front() is called on an empty vector, which would be undefined
  // behaviour.
  ASSERT_FALSE(GameDatabase::available_recipes(p.build).empty());
  const std::string id = GameDatabase::available_recipes(p.build).front();
  const CommandResult result = session.set_recipe(id);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, "Активно  ·  " + GameDatabase::recipe_info(id).name);
  EXPECT_EQ(p.recipe, id);
}

// Returns the first catalogue skill that the battle engine accepts as a prepared first move, or an
// empty string when there is none. The caller must rule out the empty string, because
// set_first_move reads it as a return to automatic choice.
std::string first_move_card() {
  for (const auto& skill : GameDatabase::skills()) {
    if (BattleEngine::can_prepare_first(skill)) return skill.id;
  }
  return "";
}

// Collects up to count rituals in catalogue order, so repeated calls give the same ids. The result
// is shorter when the catalogue holds fewer rituals.
std::vector<std::string> rituals(std::size_t count) {
  std::vector<std::string> ids;
  for (const auto& skill : GameDatabase::skills()) {
    if (skill.is_ritual() && ids.size() < count) ids.push_back(skill.id);
  }
  return ids;
}

TEST(FirstMoves, MoveAndRitualChoices) {
  GameSession session = test::started_session();
  TournamentSeat& p = player(session);
  const std::string move = first_move_card();
  ASSERT_FALSE(move.empty());
  // The card qualifies as a first move but is not in the build yet; the same call succeeds once it
  // is.
  EXPECT_EQ(session.set_first_move(move).message, "Выберите купленный активный навык без маны");
  p.build = {entry(move)};
  EXPECT_EQ(session.set_first_move(move).message, "Первый ход   ·   " + GameDatabase::skill(move).name);
  EXPECT_EQ(p.first_move, move);
  EXPECT_EQ(session.set_first_move("").message, "Первый ход   ·   Авто");

  const std::vector<std::string> two = rituals(2);
  ASSERT_EQ(two.size(), 2u);
  p.build = {entry(two[0])};
  EXPECT_EQ(GameSession::ritual_ids(p), std::vector<std::string>{two[0]});
  // A single ritual leaves no order to choose, so even the owned one is refused until a second
  // joins it.
  EXPECT_EQ(session.set_first_ritual(two[0]).message, "Выберите один из своих ритуалов.");
  p.build.push_back(entry(two[1]));
  // Two rituals are owned by now, so this refusal is about the id itself: the build was replaced
  // and no longer holds this card.
  EXPECT_EQ(session.set_first_ritual(move).message, "Выберите один из своих ритуалов.");
  EXPECT_EQ(session.set_first_ritual(two[1]).message, "Первый ритуал   ·   " + GameDatabase::skill(two[1]).name);
  EXPECT_EQ(session.set_first_ritual("").message, "Первый ритуал   ·   Авто");
}

// Both conditions are tested apart: first a tactical relic that is not owned, then an owned relic
// that is not tactical.
TEST(Tactic, AnOwnedTacticalRelicOnly) {
  GameSession session = test::started_session();
  const std::string tactical = GameDatabase::tactical_relics().front().id;
  EXPECT_EQ(session.set_tactic(tactical).message, "Эта реликвия недоступна");
  player(session).relics = {tactical, "golden_idol"};
  EXPECT_EQ(session.set_tactic("golden_idol").message, "Эта реликвия недоступна");
  EXPECT_EQ(session.set_tactic(tactical).message, "Условие выбрано  ·  " + GameDatabase::relic(tactical).name);
  EXPECT_EQ(player(session).tactical_relic, tactical);
  EXPECT_EQ(session.set_tactic("").message, "Обычный режим");
}

// ---- Replacing a card ---------------------------------------------------------

// A player with three cards and a row whose slot 0 holds a card it does not own.
struct Replacement : testing::Test {
  // GoogleTest constructs a new fixture for each test, so gold, offers and pool changes do not
  // carry over.
  GameSession session = test::started_session();
  std::vector<std::string> owned;
  std::string offered;

  void SetUp() override {
    TournamentSeat& p = player(session);
    for (const auto& skill : GameDatabase::skills()) {
      // Cards are taken only from schools with a pool in this session, because a purchase needs
      // stock in the card's school.
      if (!session.school_pool(skill.school)) continue;
      // The owned cards have rarity 2 and the offered one rarity 1, so the offer can never
      // duplicate a card in the build.
      if (owned.size() < 3 && skill.rarity == 2) {
        owned.push_back(skill.id);
      } else if (offered.empty() && skill.rarity == 1) {
        offered = skill.id;
      }
    }
    // Only the middle card has two stars; the swap test relies on this for the saving it checks.
    p.build = {entry(owned[0]), entry(owned[1], 2), entry(owned[2])};
    p.gold = 10;
    // Slot 0 can be bought, slot 1 is empty and slot 2 repeats an owned card. The tests address
    // these slots by index.
    p.shop_offers = {ShopOffer::card(offered), ShopOffer{}, ShopOffer::card(owned[0])};
  }
};

TEST_F(Replacement, StateRefusalsInOrder) {
  TournamentSeat& p = player(session);
  // An index past the last offer and an empty slot give the same reason.
  EXPECT_EQ(session.replacement_state(5).reason, "Выберите карту в магазине.");
  EXPECT_EQ(session.replacement_state(1).reason, "Выберите карту в магазине.");
  EXPECT_EQ(session.replacement_state(1).cost, 0);
  EXPECT_EQ(session.replacement_state(2).reason, "Уже изучено. Улучшите навык в своей сборке.");
  EXPECT_EQ(session.replacement_state(0, "no_such").reason, "Выберите купленный навык для замены.");
  std::vector<ShopOffer> offers = p.shop_offers;
  offers[1] = ShopOffer::hidden(GameDatabase::skill(offered).school, 1, 1);
  // Slot 2 still repeats an owned card, so the answer below shows that a sold offer is reported
  // ahead of an already learned one.
  offers[2].sold = true;
  p.shop_offers = offers;
  // Plenty of gold keeps the price from being the reason for the next two refusals.
  p.gold = 100;
  EXPECT_EQ(session.replacement_state(1).reason, "Тайной карте нужно свободное место.");
  EXPECT_EQ(session.replacement_state(2).reason, "Карта уже куплена.");
  // The next test prices this swap at 2, so with 1 gold one unit is missing, which the message
  // words as 50 coins.
  p.gold = 1;
  EXPECT_EQ(session.replacement_state(0).reason, "Не хватает 50 монет.");
  p.gold = 10;
  session.shared_pool.set(GameDatabase::skill(offered).school, 0);
  EXPECT_EQ(session.replacement_state(0).reason, "В запасе школы нет карт.");
  // The school's pool is still at 0, yet the missing card is what gets reported, so that check
  // comes before the stock check.
  p.build.clear();
  EXPECT_EQ(session.replacement_state(0).reason, "Выберите купленный навык для замены.");
}

TEST_F(Replacement, TheNewCardTakesTheOldPlaceAndASecondStarSaving) {
  TournamentSeat& p = player(session);
  // The first move names the card about to leave, so the swap has to reset it to automatic.
  p.first_move = owned[1];
  const ReplacementState state = session.replacement_state(0, owned[1]);
  EXPECT_TRUE(state.available);
  EXPECT_EQ(state.cost, 2);
  // The argument has the form "id:slot". A missing slot, a slot that is not a number and an empty
  // id all end in the same refusal.
  EXPECT_EQ(session.sell_skill(owned[1]).message, "Выберите навык и новую карту.");
  EXPECT_EQ(session.sell_skill(owned[1] + ":x").message, "Выберите навык и новую карту.");
  EXPECT_EQ(session.sell_skill(":0").message, "Выберите навык и новую карту.");
  const CommandResult result = session.sell_skill(owned[1] + ":0");
  ASSERT_TRUE(result.ok) << result.message.value_or("");
  EXPECT_EQ(result.message, "Навык заменён. Первый ход   ·   Авто");
  EXPECT_EQ(result.skill_id, offered);
  ASSERT_EQ(p.build.size(), 3u);
  EXPECT_EQ(p.build[0].id, owned[0]);
  EXPECT_EQ(p.build[1].id, offered);
  // The newcomer starts at one star although the card it replaced had two.
  EXPECT_EQ(p.build[1].star, 1);
  EXPECT_EQ(p.build[2].id, owned[2]);
  EXPECT_EQ(p.rebuilt, true);
  EXPECT_EQ(p.first_move, "");
  EXPECT_EQ(p.gold, 8);
  // The old card had two stars: the common newcomer's second star costs 1.
  EXPECT_EQ(p.swap_savings, std::vector<std::string>{offered});
  EXPECT_EQ(GameSession::skill_price(p, offered), 1);
}

TEST_F(Replacement, AFailedPurchaseLeavesTheBuildAsItWas) {
  TournamentSeat& p = player(session);
  // A build above its level's slots (as an old save may hold): freeing one
  // slot is not enough, so the purchase itself refuses.
  for (const auto& skill : GameDatabase::skills()) {
    if (p.build.size() >= 6) break;
    // The offered card is kept out of the filler, since owning it would refuse the swap before any
    // purchase was tried.
    if (skill.id != offered && !GameSession::find_build_entry(p, skill.id)) p.build.push_back(entry(skill.id));
  }
  // This is a copy while p stays a reference, so comparing the two serialized seats reveals any
  // field that was not restored.
  const TournamentSeat before = p;
  const CommandResult result = session.sell_skill(owned[1] + ":0");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Нет места. Увеличьте число звёзд или замените навык.");
  EXPECT_EQ(p.to_value(), before.to_value());
}

TEST_F(Replacement, FirstRitualResetsWhenFewerThanTwoRemain) {
  TournamentSeat& p = player(session);
  const std::vector<std::string> two = rituals(2);
  // The chosen ritual two[0] stays in the build and the other one leaves. The choice is still
  // reset, because one ritual leaves nothing to choose between.
  p.build = {entry(two[0]), entry(two[1]), entry(owned[0])};
  p.first_ritual = two[0];
  const CommandResult result = session.sell_skill(two[1] + ":0");
  ASSERT_TRUE(result.ok) << result.message.value_or("");
  EXPECT_EQ(result.message, "Навык заменён. Первый ритуал   ·   Авто");
  EXPECT_EQ(p.first_ritual, "");
}

TEST_F(Replacement, AChosenRecipeStaysWhileTheBuildSupportsIt) {
  TournamentSeat& p = player(session);
  const RecipeRecord& recipe = GameDatabase::recipes().front();
  const auto first = GameDatabase::skills_for_school(recipe.schools[0]);
  const auto second = GameDatabase::skills_for_school(recipe.schools[1]);
  // Level 6 has room for the seven cards below, so the purchase is not refused for lack of space.
  p.level = 6;
  p.build.clear();
  for (int i = 0; i < 4; ++i) p.build.push_back(entry(first[static_cast<std::size_t>(i)]));
  for (int i = 0; i < 3; ++i) p.build.push_back(entry(second[static_cast<std::size_t>(i)]));
  const std::vector<std::string> available = GameDatabase::available_recipes(p.build);
  ASSERT_FALSE(available.empty());
  p.recipe = available.back();
  std::vector<ShopOffer> offers = {ShopOffer::card(offered), ShopOffer{}, ShopOffer{}};
  p.shop_offers = offers;
  // Gives up the third card of the second school, which leaves four and two of the recipe's
  // schools.
  const CommandResult result = session.sell_skill(second[2] + ":0");
  ASSERT_TRUE(result.ok) << result.message.value_or("");
  const std::vector<std::string> now = GameDatabase::available_recipes(p.build);
  // The recipe is expected to stay only if the new build still makes it available.
  if (std::find(now.begin(), now.end(), available.back()) != now.end()) {
    EXPECT_EQ(p.recipe, available.back());
  }
}

}  // namespace
}  // namespace velkor
