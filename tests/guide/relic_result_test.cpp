// The relic benefit lines over a real offline seat, and the note's show and
// hide rules over a stand-in shop.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "guide/relic_result.h"
#include "guide_fixture.h"
#include "run/tournament_seat.h"
#include "base/user_args.h"

namespace velkor {
namespace {

using test::GuideFixture;

// Builds just enough history for RelicResult::benefit. Round 8 is being played and is unfinished,
// so round 7 is the latest that may be reported.
class RelicBenefitTest : public GuideFixture {
 protected:
  void SetUp() override {
    GuideFixture::SetUp();
    game.round = 8;
    game.round_finished = false;
  }

  // The player's duel of `round` with one side record for the relic.
  void duel(int round, std::string_view key, Value record) {
    // The seat's side is index 0 and carries its hero id, which benefit() compares before it
    // trusts the record. The duel goes to the end of the history, where the tests then edit it in
    // place through back().
    DuelRecord duel;
    duel.round = round;
    duel.my_side = 0;
    Value mine = make_dict();
    mine["hero_id"] = seat().hero_id;
    mine[std::string(key)] = std::move(record);
    Value other = make_dict();
    other["hero_id"] = "slyva";
    duel.sides = make_array();
    duel.sides.push_back(std::move(mine));
    duel.sides.push_back(std::move(other));
    game.history.push_back(duel);
  }

  static Value record(std::initializer_list<std::pair<const char*, Value>> keys) {
    Value made = make_dict();
    for (const auto& [key, value] : keys) made[key] = value;
    return made;
  }

  std::string benefit(std::string_view id) { return RelicResult::benefit(game, id); }
};

TEST_F(RelicBenefitTest, ShopRelicsTellTheirCoins) {
  EXPECT_EQ(benefit("golden_idol"), "") << "not owned";
  seat().relics = {"golden_idol", "star_forge"};
  EXPECT_EQ(benefit("golden_idol"), "") << "no income paid yet";
  IncomeInfo income;
  // Stored amounts are in units of 50 coins: 2 gives 100 here, and 20 gives 1 000 further down.
  income.relic = 2;
  seat().income_info = income;
  EXPECT_EQ(benefit("golden_idol"), "В начале раунда   +100 монет");

  EXPECT_EQ(benefit("star_forge"), "");
  // A saving of zero is shown only when the previous round has a value too. With forge_previous
  // unset the line stays empty; once it is set, even to 0, both numbers appear.
  seat().forge_saved = 0;
  EXPECT_EQ(benefit("star_forge"), "") << "just claimed";
  seat().forge_previous = 0;
  EXPECT_EQ(benefit("star_forge"), "За раунд сэкономлено   0 монет   ·   в прошлом раунде   0");
  seat().forge_saved = 20;
  // An unset previous round drops the second half of the line, while a saving above zero is enough
  // to show the first. The thousands are split by a non-breaking space.
  seat().forge_previous.reset();
  EXPECT_EQ(benefit("star_forge"), "За раунд сэкономлено   1\u00a0000 монет");
  seat().relics = {"velkor_battery"};
  EXPECT_EQ(benefit("velkor_battery"), "") << "no rule for other relics";
}

TEST_F(RelicBenefitTest, BattleRelicsReadTheLastDuelOfTheSeat) {
  seat().relics = {"hunter_boots", "paired_grimoire", "sunset_shard", "clover", "tuning_fork"};
  EXPECT_EQ(benefit("hunter_boots"), "") << "no duel yet";

  // Six hits make one trigger: 5 hits show progress as 5 of 6, while 12 hits below show 2 triggers
  // of 2. Healing is rounded to whole points, 81.6 to 82.
  duel(7, "hunter_result", record({{"hits", 5}, {"healed", 0}}));
  EXPECT_EQ(benefit("hunter_boots"), "Бой 7   ·   До лечения   ·   попаданий 5 из 6");
  game.history.back().sides[0]["hunter_result"] = record({{"hits", 12}, {"healed", 81.6}});
  EXPECT_EQ(benefit("hunter_boots"), "Бой 7   ·   Срабатываний 2 из 2   ·   восстановлено 82 HP");
  EXPECT_EQ(benefit("clover"), "") << "a side without the relic's record";

  Value spells = make_array();
  // The skill id is taken from the database, so the expected text follows its current name. The
  // "again" flag is what makes the line name the repeated spell.
  spells.push_back(record({{"id", GameDatabase::skills_for_school("fire").front()}, {"again", true}}));
  Value grimoire = record({{"pairs", 1}, {"saved", 2.5}});
  grimoire["spells"] = spells;
  game.history.back().sides[0]["grimoire_result"] = grimoire;
  EXPECT_EQ(benefit("paired_grimoire"),
            "Бой 7   ·   −2,5 с   ·   Снова «" + GameDatabase::skill(GameDatabase::skills_for_school("fire").front()).name + "»");
  // The whole record is replaced, so the spells list goes with it and cannot affect the case
  // without pairs.
  game.history.back().sides[0]["grimoire_result"] = record({{"pairs", 0}, {"saved", 0}});
  EXPECT_EQ(benefit("paired_grimoire"), "Бой 7   ·   Пара не сработала");

  // The record is still there, but the side no longer carries the seat's hero, so it must not be
  // credited to this player.
  game.history.back().sides[0]["hero_id"] = "morwen";
  EXPECT_EQ(benefit("hunter_boots"), "") << "another hero's side";
}

// A duel counts when its round is at least 1 and either before the current round or equal to it
// once that is finished. With the game at round 8, 9 is too late and 0 is not a round at all.
TEST_F(RelicBenefitTest, OnlyAFinishedEarlierRoundCounts) {
  seat().relics = {"tuning_fork"};
  duel(8, "tuning_result", record({{"count", 2}, {"absorbed", 140}}));
  EXPECT_EQ(benefit("tuning_fork"), "") << "the current round is not finished";
  game.round_finished = true;
  EXPECT_EQ(benefit("tuning_fork"), "Бой 8   ·   Щитов 2   ·   поглощено 140 урона");
  game.history.back().round = 9;
  EXPECT_EQ(benefit("tuning_fork"), "") << "a later round";
  game.history.back().round = 0;
  EXPECT_EQ(benefit("tuning_fork"), "");
}

TEST_F(RelicBenefitTest, ATeamSeatReadsItsSideOfTheTeamReportBySeatId) {
  seat().relics = {"sunset_shard"};
  seat().extra["team"] = 1;
  // This duel would give a line for a seat without a team, so the empty result shows that the team
  // setting changes the source and not that data is lacking.
  duel(7, "sunset_result", record({{"hits", 2}, {"pending", true}, {"bonus", 30}}));
  EXPECT_EQ(benefit("sunset_shard"), "") << "a team seat ignores the duel list";

  // The seat's side is put at index 1 while my_side says 0, where participant 99 stands. A lookup
  // by index would miss the record; only matching participant_id finds it.
  Value mine = record({{"participant_id", seat().id}, {"hero_id", Value(seat().hero_id)}});
  mine["sunset_result"] = record({{"hits", 0}, {"pending", true}, {"bonus", 0}});
  Value report = record({{"round", 7}, {"my_side", 0}});
  report["sides"] = make_array();
  report["sides"].push_back(record({{"participant_id", 99}, {"hero_id", Value("slyva")}}));
  report["sides"].push_back(mine);
  game.team_history.push_back(report);
  EXPECT_EQ(benefit("sunset_shard"), "Бой 7   ·   Заряд остался");
  // The first report had no "finished" key and was accepted, so a missing key counts as finished
  // and only an explicit false rejects it.
  game.team_history.back()["finished"] = false;
  EXPECT_EQ(benefit("sunset_shard"), "") << "an unfinished team round";
  game.team_history.back()["finished"] = true;
  game.team_history.back()["sides"][1]["absent"] = true;
  EXPECT_EQ(benefit("sunset_shard"), "") << "the seat sat this round out";
}

// Calls _fight directly on one side, so the expected texts lack the "Бой N" prefix that benefit()
// puts before them.
TEST(RelicFightTest, EveryRelicsFact) {
  auto side = [](const char* key, Value record) {
    Value made = make_dict();
    made[key] = std::move(record);
    return made;
  };
  auto rec = [](std::initializer_list<std::pair<const char*, Value>> keys) {
    Value made = make_dict();
    for (const auto& [key, value] : keys) made[key] = value;
    return made;
  };
  struct Case {
    Value side;
    const char* id;
    std::string expected;
  };
  // The rows cover the turning points of each relic: a missing "saved" or a missing record gives
  // no text, 0.3 absorbed is shown as "<1" and not as 0, and "pending" adds the remaining charge
  // only when true.
  const Case cases[] = {
      {side("grimoire_result", rec({{"pairs", 2}, {"saved", 5.0}})), "paired_grimoire", "Пар 2 из 2   ·   перезарядка −5,0 с"},
      {side("grimoire_result", rec({{"pairs", 2}, {"saved", 4.75}})), "paired_grimoire", "Пар 2 из 2   ·   перезарядка −4,75 с"},
      {side("grimoire_result", rec({{"pairs", 2}})), "paired_grimoire", ""},
      {side("clover_result", rec({{"schools", 2}, {"pulses", 0}, {"healed", 0}})), "clover", "Применено школ   2 из 3"},
      {side("clover_result", rec({{"schools", 3}, {"pulses", 3}, {"healed", 1234}})), "clover", "Волн 3 из 3   ·   восстановлено 1 234 HP"},
      {side("tuning_result", rec({{"count", 0}, {"absorbed", 0}})), "tuning_fork", "Щит не появился"},
      {side("tuning_result", rec({{"count", 1}, {"absorbed", 0.3}})), "tuning_fork", "Щитов 1   ·   поглощено <1 урона"},
      {side("sunset_result", rec({{"hits", 0}, {"pending", false}, {"bonus", 0}})), "sunset_shard", "Щит не дал заряда"},
      {side("sunset_result", rec({{"hits", 2}, {"pending", true}, {"bonus", 30}})), "sunset_shard",
       "Усилено атак 2   ·   +30 урона до учёта брони   ·   заряд остался"},
      {side("sunset_result", rec({{"hits", 2}, {"pending", false}, {"bonus", 30}})), "sunset_shard",
       "Усилено атак 2   ·   +30 урона до учёта брони"},
      {make_dict(), "hunter_boots", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RelicResult::_fight(c.side, c.id), c.expected) << c.id;
  // Seconds use a decimal comma and keep at least one decimal. The second appears only when it is
  // needed: 5 gives "5,0", while 4.749 rounds to "4,75".
  EXPECT_EQ(RelicResult::_seconds(2.5), "2,5");
  EXPECT_EQ(RelicResult::_seconds(5), "5,0");
  EXPECT_EQ(RelicResult::_seconds(4.749), "4,75");
}

// A stand-in shop: a screen with a relic icon; an overlay is any child added
// after assembly.
class RelicNoteTest : public GuideFixture {
 protected:
  void SetUp() override {
    GuideFixture::SetUp();
    shop = app.root().add_new<engine::Control>("Shop");
    shop->set_size(engine::Vec2(1920, 1080));
    icon = shop->add_new<engine::Control>("RelicIcon");
    // The icon spans (100,900) to (160,960), so the tests point at its centre, (130,930).
    icon->set_position(engine::Vec2(100, 900));
    icon->set_size(engine::Vec2(60, 60));
    // The relic must be owned and its income paid, otherwise benefit() is empty and the note would
    // have no benefit text to check.
    seat().relics = {"golden_idol"};
    IncomeInfo income;
    income.relic = 2;
    seat().income_info = income;
  }
  // The arguments are shared by the whole process; without this reset the touch flag of one test
  // would carry over into the next.
  void TearDown() override { UserArgs::set({}); }

  RelicResult& attach() {
    // The count taken before the note is attached marks the shop's own children. Anything a test
    // adds later raises the count above it and is taken for an overlay.
    base = shop->child_count();
    RelicResult::ShopView view;
    view.screen = shop;
    // The callbacks read the fixture's members when called, so a test can change large_view or
    // seals after attach() and the note sees the new value.
    view.base_children = [this] { return base; };
    view.simple_visible = [this] { return large_view; };
    view.reset_heading = [this] { ++resets; };
    view.show_seals = [this] { return seals; };
    RelicResult& note = RelicResult::attach(*icon, view, game, "golden_idol", engine::Vec2(456, 761));
    driver.step();
    return note;
  }

  // Must stay above gui and driver: both are built from app, and members are created in this order
  // and destroyed in reverse.
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Control* shop = nullptr;
  engine::Control* icon = nullptr;
  int base = 0;
  bool large_view = false;
  bool seals = false;
  int resets = 0;
};

TEST_F(RelicNoteTest, TheNoteTellsNameEffectAndBenefitAndHidesWithoutWork) {
  RelicResult& note = attach();
  EXPECT_EQ(note.name(), "RelicNote");
  EXPECT_FALSE(note.is_visible());
  // A hidden note must not process frames, so it costs nothing while nobody points at the icon.
  // The same check is repeated after every way of closing it.
  EXPECT_FALSE(note.is_processing());
  const RelicRecord& relic = GameDatabase::relic("golden_idol");
  EXPECT_EQ(dynamic_cast<engine::Label*>(driver.find("Description"))->text(), relic.desc);
  EXPECT_EQ(dynamic_cast<engine::Label*>(driver.find("Benefit"))->text(), "В начале раунда   +100 монет");
  // Name, description and benefit are also joined into the icon's accessible name, so the
  // information is available while the note is hidden.
  EXPECT_EQ(icon->accessible_name(), relic.name + ". " + relic.desc + " В начале раунда   +100 монет");

  driver.move(engine::Vec2(130, 930));
  driver.step();
  ASSERT_TRUE(note.is_visible());
  EXPECT_EQ(note.global_position(), engine::Vec2(456, 761));
  EXPECT_EQ(note.size(), engine::Vec2(1090, 100));
  driver.move(engine::Vec2(900, 300));
  driver.step();
  EXPECT_FALSE(note.is_visible());
  EXPECT_FALSE(note.is_processing());

  // Changed after attach(), so the place is worked out when the note is shown: it moves from
  // (456,761) to (803,671) and grows from 100 to 112 high.
  seals = true;
  large_view = true;
  driver.move(engine::Vec2(130, 930));
  driver.step();
  EXPECT_EQ(note.global_position(), engine::Vec2(803, 671)) << "beside the seals";
  EXPECT_EQ(note.size().y, 112);
  EXPECT_EQ(resets, 0) << "only a tap resets the tapped card";
}

TEST_F(RelicNoteTest, NeverOverAnOverlayAndGoneTheFrameOneOpens) {
  RelicResult& note = attach();
  // Adding any child is enough, since the overlay check goes by the number of children and not by
  // their names.
  shop->add_new<engine::Control>("Sheet");
  note._show();
  EXPECT_FALSE(note.is_visible()) << "a sheet is open";
  // The sheet was added last, so it is the last child. The step is needed because queue_free
  // removes it only then, and until that happens _show() would still refuse.
  shop->child(shop->child_count() - 1)->queue_free();
  driver.step();
  note._show();
  ASSERT_TRUE(note.is_visible());
  // Nothing tells the note about the new child; it has to notice the overlay itself while it
  // processes the next frame.
  shop->add_new<engine::Control>("Guide");
  driver.step();
  EXPECT_FALSE(note.is_visible());
  EXPECT_FALSE(note.is_processing());
}

TEST_F(RelicNoteTest, TouchTogglesOnATapAndClosesOnAPressOutside) {
  // Set before attach(), so the note is under touch rules from its creation.
  UserArgs::set({"--touch-match"});
  large_view = true;
  RelicResult& note = attach();
  driver.tap(engine::Vec2(130, 930));
  driver.step();
  ASSERT_TRUE(note.is_visible());
  EXPECT_EQ(resets, 1) << "the tapped card's heading gives way";
  // A press on the icon must not count as a press outside. Otherwise the press would close the
  // note and the same tap would open it again.
  driver.tap(engine::Vec2(130, 930));
  driver.step();
  EXPECT_FALSE(note.is_visible()) << "a second tap closes it";

  driver.tap(engine::Vec2(130, 930));
  driver.step();
  ASSERT_TRUE(note.is_visible());
  // This point is far above the icon, whose y runs from 900 to 960. The note must close without
  // any second tap on the icon, and stop processing as well.
  driver.press(engine::Vec2(1500, 200));
  driver.release(engine::Vec2(1500, 200));
  driver.step();
  EXPECT_FALSE(note.is_visible());
  EXPECT_FALSE(note.is_processing());
}

}  // namespace
}  // namespace velkor
