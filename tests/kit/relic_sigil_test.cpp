/*
 * Paints relic sigils into recorded draw commands and judges them by the circles, arcs, polygons
 * and textures in the list, not by pixels. sigil() configures one and puts it on screen, and
 * paint_once() swaps it in for the previous one and returns what it drew. The static helpers then
 * read that list by exact radii and centres, which hold for the default 52 px square with its half
 * size of 26. Whether a picture can appear depends on put_picture and forget_pictures, so a test
 * arranges its pictures before it paints.
 */
#include "kit/relic_sigil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/game_database.h"
#include "painted_fixture.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

class RelicSigilTest : public PaintedFixture {
 protected:
  // Id, size and flags are set before the sigil enters the tree. A caller that passes another rect
  // still configures it for 52 px and must not use the ring or badge helpers, whose numbers assume
  // a 52 px square.
  RelicSigil* sigil(std::string_view relic, bool draft = false, bool symbol_only = false,
                    Rect2 rect = Rect2(Vec2(0, 0), Vec2(52, 52))) {
    auto made = std::make_unique<RelicSigil>();
    made->configure(relic, 52);
    made->draft = draft;
    made->symbol_only = symbol_only;
    return put(std::move(made), rect);
  }
  // Detaches the sigil of the previous call first, so repeated calls do not stack sigils on the
  // same spot. Sigils made through sigil() directly are not tracked here and stay in the tree.
  const DrawCommand::List& paint_once(std::string_view relic, bool draft = false, bool symbol_only = false) {
    if (_last) app.root().detach_child(*_last);
    _last = sigil(relic, draft, symbol_only);
    return paint(*_last);
  }
  // Arcs of the draft ring (radius 0.9 r at r = 26).
  static size_t facet_arcs(const DrawCommand::List& list) {
    size_t count = 0;
    // The comparison yields 0 or 1, which is added to the count. 0.9 * 26 is 23.4, and the
    // tolerance absorbs floating point error.
    for (const DrawCommand* arc : list.of_kind(DrawKind::arc)) count += std::abs(arc->radius - 23.4) < 1e-9;
    return count;
  }
  // Whether the event badge sits at the lower right (mark radius 0.39 r).
  static bool has_badge(const DrawCommand::List& list) {
    for (const DrawCommand* disc : list.of_kind(DrawKind::circle)) {
      // The offset 13.52 is 0.52 * 26, so the badge centre is (39.52, 39.52). The centre alone
      // decides; the disc's radius is not compared.
      if (disc->center.distance_to(Vec2(26 + 13.52, 26 + 13.52)) < 1e-6) return true;
    }
    return false;
  }
  static bool shows_picture(const DrawCommand::List& list) { return !list.of_kind(DrawKind::texture_rect).empty(); }

 private:
  // Null until the first paint_once(), which is why that method tests it before detaching.
  RelicSigil* _last = nullptr;
};

TEST_F(RelicSigilTest, BeforeConfigureAndForUnknownIdsItPaintsTheLastGlyph) {
  // configure() is deliberately left out, so the two colours below are the ones a sigil starts
  // with.
  RelicSigil* blank = put(std::make_unique<RelicSigil>(), Rect2(Vec2(0, 0), Vec2(52, 52)));
  EXPECT_EQ(blank->color(), UiKit::GOLD);
  EXPECT_EQ(blank->dark_color(), Color::hex(0x241a12ff));
  const auto& list = paint(*blank);
  const auto circles = list.of_kind(DrawKind::circle);
  ASSERT_GE(circles.size(), 2u);
  // The glyph's disc is the last circle but one, with radius 0.66 * 0.44 * 26 = 7.5504. The size
  // check above keeps the unsigned size() - 2 from wrapping around.
  EXPECT_NEAR(circles[circles.size() - 2]->radius, 0.66 * 0.44 * 26, 1e-9) << "the plain disc glyph";

  RelicSigil* stranger = sigil("not_a_relic");
  EXPECT_EQ(stranger->color(), Color::hex(0xe4c06bff));
  EXPECT_EQ(RelicSigil::facet_count("not_a_relic"), 4);
  // Set after the sigil was put on screen: painting reads the flag, so no second configure() is
  // needed. The ring must then have the 4 arcs that facet_count gives for an unknown id.
  stranger->draft = true;
  EXPECT_EQ(facet_arcs(paint(*stranger)), 4u);
}

TEST_F(RelicSigilTest, FacetsFollowTheCatalogOrder) {
  const auto& relics = GameDatabase::relics();
  // Expected by position in the catalogue, so reordering its first five relics changes which
  // number applies to which relic.
  const int expected[] = {6, 8, 10, 12, 6};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(RelicSigil::facet_count(relics[static_cast<size_t>(i)].id), expected[i]) << relics[i].id;
    EXPECT_EQ(facet_arcs(paint_once(relics[static_cast<size_t>(i)].id, true)), static_cast<size_t>(expected[i]));
  }
  EXPECT_EQ(facet_arcs(paint_once(relics[0].id, false)), 0u) << "no ring outside the draft";
}

TEST_F(RelicSigilTest, TheBadgeTellsApartRelicsThatShareAPicture) {
  // The pictures have to be there before the loop, since shows_picture() is expected to hold in
  // each case.
  for (const int number : {3, 5, 7, 8}) put_picture("assets/relics/relic_" + std::to_string(number) + ".png");
  struct Case {
    const char* relic;
    bool draft;
    bool badge;
  };
  // The draft flag adds a badge where the picture is shared: executioner_mask goes from none to
  // one, ember_bell stays without, and familiar_echo has it both ways.
  const Case cases[] = {
      {"familiar_echo", false, true},  {"familiar_echo", true, true},   // an event relic, picture shared
      {"executioner_mask", false, false}, {"executioner_mask", true, true},  // shared, not an event relic
      {"ember_bell", false, false},    {"ember_bell", true, false},     // its own picture
      {"paired_grimoire", true, false}, {"hunter_boots", false, false},  // pictures 3 and 5 stand in
  };
  for (const Case& c : cases) {
    const auto& list = paint_once(c.relic, c.draft);
    EXPECT_TRUE(shows_picture(list)) << c.relic;
    EXPECT_EQ(has_badge(list), c.badge) << c.relic << (c.draft ? " in the draft" : "");
  }
}

TEST_F(RelicSigilTest, SymbolOnlyShowsTheMarkInTheDraftSaveForTwoRelics) {
  // With the pictures in place, a draft sigil that draws no texture has left it out by choice and
  // not for want of a file.
  for (const int number : {7, 16, 17}) put_picture("assets/relics/relic_" + std::to_string(number) + ".png");
  // The number of commands serves as the baseline: outside the draft, symbol_only must leave it as
  // it is.
  const size_t plain = paint_once("executioner_mask").size();
  EXPECT_EQ(paint_once("executioner_mask", false, true).size(), plain) << "symbol_only without draft: no change";
  EXPECT_FALSE(shows_picture(paint_once("executioner_mask", true, true))) << "only the mark";
  EXPECT_TRUE(shows_picture(paint_once("tuning_fork", true, true)));
  EXPECT_TRUE(shows_picture(paint_once("clover", true, true)));
}

TEST_F(RelicSigilTest, ArtifactsAreDrawnWithOrWithoutTheirFiles) {
  for (const char* artifact : {"hourglass", "moon_mirror", "griffin_egg", "lead_pendulum"}) {
    // An artifact's tag equals its id. A mismatch ends the whole test, including the artifacts
    // still to come.
    ASSERT_EQ(GameDatabase::relic(artifact).tag, artifact);
    // Each pass starts without pictures, so that bare counts the commands of the drawing without a
    // file.
    forget_pictures();
    const size_t bare = paint_once(artifact).size();
    const auto art = AssetLoader::RELIC_ART_INDEX.find(artifact);
    // Not each artifact needs an entry in the index; one without an entry simply gets no picture
    // here.
    if (art != AssetLoader::RELIC_ART_INDEX.end()) {
      put_picture("assets/relics/relic_" + std::to_string(art->second) + ".png");
    }
    // Once the picture is forgotten, the drawing must come back to the bare command count, so a
    // picture loaded for one sigil leaves no trace in the next.
    forget_pictures();
    const auto& list = paint_once(artifact);
    EXPECT_EQ(list.size(), bare) << artifact;
    EXPECT_FALSE(shows_picture(list)) << artifact;
    // Done after the checks on list, because this call detaches the sigil that list was painted
    // from.
    EXPECT_GT(facet_arcs(paint_once(artifact, true)), 0u) << artifact << " gets the facet ring in the draft";
  }
}

TEST_F(RelicSigilTest, IgnoresThePointerUnlessTheCallerWantsATooltip) {
  RelicSigil* plain = sigil("clover");
  EXPECT_EQ(plain->mouse_filter(), engine::Control::MouseFilter::ignore);
  auto tipped = std::make_unique<RelicSigil>();
  tipped->configure("clover", 60);
  // The filter is chosen before the sigil enters the tree, so the check below would catch an entry
  // step that resets it to ignore.
  tipped->set_mouse_filter(engine::Control::MouseFilter::stop);
  tipped->set_tooltip_text("Клевер");
  RelicSigil* added = put(std::move(tipped), Rect2(Vec2(100, 0), Vec2(60, 60)));
  EXPECT_EQ(added->mouse_filter(), engine::Control::MouseFilter::stop) << "entering keeps the caller's choice";
  EXPECT_EQ(added->custom_minimum_size(), Vec2(60, 60));
}

TEST_F(RelicSigilTest, AMissingIconFallsToTheGlyphAndANonSquareRectStaysCentred) {
  RelicSigil* wide = sigil("thorn_crown", false, false, Rect2(Vec2(0, 0), Vec2(90, 52)));
  const auto& list = paint(*wide);
  EXPECT_FALSE(shows_picture(list));
  const auto circles = list.of_kind(DrawKind::circle);
  // The shorter side sets the scale: in 90 x 52 the half size is 26, the centre is (45, 26) and
  // the outer disc has radius 0.94 * 26 = 24.44.
  EXPECT_EQ(circles[0]->center, Vec2(45, 26));
  EXPECT_NEAR(circles[0]->radius, 0.94 * 26, 1e-9);
  EXPECT_EQ(list.of_kind(DrawKind::polygon).back()->kind, DrawKind::polygon);
  EXPECT_EQ(list.points(*list.of_kind(DrawKind::polygon).back()).size(), 8u) << "the crown glyph";
}

}  // namespace
}  // namespace velkor
