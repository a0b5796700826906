// The verdict line of a duel and the tips for the next meeting.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "guide/guide.h"

namespace velkor {
namespace {

// Holds just the two health values. Tests add other counters where they need them, so the
// functions under test also have to cope with sides that lack them.
Value side(double hp, double max_hp) {
  Value s = make_dict();
  s["hero_hp"] = hp;
  s["hero_max_hp"] = max_hp;
  return s;
}

// `mine` and `theirs` are given from the player's view and placed by `my_side`: with 1 the rival
// goes to index 0 and the player to index 1.
DuelRecord duel(bool won, std::string reason, Value mine, Value theirs, int my_side = 0) {
  DuelRecord d;
  d.won = won;
  d.reason = std::move(reason);
  d.my_side = my_side;
  d.sides = make_array();
  d.sides.push_back(my_side == 0 ? mine : theirs);
  d.sides.push_back(my_side == 0 ? theirs : mine);
  d.duration = 60.0;
  return d;
}

// `side_index` is the position in the record, not the player's view, so with my_side 1 a blow by
// the player carries 1.
Value finish(int side_index, double time, std::string key, std::string source, double amount) {
  Value m = make_dict();
  m["type"] = "finish";
  m["side"] = side_index;
  m["time"] = time;
  m["source_key"] = std::move(key);
  m["source"] = std::move(source);
  m["amount"] = amount;
  return m;
}

TEST(GuideFactsTest, VerdictLines) {
  struct Case {
    std::string name;
    DuelRecord record;
    std::string expected;
  };
  std::vector<Case> cases;

  DuelRecord tie = duel(true, "tie", side(10, 100), side(10, 100));
  tie.moments.push_back(finish(0, 5, "_basic", "", 10));
  cases.push_back({"tie whatever the moments", tie, "Равенство. Победителя определил жребий."});
  // 500 of 1000 and 400 of 800 are both one half, so percentages would not explain the result. The
  // sentence then follows `won` and gives no numbers.
  cases.push_back({"equal shares, won", duel(true, "timeout", side(500, 1000), side(400, 800)),
                   "Время вышло. У вас осталась большая доля здоровья."});
  cases.push_back({"equal shares, lost, player on side 1", duel(false, "timeout", side(50, 100), side(1, 2), 1),
                   "Время вышло. У соперника осталась большая доля здоровья."});
  cases.push_back({"shares with a decimal point, the player first",
                   duel(false, "timeout", side(613, 1000), side(400, 1000), 1),
                   "Время вышло. У вас осталось 61.3% здоровья, у соперника 40.0%."});

  DuelRecord no_finish = duel(true, "death", side(119.2, 500), side(0, 500));
  no_finish.moments.push_back(finish(1, 30, "_basic", "", 40));  // the dying side's own blow
  cases.push_back({"no finishing moment of the winner", no_finish, "У вашего героя осталось 120 HP."});

  DuelRecord basic = duel(true, "death", side(119.2, 500), side(0, 500));
  // "_attack" is worded as an auto-attack just like "_basic", and the name "Атака" is not quoted.
  // Both amounts round up: 34.2 to 35 and 119.2 to 120. The empty moment added next has no type
  // and must be passed over.
  basic.moments.push_back(finish(0, 12.5, "_attack", "Атака", 34.2));
  basic.moments.push_back(make_dict());
  cases.push_back({"finishing auto-attack", basic,
                   "12,50 с   ·   Ваш последний удар — автоатака (−35 HP).  У вашего героя осталось 120 HP."});

  DuelRecord card = duel(false, "death", side(0, 500), side(7, 500));
  card.moments.push_back(finish(1, 3.25, "fire_x", "Искра", 90));
  // The player lost on side 0, so only blows by side 1 qualify. The search settles on the last of
  // them, at 41 seconds, and skips the later one by side 0. Its display_hp of 66 is shown in place
  // of the amount 90.
  card.moments.push_back(finish(1, 41.0, "fire_y", "Пламя", 90));
  card.moments.back()["display_hp"] = 66;
  card.moments.push_back(finish(0, 50.0, "_basic", "", 1));  // not the winner's
  cases.push_back({"card name in quotes, display_hp over amount, the last one", card,
                   "41,00 с   ·   Последний удар соперника — «Пламя» (−66 HP).  У героя соперника осталось 7 HP."});

  for (const Case& c : cases) EXPECT_EQ(Guide::facts(c.record), c.expected) << c.name;
}

Value source(std::string key, double hp_loss) {
  Value s = make_dict();
  s["key"] = std::move(key);
  s["hp_loss"] = hp_loss;
  return s;
}

TEST(GuideFactsTest, TipsAreWeighedHeaviestFirst) {
  Value mine = side(100, 1000);
  Value rival = side(100, 1000);
  // 300.4 of 1000 health weighs about 0.3, less than the 0.5 of the auto-attacks, so this tip
  // comes second although it is set first. The text rounds the amount to 300.
  rival["shield_absorbed"] = 300.4;  // weight 0.3
  rival["sources"] = make_array();
  rival["sources"].push_back(source("_basic", 200));  // 200 of 400: weight 0.5
  rival["sources"].push_back(source("fire_x", 200));
  const std::vector<PressureTip> tips = Guide::_pressure(duel(true, "death", mine, rival));
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0].school, "tactics");
  EXPECT_EQ(tips[0].text, "Автоатаки соперника нанесли 200 урона. Броня снижает их урон.");
  EXPECT_DOUBLE_EQ(tips[0].weight, 0.5);
  EXPECT_EQ(tips[1].school, "poison");
  EXPECT_EQ(tips[1].text, "Щиты соперника поглотили 300 урона. Периодический яд обходит щиты.");
}

TEST(GuideFactsTest, TipThresholdsAndTies) {
  Value mine = side(100, 1000);
  mine["control_seconds"] = 4.126;
  Value rival = side(100, 1000);
  rival["shield_absorbed"] = 200;  // 0.2
  rival["healing"] = 200;          // 0.2, the same weight: input order kept
  rival["sources"] = make_array();
  // This is the rival's whole damage, a share of 1, and would lead the list if the floor of 30 did
  // not drop it first.
  rival["sources"].push_back(source("_basic", 29));  // under 30: no tip
  DuelRecord d = duel(false, "death", mine, rival);
  // 4.126 seconds of 50 give about 0.083, which puts the control tip last, behind the two at 0.2.
  // Its text rounds the time to 4.13.
  d.duration = 50.0;  // the control tip weighs 0.0825: a twelfth of the duel under control
  const std::vector<PressureTip> tips = Guide::_pressure(d);
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0].school, "poison");
  EXPECT_EQ(tips[1].school, "fire");
  EXPECT_EQ(tips[1].text, "Соперник восстановил 200 HP. Попробуйте нанести больше урона в начале боя.");
  EXPECT_EQ(tips[2].school, "velkor");
  EXPECT_EQ(tips[2].text, "Вы были под контролем 4.13 с. «Поток маны» ускоряет заряд главного умения.");

  // Under the floors: shields below max(30, 10 % of health), short control.
  Value small = side(100, 200);
  // 29 misses the flat minimum of 30, whichever share of health it is also measured against.
  small["shield_absorbed"] = 29;
  Value brief = side(100, 1000);
  brief["control_seconds"] = 0.7;
  EXPECT_TRUE(Guide::_pressure(duel(true, "death", brief, small)).empty());
}

}  // namespace
}  // namespace velkor
