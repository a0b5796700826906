// The headline number of a card, chosen from its growth table, and the line of
// the owned card's next forge step.
#include <gtest/gtest.h>

#include <string>

#include "guide/card_growth.h"
#include "guide/card_impact.h"
#include "guide/card_readout.h"
#include "guide/guide_fixture.h"

namespace velkor {
namespace {

class CardReadoutTest : public test::GuideFixture {
 protected:
  void own_at(std::string id, int star, int branch = 0, int64_t temper = 0) {
    BuildEntry entry{id, 1, star, branch, temper, ""};
    if (star == 3) entry.echo = GameSession::extra_school(id, branch, game.active_schools);
    seat().build.push_back(std::move(entry));
  }
  GrowthTable table(std::string_view id) { return *CardGrowth::describe(seat(), game.active_schools, id); }
};

TEST_F(CardReadoutTest, TheTotalRowLeadsAndIsCalledDamage) {
  EXPECT_FALSE(CardReadout::describe(&game, ""));
  EXPECT_FALSE(CardReadout::describe(&game, "no_such_card"));

  const std::optional<HeadlineMetric> alone = CardReadout::describe(nullptr, "fire_ember");
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->label, "Урон за 4 с");
  EXPECT_EQ(alone->value, "52");
  EXPECT_EQ(alone->star, 1);
  EXPECT_EQ(alone->target, 2);
  EXPECT_EQ(CardReadout::metrics(*alone), "Удар 28   ·   Огонь в сек. 6   ·   Всего за 4 с 52");
  EXPECT_EQ(CardReadout::describe(nullptr, "fire_ember")->data, alone->data) << "the same answer every time";

  own_at("fire_ember", 3, 2);
  const std::optional<HeadlineMetric> owned = CardReadout::describe(&game, "fire_ember");
  const GrowthTable data = table("fire_ember");
  EXPECT_EQ(owned->star, 3);
  EXPECT_EQ(owned->target, 3);
  EXPECT_EQ(owned->value, data.rows[2].values[3]);
  EXPECT_EQ(owned->data, data);
}

TEST_F(CardReadoutTest, WithoutATotalTheRowThatTheNextStarChanges) {
  // The spirit's strike stays from two stars to the first path; its health grows.
  own_at("necro_skeleton", 2);
  const GrowthTable data = table("necro_skeleton");
  ASSERT_EQ(data.rows[0].label, "Удар духа");
  ASSERT_EQ(data.rows[0].values[1], data.rows[0].values[2]);
  const std::optional<HeadlineMetric> headline = CardReadout::describe(&game, "necro_skeleton");
  EXPECT_EQ(headline->label, "Здоровье духа");
  EXPECT_EQ(headline->value, data.rows[1].values[1]);

  // At three stars without a total: the top row.
  seat().build.clear();
  own_at("storm_spark", 3, 2);
  EXPECT_EQ(CardReadout::describe(&game, "storm_spark")->label, "Первая цель");
}

TEST_F(CardReadoutTest, TheNextStepOfAnOwnedCard) {
  own_at("fire_ember", 1);
  HeadlineMetric one = *CardReadout::describe(&game, "fire_ember");
  const auto& total = one.data.rows[2].values;
  EXPECT_EQ(CardImpact::step(&game, "fire_ember", one), "★★   Всего за 4 с   " + total[0] + " → " + total[1]);

  seat().build[0].star = 2;
  HeadlineMetric two = *CardReadout::describe(&game, "fire_ember");
  const auto& grown = two.data.rows[2].values;
  EXPECT_EQ(CardImpact::step(&game, "fire_ember", two),
            "★★★   Всего за 4 с   " + grown[1] + " → " + grown[2] + " / " + grown[3]);

  seat().build[0] = BuildEntry{"fire_ember", 1, 3, 1, 0, "ice"};
  HeadlineMetric three = *CardReadout::describe(&game, "fire_ember");
  const std::optional<TemperGain> gain =
      CardGrowth::temper_gain(seat(), game.active_schools, seat().build[0]);
  EXPECT_EQ(CardImpact::step(&game, "fire_ember", three), "Заточка   ·   " + gain->effect);

  seat().build[0].branch = 0;  // three stars without a path cannot be tempered
  EXPECT_EQ(CardImpact::step(&game, "fire_ember", *CardReadout::describe(&game, "fire_ember")), "");
  EXPECT_EQ(CardImpact::step(&game, "fire_ember", HeadlineMetric{}), "");
  // Without a seat the temper gain has no effect and the step names the value itself.
  EXPECT_EQ(CardImpact::step(nullptr, "fire_ember", three), "Урон 64 → 67");
}

}  // namespace
}  // namespace velkor
