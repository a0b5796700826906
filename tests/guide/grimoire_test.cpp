// The growth page and the page kit's fitting text.
#include "guide/grimoire.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/font.h"
#include "engine/testing/layout_audit.h"
#include "engine/texture.h"
#include "engine/label.h"
#include "engine/theme.h"
#include "guide/card_growth.h"
#include "guide/growth_table.h"
#include "kit/asset_loader.h"
#include "run/game_session.h"

namespace velkor {
namespace {

class GrowthPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run has to be set up before a hero can start it; the tests then read the session's
    // active schools.
    game.setup_new_run(9, "Тестер");
    game.start_run("ignis");
  }
  GrowthTable table_for(const std::string& id) {
    // Describes the card with no seat and no schools, so the table carries no ownership. On a
    // missing table the test fails but continues with an empty one, and no empty optional is
    // dereferenced.
    auto table = CardGrowth::describe(Participant{}, {}, id);
    EXPECT_TRUE(table.has_value()) << id;
    return table.value_or(GrowthTable{});
  }
  std::vector<std::string> texts_named(const Grimoire& page, std::string_view name) const {
    // Looks at direct children only and skips those that are not labels. The texts come in child
    // order, which the tests rely on to tell the plates apart.
    std::vector<std::string> found;
    for (int i = 0; i < page.child_count(); ++i) {
      const auto* label = dynamic_cast<const engine::Label*>(page.child(i));
      if (label != nullptr && label->name() == name) found.push_back(label->text());
    }
    return found;
  }
  std::string first_text_starting(const Grimoire& page, std::string_view prefix) const {
    // Finds a label by how its text begins, for captions whose ending is what the test wants to
    // check. An empty result means that there is none.
    for (int i = 0; i < page.child_count(); ++i) {
      const auto* label = dynamic_cast<const engine::Label*>(page.child(i));
      if (label != nullptr && label->text().rfind(prefix, 0) == 0) return label->text();
    }
    return {};
  }
  std::string card_of(std::string_view school) const { return GameDatabase::skills_for_school(school).front(); }
  std::string closed_school() const {
    // Takes the first school in catalog order that this match left out. If all were active the
    // result would be empty, so the caller checks it before asking for a card.
    for (std::string_view school : GameDatabase::SCHOOL_ORDER) {
      if (std::find(game.active_schools.begin(), game.active_schools.end(), school) == game.active_schools.end()) {
        return std::string(school);
      }
    }
    return {};
  }

  engine::Control holder;
  GameSession game;
};

TEST_F(GrowthPageTest, OutsideARunNoColumnIsNextAndTheSecondSchoolWaitsForTheMatch) {
  const std::string id = card_of("fire");
  // A null session stands for reading the book outside a run. Even with the buying flag set, the
  // star plates then carry no ending.
  Grimoire* page = Grimoire::present(holder, nullptr, id, table_for(id), true);
  EXPECT_EQ(page->name(), "GrowthTable");
  EXPECT_EQ(page->custom_minimum_size(), engine::Vec2(Grimoire::W, Grimoire::H));
  const std::vector<std::string> headers = texts_named(*page, "Header");
  ASSERT_GE(headers.size(), 2u);
  EXPECT_EQ(headers[0], "★");
  EXPECT_EQ(headers[1], "★★");
  EXPECT_EQ(first_text_starting(*page, "★★★"), "★★★    Вторая школа определится в матче");
}

TEST_F(GrowthPageTest, TheSeatsStateMarksTheCurrentAndTheNextColumn) {
  struct Case {
    int star;
    int index;
    bool buying;
    std::vector<std::string> headers;  // the two star plates, then the two paths' endings
    bool second_path_current;
  };
  const std::string id = card_of(game.active_schools.front());
  const GrowthTable base = table_for(id);
  const std::string path2 = ForkPaths::option(id, 2).name;
  // The first two cases differ only in the buying flag, which changes the ending of the next
  // plate. In the third the card is at its last column, so both star plates are bare and the tick
  // moves to the second path.
  for (const Case& c : {Case{1, 0, false, {"★   Сейчас", "★★   Далее"}, false},
                        Case{1, 0, true, {"★   Сейчас", "★★   После покупки"}, false},
                        Case{3, 3, false, {"★", "★★"}, true}}) {
    // Starts from a fresh copy each time, so a case changes only the star and the index and
    // nothing carries over from the previous one.
    GrowthTable table = base;
    table.star = c.star;
    table.index = c.index;
    Grimoire* page = Grimoire::present(holder, &game, id, table, c.buying);
    const std::vector<std::string> headers = texts_named(*page, "Header");
    ASSERT_EQ(headers.size(), 4u);
    EXPECT_EQ(headers[0], c.headers[0]) << c.star;
    EXPECT_EQ(headers[1], c.headers[1]) << c.star;
    // Plates 0 and 1 are the stars, 2 and 3 the paths. The second path shows its plain name unless
    // it is the current one.
    EXPECT_EQ(headers[3], c.second_path_current ? path2 + "   ✓" : path2);
  }
  // An unowned card: the first plate is what the purchase reaches.
  GrowthTable unowned = base;
  // The index is 0, as in the first two cases, but the star is 0. The purchase therefore leads to
  // the first plate and not to the second.
  Grimoire* page = Grimoire::present(holder, &game, id, unowned, true);
  EXPECT_EQ(texts_named(*page, "Header")[0], "★   После покупки");
}

TEST_F(GrowthPageTest, AClosedSchoolSaysSoAndAnEmptyNoteFallsBack) {
  const std::string school = closed_school();
  ASSERT_FALSE(school.empty());
  const std::string id = card_of(school);
  GrowthTable table = table_for(id);
  // The catalog card comes with a note of its own, so it is cleared to reach the general caption.
  table.note.clear();
  Grimoire* page = Grimoire::present(holder, &game, id, table, false);
  EXPECT_EQ(first_text_starting(*page, "★★★"), "★★★    Школа закрыта в этом матче");
  EXPECT_EQ(texts_named(*page, "CalculationNote"), std::vector<std::string>{"Эффекты навыка по звёздам"});
}

TEST(GrimoireKit, TextsShrinkToFitButNeverBelowFifteen) {
  const engine::Font* font = engine::Theme::fallback_font().get();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Grimoire::fitted_size(font, "Удар", 400, 60, 24), 24);
  const std::string long_text(200, 'W');
  // Two hundred wide letters cannot fit into 100 pixels at any allowed size, so the search has to
  // stop at the floor and accept an overflow.
  EXPECT_EQ(Grimoire::fitted_size(font, long_text, 100, 60, 24), Grimoire::SMALLEST_PX);
  const int shrunk = Grimoire::fitted_size(font, "Огонь в секунду", 150, 60, 30);
  EXPECT_LT(shrunk, 30);
  // The text must end two pixels narrower than the box of 150, which leaves a small margin at the
  // sides.
  EXPECT_LE(font->width("Огонь в секунду", shrunk), 148);
  EXPECT_EQ(Grimoire::fitted_size(font, "Удар", 400, 4, 24), Grimoire::SMALLEST_PX) << "too low a box";
}

// The books write their captions on the parchment, some on the rows' brown
// shade (at most a fifth, a hovered row): each ink reads at 3:1 or more there
// even over the paper's darker twentieth (its stains and folds).
TEST(GrimoireKit, InksReadOnTheParchment) {
  using engine::testing::LayoutAudit;
  const auto paper = AssetLoader::scroll_paper();
  ASSERT_NE(paper, nullptr);
  const engine::Image& sheet = paper->image();
  std::vector<engine::Color> tones;
  for (int y = 0; y < sheet.height(); y += 4) {
    for (int x = 0; x < sheet.width(); x += 4) {
      // Samples every fourth pixel in both directions and ignores those that are not almost
      // opaque, so transparent edges do not count as paper.
      if (const engine::Color c = sheet.pixel(x, y); c.a > 0.9f) tones.push_back(c);
    }
  }
  ASSERT_FALSE(tones.empty());
  const engine::Color black(0, 0, 0);
  const auto darker = [&](engine::Color a, engine::Color b) {
    // Contrast against black grows with brightness, so a lower value means a darker tone.
    return LayoutAudit::contrast(a, black) < LayoutAudit::contrast(b, black);
  };
  const auto twentieth = tones.begin() + static_cast<std::ptrdiff_t>(tones.size() / 20);
  // A partial sort is enough: afterwards this position holds the tone with about a twentieth of
  // the samples at or below its brightness. The iterator was taken before and now points at that
  // tone.
  std::nth_element(tones.begin(), twentieth, tones.end(), darker);
  const engine::Color shade(0.17f, 0.11f, 0.07f);
  // Moves a channel a fifth of the way to the shade: a paper value of 0.8 with a shade of 0.17
  // gives 0.8 − 0.63 × 0.2 = 0.674.
  const auto under_shade = [&](float c, float s) { return c + (s - c) * 0.2f; };
  const engine::Color ground(under_shade(twentieth->r, shade.r), under_shade(twentieth->g, shade.g),
                             under_shade(twentieth->b, shade.b));
  for (const auto& [name, ink] : {std::pair{"INK", Grimoire::INK}, std::pair{"RUST", Grimoire::RUST},
                                  std::pair{"GREEN", Grimoire::GREEN}}) {
    // The ground is already the dark paper under the strongest shade, so an ink darker than it
    // that passes here reads at least as well on lighter parts.
    EXPECT_GE(LayoutAudit::contrast(ink, ground), 3.0) << name;
  }
}

}  // namespace
}  // namespace velkor
