/*
 * Exercises the manifest parser on short inline texts, then holds the source tree's own manifest
 * to rules that span rows and files. The inline texts fix which rows are accepted and how a bad
 * one is reported. The last test compares rows with the SVG files on disk in both directions: the
 * pass over the rows gathers the sources, and the walk over the folders then looks each file up in
 * that set, so the row pass has to come first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "art/art_manifest.h"
#include "art/art_test_support.h"

namespace velkor {
namespace {

TEST(ArtManifest, ParsesPicturesAtlasesCellsAndExtras) {
  const ArtManifest m = ArtManifest::parse(
      "# comment line\n"
      "picture assets/ui/scroll_bg.png ui/scroll_bg.svg 940x1240 png region=161,208,611,840  # trailing\n"
      "picture assets/ui/sunset.png ui/sunset.svg 400x148 png anchor=264,74\n"
      "\n"
      "atlas assets/bg/world0.png - 200x100 png\n"
      "cell assets/bg/world0.png bg/a.svg 100x100 png at=0,0\n"
      "cell assets/bg/world0.png bg/b.svg 100x100 png at=100,0\n");
  ASSERT_TRUE(m.errors().empty()) << m.errors().front();
  // Seven lines give five entries: the comment line and the blank one add none.
  ASSERT_EQ(m.entries().size(), 5u);
  const ArtEntry* scroll = m.output("assets/ui/scroll_bg.png");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->width, 940);
  EXPECT_EQ(scroll->height, 1240);
  ASSERT_TRUE(scroll->region.has_value());
  EXPECT_EQ(scroll->region->position, engine::Vec2i(161, 208));
  EXPECT_EQ(scroll->region->size, engine::Vec2i(611, 840));
  EXPECT_EQ(m.output("assets/ui/sunset.png")->anchor, engine::Vec2i(264, 74));
  const auto cells = m.cells("assets/bg/world0.png");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1]->at, engine::Vec2i(100, 0));
  // The atlas is listed once, although its two cell rows carry the same name.
  EXPECT_EQ(m.outputs(), (std::vector<std::string>{"assets/ui/scroll_bg.png", "assets/ui/sunset.png", "assets/bg/world0.png"}));
}

TEST(ArtManifest, ReportsEveryMalformedRow) {
  const char* bad_rows[] = {
      "picture assets/a.png a.svg 10x10",                  // no format
      "picture assets/a.png a.svg 10by10 png",             // bad size
      "sprite assets/a.png a.svg 10x10 png",               // unknown kind
      "cell assets/w.png c.svg 10x10 png",                 // cell without a place
      "picture assets/a.png a.svg 10x10 png at=1,2",       // a place on a picture
      "picture assets/a.png a.svg 10x10 png region=1,2,3", // short region
      "picture assets/a.png a.svg 10x10 png glow=yes",     // unknown extra
  };
  // Each row is parsed as a text of its own, so a row reported twice cannot make up for one that
  // was missed.
  for (const char* row : bad_rows) {
    const ArtManifest m = ArtManifest::parse(row);
    EXPECT_EQ(m.errors().size(), 1u) << row;
    EXPECT_TRUE(m.entries().empty()) << row;
  }
}

TEST(ArtManifest, TheGamesManifestIsWellFormed) {
  const ArtManifest& m = art_test::manifest();
  for (const std::string& error : m.errors()) ADD_FAILURE() << error;
  ASSERT_FALSE(m.entries().empty());

  std::set<std::string> outputs;
  std::set<std::string> sources;
  for (const ArtEntry& e : m.entries()) {
    EXPECT_GT(e.width, 0) << e.name;
    EXPECT_GT(e.height, 0) << e.name;
    EXPECT_TRUE(e.name.starts_with("assets/")) << e.name;
    EXPECT_TRUE(e.name.ends_with("." + e.format)) << e.name << " is not named for " << e.format;
    // Cells carry their atlas's name, so counting them here would report every atlas as written
    // twice.
    if (e.kind != "cell") {
      EXPECT_TRUE(outputs.insert(e.name).second) << "written twice: " << e.name;
    }
    if (e.kind == "atlas") {
      EXPECT_EQ(e.source, "-") << e.name;
      EXPECT_FALSE(m.cells(e.name).empty()) << "atlas without cells: " << e.name;
      // Skips the source checks: "-" is no file, and a second atlas would count it as a duplicate.
      continue;
    }
    EXPECT_TRUE(sources.insert(e.source).second) << "source used twice: " << e.source;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(VELKOR_ART_SOURCES) / e.source) ||
                std::filesystem::is_regular_file(std::filesystem::path(VELKOR_ART_GENERATED) / e.source))
        << "missing source " << e.source << " (neither in assets/src nor drawn by the build)";
    // output() looks only at picture and atlas rows, so a cell cannot match itself.
    if (e.kind == "cell") {
      EXPECT_NE(m.output(e.name), nullptr) << "cell of no atlas: " << e.source;
    }
  }
  // No picture source lies unused: an SVG that no row renders is a forgotten entry.
  for (const std::filesystem::path root : {VELKOR_ART_SOURCES, VELKOR_ART_GENERATED}) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
      if (!file.is_regular_file() || file.path().extension() != ".svg") continue;
      // The set is searched by exact text, so the path takes the manifest's form, relative with
      // forward slashes: <root>/ui/sunset.svg becomes ui/sunset.svg.
      const std::string relative = std::filesystem::relative(file.path(), root).generic_string();
      if (relative.starts_with("guides/")) continue;  // what the hero pictures are drawn over
      EXPECT_TRUE(sources.contains(relative)) << root.filename() << "/" << relative << " is in no manifest row";
    }
  }
}

}  // namespace
}  // namespace velkor
