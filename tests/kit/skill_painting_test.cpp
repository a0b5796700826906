// The skill card's illustration: the painted invocations, the drawn scenes
// over the world paintings and the numbers they are laid out by, checked on
// the recorded draw lists.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "catalog/game_database.h"
#include "engine/texture.h"
#include "kit/skill_painting.h"
#include "kit/skill_painting_scenes.h"
#include "kit/ui_kit.h"
#include "painted_fixture.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

// Fades and wash of a drawn card: the wash and three shaded fades.
constexpr size_t BANDS = 4;

// Fills in just the fields the tests vary; the rest of the record keeps its defaults. An id that
// no scene table lists gives a card without a scene.
SkillRecord card(std::string_view id, std::string_view school, int rarity = 1) {
  SkillRecord record;
  record.id = std::string(id);
  record.school = std::string(school);
  record.rarity = rarity;
  return record;
}

// Every command's kind, points, colours and geometry, as text.
std::string fingerprint(const DrawCommand::List& list) {
  // Numbers are written with the stream's default six significant digits, so smaller differences
  // do not show. Of the colours only red and alpha are written, of the rectangles only x and
  // width.
  std::ostringstream out;
  for (const DrawCommand& c : list.commands()) {
    out << static_cast<int>(c.kind) << ':' << c.color.r << ',' << c.color.a << ',' << c.width << ',' << c.radius
        << ',' << c.center.x << ',' << c.center.y << ',' << c.rect.position.x << ',' << c.rect.size.x << '|';
    // The separators keep neighbouring values apart, so lists with a different number of points
    // cannot run together into the same text.
    for (const Vec2 p : list.points(c)) out << p.x << ' ' << p.y << ';';
    for (const Color k : list.colors(c)) out << k.r << ' ' << k.a << ';';
    out << '\n';
  }
  return out.str();
}

// The base fixture is built before this constructor runs and torn down after this destructor, so
// both resets happen while its setup is in force. Paintings cut or loaded by one test therefore do
// not reach the next.
class SkillPaintingTest : public PaintedFixture {
 protected:
  SkillPaintingTest() { SkillPainting::reset_cache(); }
  ~SkillPaintingTest() override { SkillPainting::reset_cache(); }

  // The root moves first and the caches are emptied after it, so later lookups go to the rendered
  // art and not to pictures kept from the temporary tree.
  void use_built_art() {
    KitResources::set_root(KitResources::default_root());
    forget_pictures();
    SkillPainting::reset_cache();
  }

  // in_arch is set before configure, and both before the node joins the tree. The tree takes
  // ownership; the returned pointer is only for looking at the painting.
  SkillPainting* painting(const SkillRecord& record, Vec2 size, bool arch = false, bool sold = false) {
    auto made = std::make_unique<SkillPainting>();
    made->in_arch = arch;
    made->configure(record, sold);
    return put(std::move(made), Rect2(Vec2(), size));
  }
};

TEST_F(SkillPaintingTest, SceneSpaceFollowsTheSizeAndTheArch) {
  SkillPainting* small = painting(card("fire_nothing", "fire"), Vec2(70, 48));
  // The tighter side decides: 70 / 267 = 0.2622 and 48 / 185 = 0.2595, so here the height sets the
  // zoom.
  EXPECT_NEAR(small->zoom(), 0.2594, 1e-3);
  EXPECT_NEAR(small->zoom(), std::min(70.0 / 267, 48.0 / 185), 1e-12);
  // The centre lies halfway across and at 53 % of the height, 25.44 here. In an arch it moves up
  // to 46.5 %, which is 93 of 200.
  EXPECT_EQ(small->scene_centre(), Vec2(35, 48 * 0.53));

  SkillPainting* arch = painting(card("fire_nothing", "fire"), Vec2(267, 200), true);
  EXPECT_EQ(arch->scene_centre(), Vec2(133.5, 200 * 0.465));
  const auto& list = paint(*arch);
  const auto bands = list.of_kind(DrawKind::polygon);
  ASSERT_GE(bands.size(), BANDS);
  // Relies on the paint order: the lower fade is the last polygon recorded, and its first point is
  // on its upper edge. That edge is at 124 of 200 in an arch and at 130 on a flat card.
  const auto lower = list.points(*bands[bands.size() - 1]);
  EXPECT_NEAR(lower[0].y, 0.62 * 200, 1e-9) << "the lower fade starts at 62 % in an arch";
  SkillPainting* flat = painting(card("fire_nothing", "fire"), Vec2(267, 200));
  const auto flat_bands = paint(*flat).of_kind(DrawKind::polygon);
  EXPECT_NEAR(paint(*flat).points(*flat_bands.back())[0].y, 0.65 * 200, 1e-9);
}

TEST_F(SkillPaintingTest, DustGrowsWithRarityAndRepaintsIdentically) {
  for (const auto& [rarity, motes] : {std::pair{1, 18}, std::pair{4, 36}}) {
    SkillPainting* p = painting(card("fire_unlisted", "fire", rarity), Vec2(267, 185));
    EXPECT_EQ(p->dust_count(), motes);
    const auto& list = paint(*p);
    // No scene and no emblem: every circle is a dust dot and every polygon
    // beyond the bands a dust star.
    const size_t dots = list.of_kind(DrawKind::circle).size();
    const size_t stars = list.of_kind(DrawKind::polygon).size() - BANDS;
    EXPECT_EQ(dots + stars, static_cast<size_t>(motes)) << "rarity " << rarity;
    // Kept as text before the next paint, since list is only a reference to the recording and
    // could not serve as the earlier state afterwards.
    const std::string first = fingerprint(list);
    EXPECT_EQ(fingerprint(paint(*p)), first) << "the dust is seeded afresh at every paint";
    // Takes the painting off so that the next rarity starts on an empty root.
    app.root().detach_child(*p);
  }
  SkillPainting* other = painting(card("fire_other", "fire", 4), Vec2(267, 185));
  SkillPainting* same = painting(card("fire_unlisted", "fire", 4), Vec2(267, 185));
  // School, rarity and size are equal, so only the id can make the two drawings differ.
  EXPECT_NE(fingerprint(paint(*other)), fingerprint(paint(*same))) << "the dust depends on the id";
}

TEST_F(SkillPaintingTest, AnUnknownIdDrawsOnlyHaloDustAndFadesPlusTendrilsOnLightning) {
  SkillPainting* fire = painting(card("fire_unlisted", "fire"), Vec2(200, 140));
  const auto& list = paint(*fire);
  EXPECT_TRUE(list.of_kind(DrawKind::polyline).empty()) << "no scene strokes";
  EXPECT_TRUE(list.of_kind(DrawKind::texture_quad).empty()) << "no crest";
  ASSERT_FALSE(list.of_kind(DrawKind::texture_rect).empty());
  // The rectangle is recorded in scene units, 2 × 122 = 244 wide, although the card's own zoom is
  // 200 / 267 = 0.749.
  EXPECT_NEAR(list.of_kind(DrawKind::texture_rect)[0]->rect.size.x, 244.0, 1e-9) << "the school halo, radius 122";
  EXPECT_EQ(list.of_kind(DrawKind::rect).size(), 1u) << "the solid band at the bottom";

  // The id is as unlisted as the fire one, so the four lines come from the school alone.
  SkillPainting* storm = painting(card("storm_unlisted", "lightning"), Vec2(200, 140));
  EXPECT_EQ(paint(*storm).of_kind(DrawKind::polyline).size(), 4u) << "two tendrils, two lines each";
  SkillPainting* orb = painting(card("storm_orb", "lightning"), Vec2(200, 140));
  // Orbit: two lines; six tendrils: two each.
  EXPECT_EQ(paint(*orb).of_kind(DrawKind::polyline).size(), 2u + 12u);
}

TEST_F(SkillPaintingTest, AnInvocationDrawsItsPictureAndOneFadeOrACrestWithoutIt) {
  // fire_anvil belongs to the invocations, but its picture does not exist yet in the temporary
  // tree.
  SkillPainting* missing = painting(card("fire_anvil", "fire"), Vec2(200, 100));
  const auto& drawn = paint(*missing);
  EXPECT_FALSE(drawn.of_kind(DrawKind::polygon).empty()) << "painted like a drawn card";
  ASSERT_FALSE(drawn.of_kind(DrawKind::texture_rect).empty()) << "halo";

  put_picture("assets/schools/invocation_0.png", 100, 100);
  // The first painting has already looked for the picture; the reset drops what that left in the
  // cache, so the new file is found.
  SkillPainting::reset_cache();
  SkillPainting* anvil = painting(card("fire_anvil", "fire", 4), Vec2(200, 100));
  const auto& list = paint(*anvil);
  // Nothing else is laid over a painted invocation: even at rarity 4 there is no halo and no dust.
  ASSERT_EQ(list.size(), 2u) << "the picture and the lower fade";
  EXPECT_EQ(list[0].kind, DrawKind::texture_rect);
  // To cover 200 × 100, the 100 × 100 picture is scaled by the larger ratio, 2. The 200 × 200
  // result sticks out by 100 in height, so it starts at (100 - 200) / 2 = -50.
  EXPECT_EQ(list[0].rect, Rect2(Vec2(0, -50), Vec2(200, 200))) << "covers and is centred";
  EXPECT_EQ(list[1].kind, DrawKind::polygon);
  // On a painted card the lower fade starts at 70 % of the height, against 65 % on a flat drawn
  // one.
  EXPECT_NEAR(list.points(list[1])[0].y, 70.0, 1e-9);
  expect_color(list.colors(list[1])[3], UiKit::PANEL, "fade end");
}

TEST_F(SkillPaintingTest, QuartersAreCutOnceFromTheGrid) {
  put_picture("assets/bg/world0.png", 200, 100);
  SkillPainting::reset_cache();
  EXPECT_EQ(SkillPainting::quarter_of("ice"), 2);
  EXPECT_EQ(SkillPainting::quarter_of("velkor"), 3);
  // An unknown school falls back to quarter 0 and not to an error value.
  EXPECT_EQ(SkillPainting::quarter_of("nonesuch"), 0);
  const auto q3 = SkillPainting::world_quarter(3);
  ASSERT_TRUE(q3);
  // The 200 × 100 picture splits into four cells of 100 × 50, and quarter 3 starts at (100, 50).
  // The inset of 6 and 7 on both sides gives the corner (106, 57) and the size 100 - 12 = 88 by 50
  // - 14 = 36.
  EXPECT_EQ(q3->source_region(), engine::Rect2i(106, 57, 88, 36)) << "column 1, row 1, inset 6 and 7";
  EXPECT_EQ(SkillPainting::world_quarter(3), q3) << "cut once";
  // Four quarters go to a picture, so number 4 is the first of the next one. A missing picture
  // gives null, which callers have to expect.
  EXPECT_EQ(SkillPainting::world_quarter(4), nullptr) << "world1 missing";

  SkillPainting* shadow = painting(card("shadow_unlisted", "shadow"), Vec2(120, 80), false, true);
  const auto& list = paint(*shadow);
  EXPECT_EQ(list[0].kind, DrawKind::texture_rect);
  EXPECT_EQ(list[0].rect, Rect2(Vec2(), Vec2(120, 80)));
  // The backdrop's tint is part of the draw command, while the sold look is the node's modulate.
  // Selling a card therefore leaves its recorded backdrop colour alone.
  expect_color(list[0].color, Color::hex(0xc1c3d6ff), "backdrop tint");
  expect_color(shadow->modulate(), Color(0.64f, 0.68f, 0.77f, 0.77f), "sold");

  // At half a unit wide the painting records no command at all, not even its fades.
  SkillPainting* tiny = painting(card("shadow_unlisted", "shadow"), Vec2(0.5, 80));
  EXPECT_TRUE(paint(*tiny).empty());
}

TEST_F(SkillPaintingTest, MirroredCrestsAreExactMirrorImages) {
  // The temporary tree has no school crests, so this test needs the rendered art to get textured
  // quads.
  use_built_art();
  ASSERT_TRUE(AssetLoader::school_icon("fire")) << "the build renders the school crests";
  SkillPainting* p = painting(card("fire_incinerate", "fire"), Vec2(267, 185));
  const auto quads = paint(*p).of_kind(DrawKind::texture_quad);
  ASSERT_EQ(quads.size(), 3u);
  const auto& list = paint(*p);
  const auto left = list.points(*quads[0]);
  const auto right = list.points(*quads[1]);
  ASSERT_EQ(left.size(), 4u);
  // Corner k of one crest answers corner k of the other, with x negated and y unchanged. The
  // mirror axis is thus x = 0, the centre of the scene, and the corner order is kept as well.
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(left[k].x, -right[k].x, 1e-9) << k;
    EXPECT_NEAR(left[k].y, right[k].y, 1e-9) << k;
  }
}

TEST_F(SkillPaintingTest, FreezeDrawsItsCentreRingOnceInEachRow) {
  SkillPainting* p = painting(card("ice_freeze", "ice"), Vec2(267, 185));
  int centre_rings = 0;
  const auto& list = paint(*p);
  const auto arcs = list.of_kind(DrawKind::arc);
  EXPECT_EQ(arcs.size(), 44u) << "22 rings, each a circle and a highlight";
  for (const DrawCommand* arc : arcs) {
    // A full turn is about 6.283 radians, so a sweep above 6 keeps the whole circles and leaves
    // out the shorter highlights. The centre is compared exactly, which works because the ring
    // sits at zero.
    if (arc->center == Vec2() && arc->end_angle - arc->start_angle > 6) ++centre_rings;
  }
  EXPECT_EQ(centre_rings, 2);
}

TEST_F(SkillPaintingTest, EveryDrawnCardOfTheCatalogHasAScene) {
  int drawn = 0;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    // Invocations show a picture and need no scene; an index below zero marks a card that is
    // drawn.
    if (SkillPainting::invocation_index(skill.id) >= 0) continue;
    ++drawn;
    EXPECT_TRUE(SkillPaintingScenes::has_scene(skill.school, skill.id)) << skill.id;
  }
  EXPECT_EQ(drawn, 60);
  // The same check the other way round: a row whose card is misspelt or sits under the wrong
  // school would never be drawn, and only this loop notices it.
  for (const std::string_view school : GameDatabase::SCHOOL_ORDER) {
    for (const auto& row : SkillPaintingScenes::table(school)) {
      EXPECT_TRUE(GameDatabase::has_skill(row.card)) << row.card;
      EXPECT_EQ(GameDatabase::skill(row.card).school, school) << row.card;
    }
  }
  SkillPainting* odd = painting(card("odd_card", "nonesuch"), Vec2(267, 185));
  const auto& list = paint(*odd);
  EXPECT_TRUE(list.of_kind(DrawKind::texture_quad).empty());
  // Without an emblem the single crest is a star of 0.4 × 136 in the light colour.
  bool star = false;
  for (const DrawCommand* c : list.of_kind(DrawKind::polygon)) {
    // Eight points make a four-pointed star. Dust stars are polygons too, so the exact x of the
    // first point, 0.4 × 136 = 54.4, tells the crest from them.
    if (list.points(*c).size() == 8 && std::abs(list.points(*c)[0].x - 54.4) < 1e-9) star = true;
  }
  EXPECT_TRUE(star);
}

TEST_F(SkillPaintingTest, TheIdComesFromTheCatalogWhenTheRecordHasNone) {
  SkillRecord record = GameDatabase::skill("blood_moon");
  // Only the id is emptied; the other fields still equal the catalog's, which lets configure find
  // the card again.
  record.id.clear();
  SkillPainting* p = painting(record, Vec2(100, 70));
  EXPECT_EQ(p->card_id(), "blood_moon");
}

}  // namespace
}  // namespace velkor
