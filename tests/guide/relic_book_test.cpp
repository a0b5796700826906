// The relics page over a real offline seat and outside a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books_fixture.h"
#include "guide/relic_book.h"

namespace velkor {
namespace {

using engine::Button;

// Drives the relics page through its buttons and, where only the detail side matters, through
// _select directly.
class RelicBookTest : public test::BooksFixture {
 protected:
  // Dereferences the lookup without a check, so call it only after open("tactic", ...) has put the
  // page in the tree.
  RelicBook& page() const { return *find<RelicBook>("RelicBook"); }
  std::string filter(std::string_view key) const { return button("Filter_" + std::string(key)); }
  // Walks the whole catalog and counts the relics that have a tile now, which gives the size of
  // the visible page rather than of the filter.
  int tiles() const {
    int count = 0;
    for (const RelicRecord& relic : GameDatabase::relics()) count += find("Relic_" + relic.id) != nullptr ? 1 : 0;
    return count;
  }
  std::string detail(std::string_view name) const { return text_in("RelicPage", name); }
};

// Battle and shop split the catalog, 36 + 4 = 40, while the eight relics with two modes are
// counted again within those groups.
TEST_F(RelicBookTest, FiltersCountTheCatalogAndPageEvenly) {
  open("tactic", false);
  EXPECT_EQ(guide->title->text(), "Реликвии   ·   40");
  EXPECT_EQ(filter("all"), "Все · 40");
  EXPECT_EQ(filter("switch"), "Два режима · 8");
  EXPECT_EQ(filter("battle"), "В бою · 36");
  EXPECT_EQ(filter("shop"), "В магазине · 4");
  EXPECT_EQ(find("Filter_mine"), nullptr) << "nothing is owned without a session";
  // Labels count from 1 and include both ends, while _pages gives half-open ranges from 0: {26,
  // 40} becomes "27 – 40". The arrows mark the first and last page only.
  EXPECT_EQ(button("RelicPage_0"), "‹   1 – 13");
  EXPECT_EQ(button("RelicPage_1"), "14 – 26");
  EXPECT_EQ(button("RelicPage_2"), "27 – 40   ›");
  EXPECT_EQ(tiles(), 13);
  EXPECT_EQ(page().selected(), GameDatabase::relics().front().id);

  find<Button>("RelicPage_2")->pressed.emit();
  EXPECT_EQ(tiles(), 14);
  const std::string last = GameDatabase::relics().back().id;
  find<Button>("Relic_" + last)->pressed.emit();
  EXPECT_EQ(page().selected(), last);
  EXPECT_EQ(detail("SelectedRelic"), GameDatabase::relic(last).name);

  find<Button>("Filter_battle")->pressed.emit();
  EXPECT_EQ(button("RelicPage_0"), "‹   1 – 18");
  EXPECT_EQ(button("RelicPage_1"), "19 – 36   ›");
  find<Button>("Filter_shop")->pressed.emit();
  // Four relics fit on one page, so there are no page buttons.
  EXPECT_EQ(find("RelicPage_0"), nullptr);
  EXPECT_EQ(tiles(), 4);
  // Returning to the full list opens the page that holds the selected relic. The filters have
  // moved the selection away from the last relic, so 13 tiles show; the last page would have 14.
  find<Button>("Filter_all")->pressed.emit();
  EXPECT_TRUE(find<Button>("RelicPage_2") != nullptr);
  EXPECT_EQ(tiles(), 13) << "the page of the selected shop relic";

  // The items are spread over the pages instead of filling each in turn: 40 gives 13, 13 and 14,
  // not 18, 18 and 4. Eighteen still fit on one page, and 36 make two full ones.
  EXPECT_EQ(RelicBook::_pages(40), (std::vector<std::pair<int, int>>{{0, 13}, {13, 26}, {26, 40}}));
  EXPECT_EQ(RelicBook::_pages(36), (std::vector<std::pair<int, int>>{{0, 18}, {18, 36}}));
  EXPECT_EQ(RelicBook::_pages(18), (std::vector<std::pair<int, int>>{{0, 18}}));
}

TEST_F(RelicBookTest, OutsideARunThePageIsAPlainReference) {
  open("tactic", false);
  page()._select("paired_grimoire");
  EXPECT_EQ(detail("RelicStatus"), "Для боя") << "no status additions outside a run";
  EXPECT_EQ(detail("RelicHint"), "Без ритуалов, оглушения и заморозки");
  EXPECT_EQ(find("Benefit"), nullptr);
  page()._select("mirror_codex");
  // Without a seat there is nothing to switch, so a general explanation stands in place of the
  // button.
  EXPECT_EQ(find("ChangeTactic"), nullptr);
  EXPECT_EQ(detail("TacticNote"), "У одной реликвии можно заменить обычный эффект на условный.");
  EXPECT_EQ(text_in("Round3", "Caption"), "Раунд 3");
}

TEST_F(RelicBookTest, TheChosenTacticalRelicCanReturnToItsNormalEffect) {
  // Three owned relics tick the drafts up to round 9; the last test owns one and has only round 3
  // ticked.
  seat().relics = {"hunter_boots", "mirror_codex", "storm_seed"};
  seat().tactical_relic = "storm_seed";
  open("tactic", true);
  // The page opens on the tactical relic although it is last in the seat's list.
  EXPECT_EQ(page().selected(), "storm_seed");
  EXPECT_EQ(text_in("SpecialEffect", "Caption"), "✓   По условию   ·   Раз за бой");
  EXPECT_EQ(text_in("NormalEffect", "Caption"), "Обычный эффект");
  EXPECT_EQ(button("ChangeTactic"), "Вернуть обычный эффект");
  EXPECT_EQ(detail("TacticNote"), "Обычный эффект сейчас заменён условным.");
  EXPECT_EQ(text_in("Relic_storm_seed", "OwnedMark"), "★");
  EXPECT_EQ(text_in("Relic_hunter_boots", "OwnedMark"), "✓");
  EXPECT_EQ(text_in("Round3", "Caption"), "✓  Раунд 3");
  EXPECT_EQ(text_in("Round9", "Caption"), "✓  Раунд 9");

  // Only one relic can act by condition, so viewing another owned one offers to take over that
  // place, and the note names the relic that would lose it.
  page()._select("mirror_codex");
  EXPECT_EQ(text_in("NormalEffect", "Caption"), "✓   Обычный эффект");
  EXPECT_EQ(button("ChangeTactic"), "Включить по условию");
  EXPECT_EQ(detail("TacticNote"), "«" + GameDatabase::relic("storm_seed").name + "» вернётся в обычный режим.");
  find<Button>("ChangeTactic")->pressed.emit();
  EXPECT_EQ(actions, std::vector<std::string>{"tactic=mirror_codex"});

  // The press above was only recorded and the seat still holds storm_seed, so reopening selects it
  // again. Its button now sends the action with no relic id.
  open("tactic", true);
  find<Button>("ChangeTactic")->pressed.emit();
  EXPECT_EQ(actions.back(), "tactic=") << "the chosen relic back to normal";
}

TEST_F(RelicBookTest, ABlockReasonTakesThePlaceOfTheSwitch) {
  seat().relics = {"mirror_codex"};
  open("tactic", true, true);
  // The block reason has to be set before open(), so the guide made by the fixture is replaced.
  // queue_free takes effect during a step; without the step the old guide would still be in the
  // tree and name lookups could find it.
  guide->queue_free();
  driver.step();
  guide = screen->add_new<Guide>();
  // The new guide has no listeners yet, so the action signal is connected again.
  guide->action.connect(*screen, [this](std::string op, std::string value) { actions.push_back(op + value); });
  guide->action_block_reason = "Ход уже сделан";
  guide->open("tactic", &game);
  EXPECT_EQ(find("ChangeTactic"), nullptr);
  EXPECT_EQ(detail("TacticNote"), "Ход уже сделан");
}

TEST_F(RelicBookTest, MineShowsTheOwnedRelicsAndTheDraftsToCome) {
  seat().relics = {"paired_grimoire"};
  open("tactic", true);
  EXPECT_EQ(filter("mine"), "Мои · 1");
  EXPECT_EQ(text_in("Round3", "Caption"), "✓  Раунд 3");
  EXPECT_EQ(text_in("Round6", "Caption"), "Раунд 6");
  find<Button>("Filter_mine")->pressed.emit();
  EXPECT_EQ(tiles(), 1);
  // One owned relic and two placeholders fill three places, one for each draft round.
  int placeholders = 0;
  const engine::Node* area = find("Tiles");
  for (int i = 0; i < area->child_count(); ++i) placeholders += area->child(i)->name() == "Placeholder" ? 1 : 0;
  EXPECT_EQ(placeholders, 2);
  // The same relic reads plain "Для боя" outside a run; here the status adds ownership and that
  // the build has no fitting pair.
  EXPECT_EQ(detail("RelicStatus"), "В вашей сборке   ·   Нет подходящей пары");
  EXPECT_EQ(detail("RelicHint"), "Без ритуалов, оглушения и заморозки");
  EXPECT_EQ(text_in("Relic_paired_grimoire", "TileText"), GameDatabase::relic("paired_grimoire").desc);
}

}  // namespace
}  // namespace velkor
