/*
 * Tests an ordered store of sections, keys and JSON values, first as text in memory and then as a
 * file on disk. The text tests pin the written format, what the parser accepts and refuses, and
 * that what set() accepts can be read back. The disk tests follow load and save as a pair: load
 * remembers that a path held unreadable content, and the next save to that path first keeps a copy
 * of it. Failed loads and parses must leave the object empty, so several tests start from a filled
 * one.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/settings_file.h"
#include "temp_folder.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// One value of every kind, in an order that no sorting would give.
SettingsFile every_kind() {
  // Doubles as the filled starting state for tests that expect a failed parse or load to clear the
  // object.
  SettingsFile settings;
  // The keys z, a, m are out of alphabetical order on purpose, inside a value as well as between
  // entries.
  const Value dictionary = Value::parse(R"({"z":1,"a":[true,null,{"k":"в"}],"m":2.5})");
  const std::pair<const char*, Value> entries[] = {
      {"zeta", 1},
      {"count", -42},
      {"big", std::numeric_limits<uint64_t>::max()},
      {"whole_real", 1.0},
      {"music_volume", 0.8},
      {"tiny", 1e-300},
      {"negative_zero", -0.0},
      {"muted", false},
      {"on", true},
      {"name", "Игнис"},
      {"tricky", "a \"quote\" \\ ; # [x] key=v\nnext line\ttab"},
      {"symbols", "€ — \xF0\x9F\x94\xA5"},  // three- and four-byte forms
      {"empty", ""},
      {"recent", Value::array({"a", "b"})},
      {"nothing", Value::array()},
      {"extra", dictionary},
      {"blank", Value::object()},
      {"unset", Value()},
  };
  // EXPECT rather than ASSERT, because ASSERT returns nothing and cannot be used in a function
  // that returns a value.
  for (const auto& [key, value] : entries) EXPECT_EQ(settings.set("visual", key, value), Error::ok) << key;
  EXPECT_EQ(settings.set("audio", "master", 0.86), Error::ok);
  EXPECT_EQ(settings.set("local_profiles", "3f2a", Value{{"device", "ab"}, {"nick", "Игнис"}}), Error::ok);
  return settings;
}

// Values compared with their kinds: Value's == takes 1 and 1.0 as equal. A
// parsed whole number that is not negative comes back unsigned, which every
// reader of integers accepts.
std::string kind(const Value& value) {
  // The library's type_name() says "number" for integers and reals alike, so they are told apart
  // first. is_number_integer() is true for signed and unsigned values, which puts both under one
  // name.
  if (value.is_number_float()) return "real";
  if (value.is_number_integer()) return "integer";
  return value.type_name();
}

void expect_same(const SettingsFile& actual, const SettingsFile& expected) {
  // The lists are compared in order, so a changed sequence of sections or keys fails too. ASSERT
  // leaves only this helper; the calling test goes on.
  ASSERT_EQ(actual.sections(), expected.sections());
  for (const std::string& section : expected.sections()) {
    ASSERT_EQ(actual.keys(section), expected.keys(section)) << section;
    for (const std::string& key : expected.keys(section)) {
      // Without a default, an absent key reads as null, which would equal the stored null of
      // "unset". The marker text keeps the two apart.
      const Value missing = "missing";
      // Comparing the dumped text makes the key order inside dictionaries count, and tells -0.0
      // from 0.0, which compare as equal numbers.
      EXPECT_EQ(actual.get(section, key, missing).dump(), expected.get(section, key).dump()) << key;
      EXPECT_EQ(kind(actual.get(section, key, missing)), kind(expected.get(section, key))) << key;
    }
  }
}

TEST(SettingsFile, WritesSectionsAsKeyEqualsJsonLines) {
  SettingsFile settings;
  ASSERT_EQ(settings.set("audio", "music_volume", 0.8), Error::ok);
  ASSERT_EQ(settings.set("audio", "muted", false), Error::ok);
  ASSERT_EQ(settings.set("audio", "name", "Игнис"), Error::ok);
  ASSERT_EQ(settings.set("audio", "recent", Value::array({"a", "b"})), Error::ok);
  ASSERT_EQ(settings.set("audio", "extra", Value{{"k", 1}}), Error::ok);
  ASSERT_EQ(settings.set("visual", "level", 1.0), Error::ok);
  ASSERT_EQ(settings.set("visual", "count", 1), Error::ok);
  // The blank line stands between sections only, not after the last. Cyrillic is written as it is,
  // without escapes, and 1.0 keeps its fraction so that it reads back as a real.
  EXPECT_EQ(settings.to_text(),
            "[audio]\n"
            "music_volume=0.8\n"
            "muted=false\n"
            "name=\"Игнис\"\n"
            "recent=[\"a\",\"b\"]\n"
            "extra={\"k\":1}\n"
            "\n"
            "[visual]\n"
            "level=1.0\n"
            "count=1\n");
  // No sections give no text at all, not even a newline.
  EXPECT_EQ(SettingsFile().to_text(), "");
}

TEST(SettingsFile, EveryKindOfValueSurvivesTextAndDisk) {
  SettingsFile original = every_kind();
  SettingsFile parsed;
  ASSERT_EQ(parsed.parse(original.to_text()), Error::ok);
  expect_same(parsed, original);
  // Sections keep the order in which they were first set; sorted, "audio" would come first.
  EXPECT_EQ(parsed.sections(), (Strings{"visual", "audio", "local_profiles"}));
  EXPECT_TRUE(parsed.get("visual", "whole_real").is_number_float());
  EXPECT_TRUE(parsed.get("visual", "zeta").is_number_integer());
  EXPECT_EQ(parsed.get("visual", "extra").dump(), R"({"z":1,"a":[true,null,{"k":"в"}],"m":2.5})");

  TempFolder folder;
  const fs::path path = folder.file("online.cfg");
  ASSERT_EQ(original.save(path), Error::ok);
  SettingsFile loaded;
  ASSERT_EQ(loaded.load(path), Error::ok);
  expect_same(loaded, original);
  // Equal text means that loading a file and saving it unchanged writes the same bytes.
  EXPECT_EQ(loaded.to_text(), original.to_text());
}

TEST(SettingsFile, ReadsCommentsBlankLinesAndLooseSpacing) {
  SettingsFile settings;
  // Mixes a byte order mark, both line endings, indentation and spaces around the equals sign, as
  // a hand-edited file might.
  const std::string text =
      "\xEF\xBB\xBF; written by hand\r\n"
      "\r\n"
      "  [audio]  \r\n"
      "# a comment ; with = signs\n"
      "master = 0.5\r\n"
      "\tmuted=true\n"
      "[empty]\n"
      "[plan]\n"
      "cards=[ \"a\" , \"b\" ]";  // no final newline
  ASSERT_EQ(settings.parse(text), Error::ok);
  EXPECT_EQ(settings.sections(), (Strings{"audio", "empty", "plan"}));
  EXPECT_EQ(settings.get("audio", "master").dump(), "0.5");
  EXPECT_EQ(settings.get("audio", "muted"), Value(true));
  // A header without keys still creates its section, and the text written below keeps it.
  EXPECT_TRUE(settings.keys("empty").empty());
  EXPECT_EQ(settings.get("plan", "cards"), Value::array({"a", "b"}));
  // Writing normalises: the mark, the comments and the loose spacing are gone, and only sections,
  // keys and values remain.
  EXPECT_EQ(settings.to_text(), "[audio]\nmaster=0.5\nmuted=true\n\n[empty]\n\n[plan]\ncards=[\"a\",\"b\"]\n");
}

TEST(SettingsFile, MalformedTextReadsAsEmpty) {
  // The first text is just one level over the cap, the second far beyond it, where a parser that
  // calls itself for each bracket could run out of stack.
  const std::string deep = std::string(SettingsFile::MAX_DEPTH + 1, '[') + std::string(SettingsFile::MAX_DEPTH + 1, ']');
  const std::string very_deep = std::string(200000, '[') + std::string(200000, ']');
  const std::string cases[] = {
      "key=1",                                // a key outside any section
      "[audio]\nmuted",                       // no equals sign
      "[audio]\nmuted=",                      // no value
      "[audio]\nmuted=yes",                   // not JSON
      "[audio]\nname=Игнис",                  // text without quotes
      "[audio]\nname=\"open",                 // unterminated string
      "[audio]\nx=1 2",                       // more than one value
      "[audio]\nx=[1,]",                      // bad array
      "[audio]\nx=1e400",                     // out of range
      "[audio]\nx=NaN",                       //
      "[audio]\nx={\"k\":1} ; comment",       // no comments after a value
      "[audio]\n=1",                          // no key
      "[audio]\nmy key=1",                    // space in a key
      "[audio]\nключ=1",                      // key outside the allowed characters
      "[audio]\nx=1\nx=2",                    // repeated key
      "[audio]\nx=1\n[audio]\ny=2",           // repeated section
      "[audio",                               // unclosed header
      "[]",                                   //
      "[au dio]",                             //
      "[audio] trailing",                     //
      "[audio]\nx=\"\xff\"",                  // not UTF-8 inside a value
      "; \xC0\x80\n[audio]",                  // overlong form in a comment
      "[audio]\nx=\"\xED\xA0\x80\"",          // encoded surrogate
      "[audio]\nx=\"\xF4\x90\x80\x80\"",      // above U+10FFFF
      "[audio]\nx=\"\xE2\x82\"",              // truncated sequence
      "[audio]\nx=" + deep,                   // nested deeper than the cap
      "[audio]\nx=" + very_deep,              // deep enough to exhaust a recursive reader
      std::string("[audio]\nx=\"a\0b\"", 14),  // raw control byte in a string
  };
  for (const std::string& text : cases) {
    // Starts filled, so the checks below fail if a refused text leaves old entries or keeps the
    // lines read before the error.
    SettingsFile settings = every_kind();
    // The message is cut to 60 bytes because the deepest case alone is about 400 kB long.
    EXPECT_EQ(settings.parse(text), Error::corrupt_file) << text.substr(0, 60);
    EXPECT_TRUE(settings.sections().empty()) << text.substr(0, 60);
    EXPECT_EQ(settings.to_text(), "");
  }
  SettingsFile deepest;
  // The cap is inclusive: exactly MAX_DEPTH nested arrays are accepted.
  const std::string allowed = std::string(SettingsFile::MAX_DEPTH, '[') + std::string(SettingsFile::MAX_DEPTH, ']');
  EXPECT_EQ(deepest.parse("[audio]\nx=" + allowed), Error::ok);
  // The escaped quote does not end the string, so the depth count has to follow escapes as well as
  // quotes.
  EXPECT_EQ(deepest.parse("[audio]\nx=\"[[[[{{{{\\\"\""), Error::ok);  // brackets inside a string
}

TEST(SettingsFile, RefusesNamesAndValuesThatCannotBeReadBack) {
  SettingsFile settings;
  ASSERT_EQ(settings.set("audio", "master", 0.5), Error::ok);
  Value nested = 1;
  // Wraps the number 1 in MAX_DEPTH arrays. The number adds no level of its own, so this value is
  // just allowed, while one more array around it is refused in the list below.
  for (std::size_t i = 0; i < SettingsFile::MAX_DEPTH; ++i) nested = Value::array({nested});
  EXPECT_EQ(settings.set("audio", "deepest", nested), Error::ok);
  // JSON has no form for NaN, infinity or raw bytes; the library would write the non-finite
  // numbers as null and change them silently. The check has to reach nested values and dictionary
  // keys too, as in the infinity inside an object inside an array.
  const Value refused[] = {
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      Value::array({1, Value::object({{"k", -std::numeric_limits<double>::infinity()}})}),
      "\xff",
      Value::object({{"\xc3", 1}}),
      Value::binary({1, 2}),
      Value::array({nested}),
  };
  for (const Value& value : refused) EXPECT_EQ(settings.set("audio", "master", value), Error::invalid_data);
  // Such names would break the line format: "=" would split the line early, a newline would end
  // it, and brackets look like a header.
  for (const char* name : {"", "my key", "a=b", "[x]", "ключ", "a\nb"}) {
    EXPECT_EQ(settings.set(name, "key", 1), Error::invalid_data) << name;
    EXPECT_EQ(settings.set("audio", name, 1), Error::invalid_data) << name;
  }
  EXPECT_EQ(settings.set("velkor/server.url-2_b", "A-z_0.9/x", 1), Error::ok);
  // The refused calls changed nothing: master is still 0.5, and no section was created for a
  // refused name.
  EXPECT_EQ(settings.get("audio", "master").dump(), "0.5");
  EXPECT_EQ(settings.sections(), (Strings{"audio", "velkor/server.url-2_b"}));
}

TEST(SettingsFile, EditingKeepsTheOrder) {
  SettingsFile settings;
  settings.set("audio", "a", 1);
  settings.set("audio", "b", 2);
  settings.set("audio", "c", 3);
  settings.set("visual", "reduced", false);
  // Replacing a value keeps the key's place, and the new value may be of another kind.
  settings.set("audio", "a", "replaced");  // stays first
  EXPECT_EQ(settings.keys("audio"), (Strings{"a", "b", "c"}));
  EXPECT_EQ(settings.get("audio", "a"), Value("replaced"));
  // The default is returned when the key or its whole section is absent; without one the result is
  // null.
  EXPECT_EQ(settings.get("audio", "missing", 7), Value(7));
  EXPECT_EQ(settings.get("missing", "a", "x"), Value("x"));
  EXPECT_TRUE(settings.get("audio", "missing").is_null());

  settings.erase("audio", "b");
  // Erasing something that is not there does nothing, so callers need no has() beforehand.
  settings.erase("audio", "missing");
  settings.erase("missing", "a");
  EXPECT_FALSE(settings.has("audio", "b"));
  EXPECT_TRUE(settings.has("audio", "c"));
  EXPECT_EQ(settings.keys("audio"), (Strings{"a", "c"}));
  settings.erase("visual", "reduced");
  // A section outlives its last key; only erase_section removes it.
  EXPECT_TRUE(settings.has_section("visual"));
  EXPECT_TRUE(settings.keys("visual").empty());
  settings.erase_section("audio");
  EXPECT_FALSE(settings.has_section("audio"));
  EXPECT_FALSE(settings.has("audio", "a"));
  EXPECT_TRUE(settings.keys("audio").empty());
  EXPECT_EQ(settings.sections(), (Strings{"visual"}));
}

class SettingsFileDisk : public ::testing::Test {
 protected:
  void TearDown() override { FileIO::clear_fault(); }

  // Has to stay above the two paths: members are initialised in the order of declaration, and both
  // paths are built from the folder.
  TempFolder folder;
  const fs::path path = folder.file("audio.cfg");
  // Written out instead of taken from bad_copy_path, so the name on disk is pinned here.
  const fs::path bad = folder.file("audio.cfg.bad");
};

TEST_F(SettingsFileDisk, MissingFileIsUnavailableAndEmpty) {
  SettingsFile settings = every_kind();
  // A missing file also clears what the object held, and the object can then be filled and saved
  // like a new one.
  EXPECT_EQ(settings.load(path), Error::unavailable);
  EXPECT_TRUE(settings.sections().empty());
  settings.set("audio", "muted", true);
  ASSERT_EQ(settings.save(path), Error::ok);
  EXPECT_EQ(read_bytes(path), "[audio]\nmuted=true\n");
  // There was no old content to keep, so no copy may appear.
  EXPECT_FALSE(fs::exists(bad));
  EXPECT_FALSE(fs::exists(FileIO::tmp_path(path)));
}

TEST_F(SettingsFileDisk, SavingAfterACorruptLoadKeepsTheUnreadableFileOnce) {
  // The text breaks off in the middle of "true". The intact master line before it is dropped as
  // well, since a file is taken whole or not at all.
  const std::string damaged = "[audio]\nmaster=0.5\nmuted=tr";
  write_bytes(path, damaged);
  SettingsFile settings;
  EXPECT_EQ(settings.load(path), Error::corrupt_file);
  EXPECT_TRUE(settings.sections().empty());
  settings.set("audio", "muted", false);
  ASSERT_EQ(settings.save(path), Error::ok);
  // The copy holds the old bytes exactly, although the object itself kept nothing of them after
  // the failed load.
  EXPECT_EQ(read_bytes(bad), damaged);
  EXPECT_EQ(read_bytes(path), "[audio]\nmuted=false\n");

  settings.set("audio", "muted", true);  // the copy is not replaced by readable content
  ASSERT_EQ(settings.save(path), Error::ok);
  // A second copy would have replaced the damaged text with the muted=false file saved just
  // before.
  EXPECT_EQ(read_bytes(bad), damaged);

  SettingsFile reread;
  ASSERT_EQ(reread.load(path), Error::ok);
  EXPECT_EQ(reread.get("audio", "muted"), Value(true));
}

TEST_F(SettingsFileDisk, ReadableFilesAndOtherPathsGetNoBadCopy) {
  write_bytes(path, "[audio]\nmuted=true\n");
  SettingsFile settings;
  ASSERT_EQ(settings.load(path), Error::ok);
  ASSERT_EQ(settings.save(path), Error::ok);
  EXPECT_FALSE(fs::exists(bad));

  write_bytes(path, "garbage");
  EXPECT_EQ(settings.load(path), Error::corrupt_file);
  // The unreadable content belongs to the path it was loaded from. Saving elsewhere neither copies
  // it nor touches the original.
  ASSERT_EQ(settings.save(folder.file("other.cfg")), Error::ok);
  EXPECT_FALSE(fs::exists(folder.file("other.cfg.bad")));
  EXPECT_EQ(read_bytes(path), "garbage");
}

TEST_F(SettingsFileDisk, TooLargeFileReadsAsCorruptAndIsKeptWhole) {
  // The header line puts the file 8 bytes over the cap. The rest is one long comment line, so only
  // the size makes it unreadable.
  const std::string huge = "[audio]\n" + std::string(FileIO::DEFAULT_READ_CAP, ';');
  write_bytes(path, huge);
  SettingsFile settings;
  EXPECT_EQ(settings.load(path), Error::corrupt_file);
  EXPECT_TRUE(settings.sections().empty());
  settings.set("audio", "muted", true);
  ASSERT_EQ(settings.save(path), Error::ok);
  // The copy is larger than the read cap, so keeping it cannot go through a capped read.
  EXPECT_EQ(read_bytes(bad), huge);
  EXPECT_EQ(read_bytes(path), "[audio]\nmuted=true\n");
}

TEST_F(SettingsFileDisk, NoSaveOverAnUnreadableFileWithoutItsCopy) {
  const std::string damaged = "[audio\x80]";
  write_bytes(path, damaged);
  SettingsFile settings;
  EXPECT_EQ(settings.load(path), Error::corrupt_file);
  settings.set("audio", "muted", true);
  // The copy is made before the new file is written, so this fault already stops the copy and the
  // target is never reached.
  FileIO::inject_fault(FileIO::FaultPoint::rename);
  EXPECT_EQ(settings.save(path), Error::io_failed);
  FileIO::clear_fault();
  EXPECT_EQ(read_bytes(path), damaged);
  // Also shows that load on its own makes no copy; that is left to save.
  EXPECT_FALSE(fs::exists(bad));

  // The failed save must not forget that the path holds unreadable content, or this retry would
  // overwrite the only copy.
  ASSERT_EQ(settings.save(path), Error::ok);  // a retry still keeps the copy first
  EXPECT_EQ(read_bytes(bad), damaged);
  EXPECT_EQ(read_bytes(path), "[audio]\nmuted=true\n");
}

TEST_F(SettingsFileDisk, FileThatCannotBeReadIsNeitherLoadedNorReplaced) {
  fs::create_directory(path);  // present, but no file to read or to copy
  SettingsFile settings = every_kind();
  EXPECT_EQ(settings.load(path), Error::io_failed);
  // An unreadable path clears the object too, although the error differs from the one for corrupt
  // text.
  EXPECT_TRUE(settings.sections().empty());
  settings.set("audio", "muted", true);
  EXPECT_EQ(settings.save(path), Error::io_failed);
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace velkor
