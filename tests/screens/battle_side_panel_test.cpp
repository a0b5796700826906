// The battle drawer over the player's seat of a real tournament: relic
// slots, school progress, the ultimate and the emotes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/reactions.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "screens/battle_side_panel.h"
#include "screens/emote_face.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

// Shows the drawer for the player's seat. Tests edit that seat first and call show() last, because
// configure() is where the session is handed over.
class BattleSidePanelTest : public SeatMarksFixture {
 protected:
  BattleSidePanel* show() {
    panel = add<BattleSidePanel>();
    panel->set_position({0, 0});
    panel->set_size({420, 1000});
    panel->configure(session);
    panel->reaction_requested.connect(*panel, [this](int i) { reactions.push_back(i); });
    // Sizes and positions are read by several tests, so a frame and a layout pass come before the
    // panel is returned.
    driver.step();
    layout();
    return panel;
  }
  TournamentSeat& player() { return session.participants[static_cast<std::size_t>(session.player_id)]; }
  // `n` one-star cards of `school`.
  static std::vector<BuildEntry> cards_of(const std::string& school, int n) {
    // Returns fewer than `n` if the school has fewer skills, so counts expected below rely on the
    // catalogue holding enough.
    std::vector<BuildEntry> out;
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      if (static_cast<int>(out.size()) == n) break;
      BuildEntry entry;
      entry.id = id;
      out.push_back(entry);
    }
    return out;
  }
  std::string school(int i) const { return session.active_schools[static_cast<std::size_t>(i)]; }
  engine::Node* row(int i) const { return panel->find_child("School_" + school(i)); }
  std::string count_of(int i) const { return row(i)->find_child_as<engine::Label>("SchoolCount")->text(); }
  std::string stars_of(int i) const {
    auto* stars = row(i)->find_child_as<engine::Label>("SchoolStars");
    // A row without a star label reads as an empty string, the same as one whose label is blank.
    return stars ? stars->text() : "";
  }

  BattleSidePanel* panel = nullptr;
  std::vector<int> reactions;
};

TEST_F(BattleSidePanelTest, OneRelicAndTwoDraftRounds) {
  player().relics = {GameDatabase::relics().front().id};
  show();
  const RelicRecord& relic = GameDatabase::relic(player().relics[0]);
  auto* first = panel->find_child_as<engine::Control>("RelicSlot_0");
  EXPECT_EQ(first->tooltip_text(), relic.name + "\n" + relic.desc);
  // Only the first slot is filled; the empty ones name the rounds of their drafts, 6 and 9.
  EXPECT_TRUE(has_text(*panel->find_child("RelicSlot_1"), "Р. 6"));
  EXPECT_EQ(panel->find_child_as<engine::Control>("RelicSlot_2")->tooltip_text(),
            "Выбор реликвии в раунде 9");
}

TEST_F(BattleSidePanelTest, SchoolRowsCountTowardTheNextTier) {
  // Three cards have passed the tier at 2 and count toward 4, hence "3/4" and one star. Six reach
  // the last tier, and a seventh still counts against 6.
  std::vector<BuildEntry> build = cards_of(school(0), 3);
  for (const BuildEntry& e : cards_of(school(1), 6)) build.push_back(e);
  for (const BuildEntry& e : cards_of(school(2), 7)) build.push_back(e);
  BuildEntry echoed = cards_of(school(4), 1).front();
  echoed.star = 3;
  echoed.branch = 1;
  // One card with an echo adds to two schools: its own, number 4, and the echoed one, number 5.
  echoed.echo = school(5);
  build.push_back(echoed);
  player().build = build;
  show();
  ASSERT_EQ(static_cast<int>(session.active_schools.size()), 8);
  for (int i = 0; i < 8; ++i) EXPECT_NE(row(i), nullptr) << school(i);

  EXPECT_EQ(count_of(0), "3/4");
  EXPECT_EQ(stars_of(0), "★");
  EXPECT_EQ(count_of(1), "6/6");
  EXPECT_EQ(stars_of(1), "★★★");
  EXPECT_EQ(count_of(2), "7/6");
  // The text may read 7/6, but the bar's value stops at its maximum.
  EXPECT_EQ(row(2)->find_child_as<engine::ProgressBar>("SchoolBar")->value(), 6) << "a full bar";
  EXPECT_EQ(count_of(3), "0/2");
  EXPECT_EQ(stars_of(3), "");
  EXPECT_EQ(count_of(4), "1/2");
  EXPECT_EQ(count_of(5), "1/2") << "the echo school counts too";
  // The first and last rows must be equally high, whether a school has cards or not.
  EXPECT_NEAR(static_cast<engine::Control*>(row(0))->size().y,
              static_cast<engine::Control*>(row(7))->size().y, 1.0);
  EXPECT_NE(static_cast<engine::Control*>(row(0))->tooltip_text().find("\n2: "), std::string::npos);
}

TEST_F(BattleSidePanelTest, UltimateRowShowsTheCataloguesUltimate) {
  player().level = 6;
  player().awakening = 2;
  show();
  const HeroRecord& hero = GameSession::hero_of(player());
  auto* box = panel->find_child_as<engine::Control>("Ultimate");
  // The tooltip carries the catalogue's description word for word, under a line with the mana
  // cost.
  EXPECT_EQ(box->tooltip_text(), "Ультимейт · 100 маны\n" + hero.ult.desc);
  EXPECT_TRUE(has_text(*box, hero.ult.name));
  EXPECT_TRUE(has_text(*panel, hero.name + " · Ур. 6"));
}

TEST_F(BattleSidePanelTest, ThirdEmoteRaisesIndexTwo) {
  show();
  auto* wow = panel->find_child_as<engine::Button>("Emote_2");
  ASSERT_NE(wow, nullptr);
  EXPECT_EQ(wow->tooltip_text(), "Вот это да!");
  auto* face = wow->find_child_as<EmoteFace>("EmoteFace");
  EXPECT_EQ(face->radius(), 17);
  // Hovering the button grows the face from 17 to 19, so the pointer has to be moved before the
  // second reading.
  driver.move(wow->global_position() + wow->size() * 0.5);
  EXPECT_EQ(face->radius(), 19);
  ASSERT_EQ(driver.click(*wow), "");
  // The signal carries the zero-based index, so the third emote raises 2, and a single click
  // raises it once.
  EXPECT_EQ(reactions, std::vector<int>{2});
}

}  // namespace
}  // namespace velkor
