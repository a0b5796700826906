// Shape checks over the written words of all 24 heroes: every rule the
// screens rely on (lengths in code points, the placeholder, no quotes, the
// advised cards) and the claims that can be checked against the catalog.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "catalog/game_database.h"
#include "core/utf8.h"
#include "screens/hero_notes.h"
#include "screens/hero_quips.h"
#include "screens/hero_stories.h"

namespace velkor {
namespace {

// The advised card of every hero and the school that decides the fallback.
const std::map<std::string_view, std::pair<std::string_view, std::string_view>> ADVISED = {
    {"ignis", {"fire_cinder_step", "fire"}},      {"slyva", {"ice_brittle", "ice"}},
    {"morwen", {"necro_bones", "necro"}},         {"kage", {"shadow_veil", "shadow"}},
    {"aurea", {"light_blessing", "light"}},       {"volt", {"storm_static", "lightning"}},
    {"thrag", {"storm_spark", "lightning"}},      {"bombur", {"storm_conduit", "lightning"}},
    {"elowen", {"light_blessing", "light"}},      {"vlad", {"blood_berserk", "blood"}},
    {"rune", {"tactics_stance", "tactics"}},      {"pest", {"poison_dart", "poison"}},
    {"lyra", {"storm_orb", "lightning"}},         {"orin", {"tactics_shield_bash", "tactics"}},
    {"saira", {"shadow_dance", "shadow"}},        {"bran", {"tactics_counter", "tactics"}},
    {"nima", {"poison_plague_bomb", "poison"}},   {"eid", {"velkor_bolt", "velkor"}},
    {"solan", {"fire_cinder_step", "fire"}},      {"vesna", {"storm_conduit", "lightning"}},
    {"selene", {"necro_chorus", "necro"}},        {"ragnar", {"light_halo", "light"}},
    {"iskra", {"fire_anvil", "fire"}},            {"nyxar", {"shadow_dance", "shadow"}},
};

size_t cp(std::string_view text) { return Utf8::length(text); }

// Both ends are allowed. Bytes would mislead here: a Cyrillic letter takes two in UTF-8, so 40
// letters fill 80 bytes but count as 40.
bool count_between(std::string_view text, size_t low, size_t high) {
  const size_t n = cp(text);
  return n >= low && n <= high;
}

// Matches do not overlap, since each search starts after the last one. The part must not be empty,
// because its length is the step forward.
size_t occurrences(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A printf-style field ("%s", "%d", "%.1f", "%%"); a plain "20%" is a number.
bool has_placeholder(std::string_view text) {
  // In "20% урона" a space follows the sign, so it is no field; "%.1f" is caught by its dot and
  // digit, "%%" by its second sign. A sign at the very end leaves next empty, so that is tested
  // before next[0] is read.
  for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    const std::string_view next = text.substr(at + 1, 2);
    if (!next.empty() && std::string_view("sdf%").find(next[0]) != std::string_view::npos) return true;
    if (next.size() == 2 && next[0] == '.' && next[1] >= '0' && next[1] <= '9') return true;
  }
  return false;
}

bool has_quotes(std::string_view text) {
  // The marks are strings and not chars, because the typographic ones take several bytes in UTF-8.
  for (std::string_view mark : {"\"", "«", "»", "„", "“", "”", "'"}) {
    if (text.find(mark) != std::string_view::npos) return true;
  }
  return false;
}

// Valid UTF-8 with Cyrillic letters: written in Russian.
bool russian(std::string_view text) {
  // Validity comes first so that only well-formed text is decoded. One letter from А to я is
  // enough, so a line with Latin words in it still passes; ё lies outside the range and does not
  // count by itself.
  if (!Utf8::is_valid(text)) return false;
  for (char32_t c : Utf8::decode(text)) {
    if (c >= 0x0410 && c <= 0x044F) return true;
  }
  return false;
}

// A sentence ends the text and none ends inside it ("…" counts as an end).
bool one_sentence(std::string_view text) {
  // Calling back() on an empty view is undefined, so empty text has to leave first.
  if (text.empty()) return false;
  // Each mark is looked for with a space after it, so a decimal such as 2.5 does not count as the
  // end of a sentence.
  for (std::string_view inner : {". ", "! ", "? "}) {
    if (text.find(inner) != std::string_view::npos) return false;
  }
  return text.back() == '.' || text.back() == '!' || text.back() == '?';
}

// Index i must mean the same hero in all three tables, so a new hero goes into each of them at its
// place in HERO_ORDER.
TEST(HeroWordsContentTest, EveryTableFollowsTheHeroOrder) {
  ASSERT_EQ(HeroNotes::NOTES.size(), GameDatabase::HERO_ORDER.size());
  for (size_t i = 0; i < GameDatabase::HERO_ORDER.size(); ++i) {
    EXPECT_EQ(HeroNotes::NOTES[i].id, GameDatabase::HERO_ORDER[i]);
    EXPECT_EQ(HeroStories::ENTRIES[i].id, GameDatabase::HERO_ORDER[i]);
    EXPECT_EQ(HeroQuips::LINES[i].id, GameDatabase::HERO_ORDER[i]);
  }
}

TEST(HeroWordsContentTest, NotesKeepTheirShape) {
  // Counts the heroes whose strength mentions level 3; the check after the loop wants at least 13.
  int with_level_three = 0;
  for (const HeroNotes::Row& row : HeroNotes::NOTES) {
    SCOPED_TRACE(std::string(row.id));
    EXPECT_TRUE(count_between(row.strength, 70, 88)) << cp(row.strength) << " " << row.strength;
    EXPECT_TRUE(count_between(row.upgrade, 49, 75)) << cp(row.upgrade) << " " << row.upgrade;
    EXPECT_TRUE(count_between(row.fallback, 64, 84)) << cp(row.fallback) << " " << row.fallback;
    EXPECT_TRUE(count_between(row.quip, 28, 45)) << cp(row.quip) << " " << row.quip;
    // The card's name goes in guillemets, once; nothing else is a format.
    EXPECT_EQ(occurrences(row.upgrade, "%s"), 1u);
    EXPECT_EQ(occurrences(row.upgrade, "«%s»"), 1u);
    // The one allowed %s is cut out, two bytes long, so has_placeholder reports only a field that
    // should not be there.
    std::string rest(row.upgrade);
    if (const size_t at = rest.find("%s"); at != std::string::npos) rest.erase(at, 2);
    EXPECT_FALSE(has_placeholder(rest)) << row.upgrade;
    for (std::string_view text : {row.strength, row.fallback, row.quip}) {
      EXPECT_FALSE(has_placeholder(text)) << text;
    }
    EXPECT_FALSE(has_quotes(row.quip)) << row.quip;
    EXPECT_FALSE(has_quotes(row.strength)) << row.strength;
    // The fallback may quote a name, but needs as many closing marks as opening ones; their order
    // is not checked.
    EXPECT_EQ(occurrences(row.fallback, "«"), occurrences(row.fallback, "»")) << row.fallback;
    for (std::string_view text : {row.strength, row.upgrade, row.fallback, row.quip}) EXPECT_TRUE(russian(text));
    if (row.strength.find("С 3-го уровня") != std::string_view::npos) ++with_level_three;

    // ADVISED repeats the card ids by hand, so changing a hero's advice means changing both
    // tables. The card must be known to exist before its school is read, hence the ASSERT on
    // has_skill.
    const auto advised = ADVISED.find(row.id);
    ASSERT_NE(advised, ADVISED.end());
    EXPECT_EQ(row.card, advised->second.first);
    ASSERT_TRUE(GameDatabase::has_skill(row.card));
    EXPECT_EQ(GameDatabase::skill(row.card).school, advised->second.second);
  }
  // Most strengths add what the passive gains from level 3.
  EXPECT_GT(with_level_three, 12);
}

TEST(HeroWordsContentTest, StoriesAreOneSentenceAndShort) {
  for (const HeroStories::Entry& entry : HeroStories::ENTRIES) {
    // Names the hero in each failure, since some checks below print no text of their own.
    SCOPED_TRACE(std::string(entry.id));
    EXPECT_TRUE(count_between(entry.story, 43, 67)) << cp(entry.story) << " " << entry.story;
    EXPECT_TRUE(count_between(entry.strength, 35, 73)) << cp(entry.strength) << " " << entry.strength;
    EXPECT_TRUE(one_sentence(entry.story)) << entry.story;
    EXPECT_TRUE(one_sentence(entry.strength)) << entry.strength;
    EXPECT_FALSE(has_quotes(entry.story));
    EXPECT_EQ(entry.strength.find("3-го"), std::string_view::npos) << "no level-3 detail";
    EXPECT_TRUE(russian(entry.story));
    EXPECT_TRUE(russian(entry.strength));
    // The short strength is not the note's strength again.
    EXPECT_NE(entry.strength, HeroNotes::row(entry.id)->strength);
  }
}

TEST(HeroWordsContentTest, LinesCoverSixEventsTwiceForEveryHero) {
  size_t total = 0;
  size_t count = 0;
  for (const HeroQuips::Row& row : HeroQuips::LINES) {
    SCOPED_TRACE(std::string(row.id));
    // Created anew for each hero: one hero may not say a line twice, while two heroes may share
    // one.
    std::set<std::string_view> seen;
    for (const HeroQuips::Pair& pair : row.lines) {
      for (std::string_view line : pair) {
        EXPECT_TRUE(count_between(line, 17, 34)) << cp(line) << " " << line;
        EXPECT_FALSE(has_quotes(line)) << line;
        EXPECT_FALSE(has_placeholder(line)) << line;
        EXPECT_TRUE(russian(line)) << line;
        EXPECT_TRUE(seen.insert(line).second) << "said twice: " << line;
        total += cp(line);
        ++count;
      }
    }
    // An "ult" line names the hero's own ultimate.
    const std::string& ult = GameDatabase::hero(row.id).ult.name;
    // A name without a space is kept whole, because find then gives npos. The word must appear
    // exactly as the catalog spells it, but one of the two lines is enough.
    const std::string first_word = ult.substr(0, ult.find(' '));
    // The last of the six pairs holds the ultimate's lines, so the order of events in the table
    // matters here.
    const HeroQuips::Pair& ult_lines = row.lines[5];
    EXPECT_TRUE(ult_lines[0].find(first_word) != std::string_view::npos ||
                ult_lines[1].find(first_word) != std::string_view::npos)
        << ult;
  }
  // 24 heroes × 6 events × 2 lines = 288.
  EXPECT_EQ(count, 288u);
  // With 288 lines the bounds keep the total between 7200 and 8352 code points. Lengthening many
  // lines can fail here even while each stays within 17 to 34.
  const double average = static_cast<double>(total) / static_cast<double>(count);
  EXPECT_GT(average, 25.0);
  EXPECT_LT(average, 29.0);
}

}  // namespace
}  // namespace velkor
