// The comparison of two hero stat snapshots and the purchase forecast over a
// real offline session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/control.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/session_fixture.h"
#include "run/tournament_seat.h"
#include "screens/hero_ledger.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

// The label repeats the id to keep cases short. The value is the text that is shown, while power
// is the number that decides whether a change is a gain or a loss.
StatRow row(std::string id, std::string value, double power, std::string source = {},
            std::vector<std::string> sources = {}) {
  StatRow r;
  r.id = std::move(id);
  r.label = r.id;
  r.value = std::move(value);
  r.power = power;
  r.source = std::move(source);
  r.sources = std::move(sources);
  return r;
}

// The level is the same in all snapshots built here, so differences come from the rows alone.
StatSnapshot snap(std::vector<StatRow> rows) {
  StatSnapshot s;
  s.rows = std::move(rows);
  s.level = 3;
  return s;
}

std::vector<std::string> ids(const std::vector<StatChange>& changes) {
  std::vector<std::string> out;
  for (const StatChange& c : changes) out.push_back(c.id);
  return out;
}

TEST(HeroLedgerTest, OneRowReadsItsValuesAndTint) {
  const StatRow armor20 = row("armor", "20", 20), armor32 = row("armor", "32", 32);
  // For an interval, less is better, so power is the rate: 1 / 1.2 is about 0.83 against 1.0.
  // Going from 1,2 to 1 second therefore counts as a gain, though the printed number falls.
  const StatRow slow = row("period", "1,2 с", 1 / 1.2), fast = row("period", "1 с", 1.0);
  const StatRow bare = row("crit", "", 0.0), crit = row("crit", "5%", 0.05);
  struct Case {
    const StatRow* old;
    const StatRow* fresh;
    std::string value;
    std::string_view tint;
    bool changed;
  };
  // A null pointer stands for a missing row and differs from a row with empty text. A missing old
  // row gives \"+32\" and a missing new one \"20 → —\", while an empty old text gives \"— → 5%\".
  // Equal rows print the value once in the neutral tint.
  const std::vector<Case> cases{
      {&armor20, &armor32, "20 → 32", HeroLedger::MINT, true},
      {&armor32, &armor20, "32 → 20", HeroLedger::ROSE, true},
      {&slow, &fast, "1,2 с → 1 с", HeroLedger::MINT, true},
      {nullptr, &armor32, "+32", HeroLedger::MINT, true},
      {&armor20, nullptr, "20 → —", HeroLedger::ROSE, true},
      {&bare, &crit, "— → 5%", HeroLedger::MINT, true},
      {&armor20, &armor20, "20", UiKit::GOLD_2_HTML, false},
  };
  for (const Case& c : cases) {
    const StatChange got = HeroLedger::_change(c.old, c.fresh);
    EXPECT_EQ(got.value, c.value);
    EXPECT_EQ(got.tint, c.tint) << c.value;
    EXPECT_EQ(got.changed, c.changed) << c.value;
  }
}

TEST(HeroLedgerTest, EqualTextsAreNoChangeEvenWhenPowersDiffer) {
  // The shown text decides: powers of 20 and 20.4 both read \"20\", so the player would see no
  // difference.
  EXPECT_TRUE(HeroLedger::changes(snap({row("armor", "20", 20)}), snap({row("armor", "20", 20.4)}), "").empty());
  // An empty snapshot on either side means there is nothing to compare, so the result is empty and
  // does not list the rows as gained or lost.
  EXPECT_TRUE(HeroLedger::changes(StatSnapshot{}, snap({row("armor", "20", 20)}), "").empty());
  EXPECT_TRUE(HeroLedger::changes(snap({row("armor", "20", 20)}), StatSnapshot{}, "").empty());
}

TEST(HeroLedgerTest, ChangesComeInThreeGroupsKeepingKeyOrder) {
  const StatSnapshot before = snap({row("crit", "1%", 1), row("armor", "1", 1), row("hp", "100", 100),
                                    row("thorns", "1%", 1, "", {"fire_ember"})});
  const StatSnapshot after = snap({row("crit", "2%", 2), row("armor", "2", 2), row("hp", "120", 120),
                                   row("thorns", "2%", 2, "", {"fire_ember"}), row("dodge", "3%", 3)});
  // Both lists start with hp, although it is third in the snapshot. Naming fire_ember moves
  // thorns, which has that card among its sources, from behind crit to second place. Armor comes
  // before crit both times, and dodge, which exists only afterwards, comes last.
  EXPECT_EQ(ids(HeroLedger::changes(before, after, "fire_ember")),
            (std::vector<std::string>{"hp", "thorns", "armor", "crit", "dodge"}));
  EXPECT_EQ(ids(HeroLedger::changes(before, after, "")),
            (std::vector<std::string>{"hp", "armor", "crit", "thorns", "dodge"}));
}

TEST(HeroLedgerTest, HealsPairByOriginWhenTheBareIdMoves) {
  // A new card takes the bare "heal" id; the old card's heal moves to a numbered id.
  const StatSnapshot before = snap({row("heal", "10", 10, "light_bolt")});
  const StatSnapshot after = snap({row("heal", "5", 5, "ice_shard"), row("heal:light_bolt", "10", 10, "light_bolt")});
  // Pairing by id alone would compare 10 with 5 and report a loss. Pairing by source finds
  // light_bolt unchanged at 10 and leaves ice_shard as a new heal of 5, so one change remains.
  const std::vector<StatChange> got = HeroLedger::changes(before, after, "");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].value, "+5");
  EXPECT_EQ(got[0].source, "ice_shard");
  // Without origin keys a later equal key replaces the earlier row in place.
  EXPECT_EQ(HeroLedger::_indexed(after).size(), 2u);
  // The repeated \"a\" keeps its first position but carries the later value, 2.
  EXPECT_EQ(HeroLedger::_indexed(snap({row("a", "1", 1), row("b", "1", 1), row("a", "2", 2)})).front().second.value,
            "2");
}

TEST(HeroLedgerTest, OriginsNameCardsRelicsUltimatePassiveAndSchools) {
  const std::string skill = GameDatabase::skill("fire_ember").name;
  EXPECT_EQ(HeroLedger::_origin("fire_ember"), skill);
  EXPECT_EQ(HeroLedger::_origin("_ult"), "ульта");
  EXPECT_EQ(HeroLedger::_origin("_hero_passive"), "герой");
  EXPECT_EQ(HeroLedger::_origin("_syn_fire"), "бонус школы");
  EXPECT_EQ(HeroLedger::_origin(""), "");
  // A source that is not recognised gives an empty text and not its raw id, so internal names stay
  // out of the interface.
  EXPECT_EQ(HeroLedger::_origin("recipe_whatever"), "");
}

TEST(HeroLedgerTest, TheForecastComparesTheSeatNowWithItsPurchasePreview) {
  GameSession session = test::started_session(7);
  const TournamentSeat& seat = session.get_player();
  const std::vector<ShopOffer> offers = seat.shop_offers;
  ASSERT_FALSE(offers.empty());
  const std::string id = offers.front().skill_id;
  const auto after = HeroStats::preview(seat, session.active_schools, id);
  ASSERT_TRUE(after.has_value());
  // Rebuilds the forecast from its parts: a snapshot of the seat now, the preview with the card,
  // and the changes between them. The card id is passed on because it affects the order.
  const std::vector<StatChange> want = HeroLedger::changes(HeroStats::snapshot(seat, session.active_schools), *after, id);
  EXPECT_EQ(HeroLedger::forecast(session, id), want);
  std::string text;
  // The text form keeps only the first two changes, in forecast order, with the separator before
  // the second one only.
  for (std::size_t i = 0; i < want.size() && i < 2; ++i) {
    text += (i ? "     ·     " : "") + want[i].label + "  " + want[i].value;
  }
  EXPECT_EQ(HeroLedger::forecast_text(session, id), text);
  EXPECT_TRUE(HeroLedger::forecast(session, "no_such_card").empty());
  EXPECT_EQ(HeroLedger::forecast_text(session, "no_such_card"), "");
}

StatChange gain(std::string label, std::string value, std::string source = {},
                std::string_view tint = HeroLedger::MINT) {
  StatChange c;
  // The id is copied before the next line moves the label away; in the other order it would be
  // empty.
  c.id = label;
  c.label = std::move(label);
  c.value = std::move(value);
  c.tint = std::string(tint);
  c.changed = true;
  c.source = std::move(source);
  return c;
}

TEST(HeroLedgerTest, ForecastLinesKeepThreePerGroupAndNameSharedLabels) {
  const std::string ice = GameDatabase::skill("ice_shard").name;
  const std::string fire = GameDatabase::skill("fire_ember").name;
  // Four gains against a limit of three, so the fourth goes to the overflow. \"Лечение\" occurs
  // twice and gets the card name in brackets, while \"Атака\" is unique and stays bare. An
  // overflow line puts the card name in front, even for a label that is not shared.
  const HeroLedger::Lines lines = HeroLedger::_lines({gain("Атака", "1 → 2"), gain("Лечение", "+5", "ice_shard"),
                                                      gain("Лечение", "+6", "fire_ember"), gain("Яд", "+3", "fire_ember")});
  EXPECT_EQ(lines.gains, (std::vector<std::string>{"Атака  1 → 2", "Лечение (" + ice + ")  +5",
                                                   "Лечение (" + fire + ")  +6"}));
  EXPECT_TRUE(lines.losses.empty());
  EXPECT_EQ(lines.overflow, (std::vector<std::string>{fire + " · Яд  +3"}));

  // The tint alone sorts a change into gains or losses; the value text is not parsed.
  const HeroLedger::Lines losses = HeroLedger::_lines({gain("Броня", "3 → 1", "", HeroLedger::ROSE)});
  EXPECT_TRUE(losses.gains.empty());
  EXPECT_EQ(losses.losses, (std::vector<std::string>{"Броня  3 → 1"}));
}

TEST(HeroLedgerTest, TheOverflowButtonUnfoldsTheRest) {
  engine::Control parent;
  HeroLedger::_place_lines(parent, HeroLedger::_lines({gain("a", "1"), gain("b", "2"), gain("c", "3"), gain("d", "4")}),
                           false);
  ASSERT_NE(parent.find_child("AttributePreview"), nullptr);
  EXPECT_EQ(parent.find_child("AttributePreviewLoss"), nullptr);
  // The children are, in order, the gains, the overflow button and the folded rest. No loss label
  // is made when there are no losses, and the index lookups below rely on this order.
  ASSERT_EQ(parent.child_count(), 3);
  auto* button = dynamic_cast<engine::Button*>(parent.child(1));
  auto* rest = dynamic_cast<engine::Label*>(parent.child(2));
  ASSERT_TRUE(button && rest);
  // The number counts the folded lines: four gains less the three shown leaves 1.
  EXPECT_EQ(button->text(), "Ещё изменений  ·  1   ▾");
  EXPECT_FALSE(rest->is_visible());
  button->pressed.emit();
  EXPECT_TRUE(rest->is_visible());
  EXPECT_EQ(rest->text(), "d  4");
  EXPECT_EQ(button->text(), "Свернуть   ▴");

  engine::Control swap;
  // The last argument selects the node names: false gives the AttributePreview pair and true the
  // SwapStats pair.
  HeroLedger::_place_lines(swap, HeroLedger::_lines({gain("a", "1"), gain("b", "2", "", HeroLedger::ROSE)}), true);
  EXPECT_NE(swap.find_child("SwapStats"), nullptr);
  EXPECT_NE(swap.find_child("SwapStatsLoss"), nullptr);
}

}  // namespace
}  // namespace velkor
