// The combos page over a real offline seat and over the plan outside a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "books_fixture.h"
#include "guide/recipe_book.h"

namespace velkor {
namespace {

using engine::Button;

// Layout and state tests for the combos page. Tiles, buttons and labels are looked up by node
// names built from a prefix and a recipe id ("Pair_", "Pin_", "Enable_"), so renaming those nodes
// breaks these tests even when the page looks the same.
class RecipeBookTest : public test::BooksFixture {
 protected:
  // Recipe tiles in reading order: two columns, top to bottom.
  std::vector<std::string> recipe_order() const {
    // Recipes without a tile in the tree are skipped, so the result can be shorter than the
    // catalog, and it is empty when the page is not open.
    std::vector<const Button*> tiles;
    for (const RecipeRecord& recipe : GameDatabase::recipes()) {
      if (const auto* tile = find<Button>("Pair_" + recipe.id)) tiles.push_back(tile);
    }
    // Rows compare by exact y before x, which gives left to right, then down: tiles at (0,0),
    // (200,0) and (0,50) keep that order. Tiles in one row must therefore share the very same y.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Button* a, const Button* b) {
      if (a->position().y != b->position().y) return a->position().y < b->position().y;
      return a->position().x < b->position().x;
    });
    std::vector<std::string> ids;
    // "Pair_" is five characters long, so substr(5) leaves the bare recipe id; change both
    // together.
    for (const Button* tile : tiles) ids.push_back(tile->name().substr(5));
    return ids;
  }
};

TEST_F(RecipeBookTest, OutsideARunNothingIsLockedAndNothingSwitchesInBattle) {
  Guide& book = open("combos", false);
  ASSERT_NE(find("RecipeSpread"), nullptr);
  for (const std::string& id : GameDatabase::recipe_ids()) {
    EXPECT_NE(text_in("Pair_" + id, "Code"), "Закрыто") << id;
  }
  EXPECT_EQ(label("RecipeHint"), "Соберите 6 очков. Навык ★★★ даёт по очку двум школам.");
  book._view_recipe("balance");
  EXPECT_EQ(button("Pin_balance"), "Выбрать целью магазина");
  EXPECT_EQ(find("Enable_balance"), nullptr);

  // The button is found by name again for each press, so the test keeps no pointer to it while the
  // page reacts. The first press sets the pin and the second clears it.
  find<Button>("Pin_balance")->pressed.emit();
  EXPECT_EQ(book._pin, "balance");
  EXPECT_EQ(button("Pin_balance"), "Снять цель");
  EXPECT_EQ(text_in("Pair_balance", "Code"), "Цель");
  find<Button>("Pin_balance")->pressed.emit();
  EXPECT_EQ(book._pin, "");
}

TEST_F(RecipeBookTest, TheCurrentRecipeComesFirstAndAnotherCollectedOneCanBeSwitchedOn) {
  // stormfire (fire + lightning) acts; flash is collected too.
  own(cards("fire", 4));
  own(cards("lightning", 4));
  // Both ids come from GameDatabase rather than being written out, so the test does not depend on
  // which collected recipe the database ranks first.
  const std::string current = GameDatabase::active_recipe(seat().build, "");
  const std::vector<std::string> collected = GameDatabase::available_recipes(seat().build);
  ASSERT_GE(collected.size(), 2u);
  std::string other;
  // Keeps the last collected id that differs from the acting one: with stormfire acting and flash
  // also collected, other becomes "flash". The size check above and the emptiness check below stop
  // the test before an empty id could reach the page.
  for (const std::string& id : collected) {
    if (id != current) other = id;
  }
  ASSERT_FALSE(other.empty());

  Guide& book = open("combos", true);
  EXPECT_EQ(recipe_order().front(), current);
  EXPECT_EQ(text_in("Pair_" + current, "Stamp"), "В бою");
  EXPECT_EQ(find<RecipeBook>("RecipeSpread")->selected(), current) << "the acting combo is on the leaf";
  EXPECT_EQ(text_in("RecipeDetails", "GoalSummary"), "Сочетание собрано   ·   Действует в бою");
  EXPECT_EQ(find("Enable_" + current), nullptr) << "the acting combo has nothing to switch";

  book._view_recipe(other);
  EXPECT_EQ(button("Pin_" + other), "Цель магазина");
  ASSERT_NE(find("Enable_" + other), nullptr);
  EXPECT_EQ(text_in("RecipeDetails", "GoalSummary"), "Сочетание собрано   ·   Можно включить вместо текущего");
  find<Button>("Enable_" + other)->pressed.emit();
  // The whole list is compared, so this also proves that opening the page and viewing recipes sent
  // no action of their own.
  EXPECT_EQ(actions, std::vector<std::string>{"recipe=" + other});

  // The same build is opened again with the last argument false. The recipe is still reported as
  // collected, but both the button and the words about switching it on are gone.
  open("combos", true, false)._view_recipe(other);
  EXPECT_EQ(find("Enable_" + other), nullptr) << "a view-only guide offers no switch";
  EXPECT_EQ(text_in("RecipeDetails", "GoalSummary"), "Сочетание собрано");
}

// With 3 + 3 points, one more in either school reaches the four that stormfire needs there, so the
// heading must not favour one of them.
TEST_F(RecipeBookTest, ThreeAndThreeMayFinishOnEitherSchool) {
  own(cards("fire", 3));
  own(cards("lightning", 3));
  open("combos", true)._view_recipe("stormfire");
  EXPECT_EQ(text_in("RecipeDetails", "Heading"), "Ещё очко любой из двух школ");
  for (const char* school : {"fire", "lightning"}) {
    const std::string bar = std::string("Browse_") + school;
    EXPECT_EQ(text_in(bar, "Score"), "3 / 4") << school;
    // Lit and unlit pips are counted together, because their sum shows the goal (4) and not the
    // progress (3). Only direct children of the bar are looked at.
    int pips = 0;
    const engine::Node* node = find(bar);
    for (int i = 0; i < node->child_count(); ++i) {
      const std::string& name = node->child(i)->name();
      if (name == "PipLit" || name == "Pip") ++pips;
    }
    EXPECT_EQ(pips, 4) << school;
  }
  EXPECT_EQ(text_in("RecipeDetails", "GoalSummary"), "Выберите, какую школу довести до четырёх очков");
  // Pressing a school bar leaves the combos page: the guide moves to its "book" page with that
  // school already chosen.
  find<Button>("Browse_fire")->pressed.emit();
  EXPECT_EQ(guide->_active, "book");
  EXPECT_EQ(guide->_school, "fire");
}

TEST_F(RecipeBookTest, APinnedRecipeWithAClosedSchoolStaysClearable) {
  game.active_schools = {"fire", "ice", "poison", "shadow", "light"};
  open("combos", true);
  // The pin is written straight into the guide because a closed recipe offers no button to set it,
  // as the end of this test shows. This stands for a goal that is pinned while its school is
  // closed.
  guide->_pin = "stormfire";  // fire + lightning: lightning is not at this table
  guide->_view_recipe("balance");
  EXPECT_EQ(text_in("Pair_stormfire", "Code"), "Закрыто");
  // While another recipe is on the leaf, the clearing button has to name the pinned one. Once
  // stormfire itself is viewed, the short label is enough.
  EXPECT_EQ(button("Pin_stormfire"), "Снять цель  ·  " + GameDatabase::recipe("stormfire").name + "  ×");
  EXPECT_TRUE(shows_text("Цель закрыта"));
  EXPECT_EQ(recipe_order().back().empty(), false);

  guide->_view_recipe("stormfire");
  EXPECT_EQ(button("Pin_stormfire"), "Снять цель") << "the leaf keeps the pin's own button";
  EXPECT_EQ(text_in("RecipeDetails", "GoalSummary"), "Школа «" + GameDatabase::school_name("lightning") + "» закрыта в этой партии");
  EXPECT_FALSE(shows_text("В этой партии выберите другое сочетание"));
  EXPECT_EQ(text_in("Browse_lightning", "Score"), "Закрыта");

  // Without the pin the same closed recipe loses its button altogether: a closed goal can be
  // cleared but not chosen. The advice to pick another combo shows only now.
  guide->_pin.clear();
  guide->_view_recipe("stormfire");
  EXPECT_TRUE(shows_text("В этой партии выберите другое сочетание"));
  EXPECT_EQ(find("Pin_stormfire"), nullptr);
  const std::vector<std::string> order = recipe_order();
  EXPECT_EQ(text_in("Pair_" + order.back(), "Code"), "Закрыто") << "locked recipes go last";
}

// Prism asks for three schools, and this table has two, so no choice of cards can complete it.
// With no reachable set of schools there is nothing to draw bars for.
TEST_F(RecipeBookTest, AFormationWithoutEnoughSchoolsShowsNoBars) {
  game.active_schools = {"fire", "ice"};
  open("combos", true)._view_recipe("prism");
  EXPECT_EQ(text_in("Pair_prism", "Code"), "Закрыто");
  EXPECT_TRUE(shows_text("В запасе осталось мало карт для этой цели."));
  EXPECT_EQ(find("Browse_fire"), nullptr);
  EXPECT_EQ(text_in("RecipeDetails", "GoalSummary"), "Попробуйте другие сочетания");
}

TEST_F(RecipeBookTest, TheHintLineFollowsTheHoveredTile) {
  open("combos", true);
  auto* page = find<RecipeBook>("RecipeSpread");
  ASSERT_NE(page, nullptr);
  auto* tile = find<Button>("Pair_stormfire");
  auto* other = find<Button>("Pair_flash");
  // The handlers are called directly, which fixes their order. Should the leave of an old tile
  // arrive after the enter of a new one, it must not wipe the new hint, so hiding works only for
  // the tile that was shown last.
  page->_show_hint(*tile, GameDatabase::recipe("stormfire").desc);
  EXPECT_EQ(label("RecipeHint"), GameDatabase::recipe("stormfire").name + "   ·   " + GameDatabase::recipe("stormfire").desc);
  page->_hide_hint(*other);
  EXPECT_NE(label("RecipeHint"), RecipeBook::DEFAULT_HINT) << "only the remembered tile hides it";
  page->_hide_hint(*tile);
  EXPECT_EQ(label("RecipeHint"), RecipeBook::DEFAULT_HINT);
}

}  // namespace
}  // namespace velkor
