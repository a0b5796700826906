// The own-battles page headless over a practice file and a duel journal in
// the test's own data folder.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/file_io.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "guide/guide.h"
#include "guide/guide_page_fixture.h"
#include "run/duel_journal.h"
#include "run/practice_stats.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;

// 31 March 2026, 21:30 UTC: already 1 April in Moscow.
constexpr int64_t LATE_MARCH = 1774992600;

// All rows share one time, round and damage, so tests vary only stamp, hero, result, length and
// mode. The rival's name carries markup to show that the page prints it as it is.
PracticeRow row(std::string stamp, std::string hero, bool won, double seconds = 40.0, std::string mode = "duel") {
  PracticeRow r;
  r.stamp = std::move(stamp);
  r.at = LATE_MARCH;
  r.mode = std::move(mode);
  r.hero = std::move(hero);
  r.rival = "<b>Соперник</b>";
  r.round = 3;
  r.wins = won ? 1 : 0;
  r.seconds = seconds;
  r.damage = 400;
  return r;
}

// Every test stores its rows first and opens the page afterwards, since the page reads the file
// when it opens.
class GuidePracticeTest : public test::GuidePageFixture {
 protected:
  void SetUp() override {
    GuidePageFixture::SetUp();
    // Now is set one hour after the rows, 01:30 on 1 April in Moscow, so dates do not depend on
    // the day the tests run.
    Clock::override_unix_time(static_cast<double>(LATE_MARCH + 3600));
  }
  void TearDown() override {
    // The override is global and would otherwise reach the tests that run later.
    Clock::clear_unix_time_override();
    GuidePageFixture::TearDown();
  }

  void store(const PracticeRow& r) { ASSERT_EQ(PracticeStats::store_record(r), Error::ok); }
  Guide& open() {
    guide = screen->add_new<Guide>();
    guide->open("practice");
    return *guide;
  }
  // The value of a figure card.
  std::string figure(std::string_view name) const {
    // Figure cards share the name of their inner label, so the card is found first and the value
    // looked up inside it.
    engine::Node* card = driver.find("Figure_" + std::string(name));
    if (card == nullptr) return "<none>";
    auto* value = dynamic_cast<Label*>(card->find_child("Value", true));
    return value != nullptr ? value->text() : "<none>";
  }
  // Counts nodes anywhere in the tree by the start of their name, so Hero_ finds the hero rows but
  // not the pane called Heroes.
  int count(std::string_view prefix) const {
    return static_cast<int>(
        driver.find_all([prefix](engine::Node& node) { return node.name().starts_with(prefix); }).size());
  }

  Guide* guide = nullptr;
};

TEST_F(GuidePracticeTest, FiguresRowsAndTheReviewLink) {
  // The journal holds the duel of the first row only.
  DuelRecord kept;
  // This is the first row's stamp without its duel- prefix, and that is how the page links a row
  // to its journal entry.
  kept.stamp = "1774992600-3";
  kept.round = 3;
  kept.sides.push_back(make_dict());
  kept.sides.push_back(make_dict());
  Value entry = kept.to_value();
  entry["online"] = false;
  Value entries = make_array();
  entries.push_back(entry);
  ASSERT_EQ(DuelJournal::write(entries), Error::ok);

  store(row("duel-1774992600-3", "ignis", true, 50.0));
  store(row("duel-1774992000-2", "ignis", true, 40.0));
  store(row("team-m1-1", "ignis", false, 80.0, "team"));
  open();
  EXPECT_EQ(guide->title->text(), "Мои бои   ·   Тренировки");
  EXPECT_EQ(figure("rounds"), "3");
  EXPECT_EQ(figure("wins"), "2");
  // Two wins in three rounds are 66.7 percent, and 50, 40 and 80 seconds make 170, or 56.7 a
  // round.
  EXPECT_EQ(figure("share"), "66,7%");
  EXPECT_EQ(figure("time"), "56,7 с");

  // Newest first; dated in Moscow time; the rival's name stays plain text.
  auto* when = dynamic_cast<Label*>(find("Row_team-m1-1")->find_child("When", true));
  ASSERT_NE(when, nullptr);
  EXPECT_EQ(when->text(), "01.04   ·   3 × 3   ·   " + GameDatabase::hero("ignis").name);
  auto* detail = dynamic_cast<Label*>(find("Row_duel-1774992600-3")->find_child("Detail", true));
  EXPECT_EQ(detail->text(), "Раунд 3    ·    400 урона    ·    50.0 с    ·    <b>Соперник</b>");

  // "Разбор" only for the duel the journal holds.
  EXPECT_EQ(count("Review"), 1);
  auto* review = dynamic_cast<Button*>(find("Row_duel-1774992600-3")->find_child("Review", true));
  ASSERT_NE(review, nullptr);
  review->pressed.emit();
  EXPECT_EQ(guide->_active, "history");
  // The journal holds one duel, so the link has to land on index 0.
  EXPECT_EQ(guide->_index, 0);
}

TEST_F(GuidePracticeTest, TheModeFilterRereadsAndHidesTheTeamLine) {
  store(row("duel-1-1", "ignis", true, 42.0));
  store(row("duel-2-1", "ignis", false, 43.0));
  store(row("duel-3-1", "ignis", true, 42.0));
  store(row("duel-4-1", "ignis", true, 43.0));
  open();
  EXPECT_EQ(figure("time"), "42,5 с");  // 170 s over 4 rounds
  ASSERT_NE(find("TeamLine"), nullptr);
  store(row("duel-5-1", "ignis", true, 43.0));  // a filter change reads the file again
  // Choosing a mode reads the file again, so the row stored after opening counts as the fifth. The
  // team line has no place once only duels are shown.
  find<Button>("stat_duel")->pressed.emit();
  EXPECT_EQ(guide->_mode, "duel");
  EXPECT_EQ(find("TeamLine"), nullptr);
  EXPECT_EQ(figure("rounds"), "5");
  find<Button>("stat_team")->pressed.emit();
  EXPECT_TRUE(shows("Здесь появятся ваши результаты"));
}

TEST_F(GuidePracticeTest, HeroesAndRowsPageAndAFilterStartsThemOver) {
  const std::vector<std::string_view> heroes(GameDatabase::HERO_ORDER.begin(), GameDatabase::HERO_ORDER.begin() + 5);
  int n = 0;
  for (std::size_t h = 0; h < heroes.size(); ++h) {
    // Hero number h gets h + 1 rows, 15 in all, so the ranking by rounds has no ties. The running
    // number gives each row a stamp of its own.
    for (std::size_t k = 0; k <= h; ++k) store(row("duel-" + std::to_string(++n) + "-1", std::string(heroes[h]), k == 0));
  }
  open();
  EXPECT_EQ(count("Hero_"), 4);
  ASSERT_NE(find("Hero_" + std::string(heroes[4])), nullptr);  // most rounds first
  // The first hero has a single round and is the last of five, which puts it on the second page of
  // four.
  EXPECT_EQ(find("Hero_" + std::string(heroes[0])), nullptr);
  EXPECT_EQ(count("Row_"), 6);

  // Both panes have a button named Forward, so each is searched for inside its own pane.
  engine::Node* hero_pane = find("Heroes");
  auto* forward = dynamic_cast<Button*>(hero_pane->find_child("Forward", true));
  ASSERT_NE(forward, nullptr);
  forward->pressed.emit();
  EXPECT_EQ(guide->_hero_page, 1);
  EXPECT_EQ(count("Hero_"), 1);
  ASSERT_NE(find("Hero_" + std::string(heroes[0])), nullptr);
  dynamic_cast<Button*>(find("Recent")->find_child("Forward", true))->pressed.emit();
  EXPECT_EQ(guide->_recent_page, 1);
  // Paging the recent rows must leave the page of the heroes alone.
  EXPECT_EQ(guide->_hero_page, 1);

  find<Button>("stat_all")->pressed.emit();
  EXPECT_EQ(guide->_hero_page, 0);
  EXPECT_EQ(guide->_recent_page, 0);
  EXPECT_EQ(count("Hero_"), 4);
}

TEST_F(GuidePracticeTest, FourHeroesKeepTheOrnamentAndZeroRoundsDivideNothing) {
  PracticeRow none = row("duel-9-1", "mystery_hero", false, 30.0);
  // The row still carries 400 damage and 30 seconds, but with no rounds to divide by the averages
  // have to read as zero.
  none.rounds = 0;
  store(none);
  open();
  EXPECT_EQ(figure("share"), "0,0%");
  EXPECT_EQ(figure("damage"), "0");
  EXPECT_EQ(figure("time"), "0,0 с");
  EXPECT_NE(find("Divider"), nullptr);
  // A single hero and a single row need no paging.
  EXPECT_EQ(find("Pager"), nullptr);
  EXPECT_TRUE(shows("НЕИЗВЕСТНЫЙ ГЕРОЙ"));
}

TEST_F(GuidePracticeTest, AnUnusableFileShowsTheRedLineAndStaysAsItIs) {
  const std::string broken = "{\"version\": 7}";
  // Written straight to the path, past the statistics code, which is how a file of an unsupported
  // version gets there.
  ASSERT_EQ(FileIO::write_atomic(PracticeStats::path(), broken), Error::ok);
  open();
  EXPECT_TRUE(shows("Не удалось прочитать файл статистики тренировок. Существующие записи сохранены."));
  EXPECT_EQ(find("StatsFilters"), nullptr);
  std::string after;
  ASSERT_EQ(FileIO::read(PracticeStats::path(), 1024, after), Error::ok);
  // Compared as raw text, so even a rewrite with the same meaning would be noticed.
  EXPECT_EQ(after, broken);
}

}  // namespace
}  // namespace velkor
