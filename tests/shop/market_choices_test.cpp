/*
 * Checks what MarketChoices reports when one card replaces another, and which upgrade it suggests.
 * The replacement tests pass a participant, an owned card id and the incoming entry to changes,
 * then hand the delta to effects and compare the Russian sentence. The upgrade tests build a whole
 * GameSession and inspect the suggestion. Many expected names and prices are read from the
 * catalog, so edits there carry over into them.
 */
#include "shop/market_choices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "fakes/fake_card_growth.h"
#include "run/game_session.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

BuildEntry card(const std::string& id, int star = 1, int branch = 0, int64_t temper = 0, std::string echo = "") {
  BuildEntry entry;
  entry.id = id;
  entry.star = star;
  entry.branch = branch;
  entry.temper = temper;
  entry.echo = std::move(echo);
  return entry;
}

std::string school_card(std::string_view school, int index) {
  return GameDatabase::skills_for_school(school).at(static_cast<std::size_t>(index));
}

std::string tier_title(std::string_view school, int count) { return GameDatabase::school(school).tier(count).title; }

class MarketChoicesTest : public ::testing::Test {
 protected:
  ShopServices::Scope none{{}};
};

TEST_F(MarketChoicesTest, ChangesWithinOneSchoolChangeNothing) {
  Participant p;
  p.build = {card(school_card("fire", 0)), card(school_card("ice", 0))};
  const ReplacementDelta delta = MarketChoices::changes(p, school_card("fire", 0), card(school_card("fire", 1)));
  // empty() tells that there was no card to replace, not that the lists are empty: here fire stays
  // at 1 and ice at 1, yet the delta is not empty().
  ASSERT_FALSE(delta.empty());
  EXPECT_TRUE(delta.deltas.empty());
  EXPECT_TRUE(delta.losses.empty());
  EXPECT_TRUE(delta.gains.empty());
  EXPECT_EQ(delta.current, "");
  EXPECT_EQ(MarketChoices::effects(delta), "");
  EXPECT_TRUE(MarketChoices::changes(p, "not_owned", card(school_card("fire", 1))).empty());
}

TEST_F(MarketChoicesTest, ALostTierAndABrokenComboAreNamedAfterTheFallingSchools) {
  const RecipeRecord& recipe = GameDatabase::recipes().front();
  const std::string a = recipe.schools[0];
  const std::string b = recipe.schools[1];
  std::string c;
  // The incoming school must differ from both recipe schools. If c were a, the swap would raise a
  // from 4 to 5 and no 0 → 1 line could appear.
  for (const SchoolRecord& school : GameDatabase::schools()) {
    if (school.id != a && school.id != b) {
      c = school.id;
      break;
    }
  }
  Participant p;
  for (int i = 0; i < 4; ++i) p.build.push_back(card(school_card(a, i)));
  p.build.push_back(card(school_card(b, 0)));
  p.build.push_back(card(school_card(b, 1)));
  ASSERT_EQ(GameDatabase::active_recipe(p.build, ""), recipe.id);

  // b falls from 2 to 1, which drops both its two-card tier and the recipe. c only reaches 1, so
  // nothing opens in exchange. Order matters in the lists: falling school before rising, tier
  // before recipe.
  const ReplacementDelta delta = MarketChoices::changes(p, school_card(b, 1), card(school_card(c, 0)));
  const std::vector<std::string> deltas = {GameDatabase::school_name(b) + " 2 → 1",
                                           GameDatabase::school_name(c) + " 0 → 1"};
  EXPECT_EQ(delta.deltas, deltas);
  const std::vector<std::string> losses = {tier_title(b, 2), recipe.name};
  EXPECT_EQ(delta.losses, losses);
  EXPECT_TRUE(delta.gains.empty());
  EXPECT_EQ(MarketChoices::effects(delta), "Уйдут «" + tier_title(b, 2) + "», «" + recipe.name + "»");

  // The tier alone: one title and the singular.
  Participant pair;
  pair.build = {card(school_card(b, 0)), card(school_card(b, 1))};
  const ReplacementDelta lone = MarketChoices::changes(pair, school_card(b, 1), card(school_card(c, 0)));
  EXPECT_EQ(MarketChoices::effects(lone), "Уйдёт «" + tier_title(b, 2) + "»");
  // And back: the school reaching two is a gain.
  Participant spread;
  spread.build = {card(school_card(b, 0)), card(school_card(c, 0))};
  const ReplacementDelta gained = MarketChoices::changes(spread, school_card(c, 0), card(school_card(b, 1)));
  EXPECT_EQ(MarketChoices::effects(gained), "Откроется «" + tier_title(b, 2) + "»");
}

TEST_F(MarketChoicesTest, BurntTemperComesBeforeTheLostStars) {
  Participant p;
  p.build = {card(school_card("fire", 0), 3, 1, 3, "ice")};
  const ReplacementDelta delta = MarketChoices::changes(p, school_card("fire", 0), card(school_card("fire", 1)));
  EXPECT_EQ(delta.temper, 3);
  EXPECT_EQ(delta.lost, 2);
  // Going from star 3 to star 1 gives the −2. rfind from position 0 is a starts-with check, so the
  // sentence may go on after the stars.
  EXPECT_EQ(MarketChoices::effects(delta).rfind("Сгорит заточка +3   ·   −2 ★", 0), 0u);
}

GameSession session_with(std::vector<BuildEntry> build, int64_t gold) {
  GameSession game;
  game.setup_new_run(11, "Тест");
  game.start_run("ignis");
  // Set after start_run, so these values replace whatever the run gave the first participant and
  // the build holds just the cards under test.
  game.participants[0].build = std::move(build);
  game.participants[0].gold = gold;
  game.participants[0].level = 6;
  return game;
}

TEST_F(MarketChoicesTest, EqualOptionsKeepTheEarlierCardAndTheGainComesFromTheGrowthTable) {
  const std::string first = school_card("fire", 0);
  const std::string second = school_card("ice", 0);
  // Equal rarity makes the two options a real tie, leaving build order to decide.
  ASSERT_EQ(GameDatabase::skill(first).rarity, GameDatabase::skill(second).rarity);
  const GameSession game = session_with({card(first), card(second)}, 20);
  UpgradeSuggestion pick = MarketChoices::upgrade(game);
  EXPECT_EQ(pick.id, first);
  EXPECT_EQ(pick.star, 1);
  EXPECT_EQ(pick.branch, 0);
  EXPECT_EQ(pick.cost, GameSession::skill_price(game.get_player(), first));
  EXPECT_EQ(pick.gain, "Сравнить эффекты");  // no growth figures installed

  auto growth = std::make_shared<FakeCardGrowth>();
  // At star 1 the first two columns are compared. The first row reads 6 с in both, so it shows no
  // change; the second goes 40 → 60 but its flag is false; the third is flagged and goes 400 →
  // 600, so it beats the flagged fourth row, which comes later.
  growth->tables[first].rows = {{"Перезарядка", {"6 с", "6 с", "5 с", "5 с"}, false},
                                {"Урон", {"40", "60", "90", "80"}, false},
                                {"Всего за бой", {"400", "600", "900", "800"}, true},
                                {"Длительность", {"2", "3", "3", "3"}, true}};
  ShopServices services;
  services.card_growth = growth;
  const ShopServices::Scope installed(services);
  pick = MarketChoices::upgrade(game);
  EXPECT_EQ(pick.gain, "Всего за бой   400 → 600");  // the first differing total row wins
}

TEST_F(MarketChoicesTest, TemperIsSuggestedEvenUnpaidAndNothingWithoutAPath) {
  const std::string forked = school_card("fire", 0);
  // With 0 gold the cost of 3 can't be paid, yet temper is still offered: +1 goes to +2, which the
  // gain text must mention.
  const GameSession poor = session_with({card(forked, 3, 1, 1, "ice")}, 0);
  const UpgradeSuggestion pick = MarketChoices::upgrade(poor);
  EXPECT_EQ(pick.id, forked);
  EXPECT_EQ(pick.star, 3);
  EXPECT_EQ(pick.branch, 1);
  EXPECT_EQ(pick.echo, "ice");
  EXPECT_EQ(pick.cost, 3);
  EXPECT_NE(pick.gain.find("   ·   до +2"), std::string::npos) << pick.gain;

  // Branch 0 at star 3 leaves no step to offer, even with 20 gold.
  const GameSession pathless = session_with({card(forked, 3, 0)}, 20);
  EXPECT_TRUE(MarketChoices::upgrade(pathless).empty());
}

TEST_F(MarketChoicesTest, AffordableStarsRankBeforeTemperAndUnpaidLast) {
  const std::string forked = school_card("fire", 0);
  const std::string cheap = school_card("ice", 0);
  // Gold for the star but the temper's price is higher: the star wins.
  const GameSession game = session_with({card(forked, 3, 1, 0, "ice"), card(cheap)}, 20);
  EXPECT_EQ(MarketChoices::upgrade(game).id, cheap);
  // No gold at all: the cheapest refused candidate wins.
  const GameSession broke = session_with({card(forked, 3, 1, 4, "ice"), card(cheap)}, 0);
  const UpgradeSuggestion pick = MarketChoices::upgrade(broke);
  // The forked card stands first and also takes a tie: a star price of 5 picks cheap, while 6 or
  // more picks forked.
  EXPECT_EQ(pick.id, GameSession::skill_price(broke.get_player(), cheap) < 6 ? cheap : forked);
}

}  // namespace
}  // namespace velkor
