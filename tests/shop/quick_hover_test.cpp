/*
 * Moves a simulated pointer over cards and hero portraits and checks when a hover note appears,
 * where it stands and what its footer says. The fixture gives the notes one owner and a gate
 * callback; a test then puts a control on that owner, registers it through skill, mystery or hero,
 * and lets the pointer rest on it. The tests bracket the delay from both sides: 0.25 s of rest
 * shows nothing, 0.34 s is enough. Pointer moves must be followed by driver time, because the
 * notes react as frames run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/game_database.h"
#include "engine/gui_fixture.h"
#include "kit/fake_audio_service.h"
#include "kit/skill_card.h"
#include "shop/quick_hover.h"
#include "shop/quick_hover_card.h"

namespace velkor {
namespace {

using engine::Control;
using engine::Rect2;
using engine::Vec2;

// A canvas-wide owner with one card, and its note.
class QuickHoverTest : public engine::GuiFixture {
 protected:
  // The gate reads the open field through this, so a test can flip the field long after setup and
  // the notes pick it up on a later step.
  QuickHoverTest() {
    audio = app.root().add_child(std::make_unique<FakeAudioService>());
    owner = add<Control>();
    owner->set_rect(Rect2(0, 0, 1920, 1080));
    notes.setup(*owner, {}, false, [this] { return open; });
    player.gold = 2;
    player.level = 6;
  }

  // The size follows the mode: "shop" gives 222 by 372, anything else 150 by 96. A shop card at
  // (600, 200) thus covers x 600 to 822 and y 200 to 572, which puts (700, 300) inside it and
  // (1500, 900) well outside. The owner keeps the card; callers get a reference that ends with it.
  SkillCard& card(std::string_view mode, Vec2 at, const std::string& reason = "") {
    auto made = std::make_unique<SkillCard>();
    made->configure(GameDatabase::skill(GameDatabase::skills_for_school("fire").front()), 1, std::string(mode), 3,
                    0, reason);
    SkillCard* shown = owner->add_child(std::move(made));
    shown->set_rect(Rect2(at, mode == "shop" ? Vec2(222, 372) : Vec2(150, 96)));
    return *shown;
  }
  void rest(Vec2 at, double seconds) {
    driver.move(at);
    driver.run_for(seconds);
  }
  // The footer's lines, below the footer band's top, joined again.
  std::string footer_text() const {
    std::string text;
    for (const QuickHover::Row& row : notes.rows) {
      // Rows without a font carry no text to join, and rows above _foot belong to the body.
      // Joining with one space lets the expected footer be written as a single string wherever the
      // note wraps it.
      if (!row.font || row.at.y < notes._foot) continue;
      text += (text.empty() ? "" : " ") + row.text;
    }
    return text;
  }

  FakeAudioService* audio = nullptr;
  Control* owner = nullptr;
  QuickHover notes;
  Participant player;
  bool open = true;
};

TEST_F(QuickHoverTest, ANoteShowsAfterThePointerRestsAndFadesInFromAFaintStart) {
  SkillCard& offer = card("shop", Vec2(600, 200));
  notes.skill(offer, offer.data.skill.id, player);
  rest(Vec2(700, 300), 0.25);
  EXPECT_FALSE(notes.shown());
  driver.move(Vec2(1500, 900));  // leaving resets the wait
  driver.run_for(0.1);
  rest(Vec2(700, 300), 0.34);
  ASSERT_TRUE(notes.shown());
  // The second rest ends soon after the note opens, so the fade is still under way here; 0.2 s
  // later it must be complete.
  EXPECT_LT(notes.card()->modulate().a, 1.0f);
  driver.run_for(0.2);
  EXPECT_FLOAT_EQ(notes.card()->modulate().a, 1.0f);
  // An offer's note stands at the top left; the card is outlined.
  EXPECT_EQ(notes.card()->global_rect().position, Vec2(22, 107));
  EXPECT_GT(notes._focus_rect.size.x, 0);
}

TEST_F(QuickHoverTest, AClickDismissesTheNoteUntilThePointerComesBack) {
  SkillCard& offer = card("shop", Vec2(600, 200));
  notes.skill(offer, offer.data.skill.id, player);
  rest(Vec2(700, 300), 0.4);
  ASSERT_TRUE(notes.shown());
  driver.press(Vec2(700, 300));
  driver.release(Vec2(700, 300));
  // Half a second is longer than the 0.4 s that opened the note, so a note still hidden here was
  // held back by the click and not by the delay.
  driver.run_for(0.5);
  EXPECT_FALSE(notes.shown());
  driver.move(Vec2(1500, 900));
  driver.run_for(0.1);
  rest(Vec2(700, 300), 0.4);
  EXPECT_TRUE(notes.shown());
}

TEST_F(QuickHoverTest, AnOwnedCardsNoteEndsAtNineHundredTen) {
  SkillCard& owned = card("owned", Vec2(600, 800));
  notes.skill(owned, owned.data.skill.id, player);
  rest(Vec2(650, 840), 0.4);
  ASSERT_TRUE(notes.shown());
  const Rect2 at = notes.card()->global_rect();
  // Only the bottom edge is pinned, so the note may grow upward with its text.
  EXPECT_DOUBLE_EQ(at.position.y + at.size.y, 910);
}

TEST_F(QuickHoverTest, AMysteryNoteForAFullBuildSaysWhyItCannotBeBought) {
  struct Case {
    int level;
    const char* footer;
  };
  const Case cases[] = {
      {6, "Все места заняты. Для тайной карты нужно свободное место."},
      {4, "Нужно свободное место. Повысьте уровень героя."},
  };
  for (const Case& c : cases) {
    // The level picks the advice: at 6 the footer says that the places are taken, at 4 it suggests
    // raising the hero's level.
    player.level = c.level;
    SkillCard& sealed = card("shop", Vec2(600, 200), "НЕТ СЛОТА");
    notes.mystery(sealed, ShopOffer::hidden("fire", 2, 2), player);
    rest(Vec2(700, 300), 0.4);
    ASSERT_TRUE(notes.shown()) << c.level;
    EXPECT_EQ(footer_text(), c.footer);
    // The old card goes and the pointer leaves before the next case puts a card on the same spot,
    // so its note starts from a fresh wait.
    sealed.queue_free();
    driver.move(Vec2(1500, 900));
    driver.run_for(0.1);
  }
}

TEST_F(QuickHoverTest, HeroNotesOpenBesideTheHeroAndToTheLeftNearTheEdge) {
  auto* near_edge = owner->add_child(std::make_unique<Control>("Portrait"));
  near_edge->set_rect(Rect2(1500, 20, 60, 60));
  notes.hero(*near_edge, "ignis", "");
  rest(Vec2(1530, 50), 0.4);
  ASSERT_TRUE(notes.shown());
  const Rect2 at = notes.card()->global_rect();
  // The note's right edge stops 16 px short of the portrait's left edge at 1500.
  EXPECT_DOUBLE_EQ(at.position.x, 1500 - 16 - QuickHover::HERO_WIDTH);
  EXPECT_DOUBLE_EQ(at.position.y, 115);
}

TEST_F(QuickHoverTest, DisabledNotesLeaveTooltipsWhileHeroTagsStillClearThem) {
  notes.enabled = false;
  SkillCard& offer = card("shop", Vec2(600, 200));
  offer.set_tooltip_text("подсказка");
  notes.skill(offer, offer.data.skill.id, player);
  EXPECT_EQ(offer.tooltip_text(), "подсказка");
  EXPECT_FALSE(offer.has_meta(QuickHover::TAG));
  auto* figure = owner->add_child(std::make_unique<Control>("Figure"));
  figure->set_tooltip_text("герой");
  // Unlike skill, hero clears the tooltip even with notes disabled, so the two calls must not
  // share one early exit.
  notes.hero(*figure, "ignis");
  EXPECT_EQ(figure->tooltip_text(), "");
  rest(Vec2(700, 300), 0.5);
  EXPECT_FALSE(notes.shown());
}

TEST_F(QuickHoverTest, TheGateHidesAShownNote) {
  SkillCard& offer = card("shop", Vec2(600, 200));
  notes.skill(offer, offer.data.skill.id, player);
  rest(Vec2(700, 300), 0.4);
  ASSERT_TRUE(notes.shown());
  open = false;
  // One step without any pointer movement must be enough, so the gate is also read while a note is
  // already up.
  driver.step();
  EXPECT_FALSE(notes.shown());
}

TEST(QuickHoverText, UnitsStayWithTheirNumbers) {
  // The bytes C2 A0 are a no-break space in UTF-8. It replaces the space between a number and its
  // unit only, so "HP за" keeps a plain one. A hex escape swallows hex digits that follow it, so a
  // unit beginning with a Latin a to f would need a split literal.
  EXPECT_EQ(QuickHover::bind_units("40 HP за 3 с, затем 12 урона/с"),
            "40\xC2\xA0HP за 3\xC2\xA0с, затем 12\xC2\xA0урона/с");
  // The second word begins with the same letter as the unit for seconds, but no number stands
  // before it, so the text must come back unchanged.
  EXPECT_EQ(QuickHover::bind_units("сила снова"), "сила снова");
}

}  // namespace
}  // namespace velkor
