// The round emblems of schools and heroes, and the card frame, painted on a
// recording canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "catalog/game_database.h"
#include "engine/clock.h"
#include "kit/card_frame.h"
#include "kit/hero_icon.h"
#include "kit/school_sigil.h"
#include "painted_fixture.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

constexpr double PI = std::numbers::pi;

// The largest polygon (by point count) that was drawn.
size_t largest_polygon(const DrawCommand::List& list) {
  // Stays 0 when no polygon was drawn, which the tests below use to tell that a glyph or bust is
  // absent or built from other shapes.
  size_t most = 0;
  for (const DrawCommand* c : list.of_kind(DrawKind::polygon)) most = std::max(most, list.points(*c).size());
  return most;
}

class SchoolSigilTest : public PaintedFixture {
 protected:
  // The size given to configure and the rect given to put are separate on purpose: the tests set
  // them apart to see which one the painting follows.
  SchoolSigil* sigil(std::string_view school, double size, bool glow, Rect2 rect) {
    auto made = std::make_unique<SchoolSigil>();
    made->configure(school, size, glow);
    return put(std::move(made), rect);
  }
};

// Centres are in the sigil's own coordinates, so the rect's position of (10, 10) does not show in
// them. A 60 x 40 rect gives r = 40 / 2 - 1 = 19 around (30, 20); an unlaid sigil of size 44 gives
// r = 44 / 2 - 1 = 21 around (22, 22).
TEST_F(SchoolSigilTest, PaintsAtItsSmallerSideCentredOrAtItsSizeBeforeLayout) {
  struct Case {
    Rect2 rect;
    Vec2 centre;
    double r;
  };
  for (const Case c : {Case{Rect2(Vec2(10, 10), Vec2(60, 40)), Vec2(30, 20), 19},
                       Case{Rect2(Vec2(10, 10), Vec2(0, 0)), Vec2(22, 22), 21}}) {
    // The laid case is configured with 30, which differs from both sides of its rect. A sigil that
    // wrongly used that number would get r = 14 and fail against 19.
    SchoolSigil* s = sigil("fire", c.rect.size.x > 0 ? 30 : 44, true, c.rect);
    // The minimum size is cleared so that the zero size holds through the frame; the check of
    // size() below confirms that it did.
    if (c.rect.size.x == 0) s->set_custom_minimum_size(Vec2());  // stays unlaid
    const auto& list = paint(*s);
    const auto circles = list.of_kind(DrawKind::circle);
    ASSERT_GE(circles.size(), 3u);
    EXPECT_EQ(s->size(), c.rect.size);
    EXPECT_EQ(circles[0]->center, c.centre);
    EXPECT_NEAR(circles[0]->radius, 1.08 * c.r, 1e-9);
    EXPECT_NEAR(circles[1]->radius, 0.92 * c.r, 1e-9);
    EXPECT_NEAR(circles[2]->radius, c.r, 1e-9) << "the dark disc";
    // Taken out of the tree so that the next case is painted without the previous sigil beside it.
    app.root().detach_child(*s);
  }
}

TEST_F(SchoolSigilTest, NoGlowWithoutItAndAnUnknownSchoolIsWhiteOnTheDefaultDisc) {
  SchoolSigil* ice = sigil("ice", 22, false, Rect2(Vec2(0, 0), Vec2(22, 22)));
  const auto& list = paint(*ice);
  const auto circles = list.of_kind(DrawKind::circle);
  ASSERT_FALSE(circles.empty());
  // Size 22 gives r = 22 / 2 - 1 = 10. Without the glow, the circles of 1.08 r and 0.92 r that
  // came first in the test above are gone, and the disc of radius r moves to index 0.
  EXPECT_NEAR(circles[0]->radius, 10, 1e-9) << "the first disc is the dark one";
  EXPECT_EQ(list.of_kind(DrawKind::line).size(), 3u + 6u) << "three arms across and six twigs";

  SchoolSigil* odd = sigil("nonesuch", 44, true, Rect2(Vec2(100, 0), Vec2(44, 44)));
  expect_color(odd->main_color(), Color::white(), "main");
  expect_color(odd->dark_color(), Color::hex(0x1a1425ff), "dark");
  const auto& odd_list = paint(*odd);
  const auto odd_circles = odd_list.of_kind(DrawKind::circle);
  // The glyph is painted over the disc, so it is the last circle. With r = 21 its radius is 0.6 *
  // 0.54 * 21 = 6.804.
  EXPECT_NEAR(odd_circles.back()->radius, 0.6 * 0.54 * 21, 1e-9) << "the disc glyph";
  expect_color(odd_circles.back()->color, Color::white(), "glyph");

  SchoolSigil* unset = put(std::make_unique<SchoolSigil>(), Rect2(Vec2(200, 0), Vec2(44, 44)));
  expect_color(unset->main_color(), Color::hex(0xff7346ff), "fire's before configure");
  expect_color(unset->dark_color(), Color::hex(0x35151aff), "fire's dark before configure");
}

// The fixture's resource tree holds no pictures, so the drawn glyphs appear; the check for no
// texture_rect confirms it. An expected 0 means that the school's glyph has no polygon, not that
// nothing is drawn.
TEST_F(SchoolSigilTest, EachSchoolDrawsItsGlyph) {
  struct Case {
    const char* school;
    size_t polygon_points;  // the glyph's main outline
  };
  const Case cases[] = {{"fire", 8}, {"poison", 6}, {"lightning", 6}, {"blood", 6}, {"velkor", 8}, {"tactics", 6},
                        {"necro", 3}, {"shadow", 0}, {"light", 0}};
  for (const Case& c : cases) {
    SchoolSigil* s = sigil(c.school, 60, true, Rect2(Vec2(0, 0), Vec2(60, 60)));
    const auto& list = paint(*s);
    EXPECT_EQ(largest_polygon(list), c.polygon_points) << c.school;
    EXPECT_TRUE(list.of_kind(DrawKind::texture_rect).empty()) << c.school;
    app.root().detach_child(*s);
  }
}

TEST_F(SchoolSigilTest, TheEmblemPictureReplacesTheGlyphWithAnOpenArc) {
  // The picture is written before the sigil is made and painted, so the first lookup already finds
  // it.
  put_picture("assets/icons/school_5.png", 32, 32);
  SchoolSigil* s = sigil("light", 50, true, Rect2(Vec2(0, 0), Vec2(50, 50)));
  const auto& list = paint(*s);
  const auto pictures = list.of_kind(DrawKind::texture_rect);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_NEAR(pictures[0]->rect.size.x, 43, 1e-9);
  // Position plus half the size is the picture's middle, which must fall on the sigil's centre of
  // 50 / 2 = 25 whatever the picture's size.
  EXPECT_EQ(pictures[0]->rect.position + pictures[0]->rect.size / 2, Vec2(25, 25));
  // Takes the last arc drawn. Its sweep runs from -0.4 to 2 PI - 0.6, and its radius is 24 - 1.25
  // = 22.75, where r = 50 / 2 - 1 = 24.
  const DrawCommand* arc = list.of_kind(DrawKind::arc).back();
  EXPECT_NEAR(arc->start_angle, -0.4, 1e-9);
  EXPECT_NEAR(arc->end_angle, 2 * PI - 0.6, 1e-9) << "stops 0.2 rad short of closing";
  EXPECT_NEAR(arc->radius, 24 - 1.25, 1e-9);
  EXPECT_TRUE(list.of_kind(DrawKind::polygon).empty()) << "no glyph";
}

class HeroIconTest : public PaintedFixture {
 protected:
  HeroIcon* icon(std::string_view hero, double size, bool frame, Rect2 rect) {
    auto made = std::make_unique<HeroIcon>();
    made->configure(hero, size, frame);
    return put(std::move(made), rect);
  }
};

// An id that is not in the database must still paint: the accent falls back to the icon's own
// constant and the light to the fire school's.
TEST_F(HeroIconTest, AnUnknownHeroShowsTheBustInTheDefaults) {
  HeroIcon* stranger = icon("nobody", 64, true, Rect2(Vec2(0, 0), Vec2(64, 64)));
  expect_color(stranger->accent(), HeroIcon::DEFAULT_ACCENT, "accent");
  expect_color(stranger->light(), Color::from_html(GameDatabase::school_light("fire")).value(), "fire's light");
  const auto& list = paint(*stranger);
  EXPECT_EQ(largest_polygon(list), 7u) << "the shoulders";
  EXPECT_TRUE(list.of_kind(DrawKind::texture_rect).empty());
}

TEST_F(HeroIconTest, SixHeroesWearAHeadPieceOverTheBust) {
  HeroIcon* plain = icon("thrag", 64, true, Rect2(Vec2(0, 0), Vec2(64, 64)));
  // The count is copied as a number, so later paints cannot alter it. It is the baseline: a known
  // hero without a head piece must need exactly as many commands as an unknown one.
  const size_t bare = paint(*plain).size();
  EXPECT_EQ(paint(*icon("nobody", 64, true, Rect2(Vec2(70, 0), Vec2(64, 64)))).size(), bare);
  for (const char* hero : {"ignis", "slyva", "morwen", "kage", "aurea", "volt"}) {
    HeroIcon* crowned = icon(hero, 64, true, Rect2(Vec2(140, 0), Vec2(64, 64)));
    // More than bare + 2 means at least three extra commands, so one or two stray strokes would
    // not pass for a head piece.
    EXPECT_GT(paint(*crowned).size(), bare + 2) << hero;
    app.root().detach_child(*crowned);
  }
}

// Unlike the sigil, the icon keeps no margin: a 100 x 40 rect gives r = 40 / 2 = 20, and an unlaid
// icon of size 48 gives r = 24.
TEST_F(HeroIconTest, GeometryFollowsTheSmallerSideAndTheFrameSwitch) {
  struct Case {
    Vec2 size;
    bool frame;
    Vec2 centre;
    double r;
    size_t arcs;
  };
  for (const Case c : {Case{Vec2(100, 40), true, Vec2(50, 20), 20, 2}, Case{Vec2(100, 40), false, Vec2(50, 20), 20, 0},
                       Case{Vec2(0, 0), true, Vec2(24, 24), 24, 2}}) {
    HeroIcon* hero = icon("thrag", c.size.x > 0 ? 30 : 48, c.frame, Rect2(Vec2(0, 0), c.size));
    if (c.size.x == 0) hero->set_custom_minimum_size(Vec2());
    const auto& list = paint(*hero);
    const auto circles = list.of_kind(DrawKind::circle);
    ASSERT_GE(circles.size(), 2u);
    EXPECT_EQ(hero->size(), c.size);
    EXPECT_EQ(circles[0]->center, c.centre);
    EXPECT_NEAR(circles[0]->radius, 0.98 * c.r, 1e-9) << "the soft discs stay";
    EXPECT_NEAR(circles[1]->radius, 0.58 * c.r, 1e-9);
    size_t frame_arcs = 0;
    for (const DrawCommand* arc : list.of_kind(DrawKind::arc)) {
      // Adds 1 for an arc on either frame ring and 0 for others, so arcs that belong to the bust
      // or its decoration do not disturb the count. For r = 20 the rings lie at 19 and 18.2.
      frame_arcs += std::abs(arc->radius - (c.r - 1)) < 1e-9 || std::abs(arc->radius - 0.91 * c.r) < 1e-9;
    }
    EXPECT_EQ(frame_arcs, c.arcs) << "frame " << c.frame;
    app.root().detach_child(*hero);
  }
}

TEST_F(HeroIconTest, APortraitReplacesTheBust) {
  put_picture("assets/portraits/hero_7.png", 40, 40);
  for (const bool frame : {true, false}) {
    HeroIcon* hero = icon("thrag", 64, frame, Rect2(Vec2(0, 0), Vec2(64, 64)));
    const auto& list = paint(*hero);
    EXPECT_TRUE(list.of_kind(DrawKind::texture_rect).empty()) << "no square corners past the rings";
    const auto pictures = list.of_kind(DrawKind::triangles);
    ASSERT_EQ(pictures.size(), 1u);
    // The portrait is a mesh, so its extent is the distance from the centre to its farthest
    // vertex, here 0.84 * 32 = 26.88. A square picture's corners would reach further than its
    // sides.
    double reach = 0.0;
    for (const Vec2 point : list.points(*pictures[0])) reach = std::max(reach, (point - Vec2(32, 32)).length());
    EXPECT_NEAR(reach, 0.84 * 32, 1e-9) << "the painting fills the disc inside the backing";
    EXPECT_EQ(largest_polygon(list), 0u) << "no bust";
    EXPECT_EQ(list.of_kind(DrawKind::arc).size(), frame ? 3u : 0u) << "rings, side arc and inner ring";
    app.root().detach_child(*hero);
  }
}

TEST_F(HeroIconTest, AnUnconfiguredIconIsIgnisAndItsMoteFollowsTheTreeClock) {
  // Added without put, so no size is set by hand and the default minimum of 64 x 64 is what gives
  // the r = 32 used below.
  HeroIcon* fresh = app.root().add_child(std::make_unique<HeroIcon>());
  EXPECT_EQ(fresh->hero_id, "ignis");
  EXPECT_EQ(fresh->custom_minimum_size(), Vec2(64, 64));
  expect_color(fresh->accent(), Color::from_html(GameDatabase::hero("ignis").color).value(), "ignis");

  for (const double seconds : {0.0, 0.7, 2.1}) {
    app.clock().advance(seconds);
    const auto circles = paint(*fresh).of_kind(DrawKind::circle);
    // The time is read after the paint, so any advance made by the frame itself is included in the
    // expected value. The mote is the last circle and swings 0.02 * 32 = 0.64 either way around y
    // = 16; at 700 ms it stands near 16.63.
    const double ms = static_cast<double>(app.clock().ticks_msec());
    EXPECT_NEAR(circles.back()->center.y, 32 + 32 * (-0.5 + 0.02 * std::sin(0.002 * ms)), 1e-6) << ms;
  }
}

class CardFrameTest : public PaintedFixture {
 protected:
  // The border is set before the frame enters the tree, so it is in place for the first layout and
  // paint.
  CardFrame* frame(Vec2 size, double border = 14) {
    auto made = std::make_unique<CardFrame>();
    made->border = border;
    return put(std::move(made), Rect2(Vec2(20, 20), size));
  }
};

TEST_F(CardFrameTest, DrawsEightSlicesAndNeverTheCentre) {
  put_picture("assets/ui/card_frame.png", 200, 100);
  CardFrame* f = frame(Vec2(100, 40));
  EXPECT_EQ(f->texture, AssetLoader::card_frame());
  // 9.6 is 0.24 of the 40 high side and stays below the border of 14. At 300 x 200 the same share
  // would be 48, so the border applies there instead.
  EXPECT_DOUBLE_EQ(f->edge_width(f->size()), 9.6);
  const auto& list = paint(*f);
  const auto slices = list.of_kind(DrawKind::texture_rect);
  ASSERT_EQ(slices.size(), 8u);
  EXPECT_EQ(slices[0]->rect, Rect2(Vec2(0, 0), Vec2(9.6, 9.6))) << "top-left corner";
  // The region is measured in the picture's pixels and has its own shares, 0.135 of 200 and 0.105
  // of 100, independent of the size drawn on screen.
  EXPECT_EQ(slices[0]->region, Rect2(Vec2(0, 0), Vec2(27, 10.5))) << "the picture's corner";
  EXPECT_NEAR(slices[0]->color.a, 0.97, 1e-6);
  for (const DrawCommand* slice : slices) {
    // The centre would measure 80.8 x 20.8 here, past both limits. The top edge is as wide but 9.6
    // high, and the side edge as tall but 9.6 wide, so neither is mistaken for it.
    EXPECT_FALSE(slice->rect.size.x > 50 && slice->rect.size.y > 20) << "the centre is never drawn";
  }

  f->set_size(Vec2(300, 200));
  const auto& resized = paint(*f);
  EXPECT_EQ(resized.of_kind(DrawKind::texture_rect)[0]->rect.size, Vec2(14, 14)) << "corners keep the border";
  // The top edge fills what the two corners leave: 300 - 2 * 14 = 272.
  EXPECT_EQ(resized.of_kind(DrawKind::texture_rect)[1]->rect.size, Vec2(272, 14)) << "edges stretch";
}

TEST_F(CardFrameTest, DrawsNothingWhenTooSmallTooThinOrWithoutThePicture) {
  CardFrame* bare = frame(Vec2(100, 100));
  EXPECT_TRUE(paint(*bare).empty()) << "no picture";
  // Empties the caches again, so that nothing remembered from the lookup without a picture can
  // hide the file written next.
  forget_pictures();
  put_picture("assets/ui/card_frame.png", 200, 100);
  // Each case breaks one condition: the first is too narrow with a normal border, the second has
  // ample room but too thin a border.
  for (const auto& [size, border] : {std::pair{Vec2(7, 100), 14.0}, std::pair{Vec2(100, 100), 1.5}}) {
    CardFrame* f = frame(size, border);
    EXPECT_TRUE(paint(*f).empty()) << size.x << " wide, border " << border;
  }
}

}  // namespace
}  // namespace velkor
