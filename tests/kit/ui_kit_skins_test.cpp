/*
 * Checks the kit's button skins, plaques and emblems by the style boxes, theme colours and
 * textures they leave behind. Pictures are first written into the fixture's temporary tree or left
 * out on purpose, then the kit function is called, and the result is read back from the button or
 * box. Some results are cached and shared, others are made anew, so several tests compare
 * addresses and not just values. A missing picture leads to a flat box, an untouched button or a
 * null texture, depending on the function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "base/crypto.h"
#include "engine/flat_box.h"
#include "engine/texture_box.h"
#include "kit/baked_cutout.h"
#include "painted_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Color;
using engine::FlatBox;
using engine::Image;
using engine::Side;
using engine::TextureBox;
using engine::Vec2;

// The order is that of the tint arrays in the tests below, which are read with the same index.
constexpr std::array<std::string_view, 4> STATES = {"normal", "hover", "pressed", "disabled"};

// EXPECT_NE records the failure but does not leave the function, so an empty static box is
// returned in place of a null one. The caller can go on, and its own comparisons fail too.
const TextureBox& texture_box(const Button& b, std::string_view state) {
  const auto* box = dynamic_cast<const TextureBox*>(&b.theme_style_box(state));
  EXPECT_NE(box, nullptr) << state << " is no textured box";
  static const TextureBox none;
  return box ? *box : none;
}

class SkinsTest : public PaintedFixture {
 protected:
  // Writes the two pictures engrave works with. Tests that leave this out check what happens
  // without them.
  void put_tabs() {
    put_picture("assets/observatory/amber.png", 120, 60);
    put_picture("assets/observatory/midnight.png", 120, 60);
  }
  // The minimum is set before the button joins the tree and the size after it. With no size given,
  // the button keeps the one it gets by itself.
  Button* fresh(Vec2 minimum = Vec2(0, 48), Vec2 size = Vec2()) {
    auto made = UiKit::button("Вкладка");
    made->set_custom_minimum_size(minimum);
    Button* b = app.root().add_child(std::move(made));
    if (size.x > 0 || size.y > 0) b->set_size(size);
    return b;
  }
};

TEST_F(SkinsTest, EngraveSizesItsTabPictureByHeightAndCap) {
  put_tabs();
  struct Case {
    Vec2 minimum;
    Vec2 size;
    int height;
    int cap;
  };
  // The rows fit two rules. The height is the larger of minimum and current height, held between
  // 38 and 80. The cap is the smaller of 0.4 × height and 0.1 × width, rounded and at least 10. In
  // the last row that is min(28, 90) = 28, in the second min(15.2, 21), so 15.
  const Case cases[] = {
      {Vec2(0, 48), Vec2(), 48, 19},           // a fresh kit button: width 0 counts as 21
      {Vec2(0, 30), Vec2(), 38, 15},           // height raised to 38
      {Vec2(0, 100), Vec2(), 80, 21},          // height lowered to 80
      {Vec2(200, 48), Vec2(), 48, 19},         // min(19.2, 20)
      {Vec2(60, 48), Vec2(), 48, 10},          // 6, raised to 10
      {Vec2(0, 40), Vec2(900, 70), 70, 28},    // the current size counts too
  };
  for (const Case& c : cases) {
    Button* b = fresh(c.minimum, c.size);
    UiKit::engrave(b);
    const std::string what = "minimum " + std::to_string(c.minimum.y) + " size " + std::to_string(c.size.y);
    const TextureBox& normal = texture_box(*b, "normal");
    ASSERT_NE(normal.texture(), nullptr) << what;
    // The picture is twelve caps wide, 228 for a cap of 19. The cap is also the left slice margin,
    // so the ends keep their shape when the middle is stretched.
    EXPECT_EQ(normal.texture()->width(), c.cap * 12) << what;
    EXPECT_EQ(normal.texture()->height(), c.height) << what;
    EXPECT_DOUBLE_EQ(normal.slice_margin(Side::left), c.cap) << what;
    // The top margin is not rounded: a height of 48 gives 9.12.
    EXPECT_DOUBLE_EQ(normal.slice_margin(Side::top), c.height * 0.19) << what;
    EXPECT_DOUBLE_EQ(normal.content_margin(Side::left), 0) << what;
  }
}

TEST_F(SkinsTest, EngraveSharesCachedBoxesAndSwitchesBetweenActiveAndNot) {
  put_tabs();
  Button* first = fresh();
  Button* second = fresh();
  UiKit::engrave(first, true);
  UiKit::engrave(second, true);
  // Equal addresses mean both buttons hold the very same box, so changing it through one button
  // would change the other.
  EXPECT_EQ(&first->theme_style_box("normal"), &second->theme_style_box("normal")) << "one cached set per key";
  expect_color(texture_box(*first, "normal").modulate(), Color(1.47f, 1.52f, 1.51f, 1), "active normal");
  expect_color(first->theme_color("font_color"), Color::hex(0x211304ff), "active ink");
  EXPECT_EQ(first->theme_constant("outline_size"), 0);
  EXPECT_TRUE(as_bool(first->get_meta("velkor_engraved"), false));

  // Skins a button again that is already active. All four boxes, the font colours and the outline
  // have to be replaced, or parts of the active look would stay.
  UiKit::engrave(first, false);
  const Color idle_tints[] = {Color(1, 1, 1, 1), Color(1.34f, 1.4f, 1.48f, 1), Color(0.82f, 0.85f, 0.9f, 1),
                              Color(0.69f, 0.7f, 0.76f, 1)};
  for (size_t i = 0; i < STATES.size(); ++i) {
    expect_color(texture_box(*first, STATES[i]).modulate(), idle_tints[i], std::string(STATES[i]));
  }
  expect_color(first->theme_color("font_color"), UiKit::GOLD_2, "idle font");
  expect_color(first->theme_color("font_disabled_color"), UiKit::MUTED, "idle disabled font");
  EXPECT_EQ(first->theme_constant("outline_size"), 2);
  expect_color(first->theme_color("font_outline_color"), UiKit::INK, "outline");
  // Whether the entry exists is checked first, and the default for reading it is true. The false
  // can therefore only be the stored value, not a missing one.
  ASSERT_TRUE(first->has_meta("velkor_engraved"));
  EXPECT_FALSE(as_bool(first->get_meta("velkor_engraved"), true));
}

TEST_F(SkinsTest, MissingPicturesLeaveButtonsAsTheyWere) {
  Button* tab = fresh();
  // The box's address is kept from before the call; finding the same address afterwards shows that
  // no new box was put on the button.
  const engine::StyleBox* before = &tab->theme_style_box("normal");
  // The button is handed back even when nothing was changed, so calls can be chained without a
  // check.
  EXPECT_EQ(UiKit::engrave(tab, true), tab);
  EXPECT_EQ(&tab->theme_style_box("normal"), before) << "no tab pictures";
  // The mark is left off as well, so a plain button can be told from an engraved idle one, which
  // carries it with the value false.
  EXPECT_FALSE(tab->has_meta("velkor_engraved"));

  Button* plate = fresh();
  before = &plate->theme_style_box("hover");
  EXPECT_EQ(UiKit::enamel(plate, "red"), plate);
  EXPECT_EQ(&plate->theme_style_box("hover"), before) << "no forge picture";

  // Both kinds of plaque have their own flat fill but share the gold border and the margins.
  for (const bool wood : {false, true}) {
    const auto box = std::dynamic_pointer_cast<FlatBox>(UiKit::plaque(56, "hover", wood));
    ASSERT_NE(box, nullptr) << "no plaque picture: a flat box";
    expect_color(box->bg_color(), wood ? Color::hex(0x603817ff) : Color::hex(0x15563aff), "plaque fill");
    expect_color(box->border_color(), UiKit::GOLD, "plaque border");
    EXPECT_EQ(box->border_width(Side::left), 2);
    EXPECT_EQ(box->content_margin(Side::top), 6);
  }

  // Font colours and outline do not depend on the picture, so they are applied over the flat
  // plaque too.
  Button* dressed = UiKit::dress(fresh(), 50, true);
  expect_color(dressed->theme_color("font_color"), Color::hex(0xfffae2ff), "dress font");
  expect_color(dressed->theme_color("font_disabled_color"), Color::hex(0xdad7cfff), "dress disabled");
  EXPECT_EQ(dressed->theme_constant("outline_size"), 4);
  expect_color(dressed->theme_color("font_outline_color"), Color::hex(0x2e180cff), "wood outline");
  EXPECT_NE(dynamic_cast<const FlatBox*>(&dressed->theme_style_box("normal")), nullptr);

  auto confirm = UiKit::wood_button("Принять");
  // The cast is to a reference and throws if the box is of another kind, so a textured box would
  // fail the test here.
  expect_color(dynamic_cast<const FlatBox&>(confirm->theme_style_box("normal")).bg_color(), UiKit::GREEN,
               "without enamel the filled green button stays");
}

TEST_F(SkinsTest, EnamelStretchesTheForgePlateWithItsTints) {
  // Has to be in place before wood_button runs, because the button gets its plate while it is
  // being made.
  put_picture("assets/forge/green.png", 64, 32);
  auto confirm = UiKit::wood_button("Принять", 72, 24);
  const Color tints[] = {Color(1, 1, 1, 1), Color(1.19f, 1.19f, 1.17f, 1), Color(0.81f, 0.8f, 0.8f, 1),
                         Color(0.55f, 0.55f, 0.59f, 0.78f)};
  for (size_t i = 0; i < STATES.size(); ++i) {
    const TextureBox& box = texture_box(*confirm, STATES[i]);
    EXPECT_EQ(box.texture(), ForgeArt::texture("green"));
    expect_color(box.modulate(), tints[i], std::string(STATES[i]));
    // With no slice margin the whole plate is stretched over the button, unlike the engraved tabs,
    // whose ends keep their width.
    EXPECT_EQ(box.slice_margin(Side::left), 0);
    EXPECT_EQ(box.content_margin(Side::bottom), 5);
  }
  expect_color(confirm->theme_color("font_hover_color"), UiKit::GOLD_2, "enamel font");
  EXPECT_EQ(confirm->theme_constant("outline_size"), 4);
  expect_color(confirm->theme_color("font_outline_color"), Color::hex(0x0c1826ff), "enamel outline");
}

TEST_F(SkinsTest, WoodPlaqueRecoloursGreenPixelsAndCachesPerKey) {
  // A tiny synthetic plaque: green enamel, a reddish rivet column, a clear border.
  Image plate(20, 8, Color::hex(0x28c85aff));
  const std::string_view key = "assets/ui/btn_green_ready.res";
  // The file is a baked header followed directly by PNG data. It is written in a block of its own,
  // which closes the stream, so all bytes are on disk when plaque reads them.
  const std::string bytes = BakedCutout::header(Crypto::md5_hex("x")) + plate.encode_png();
  const std::filesystem::path full = folder.path() / key;
  std::filesystem::create_directories(full.parent_path());
  { std::ofstream(full, std::ios::binary) << bytes; }

  const auto wood = std::dynamic_pointer_cast<TextureBox>(UiKit::plaque(8, "normal", true));
  ASSERT_NE(wood, nullptr);
  const Image& stained = wood->texture()->image();
  // The picture is resized to the asked height of 8, and its width follows from that height: 22.8,
  // rounded to 23, whatever the source's 20.
  EXPECT_EQ(stained.width(), 23);  // round(8 × 2.85)
  EXPECT_EQ(stained.height(), 8);
  // The pixel lies in the middle of the 23 × 8 picture. All three channels come from the green
  // value 0xc8 = 200: 184, 102 and 50, which is b8, 66 and 32.
  expect_color(stained.pixel(11, 4), Color::hex(0xb86632ff), "(200 × 0.92, 200 × 0.51, 200 × 0.25), opacity kept");
  EXPECT_DOUBLE_EQ(wood->slice_margin(Side::left), 4);  // round(3.6)
  EXPECT_DOUBLE_EQ(wood->slice_margin(Side::top), 2);   // round(1.6)
  EXPECT_DOUBLE_EQ(wood->content_margin(Side::left), 6);
  expect_color(wood->modulate(), Color(0.97f, 0.94f, 0.9f, 1), "normal");

  const auto green = std::dynamic_pointer_cast<TextureBox>(UiKit::plaque(8, "pressed", false));
  // Same height but not wood, so this needs a picture of its own; handing out the stained one
  // would show brown here.
  expect_color(green->texture()->image().pixel(11, 4), Color::hex(0x28c85aff), "green stays green");
  expect_color(green->modulate(), Color(0.8f, 0.73f, 0.68f, 1), "pressed");
  // The state changes only the tint on the box, so hover and normal can share one picture.
  EXPECT_EQ(std::dynamic_pointer_cast<TextureBox>(UiKit::plaque(8, "hover", true))->texture(), wood->texture())
      << "one picture per (height, wood)";
  // A new box for each call lets a caller change its margins or tint without touching other
  // plaques.
  EXPECT_NE(UiKit::plaque(8, "hover", true), UiKit::plaque(8, "hover", true)) << "boxes are made anew";

  Button* order = UiKit::dress(fresh(), 8, false);
  expect_color(texture_box(*order, "disabled").modulate(), Color(0.49f, 0.5f, 0.53f, 1), "dressed disabled");
  expect_color(order->theme_color("font_outline_color"), Color::hex(0x072e22ff), "green outline");
}

TEST_F(SkinsTest, SeasonMedallionClampsItsIndex) {
  EXPECT_EQ(UiKit::season_medallion(0), nullptr) << "missing file";
  // The three widths differ, so the width alone tells which picture was chosen.
  put_picture("assets/observatory/moon.png", 10, 10);
  put_picture("assets/observatory/star.png", 11, 11);
  put_picture("assets/observatory/orbit.png", 12, 12);
  // Indexes below 0 give the first picture and those above 2 the last: -3 ends up at 10 wide, 7 at
  // 12.
  const std::pair<int, int> cases[] = {{-3, 10}, {0, 10}, {1, 11}, {2, 12}, {7, 12}};
  for (const auto& [index, width] : cases) {
    ASSERT_NE(UiKit::season_medallion(index), nullptr) << index;
    EXPECT_EQ(UiKit::season_medallion(index)->width(), width) << index;
  }
}

TEST_F(SkinsTest, MedallionAndFiligreeShowForgePictures) {
  put_picture("assets/forge/season.png", 40, 20);
  auto emblem = UiKit::medallion("season", 48);
  EXPECT_EQ(emblem->name(), "Emblem_season");
  EXPECT_EQ(emblem->texture(), ForgeArt::texture("season"));
  EXPECT_EQ(emblem->custom_minimum_size(), Vec2(48, 48));
  // The 40 × 20 picture keeps its shape and appears as 48 × 24 in the middle of the square.
  EXPECT_EQ(emblem->stretch(), engine::TextureRect::Stretch::keep_aspect_centered);
  EXPECT_EQ(emblem->mouse_filter(), engine::Control::MouseFilter::ignore);
  // The node is still made, only without a texture, so callers can add it to a layout without a
  // null check.
  EXPECT_EQ(UiKit::medallion("clan", 30)->texture(), nullptr) << "missing picture: empty";

  auto divider = UiKit::filigree();
  EXPECT_EQ(divider->name(), "Emblem_divider");
  EXPECT_EQ(divider->custom_minimum_size(), Vec2(362, 22));
  // The divider fills its fixed 362 × 22 whatever the picture's proportions, while a medallion
  // keeps them.
  EXPECT_EQ(divider->stretch(), engine::TextureRect::Stretch::scale);
}

}  // namespace
}  // namespace velkor
