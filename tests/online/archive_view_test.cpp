// The archive page: the tavern log's line per verb, the chronicle's rounds,
// strip, duel card and pages, the cup archive's tabs and colours, and server
// data of the wrong shape drawn without a fault.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "online/archive_view.h"
#include "online/chronicle_samples.h"
#include "run/game_session.h"

namespace velkor {
namespace {

using test::ChronicleSamples;

// Each row passes one log entry straight to `_action`, which runs without a page or a tree, and
// compares the text it returns. An empty result means the entry is not shown. The later tests lean
// on this, because a round with only such entries and no duel is left off the page.
TEST(ArchiveViewAction, EveryVerbGivesItsLine) {
  struct Case {
    Value entry;
    // Only the "echo" row passes false, which turns "Печать" into "Смена печати".
    bool first_seal;
    std::string hero;
    std::string line;
  };
  const auto e = [](const std::string& verb, const Value& value, const std::string& skill = "") {
    // The round is fixed at 3 and the coins at the default 7, as neither appears in the lines
    // expected below.
    return ChronicleSamples::entry(3, verb, value, skill);
  };
  // A value such as "fire_ember:2" holds a skill id and a number. For temper the line shows that
  // number plus one: 2 gives +3, and with no number at all it counts as 0 and gives +1. For
  // improve, 0 gives two stars, while 1 and 2 give three stars and name the branch. For sell, the
  // value is the skill given up and the fourth item the one bought; an unknown old skill becomes
  // "Навык", but an unknown bought skill leaves a buy without any line.
  const std::vector<Case> cases = {
      {e("seal", "thorns"), true, "ignis", "Печать   ·   Шипы"},
      {e("seal", "echo"), false, "ignis", "Смена печати   ·   Отзвук"},
      {e("seal", "nothing"), true, "ignis", ""},
      {e("relic", "time_pulse"), true, "ignis", "Реликвия   ·   Пульс времени"},
      {e("relic", "no_such_relic"), true, "ignis", ""},
      {e("level", ""), true, "ignis", "Ускорение уровня"},
      {e("awaken", 1), true, "ignis", "Ульта   ·   Адское пламя"},
      {e("awaken", 2), true, "ignis", "Ульта   ·   Метеоритный дождь"},
      {e("awaken", 1), true, "nobody", "Ульта   ·   I"},
      {e("awaken", 2), true, "nobody", "Ульта   ·   II"},
      {e("path", 1), true, "ignis", "Выбор пути героя   ·   I"},
      {e("path", 2), true, "ignis", "Выбор пути героя   ·   II"},
      {e("reroll", ""), true, "ignis", "Обновление витрины"},
      {e("relic_refresh", "ticket"), true, "ignis", "Обновление реликвий"},
      {e("buy", 2, "fire_ember"), true, "ignis", "Покупка   ·   Тлеющий уголёк"},
      {e("buy", 2, "no_such_skill"), true, "ignis", ""},
      {e("buy", 2, ""), true, "ignis", ""},
      {e("sell", "fire_cinder_step:1", "fire_ember"), true, "ignis",
       "Замена   ·   Пепельный шаг → Тлеющий уголёк"},
      {e("sell", "gone:1", "fire_ember"), true, "ignis", "Замена   ·   Навык → Тлеющий уголёк"},
      {e("temper", "fire_ember:2", "fire_ember"), true, "ignis", "Заточка   ·   Тлеющий уголёк +3"},
      {e("temper", "fire_ember", "fire_ember"), true, "ignis", "Заточка   ·   Тлеющий уголёк +1"},
      {e("improve", "fire_ember:0", "fire_ember"), true, "ignis", "Тлеющий уголёк   ★★"},
      {e("improve", "fire_ember:1", "fire_ember"), true, "ignis", "Тлеющий уголёк   ★★★  Вспышка"},
      {e("improve", "fire_ember:2", "fire_ember"), true, "ignis", "Тлеющий уголёк   ★★★  Тление"},
      {e("reforge", "fire_ember:2", "fire_ember"), true, "ignis",
       "Перековка   ·   Тлеющий уголёк   ★★★  Тление"},
      {e("freeze", ""), true, "ignis", ""},
      {e("ready", ""), true, "ignis", ""},
      {e("order", "a,b", "fire_ember"), true, "ignis", ""},
      {e("no_such_verb", "x", "fire_ember"), true, "ignis", ""},
      {Value::array({3, "level", ""}), true, "ignis", ""},
      {Value::array({3, 7, "", ""}), true, "ignis", ""},
      {Value("level"), true, "ignis", ""},
      {Value::object(), true, "ignis", ""},
  };
  for (const Case& c : cases) {
    // The rows have no names, so the dumped entry is what tells a failing one apart.
    EXPECT_EQ(ArchiveView::_action(c.entry, c.first_seal, c.hero), c.line) << c.entry.dump();
  }
}

// Runs one archive page in a headless app and records what it emits. A test calls `open()` or
// `chronicle()` first, since `view` is null until then, and afterwards reads the page by node name
// through the helpers.
class ArchiveViewTest : public ::testing::Test {
 protected:
  // The root takes ownership of the page and `view` only points to it. Both signals are connected
  // before any data is shown, so nothing emitted while the page fills is missed. A second call
  // repoints `view` but leaves the former page in the tree, so a test that reopens must free the
  // old one first.
  ArchiveView& open() {
    view = app.root().add_child(std::make_unique<ArchiveView>());
    view->dismissed.connect(*view, [this] { ++dismissals; });
    view->requested_duel.connect(*view, [this](int round) { requested.push_back(round); });
    return *view;
  }
  // Shows a match and lets two frames pass before the caller reads anything from the page.
  ArchiveView& chronicle(const Value& item) {
    open().show_match(item);
    driver.step();
    driver.step();
    return *view;
  }
  std::string text(std::string_view name) const {
    auto* label = driver.find_as<engine::Label>(name, true);
    return label != nullptr ? label->text() : std::string("<none>");
  }
  // Null means no such button was found. Some tests assert exactly that, so check the result
  // before using it where absence is possible.
  engine::Button* button(std::string_view name) const { return driver.find_as<engine::Button>(name, true); }
  // Rows and cells of a table share one name, so a single lookup is not enough for them.
  std::vector<engine::Node*> all(std::string_view name) const {
    return driver.find_all([name](engine::Node& node) { return node.name() == name; }, true);
  }

  // Must stay the first member: the router and the driver are built from it, and members are
  // destroyed in reverse order, so both go before the app does.
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  // Not owned. It dangles once the page has been freed, until the next `open()`.
  ArchiveView* view = nullptr;
  int dismissals = 0;
  // Round numbers in the order the page asked for their analysis.
  std::vector<int> requested;
};

// Rounds come from two sources: duels give 1 and 2, and shown log entries give 5. Rounds 3 and 4
// hold only "ready" and "freeze", which have no line, so they do not appear. The page opens on the
// last round of the list.
TEST_F(ArchiveViewTest, TheChronicleFilesDuelsAndShownEntriesUnderTheirRounds) {
  // The second duel is lost and has the player on side 1, which the side order check further down
  // depends on.
  const Value duels = Value::array({ChronicleSamples::duel(1, true), ChronicleSamples::duel(2, false, 1)});
  const Value log = Value::array({
      ChronicleSamples::entry(1, "buy", 0, "fire_ember", 5), ChronicleSamples::entry(1, "seal", "thorns"),
      ChronicleSamples::entry(2, "seal", "echo"),
      ChronicleSamples::entry(3, "ready", ""),  // never shown: round 3 is not listed
      ChronicleSamples::entry(4, "freeze", ""),
      ChronicleSamples::entry(5, "buy", 1, "fire_cinder_step"),  // a bye round with a purchase
      Value::array({5, "level", "", ""}),                        // four items: no coins
  });
  ArchiveView& page = chronicle(ChronicleSamples::item(duels, log));
  EXPECT_EQ(page.name(), "NetworkChronicle");
  EXPECT_EQ(page.rounds(), (std::vector<int>{1, 2, 5}));
  // `selected()` is an index into `rounds()`, not a round number: index 2 of {1, 2, 5} is round 5.
  EXPECT_EQ(page.selected(), 2);
  EXPECT_EQ(text("Title"), "Хроника матча");
  // Second place and six wins are the defaults of `ChronicleSamples::player`.
  EXPECT_EQ(text("Subtitle"), "Астра    ·    Эмбер    ·    2-е место    ·    Побед 6");

  ASSERT_EQ(page.rows(1).size(), 2u);
  // Compared with the game's own coin formatter, so a change of coin format does not break this
  // test.
  EXPECT_EQ(page.rows(1)[0].gold, GameSession::coins(5));
  EXPECT_EQ(page.rows(1)[1].text, "Печать   ·   Шипы");
  // The page itself works out which seal came first: "thorns" in round 1 is the first, so "echo"
  // in round 2 reads as a change.
  EXPECT_EQ(page.rows(2)[0].text, "Смена печати   ·   Отзвук");
  ASSERT_EQ(page.rows(5).size(), 2u);
  // A row without a fifth item has an unknown price, which is drawn as a dash and not as zero.
  EXPECT_EQ(page.rows(5)[1].gold, "—");

  // Round 5 had no duel: mark "—", no duel card.
  ASSERT_NE(button("Round5"), nullptr);
  EXPECT_EQ(button("Round5")->text(), "5   —");
  EXPECT_EQ(button("Round5")->tooltip_text(), "Раунд 5   ·   Нет дуэли");
  EXPECT_EQ(text("NoDuel"), "За этот раунд нет записи дуэли");
  EXPECT_EQ(button("AnalyseDuel"), nullptr);
  // Round 5 is the last one listed, so there is nothing to step forward to.
  EXPECT_TRUE(button("NextRound")->is_disabled());
  EXPECT_EQ(button("Round1")->text(), "1   ✓");
  EXPECT_EQ(button("Round2")->tooltip_text(), "Раунд 2   ·   Поражение");

  // The lost duel of round 2, seen from side 1: the player's side first.
  ASSERT_EQ(driver.click(*button("Round2")), "");
  // A frame has to pass before the labels of the newly chosen round are read.
  driver.step();
  EXPECT_EQ(page.selected(), 1);
  EXPECT_EQ(text("RoundHeading"), "Раунд  2");
  EXPECT_EQ(text("Outcome"), "Поражение");
  // The sample's 23.5 seconds, written with a decimal comma and two digits.
  EXPECT_EQ(text("Duration"), "23,50 с");
  auto* mine = driver.find("MySide", true);
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine->find_child("Damage", true), nullptr);
  // With `my_side` 1 the sample puts the player second, with 380 damage. Seeing 410 here would
  // mean the page took side 0 for the player.
  EXPECT_EQ(static_cast<engine::Label*>(mine->find_child("Damage", true))->text(), "Эмбер    ·    Урон  380");
  driver.click(*button("AnalyseDuel"));
  driver.step();
  // The signal carries the round number 2, not the list index 1.
  EXPECT_EQ(requested, (std::vector<int>{2}));
}

// Both verbs are hidden and there are no duels, so the list of rounds stays empty and a message
// takes its place.
TEST_F(ArchiveViewTest, AChronicleWithNothingShownSaysSo) {
  const Value log =
      Value::array({ChronicleSamples::entry(1, "ready", ""), ChronicleSamples::entry(2, "freeze", "")});
  // The last argument marks the item as a cup match, which changes the title from "Хроника матча"
  // to "Хроника кубка".
  ArchiveView& page = chronicle(ChronicleSamples::item(make_array(), log, true));
  EXPECT_TRUE(page.rounds().empty());
  EXPECT_EQ(text("Title"), "Хроника кубка");
  EXPECT_EQ(text("Empty"), "В архиве пока нет раундов");
}

// Every bad value sits beside good ones, so the test shows both that the bad ones are dropped and
// that the rest survive. A new field read from server data deserves a mistyped case here.
TEST_F(ArchiveViewTest, MalformedServerDataIsSkippedWithoutAFault) {
  Value broken_duel = ChronicleSamples::duel(2, true);
  broken_duel["sides"] = Value::array({ChronicleSamples::side("Астра", "ignis", 1.0)});  // one side only
  Value unknown_hero = ChronicleSamples::duel(3, true);
  unknown_hero["sides"][1]["hero_id"] = "nobody";
  // The name is removed as well as the id changed, so the card has no hero name to fall back on.
  unknown_hero["sides"][1].erase("hero_name");
  Value odd_sides = ChronicleSamples::duel(4, false, 1);
  odd_sides["sides"] = Value::array({"left", 5});
  // Rounds 0 and 31, the text "one" and the bare string give no round. Round 4 comes before 2 and
  // 3, so the expected list also proves that the page sorts.
  const Value duels =
      Value::array({ChronicleSamples::duel(0, true), ChronicleSamples::duel(31, true), odd_sides,
                    Value{{"round", "one"}}, Value("duel"), broken_duel, unknown_hero});
  const Value log = Value::array({
      Value::array({2, "buy"}),                               // short row
      ChronicleSamples::entry(2, "buy", 0, "no_such_skill"),  // unknown skill
      ChronicleSamples::entry(2, "relic", "no_such_relic"),
      ChronicleSamples::entry(0, "level", ""),
      ChronicleSamples::entry(99, "level", ""),
      Value::array({"two", "level", "", ""}),
      Value("level"),
      Value::array({2, "level", "", "", "many"}),
  });
  Value item = ChronicleSamples::item(duels, log);
  item["player"] = "not a record";
  ArchiveView& page = chronicle(item);
  EXPECT_EQ(page.rounds(), (std::vector<int>{2, 3, 4}));
  // Of the four rows for round 2, the short one, the unknown skill and the unknown relic are
  // dropped. The level row stays although its coins are the text "many": a bad price does not cost
  // the row.
  EXPECT_EQ(page.rows(2).size(), 1u);
  // With no usable player record, the name, the place and the wins each take a default.
  EXPECT_EQ(text("Subtitle"), "Странник    ·    Участник    ·    Побед 0");
  // Sides that are no records still make a card.
  EXPECT_EQ(text("Outcome"), "Поражение");
  // The unknown rival hero has no name and no picture; the page still stands.
  page.select(1);
  // Index 1 is round 3, the won duel whose rival hero is unknown.
  driver.step();
  EXPECT_EQ(text("Outcome"), "Победа");
  page.select(0);
  driver.step();
  // Index 0 is round 2. Its duel has one side and counts as no duel, yet the round stays listed
  // because of its level row.
  EXPECT_EQ(text("NoDuel"), "За этот раунд нет записи дуэли");
  page.select(7);
  page.turn_page(5);
  // Only three rounds and one log row exist, so index 7 and a turn of five pages lie out of range
  // and change nothing.
  EXPECT_EQ(page.selected(), 0);
  EXPECT_EQ(page.page(), 0);
}

// Twelve rounds are more than the strip holds and fifteen entries more than one log page holds, so
// both have to move.
TEST_F(ArchiveViewTest, TheStripFollowsTheSelectionAndTheLogPages) {
  Value duels = make_array();
  for (int round = 1; round <= 12; ++round) duels.push_back(ChronicleSamples::duel(round, round % 2 == 0));
  Value log = make_array();
  // All entries belong to round 12, the one the page opens on; every other round has an empty log.
  for (int k = 0; k < 15; ++k) log.push_back(ChronicleSamples::entry(12, "reroll", "", "", 20 - k));
  ArchiveView& page = chronicle(ChronicleSamples::item(duels, log));
  EXPECT_EQ(page.selected(), 11);
  for (int round = 1; round <= 12; ++round) {
    // The strip shows ten rounds, here 3 to 12, so that the selected last round is in view.
    EXPECT_EQ(button("Round" + std::to_string(round)) != nullptr, round >= 3) << round;
  }
  // Fifteen rows on three pages means five to seven rows a page; a different page size may need a
  // new count here.
  EXPECT_EQ(text("PageLabel"), "1 / 3");
  EXPECT_TRUE(button("PreviousPage")->is_disabled());
  EXPECT_EQ(text("ActionCount"), "Действий   15");
  for (int turn = 0; turn < 2; ++turn) {
    // The button is looked up again on each turn, so the test does not rely on the same node
    // lasting through a page change.
    ASSERT_EQ(driver.click(*button("NextPage")), "");
    driver.step();
  }
  EXPECT_EQ(text("PageLabel"), "3 / 3");
  EXPECT_TRUE(button("NextPage")->is_disabled());
  // Selecting another round starts its log at the first page and centres the strip on it.
  page.select(1);
  driver.step();
  // The log stood on its third page, index 2, which would be out of range for a round without
  // entries.
  EXPECT_EQ(page.page(), 0);
  EXPECT_NE(button("Round1"), nullptr);
  // Index 1 is round 2, so the strip has moved back to the start and round 11 has left it.
  EXPECT_EQ(button("Round11"), nullptr);
  EXPECT_EQ(text("NoActions"), "Нет записей о покупках и улучшениях");
  // Focus goes to the selected round's button even though the selection came from code and not
  // from a click.
  EXPECT_TRUE(button("Round2")->has_focus());
}

// The same key is pressed with and without another control above the page. Dismissing only emits a
// signal: the page stays in the tree, which is why "Back" can still be clicked after the first
// dismissal.
TEST_F(ArchiveViewTest, CancelDismissesOnlyTheTopmostPage) {
  chronicle(ChronicleSamples::item(make_array(), make_array()));
  // With no rounds to focus, the focus falls on "Back".
  EXPECT_TRUE(button("Back")->has_focus());
  EXPECT_EQ(button("Back")->text(), "К истории матчей   Esc");
  // Added to the root after the page, so it is the later sibling and lies on top.
  auto* cover = app.root().add_child(std::make_unique<engine::Control>());
  driver.key(engine::Key::escape);
  EXPECT_EQ(dismissals, 0);
  cover->queue_free();
  // `queue_free` takes effect only when a frame runs; without this step the cover would still
  // block the second key press.
  driver.step();
  driver.key(engine::Key::escape);
  EXPECT_EQ(dismissals, 1);
  driver.click(*button("Back"));
  EXPECT_EQ(dismissals, 2);
}

// Builds one row of a cup table. `played` 0 together with empty `places` stands for a player who
// took part in no game.
Value standing(int rank, int total, const Value& places, bool eligible = true, int played = 1) {
  return Value{{"rank", rank},     {"total", total},       {"places", places},
               {"played", played}, {"eligible", eligible}, {"nick", "Игрок" + std::to_string(rank)},
               {"byes", 0}};
}

// The archive nests stages, then tables, then rows. `selected()` is the stage index and `page()`
// the table index in this mode, while in the chronicle they are the round and the log page.
TEST_F(ArchiveViewTest, TheCupArchiveShowsStagesTablesAndWhoWentOn) {
  // Covers the marks in `places`: 0 is a bye, -1 a no-show and -2 a technical result. Rank 3 is
  // not eligible and rank 4 lies beyond the two that go on, so only the first two rows qualify.
  const Value first_table =
      Value::array({standing(1, 14, Value::array({1, 2})), standing(2, 11, Value::array({2, 0})),
                    standing(3, 9, Value::array({3, -1}), false), standing(4, 2, Value::array({-2, 8}))});
  // Nobody in this table played or is eligible, so no row may be marked as qualified.
  const Value nobody =
      Value::array({standing(1, 0, make_array(), false, 0), standing(2, 0, make_array(), false, 0)});
  const Value qualification = Value::array({first_table, nobody});
  const Value final_table = Value::array({nobody});
  open().show_cup(Value{{"won", true}, {"archive", Value::array({qualification, final_table})}});
  driver.step();
  EXPECT_EQ(view->name(), "GrandArchive");
  EXPECT_EQ(text("Title"), "Чемпион большого кубка");
  EXPECT_EQ(text("Subtitle"), "Соревнование 1 × 1    ·    Очки за места в каждой игре");
  EXPECT_EQ(button("Back")->text(), "В меню");
  // The last stage first: the final, where no one could win.
  EXPECT_EQ(view->selected(), 1);
  EXPECT_EQ(button("Stage0")->text(), "Квалификация");
  EXPECT_EQ(button("Stage1")->text(), "Полуфинал");
  EXPECT_EQ(button("Stage2"), nullptr);
  EXPECT_EQ(text("Nobody"), "Никто не прошёл дальше");

  driver.click(*button("Stage0"));
  driver.step();
  EXPECT_EQ(view->selected(), 0);
  EXPECT_EQ(view->page(), 0);
  // Table buttons count from one and stage buttons from zero, so "Table1" is page 0. Changing the
  // stage resets the table and moves the focus there.
  EXPECT_TRUE(button("Table1")->has_focus());
  EXPECT_EQ(text("Note"), "Дальше проходят до 2 игроков");
  EXPECT_EQ(driver.find("Nobody", true), nullptr);
  std::vector<std::string> qualified;
  std::vector<std::string> places;
  for (engine::Node* row : all("QualifiedRow")) qualified.push_back(row->name());
  // The collected names are all alike, so only their number says anything.
  EXPECT_EQ(qualified.size(), 2u);
  for (engine::Node* cell : all("Places")) places.push_back(static_cast<engine::Label*>(cell)->text());
  EXPECT_EQ(places, (std::vector<std::string>{"1 / 2", "2 / Проход", "3 / Неявка", "Тех. / 8"}));

  driver.click(*button("Table2"));
  driver.step();
  // "Table2" is index 1, the table in which nobody played.
  EXPECT_EQ(view->page(), 1);
  EXPECT_EQ(text("TableTitle"), "Стол  2");
  EXPECT_EQ(text("Nobody"), "Никто не прошёл дальше");
  EXPECT_TRUE(all("QualifiedRow").empty());
  EXPECT_NE(driver.find_text("—", engine::testing::UiDriver::TextMatch::exact, true), nullptr);
}

// Each case must still give a page with a title. A stage or table of the wrong type is drawn as an
// empty table, whereas an archive that is empty or no array at all gives the message about no
// finished stages.
TEST_F(ArchiveViewTest, AnEmptyOrBrokenCupArchiveStillDraws) {
  // One stage holding one table with one row that never played. As the fourth stage it gives "Без
  // чемпиона", not the message used for earlier stages.
  const Value final_nobody = Value::array({Value::array({standing(1, 0, make_array(), false, 0)})});
  struct Case {
    Value archive;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {make_array(), "Нет завершённых этапов"},
      {Value("archive"), "Нет завершённых этапов"},
      {Value::array({Value("stage"), Value::array({Value(5)})}), "Стол  1"},
      {Value::array({make_array(), make_array(), final_nobody, final_nobody}), "Без чемпиона"},
  };
  for (const Case& c : cases) {
    open().show_cup(Value{{"won", false}, {"archive", c.archive}});
    driver.step();
    EXPECT_EQ(text("Title"), "Итоги большого кубка");
    EXPECT_NE(driver.find_text(c.shown, engine::testing::UiDriver::TextMatch::exact, true), nullptr)
        << c.archive.dump();
    // The old page must be gone before the next case opens its own, or `find_text` could match
    // text left over from it.
    view->queue_free();
    driver.step();
  }
}

}  // namespace
}  // namespace velkor
