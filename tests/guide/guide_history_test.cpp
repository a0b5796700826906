// The duel review headless: the picker, the three sections, the section
// states and the empty state, over a journal in the test's own data folder
// and over a real offline run.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/drop_down.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "guide/guide.h"
#include "guide/guide_page_fixture.h"
#include "battle/battle_engine.h"
#include "run/duel_journal.h"
#include "run/game_session.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;

// Makes one log entry as the review reads it. The side is the index of the acting side in the
// duel's sides, 0 or 1, and the type is the same for each entry, so tests can tell entries apart
// only by time, side and text.
Value event(int side, double time, std::string text) {
  Value e = make_dict();
  e["side"] = side;
  e["time"] = time;
  e["text"] = std::move(text);
  e["type"] = "hit";
  return e;
}

// Builds one side of a duel with fixed health figures and a chosen number of damage sources. The
// number of sources is what the paging tests vary. Names count from 1 while keys count from 0, so
// src0 is shown as Источник 1.
Value side(std::string name, std::string hero, int sources) {
  Value s = make_dict();
  s["name"] = std::move(name);
  s["hero_id"] = std::move(hero);
  s["hero_hp"] = 120.0;
  s["hero_max_hp"] = 900.0;
  s["hp_loss"] = 300.0;
  s["shield_absorbed"] = 100.0;
  s["sources"] = make_array();
  for (int i = 0; i < sources; ++i) {
    Value row = make_dict();
    row["key"] = "src" + std::to_string(i);
    row["name"] = "Источник " + std::to_string(i + 1);
    row["school"] = "fire";
    row["damage"] = 100.0 + i;
    // Only the first source heals, so the first row is the one that can show a healing figure
    // beside its damage.
    row["healing"] = i == 0 ? 12.0 : 0.0;
    s["sources"].push_back(std::move(row));
  }
  return s;
}

// A duel of 42.5 seconds in which the player has nine sources and the rival three. With eight
// sources to a page, only the player's column spills over to a second page. The round is part of
// the stamp and of the rival's name, which keeps the duels of one journal distinct.
DuelRecord record(int round, bool won, int events = 0) {
  DuelRecord d;
  d.stamp = "1700000000-" + std::to_string(round);
  d.round = round;
  d.won = won;
  d.duration = 42.5;
  d.hp = 80;
  d.sides.push_back(side("Тестер", "ignis", 9));
  d.sides.push_back(side("Соперник " + std::to_string(round), "not_a_hero", 3));
  for (int i = 0; i < events; ++i) {
    // Events come one second apart from 20.0 and alternate between the sides. Event 3 is therefore
    // at 23.0 on side 1, and its capitals give the search test something to fold to lower case.
    d.journal.push_back(event(i % 2, 20.0 + i, i == 3 ? "Удар «ПЛАМЕНЕМ»" : "Событие " + std::to_string(i)));
  }
  return d;
}

// Pages are opened over a journal written to the test's own folder, or over a session passed to
// open(). A test calls journal() before open(), then drives the page through its nodes and the
// guide's own methods.
class GuideHistoryTest : public test::GuidePageFixture {
 protected:
  // The journal holds these duels, oldest first; `online` marks every other one.
  void journal(const std::vector<DuelRecord>& duels) {
    Value entries = make_array();
    for (std::size_t i = 0; i < duels.size(); ++i) {
      Value entry = duels[i].to_value();
      // The flag is set on the stored value after the record is converted. Of three duels only the
      // second, index 1, is marked online.
      entry["online"] = i % 2 == 1;
      entries.push_back(std::move(entry));
    }
    // A failed ASSERT inside a helper leaves only the helper, so the test that called it still
    // runs on.
    ASSERT_EQ(DuelJournal::write(entries), Error::ok);
  }
  // Without a session the page shows the duels of the journal file; with one it shows the history
  // of that run.
  Guide& open(GameSession* game = nullptr) {
    guide = screen->add_new<Guide>();
    guide->open("history", game);
    return *guide;
  }
  // The placeholder turns a missing label into a readable mismatch instead of a null dereference.
  std::string text_of(std::string_view name) const {
    auto* label = find<Label>(name);
    return label != nullptr ? label->text() : std::string("<none>");
  }
  // Counts direct children with exactly this name. A missing container gives -1, so an expected 0
  // also proves that the container is there and empty.
  int rows_in(std::string_view container, std::string_view row) const {
    engine::Node* box = driver.find(container);
    if (box == nullptr) return -1;
    int count = 0;
    for (int i = 0; i < box->child_count(); ++i) count += box->child(i)->name() == row ? 1 : 0;
    return count;
  }
  // Emits the signal itself, so neither the pointer nor the layout plays a part in the press.
  void press(std::string_view name) {
    auto* button = find<Button>(name);
    ASSERT_NE(button, nullptr) << name;
    button->pressed.emit();
  }

  Guide* guide = nullptr;
};

TEST_F(GuideHistoryTest, WithoutDuelsTheEmptyStateShows) {
  open();
  EXPECT_EQ(guide->title->text(), "Разбор дуэли");
  EXPECT_TRUE(shows("Первая дуэль ещё впереди"));
  EXPECT_EQ(find("HistoryRound"), nullptr);
}

// The picker runs against the stored order: with three duels, item 0 is history index 2 and item 2
// is index 0.
TEST_F(GuideHistoryTest, ThePickerListsTheJournalNewestFirstWithItsSuffixes) {
  journal({record(1, true), record(2, false), record(3, true)});
  open();
  auto* picker = find<engine::DropDown>("HistoryRound");
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->item_count(), 3);
  // The third duel has index 2 in the journal, which is even, hence the training suffix. The
  // second has index 1 and gets the network one.
  EXPECT_EQ(picker->item(0).text, "Раунд 3    ·    Соперник 3    ·    Победа    /    Тренировка");
  EXPECT_EQ(picker->item(1).text, "Раунд 2    ·    Соперник 2    ·    Поражение    /    Сеть");
  EXPECT_EQ(picker->selected(), 0);
  EXPECT_EQ(guide->_index, 2);

  // Selecting an item and announcing it are separate steps here, so the test does both, as a
  // user's choice would.
  picker->select(2);
  picker->item_selected.emit(2);  // the oldest
  EXPECT_EQ(guide->_index, 0);
  // The picker is looked up again by name, so the check does not rely on the earlier pointer
  // outliving the change of round.
  EXPECT_EQ(find<engine::DropDown>("HistoryRound")->selected(), 2);

  guide->_choose_round(7);  // outside the history: ignored
  guide->_choose_round(-1);
  EXPECT_EQ(guide->_index, 0);
}

// Both columns share one page number, set by the longer of them. Nine sources at eight a page make
// two pages, although the rival's three would fit on one.
TEST_F(GuideHistoryTest, SourcesPageBothColumnsTogether) {
  journal({record(1, true)});
  open();
  guide->_duel_section("sources");
  EXPECT_EQ(guide->history_mode, "sources");
  EXPECT_EQ(rows_in("MySources", "Source"), 8);
  EXPECT_EQ(rows_in("RivalSources", "Source"), 3);
  EXPECT_EQ(text_of("PageNumber"), "1 / 2");
  EXPECT_TRUE(find<Button>("Prior")->is_disabled());
  EXPECT_EQ(text_of("Figures"), "100 урона  ·  +12 HP");

  press("Forward");
  // The offset counts pages, not rows: one step forward gives 1, not 8.
  EXPECT_EQ(guide->_source_offset, 1);
  EXPECT_EQ(rows_in("MySources", "Source"), 1);
  // The rival's rows were all on the first page. The column itself stays and is merely empty, or
  // the count would be -1.
  EXPECT_EQ(rows_in("RivalSources", "Source"), 0);
  EXPECT_TRUE(find<Button>("Forward")->is_disabled());
}

// The newer duel, with 25 events, opens first. Ten rows a page give pages of 10, 10 and 5, and the
// page index counts from 0.
TEST_F(GuideHistoryTest, TheLogFiltersPagesAndKeepsItsStatePerDuel) {
  journal({record(1, true, 4), record(2, false, 25)});
  open();
  guide->_duel_section("journal");
  EXPECT_EQ(rows_in("JournalRows", "Event"), 10);
  EXPECT_EQ(text_of("PageNumber"), "1 / 3");
  press("Forward");
  press("Forward");
  EXPECT_EQ(guide->_journal_index, 2);
  EXPECT_EQ(rows_in("JournalRows", "Event"), 5);

  // The last five seconds of 42.5: events at 37.5 s and later (37.0 is out).
  auto* last_five = find<Button>("LastFive");
  last_five->set_pressed(true);
  EXPECT_TRUE(guide->_journal_end);
  // The filter goes back to the first page. Seven rows fill only one page, so index 2 would point
  // past the end.
  EXPECT_EQ(guide->_journal_index, 0);
  EXPECT_EQ(rows_in("JournalRows", "Event"), 7);  // 38 .. 44
  last_five->set_pressed(false);

  // The search is trimmed and compared in lower case; the field survives.
  auto* search = find<engine::TextField>("EventSearch");
  // Leaves the first page again, so that the search has a page index to reset.
  press("Forward");
  search->set_text("  удар «пламенем» ");
  search->text_changed.emit(search->text());
  EXPECT_EQ(guide->_journal_index, 0);
  EXPECT_EQ(rows_in("JournalRows", "Event"), 1);
  // The same node must still be there: a field rebuilt on each change would not be the one the
  // user is typing in.
  EXPECT_EQ(find<engine::TextField>("EventSearch"), search);

  auto* sides = find<engine::DropDown>("JournalSide");
  sides->select(2);  // as choosing an item does
  sides->item_selected.emit(2);  // the rival: side 1, event 3 stays
  EXPECT_EQ(guide->_journal_side, 2);
  // Side and search apply together. Item 2 stands for side 1, and event 3 meets both conditions.
  EXPECT_EQ(rows_in("JournalRows", "Event"), 1);
  search->set_text("нет такого");
  search->text_changed.emit(search->text());
  EXPECT_TRUE(shows("По этим условиям событий нет."));

  // Away to another section and tab and back: the same duel keeps its state.
  guide->_duel_section("summary");
  guide->_page("book");
  guide->_page("history");
  EXPECT_EQ(guide->history_mode, "summary");
  guide->_duel_section("journal");
  // Search text and side belong to the duel, not to the page's nodes, so they survive the section
  // and the tab being left.
  EXPECT_EQ(find<engine::TextField>("EventSearch")->text(), "нет такого");
  EXPECT_EQ(find<engine::DropDown>("JournalSide")->selected(), 2);

  // Another duel resets it; the section stays.
  guide->_choose_round(0);
  EXPECT_EQ(guide->history_mode, "journal");
  EXPECT_EQ(guide->_journal_search, "");
  EXPECT_EQ(guide->_journal_side, 0);
  EXPECT_EQ(rows_in("JournalRows", "Event"), 4);
  // Four events fit on one page of ten, so no pager is built.
  EXPECT_EQ(find("Pager"), nullptr);
}

// The record is made with no events, so its log is empty and the section falls back to the stored
// moments. The search field goes with the log.
TEST_F(GuideHistoryTest, AnOldEntryWithoutItsLogShowsTheKeyMoments) {
  DuelRecord old = record(1, true);
  old.moments.push_back(event(0, 12.0, "Решающий удар"));
  journal({old});
  open();
  guide->_duel_section("journal");
  EXPECT_TRUE(shows("Полный журнал дуэли не сохранился. Доступны ключевые события."));
  EXPECT_EQ(find("EventSearch"), nullptr);
  EXPECT_TRUE(shows("Решающий удар"));
}

TEST_F(GuideHistoryTest, TheSummaryOfARealRunDuel) {
  GameSession session = test::started_session(5);
  auto engine = session.create_player_battle();
  // The order matters: the fight is simulated, its result closes the round, and only then is the
  // duel put into the history.
  session.finish_round(engine->simulate_to_end());
  session.remember_duel();
  // Must stop the test here, because back() on an empty history is undefined.
  ASSERT_EQ(session.history.size(), 1u);
  open(&session);
  auto* picker = find<engine::DropDown>("HistoryRound");
  ASSERT_NE(picker, nullptr);
  const DuelRecord& newest = session.history.back();
  EXPECT_EQ(picker->item(0).text.find("/"), std::string::npos);  // no suffix inside a run
  EXPECT_EQ(text_of("Verdict"), Guide::facts(newest));
  ASSERT_NE(find("MySide"), nullptr);
  ASSERT_NE(find("RivalSide"), nullptr);
  ASSERT_NE(find("Moments"), nullptr);
  EXPECT_TRUE(find<Button>("History_summary") != nullptr);

  // Tips only of the run's schools, at most two.
  const std::vector<PressureTip> tips = Guide::_pressure(newest);
  int expected = 0;
  for (const PressureTip& tip : tips) {
    const auto& active = session.active_schools;
    // Works out the expected number on its own: tips are taken in their given order, those of
    // schools outside the run are passed over, and counting stops at two.
    if (expected < 2 && std::find(active.begin(), active.end(), tip.school) != active.end()) ++expected;
  }
  int shown = 0;
  for (engine::Node* node : driver.find_all([](engine::Node& n) { return n.name().starts_with("Tip_"); })) {
    (void)node;
    ++shown;
  }
  EXPECT_EQ(shown, expected);
  // With no tip to show, the section points to the other two sections instead, and the test then
  // expects that text.
  if (expected == 0) {
    EXPECT_TRUE(shows("Во вкладке «Источники» сравните вклад навыков. В журнале можно выделить последние пять секунд боя."));
  }
}

// The strengths rank tactics 1.0, poison 0.4 and fire 0.3. Poison is not among the run's schools
// at first, so fire takes the second place; once poison joins, it pushes fire out.
TEST_F(GuideHistoryTest, TipsOfASchoolOutOfTheRunAreSkipped) {
  GameSession session = test::started_session(5);
  DuelRecord d = record(1, false);
  Value& rival = d.sides[1];
  rival["hero_max_hp"] = 1000.0;
  rival["shield_absorbed"] = 400.0;  // poison, 0.4
  rival["healing"] = 300.0;          // fire, 0.3
  // Replaces the three sources the helper made. The basic attack is then the only one left, and
  // its share is the whole.
  rival["sources"] = make_array();
  Value basic = make_dict();
  basic["key"] = "_basic";
  basic["hp_loss"] = 200.0;  // tactics, 1.0
  rival["sources"].push_back(basic);
  // The record is copied into the history here, so the edits made through the rival reference have
  // to come before this line.
  session.history = {d};
  session.active_schools = {"fire", "tactics", "ice"};
  open(&session);
  EXPECT_NE(find("Tip_tactics"), nullptr);
  EXPECT_NE(find("Tip_fire"), nullptr);
  EXPECT_EQ(find("Tip_poison"), nullptr);

  session.active_schools.push_back("poison");
  // Opening the section again rebuilds the tips, since changing the session's schools does not
  // touch the page by itself.
  guide->_duel_section("summary");
  EXPECT_NE(find("Tip_tactics"), nullptr);
  EXPECT_NE(find("Tip_poison"), nullptr);
  EXPECT_EQ(find("Tip_fire"), nullptr);  // two at most
  EXPECT_TRUE(find<Button>("History_summary")->has_focus());
}

}  // namespace
}  // namespace velkor
