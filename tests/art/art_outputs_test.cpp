// The rendered pictures: each decodes through the engine's loader at the size
// its manifest row states, atlases hold their cells pixel for pixel, and the
// pictures whose layout callers rely on keep it.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/art_test_support.h"

namespace velkor {
namespace {

using engine::Image;
using engine::Rect2i;

// The bounding box of the visible pixels; empty when there is none.
Rect2i used_rect(const Image& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel_rgba(x, y) & 0xff) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? Rect2i() : Rect2i(left, top, right - left + 1, bottom - top + 1);
}

int alpha(const Image& image, int x, int y) { return static_cast<int>(image.pixel_rgba(x, y) & 0xff); }

// Whether every pixel of `rect` has an alpha within [low, high].
bool alpha_within(const Image& image, Rect2i rect, int low, int high) {
  for (int y = rect.position.y; y < rect.position.y + rect.size.y; ++y) {
    for (int x = rect.position.x; x < rect.position.x + rect.size.x; ++x) {
      const int a = alpha(image, x, y);
      if (a < low || a > high) return false;
    }
  }
  return true;
}

TEST(ArtOutputs, EveryOutputDecodesAtItsStatedSize) {
  for (const ArtEntry& entry : art_test::manifest().entries()) {
    if (entry.kind == "cell") continue;
    const Image image = art_test::rendered(entry.name);
    ASSERT_FALSE(image.is_empty()) << entry.name << " is missing or does not decode";
    EXPECT_EQ(image.width(), entry.width) << entry.name;
    EXPECT_EQ(image.height(), entry.height) << entry.name;
    EXPECT_FALSE(used_rect(image).size.x == 0) << entry.name << " is fully transparent";
  }
}

TEST(ArtOutputs, AtlasCellsLandAtTheirRectanglesAndNothingElseIsDrawn) {
  for (const std::string& name : art_test::manifest().outputs()) {
    const auto cells = art_test::manifest().cells(name);
    if (cells.empty()) continue;
    const Image atlas = art_test::rendered(name);
    ASSERT_FALSE(atlas.is_empty()) << name;
    Image rest = atlas;
    for (const ArtEntry* cell : cells) {
      const Rect2i rect(cell->at->x, cell->at->y, cell->width, cell->height);
      const Image source = art_test::rendered_cell(cell->source);
      ASSERT_EQ(source.width(), cell->width) << cell->source;
      ASSERT_EQ(source.height(), cell->height) << cell->source;
      EXPECT_TRUE(atlas.cropped(rect) == source) << cell->source << " is not at its rectangle in " << name;
      rest.fill_rect(rect, engine::Color::transparent());
    }
    EXPECT_EQ(used_rect(rest).size.x, 0) << name << " has pixels outside its cells";
  }
}

TEST(ArtOutputs, ScrollRegionIsPlainOpaquePaper) {
  const ArtEntry* entry = art_test::manifest().output("assets/ui/scroll_bg.png");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->region.has_value());
  const Rect2i region = *entry->region;
  EXPECT_LE(region.position.x + region.size.x, entry->width);
  EXPECT_LE(region.position.y + region.size.y, entry->height);
  const Image scroll = art_test::rendered(entry->name);
  EXPECT_TRUE(alpha_within(scroll, region, 255, 255)) << "the shown region must be opaque paper";
}

TEST(ArtOutputs, SunsetShotIsBrightAtItsAnchor) {
  const ArtEntry* entry = art_test::manifest().output("assets/ui/sunset_192.png");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->anchor.has_value());
  EXPECT_EQ(*entry->anchor, engine::Vec2i(264, 74));
  const Image shot = art_test::rendered(entry->name);
  const engine::Color c = shot.pixel(entry->anchor->x, entry->anchor->y);
  EXPECT_GT(c.a, 0.9f);
  EXPECT_GT(c.r, 0.9f);
}

TEST(ArtOutputs, FramesLeaveTheirCentresClear) {
  // The card frame's border lies within 13.5% of its width and 10.5% of its
  // height: its centre is never drawn, so nothing may show there.
  const Image frame = art_test::rendered("assets/ui/card_frame.png");
  ASSERT_FALSE(frame.is_empty());
  const int mx = static_cast<int>(frame.width() * 0.135) + 1;
  const int my = static_cast<int>(frame.height() * 0.105) + 1;
  EXPECT_TRUE(alpha_within(frame, Rect2i(mx, my, frame.width() - 2 * mx, frame.height() - 2 * my), 0, 0));
  EXPECT_EQ(used_rect(frame), Rect2i(0, 0, frame.width(), frame.height()));
  for (const char* name : {"assets/forge/common.png", "assets/forge/rare.png", "assets/forge/epic.png",
                           "assets/forge/legendary.png", "assets/forge/portrait.png"}) {
    const Image rim = art_test::rendered(name);
    ASSERT_FALSE(rim.is_empty()) << name;
    EXPECT_EQ(alpha(rim, rim.width() / 2, rim.height() / 2), 0) << name;
  }
}

TEST(ArtOutputs, CutOutSourcesFillTheirPictureAndKeyCleanly) {
  // The cut-out crops to the visible pixels, so both pictures must reach all
  // four edges for their fractional regions to stay where callers cut them.
  const Image card = art_test::rendered("assets/ui/skill_card_split.png");
  ASSERT_FALSE(card.is_empty());
  const int w = card.width();
  const int h = card.height();
  EXPECT_EQ(used_rect(card), Rect2i(0, 0, w, h));
  EXPECT_EQ(alpha(card, w / 2, static_cast<int>(h * 0.34)), 0) << "the arched window is open";
  EXPECT_EQ(alpha(card, static_cast<int>(w * 0.1), static_cast<int>(h * 0.3)), 255) << "side post";
  // The posts fill the outer columns (19.3% of the width each) and no more.
  EXPECT_EQ(alpha(card, static_cast<int>(w * 0.19), static_cast<int>(h * 0.4)), 255) << "left post";
  EXPECT_EQ(alpha(card, static_cast<int>(w * 0.2), static_cast<int>(h * 0.4)), 0) << "window beside the left post";
  EXPECT_EQ(alpha(card, static_cast<int>(w * 0.8), static_cast<int>(h * 0.4)), 0) << "window beside the right post";
  EXPECT_EQ(alpha(card, static_cast<int>(w * 0.81), static_cast<int>(h * 0.4)), 255) << "right post";
  EXPECT_EQ(alpha(card, w / 2, static_cast<int>(h * 0.55)), 255) << "below the window";
  EXPECT_EQ(alpha(card, w / 2, static_cast<int>(h * 0.6)), 255) << "rarity band";
  EXPECT_EQ(alpha(card, w / 2, static_cast<int>(h * 0.8)), 255) << "paper";
  EXPECT_EQ(alpha(card, w / 2, static_cast<int>(h * 0.96)), 255) << "sill";

  const Image button = art_test::rendered("assets/ui/btn_green.png");
  ASSERT_FALSE(button.is_empty());
  EXPECT_EQ(used_rect(button), Rect2i(0, 0, button.width(), button.height()));
  EXPECT_EQ(alpha(button, 0, 0), 0) << "rounded corners";
  // The brown wood variant recolours every pixel whose green exceeds red x 1.14.
  const engine::Color enamel = button.pixel(button.width() / 2, button.height() * 3 / 4);
  EXPECT_GT(enamel.g, enamel.r * 1.14f);
}

TEST(ArtOutputs, EmblemsAndOverlaysAreClearAtTheirCorners) {
  // Drawn over other pictures, into circles or over fighters: nothing may
  // show as a box around them.
  const char* prefixes[] = {"assets/grand/", "assets/relics/relic_", "assets/marks/", "assets/icons/",
                            "assets/awakening/critical", "assets/awakening/shock", "assets/awakening/triumph",
                            "assets/observatory/moon", "assets/observatory/star", "assets/observatory/orbit"};
  int checked = 0;
  for (const std::string& name : art_test::manifest().outputs()) {
    if (std::none_of(std::begin(prefixes), std::end(prefixes), [&](const char* p) { return name.starts_with(p); })) continue;
    const Image image = art_test::rendered(name);
    ASSERT_FALSE(image.is_empty()) << name;
    const int r = image.width() - 1;
    const int b = image.height() - 1;
    EXPECT_EQ(alpha(image, 0, 0) + alpha(image, r, 0) + alpha(image, 0, b) + alpha(image, r, b), 0) << name;
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace velkor
