// The debrief page: how the duel was decided, the replay or the ultimate
// line, the damage split and the enemy's healing.
#include <gtest/gtest.h>

#include "facts/result_facts.h"
#include "screens/duel_debrief.h"
#include "screens/replay_link.h"
#include "screens/results_fixture.h"

namespace velkor {
namespace {

// Two sides whose numbers the split reads: the player dealt `dealt`, of which
// the rival's hero lost `hero`, shields took `shields` and companions `pets`.
DuelRecord split_duel(double dealt, double hero, double shields, double pets) {
  // Nothing forces `dealt` to equal the three parts, so a test can build a record that does not
  // add up. The rival has no `hero_max_hp`, which leaves its healing unknown until a test adds
  // one.
  DuelRecord duel;
  duel.round = 3;
  duel.hp = 74;
  duel.won = true;
  duel.duration = 31.5;
  Value own = make_dict();
  own["hero_id"] = "ignis";
  own["hero_name"] = "Игнис";
  own["name"] = "Тестер";
  own["hero_hp"] = 120.2;
  own["damage"] = dealt;
  Value rival = make_dict();
  rival["hero_id"] = "kage";
  rival["hero_name"] = "Кагэ";
  rival["name"] = "Соперник";
  rival["hero_hp"] = 0;
  rival["hero_hp_loss"] = hero;
  rival["shield_absorbed"] = shields;
  // The side's whole health loss covers hero and companions together, so the companions' part is
  // this figure less `hero_hp_loss`.
  rival["hp_loss"] = hero + pets;
  duel.sides = make_array();
  duel.sides.push_back(own);
  duel.sides.push_back(rival);
  return duel;
}

// Claims a replay for every session and only counts the openings, so the button can be tested
// without playing anything.
class FakeReplay : public ReplayLink {
 public:
  bool available(const GameSession&) const override { return true; }
  void open_saved(engine::Control&, GameSession&) override { ++opened; }
  int opened = 0;
};

class DuelDebriefTest : public ResultsFixture {
 protected:
  // Takes one step after `setup`, so the page is settled before its nodes are read.
  DuelDebrief* show(const DuelRecord& duel) {
    auto* page = add<DuelDebrief>();
    page->setup(session, duel);
    driver.step();
    return page;
  }
  GameSession session = settled_session(2);
};

TEST_F(DuelDebriefTest, TheDecisionFollowsTheReason) {
  DuelRecord duel = session.history.back();
  // Only the reason and duration of a real record are changed, so the texts can differ only
  // through them.
  duel.reason = "timeout";
  duel.duration = 90;
  DuelDebrief::Decision timeout = DuelDebrief::decision(duel);
  EXPECT_EQ(timeout.time, "Длительность   ·   90,00 с");
  EXPECT_EQ(timeout.blow, "По доле здоровья");
  duel.reason = "tie";
  EXPECT_EQ(DuelDebrief::decision(duel).blow, "По жребию");

  duel.reason = "death";
  // The duel ended in a death, but with the journal and moments empty the last blow cannot be
  // found. The time line then falls back to the duration.
  duel.journal = make_array();
  duel.moments = make_array();
  EXPECT_EQ(DuelDebrief::decision(duel).blow, "Последний удар не записан");
  EXPECT_EQ(DuelDebrief::decision(duel).time.rfind("Длительность", 0), 0u);

  const DuelRecord fought = session.history.back();
  // The settled session may have ended its last duel some other way, and the last blow is expected
  // only after a death.
  if (fought.reason == "death") {
    const DuelDebrief::Decision blow = DuelDebrief::decision(fought);
    EXPECT_EQ(blow.time.rfind("Последний удар   ·   ", 0), 0u);
    EXPECT_NE(blow.blow.find("    −"), std::string::npos);
  }
}

TEST_F(DuelDebriefTest, SegmentEndsRoundHalvesAwayFromZero) {
  EXPECT_EQ(DuelDebrief::segment_ends({1, 1, 1}), (std::vector<int>{270, 540, 810}));
  // The bar is 810 wide. One part of four ends at 202.5, which goes up to 203, and the empty third
  // part ends where the second does. With nothing to share out there are no segments.
  EXPECT_EQ(DuelDebrief::segment_ends({1, 3, 0}), (std::vector<int>{203, 810, 810}));
  EXPECT_EQ(DuelDebrief::segment_ends({0, 0, 0}), std::vector<int>{});
  EXPECT_EQ(DuelDebrief::segment_ends({}), std::vector<int>{});
}

TEST_F(DuelDebriefTest, TheSplitOrWhyThereIsNone) {
  // 200 + 60 + 40 makes up the 300 dealt, so the bar is drawn. In the broken record below only 20
  // of 300 is accounted for, and a text replaces the bar.
  DuelDebrief* whole = show(split_duel(300, 200, 60, 40));
  EXPECT_NE(named<engine::Control>(*whole, "Segment0"), nullptr);
  EXPECT_NE(named<engine::Control>(*whole, "Segment2"), nullptr);
  EXPECT_EQ(named<engine::Label>(*whole, "NoSplit"), nullptr);
  EXPECT_EQ(text_of(*whole, "Legend0"), "Герой   200");

  EXPECT_EQ(text_of(*show(split_duel(0, 0, 0, 0)), "NoSplit"), "Урона не было");
  DuelDebrief* broken = show(split_duel(300, 20, 0, 0));
  EXPECT_EQ(text_of(*broken, "NoSplit"), "Нет данных о распределении урона");
  EXPECT_EQ(named<engine::Control>(*broken, "Segment0"), nullptr);
}

TEST_F(DuelDebriefTest, TheEnemysHealingBoxShowsEvenNothing) {
  DuelRecord duel = split_duel(300, 200, 60, 40);
  EXPECT_EQ(named<engine::Control>(*show(duel), "EnemyHealing"), nullptr);  // fields missing
  // Healing is worked out from the end health less what the losses would have left. With 35 at the
  // end that is 35 - (200 - 200) = 35.
  duel.sides[1]["hero_max_hp"] = 200;  // lost 200 of 200, ends at 0: nothing regained
  EXPECT_EQ(text_of(*show(duel), "EnemyHealingValue"), "+0");
  duel.sides[1]["hero_hp"] = 35;
  EXPECT_EQ(text_of(*show(duel), "EnemyHealingValue"), "+35");
}

TEST_F(DuelDebriefTest, TheReplayOnlyWhenOneIsStoredElseTheUltimateLine) {
  DuelRecord duel = session.history.back();
  DuelDebrief* plain = show(duel);
  EXPECT_EQ(named(*plain, "ReplayFinish"), nullptr);
  const std::string ultimate = ResultFacts::ultimate_time(duel.sides[duel.my_side]);
  EXPECT_EQ(text_of(*plain, "UltimateLine"), ultimate.empty() ? "<none>" : ultimate);

  FakeReplay replay;
  auto* screen = add<engine::Control>("Screen");
  // The page gets its replay link when it is created. With a stored replay the button takes the
  // place of the ultimate line, so the two are not shown together.
  auto* page = add_to<DuelDebrief>(*screen, &replay);
  page->setup(session, duel);
  ASSERT_NE(named(*page, "ReplayFinish"), nullptr);
  EXPECT_EQ(named<engine::Label>(*page, "UltimateLine"), nullptr);
  // The signal is emitted directly, so this checks what the button is connected to and not the
  // pointer handling.
  named(*page, "ReplayFinish")->pressed.emit();
  EXPECT_EQ(replay.opened, 1);
}

TEST_F(DuelDebriefTest, TopLinesAndButtons) {
  DuelDebrief* page = show(split_duel(300, 200, 60, 40));
  EXPECT_EQ(text_of(*page, "DebriefTitle"), "Разбор дуэли   ·   Раунд 3");
  EXPECT_EQ(text_of(*page, "DebriefLives"), "Жизни в турнире   74 / 100");
  EXPECT_EQ(text_of(*page, "OwnHealth"), "Игнис    ·    121 здоровья");
  int table = 0;
  int back = 0;
  // The page only announces the request and leaves the move to its listener, so counting the
  // signals is the whole check.
  page->table_requested.connect(*page, [&table] { ++table; });
  page->back_requested.connect(*page, [&back] { ++back; });
  EXPECT_EQ(named(*page, "DebriefTable")->text(), "‹  Все дуэли");
  named(*page, "DebriefTable")->pressed.emit();
  named(*page, "DebriefBack")->pressed.emit();
  EXPECT_EQ(table, 1);
  EXPECT_EQ(back, 1);

  DuelRecord odd = split_duel(1, 1, 0, 0);
  // With one side gone there is no duel to explain, and the page must stay empty without reading
  // the missing side.
  odd.sides.erase(1);
  EXPECT_EQ(show(odd)->child_count(), 0);
}

}  // namespace
}  // namespace velkor
