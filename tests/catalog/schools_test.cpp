/*
 * Checks the ten schools: their records, the answers for unknown keys, the tiers reached by card
 * count and the exact wording of some texts. A count is first turned into a tier level by
 * tier_for_count, and that level then picks the record through tier(). Several texts are compared
 * byte for byte, so a change of wording or punctuation in the table needs the same change here.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalog/game_database.h"
#include "core/text_format.h"

namespace velkor {
namespace {

using DB = GameDatabase;

TEST(SchoolsTest, TableFollowsSchoolOrderWithCompleteRecords) {
  const auto& schools = DB::schools();
  ASSERT_EQ(schools.size(), DB::SCHOOL_ORDER.size());
  std::set<std::string> names, shorts;
  for (std::size_t i = 0; i < schools.size(); ++i) {
    const SchoolRecord& school = schools[i];
    EXPECT_EQ(school.id, DB::SCHOOL_ORDER[i]);
    // Loops over pointers to the three colour fields, so one pair of checks serves them all
    // without copying strings.
    for (const std::string* colour : {&school.color, &school.light, &school.dark}) {
      EXPECT_EQ(colour->size(), 7u) << school.id;
      EXPECT_EQ(colour->front(), '#') << school.id;
    }
    EXPECT_FALSE(school.tagline.empty());
    EXPECT_FALSE(school.desc.empty());
    EXPECT_EQ(school.desc.back(), '.') << school.id;
    for (int level : {2, 4, 6}) {
      EXPECT_FALSE(school.tier(level).title.empty()) << school.id << level;
      EXPECT_FALSE(school.tier(level).desc.empty()) << school.id << level;
    }
    names.insert(school.name);
    shorts.insert(school.short_name);
  }
  EXPECT_EQ(names.size(), 10u);
  EXPECT_EQ(shorts.size(), 10u);
}

TEST(SchoolsTest, LookupsAnswerDefaultsForUnknownKeys) {
  struct Case {
    std::string_view key;
    std::string name;
    std::string_view color;
    std::string_view light;
  };
  // An unknown key is echoed as its own name and gets white for both colours. "Fire" counts as
  // unknown because keys are case-sensitive.
  const Case cases[] = {
      {"", "", "#ffffff", "#ffffff"},          {"frost", "frost", "#ffffff", "#ffffff"},
      {"Fire", "Fire", "#ffffff", "#ffffff"},  {"velkor", "Велкора", "#e17bff", "#f6c8ff"},
      {"fire", "Огонь", "#ff7346", "#ffc178"}, {"tactics", "Тактика", "#aebdd1", "#e6eef7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DB::school_name(c.key), c.name) << c.key;
    EXPECT_EQ(DB::school_color(c.key), c.color) << c.key;
    EXPECT_EQ(DB::school_light(c.key), c.light) << c.key;
    // The colour column doubles as the expected answer: white marks an unknown key in these cases,
    // so a known school coloured white could not be listed.
    EXPECT_EQ(DB::has_school(c.key), c.color != "#ffffff") << c.key;
  }
  EXPECT_TRUE(DB::school("storm").id.empty());
}

TEST(SchoolsTest, TierRecordsExistOnlyForTwoFourAndSix) {
  const SchoolRecord& fire = DB::school("fire");
  for (int level : {0, 1, 3, 5, 7, -2}) EXPECT_TRUE(fire.tier(level).title.empty()) << level;
  // Counts round down to the nearest tier: 5 gives 4, 12 stays at 6, and 1 gives 0, for which
  // tier() answers an empty record.
  const std::pair<int, int> counts[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4},
                                        {5, 4}, {6, 6}, {7, 6}, {12, 6}};
  for (const auto& [count, tier] : counts) EXPECT_EQ(SchoolRecord::tier_for_count(count), tier) << count;
  EXPECT_EQ(fire.tier(SchoolRecord::tier_for_count(3)).title, "Искра");
  EXPECT_EQ(fire.tier(SchoolRecord::tier_for_count(5)).title, "Пожар");
  EXPECT_EQ(fire.tier(SchoolRecord::tier_for_count(7)).title, "Инферно");
  EXPECT_EQ(DB::school("blood").tier(6).title, "Багровая ночь");
}

TEST(SchoolsTest, TierTextsStandAsWritten) {
  EXPECT_EQ(DB::school("velkor").tier(2).desc, "+25% восстановления маны и −8% перезарядки навыков.");
  EXPECT_EQ(DB::school("ice").tier(4).desc, "22% шанс заморозить цель на 0,65 сек. при автоатаке.");
  EXPECT_EQ(DB::school("tactics").tier(6).desc, "+25 брони, −15% получаемого урона и 30% ответного урона.");
  // The minus signs are U+2212, never a hyphen before a number.
  for (const SchoolRecord& school : DB::schools()) {
    for (const SchoolTier& tier : school.tiers) {
      // Written as i + 1 < size() because size() - 1 would wrap to a huge number for an empty
      // text.
      for (std::size_t i = 0; i + 1 < tier.desc.size(); ++i) {
        // The cast is needed because bytes of Cyrillic text can be negative as plain char, which
        // std::isdigit does not accept. A hyphen between words passes, since no digit follows it.
        EXPECT_FALSE(tier.desc[i] == '-' && std::isdigit(static_cast<unsigned char>(tier.desc[i + 1])))
            << tier.desc;
      }
    }
  }
}

TEST(SchoolsTest, LivingGuardTextIsBuiltFromItsConstant) {
  EXPECT_EQ(DB::LIVING_GUARD_PERCENT, 25);
  const SchoolTier& guard = DB::school("necro").tier(6);
  EXPECT_EQ(guard.title, "Живая стража");
  EXPECT_EQ(guard.desc, "Два старших духа на старте. Дух с наименьшим HP берёт до " +
                            TextFormat::integer(DB::LIVING_GUARD_PERCENT) + "% прямого урона после щита.");
  // Unlike the text assembled above, this literal does not follow the constant, so a new
  // percentage must be confirmed here too.
  EXPECT_NE(guard.desc.find("до 25% прямого"), std::string::npos);
}

}  // namespace
}  // namespace velkor
