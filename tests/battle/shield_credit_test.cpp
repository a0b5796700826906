// What a shield layer absorbs is credited to the side that granted it, by the
// key id the layer learnt when it was granted; buffs given by stat code are
// the same buffs as those given by the stat's word.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/shield_fixture.h"

namespace velkor {
namespace {

using ShieldCreditTest = ShieldFixture;

// A hit inside one layer, a hit that spends a layer and goes on, and a hit
// spread over layers of both sides: each side's tally learns its own layer's
// share, whoever holds the shield.
TEST_F(ShieldCreditTest, EachLayerCreditsTheSideThatGrantedIt) {
  struct Case {
    const char* name;
    std::vector<double> hits;
    double own_share, other_share;  // what side 1's and side 0's layers absorbed
    double shield_left;
  };
  const std::vector<Case> cases = {
      {"inside the first layer", {4.0}, 0.0, 4.0, 26.0},
      {"several hits inside it", {3.0, 3.0, 3.0}, 0.0, 9.0, 21.0},
      {"through the first", {14.0}, 4.0, 10.0, 16.0},
      {"through both", {40.0}, 20.0, 10.0, 0.0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Side 0's layer ends first, so it is spent first.
    engine._grant_shield(&target(), 10.0, side(0), "ally_ward", "Оберег союзника", "#fff", 2.0);
    engine._grant_shield(&target(), 20.0, side(1), "own_ward", "Свой оберег", "#fff", 5.0);
    for (double hit : c.hits) engine._consume_shield(target(), hit);
    EXPECT_DOUBLE_EQ(absorbed(0, "ally_ward"), c.other_share) << c.name;
    EXPECT_DOUBLE_EQ(absorbed(1, "own_ward"), c.own_share) << c.name;
    EXPECT_DOUBLE_EQ(target().shield, c.shield_left) << c.name;
    double layers = 0.0;
    for (const ShieldLayer& layer : target().shield_layers) layers += layer.amount;
    EXPECT_DOUBLE_EQ(layers, c.shield_left) << c.name;
    // The other side's tally never hears of a key it did not grant.
    EXPECT_EQ(side(1).stats.find(std::string_view("ally_ward")), nullptr) << c.name;
  }
}

// Layers made outside the engine's grant (no key id), layers whose owner's
// tally is made only after the grant, and an aid record: all are credited.
TEST_F(ShieldCreditTest, LayersWithoutAKeyIdOrWithALaterTallyAreStillCredited) {
  auto aid = std::make_shared<double>(0.0);
  ShieldLayer by_hand;
  by_hand.owner = 0;
  by_hand.key = "hand_ward";
  by_hand.amount = 10.0;
  target().shield_layers.push_back(by_hand);
  ShieldLayer aided = by_hand;
  aided.key = "aid_ward";
  aided.aid_absorbed = aid.get();
  target().shield_layers.push_back(aided);
  target().shield = 20.0;
  // Nothing to credit yet: the hit is taken all the same.
  engine._consume_shield(target(), 2.0);
  EXPECT_DOUBLE_EQ(target().shield_layers.front().amount, 8.0);
  // The tallies come later; the next hits find them.
  engine._tally(side(0), "hand_ward", "Оберег", "#fff");
  engine._tally(side(0), "aid_ward", "Помощь", "#fff");
  engine._consume_shield(target(), 3.0);
  EXPECT_DOUBLE_EQ(absorbed(0, "hand_ward"), 3.0);
  engine._consume_shield(target(), 9.0);
  EXPECT_DOUBLE_EQ(absorbed(0, "hand_ward"), 8.0);
  EXPECT_DOUBLE_EQ(absorbed(0, "aid_ward"), 4.0);
  EXPECT_DOUBLE_EQ(*aid, 4.0);
  // A hit inside the aided layer alone still reaches the aid record.
  engine._consume_shield(target(), 1.0);
  EXPECT_DOUBLE_EQ(*aid, 5.0);
  EXPECT_DOUBLE_EQ(target().shield, 5.0);
  // Taken without credit (a seal breaking the shield): no tally learns of it.
  engine._consume_shield(target(), 1.0, false);
  EXPECT_DOUBLE_EQ(absorbed(0, "aid_ward"), 5.0);
  EXPECT_DOUBLE_EQ(*aid, 5.0);
  EXPECT_DOUBLE_EQ(target().shield_layers.front().amount, 4.0);
}

// A refresh replaces the layer of the same key and owner, by key id or, for a
// layer made by hand, by its key's letters; another owner's layer stays.
TEST_F(ShieldCreditTest, RefreshReplacesOnlyTheSameKeyOfTheSameOwner) {
  ShieldLayer by_hand;
  by_hand.owner = 1;
  by_hand.key = "ward";
  by_hand.amount = 5.0;
  target().shield_layers.push_back(by_hand);
  target().shield = 5.0;
  engine._grant_shield(&target(), 7.0, side(0), "ward", "Оберег", "#fff", 3.0, true);
  engine._grant_shield(&target(), 9.0, side(0), "ward", "Оберег", "#fff", 3.0, true);
  engine._grant_shield(&target(), 4.0, side(1), "ward", "Оберег", "#fff", 3.0, true);
  ASSERT_EQ(target().shield_layers.size(), 2U);
  double from_zero = 0.0;
  double from_one = 0.0;
  for (const ShieldLayer& layer : target().shield_layers) {
    EXPECT_EQ(layer.key, "ward");
    (layer.owner == 0 ? from_zero : from_one) += layer.amount;
  }
  EXPECT_DOUBLE_EQ(from_zero, 9.0);
  EXPECT_DOUBLE_EQ(from_one, 4.0);
  EXPECT_DOUBLE_EQ(target().shield, 13.0);
  // The refreshed layers credit their owners.
  engine._consume_shield(target(), 13.0);
  EXPECT_DOUBLE_EQ(absorbed(0, "ward") + absorbed(1, "ward"), 13.0);
}

// The sunset shard arms once from the first hit a layer of its own side
// takes, never from another side's layer, and not again while charged.
TEST_F(ShieldCreditTest, SunsetShardArmsFromItsOwnLayerOnly) {
  side(1).relics = {"sunset_shard"};
  engine._grant_shield(&target(), 10.0, side(0), "ally_ward", "Оберег союзника", "#fff", 2.0);
  engine._grant_shield(&target(), 100.0, side(1), "own_ward", "Свой оберег", "#fff", 5.0);
  engine._consume_shield(target(), 4.0);
  EXPECT_FALSE(side(1).flags.sunset_charge.has_value());
  engine._consume_shield(target(), 46.0);  // 6 from the ally's layer, 40 from its own
  ASSERT_TRUE(side(1).flags.sunset_charge.has_value());
  EXPECT_DOUBLE_EQ(*side(1).flags.sunset_charge, 30.0);  // a charge holds 30 at most
  EXPECT_EQ(side(1).flags.sunset_uses, 1);
  engine._consume_shield(target(), 5.0);
  EXPECT_EQ(side(1).flags.sunset_uses, 1);
  EXPECT_DOUBLE_EQ(absorbed(1, "own_ward"), 45.0);
}

// Every stat code is stored with the word that names it, refreshes the buff
// the word gave, and adds to the same total.
TEST_F(ShieldCreditTest, BuffsByCodeAreTheBuffsOfTheirWords) {
  const std::vector<std::pair<BuffStat, std::string>> stats = {
      {BuffStat::attack_pct, "attack_pct"},     {BuffStat::attack_speed, "attack_speed"},
      {BuffStat::armor, "armor"},               {BuffStat::crit, "crit"},
      {BuffStat::damage_amp, "damage_amp"},     {BuffStat::damage_reduction, "damage_reduction"},
      {BuffStat::dodge, "dodge"},               {BuffStat::lifesteal, "lifesteal"},
      {BuffStat::skill_amp, "skill_amp"},       {BuffStat::thorns, "thorns"},
      {BuffStat::slow, "slow"},
  };
  for (const auto& [code, word] : stats) {
    SetUp();
    BattleUnit& unit = target();
    unit.buffs.clear();
    engine._add_buff(&unit, code, 0.25, 3.0, "Источник");
    ASSERT_EQ(unit.buffs.size(), 1U) << word;
    EXPECT_EQ(unit.buffs[0].stat, word);
    EXPECT_EQ(unit.buffs[0].kind, UnitBuff::kind_of(word)) << word;
    // By the word, refreshing: the code's buff is the one refreshed.
    engine._add_buff(&unit, word, 0.5, 4.0, "Источник", false, true);
    ASSERT_EQ(unit.buffs.size(), 1U) << word;
    EXPECT_DOUBLE_EQ(unit.buffs[0].value, 0.5) << word;
    EXPECT_DOUBLE_EQ(unit.buffs[0].timed_remaining, 4.0) << word;
    // Another source stacks, a slow's included.
    engine._add_buff(&unit, code, 0.1, 2.0, "Другой");
    EXPECT_EQ(unit.buffs.size(), 2U) << word;
    EXPECT_DOUBLE_EQ(engine._buff_total(&unit, code), 0.6) << word;
  }
}

// A slow of one source never stacks, by word or by code; an unknown word is
// kept as it was given and stacks.
TEST_F(ShieldCreditTest, SlowsRefreshAndUnknownStatsStack) {
  BattleUnit& unit = target();
  unit.buffs.clear();
  engine._add_buff(&unit, "slow", 0.2, 2.0, "Иней");
  engine._add_buff(&unit, BuffStat::slow, 0.3, 3.0, "Иней");
  engine._add_buff(&unit, "slow", 0.4, 1.0, "Иней");
  ASSERT_EQ(unit.buffs.size(), 1U);
  EXPECT_DOUBLE_EQ(unit.buffs[0].value, 0.4);
  EXPECT_DOUBLE_EQ(unit.buffs[0].timed_remaining, 1.0);
  engine._add_buff(&unit, "glow", 1.0, 2.0, "Сияние");
  engine._add_buff(&unit, "glow", 1.0, 2.0, "Сияние");
  ASSERT_EQ(unit.buffs.size(), 3U);
  EXPECT_EQ(unit.buffs[1].stat, "glow");
  EXPECT_EQ(unit.buffs[1].kind, BuffStat::other);
  // A refresh by word finds an unknown stat too.
  engine._add_buff(&unit, "glow", 2.0, 5.0, "Сияние", false, true);
  EXPECT_EQ(unit.buffs.size(), 3U);
  EXPECT_DOUBLE_EQ(unit.buffs[1].value, 2.0);
}

}  // namespace
}  // namespace velkor
