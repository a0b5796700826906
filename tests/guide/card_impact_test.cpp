// What each owned card did in the player's last duel, read from the stored
// summary, the duel history or the team history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide/card_impact.h"
#include "guide/guide_fixture.h"

namespace velkor {
namespace {

// Builds a source in the dictionary form of stored reports. Only the named amounts are present, so
// the code under test also has to cope with missing keys.
Value source(std::string key, std::initializer_list<std::pair<const char*, double>> amounts) {
  Value record = make_dict();
  record["key"] = std::move(key);
  for (const auto& [name, amount] : amounts) record[name] = amount;
  return record;
}

// As the duel credits a hit that met no shield: all of it went to health.
SourceTally tally(std::string key, double damage, double healing = 0.0) {
  SourceTally t;
  t.key = std::move(key);
  t.damage = damage;
  t.hp_loss = damage;
  t.healing = healing;
  return t;
}

TEST(CardImpactTest, AmountsAreWholeWithoutGrouping) {
  // Anything under one, zero included, becomes "<1". Other amounts round to the nearest whole with
  // halves going up, so 12.5 gives 13 and 2.49 gives 2, and a large number gets no separators.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.4, "<1"}, {0.0, "<1"}, {1.0, "1"}, {12.5, "13"}, {2.49, "2"}, {1234567.5, "1234568"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(CardImpact::_amount(value), text) << value;
}

TEST(CardImpactTest, FactsOfOneSource) {
  // Overkill is taken off the damage: 50 − 20 = 30. Where health loss and absorption are recorded
  // they replace the raw damage, so 10 + 5 = 15 is shown and not 90. Absorbed shield is preferred
  // to granted shield, which is named only when nothing else is there to tell. A source without
  // amounts gives an empty text.
  const std::vector<std::pair<Value, std::string>> cases = {
      {source("a", {{"damage", 12.5}}), "13 урона"},
      {source("a", {{"damage", 50}, {"overkill", 20}}), "30 урона"},
      {source("a", {{"damage", 90}, {"hp_loss", 10}, {"absorbed", 5}, {"healing", 20}}), "15 урона · +20 HP"},
      {source("a", {{"healing", 0.4}}), "Лечение <1 HP"},
      {source("a", {{"shield_granted", 30}}), "Получено 30 ед. щита"},
      {source("a", {{"damage", 5}, {"shield_absorbed", 12}, {"shield_granted", 40}}), "5 урона\nЩит поглотил 12 урона"},
      {source("a", {}), ""},
  };
  for (const auto& [record, text] : cases) EXPECT_EQ(CardImpact::_facts(record), text) << record.dump();
  // The typed tally must read the same as the dictionary form, because the last summary holds
  // tallies while the histories hold dictionaries.
  EXPECT_EQ(CardImpact::_facts(tally("a", 12.5, 3)), "13 урона · +3 HP");
}

TEST(CardImpactTest, TheOwnSideByIdOrByTheReportsOwnIndex) {
  Participant seat;
  seat.id = 4;
  Value report = make_dict();
  // The matching side is second on purpose, so picking the first side would fail.
  report["sides"] = Value::array({Value{{"participant_id", 1}, {"hero_id", "a"}}, Value{{"participant_id", 4}, {"hero_id", "b"}}});
  EXPECT_EQ(get_string(CardImpact::_own_side(report, seat), "hero_id", ""), "b");
  report["sides"] = Value::array({Value{{"hero_id", "a"}}, Value{{"hero_id", "b"}}});
  EXPECT_TRUE(CardImpact::_own_side(report, seat).is_null()) << "no index, no id";
  // The index is used here because the sides carry no participant id.
  report["my_side"] = 1;
  EXPECT_EQ(get_string(CardImpact::_own_side(report, seat), "hero_id", ""), "b");
  // Two sides make 2 the first index out of range, and the answer is null.
  report["my_side"] = 2;
  EXPECT_TRUE(CardImpact::_own_side(report, seat).is_null());
  report["my_side"] = 0;
  // The index is valid now, but the side names participant 9 while the seat is 4. A contradicting
  // id overrules the index.
  report["sides"][0]["participant_id"] = 9;
  EXPECT_TRUE(CardImpact::_own_side(report, seat).is_null()) << "the indexed side belongs to another seat";
}

class CardImpactGameTest : public test::GuideFixture {
 protected:
  void SetUp() override {
    GuideFixture::SetUp();
    // With the current round at 5, a history record counts as a past duel only when its round is
    // lower; the tests below move records across this border.
    game.round = 5;
    seat().build = {BuildEntry{"fire_ember", 1, 2, 0, 0, ""}, BuildEntry{"necro_skeleton", 1, 1, 0, 0, ""},
                    BuildEntry{"light_grace", 1, 3, 1, 1, "fire"}};
  }

  // The player's side of a finished duel, first in the summary.
  SideSummary& own_side(BattleSummary& summary) {
    summary.finished = true;
    // The returned reference points into this vector, so a test must not resize the sides while it
    // still uses it.
    summary.sides.resize(2);
    summary.sides[1].participant_id = 7;
    summary.sides[1].hero_id = "thrag";
    SideSummary& side = summary.sides[0];
    side.participant_id = seat().id;
    side.hero_id = seat().hero_id;
    return side;
  }

  void use(SideSummary& side, std::string id, int casts, int star, int branch = 0, int64_t temper = 0) {
    // The star, branch and temper are those the card had during the duel. The trace compares them
    // with the card as it is owned now. The last field, the number of summons, stays unset here.
    side.card_uses.push_back(CardUse{std::move(id), casts, star, branch, temper, std::nullopt});
  }
};

TEST_F(CardImpactGameTest, PreviousNamesTheOwnedCardsThatDidSomething) {
  SideSummary& side = own_side(game.last_player_summary);
  // Three of the five sources must disappear: the basic attack is not a card, ice_shard is not
  // owned, and the skeleton did nothing.
  side.sources = {tally("fire_ember", 40), tally("light_grace", 0, 120), tally("_basic", 300),
                  tally("ice_shard", 70), tally("necro_skeleton", 0)};
  const CardImpact::Facts facts = CardImpact::previous(game);
  EXPECT_EQ(facts, (CardImpact::Facts{{"fire_ember", "40 урона"}, {"light_grace", "+120 HP"}}));

  // Each condition is broken alone and the hero is restored before the next one, so every empty
  // answer has a single cause.
  game.last_player_summary.sides[0].hero_id = "kage";
  EXPECT_TRUE(CardImpact::previous(game).empty()) << "a duel of another hero";
  game.last_player_summary.sides[0].hero_id = seat().hero_id;
  game.last_player_summary.finished = false;
  EXPECT_TRUE(CardImpact::previous(game).empty()) << "not finished";
}

TEST_F(CardImpactGameTest, PreviousFallsBackToTheLastRecordOfTheRightList) {
  BattleSummary duel;
  own_side(duel).sources = {tally("fire_ember", 25)};
  DuelRecord record;
  record.round = 4;
  // Goes through to_value because a history record keeps its sides as dictionaries, not as typed
  // summaries.
  record.sides = duel.to_value()["sides"];
  game.history.push_back(record);
  EXPECT_EQ(CardImpact::previous(game), (CardImpact::Facts{{"fire_ember", "25 урона"}}));

  // Only the round changes, so it alone turns the accepted record into an ignored one.
  game.history.back().round = 5;
  EXPECT_TRUE(CardImpact::previous(game).empty()) << "a report of the current round";

  // A team seat reads the team history; until that mode fills it, a hand-made report.
  seat().extra["team"] = 1;
  EXPECT_TRUE(CardImpact::previous(game).empty());
  Value report = make_dict();
  report["round"] = 4;
  report["sides"] = Value::array({Value{{"participant_id", seat().id},
                                        {"hero_id", seat().hero_id},
                                        {"sources", Value::array({source("necro_skeleton", {{"shield_granted", 9}})})}}});
  game.team_history.push_back(report);
  EXPECT_EQ(CardImpact::previous(game), (CardImpact::Facts{{"necro_skeleton", "Получено 9 ед. щита"}}));
}

TEST_F(CardImpactGameTest, TraceOfTheLastDuel) {
  SideSummary& side = own_side(game.last_player_summary);
  use(side, "fire_ember", 3, 2);
  use(side, "light_grace", 2, 3, 2, 1);
  SourceTally ember = tally("fire_ember", 80);
  // Health loss and absorption are set apart from the damage of 80 to show that the trace reports
  // where the hit went, 40 and 10, and not the raw figure.
  ember.hp_loss = 40;
  ember.absorbed = 10;
  SourceTally grace = tally("light_grace", 0, 150);
  grace.shield_absorbed = 33;
  side.sources = {ember, grace};

  EXPECT_EQ(CardImpact::trace(&game, "fire_ember"), "Прошлый бой   ·   Применений 3   ·   40 по здоровью   ·   10 в щиты");
  // The card was used on path 2 but is owned on path 1, which gives the remark in brackets. The
  // ember was used at the two stars it still has, so it gets none.
  EXPECT_EQ(CardImpact::trace(&game, "light_grace"),
            "Прошлый бой (другой путь)   ·   Применений 2   ·   Лечение +150   ·   Щит поглотил 33");
  EXPECT_EQ(CardImpact::trace(&game, "ice_shard"), "") << "not owned";
  EXPECT_EQ(CardImpact::trace(&game, "necro_skeleton"), "") << "nothing done";
  EXPECT_EQ(CardImpact::trace(nullptr, "fire_ember"), "");

  // Raising the owned card after the duel makes the recorded use an older, weaker state, and the
  // heading says so.
  seat().build[0].star = 3;
  seat().build[0].branch = 1;
  EXPECT_EQ(CardImpact::trace(&game, "fire_ember").rfind("Прошлый бой (до усиления)   ·   ", 0), 0U);
}

TEST_F(CardImpactGameTest, TraceSplitsHealthLossAndNamesOlderDuels) {
  BattleSummary duel;
  SideSummary& side = own_side(duel);
  // The last field is the number of summoned spirits; when it is set, the trace names it instead
  // of the casts.
  side.card_uses.push_back(CardUse{"necro_skeleton", 2, 1, 0, 0, 2});
  SourceTally spirits = tally("necro_skeleton", 30);
  spirits.hp_loss = 30;
  spirits.companion_hp_loss = 30;
  SourceTally ember = tally("fire_ember", 42);
  ember.hp_loss = 42;
  // Damage to companions is a part of the health loss, so the hero's share is the rest: 42 − 30 =
  // 12. For the spirits the rest is zero and that part is left out.
  ember.companion_hp_loss = 30;
  side.sources = {spirits, ember};
  DuelRecord record;
  record.round = 3;
  record.sides = duel.to_value()["sides"];
  game.history.push_back(record);

  EXPECT_EQ(CardImpact::trace(&game, "necro_skeleton"), "Бой 3   ·   Призвано духов 2   ·   30 спутникам");
  EXPECT_EQ(CardImpact::trace(&game, "fire_ember"), "Бой 3   ·   12 герою   ·   30 спутникам");

  game.history.back().round = 5;
  EXPECT_EQ(CardImpact::trace(&game, "fire_ember"), "") << "the current round";
  // Moves the record back to a past round, so that the absent mark alone explains the empty trace.
  game.history.back().round = 4;
  game.history.back().sides[0]["absent"] = true;
  EXPECT_EQ(CardImpact::trace(&game, "fire_ember"), "") << "an absent side";
}

}  // namespace
}  // namespace velkor
