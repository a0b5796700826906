/*
 * Builds a hero portrait alone in a GUI fixture, with the hero preview and the rune drawing
 * replaced by fakes that write to logs. The tests set a recipe, a size or a caption and then read
 * the portrait's child controls. The rune is logged only while the emblem is drawn, so that test
 * has to record a drawing itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "fakes/fake_hero_preview.h"
#include "shop/shop_portrait.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;

class ShopPortraitTest : public engine::GuiFixture {
 protected:
  ShopPortraitTest() {
    ShopServices services;
    // The lambdas hold their own shared pointers to the logs, which exist by now because member
    // initializers run before this body.
    services.make_hero_preview = [log = heroes] { return std::make_unique<FakeHeroPreview>(log); };
    services.recipe_rune = [log = runes](engine::Canvas&, Vec2, double radius, std::string_view recipe,
                                         const SchoolCounts&) {
      // The radius is cut to a whole number, so 24.9 would be logged as 24.
      log->push_back(std::string(recipe) + " " + std::to_string(static_cast<int>(radius)));
    };
    // The scope is optional because it can be made only once the services are filled in.
    fakes.emplace(std::move(services));
  }

  ShopPortrait& made(Vec2 size) {
    ShopPortrait* portrait = add<ShopPortrait>();
    portrait->set_rect(Rect2(Vec2(), size));
    portrait->setup("ignis");
    return *portrait;
  }

  std::shared_ptr<FakeHeroPreview::Log> heroes = std::make_shared<FakeHeroPreview::Log>();
  std::shared_ptr<std::vector<std::string>> runes = std::make_shared<std::vector<std::string>>();
  std::optional<ShopServices::Scope> fakes;
};

TEST_F(ShopPortraitTest, TheRuneShowsOnlyWithACombo) {
  ShopPortrait& portrait = made(Vec2(377, 300));
  EXPECT_EQ(heroes->heroes, std::vector<std::string>{"ignis"});
  EXPECT_FALSE(portrait._emblem->is_visible());
  portrait.set_recipe("inferno", SchoolCounts{{"fire", 4}, {"blood", 2}});
  EXPECT_TRUE(portrait._emblem->is_visible());
  // The recording backend takes the drawing without a window; the emblem's draw then calls the
  // fake rune.
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  portrait._emblem->draw(canvas);
  canvas.end_record();
  EXPECT_EQ(*runes, std::vector<std::string>{"inferno 24"});
  // An empty recipe means no combo and hides the emblem again.
  portrait.set_recipe("", {});
  EXPECT_FALSE(portrait._emblem->is_visible());
}

TEST_F(ShopPortraitTest, AResizeKeepsNameLevelAndRuneAtTheirEdges) {
  ShopPortrait& portrait = made(Vec2(377, 300));
  portrait.set_size(Vec2(360, 420));
  EXPECT_EQ(portrait.name_line->rect(), Rect2(18, 420 - 48, 360 - 124, 46));
  // Distances are written from the right and bottom edges: x is 230 and y is 375. With a width of
  // 112 the line ends at 342, leaving the same 18 pixels on the right as the name has on the left.
  EXPECT_EQ(portrait.level_line->rect(), Rect2(360 - 130, 420 - 45, 112, 42));
  EXPECT_EQ(portrait._emblem->rect().position, Vec2(360 - 83, 8));
  EXPECT_EQ(portrait.figure->rect(), Rect2(12, -5, 360 - 24, 420 - 32));
}

TEST_F(ShopPortraitTest, TheCaptionIsATooltipOrAHoverNote) {
  ShopPortrait& portrait = made(Vec2(377, 300));
  portrait.set_caption("Нажмите на героя", false);
  EXPECT_EQ(portrait.figure->tooltip_text(), "Нажмите на героя");
  portrait.set_caption("Нажмите на героя", true);
  // The hover note must also clear the tooltip left by the first call, or both would show.
  EXPECT_EQ(portrait.figure->tooltip_text(), "");
}

}  // namespace
}  // namespace velkor
