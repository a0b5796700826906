/*
 * Checks the season badges twice: alone, and inside the title screen that hosts them. Rank records
 * come from the shared fixture, clicks go through the UI driver, and the callbacks given to
 * setup() or show_season() record which mode was asked for. The title tests add the screen's own
 * rules: both modes are needed, one request is enough, and an open mode chooser blocks the tiles.
 */
#include "online/season_badges.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "online/season_fixture.h"
#include "online/title_screen.h"
#include "run/player_profile.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;
using engine::testing::UiDriver;

class SeasonBadgesTest : public ::testing::Test {
 protected:
  TitleScreen& open_title(std::string_view nick = "Странник") {
    EXPECT_EQ(PlayerProfile::save_nickname(nick, folder.file("save_data.json")), Error::ok);
    auto made = std::make_unique<TitleScreen>();
    // The nickname is saved and the path set before the screen joins the tree, so it starts with
    // this test's own profile file.
    made->profile_path = folder.file("save_data.json").string();
    title = app.root().add_child(std::move(made));
    driver.step();
    return *title;
  }
  bool shows_text(std::string_view text) {
    return driver.find_if([&](engine::Node& n) {
      auto* label = dynamic_cast<Label*>(&n);
      return label != nullptr && label->text() == text;
    }, true) != nullptr;
  }

  // Order matters: the router and the driver are built from app, so app is declared before them
  // and destroyed after them. The title pointer does not own the screen; the root does.
  TempFolder folder;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  UiDriver driver{app};
  TitleScreen* title = nullptr;
};

TEST_F(SeasonBadgesTest, TilesShowEachModeWithOrWithoutAPlace) {
  auto* badges = app.root().add_child(std::make_unique<SeasonBadges>());
  bool opened_team = false;
  int opened = 0;
  // Rank 4 gives "Место 4" for solo, while rank 0 means no place and gives "Без места" for teams.
  // The team rating 1510 is shown with its thousands apart.
  badges->setup(test::match_ranks(4, 0), false, [&](bool teams) {
    ++opened;
    opened_team = teams;
  });
  driver.step();
  EXPECT_EQ(badges->tiles(), 2);
  EXPECT_TRUE(shows_text(std::string(SeasonBadges::TITLE)));
  EXPECT_TRUE(shows_text("Турнир 1 × 1"));
  EXPECT_TRUE(shows_text("Команды 3×3"));
  EXPECT_TRUE(shows_text("Место 4"));
  EXPECT_TRUE(shows_text("Без места"));
  EXPECT_TRUE(shows_text("1 510"));
  EXPECT_TRUE(shows_text("Звёздная"));
  EXPECT_EQ(driver.click(*driver.find_as<Button>("SeasonTileTeam", true)), "");
  driver.step();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(opened_team);

  Value partial = test::match_ranks(1, 2);
  // Only the rank is removed, the rating and league stay, and that is enough to lose the tile.
  partial["team"].erase("rank");
  badges->setup(partial, true, [](bool) {});
  driver.step();
  EXPECT_EQ(badges->tiles(), 1) << "a mode without its whole line has no tile";
  EXPECT_TRUE(badges->phone());
  EXPECT_EQ(badges->position().y, SeasonBadges::PHONE_Y);
  badges->raise_to(475);
  EXPECT_EQ(badges->position(), engine::Vec2(SeasonBadges::PHONE_X, 475));
}

TEST_F(SeasonBadgesTest, TitleShowsBadgesOnlyWithBothModes) {
  TitleScreen& screen = open_title();
  Value solo_only = test::match_ranks(3, 1);
  solo_only.erase("team");
  screen.show_season(solo_only, false, [](bool) {});
  EXPECT_EQ(screen.season_badges(), nullptr);

  int calls = 0;
  // Starts as true so that the false expected from the solo tile can only come from the callback.
  bool last_teams = true;
  screen.show_season(test::match_ranks(3, 1), false, [&](bool teams) {
    ++calls;
    last_teams = teams;
  });
  driver.step();
  ASSERT_NE(screen.season_badges(), nullptr);
  EXPECT_EQ(driver.click(*driver.find_as<Button>("SeasonTileSolo", true)), "");
  driver.step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(last_teams);
  EXPECT_TRUE(screen.started());
  // The click itself still lands without an error; it is the callback count that must stay at 1.
  EXPECT_EQ(driver.click(*driver.find_as<Button>("SeasonTileTeam", true)), "");
  driver.step();
  EXPECT_EQ(calls, 1) << "after one request the tiles are inert";
}

TEST_F(SeasonBadgesTest, TitleTilesWaitWhileTheChooserIsOpen) {
  TitleScreen& screen = open_title();
  int calls = 0;
  screen.show_season(test::match_ranks(3, 1), false, [&](bool) { ++calls; });
  driver.step();
  screen._open_modes();
  driver.step();
  auto* tile = driver.find_as<Button>("SeasonTileSolo", true);
  ASSERT_NE(tile, nullptr);
  // Emitting the signal directly skips the pointer, so the refusal has to come from the title's
  // handler and not from the chooser covering the tile.
  tile->pressed.emit();  // a press that still arrives under the chooser
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(screen.started());
}

}  // namespace
}  // namespace velkor
