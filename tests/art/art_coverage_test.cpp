// Every file name the game's picture look-ups can ask for is written by the
// manifest, and the manifest writes nothing that no look-up asks for. The names
// come from the code's own tables where they exist (seals, schools, relics,
// evolutions) and otherwise from the look-ups' fixed lists below.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/art_test_support.h"
#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"
#include "kit/asset_loader.h"
#include "run/game_session.h"
#include "run/seasons.h"

namespace velkor {
namespace {

// Relic id -> picture number, as the relic look-up numbers its pictures; 18 and
// 19 are the two top quarters of the treasure sheet. The four drawn artifacts
// have no picture.
const AssetLoader::Table<int>& relic_pictures() { return AssetLoader::RELIC_ART_INDEX; }
// These ids excuse a catalog relic from having a picture number. Each must still exist in the
// catalog, so a relic removed there has to be removed here as well.
const std::set<std::string> kDrawnArtifacts = {"hourglass", "moon_mirror", "griffin_egg", "lead_pendulum"};

// Pictures whose names follow no pattern. The two world atlases and the treasure sheet belong here
// as whole files, because their cells are not outputs of their own. A new picture with a fixed
// name needs an entry, or the coverage test reports that no look-up asks for it.
const std::vector<std::string> kFixedNames = {
    "assets/bg/observatory.png",       "assets/bg/colosseum130.png",     "assets/bg/shop_table.png",
    "assets/bg/arena.png",             "assets/bg/world0.png",           "assets/bg/world1.png",
    "assets/observatory/amber.png",    "assets/observatory/midnight.png", "assets/observatory/moon.png",
    "assets/observatory/star.png",     "assets/observatory/orbit.png",   "assets/observatory/hall.webp",
    "assets/season189/arena.webp",     "assets/season189/duel.webp",     "assets/ui/card_frame.png",
    "assets/ui/skill_card_split.png",  "assets/ui/btn_green.png",        "assets/ui/purchase_star.png",
    "assets/ui/scroll_bg.png",         "assets/ui/source_drop.png",      "assets/ui/sunset_192.png",
    "assets/ui/urgency_arrow_195.png", "assets/ui/banner_shield.png",    "assets/relics/treasures198.png", "assets/awakening/observatory.png"};
// Each id becomes a file in assets/forge, the folder that also holds the seals' pictures.
const std::vector<std::string> kForgeIds = {"common", "rare",   "epic",   "legendary", "blue",    "green",
                                            "red",    "book",   "duel",   "squad",     "stars",   "season",
                                            "clan",   "settings", "divider", "portrait", "health", "mana"};
const std::vector<std::string> kMarks = {"heal", "shield", "poison", "control", "aid", "intent"};
// The evolution art keys the catalog may name, and the accents of the arena.
const std::vector<std::string> kAwakeningKeys = {"fire",   "meteor", "ice",  "blade", "poison",   "spirit", "shadow",
                                                 "shield", "storm",  "velkor", "heal", "blood", "critical", "shock",
                                                 "triumph"};
// Each kind becomes assets/grand/<kind>.png, so the spelling here must match the manifest's output
// name exactly.
const std::vector<std::string> kGrandKinds = {"aegis", "arrow",  "blood",   "bolt",    "cage",   "clock",
                                              "cobra", "comet",  "cracks",  "dragon",  "eclipse", "geyser",
                                              "glacier", "leaves", "meteor", "phoenix", "pillar", "raven",
                                              "skull", "slash",  "solar",   "star",    "void",   "wolf"};

// Builds the full list the manifest is held against. Names go into a set, so an id that reaches
// the same folder from two sources asks for one file, and relics that share a number share one
// picture.
std::set<std::string> expected_names() {
  std::set<std::string> names(kFixedNames.begin(), kFixedNames.end());
  for (const SealRecord& seal : GameSession::SEALS) names.insert("assets/forge/" + std::string(seal.id) + ".png");
  for (const std::string& id : kForgeIds) names.insert("assets/forge/" + id + ".png");
  // School icons count from 1 but the invocations on the next line count from 0. With three
  // schools that would be school_1 to school_3 and invocation_0 to invocation_2, so the two loops
  // cannot share their bounds.
  for (size_t n = 1; n <= GameDatabase::SCHOOL_ORDER.size(); ++n) names.insert("assets/icons/school_" + std::to_string(n) + ".png");
  for (size_t n = 0; n < GameDatabase::SCHOOL_ORDER.size(); ++n) names.insert("assets/schools/invocation_" + std::to_string(n) + ".png");
  for (const auto& [relic, number] : relic_pictures()) {
    // Numbers 18 and 19 have no file of their own: they are cut from treasures198.png, which
    // kFixedNames already asks for.
    if (number < 18) names.insert("assets/relics/relic_" + std::to_string(number) + ".png");
  }
  for (const std::string& id : kMarks) names.insert("assets/marks/" + id + ".png");
  for (const std::string& key : kAwakeningKeys) names.insert("assets/awakening/" + key + ".png");
  for (const std::string& kind : kGrandKinds) names.insert("assets/grand/" + kind + ".png");
  // One number names both the hero's full picture and the portrait, so the two files have to be
  // numbered alike.
  for (const auto& [hero, number] : AssetLoader::HERO_ART_INDEX) {
    names.insert("assets/heroes/hero_" + std::to_string(number) + ".png");
    names.insert("assets/portraits/hero_" + std::to_string(number) + ".png");
  }
  // These pictures are named by the hero's id, unlike the numbered ones above.
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    names.insert("assets/heroes/under_" + std::string(hero) + ".png");
  }
  // The familiar's picture takes the number of its hero, so renumbering a hero renames this file
  // too.
  for (const char* hero : {"selene", "ragnar", "iskra"}) {
    names.insert("assets/heroes/familiar_" + std::to_string(AssetLoader::HERO_ART_INDEX.at(hero)) + ".png");
  }
  // The season page's crests by league tier and its profile frames by id.
  for (size_t tier = 0; tier < Seasons::LEAGUES.size(); ++tier) names.insert("assets/leagues/" + std::to_string(tier) + ".png");
  for (std::string_view frame : Seasons::FRAMES) names.insert("assets/frames/" + std::string(frame) + ".png");
  for (const char* sheet : {"champions130", "adepts", "friends0130", "friends1130", "friends2130"}) {
    names.insert("assets/heroes/" + std::string(sheet) + ".png");
  }
  return names;
}

// Compares the two sets of names in both directions. The checks are not fatal, so one run lists
// every missing and every surplus picture. Cells are not among outputs(), which is why no stage or
// treasure source appears on either side.
TEST(ArtCoverage, EveryLookedUpNameIsWrittenAndNothingElse) {
  const std::set<std::string> expected = expected_names();
  const std::vector<std::string> written = art_test::manifest().outputs();
  const std::set<std::string> produced(written.begin(), written.end());
  for (const std::string& name : expected) EXPECT_TRUE(produced.contains(name)) << "no picture for " << name;
  for (const std::string& name : produced) EXPECT_TRUE(expected.contains(name)) << "no look-up asks for " << name;
}

// Goes both ways: a catalog relic needs a picture number or a place among the drawn ones, and
// neither table may name a relic the catalog lacks. Numbers run from 1 to 19, the last two being
// the treasure quarters.
TEST(ArtCoverage, EveryCatalogRelicHasAPictureNumberOrIsDrawn) {
  std::set<std::string> catalog;
  for (const RelicRecord& relic : GameDatabase::relics()) {
    catalog.insert(relic.id);
    EXPECT_TRUE(relic_pictures().contains(relic.id) || kDrawnArtifacts.contains(relic.id))
        << relic.id << " has neither a picture nor a drawing";
  }
  for (const auto& [relic, number] : relic_pictures()) {
    EXPECT_TRUE(catalog.contains(relic)) << relic << " is not a catalog relic";
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 19);
  }
  for (const std::string& relic : kDrawnArtifacts) EXPECT_TRUE(catalog.contains(relic)) << relic;
}

// Reads the keys from the catalog itself and not from kAwakeningKeys. A new evolution key
// therefore needs a manifest entry for this test and a place in kAwakeningKeys for the coverage
// test.
TEST(ArtCoverage, EveryEvolutionArtKeyHasAPicture) {
  const std::vector<std::string> written = art_test::manifest().outputs();
  for (const UltimatePaths::HeroEvolutions& row : UltimatePaths::paths()) {
    for (const UltimateEvolution& evolution : row.evolutions) {
      const std::string name = "assets/awakening/" + evolution.icon + ".png";
      EXPECT_NE(std::find(written.begin(), written.end(), name), written.end()) << row.hero << ": " << name;
    }
  }
}

TEST(ArtCoverage, StagesSitInTheirAtlasCells) {
  // Stage k: atlas k / 4, column k % 2, row (k % 4) / 2 of a 2 x 2 grid of equal cells.
  constexpr int kStages = 8;
  // Stage 6, for example, is in world1.png at column 6 % 2 = 0 and row (6 % 4) / 2 = 1, so its
  // corner is (0, ch). Stage 5 is in the same atlas at (cw, 0).
  for (int k = 0; k < kStages; ++k) {
    const std::string atlas = "assets/bg/world" + std::to_string(k / 4) + ".png";
    const ArtEntry* sheet = art_test::manifest().output(atlas);
    // Fatal, because the sheet's size is read next and output() returns null for an unknown name.
    ASSERT_NE(sheet, nullptr) << atlas;
    const int cw = sheet->width / 2;
    const int ch = sheet->height / 2;
    const auto cells = art_test::manifest().cells(atlas);
    // Eight stages over two atlases leave no spare cell, so an extra one is an error even if all
    // the stages are found.
    EXPECT_EQ(cells.size(), 4u) << atlas;
    const std::string source = "bg/stage_" + std::to_string(k) + ".svg";
    // The cell is found by its source, so the order of the manifest's lines does not matter here.
    const auto cell = std::find_if(cells.begin(), cells.end(), [&](const ArtEntry* c) { return c->source == source; });
    ASSERT_NE(cell, cells.end()) << "stage " << k << " has no cell in " << atlas;
    EXPECT_EQ((*cell)->at, engine::Vec2i((k % 2) * cw, ((k % 4) / 2) * ch)) << "stage " << k;
    EXPECT_EQ((*cell)->width, cw);
    EXPECT_EQ((*cell)->height, ch);
  }
}

// Only the upper half of the sheet is used: two cells, each half as wide and half as high as the
// sheet.
TEST(ArtCoverage, TreasurePicturesAreTheTopQuartersOfTheirSheet) {
  const ArtEntry* sheet = art_test::manifest().output("assets/relics/treasures198.png");
  ASSERT_NE(sheet, nullptr);
  const auto cells = art_test::manifest().cells(sheet->name);
  // Fatal, because the cells are read by index below. cells() keeps the manifest's order, so
  // treasure 18 has to be listed before treasure 19.
  ASSERT_EQ(cells.size(), 2u);
  const int half_w = sheet->width / 2;
  const int half_h = sheet->height / 2;
  EXPECT_EQ(cells[0]->source, "relics/treasure_18.svg");
  EXPECT_EQ(cells[0]->at, engine::Vec2i(0, 0));
  EXPECT_EQ(cells[1]->source, "relics/treasure_19.svg");
  EXPECT_EQ(cells[1]->at, engine::Vec2i(half_w, 0));
  for (const ArtEntry* cell : cells) {
    EXPECT_EQ(cell->width, half_w) << cell->source;
    EXPECT_EQ(cell->height, half_h) << cell->source;
  }
}

}  // namespace
}  // namespace velkor
