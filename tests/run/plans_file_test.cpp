/*
 * Checks the plan, hint and unlock settings that PlansFile keeps together in one settings file:
 * which stored values survive loading, what a missing or damaged file yields, and how separate
 * saves share the file. The filtering test fills a SettingsFile in memory, while the others go
 * through a file in the fixture's own temporary folder. Saves are judged by reading the file
 * again, so the checks see what was stored and not just what a caller's copy holds.
 */
#include "run/plans_file.h"

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/temp_folder.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

class PlansFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder.file("plans.cfg");
};

TEST_F(PlansFileTest, TheLoadRulesKeepNineDistinctKnownCardsAndOnlyAKnownPin) {
  std::vector<std::string> known;
  for (std::string_view school : GameDatabase::SCHOOL_ORDER) {
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      if (known.size() < 11) known.push_back(id);
    }
  }
  ASSERT_EQ(known.size(), 11u);
  // Fourteen entries go in. The unknown id, the repeat of known[0] and the number 7 are dropped,
  // which leaves eleven, and the limit then keeps known[0] to known[8] in their stored order.
  Value cards = make_array();
  cards.push_back(known[0]);
  cards.push_back("no_such_card");
  cards.push_back(known[0]);
  cards.push_back(7);
  for (std::size_t i = 1; i < known.size(); ++i) cards.push_back(known[i]);
  SettingsFile prefs;
  ASSERT_EQ(prefs.set("plan", "cards", cards), Error::ok);

  struct Case {
    Value target;
    std::string pin;
  };
  const std::string combo = GameDatabase::recipe_ids().back();
  // An unknown or non-string target reads as an empty pin, and the card list must come out the
  // same in all three cases.
  for (const Case& c : {Case{combo, combo}, Case{"no_such_combo", ""}, Case{3, ""}}) {
    ASSERT_EQ(prefs.set("plan", "target", c.target), Error::ok);
    const PlansFile::Plan plan = PlansFile::plan(prefs);
    EXPECT_EQ(plan.target, c.pin);
    EXPECT_EQ(plan.cards, std::vector<std::string>(known.begin(), known.begin() + 9));
  }
}

TEST_F(PlansFileTest, AMissingOrUnreadableFileGivesTheDefaults) {
  // The empty string stands for no file at all, as nothing is written for it. It has to come
  // first, because the later passes leave a file behind.
  for (const char* content : {"", "[plan\ncards=[", "\xff\xfe"}) {
    if (*content != '\0') write_bytes(file, content);
    const SettingsFile prefs = PlansFile::read(file);
    EXPECT_TRUE(PlansFile::plan(prefs).cards.empty());
    EXPECT_EQ(PlansFile::plan(prefs).target, "");
    EXPECT_TRUE(PlansFile::hints(prefs));
    EXPECT_FALSE(PlansFile::unlocked(prefs, "balance").has_value());
  }
}

TEST_F(PlansFileTest, EachSaveWritesOnlyItsOwnKeysOverWhatAnotherWriterStored) {
  // This copy is loaded before the unlock is stored, so it doesn't hold it. Were a save to write
  // the whole copy back, the unlock level 2 would be lost.
  SettingsFile mine = PlansFile::read(file);  // a guide's copy, loaded early
  const std::string combo = GameDatabase::recipe_ids().front();
  ASSERT_EQ(PlansFile::save_unlocked(combo, 2, file), Error::ok);  // a duel recorded meanwhile
  ASSERT_EQ(PlansFile::save_hints(false, file, &mine), Error::ok);
  PlansFile::Plan plan;
  plan.cards = {GameDatabase::skills_for_school("fire").front()};
  plan.target = combo;
  ASSERT_EQ(PlansFile::save_plan(plan, file, &mine), Error::ok);

  const SettingsFile stored = PlansFile::read(file);
  EXPECT_EQ(PlansFile::unlocked(stored, combo), 2);
  EXPECT_FALSE(PlansFile::hints(stored));
  EXPECT_EQ(PlansFile::plan(stored).cards, plan.cards);
  EXPECT_EQ(PlansFile::plan(stored).target, combo);
  EXPECT_FALSE(PlansFile::hints(mine)) << "the caller's copy follows its own saves";
}

TEST_F(PlansFileTest, AnUnreadableFileIsKeptAsideByTheNextSave) {
  write_bytes(file, "[plan\n");
  ASSERT_EQ(PlansFile::save_hints(true, file), Error::ok);
  EXPECT_EQ(read_bytes(FileIO::bad_copy_path(file)), "[plan\n");
  EXPECT_TRUE(PlansFile::hints(PlansFile::read(file)));
}

}  // namespace
}  // namespace velkor
