/*
 * Checks how a player's name is cleaned, shown, shortened, tagged when it clashes with another,
 * and stored in the profile file. The same text rules are then followed into the battle engine and
 * the game session, which must reach the same names by their own routes. Names are mostly
 * Cyrillic, so lengths count characters and not bytes. The file tests also require that a profile
 * which can't be read stays byte for byte as it was.
 */
#include "run/player_profile.h"

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "core/utf8.h"
#include "run/game_session.h"

namespace velkor {
namespace {

TEST(PlayerProfileTest, CleanNameCases) {
  // A tab vanishes without leaving a space, while a run of spaces shrinks to one. The cut comes at
  // fourteen characters and is trimmed afterwards: "abcdefghijklm nopq" is cut to thirteen letters
  // and a space, and the space then goes. Text with nothing usable left becomes the default name.
  const std::pair<const char*, const char*> cases[] = {
      {"", "Странник"},
      {"    ", "Странник"},
      {"!!!@@@###", "Странник"},
      {"  Вася   Пупкин  ", "Вася Пупкин"},
      {"  a_b.c-9  ", "a_b.c-9"},
      {"Ан\tна", "Анна"},
      {"Ёжик🙂", "Ёжик"},
      {"Αθηνά", "Αθηνά"},
      {"李小龙", "Странник"},
      {"abcdefghijklmnopqrst", "abcdefghijklmn"},
      {"abcdefghijklm nopq", "abcdefghijklm"},
      {"Дмитрий\xff", "Дмитрий"},
  };
  for (const auto& [raw, expected] : cases) {
    SCOPED_TRACE(raw);
    const std::string cleaned = PlayerProfile::clean_name(raw);
    EXPECT_EQ(cleaned, expected);
    EXPECT_LE(Utf8::length(cleaned), PlayerProfile::MAX_LENGTH);
    EXPECT_EQ(PlayerProfile::clean_name(cleaned), cleaned);  // clean input stays as it is
  }
}

TEST(PlayerProfileTest, DisplayNameCases) {
  struct Case {
    const char* row;
    int limit;
    const char* expected;
  };
  // A limit of 0 means no cut, and otherwise the limit includes the ellipsis and the tag. With
  // limit 5, " #2" takes three places and "…" one, so a single letter of "Ива" remains. A blank
  // name gives way to hero_name, but a name key that is present, even if empty, keeps nick from
  // being used.
  const Case cases[] = {
      {R"({"name": "Ива", "nick_tag": "2"})", 0, "Ива #2"},
      {R"({"name": "Ива", "nick_tag": "2"})", 5, "И… #2"},
      {R"({"name": "Ива", "nick_tag": "2"})", 2, "И… #2"},  // the tag is never cut
      {R"({"name": "Александра", "nick_tag": ""})", 6, "Алекс…"},
      {R"({"name": "Ал   ександра"})", 4, "Ал…"},  // trimmed at the cut
      {R"({"hero_name": "Игнис"})", 0, "Игнис"},
      {R"({"hero_name": " Игнис Огненный"})", 6, " Игни…"},  // a hero name as it stands, cut at its end only
      {R"({"name": "  ", "hero_name": "Игнис"})", 0, "Игнис"},
      {R"({"name": "", "nick": "ignored"})", 0, "Странник"},
      {R"({"nick": "  Lara "})", 0, "Lara"},
      {R"({"player_nickname": "Гость"})", 0, "Гость"},
      {R"({"name": 42})", 0, "42"},
      {R"({})", 0, "Странник"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(PlayerProfile::display_name(Value::parse(c.row), c.limit), c.expected);
  }
}

// The battle shows a side's name itself; both must agree where a name exists.
TEST(PlayerProfileTest, BattleSideNamesAgreeWithDisplayName) {
  // The row built below has no hero_name, so for a blank name without a tag the battle must also
  // arrive at the default player name and not at the hero's.
  const std::pair<const char*, const char*> cases[] = {
      {"Ива", ""}, {"  Ива  ", "2"}, {"Борис Б", "7"}, {"", ""}, {"   ", "3"}};
  for (const auto& [name, tag] : cases) {
    SCOPED_TRACE(name);
    Participant a;
    a.id = 0;
    a.name = name;
    a.hero_id = "ignis";
    if (*tag) a.nick_tag = tag;
    Participant b;
    b.id = 1;
    b.hero_id = "volt";
    BattleEngine engine;
    engine.configure(a, b, std::vector<std::string>{}, 5, 1);
    Value row = make_dict();
    row["name"] = name;
    if (*tag) row["nick_tag"] = tag;
    // The engine may put either participant on side 0, so the side is found by its participant id.
    const auto& side = engine.sides[0].participant_id == 0 ? engine.sides[0] : engine.sides[1];
    EXPECT_EQ(side.display_name, PlayerProfile::display_name(row));
  }
}

TEST(PlayerProfileTest, MarkDuplicatesTagsEqualNamesIgnoringCase) {
  // The first row starts with an outdated tag "9", which must be replaced and not kept.
  Value rows = Value::parse(R"([{"name": "Ёжик", "nick_tag": "9"}, {"name": "ёжик"}, {"name": "Барсук"}])");
  PlayerProfile::mark_duplicates(rows);
  EXPECT_EQ(rows[0]["nick_tag"], "1");
  EXPECT_EQ(rows[1]["nick_tag"], "2");
  EXPECT_FALSE(rows[2].contains("nick_tag"));

  // Once the names differ, marking again removes the tags it set before. It therefore has to be
  // run again after a rename.
  rows[1]["name"] = "Сова";
  PlayerProfile::mark_duplicates(rows);
  for (const Value& row : rows) EXPECT_FALSE(row.contains("nick_tag"));
}

TEST(PlayerProfileTest, AccountTagsComeFromPublicTags) {
  const std::string tag = PlayerProfile::public_tag("account-1");
  ASSERT_EQ(tag.size(), 10u);
  EXPECT_EQ(tag.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(PlayerProfile::TAG_NAMESPACE.size(), 14u);

  const Value accounts = Value::parse(R"({"k1": {"nick": "Лис"}, "k2": {"nick": "лис"}, "k3": {"nick": "Волк"}})");
  // These tags come from the account key, as the first three digits of its public tag, and not
  // from the position in the list. Names are compared without regard to case but shown as each
  // account wrote them.
  const auto names = PlayerProfile::roster_names({"k1", "k2", "k3"}, accounts);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "Лис #" + PlayerProfile::public_tag("k1").substr(0, 3));
  EXPECT_EQ(names[1], "лис #" + PlayerProfile::public_tag("k2").substr(0, 3));
  EXPECT_EQ(names[2], "Волк");
}

TEST(PlayerProfileTest, FittedShortensUntilItFits) {
  const Value row = Value::parse(R"({"name": "Александра", "nick_tag": "3"})");
  // Every character counts as 10 wide, so a width of 80 holds eight: "> " takes two, "Ал" two, "…"
  // one and " #3" three. The prefix counts towards the width, and a width of 0 means no limit.
  const auto per_char = [](std::string_view text) { return 10.0 * static_cast<double>(Utf8::length(text)); };
  EXPECT_EQ(PlayerProfile::fitted(row, 0, per_char, "> "), "> Александра #3");
  EXPECT_EQ(PlayerProfile::fitted(row, 80, per_char, "> "), "> Ал… #3");
  // Never below the first letter, the ellipsis and the tag.
  EXPECT_EQ(PlayerProfile::fitted(row, 1, per_char), "А… #3");
}

TEST(PlayerProfileTest, NicknameFile) {
  TempFolder folder;
  const auto file = folder.file("save_data.json");
  EXPECT_EQ(PlayerProfile::nickname(file), "Странник");
  // Clearing a nickname that was never stored succeeds and must not create the file.
  EXPECT_EQ(PlayerProfile::clear_nickname(file), Error::ok);
  EXPECT_FALSE(FileIO::exists(file));

  ASSERT_EQ(PlayerProfile::save_nickname("  Маша!! ", file), Error::ok);
  EXPECT_EQ(PlayerProfile::read_profile(file), Value::parse(R"({"player_nickname": "Маша"})"));
  EXPECT_NE(read_bytes(file).find("\n\t\"player_nickname\""), std::string::npos);

  // Saving and clearing touch just the nickname key, so the volume another writer stored has to
  // survive both.
  write_bytes(file, R"({"player_nickname": "Маша", "volume": 3})");
  ASSERT_EQ(PlayerProfile::save_nickname("Петя", file), Error::ok);
  EXPECT_EQ(PlayerProfile::read_profile(file), Value::parse(R"({"player_nickname": "Петя", "volume": 3})"));
  ASSERT_EQ(PlayerProfile::clear_nickname(file), Error::ok);
  EXPECT_EQ(PlayerProfile::read_profile(file), Value::parse(R"({"volume": 3})"));

  // Any text that reads as an empty record may be replaced.
  for (const char* empty : {" {} \n", "{ }", "{\n\t\n}"}) {
    SCOPED_TRACE(empty);
    write_bytes(file, empty);
    EXPECT_EQ(PlayerProfile::save_nickname("Оля", file), Error::ok);
    EXPECT_EQ(PlayerProfile::nickname(file), "Оля");
  }
}

TEST(PlayerProfileTest, UnreadableProfileIsNeverOverwritten) {
  TempFolder folder;
  const auto file = folder.file("save_data.json");
  // The record itself is valid JSON. Only the padding, which takes the file past MAX_BYTES, makes
  // it unreadable.
  const std::string oversized = R"({"player_nickname": "Маша"})" + std::string(PlayerProfile::MAX_BYTES, ' ');
  // A file of zero bytes counts as corrupt, unlike a missing file, which a save may create.
  // Reading the nickname still gives the default name in each case.
  for (const std::string& content : {std::string("[1, 2]"), std::string(), std::string("{broken"), oversized}) {
    SCOPED_TRACE(content.substr(0, 20));
    write_bytes(file, content);
    EXPECT_EQ(PlayerProfile::save_nickname("Петя", file), Error::corrupt_file);
    EXPECT_EQ(read_bytes(file), content);
    EXPECT_EQ(PlayerProfile::nickname(file), "Странник");
  }
}

TEST(PlayerProfileTest, SessionNamesUseTheProfileRules) {
  GameSession session;
  session.setup_new_run(3, "  Ёж\tик  ");
  EXPECT_EQ(session.player_nickname, "Ёжик");
  // The clash is made after setup and before start_run, so the tags checked below must take the
  // changed name into account.
  session.participants[2].name = "ЁЖИК";
  session.start_run("ignis");
  // The tag is the seat's index plus one and not a running count among the equal names, so seats 0
  // and 2 get 1 and 3.
  EXPECT_EQ(session.participants[0].nick_tag, "1");
  EXPECT_EQ(session.participants[2].nick_tag, "3");
  EXPECT_FALSE(session.participants[1].nick_tag.has_value());
}

}  // namespace
}  // namespace velkor
