/*
 * Drives the school rail of the large-card shop view through an opened screen and reads back its
 * rows, labels, bar colours and goal button. Tests change the game first, then call open() or
 * rebuild(), and only then look at rail(). highlight() works on top of that state: it lights rows
 * or previews a purchase, and a later call without the preview puts the texts back. The last test
 * needs no screen and checks the progress sentence from a route and school counts alone.
 */
#include "shop/market_schools.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/flat_box.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "fakes/fake_sheet_sources.h"
#include "kit/ui_kit.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Label;
using engine::Panel;
using engine::Rect2;

// The rail of the large-card view on a run of the fire hero.
class MarketSchoolsTest : public ShopFixture {
 protected:
  MarketSchoolsTest() {
    UserArgs::set(std::vector<std::string>{});
    sheets.emplace(std::make_shared<FakeSheetSources>());
  }

  MarketSchools& rail() { return *screen->_simple->schools; }
  // Gives the player `n` cards of `school`.
  void own(const std::string& school, int n) {
    // Takes skills in catalog order and stops at n, or earlier if the school runs out. A second
    // call starts from the first skill again, so clear the build before asking for a new total.
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      if (n-- <= 0) return;
      BuildEntry entry;
      entry.id = id;
      player().build.push_back(entry);
    }
  }
  void rebuild() {
    screen->_simple->refresh();
    driver.step();
  }
  Label* label(const std::string& school, std::string_view name) {
    return rail().rows.at(school).box->find_child_as<Label>(name, true);
  }
  static Color fill(const Panel& panel) {
    // A cast to a reference throws when the panel has another kind of box, so a wrong style cannot
    // pass as a colour.
    return dynamic_cast<const engine::FlatBox&>(panel.theme_style_box("panel")).bg_color();
  }
  // Compares addresses, not looks: a row is at rest only while it uses its own base box object.
  static bool at_rest(const MarketSchools::Row& row) { return &row.box->theme_style_box("panel") == row.base.get(); }
  Color bar(const std::string& school, int j) {
    return fill(*rail().rows.at(school).bars.at(static_cast<std::size_t>(j)));
  }
  std::string other_school() const {
    // Skips the two schools that the rail treats specially for this hero, fire as native and
    // lightning as fitting, so the counting test gets a plain row.
    for (const std::string& school : game.active_schools) {
      if (school != "fire" && school != "lightning") return school;
    }
    return "";
  }
  std::optional<SheetSources::Scope> sheets;
};

TEST_F(MarketSchoolsTest, RowsFollowTheHeroThenTheCatalogAtTheirPitch) {
  open();
  ASSERT_NE(screen->_simple->schools, nullptr);
  const std::vector<std::string>& order = rail().order;
  ASSERT_EQ(order.size(), game.active_schools.size());
  std::vector<std::string> expected;
  // fire and lightning lead the list, but only when they are in play; the next loop appends the
  // rest in SCHOOL_ORDER and skips those already placed.
  for (const std::string& s : {std::string("fire"), std::string("lightning")}) {
    if (std::find(game.active_schools.begin(), game.active_schools.end(), s) != game.active_schools.end()) {
      expected.push_back(s);
    }
  }
  for (const std::string_view s : GameDatabase::SCHOOL_ORDER) {
    const bool active = std::find(game.active_schools.begin(), game.active_schools.end(), s) != game.active_schools.end();
    if (active && std::find(expected.begin(), expected.end(), s) == expected.end()) expected.emplace_back(s);
  }
  EXPECT_EQ(order, expected);
  EXPECT_EQ(rail().pitch, 76);
  const Panel* first = rail().rows.at(order[0]).box;
  EXPECT_EQ(first->global_rect(), Rect2(21 + 8, 111 + 56, 289, 72));
  EXPECT_EQ(rail().rows.at(order[1]).box->global_rect().position.y, 111 + 56 + 76);
  EXPECT_EQ(label(order[0], "Bonus")->size().y, 72 - 42);

  game.active_schools.assign(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
  rebuild();
  EXPECT_EQ(rail().order.size(), 10u);
  EXPECT_EQ(rail().pitch, 61);
  // With ten schools the rows close up: 29 + 28 puts the end of the bonus box at 57, which is 4
  // under the pitch of 61, the same gap as between 72 and 76 before.
  EXPECT_EQ(label("fire", "Bonus")->position().y, 29);
  EXPECT_EQ(label("fire", "Bonus")->size().y, 28);

  game.active_schools.clear();
  rebuild();
  EXPECT_TRUE(rail().rows.empty()) << "no row without a school in play";
}

// Short bonuses of every length the rail meets (the fake font is 0.5 em per
// letter): ones that fit at once, one that fits only shrunk, one that starts
// with a sign, and one too long even at the floor.
class LongBonusSources : public FakeSheetSources {
 public:
  static constexpr std::string_view TOO_LONG = "Мана на 25% быстрее и дольше всех";
  std::string school_bonus(std::string_view school, int n) const override {
    if (n != 2) return FakeSheetSources::school_bonus(school, n);
    // 33 letters after the 8 of «При 2 · » make 41, and 41 × 7.5 = 307.5 px at size 15, wider than
    // the whole 289 px row.
    if (school == "velkor") return std::string(TOO_LONG);
    if (school == "ice") return "Замедление врагов на 2 с";
    if (school == "blood") return "+10% вампиризма";
    return FakeSheetSources::school_bonus(school, n);
  }
};

TEST_F(MarketSchoolsTest, BonusLinesReadWholeWhereTheyFitAndEndInAnEllipsisWhereNot) {
  sheets.reset();
  sheets.emplace(std::make_shared<LongBonusSources>());
  open();
  for (const bool all_ten : {false, true}) {
    if (all_ten) {
      game.active_schools.assign(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
      rebuild();
    }
    for (const std::string& school : rail().order) {
      const Label* bonus = label(school, "Bonus");
      ASSERT_NE(bonus, nullptr);
      const auto font = bonus->theme_font();
      ASSERT_TRUE(font);
      const int px = bonus->effective_font_size();
      SCOPED_TRACE(school + (all_ten ? " (ten rows)" : " (eight rows)") + " at " + std::to_string(px) + " px");
      EXPECT_GE(px, 15) << "shrunk below the floor";
      ASSERT_EQ(bonus->lines().size(), 1u);
      // lines() holds what is drawn, after any cut, while text() keeps the whole sentence;
      // comparing the two shows whether letters were lost.
      const std::string shown = bonus->lines().front();
      EXPECT_LE(font->width(shown, px), bonus->size().x) << shown << " runs past its box";
      EXPECT_LE(bonus->global_rect().end().x, rail().rows.at(school).box->global_rect().end().x - 2)
          << "the box reaches the row's border";
      if (school == "velkor") {
        EXPECT_EQ(px, 15) << "a line too long is cut at the floor, not shrunk past it";
        EXPECT_TRUE(shown.ends_with("…")) << shown;
        // Strips the ellipsis by its UTF-8 length of three bytes, not as one character; what is
        // left must be an unaltered start of the full text.
        EXPECT_TRUE(bonus->text().starts_with(shown.substr(0, shown.size() - std::string_view("…").size()))) << shown;
      } else {
        EXPECT_EQ(shown, bonus->text()) << "a line that fits at the floor reads whole";
      }
    }
  }
  EXPECT_EQ(label("blood", "Bonus")->lines().front(), "При 2 · +10% вампиризма");
}

TEST_F(MarketSchoolsTest, CountsBarsAndThePreviewOfAPurchase) {
  const std::string school = other_school();
  own(school, 3);
  open();
  const MarketSchools::Row& row = rail().rows.at(school);
  const Color light = row.color;
  EXPECT_EQ(label(school, "Count")->text(), "×3");
  EXPECT_EQ(label(school, "Bonus")->text(), "При 4 · Ступень 4");
  // Three owned cards fill bars 0 to 2. Bar 3 leads up to the next tier at 4 and has a shade of
  // its own; bars 4 and 5 lie beyond that tier and are darker.
  for (int j = 0; j < 3; ++j) EXPECT_EQ(bar(school, j), light) << j;
  EXPECT_EQ(bar(school, 3), Color::hex(0x405066ff));
  EXPECT_EQ(bar(school, 4), Color::hex(0x283044ff));
  EXPECT_EQ(bar(school, 5), Color::hex(0x283044ff));

  // The preview counts one card more than the build holds: 3 + 1 = 4 reaches the tier, so its line
  // switches from «При 4» to the tick.
  rail().highlight(school, true);
  EXPECT_EQ(label(school, "Count")->text(), "×4");
  EXPECT_EQ(label(school, "Count")->font_color(), MarketSchools::MINT);
  EXPECT_EQ(bar(school, 3), MarketSchools::MINT);
  EXPECT_EQ(label(school, "Bonus")->text(), "✓ Ступень 4");
  EXPECT_EQ(label(school, "Bonus")->font_color(), MarketSchools::MINT);
  rail().highlight("", false);
  EXPECT_EQ(label(school, "Count")->text(), "×3");
  EXPECT_EQ(label(school, "Bonus")->text(), "При 4 · Ступень 4");

  player().build.clear();
  own(school, 6);
  rebuild();
  EXPECT_EQ(label(school, "Bonus")->text(), "✓ Ступень 6");
  const Value detail = rail().rows.at(school).box->get_meta(LargeCards::DETAIL);
  EXPECT_EQ(as_string(detail[2], ""), "Открыты все бонусы");
  rail().highlight(school, true);
  EXPECT_EQ(label(school, "Count")->text(), "×7");
  // The seventh card has no bar of its own, as the indexes end at 5, so the count grows but no bar
  // turns mint.
  for (int j = 0; j < 6; ++j) EXPECT_NE(bar(school, j), MarketSchools::MINT) << j;
}

TEST_F(MarketSchoolsTest, TheHerosSchoolsAreMarkedAndAnEchoLightsTwoRows) {
  game.active_schools.assign(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
  open();
  ASSERT_TRUE(rail().rows.count("fire") && rail().rows.count("lightning"));
  const Value native = rail().rows.at("fire").box->get_meta(LargeCards::DETAIL);
  EXPECT_NE(as_string(native[0], "").find("   ·   Родная школа"), std::string::npos);
  EXPECT_NE(rail().rows.at("fire").box->find_child("Affinity", true), nullptr);
  EXPECT_EQ(label("fire", "Name")->font_color(), UiKit::LARGE_CARD_GOLD);
  const Value fitting = rail().rows.at("lightning").box->get_meta(LargeCards::DETAIL);
  EXPECT_NE(as_string(fitting[0], "").find("   ·   Подходит герою"), std::string::npos);
  EXPECT_EQ(rail().rows.at("lightning").box->find_child("Affinity", true), nullptr);

  // The third argument names a second row to light. With the flag false neither row gets a
  // preview, so fire keeps its ×0.
  rail().highlight("fire", false, "lightning");
  EXPECT_EQ(rail().focus, "fire");
  EXPECT_EQ(rail().secondary, "lightning");
  EXPECT_FALSE(at_rest(rail().rows.at("fire")));
  EXPECT_FALSE(at_rest(rail().rows.at("lightning")));
  EXPECT_EQ(label("fire", "Count")->text(), "×0") << "neither lit row is a preview";
  rail().highlight("", false);
  EXPECT_TRUE(at_rest(rail().rows.at("lightning")));
}

TEST_F(MarketSchoolsTest, TheGoalShowsItsTicksAndThePurchasesNextStep) {
  open();
  ComboRoute route;
  route.id = GameDatabase::recipe_ids().front();
  route.name = GameDatabase::recipe_info(route.id).name;
  route.pair = {"fire"};
  route.targets = {2};
  route.needed = 2;
  route.useful = {"fire"};
  route.pinned = true;
  // The opened screen already has a mounted rail, so its children are cleared and one step is run
  // before mounting again; otherwise the search could return the earlier Goal button.
  UiKit::clear_children(rail());
  driver.step();
  rail().mount(*screen->_simple, game, route);
  auto* goal = rail().find_child_as<engine::Button>("Goal", false);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->global_rect(), Rect2(803, 110, 400, 80));
  EXPECT_EQ(rail().plan_label->text(), "Цель  ·  " + route.name);
  ASSERT_EQ(rail().parts.size(), 6u);
  const auto tick = [&](int i) {
    return fill(*rail().parts[static_cast<std::size_t>(i)]);
  };
  // Six ticks minus the 2 cards still needed leaves 4 gold. A previewed fire purchase turns the
  // fifth one mint and gives 5/6.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tick(i), UiKit::LARGE_CARD_GOLD) << i;
  EXPECT_EQ(tick(4), Color::hex(0x484351ff));
  rail().highlight("fire", true);
  EXPECT_EQ(tick(4), MarketSchools::MINT);
  EXPECT_EQ(rail().progress->text(), "После покупки   ·   5/6");
  rail().highlight("fire", false);
  EXPECT_EQ(tick(4), Color::hex(0x484351ff));
  EXPECT_EQ(rail().progress->text(), "Ещё   " + GameDatabase::school("fire").name + " ×2");

  UiKit::clear_children(rail());
  driver.step();
  rail().mount(*screen->_simple, game, ComboRoute{});
  EXPECT_EQ(rail().plan_label->text(), "Сочетания");
  EXPECT_EQ(rail().progress->text(), "Выбрать цель в книге");
  EXPECT_TRUE(rail().parts.empty());
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

ComboRoute route_of(std::string id, int needed, std::vector<std::string> pair, std::vector<int> targets,
                    std::vector<std::string> useful) {
  ComboRoute route;
  route.id = std::move(id);
  // A placeholder: none of the expected sentences contains it. The reversible and either flags
  // keep their defaults unless a case sets them.
  route.name = "x";
  route.needed = needed;
  route.pair = std::move(pair);
  route.targets = std::move(targets);
  route.useful = std::move(useful);
  return route;
}

TEST(MarketSchoolsProgressTest, TheProgressLineFollowsTheShapeOfTheGoal) {
  const std::string fire = GameDatabase::school("fire").name;
  const std::string ice = GameDatabase::school("ice").name;
  const std::string light = GameDatabase::school("light").name;
  const std::string recipe = GameDatabase::recipes().front().id;
  // fire has 1 of 4 and ice 2 of 2, so 3 are missing, all in fire. The flag makes the sentence
  // name both schools with «и» instead of fire ×3.
  ComboRoute reversible = route_of(recipe, 3, {"fire", "ice"}, {4, 2}, {"fire"});
  reversible.reversible = true;
  // Both schools lack 1 of 3. With this flag the total of 2 is offered to one or the other («или»)
  // instead of ×1 each.
  ComboRoute either = route_of(recipe, 2, {"fire", "ice"}, {3, 3}, {"fire", "ice"});
  either.either = true;
  // Without a flag, useful shapes the text. With fire 2 of 4 and ice 1 of 2, both shortages are
  // listed, ×2 and ×1. With ice already at 2 but still useful, the line becomes a choice worth 2.
  // Prism varies with the spread: 1, 1, 2 asks for one card in each of two schools, 1, 2, 2 for
  // one in a single school, and 0, 1, 2 falls back to the general rule of three schools by 2.
  // Mastery names fire only when it is the sole useful school.
  const struct {
    ComboRoute route;
    SchoolCounts counts;
    std::string text;
  } cases[] = {
      {route_of("balance", 0, {}, {}, {}), {}, "Собрано   ·   3 + 3"},
      {route_of(recipe, 3, {"fire", "ice"}, {4, 2}, {"fire", "ice"}), {{"fire", 2}, {"ice", 1}},
       "Ещё   " + fire + " ×2  +  " + ice + " ×1"},
      {route_of(recipe, 2, {"fire", "ice"}, {4, 2}, {"fire", "ice"}), {{"fire", 2}, {"ice", 2}},
       "Ещё 2   ·   " + fire + " или " + ice},
      {either, {{"fire", 2}, {"ice", 2}}, "Ещё 2   ·   " + fire + " или " + ice},
      {reversible, {{"fire", 1}, {"ice", 2}}, "Ещё 3   ·   " + fire + " и " + ice},
      {route_of("prism", 2, {"fire", "ice", "light"}, {2, 2, 2}, {"fire", "ice", "light"}),
       {{"fire", 1}, {"ice", 1}, {"light", 2}}, "Ещё по 1 в двух школах"},
      {route_of("prism", 1, {"fire", "ice", "light"}, {2, 2, 2}, {"fire", "ice", "light", "blood"}),
       {{"fire", 1}, {"ice", 2}, {"light", 2}}, "Ещё 1 в одной из школ"},
      {route_of("prism", 3, {"fire", "ice", "light"}, {2, 2, 2}, {"fire", "ice", "light", "blood"}),
       {{"fire", 0}, {"ice", 1}, {"light", 2}}, "Ещё 3   ·   3 школы по 2"},
      {route_of("mastery", 2, {"fire"}, {6}, {"fire", "ice"}), {{"fire", 4}}, "Ещё 2   ·   одна школа"},
      {route_of("mastery", 2, {"fire"}, {6}, {"fire"}), {{"fire", 4}}, "Ещё   " + fire + " ×2"},
  };
  for (const auto& c : cases) EXPECT_EQ(MarketSchools::progress_text(c.route, c.counts), c.text) << c.route.id;
  (void)light;
}

}  // namespace
}  // namespace velkor
