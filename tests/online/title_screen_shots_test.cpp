// The desktop title and its mode chooser as the software renderer paints them
// in the game's theme, written to screenshots/online/ for review, with what
// each must show checked on the picture: the named controls on the canvas,
// the observatory's moon under its teal glow, the shaded left column and
// bottom, the emblems of the portals and the heroes of the chooser.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/image.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/ui_driver.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "online/mode_picture.h"
#include "online/title_backdrop.h"
#include "online/title_screen.h"
#include "online/painted_screen_fixture.h"
#include "run/player_profile.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

const Rect2 CANVAS(Vec2(), Vec2(1920, 1080));

double brightness(Color c) { return (c.r + c.g + c.b) / 3.0; }

class TitleScreenShots : public test::PaintedScreenFixture {
 protected:
  void open(Value return_state = make_dict()) {
    ASSERT_EQ(PlayerProfile::save_nickname("Ворон", folder.file("save_data.json")), Error::ok);
    auto made = std::make_unique<TitleScreen>();
    made->profile_path = folder.file("save_data.json").string();
    made->return_state = std::move(return_state);
    title = app.root().add_child(std::move(made));
    for (int i = 0; i < 20; ++i) driver.step(1.0 / 60.0);
  }
  engine::Image shoot(const std::string& name) { return paint(name); }
  void expect_on_canvas(std::string_view name) {
    auto* node = driver.find_as<engine::Control>(name, true);
    ASSERT_NE(node, nullptr) << name;
    EXPECT_TRUE(CANVAS.encloses(node->global_rect())) << name;
    EXPECT_GT(node->size().x, 0.0) << name;
  }
  // The mean brightness of a square of the picture.
  static double mean(const engine::Image& picture, Vec2 centre, int half = 6) {
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y) {
      for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
        sum += brightness(picture.pixel(x, y));
        ++count;
      }
    }
    return sum / count;
  }

  TempFolder folder;
  TitleScreen* title = nullptr;
};

TEST_F(TitleScreenShots, TheTitleOverTheObservatory) {
  open();
  for (std::string_view name : {"Heading", "NicknamePanel", "Играть", "Formats", "Сезон и рейтинг", "Кланы",
                                "Книга школ", "HowToPlay", "SettingsEmblem", "Settings", "Sound", "Exit", "Version"}) {
    expect_on_canvas(name);
  }
  const engine::Image picture = shoot("title");
  ASSERT_FALSE(picture.is_empty());
  // The moon shines through on the right; the left column and the bottom are
  // shaded darker than the open sky beside them.
  const Vec2 moon(1410, 250);
  EXPECT_GT(mean(picture, moon, 4), 0.6) << "the moon";
  EXPECT_LT(mean(picture, Vec2(40, 420)), mean(picture, Vec2(1800, 420)));
  EXPECT_LT(mean(picture, Vec2(1100, 1060)), mean(picture, Vec2(1100, 700)) + 0.02);
  // Each plate shows its emblem: brighter than the plate around it.
  for (std::string_view portal : {"Сезон и рейтинг", "Кланы", "Книга школ"}) {
    auto* plate = driver.find_as<engine::Control>(portal, true);
    ASSERT_NE(plate, nullptr);
    const Rect2 at = plate->global_rect();
    const double emblem = mean(picture, at.position + Vec2(16 + 26, at.size.y / 2), 10);
    const double plain = mean(picture, at.position + Vec2(at.size.x * 0.25, 12), 3);
    EXPECT_GT(emblem, plain + 0.05) << portal;
  }
}

TEST_F(TitleScreenShots, TheTitleWithAMatchToReturnTo) {
  open(Value{{"kind", "active"}, {"teams", true}, {"cup", false}, {"round", 7}, {"phase", "shop"}});
  expect_on_canvas("Играть");
  auto* formats = driver.find_as<engine::Control>("Formats", true);
  ASSERT_NE(formats, nullptr);
  const engine::Image picture = shoot("title_return");
  ASSERT_FALSE(picture.is_empty());
  auto* play = driver.find_as<engine::Control>("Играть", true);
  EXPECT_TRUE(CANVAS.encloses(play->global_rect()));
}

TEST_F(TitleScreenShots, TheModeChooserWithItsHeroes) {
  open();
  title->_open_modes();
  ASSERT_TRUE(title->modes_open());
  const engine::Image picture = shoot("title_modes");
  for (std::string_view name : {"MatchRules", "SoloTournament", "TeamCup", "SoloPicture", "TeamPicture", "Online",
                                "Friends", "OnlineTeam", "FriendsTeam", "Back"}) {
    expect_on_canvas(name);
  }
  ASSERT_FALSE(picture.is_empty());
  // Heroes stand where the pictures put them: their art is lit, the glass
  // around them is dark.
  for (std::string_view name : {"SoloPicture", "TeamPicture"}) {
    auto* column = driver.find_as<ModePicture>(name, true);
    ASSERT_NE(column, nullptr);
    const Vec2 origin = column->global_rect().position;
    const Rect2 hero = column->hero_rect(column->size(), column->heroes() - 1);
    const Vec2 chest = origin + hero.position + Vec2(hero.size.x * 0.5, hero.size.y * 0.45);
    EXPECT_GT(mean(picture, chest, 8), mean(picture, origin + Vec2(8, column->size().y - 8), 3) + 0.05) << name;
  }
  auto* trio = driver.find_as<ModePicture>("TeamPicture", true);
  const Vec2 origin = trio->global_rect().position;
  const Rect2 shield = trio->shield_rect(trio->size(), 1);
  EXPECT_GT(mean(picture, origin + shield.position + shield.size * Vec2(0.5, 0.35), 4), 0.25) << "the raised shield";
}

}  // namespace
}  // namespace velkor
