// The damage panel: pages, the rival switch, shares, empty texts, live and
// final states, and buttons that rebuild the panel under themselves.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "screens/dps_panel.h"
#include "battle/battle_engine.h"
#include "screens/duel_hud_fixture.h"
#include "run/session_fixture.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;

// A side with `count` damage sources of falling size.
Value side_with(const std::string& name, int count, bool rituals = false) {
  // The fractions are there to exercise rounding: health 120.2 is shown as 121, and the healing
  // rate 12.36 as 12,4. Both sides of a summary get the same hero, so the tests tell them apart by
  // `name`.
  Value side = json(R"({"hero_id": "ignis", "hero_name": "Игнис", "hero_hp": 120.2, "hero_max_hp": 400,
                        "alive": true, "healing": 0, "shield_absorbed": 0, "dps": 12.04, "hps": 12.36})");
  side["name"] = name;
  side["has_rituals"] = rituals;
  side["sources"] = make_array();
  double total = 0.0;
  // Source i deals 100 - i, so the amounts are distinct and already in falling order. Eight
  // sources add up to 100 + 99 + ... + 93 = 772. Keep `count` below 100, or the last sources deal
  // nothing.
  for (int i = 0; i < count; ++i) {
    Value source = make_dict();
    source["key"] = std::string("s").append(std::to_string(i));
    source["name"] = std::string("Источник ").append(std::to_string(i + 1));
    source["school"] = "fire";
    source["damage"] = 100.0 - i;
    // The health loss equals the damage and nothing is absorbed, so the applied damage of a source
    // is its full damage until a test changes one of these fields.
    source["hp_loss"] = 100.0 - i;
    source["absorbed"] = 0.0;
    total += 100.0 - i;
    side["sources"].push_back(source);
  }
  side["damage"] = total;
  return side;
}

// No `my_side` is set, so the panel takes side 0, here `a`, as the player's. Side 1 is the winner,
// which makes `a` the loser in final mode.
Value summary_of(Value a, Value b) {
  Value summary = json(R"({"duration": 47.9, "winner_side": 1})");
  summary["sides"] = make_array();
  summary["sides"].push_back(std::move(a));
  summary["sides"].push_back(std::move(b));
  return summary;
}

class DpsPanelTest : public engine::GuiFixture {
 protected:
  // The kit's theme becomes the project default before the panel is added. The fixed position and
  // size give the pointer tests a known area to press in.
  DpsPanelTest() {
    Theme::set_project_default(UiKit::build_theme());
    panel = add<DpsPanel>();
    panel->set_position({0, 0});
    panel->set_size({460, 1000});
  }
  // Texts of the visible labels of the panel, in tree order.
  std::vector<std::string> labels() {
    layout();
    std::vector<std::string> out;
    // A rebuild can leave the replaced labels in the tree, queued for deletion. They are skipped
    // here, otherwise texts of the previous state would still count as shown.
    for (engine::Node* node : driver.find_all([](engine::Node& n) { return dynamic_cast<Label*>(&n) != nullptr; }, true)) {
      if (panel->is_ancestor_of(*node) && !node->is_queued_for_deletion()) out.push_back(static_cast<Label*>(node)->text());
    }
    return out;
  }
  // Compares whole texts, not parts of them, so spacing inside an expected string matters, such as
  // the three spaces in "Нанесено   32".
  bool shows(std::string_view text) {
    for (const std::string& t : labels()) {
      if (t == text) return true;
    }
    return false;
  }
  // A panel with no "Breakdown" node counts as zero rows, the same as an empty one.
  int rows() {
    auto* breakdown = panel->find_child("Breakdown");
    return breakdown ? breakdown->child_count() : 0;
  }
  // Looked up by name at each use, because a click may rebuild the panel and replace its buttons.
  // The result is null when the button is absent.
  Button* button(std::string_view name) { return dynamic_cast<Button*>(panel->find_child(name)); }
  void click(std::string_view name) {
    layout();
    // A failed assertion leaves only this helper and the calling test runs on, so the button's
    // name goes into the message. `driver.click` answers with an empty string on success.
    Button* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_EQ(driver.click(*b), "") << name;
    driver.step();
  }
  using Theme = engine::Theme;
  DpsPanel* panel = nullptr;
};

TEST_F(DpsPanelTest, EmptyUntilASummaryWithTwoSides) {
  EXPECT_TRUE(shows("Симуляция ещё не началась."));
  EXPECT_TRUE(shows("В БОЮ"));
  EXPECT_TRUE(shows("БОЕВАЯ СТАТИСТИКА"));
  // One side is not enough to compare, so the panel keeps its empty text. The `configure` call
  // below then changes the badge and the title with no valid summary present.
  panel->set_summary(json(R"({"sides": [{"name": "Один"}]})"));
  EXPECT_TRUE(shows("Симуляция ещё не началась."));
  panel->configure(false, "СТАТИСТИКА БОЯ");
  EXPECT_TRUE(shows("ИТОГ"));
  EXPECT_TRUE(shows("СТАТИСТИКА БОЯ"));
}

TEST_F(DpsPanelTest, PagesOfSixOrFiveWithRituals) {
  for (const bool rituals : {false, true}) {
    // The panel is shared by both passes and the first one ends on page 1, so the page is set back
    // by hand. Eight sources split into 6 + 2 rows, or 5 + 3 when the side has rituals.
    panel->_source_page = 0;
    panel->configure(false);
    panel->set_summary(summary_of(side_with("Ярослава", 8, rituals), side_with("Остромир", 2)));
    EXPECT_EQ(rows(), rituals ? 5 : 6);
    EXPECT_TRUE(shows("1 / 2"));
    EXPECT_TRUE(button("PagePrevious")->is_disabled());
    click("PageNext");
    EXPECT_EQ(panel->_source_page, 1);
    EXPECT_EQ(rows(), rituals ? 3 : 2);
    EXPECT_TRUE(shows("2 / 2"));
    EXPECT_TRUE(button("PageNext")->is_disabled());
    EXPECT_EQ(shows("Заряд ритуала"), rituals);
  }
  // A shorter summary never leaves the panel on a page that is gone.
  panel->set_summary(summary_of(side_with("Ярослава", 4), side_with("Остромир", 2)));
  // The loop left the panel on page 1. Four sources fit on one page, so the index falls back to 0
  // and the page buttons are not built at all.
  EXPECT_EQ(panel->_source_page, 0);
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(button("PageNext"), nullptr);
}

TEST_F(DpsPanelTest, RivalSwitchShowsTheOtherSidesFirstPageWithTheSameMeasure) {
  panel->configure(false);
  // Seven sources give the rival a second page too. Page 0 after the switch is therefore a real
  // reset and not merely the index being cut to the pages that exist.
  panel->set_summary(summary_of(side_with("Ярослава", 8), side_with("Остромир", 7)));
  click("PageNext");
  click("Tabhealing");
  EXPECT_EQ(panel->_metric, 1);
  EXPECT_EQ(panel->_source_page, 0);
  click("Tabdamage");
  // Changing the measure has reset the page, so the test moves to page 1 again to give the rival
  // switch something to reset.
  click("PageNext");
  ASSERT_EQ(panel->_source_page, 1);
  EXPECT_EQ(button("RivalSwitch")->tooltip_text(), "Показать статистику   ·   Остромир   ·   Игнис");
  click("RivalSwitch");
  EXPECT_TRUE(panel->_other_side);
  EXPECT_EQ(panel->_source_page, 0);
  EXPECT_EQ(panel->_metric, 0);
  EXPECT_EQ(panel->_active_side(), 1);
  EXPECT_EQ(dynamic_cast<Label*>(panel->find_child("SideName"))->text(), "Остромир");
  EXPECT_EQ(button("RivalSwitch")->tooltip_text(), "Показать статистику   ·   Ярослава   ·   Игнис");
  click("RivalSwitch");
  EXPECT_EQ(panel->_active_side(), 0);
  EXPECT_EQ(dynamic_cast<Label*>(panel->find_child("SideName"))->text(), "Ярослава");
}

TEST_F(DpsPanelTest, SummaryWithoutMySideShowsSideZeroAndTheCallersRecordIsKept) {
  Value given = summary_of(side_with("Ярослава", 1), side_with("Остромир", 1));
  // Without `hp_loss` the applied damage has to come from damage less overkill: 100 - 30 = 70. The
  // panel stores that total in its own `summary`, while `given` must stay equal to the copy taken
  // below.
  given["sides"][0]["sources"][0]["overkill"] = 30;
  given["sides"][0]["sources"][0].erase("hp_loss");
  const Value before = given;
  panel->set_summary(given);
  EXPECT_EQ(given, before);
  EXPECT_EQ(panel->_active_side(), 0);
  EXPECT_DOUBLE_EQ(panel->summary["sides"][0]["damage"].get<double>(), 70);  // applied, without overkill
  given["my_side"] = 1;
  panel->set_summary(given);
  EXPECT_EQ(panel->_active_side(), 1);
}

TEST_F(DpsPanelTest, SharesRoundHalfAwayFromZero) {
  EXPECT_EQ(DpsPanel::share(30, 200), "15%");
  // 1 of 200 is exactly 0.5 percent and goes up to 1%, while 0.9 of 200 is 0.45 percent and goes
  // down to 0%. A zero total has no share, so a dash stands in for the division.
  EXPECT_EQ(DpsPanel::share(1, 200), "1%");
  EXPECT_EQ(DpsPanel::share(0.9, 200), "0%");
  EXPECT_EQ(DpsPanel::share(5, 0), "—");
  Value side = side_with("Ярослава", 0);
  side["sources"] = json(R"([{"name": "Клинок", "damage": 30, "hp_loss": 30},
                             {"name": "Искра", "damage": 1, "hp_loss": 1},
                             {"name": "Пыль", "damage": 0.9, "hp_loss": 0.9}])");
  panel->set_summary(summary_of(side, side_with("Остромир", 1)));
  // The side's own total is the sum of applied damage: 31.9.
  EXPECT_TRUE(shows("Нанесено   32"));
  // 30 / 31.9 is 94.04 percent. The two small sources give 3.13 and 2.82 percent, both written as
  // 3%. `side_with` left the side's `damage` at 0, so these shares depend on the total the panel
  // works out.
  EXPECT_TRUE(shows("94%"));
  EXPECT_TRUE(shows("3%"));
}

TEST_F(DpsPanelTest, EmptyBreakdownTexts) {
  Value side = side_with("Ярослава", 0);
  // A missing key and a zero mean different things: healing is 0 and reads as "none", while the
  // absent shield total reads as "not recorded".
  side.erase("shield_absorbed");
  const Value summary = summary_of(side, side_with("Остромир", 1));
  panel->configure(true);
  panel->set_summary(summary);
  EXPECT_TRUE(shows("Урона пока нет"));
  panel->configure(false);
  EXPECT_TRUE(shows("Урона не было"));
  click("Tabhealing");
  EXPECT_TRUE(shows("Лечения не было"));
  click("Tabshield_absorbed");
  EXPECT_TRUE(shows("Разбивка не записана"));  // the key is missing
  // A positive total that no source carries.
  Value healed = summary;
  // The total says 40 but there are no sources to split it over, so the panel shows the sum and
  // admits that the breakdown is unknown. The chosen healing tab survives the new summary.
  healed["sides"][0]["healing"] = 40;
  click("Tabhealing");
  panel->set_summary(healed);
  EXPECT_TRUE(shows("Разбивка не записана"));
  EXPECT_TRUE(shows("Восстановлено   40"));
}

TEST_F(DpsPanelTest, StatusSpeaksForTheShownSideLiveAndFinal) {
  Value fallen = side_with("Ярослава", 1);
  // Live mode speaks of the hero being alive or fallen, final mode of the winner. Side 0 is both
  // fallen and beaten, so each mode must pick its own word for the same record.
  fallen["alive"] = false;
  fallen["hero_hp"] = 0;
  const Value summary = summary_of(fallen, side_with("Остромир", 1));
  panel->configure(true);
  panel->set_summary(summary);
  EXPECT_TRUE(shows("Пал"));
  panel->configure(false);
  EXPECT_TRUE(shows("Поражение"));
  click("RivalSwitch");
  EXPECT_TRUE(shows("Победа"));
  // The rival stays the shown side across `configure`, so the live text now describes a hero who
  // is still alive.
  panel->configure(true);
  EXPECT_TRUE(shows("В строю"));
}

TEST_F(DpsPanelTest, RatesAndHealthNumbers) {
  // The shown rate is the applied damage over the duration: 120.4 / 10.
  Value mine = side_with("Ярослава", 1);
  // Only `hp_loss` changes and `damage` stays 100, so the expected 120 proves that applied damage
  // is shown. 120.4 / 10 is 12.04, which to one decimal is written as 12. Health goes up instead:
  // 120.2 becomes 121.
  mine["sources"][0]["hp_loss"] = 120.4;
  Value summary = summary_of(mine, side_with("Остромир", 1));
  summary["duration"] = 10;
  panel->set_summary(summary);
  EXPECT_TRUE(shows("12 в секунду"));
  EXPECT_TRUE(shows("12,4 в секунду"));
  EXPECT_TRUE(shows("121 / 400"));
  EXPECT_TRUE(shows("00:10"));
  EXPECT_TRUE(shows("Урон  120"));
}

TEST_F(DpsPanelTest, FinalLinesAndTheRivalsHeroLoss) {
  Value mine = side_with("Ярослава", 1);
  mine["poison_damage"] = 22;
  Value rival = side_with("Остромир", 1);
  // The damage done to the rival's hero is read from the rival's own loss, 64.4 shown as 64.
  // Without that field the line is left out. The poison line belongs to final mode only.
  rival["hero_hp_loss"] = 64.4;
  panel->configure(true);
  panel->set_summary(summary_of(mine, rival));
  EXPECT_TRUE(shows("По здоровью героя  64"));
  EXPECT_FALSE(shows("Из общего урона яд нанёс 22"));
  panel->configure(false);
  EXPECT_TRUE(shows("Из общего урона яд нанёс 22"));
  rival.erase("hero_hp_loss");
  panel->set_summary(summary_of(mine, rival));
  EXPECT_FALSE(shows("По здоровью героя  64"));
}

TEST_F(DpsPanelTest, LiveButtonsActOnPressDownAndSurviveTheirOwnRebuild) {
  panel->configure(true);
  panel->set_summary(summary_of(side_with("Ярослава", 8), side_with("Остромир", 1)));
  layout();
  Button* tab = button("Tabhealing");
  ASSERT_NE(tab, nullptr);
  // The reference turns null once the node is freed, whereas the raw `tab` pointer would dangle.
  // The press point is worked out beforehand for the same reason.
  engine::NodeRef<Button> held = tab;
  const engine::Vec2 at = tab->global_position() + tab->size() * 0.5;
  driver.press(at);  // no release follows
  EXPECT_EQ(panel->_metric, 1);
  for (int i = 0; i < 3; ++i) driver.step();
  EXPECT_EQ(held.get(), nullptr);  // the pressed button went with the rebuild
  EXPECT_TRUE(shows("Лечения не было"));
  // The host's next refresh while the pointer is still down.
  panel->set_summary(summary_of(side_with("Ярослава", 8), side_with("Остромир", 1)));
  driver.step();
  // The release lands where a newly built button may now stand. The measure must still be healing,
  // so one press counts once even with two rebuilds in between.
  driver.release(at);
  driver.step();
  EXPECT_EQ(panel->_metric, 1);

  // Final mode acts on release.
  panel->configure(false);
  layout();
  Button* next = button("Tabdamage");
  const engine::Vec2 there = next->global_position() + next->size() * 0.5;
  // In final mode the press alone must leave the measure at healing, and the release on the same
  // button switches it to damage.
  driver.press(there);
  EXPECT_EQ(panel->_metric, 1);
  driver.release(there);
  EXPECT_EQ(panel->_metric, 0);
}

// Real duels in which the player's seat owns damage cards, the player on
// either side of the engine: every card of the player's build that dealt
// damage has its row in the breakdown, over all pages, with its applied damage.
TEST_F(DpsPanelTest, ThePlayersOwnCardsHaveTheirRowsInRealDuels) {
  panel->configure(false);
  for (const int64_t seed : {5150, 7, 99}) {
    GameSession session = played_session(1, seed);
    test::give_damage_cards(session);
    const TournamentSeat& seat = session.get_player();
    for (const int mine : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", the player on side " << mine);
      BattleEngine duel;
      const Participant& player = session.get_player();
      const Participant& rival = session.get_opponent();
      // The participants swap places with `mine`, and `my_side` is set to match below, so the
      // panel has to find the player by that index and not by assuming side 0.
      duel.configure(mine == 0 ? player : rival, mine == 0 ? rival : player, session.active_schools, seed, 1);
      BattleSummary summary = duel.simulate_to_end(90.0);
      summary.my_side = mine;
      std::vector<std::string> expected;
      for (const SourceTally& source : summary.sides[static_cast<std::size_t>(mine)].sources) {
        const bool card = std::any_of(seat.build.begin(), seat.build.end(),
                                      [&](const BuildEntry& entry) { return entry.id == source.key; });
        // Sources that are not cards of the build, and cards whose damage was never applied, are
        // not required to have a row.
        if (card && ResultFacts::applied_damage(source) > 0.0) expected.push_back(source.name);
      }
      // With no expected names the search loop below would pass without checking anything.
      ASSERT_FALSE(expected.empty()) << "the player's cards dealt no damage";
      panel->_source_page = 0;
      panel->set_summary(summary.to_value());
      std::vector<std::string> shown = labels();
      // Each click rebuilds the buttons, so "PageNext" is fetched again every time round. The walk
      // ends when it is null, with a single page, or disabled, on the last one.
      for (Button* next = button("PageNext"); next != nullptr && !next->is_disabled(); next = button("PageNext")) {
        click("PageNext");
        const std::vector<std::string> page = labels();
        shown.insert(shown.end(), page.begin(), page.end());
      }
      for (const std::string& name : expected) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
      }
    }
  }
}

}  // namespace
}  // namespace velkor
