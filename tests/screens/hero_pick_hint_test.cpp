/*
 * Runs the hint panel in a live GUI tree and reads back its current hero and its laid-out lines.
 * The panel takes its form from its size, then builds the text of a hero from the catalog, the
 * notes and the stories. select() sets the hero to stay on, while bind() links a card to a hero
 * id, so that hovering previews that hero and leaving returns to the selected one. Tests move the
 * pointer through the driver, which needs one step after the nodes are added. The user arguments
 * are shared by the whole process, so the fixture saves and restores them.
 */
#include "screens/hero_pick_hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_args.h"
#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "screens/hero_notes.h"
#include "screens/hero_stories.h"

namespace velkor {
namespace {

using engine::Vec2;
using Form = HeroPickHint::Form;

TEST(HeroPickHintForm, ChosenBySize) {
  struct Case {
    Vec2 size;
    Form form;
    int base;
  };
  // Height counts as well as width: 800 by 400 is wide, but 900 by 570 is large. At the same
  // height of 400, a width of 790 already falls back to narrow.
  for (const Case& c : {Case{{504, 441}, Form::narrow, 21}, Case{{800, 400}, Form::wide, 22},
                        Case{{600, 600}, Form::large, 28}, Case{{900, 570}, Form::large, 28},
                        Case{{790, 400}, Form::narrow, 21}}) {
    EXPECT_EQ(HeroPickHint::form_for(c.size), c.form) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(HeroPickHint::base_size(c.form), c.base);
  }
}

TEST(HeroPickHintForm, PassiveLosesItsLevelThreePartOutsideTheLargeForm) {
  const std::string marked = "Поджигает цель. С ур. 3 поджигает двоих.";
  EXPECT_EQ(HeroPickHint::passive_text(marked, Form::large), marked);
  // The cut takes the level sentence together with the space before it, so no trailing blank is
  // left.
  EXPECT_EQ(HeroPickHint::passive_text(marked, Form::wide), "Поджигает цель.");
  EXPECT_EQ(HeroPickHint::passive_text(marked, Form::narrow), "Поджигает цель.");
  EXPECT_EQ(HeroPickHint::passive_text("Лечит союзников.", Form::narrow), "Лечит союзников.");
}

class HeroPickHintTest : public engine::GuiFixture {
 protected:
  HeroPickHintTest() : _args(UserArgs::all()) {}
  // Restoring in the destructor also covers a test that stops early at a failed ASSERT; otherwise
  // the touch argument would leak into later tests.
  ~HeroPickHintTest() override { UserArgs::set(_args); }

  HeroPickHint* panel(Vec2 size, bool transient = false) {
    auto made = std::make_unique<HeroPickHint>();
    // Set before the panel enters the tree, so it is already in force when the panel first becomes
    // ready.
    made->transient = transient;
    auto* hint = app.root().add_child(std::move(made));
    // Starts at x = 400, clear of the cards, which cover x from 0 to 100.
    hint->set_position(Vec2(400, 0));
    hint->set_size(size);
    return hint;
  }
  engine::Button* card(std::string name, Vec2 at) {
    return place<engine::Button>(app.root(), std::move(name), engine::Rect2(at, Vec2(100, 100)));
  }
  // Paragraphs are wrapped at spaces, so runs of spaces read as one.
  static std::string words(std::string_view text) {
    std::string out;
    for (char c : text) {
      // Drops a space at the start or after another space, so \"a  b \" becomes \"a b\" once the
      // last one is removed below.
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  static bool shows_text(const HeroPickHint& hint, std::string_view piece) {
    // Both sides are normalised, so a piece written with double spaces around its dot still
    // matches.
    return all_text(hint).find(words(piece)) != std::string::npos;
  }
  static std::string all_text(const HeroPickHint& hint) {
    std::string out;
    // Lines are joined with a space, which lets a piece be found even when wrapping has split it
    // over two lines.
    for (const auto& line : hint.lines()) out += line.text + " ";
    return words(out);
  }

 private:
  std::vector<std::string> _args;
};

TEST_F(HeroPickHintTest, IgnoresThePointerAndStartsEmpty) {
  HeroPickHint* hint = panel({504, 441});
  driver.step();
  EXPECT_EQ(hint->name(), "HeroPickHint");
  EXPECT_EQ(hint->mouse_filter(), engine::Control::MouseFilter::ignore);
  EXPECT_TRUE(hint->is_visible());
  EXPECT_TRUE(hint->lines().empty());
}

TEST_F(HeroPickHintTest, HoverShowsTheCardSelectKeepsItLeaveReturns) {
  HeroPickHint* hint = panel({504, 441});
  engine::Button* kage = card("kage", {0, 0});
  engine::Button* volt = card("volt", {0, 200});
  hint->bind(*kage, "kage");
  hint->bind(*volt, "volt");
  driver.step();
  hint->select("ignis");
  EXPECT_EQ(hint->current, "ignis");
  EXPECT_EQ(hint->form(), Form::narrow);

  driver.move(Vec2(50, 50));
  EXPECT_EQ(hint->current, "kage");
  hint->select("ignis");  // same content: the hovered hero stays
  EXPECT_EQ(hint->current, "kage");
  // The pointer jumps from one card to the other in a single move, so the late leave of kage must
  // not cancel the preview of volt. The point (50, 350) then lies below both cards.
  driver.move(Vec2(50, 250));  // entering another card before leaving
  EXPECT_EQ(hint->current, "volt");
  driver.move(Vec2(50, 350));
  EXPECT_EQ(hint->current, "ignis");

  driver.move(Vec2(50, 50));
  hint->select("ignis", {"fire"});  // a new closed-school list drops the hover
  EXPECT_EQ(hint->current, "ignis");
  EXPECT_EQ(hint->anchor(), nullptr);

  hint->select("");
  EXPECT_EQ(hint->current, "");
  EXPECT_FALSE(hint->is_visible());
}

TEST_F(HeroPickHintTest, HiddenCardsDoNotPreviewAndHidingLeaves) {
  HeroPickHint* hint = panel({504, 441});
  engine::Button* kage = card("kage", {0, 0});
  hint->bind(*kage, "kage");
  driver.step();
  hint->select("ignis");
  // Calls the preview directly, without moving the pointer, so that only the card's visibility
  // decides the outcome. Hiding the card acts as a leave, and a preview from a hidden card is
  // ignored.
  hint->_preview(*kage, "kage");
  EXPECT_EQ(hint->current, "kage");
  kage->hide();
  EXPECT_EQ(hint->current, "ignis");
  hint->_preview(*kage, "kage");
  EXPECT_EQ(hint->current, "ignis");
}

TEST_F(HeroPickHintTest, TransientPanelHidesOnLeave) {
  HeroPickHint* hint = panel({560, 460}, true);
  engine::Button* kage = card("kage", {0, 0});
  hint->bind(*kage, "kage");
  driver.step();
  EXPECT_FALSE(hint->is_visible());
  // Selecting does not open a transient panel; only a hover does. After the leave the current id
  // is empty and does not fall back to ignis, unlike in the permanent panel.
  hint->select("ignis");
  EXPECT_FALSE(hint->is_visible());
  driver.move(Vec2(50, 50));
  EXPECT_TRUE(hint->is_visible());
  EXPECT_EQ(hint->current, "kage");
  driver.move(Vec2(50, 300));
  EXPECT_FALSE(hint->is_visible());
  EXPECT_EQ(hint->current, "");
}

TEST_F(HeroPickHintTest, TouchModeIgnoresHover) {
  // Must come before the panel is built and the card is bound, so the mode holds from the start.
  UserArgs::set({"--touch-match"});
  HeroPickHint* hint = panel({504, 441});
  engine::Button* kage = card("kage", {0, 0});
  hint->bind(*kage, "kage");
  driver.step();
  hint->select("ignis");
  driver.move(Vec2(50, 50));
  EXPECT_EQ(hint->current, "ignis");
}

// Finds a hero whose passive has a part to cut, which makes the forms differ in their text. If the
// catalog has none, ignis is used and its passive stays whole in all forms.
std::string_view hero_with_mark() {
  for (std::string_view id : GameDatabase::HERO_ORDER) {
    if (GameDatabase::hero(id).passive.desc.find(" С ур. 3") != std::string::npos) return id;
  }
  return "ignis";
}

TEST_F(HeroPickHintTest, FormsLayOutTheirBlocks) {
  struct Case {
    Vec2 size;
    Form form;
  };
  for (const Case& c : {Case{{504, 441}, Form::narrow}, Case{{800, 400}, Form::wide}, Case{{600, 640}, Form::large}}) {
    HeroPickHint* hint = panel(c.size);
    driver.step();
    hint->select(hero_with_mark());
    EXPECT_EQ(hint->form(), c.form);
    // The font may shrink from the base size of the form to make the text fit, but never below 16.
    EXPECT_LE(hint->font_px(), HeroPickHint::base_size(c.form));
    EXPECT_GE(hint->font_px(), 16);
    const HeroRecord& hero = GameDatabase::hero(hero_with_mark());
    EXPECT_EQ(hint->lines().front().text, hero.name);
    EXPECT_TRUE(shows_text(*hint, "Пассивно  ·  " + hero.passive.name));
    EXPECT_TRUE(shows_text(*hint, "Ульта  ·  " + hero.ult.name));
    EXPECT_TRUE(shows_text(*hint, c.form == Form::large ? "Что собирать" : "Сборка  ·  "));
    EXPECT_TRUE(shows_text(*hint, "«"));
    const std::string passive = HeroPickHint::passive_text(hero.passive.desc, c.form);
    // Checks the last word, because that is what would be missing if the text were cut short.
    // Without a space rfind gives npos, and npos + 1 wraps to 0, so the whole text is used.
    EXPECT_TRUE(shows_text(*hint, passive.substr(passive.rfind(' ') + 1)));
    for (const auto& line : hint->lines()) {
      const std::string shown = words(line.text);
      // A stat is printed with its number, so a line that ends in the bare word or starts with HP
      // shows a break between the two.
      EXPECT_FALSE(shown.ends_with("Атака") || shown.ends_with("Броня") || shown.starts_with("HP"))
          << "a number wrapped away from its word: " << shown;
    }
    // queue_free() only marks the panel; the step lets it go before the next one takes the same
    // place.
    hint->queue_free();
    driver.step();
  }
}

TEST_F(HeroPickHintTest, PassiveWithoutTheLevelMarkIsWholeEverywhere) {
  for (std::string_view id : GameDatabase::HERO_ORDER) {
    const HeroRecord& hero = GameDatabase::hero(id);
    if (hero.passive.desc.find(" С ур. 3") != std::string::npos) continue;
    // Uses the wide form, which does shorten a marked passive, to show that an unmarked one stays
    // whole.
    HeroPickHint* hint = panel({800, 400});
    driver.step();
    hint->select(id);
    const std::string last_word = hero.passive.desc.substr(hero.passive.desc.rfind(' ') + 1);
    EXPECT_TRUE(shows_text(*hint, last_word)) << id;
    hint->queue_free();
    driver.step();
    // One hero without the mark is enough, so the FAIL below is reached only when the catalog has
    // none.
    return;
  }
  FAIL() << "the catalog should hold a passive without a level-3 part";
}

TEST_F(HeroPickHintTest, LeadLineIsTheBondInTeamsAndTipFollowsClosedSchools) {
  HeroPickHint* hint = panel({504, 441});
  driver.step();
  hint->select("ignis");
  // The 20 are bytes, about ten Cyrillic letters in UTF-8. A short start is enough to recognise
  // the line.
  EXPECT_TRUE(shows_text(*hint, HeroStories::describe("ignis").strength.substr(0, 20)));
  // The flag is set before selecting another hero, so the text is built anew with the bond as its
  // lead line.
  hint->teams = true;
  hint->select("rune");
  EXPECT_TRUE(shows_text(*hint, "Союзнику  ·  "));

  const HeroNotes::Row* row = HeroNotes::row("ignis");
  ASSERT_NE(row, nullptr);
  // The school is read from the catalog, so the test still closes the right one if the advised
  // card changes.
  const std::string school = GameDatabase::skill(row->card).school;
  hint->select("ignis", {school});
  const std::string fallback = HeroNotes::describe("ignis", {school}).upgrade;
  EXPECT_TRUE(shows_text(*hint, fallback.substr(fallback.rfind(' ') + 1)));
}

TEST_F(HeroPickHintTest, SmallPanelKeepsItsLinesAndUnknownIdShowsNothing) {
  HeroPickHint* hint = panel({504, 441});
  driver.step();
  hint->select("ignis");
  const size_t lines = hint->lines().size();
  // A panel too small for its text keeps all its lines and does not drop any.
  hint->set_size(Vec2(300, 150));
  EXPECT_EQ(hint->lines().size(), lines);
  hint->set_size(Vec2(504, 441));
  hint->select("nobody");
  EXPECT_TRUE(hint->lines().empty());
}

}  // namespace
}  // namespace velkor
