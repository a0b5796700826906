// Pictures of every tab of the season page, the clan hall and the title's
// badges for the record, written to screenshots/online/ beside the test
// binary. Each page's texts are checked to sit cleanly.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "online/clan_view.h"
#include "online/season_badges.h"
#include "online/season_fixture.h"
#include "online/season_view.h"
#include "online/sky_view.h"
#include "online/painted_screen_fixture.h"

namespace velkor {
namespace {

class SeasonShots : public test::PaintedScreenFixture {
 protected:
  void expect_clean_shot(const std::string& name) { paint(name); }
};

TEST_F(SeasonShots, EveryTabOfTheSeasonPage) {
  auto* view = add<SeasonView>();
  // The long nick is used as the player's own, so the header is pictured with its longest text and
  // with markup in it.
  view->setup(test::LONG_NICK, test::season_packet(), "month", false);
  for (std::string_view section : SeasonView::SECTIONS) {
    view->choose(section);
    // sky_2 is a locked goal, so trying it on pictures the preview of a sky the player does not
    // wear. The section stays the same, so the check below still holds.
    if (section == "constellation") SkyView::try_on(*view, 1, "sky_2");
    EXPECT_EQ(view->section(), section) << "the tab pictured is the one chosen";
    expect_clean_shot(std::string("season_").append(section));
  }
}

TEST_F(SeasonShots, ClanHallPages) {
  auto* hall = add<ClanView>();
  Value info = make_dict();
  info["guild"] = test::guild(true, true);
  info["progress"] = test::progress();
  hall->setup(info, "clan");
  for (std::string_view section : ClanView::SECTIONS) {
    hall->choose(section);
    EXPECT_EQ(hall->section(), section) << "the page pictured is the one chosen";
    expect_clean_shot(std::string("clan_").append(section));
  }
  // The same hall is set up again for a player without a clan. This comes after the member pages
  // because it replaces what they show.
  info["guild"] = test::guild(false, false);
  hall->setup(info, "clan");
  expect_clean_shot("clan_forms");
}

TEST_F(SeasonShots, TitleBadges) {
  auto* badges = add<SeasonBadges>();
  // Team rank 0 puts a tile with a place and a tile without one into the same picture.
  badges->setup(test::match_ranks(4, 0), false, [](bool) {});
  expect_clean_shot("season_badges");
  EXPECT_EQ(badges->tiles(), 2) << "a tile for each mode with a rank line";
}

}  // namespace
}  // namespace velkor
