/*
 * Checks how picture lookups turn ids into textures: through index tables, candidate file names,
 * atlas cells, recipes for raw paintings and baked cut-outs. The loaders are static and keep their
 * caches between calls, so a test that adds files after a lookup resets the cache first, unless it
 * means to show that the old answer stays. Test pictures carry their origin in their width, which
 * tells which candidate won. The forge loader is covered as well; unlike the main one it does not
 * remember misses.
 */
#include "kit/asset_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/crypto.h"
#include "engine/gui_fixture.h"
#include "kit/baked_cutout.h"
#include "kit/forge_art.h"
#include "kit/temp_resources.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Image;
using engine::Rect2i;
using engine::Vec2i;

// A picture whose width tells which file it came from.
Image tagged(int width, int height = 4) { return Image(width, height, Color(0.2f, 0.4f, 0.6f)); }

class AssetLoaderTest : public TempResources {};

// The three hero tables together must add up to 24 entries, so moving a hero between them keeps
// the sum but forgetting one does not. The 36 relics share 19 picture numbers, counted by letting
// the set drop repeats. The four artifacts have no number and therefore no icon.
TEST(AssetLoaderTables, IndexesCoverTheCatalogsHeroesAndRelics) {
  EXPECT_EQ(AssetLoader::HERO_ART_INDEX.size() + AssetLoader::CHAMPIONS.size() + AssetLoader::ADEPTS.size(), 24u);
  EXPECT_EQ(AssetLoader::HERO_ART_INDEX.at("iskra"), 15);
  EXPECT_EQ(AssetLoader::SCHOOL_FILE_INDEX.at("velkor"), 9);
  EXPECT_EQ(AssetLoader::RELIC_ART_INDEX.size(), 36u);
  std::set<int> numbers;
  for (const auto& [relic, number] : AssetLoader::RELIC_ART_INDEX) numbers.insert(number);
  EXPECT_EQ(numbers.size(), 19u);
  for (const char* artifact : {"hourglass", "moon_mirror", "griffin_egg", "lead_pendulum"}) {
    EXPECT_FALSE(AssetLoader::RELIC_ART_INDEX.contains(artifact)) << artifact;
  }
}

// The first sheet is one row of figures, the second three columns of 512 with rows of 504 and 520,
// which add up to 1536 x 1024. Each portrait lies inside the figure cell of its own hero, in sheet
// coordinates: orin's starts at x 663, within 512 to 1024. A hero outside both sheets gets no
// cell.
TEST(AssetLoaderTables, AtlasCellsMatchTheSheetLayouts) {
  struct Case {
    const char* hero;
    Rect2i figure, portrait;
  };
  for (const Case& c : {Case{"solan", {0, 0, 640, 802}, {220, 0, 252, 252}},
                        Case{"nyxar", {1310, 0, 650, 802}, {1512, 0, 252, 252}},
                        Case{"lyra", {0, 0, 512, 504}, {123, 0, 254, 254}},
                        Case{"orin", {512, 0, 512, 504}, {663, 0, 254, 254}},
                        Case{"saira", {1024, 0, 512, 504}, {1123, 0, 254, 254}},
                        Case{"bran", {0, 504, 512, 520}, {127, 512, 254, 254}},
                        Case{"nima", {512, 504, 512, 520}, {642, 519, 254, 254}},
                        Case{"eid", {1024, 504, 512, 520}, {1121, 511, 254, 254}}}) {
    EXPECT_EQ(AssetLoader::atlas_figure(c.hero), c.figure) << c.hero;
    EXPECT_EQ(AssetLoader::atlas_portrait(c.hero), c.portrait) << c.hero;
  }
  EXPECT_FALSE(AssetLoader::atlas_figure("volt"));
}

// Two kinds of failure are kept apart: an id missing from the tables borrows the first hero's
// picture, while a known hero whose file is missing gets nothing.
TEST_F(AssetLoaderTest, HeroesFindTheirNumberedFilesAndUnknownHeroesTheFirst) {
  put_png("assets/heroes/hero_1.png", tagged(11));
  // The decoder goes by the content and not by the extension, so PNG bytes under this name are
  // enough to test the second candidate.
  put_png("assets/heroes/hero_15.webp", tagged(3));  // not a WebP: the PNG bytes still decode
  put_png("assets/portraits/hero_1.png", tagged(12, 12));
  ASSERT_NE(AssetLoader::hero_art("mystery"), nullptr);
  EXPECT_EQ(AssetLoader::hero_art("mystery")->width(), 11);
  EXPECT_EQ(AssetLoader::hero_portrait("mystery")->width(), 12);
  EXPECT_EQ(AssetLoader::hero_art("volt"), AssetLoader::hero_art("volt"));
  EXPECT_EQ(AssetLoader::hero_art("iskra")->width(), 3) << "the second candidate";
  EXPECT_EQ(AssetLoader::hero_art("vlad"), nullptr);
  EXPECT_TRUE(AssetLoader::is_cached("hero_vlad")) << "a miss is remembered";
  // The file now exists, yet the remembered miss still answers. Only a cache reset would make the
  // loader look again.
  put_png("assets/heroes/hero_10.png", tagged(10));
  EXPECT_EQ(AssetLoader::hero_art("vlad"), nullptr) << "not searched again in this process";
}

TEST_F(AssetLoaderTest, AtlasHeroesTakeTheirCellsOrNothing) {
  put_png("assets/heroes/hero_1.png", tagged(11));
  EXPECT_EQ(AssetLoader::hero_art("vesna"), nullptr) << "no atlas: nothing, not the first hero";
  EXPECT_EQ(AssetLoader::hero_portrait("orin"), nullptr);

  // The lookups above have stored their misses, so without this reset the new sheets would not be
  // seen.
  AssetLoader::reset_cache();
  // The sheets have the full size the cell tables expect: the last champion cell ends at 1310 +
  // 650 = 1960.
  put_png("assets/heroes/champions130.png", Image(1960, 802, Color(1, 0, 0)));
  put_png("assets/heroes/adepts.png", Image(1536, 1024, Color(0, 1, 0)));
  const auto figure = AssetLoader::hero_art("vesna");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->size(), engine::Vec2(650, 802));
  // The texture reports its cell within the sheet, so a wrong cell shows even though the sheet is
  // one flat colour.
  EXPECT_EQ(figure->source_region(), Rect2i(640, 0, 650, 802));
  EXPECT_EQ(AssetLoader::hero_portrait("solan")->size(), engine::Vec2(252, 252));
  EXPECT_EQ(AssetLoader::hero_art("eid")->source_region(), Rect2i(1024, 504, 512, 520));
  EXPECT_EQ(AssetLoader::hero_portrait("nima")->source_region(), Rect2i(642, 519, 254, 254));
}

TEST_F(AssetLoaderTest, SchoolAndRelicIconsWithTheirFallbacks) {
  put_png("assets/icons/school_9.png", tagged(9));
  EXPECT_EQ(AssetLoader::school_icon("velkor")->width(), 9);
  EXPECT_EQ(AssetLoader::school_icon("chaos"), nullptr);
  EXPECT_TRUE(AssetLoader::is_cached("school_chaos"));

  put_png("assets/relics/relic_3.png", tagged(3));
  put_png("assets/relics/relic_5.webp", tagged(5));
  put_png("assets/relics/relic_1.png", tagged(1));
  // These two relics belong to the treasure sheet and fall back to numbered pictures while it is
  // missing.
  EXPECT_EQ(AssetLoader::relic_icon("paired_grimoire")->width(), 3) << "no treasure atlas: picture 3";
  EXPECT_EQ(AssetLoader::relic_icon("hunter_boots")->width(), 5) << "no treasure atlas: picture 5";
  EXPECT_EQ(AssetLoader::relic_icon("gambler_coin")->width(), 1);
  for (const char* none : {"hourglass", "moon_mirror", "griffin_egg", "lead_pendulum", "not_a_relic"}) {
    EXPECT_EQ(AssetLoader::relic_icon(none), nullptr) << none;
  }

  // Pictures 3 and 5 are cached under these relics by now and would hide the sheet.
  AssetLoader::reset_cache();
  // With a sheet of 200 x 120 the two cells come out as 100 x 60, side by side in the top row.
  put_png("assets/relics/treasures198.png", Image(200, 120, Color(0, 0, 1)));
  EXPECT_EQ(AssetLoader::relic_icon("paired_grimoire")->source_region(), Rect2i(0, 0, 100, 60));
  EXPECT_EQ(AssetLoader::relic_icon("hunter_boots")->source_region(), Rect2i(100, 0, 100, 60));
}

// The id is tested before any file or cache is touched. The fire mark has a file and is refused
// all the same, and refused ids leave no entry, so they cannot make the cache grow.
TEST_F(AssetLoaderTest, IdTestsTurnIdsAwayWithoutACacheEntry) {
  put_png("assets/marks/heal.png", tagged(7));
  put_png("assets/marks/fire.png", tagged(7));
  EXPECT_EQ(AssetLoader::mark("heal")->width(), 7);
  EXPECT_EQ(AssetLoader::mark("fire"), nullptr);
  EXPECT_FALSE(AssetLoader::is_cached("mark_fire"));

  // One example for each reason to refuse: empty, a leading digit, climbing out of the folder, a
  // separator, a drive prefix and a dot. Digits after the first character and a leading underscore
  // are accepted, as storm_2 and _dawn show below.
  for (const char* refused : {"", "1bolt", "../bolt", "a/b", "C:x", "bolt.png"}) {
    EXPECT_EQ(AssetLoader::awakening(refused), nullptr) << refused;
    EXPECT_EQ(AssetLoader::grand(refused), nullptr) << refused;
    EXPECT_FALSE(AssetLoader::is_cached("grand_" + std::string(refused))) << refused;
    EXPECT_FALSE(AssetLoader::is_cached("awakening_" + std::string(refused))) << refused;
  }
  EXPECT_EQ(AssetLoader::grand("storm_2"), nullptr);
  EXPECT_TRUE(AssetLoader::is_cached("grand_storm_2"));
  put_png("assets/grand/storm_2.png", tagged(2));
  EXPECT_EQ(AssetLoader::grand("storm_2"), nullptr) << "not searched again";
  put_png("assets/awakening/_dawn.png", tagged(4));
  EXPECT_EQ(AssetLoader::awakening("_dawn")->width(), 4);
}

// A file that exists but does not decode must not end the search, or one broken PNG would hide a
// good JPEG beside it. When no candidate is left, the miss is cached.
TEST_F(AssetLoaderTest, ACandidateThatIsNoPictureIsPassedOver) {
  put("assets/bg/shop_table.png", "this is no picture");
  put("assets/bg/shop_table.jpg", tagged(6, 6).encode_jpeg());
  const auto table = AssetLoader::shop_table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->width(), 6);
  EXPECT_EQ(AssetLoader::arena_art(), nullptr);
  EXPECT_EQ(AssetLoader::card_frame(), nullptr);
  EXPECT_TRUE(AssetLoader::is_cached("arena"));
  EXPECT_TRUE(AssetLoader::is_cached("card_frame"));
}

// A raw hero painting: a red figure on a grey backdrop.
Image raw_hero(int side) {
  Image painting(side, side, Color(0.5f, 0.5f, 0.52f));
  // For a side of 256 the figure is 128 x 192 at (64, 32), and at four times that size it is 512 x
  // 768.
  painting.fill_rect(Rect2i(side / 4, side / 8, side / 2, side * 3 / 4), Color(0.8f, 0.1f, 0.1f));
  return painting;
}

TEST_F(AssetLoaderTest, RawRecipesStandInForMissingFiles) {
  put_png("assets/raw/hero_4.png", raw_hero(256));
  const auto figure = AssetLoader::hero_art("slyva");
  ASSERT_NE(figure, nullptr);
  // Cleaned at 1024 (the figure 512 x 768 plus the filter's soft edge), trimmed to it plus 8; it fits
  // 900 x 900 as it is.
  EXPECT_NEAR(figure->width(), 528, 12);
  EXPECT_NEAR(figure->height(), 784, 12);
  EXPECT_FALSE(figure->has_mipmaps());
  EXPECT_EQ(figure->image().pixel_rgba(0, 0) & 0xff, 0u) << "the trimmed margin is transparent";
  const auto portrait = AssetLoader::hero_portrait("slyva");
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->size(), engine::Vec2(512, 512));

  Image relic(64, 64, Color::transparent());
  relic.fill_rect(Rect2i(10, 10, 40, 40), Color(0.2f, 0.7f, 0.3f));
  relic.set_pixel(60, 60, Color(1, 1, 1));  // a speck
  put_png("assets/raw/relic_6.png", relic);
  const auto icon = AssetLoader::relic_icon("storm_seed");
  ASSERT_NE(icon, nullptr);
  // 40 + 2 x 4 = 48. Had the speck at (60, 60) survived, the box would run from 6 to the picture's
  // edge at 64 and the icon would be 58 wide.
  EXPECT_EQ(icon->size(), engine::Vec2(48, 48)) << "the figure plus a margin of 4";

  Image arena(100, 50, Color(0.1f, 0.2f, 0.3f));
  put("assets/raw/arena.webp", arena.encode_png());
  ASSERT_NE(AssetLoader::arena_art(), nullptr);
  // The recipe brings the 100 x 50 source to this size, so the result differs plainly from the
  // file itself.
  EXPECT_EQ(AssetLoader::arena_art()->size(), engine::Vec2(1920, 1080));

  put("assets/raw/school_2.png", "broken");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AssetLoader::school_icon("ice"), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("ArtPipeline: cannot load"), std::string::npos);
}

// The green button source: a plate on a flat backdrop.
Image plate() {
  Image source(60, 30, Color(0.9f, 0.9f, 0.9f));
  source.fill_rect(Rect2i(10, 5, 40, 20), Color(0.1f, 0.5f, 0.2f));
  return source;
}

TEST_F(AssetLoaderTest, CutOutsAreMadeOnceAndBakedVariantsStandInForThem) {
  EXPECT_EQ(AssetLoader::green_button(), nullptr);
  EXPECT_TRUE(AssetLoader::is_cached("btn_green"));

  AssetLoader::reset_cache();
  put_png("assets/ui/btn_green.png", plate());
  const auto cut = AssetLoader::green_button();
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->size(), engine::Vec2(40, 20));
  EXPECT_TRUE(cut->has_mipmaps());
  EXPECT_EQ(AssetLoader::green_button(), cut);

  AssetLoader::reset_cache();
  // The header must carry the digest of the stored source, so this relies on encoding plate()
  // again giving the same bytes.
  const std::string source_bytes = plate().encode_png();
  put("assets/ui/btn_green_ready.res",
      BakedCutout::header(Crypto::md5_hex(source_bytes)) + tagged(33, 10).encode_png());
  EXPECT_EQ(AssetLoader::green_button()->width(), 33) << "the baked variant";

  AssetLoader::reset_cache();
  // Both the digest and the picture are bad here, and the loader has to go back to cutting the
  // source.
  put("assets/ui/btn_green_ready.res", "VQRES 1 art_source=x\nnot a picture");
  EXPECT_EQ(AssetLoader::green_button()->width(), 40) << "a baked file that does not load: cut anew";
}

// A baked file is a header line with the version and the source's digest, followed by the PNG
// bytes. The last argument is true for development builds, where an edited source makes its old
// baked file stale. The header itself is demanded in both cases.
TEST(BakedCutout, DevelopmentBuildsAcceptOnlyTheDigestOfTheCurrentSource) {
  const std::string source = "source picture bytes";
  const std::string digest = Crypto::md5_hex(source);
  const std::string baked = BakedCutout::header(digest) + "PNG";
  EXPECT_TRUE(AssetLoader::baked_matches(baked, source, true));
  EXPECT_FALSE(AssetLoader::baked_matches(baked, "changed source", true));
  EXPECT_TRUE(AssetLoader::baked_matches(baked, "changed source", false)) << "other builds take any baked file";
  EXPECT_FALSE(AssetLoader::baked_matches("VQRES 1\nPNG", source, true)) << "no digest";
  EXPECT_FALSE(AssetLoader::baked_matches("PNG bytes only", source, false)) << "no header";

  const auto parsed = BakedCutout::parse(baked);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->art_source, digest);
  EXPECT_EQ(parsed->png, "PNG");
  EXPECT_TRUE(BakedCutout::is_digest(digest));
  // Right length and hexadecimal, but in capitals: digests are compared as text, so only the
  // lower-case form counts.
  EXPECT_FALSE(BakedCutout::is_digest("D41D8CD98F00B204E9800998ECF8427E"));
  EXPECT_FALSE(BakedCutout::parse("VQRES 2 art_source=" + digest + "\n"));
}

class ForgeArtTest : public TempResources {};

TEST_F(ForgeArtTest, OnlyIdentifiersAreLookedUpAndMissingIdsAreTriedAgain) {
  put_png("assets/forge/green.png", tagged(5));
  // The refused id ../forge would lead to exactly this file, so its null answer below comes from
  // the id test and not from a missing picture.
  put_png("assets/forge.png", tagged(5));
  const auto green = ForgeArt::texture("green");
  ASSERT_NE(green, nullptr);
  EXPECT_TRUE(green->has_mipmaps());
  EXPECT_EQ(ForgeArt::texture("green"), green);
  for (const char* refused : {"", "a/b", "a\\b", "../forge", "C:x", "1st", "green.png", "зелёный"}) {
    EXPECT_EQ(ForgeArt::texture(refused), nullptr) << refused;
  }
  EXPECT_EQ(ForgeArt::texture("eclipse"), nullptr);
  put_png("assets/forge/eclipse.png", tagged(8));
  ASSERT_NE(ForgeArt::texture("eclipse"), nullptr) << "a missing id is tested again";
  EXPECT_EQ(ForgeArt::texture("eclipse")->width(), 8);
}

// Needs the widget tree of the GUI fixture, so it sets up the temporary resource root itself. The
// destructor body runs before the folder member is destroyed, so the root and the cache stop
// referring to the folder while it still exists.
class ForgePictureTest : public engine::GuiFixture {
 protected:
  TempFolder folder;
  ForgePictureTest() { KitResources::set_root(folder.path()); }
  ~ForgePictureTest() override {
    KitResources::set_root(KitResources::default_root());
    ForgeArt::reset_cache();
  }
};

// The parent owns the widget and the caller gets a plain pointer. Without a picture the widget
// still takes its place in the layout, and it ignores the mouse so that it does not catch clicks
// meant for controls beneath it.
TEST_F(ForgePictureTest, PictureWidgetsFillTheirAreaEvenWithoutAPicture) {
  engine::TextureRect* picture = ForgeArt::picture(app.root(), "missing", engine::Rect2(10, 20, 64, 32));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->parent(), &app.root());
  EXPECT_EQ(picture->texture(), nullptr);
  EXPECT_EQ(picture->rect(), engine::Rect2(10, 20, 64, 32));
  EXPECT_EQ(picture->mouse_filter(), engine::Control::MouseFilter::ignore);
  EXPECT_EQ(picture->stretch(), engine::TextureRect::Stretch::scale);
}

}  // namespace
}  // namespace velkor
