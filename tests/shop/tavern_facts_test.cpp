/*
 * Checks the hint texts TavernFacts derives from game state. Two tests put a chosen gold and round
 * into a started session and ask what a payment does to the savings bonus. The rematch test
 * assembles duel records by hand and asks what the rival relied on, and the last test passes such
 * facts straight in to see which skills answer them. An empty string or empty fact means there is
 * nothing to show, so the near misses matter as much as the hits.
 */
#include "shop/tavern_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "catalog/game_database.h"
#include "run/game_session.h"

namespace velkor {
namespace {

// Gold and round are written after start_run, so they replace whatever starting the run put there.
// The gold goes to seat 0.
GameSession session_with_gold(int64_t gold, int round = 5) {
  GameSession game;
  game.setup_new_run(7, "Тест");
  game.start_run("ignis");
  game.participants[0].gold = gold;
  game.round = round;
  return game;
}

TEST(TavernFactsTest, SavingsNamesTheBonusChangeOnlyWhenAPaymentLowersIt) {
  struct Case {
    int64_t gold;
    int64_t cost;
    int round;
    std::string line;
  };
  // In these rows each full ten of gold is worth 50, up to a cap. Paying 6 from 25 leaves 19, so
  // two tens become one and +100 falls to +50. Paying 5 from 55 leaves 50, which still earns the
  // cap.
  const Case cases[] = {
      {12, 3, 5, "Бонус за запас +50 → 0"},
      {25, 6, 5, "Бонус за запас +100 → +50"},
      {55, 5, 5, ""},   // the bonus stays at its cap
      {20, 20, 5, "Бонус за запас +100 → 0"},  // paying all the gold
      {20, 21, 5, ""},  // more than the gold
      {20, 0, 5, ""},
      {20, -2, 5, ""},
      {25, 6, 30, ""},  // no income after the last round
      {9, 3, 5, ""},    // no bonus to lose
  };
  for (const Case& c : cases) {
    const GameSession game = session_with_gold(c.gold, c.round);
    EXPECT_EQ(TavernFacts::savings(game, c.cost), c.line) << c.gold << " paying " << c.cost;
  }
}

TEST(TavernFactsTest, SpendingStartsWithALineBreakAndNamesTheGoldLeft) {
  const GameSession game = session_with_gold(25);
  // One unit of gold is shown as 50 coins: 25 - 6 = 19, and 19 * 50 = 950.
  EXPECT_EQ(TavernFacts::spending(game, 6), "\nОстанется 950 монет   ·   Бонус за запас +100 → +50");
  // 24 gold still holds two full tens. With no bonus change the whole text is empty, including the
  // part about the gold left.
  EXPECT_EQ(TavernFacts::spending(game, 1), "");
  EXPECT_EQ(TavernFacts::spending(session_with_gold(25, 30), 6), "");
}

Value side(double shield, double max_hp, double healing, Value sources) {
  Value record = make_dict();
  record["shield_absorbed"] = shield;
  record["hero_max_hp"] = max_hp;
  record["hero_healing"] = healing;
  record["sources"] = std::move(sources);
  return record;
}

Value source(std::string key, double hp_loss) {
  Value record = make_dict();
  record["key"] = std::move(key);
  record["hp_loss"] = hp_loss;
  return record;
}

// Puts the rival at the index my_side does not name, so with my_side 1 the rival is pushed first.
DuelRecord duel(Value rival, int my_side = 0) {
  DuelRecord record;
  record.my_side = my_side;
  record.sides = make_array();
  // These numbers are high enough to yield a shield or healing fact if the wrong side were read.
  Value mine = side(500, 1000, 500, make_array());  // the player's side never counts
  if (my_side == 0) {
    record.sides.push_back(mine);
    record.sides.push_back(std::move(rival));
  } else {
    record.sides.push_back(std::move(rival));
    record.sides.push_back(mine);
  }
  return record;
}

TEST(TavernFactsTest, RematchTakesTheFirstRuleThatHoldsOnTheRivalsSide) {
  struct Case {
    const char* what;
    DuelRecord record;
    RematchFact fact;
  };
  // Together with 120 shield and 300 healing out of 1000 HP, this makes the first row satisfy all
  // three rules, so it tests their order.
  Value heavy_basic = make_array();
  heavy_basic.push_back(source("_basic", 400));
  // Auto-attacks make 40 of 200 lost HP, which is 20 % and too little.
  Value fifth = make_array();
  fifth.push_back(source("_basic", 40));
  fifth.push_back(source("fire_ember", 160));
  // 50 of 200 is exactly 25 %, which is enough. The key "_attack" counts as an auto-attack just
  // like "_basic".
  Value quarter = make_array();
  quarter.push_back(source("_attack", 50));
  quarter.push_back(source("fire_ember", 150));
  Value by_damage = make_array();
  // Without an hp_loss key, the amount is taken from damage.
  Value plain = make_dict();
  plain["key"] = "_basic";
  plain["damage"] = 60.0;
  by_damage.push_back(plain);
  const Case cases[] = {
      {"shields first", duel(side(120, 1000, 300, heavy_basic)), {"shield", "Щиты врага поглотили 120 урона"}},
      {"shields below a tenth", duel(side(99, 1000, 0, make_array())), {}},
      {"auto-attacks at 20 %", duel(side(0, 1000, 0, fifth)), {}},
      {"auto-attacks at 25 %", duel(side(0, 1000, 0, quarter)), {"basic", "Автоатаки врага нанесли 50 урона"}},
      {"damage without hp_loss", duel(side(0, 1000, 0, by_damage)), {"basic", "Автоатаки врага нанесли 60 урона"}},
      {"healing below a tenth", duel(side(0, 1000, 90, make_array())), {}},
      {"healing of a small hero", duel(side(0, 250, 90, make_array())), {"heal", "Враг восстановил 90 HP"}},
      {"the rival on side 0", duel(side(0, 250, 90.5, make_array()), 1), {"heal", "Враг восстановил 91 HP"}},
  };
  for (const Case& c : cases) EXPECT_EQ(TavernFacts::rematch(c.record), c.fact) << c.what;

  // The rival's 500 shield would give a fact in a well-formed record. First my_side points outside
  // the two sides, then the index is valid but only one side remains.
  DuelRecord odd = duel(side(500, 1000, 0, make_array()));
  odd.my_side = 2;
  EXPECT_TRUE(TavernFacts::rematch(odd).empty());
  odd.my_side = 0;
  odd.sides.erase(odd.sides.begin());
  EXPECT_TRUE(TavernFacts::rematch(odd).empty());
}

TEST(TavernFactsTest, OnlyPoisonAnswersShieldsAndOnlyArmorAnswersAutoAttacks) {
  SkillRecord poison;
  // Poison and burn carry the same numbers, so only the kind of effect can explain their different
  // answers.
  poison.actions.push_back(ActionRecord::status_effect("poison", 10, 3));
  SkillRecord burn;
  burn.actions.push_back(ActionRecord::status_effect("burn", 10, 3));
  SkillRecord armored;
  armored.stats = StatMods({{StatKey::armor, 12}});
  const RematchFact shield{"shield", "x"};
  const RematchFact basic{"basic", "x"};
  const RematchFact heal{"heal", "x"};
  EXPECT_EQ(TavernFacts::response(shield, poison),
            "В прошлой встрече у врага были щиты. Яд этого навыка проходит сквозь них.");
  EXPECT_EQ(TavernFacts::response(shield, burn), "");
  EXPECT_EQ(TavernFacts::response(basic, armored),
            "В прошлой встрече враг бил автоатаками. Броня этого навыка снизит их урон.");
  EXPECT_EQ(TavernFacts::response(basic, poison), "");
  EXPECT_EQ(TavernFacts::response(heal, armored), "");
  EXPECT_EQ(TavernFacts::response(heal, poison), "");
  EXPECT_EQ(TavernFacts::response({}, poison), "");
}

}  // namespace
}  // namespace velkor
