// The stat forecast quote: order and labels of the changes, the tags, and
// which purchase or upgrade a quote runs over a real offline session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "guide/stat_forecast.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"
#include "screens/hero_ledger.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

// A row without a source stands for a stat of the hero; only a given source is also put into the
// list of sources.
StatRow row(std::string id, std::string label, std::string value, double power, std::string source = {}) {
  StatRow r;
  r.id = std::move(id);
  r.label = std::move(label);
  r.value = std::move(value);
  r.power = power;
  r.source = std::move(source);
  if (!r.source.empty()) r.sources = {r.source};
  return r;
}

// The defaults let a test that is only about rows leave out level and tiers, which are then equal
// on both sides.
StatSnapshot snap(std::vector<StatRow> rows, int level = 3, SchoolCounts tiers = {}) {
  StatSnapshot s;
  s.rows = std::move(rows);
  s.level = level;
  s.tiers = std::move(tiers);
  return s;
}

// Eight rows after the purchase lead to seven changes. The order is the hero's own stat, then the
// rows of the quoted card, then the ultimate, then other cards.
TEST(StatForecastTest, ChangesAreGroupedAndRelabelled) {
  // A row of another card needs that card's name in front, since its bare label would read as if
  // it belonged to the quoted one.
  const std::string other = GameDatabase::skill("ice_shard").name;
  // The rows are deliberately out of display order. For a cooldown the power is one divided by the
  // seconds, so going from 5 s to 4 s raises it from 0.2 to 0.25 and a larger power stays the
  // better one.
  const StatSnapshot before = snap({
      row("heal:ice_shard", "Лечение", "10", 10, "ice_shard"),
      row("poison:ice_shard", "Яд", "3", 3, "ice_shard"),
      row("cd:fire_ember", "Откат", "5 с", 0.2, "fire_ember"),
      row("damage:fire_ember", "Удар навыка", "40", 40, "fire_ember"),
      row("heal", "Лечение раз в 3 с", "8", 8, "_ult"),
      row("armor", "Броня", "20", 20),
  });
  // Two rows exist only on this side. The mana gain belongs to the quoted card and is kept; the
  // cooldown of light_bolt belongs to another card and is dropped.
  const StatSnapshot after = snap({
      row("heal:ice_shard", "Лечение", "12", 12, "ice_shard"),
      row("poison:ice_shard", "Яд", "4", 4, "ice_shard"),
      row("cd:fire_ember", "Откат", "4 с", 0.25, "fire_ember"),
      row("damage:fire_ember", "Удар навыка", "50", 50, "fire_ember"),
      row("heal", "Лечение раз в 3 с", "9", 9, "_ult"),
      row("armor", "Броня", "32", 32),
      row("cd:light_bolt", "Откат", "6 с", 1 / 6.0, "light_bolt"),
      row("gain:fire_ember", "Мана", "5", 5, "fire_ember"),
  });
  struct Want {
    std::string id, label;
  };
  const std::vector<Want> want{
      {"armor", "Броня"},
      {"cd:fire_ember", "Откат карты"},
      {"damage:fire_ember", "Удар до защиты"},
      {"gain:fire_ember", "Мана от навыка"},
      {"heal", "Лечение раз в 3 с"},
      {"heal:ice_shard", other + " · лечение"},
      {"poison:ice_shard", other + " · яд"},
  };
  const std::vector<StatChange> got = StatForecast::ordered(before, after, "fire_ember");
  // The sizes must match before the loop, which indexes both lists by the same position.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].id, want[i].id);
    EXPECT_EQ(got[i].label, want[i].label);
  }
}

// A bare healing label from the ultimate is reworded, unlike the one with an interval in the test
// above, which stays as written. A buff loses its arrow and is marked as temporary.
TEST(StatForecastTest, HealAndBuffLabels) {
  const StatSnapshot before = snap({row("heal", "Лечение", "5", 5, "_ult"), row("buff:x", "Атака ↑", "5%", 5)});
  const StatSnapshot after = snap({row("heal", "Лечение", "6", 6, "_ult"), row("buff:x", "Атака ↑", "7%", 7)});
  const std::vector<StatChange> got = StatForecast::ordered(before, after, "fire_ember");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].label, "Ульта лечит до");
  EXPECT_EQ(got[1].label, "Временно · Атака");
}

// The level rises from 2 to 3, and both schools arrive at tier 2. Fire starts at an explicit 0 and
// ice is missing from the first snapshot; each must count as newly reached.
TEST(StatForecastTest, TheSummaryTagsLevelAndSchoolTiers) {
  const StatSnapshot before = snap({row("hp", "Здоровье", "100", 100)}, 2, {{"fire", 0}});
  const StatSnapshot after = snap({row("hp", "Здоровье", "120", 120)}, 3, {{"ice", 2}, {"fire", 2}});
  const StatQuote quote = StatForecast::_summary(before, after, "fire_ember", "После покупки");
  EXPECT_EQ(quote.tag, "Ур. 3  ·  " + GameDatabase::school_name("ice") + " 2  ·  " +
                           GameDatabase::school_name("fire") + " 2");
  EXPECT_EQ(quote.note, "");
  // Comparing a snapshot with itself leaves no rows and no tag, so the note has to say that
  // nothing changes.
  const StatQuote same = StatForecast::_summary(before, before, "fire_ember", "Улучшение  ★★");
  EXPECT_TRUE(same.rows.empty());
  EXPECT_EQ(same.tag, "");
  EXPECT_EQ(same.note, "Характеристики не изменятся");
}

class StatForecastSessionTest : public ::testing::Test {
 protected:
  // Returns a reference into the session, so what a test changes here is what the next quote sees.
  TournamentSeat& seat() { return session.participants[static_cast<std::size_t>(session.player_id)]; }
  std::string first_offer() { return seat().shop_offers.front().skill_id; }

  GameSession session = test::started_session(7);
};

TEST_F(StatForecastSessionTest, AnOfferIsQuotedAfterBuyingOrIfBought) {
  const std::string id = first_offer();
  // The title depends on whether the purchase is possible now, so this must hold before the first
  // quote.
  ASSERT_TRUE(session.offer_state(0).available);
  const auto paid = StatForecast::quote(session, id, 0);
  ASSERT_TRUE(paid.has_value());
  EXPECT_EQ(paid->title, "После покупки");
  // The expected rows come from the same seat through a snapshot and a preview, so the test fixes
  // no stat values of its own.
  const StatSnapshot before = HeroStats::snapshot(seat(), session.active_schools);
  const auto after = HeroStats::preview(seat(), session.active_schools, id);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(paid->rows, StatForecast::ordered(before, *after, id));
  // Handing over what the caller holds gives the same quote.
  EXPECT_EQ(StatForecast::quote(session, id, 0, before, after), paid);

  // Lack of gold does not suppress the forecast, it only turns the title into a condition.
  seat().gold = 0;
  const auto wished = StatForecast::quote(session, id, 0);
  ASSERT_TRUE(wished.has_value());
  EXPECT_EQ(wished->title, "Если купить");
}

TEST_F(StatForecastSessionTest, WhatCannotBeQuotedGivesNothing) {
  // An empty optional stands for every refusal: no id, an index outside the row, an unknown card.
  // Index −1 asks about an owned card and not an offer, so it fails for a card that is not in the
  // build.
  const std::string id = first_offer();
  EXPECT_FALSE(StatForecast::quote(session, "", 0).has_value());
  EXPECT_FALSE(StatForecast::quote(session, id, 99).has_value());
  EXPECT_FALSE(StatForecast::quote(session, "no_such_card", 0).has_value());
  EXPECT_FALSE(StatForecast::quote(session, id, -1).has_value()) << "not owned";
  std::vector<ShopOffer> offers = seat().shop_offers;
  offers[0].sold = true;
  seat().shop_offers = offers;
  EXPECT_FALSE(StatForecast::quote(session, id, 0).has_value());
  // The sold flag is cleared before the mystery flag is set, so each refusal has a single cause.
  offers[0].sold = false;
  offers[0].mystery = true;
  seat().shop_offers = offers;
  EXPECT_FALSE(StatForecast::quote(session, id, 0).has_value());
  session.round_finished = true;
  EXPECT_FALSE(StatForecast::quote(session, id, 1).has_value());
}

TEST_F(StatForecastSessionTest, AFullBuildAsksForAReplacementFirst) {
  const std::string id = first_offer();
  // Plenty of gold makes the lack of a slot the only reason for the refusal.
  seat().gold = 999;
  seat().build.clear();
  // Fills the build with other cards up to the slot limit. The offered card is left out, since
  // owning it would turn the offer into an upgrade. The break leaves only the inner loop, but the
  // size check stops the following schools as well.
  for (const std::string& school : session.active_schools) {
    for (const std::string& other : GameDatabase::skills_for_school(school)) {
      if (seat().build.size() >= static_cast<std::size_t>(GameSession::max_slots(seat()))) break;
      if (other != id) seat().build.push_back(BuildEntry{other, 1, 1, 0, 0, ""});
    }
  }
  // The notice is meant for one case only: no free slot, yet a replacement is allowed.
  ASSERT_EQ(session.offer_state(0).code, Refusal::offer_no_slot);
  ASSERT_TRUE(session.replacement_state(0).available);
  const auto notice = StatForecast::quote(session, id, 0);
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->title, "Сначала выберите замену");
  // The result would depend on which card is given up, so no numbers are shown before that choice.
  EXPECT_TRUE(notice->rows.empty());
  EXPECT_EQ(notice->note, "Выберите навык в окне замены.\nУвидите прибавку и потери до оплаты.");
}

TEST_F(StatForecastSessionTest, OwnedCardsQuoteTheirNextForgeStep) {
  // The third value of the entry is its star count. It goes through 1, 2 and 3 below, and each
  // step leads to a different kind of quote.
  seat().build = {BuildEntry{"fire_ember", 1, 1, 0, 0, ""}};
  auto one = StatForecast::quote(session, "fire_ember", -1);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->title, "Улучшение  ★★");

  seat().build = {BuildEntry{"fire_ember", 1, 2, 0, 0, ""}};
  auto two = StatForecast::quote(session, "fire_ember", -1);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->title, "★★★  ·  один из двух путей");
  ASSERT_EQ(two->routes.size(), 2u);
  // Paths are numbered from one while routes are indexed from zero, so route 0 belongs to path 1.
  EXPECT_EQ(two->routes[0].school, session.path_school("fire_ember", 1));
  EXPECT_EQ(two->routes[1].school, session.path_school("fire_ember", 2));

  BuildEntry star3{"fire_ember", 1, 3, 1, 1, ""};
  // The extra school depends on the chosen path and on the schools in play, so it is taken from
  // the session instead of being fixed.
  star3.echo = GameSession::extra_school("fire_ember", 1, session.active_schools);
  seat().build = {star3};
  auto forged = StatForecast::quote(session, "fire_ember", -1);
  ASSERT_TRUE(forged.has_value());
  // With three stars and a path there is no star left to gain, and the quote moves on to
  // sharpening, from +1 to +2.
  EXPECT_EQ(forged->title, "Заточка  +2");
}

}  // namespace
}  // namespace velkor
