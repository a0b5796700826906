// The build view over a real tournament: cells, figures, headings, the
// challenge control and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "kit/ui_kit.h"
#include "run/duel_rival.h"
#include "screens/build_cells.h"
#include "screens/build_overlay.h"
#include "screens/fake_links.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

// Opens the build view for any seat and counts its two signals. The counters run on over several
// show() calls in one test.
class BuildOverlayTest : public SeatMarksFixture {
 protected:
  BuildOverlay* show(int64_t id, bool allow_challenge = false) {
    auto view = std::make_unique<BuildOverlay>(ScreenLinks{&guide, &heroes});
    // Both the permission and the seat are set before the view joins the tree, so its first build
    // already knows whether to offer a challenge.
    view->allow_challenge = allow_challenge;
    view->open(session, id);
    overlay = app.root().add_child(std::move(view));
    overlay->closed.connect(*overlay, [this] { ++closes; });
    overlay->challenge_changed.connect(*overlay, [this] { ++changes; });
    driver.step();
    layout();
    return overlay;
  }
  TournamentSeat& seat(int64_t id) { return session.participants[static_cast<std::size_t>(id)]; }
  // The first `n` cards of the run's schools as one-star entries.
  static std::vector<BuildEntry> cards(int n) {
    // Takes whole schools in turn, fire first, until `n` is reached. If the three schools hold
    // fewer skills, the list is shorter.
    std::vector<BuildEntry> out;
    for (std::string_view school : {"fire", "ice", "poison"}) {
      for (const std::string& id : GameDatabase::skills_for_school(school)) {
        if (static_cast<int>(out.size()) == n) return out;
        BuildEntry entry;
        entry.id = id;
        out.push_back(entry);
      }
    }
    return out;
  }
  std::string value_of(std::string_view figure) const {
    // Each figure is a column with its caption first and its value second; at() throws if the
    // second label is absent.
    return label_texts(*overlay->find_child(figure)).at(1);
  }
  engine::Label* value_label(std::string_view figure) const {
    auto* column = overlay->find_child(figure);
    // The cast is unchecked and depends on the value being the column's second child.
    return static_cast<engine::Label*>(column->child(1));
  }

  FakeHeroLink heroes;
  FakeGuideLink guide;
  BuildOverlay* overlay = nullptr;
  int closes = 0;
  int changes = 0;
};

TEST_F(BuildOverlayTest, LevelOneShowsFreeAndLockedSlots) {
  // Level 1 opens four slots: two take cards, two are free and five stay locked.
  seat(2).level = 1;
  seat(2).build = cards(2);
  show(2);
  auto* grid = overlay->find_child("CardGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->child_count(), 9);
  EXPECT_EQ(grid->child(0)->name(), "Card_" + seat(2).build[0].id);
  EXPECT_EQ(grid->child(1)->name(), "Card_" + seat(2).build[1].id);
  EXPECT_TRUE(has_text(*grid->child(2), "Свободный слот"));
  EXPECT_TRUE(has_text(*grid->child(3), "Свободный слот"));
  for (int slot = 4; slot < 9; ++slot) {
    // One slot opens per level from the second on, so slot 4 names level 2 and slot 8 names level
    // 6.
    EXPECT_TRUE(has_text(*grid->child(slot), "Откроется на ур. " + std::to_string(slot - 2))) << slot;
  }
  EXPECT_TRUE(has_text(*overlay, "НАВЫКИ  2 / 4"));
  EXPECT_EQ(heroes.sheets, std::vector<std::string>{seat(2).hero_id + "@1/2"});
  EXPECT_NE(overlay->find_child("HeroSheet"), nullptr);
  EXPECT_GE(overlay->find_child_as<engine::Control>("BuildPanel")->size().x, 1840);
  EXPECT_GE(overlay->find_child_as<engine::Control>("BuildPanel")->size().y, 1000);

  // The effect words keep their units with their numbers, at most three lines.
  auto* effect = grid->child(0)->find_child_as<engine::Label>("CardEffect");
  // The numbers are joined to their units by no-break spaces, so a search with plain spaces would
  // miss them and a line cannot break between the two.
  EXPECT_NE(effect->text().find("40\u00a0HP за 3\u00a0с."), std::string::npos);
  EXPECT_EQ(effect->max_lines(), 3);
}

TEST_F(BuildOverlayTest, LevelSixWithNineCardsHasNoEmptyCell) {
  // Level 6 is the one at which the ninth slot opens, so nine cards fill the grid exactly.
  seat(3).level = 6;
  seat(3).build = cards(9);
  show(3);
  auto* grid = overlay->find_child("CardGrid");
  ASSERT_EQ(grid->child_count(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(grid->child(i)->name().rfind("Card_", 0), 0u) << i;
}

TEST_F(BuildOverlayTest, OwnSeatAndRivalFigures) {
  seat(0).gold = 7;
  show(0);
  EXPECT_EQ(value_of("Coins"), GameSession::coins(7));
  // Gold lettering and the "your build" subtitle mark the player's own seat.
  EXPECT_EQ(overlay->find_child_as<engine::Label>("SeatName")->font_color(), UiKit::GOLD);
  EXPECT_EQ(overlay->find_child_as<engine::Label>("SeatSubtitle")->text().rfind("Ваша сборка   ·   ", 0), 0u);
  overlay->queue_free();

  // Online, a rival's coin figure is replaced: the same column says that the line-up is open
  // instead of giving an amount.
  session.online = true;
  show(4);
  EXPECT_TRUE(has_text(*overlay->find_child("Coins"), "Состав"));
  EXPECT_EQ(value_of("Coins"), "Открытый");
}

TEST_F(BuildOverlayTest, StreakReadsWithItsSign) {
  struct Case {
    int64_t streak;
    std::string text;
    engine::Color color;
  };
  for (const Case& c :
       {Case{0, "—", UiKit::MUTED}, Case{3, "+3", UiKit::GREEN}, Case{-2, "-2", UiKit::RED}}) {
    // A view is built from the seat as it stands, so each streak needs its own view; the old one
    // is freed before the next opens.
    seat(5).streak = c.streak;
    show(5);
    EXPECT_EQ(value_of("Streak"), c.text);
    EXPECT_EQ(value_label("Streak")->font_color(), c.color) << c.text;
    overlay->queue_free();
    driver.step();
  }
}

TEST_F(BuildOverlayTest, SynergyOfThreeIsShownAgainstFour) {
  std::vector<BuildEntry> build;
  for (const std::string& id : GameDatabase::skills_for_school(session.active_schools[0])) {
    if (build.size() == 3) break;
    BuildEntry entry;
    entry.id = id;
    build.push_back(entry);
  }
  // Relics left over from the played rounds are cleared, so that all three places show their draft
  // rounds.
  seat(6).build = build;
  seat(6).relics.clear();
  show(6);
  auto* cell = overlay->find_child("Synergy_" + session.active_schools[0]);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->find_child_as<engine::Label>("SynergyCount")->text(), "3 / 4");
  // Each bar covers two cards. Three cards fill the first with 2, put 1 in the second and leave
  // the third at 0.
  EXPECT_EQ(cell->find_child_as<engine::ProgressBar>("Bar_2")->value(), 2);
  EXPECT_EQ(cell->find_child_as<engine::ProgressBar>("Bar_4")->value(), 1);
  EXPECT_EQ(cell->find_child_as<engine::ProgressBar>("Bar_6")->value(), 0);
  EXPECT_EQ(overlay->find_child("SynergyGrid")->child_count(), 8);
  // No relics: three places naming the draft rounds.
  for (int place = 0; place < 3; ++place) {
    EXPECT_TRUE(has_text(*overlay->find_child("RelicPlace_" + std::to_string(place)),
                         "Раунд " + std::to_string(3 * (place + 1))));
  }
  EXPECT_EQ(BuildCells::next_threshold(7), 6);
  // Seven cards are past the last threshold: the next one stays 6, and the last bar holds 2 rather
  // than 3.
  EXPECT_EQ(BuildCells::bar_fill(7, 6), 2);
}

TEST_F(BuildOverlayTest, ChallengeFromTheViewRebuildsIt) {
  // Starts after the player's seat and skips those already out of the tournament, as a challenge
  // needs a rival still playing.
  int64_t rival = 1;
  while (seat(rival).eliminated) ++rival;
  show(0, true);
  EXPECT_EQ(overlay->find_child("Challenge_0"), nullptr) << "never on the own seat";
  overlay->queue_free();
  driver.step();

  show(rival, false);
  EXPECT_EQ(overlay->find_child("Challenge_" + std::to_string(rival)), nullptr)
      << "only with allow_challenge";
  overlay->queue_free();
  driver.step();

  show(rival, true);
  auto* button = overlay->find_child_as<engine::Button>("Challenge_" + std::to_string(rival));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(overlay->find_child("ChallengeMark"), nullptr);
  ASSERT_EQ(driver.click(*button), "");
  // The click makes the view rebuild its content, so the old button pointer must not be used
  // again. The control is looked up anew and now offers to take the challenge back.
  driver.step();
  layout();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(DuelRival::challenge_id(session), rival);
  EXPECT_NE(overlay->find_child("ChallengeMark"), nullptr);
  auto* again = overlay->find_child_as<engine::Button>("Challenge_" + std::to_string(rival));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->text(), "Снять вызов");
}

TEST_F(BuildOverlayTest, ClosesOnceByEscapeOrTwoCalls) {
  show(1);
  overlay->close();
  overlay->close();
  // The second close() must be silent, or the owner would handle one closing twice.
  EXPECT_EQ(closes, 1);
  driver.step();
  EXPECT_EQ(app.root().find_child("BuildOverlay"), nullptr);

  show(1);
  driver.key(engine::Key::escape);
  driver.key(engine::Key::escape);
  // The count carries on from the first view: one closing there and one here, although Escape was
  // pressed twice.
  EXPECT_EQ(closes, 2);
  driver.step();

  // A seat id that names no seat builds nothing.
  show(42);
  // The view itself still opens, but with no children, so an unknown id leads to an empty view
  // instead of a read past the seats.
  EXPECT_EQ(overlay->child_count(), 0);
}

}  // namespace
}  // namespace velkor
