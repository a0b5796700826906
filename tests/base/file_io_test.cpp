/*
 * Runs the file helpers against a real temporary folder and checks both the returned error and the
 * bytes left on disk. Files are prepared and inspected through raw streams, so the helpers are not
 * used to vouch for their own content. Failures come from arming a fault point, which is static
 * state that outlives a single call. Listing the folder after a write shows whether a temporary
 * file stayed behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "temp_folder.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;
using Fault = FileIO::FaultPoint;

class FileIOTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test early; a fault still armed would otherwise reach
  // the next test.
  void TearDown() override { FileIO::clear_fault(); }

  // Everything in the folder except the named files: stray temporary files.
  std::vector<std::string> others(std::initializer_list<std::string> expected) {
    // Returns only the surplus: with save.json and one leftover in the folder,
    // others({"save.json"}) gives just the leftover. An expected name that is absent goes
    // unnoticed here.
    std::vector<std::string> names;
    EXPECT_EQ(FileIO::list(folder.path(), names), Error::ok);
    std::erase_if(names, [&](const std::string& name) {
      return std::find(expected.begin(), expected.end(), name) != expected.end();
    });
    return names;
  }

  // GoogleTest builds a new fixture object for each test, so no test sees files from another one.
  TempFolder folder;
};

TEST_F(FileIOTest, ReadHonoursTheCapAndTellsMissingFromBroken) {
  // The explicit length of 4 keeps the zero byte, where a plain C string would end after "a". With
  // the 96 letters the content is 100 bytes.
  const std::string content = std::string("a\0b\xff", 4) + std::string(96, 'x');  // bytes, not text
  write_bytes(folder.file("data"), content);
  fs::create_directory(folder.file("folder"));
  struct Case {
    std::string name;
    std::size_t cap;
    Error expected;
  };
  // The cap is inclusive: 100 bytes pass with a cap of 100 and fail with 99. A missing file or
  // parent is unavailable, while a folder exists but cannot be read as a file, hence io_failed.
  const Case cases[] = {
      {"data", content.size(), Error::ok},
      {"data", FileIO::DEFAULT_READ_CAP, Error::ok},
      {"data", content.size() - 1, Error::too_large},
      {"data", 0, Error::too_large},
      {"missing", 100, Error::unavailable},
      {"missing/inner", 100, Error::unavailable},
      {"folder", 100, Error::io_failed},
  };
  for (const Case& c : cases) {
    // Old text in the output shows whether a failed read clears it.
    std::string out = "stale";
    EXPECT_EQ(FileIO::read(folder.file(c.name), c.cap, out), c.expected) << c.name << " cap " << c.cap;
    EXPECT_EQ(out, c.expected == Error::ok ? content : "") << c.name;
  }
}

TEST_F(FileIOTest, ReadsEmptyAndLargeFilesWhole) {
  write_bytes(folder.file("empty"), "");
  // The size is odd and the pattern repeats every 251 bytes, which fits no power-of-two block, so
  // a lost, repeated or swapped block changes the result.
  std::string large(3 * 1024 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31 % 251);
  write_bytes(folder.file("large"), large);
  std::string out = "stale";
  // Zero bytes fit into a cap of zero, so an empty file is no error here.
  EXPECT_EQ(FileIO::read(folder.file("empty"), 0, out), Error::ok);
  EXPECT_EQ(out, "");
  EXPECT_EQ(FileIO::read(folder.file("large"), large.size(), out), Error::ok);
  EXPECT_EQ(out, large);
}

TEST_F(FileIOTest, SizeIsOnlyAHintAndSpecialFilesAreRefused) {
  // /proc files report a size of 0 yet have content.
  std::string out;
  ASSERT_EQ(FileIO::read("/proc/self/status", 1024 * 1024, out), Error::ok);
  EXPECT_NE(out.find("Pid:"), std::string::npos);
  // The reported size of 0 is below the cap of 10, so the cap has to be applied to the bytes
  // actually read.
  EXPECT_EQ(FileIO::read("/proc/self/status", 10, out), Error::too_large);
  EXPECT_EQ(out, "");
  // A pipe with no writer must neither block nor be read.
  ASSERT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
  // A plain blocking open of a pipe waits for a writer, so a regression here shows as a hanging
  // test.
  EXPECT_EQ(FileIO::read(folder.file("pipe"), 100, out), Error::io_failed);
}

TEST_F(FileIOTest, AtomicWriteCreatesAndReplacesWithoutLeavingTheTemporaryFile) {
  const fs::path path = folder.file("save.json");
  // Each write is shorter than the one before, so a remaining tail of the old content would show.
  // The last one checks that empty content is still written.
  ASSERT_EQ(FileIO::write_atomic(path, "first, longer content"), Error::ok);
  EXPECT_EQ(read_bytes(path), "first, longer content");
  ASSERT_EQ(FileIO::write_atomic(path, "second"), Error::ok);
  EXPECT_EQ(read_bytes(path), "second");
  ASSERT_EQ(FileIO::write_atomic(path, ""), Error::ok);
  EXPECT_EQ(read_bytes(path), "");
  EXPECT_TRUE(others({"save.json"}).empty());
}

TEST_F(FileIOTest, AtomicWriteReplacesAStaleTemporaryFileAndNeverWritesThroughALink) {
  const fs::path path = folder.file("save.json");
  const fs::path victim = folder.file("victim");
  write_bytes(victim, "untouched");
  // The link sits exactly where the temporary file goes. Opening that path in the ordinary way
  // would follow the link and overwrite the victim.
  fs::create_symlink(victim, FileIO::tmp_path(path));
  ASSERT_EQ(FileIO::write_atomic(path, "new"), Error::ok);
  EXPECT_EQ(read_bytes(path), "new");
  EXPECT_EQ(read_bytes(victim), "untouched");
  // Reading through a link gives the right bytes too, so only this check shows that path became a
  // regular entry and not the renamed link.
  EXPECT_FALSE(fs::is_symlink(path));

  // The leftover is longer than the new content, so writing over it without truncating would leave
  // its tail in the result.
  write_bytes(FileIO::tmp_path(path), "a much longer leftover of an interrupted write");
  ASSERT_EQ(FileIO::write_atomic(path, "short"), Error::ok);
  EXPECT_EQ(read_bytes(path), "short");
  EXPECT_TRUE(others({"save.json", "victim"}).empty());
}

TEST_F(FileIOTest, OwnerOnlyFilesAreNotReadableByOthers) {
  const fs::path path = folder.file("online.cfg");
  ASSERT_EQ(FileIO::write_atomic(path, "secret", FileIO::Access::owner_only), Error::ok);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries, leaving only the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileIOTest, EachFailingStepKeepsTheOldContentAndLeavesNoTemporaryFile) {
  const fs::path path = folder.file("velkor_server.bin");
  // These steps fail before the new file takes the target's place, so the old content must
  // survive. folder_sync is left out because it comes after the rename and has its own test.
  for (const Fault fault : {Fault::open_tmp, Fault::write, Fault::sync, Fault::rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    write_bytes(path, "old content");
    // The leftover must be gone after the failure as well, even when the failing step is the
    // opening of the temporary file.
    write_bytes(FileIO::tmp_path(path), "leftover");  // from an earlier crash
    FileIO::inject_fault(fault);
    EXPECT_EQ(FileIO::write_atomic(path, "new content that is longer"), Error::io_failed);
    FileIO::clear_fault();
    EXPECT_EQ(read_bytes(path), "old content");
    EXPECT_TRUE(others({"velkor_server.bin"}).empty());
  }
}

TEST_F(FileIOTest, AFailingStepCreatesNothingWhenThereWasNoFile) {
  const fs::path path = folder.file("fresh.json");
  for (const Fault fault : {Fault::open_tmp, Fault::write, Fault::sync, Fault::rename}) {
    FileIO::inject_fault(fault);
    EXPECT_EQ(FileIO::write_atomic(path, "content"), Error::io_failed);
    // With no expected names the folder must be completely empty: neither the target nor a
    // temporary file may appear.
    EXPECT_TRUE(others({}).empty()) << static_cast<int>(fault);
  }
}

// The rename has happened when the folder cannot be synced: the new content is
// in place, but the write is reported as failed so the caller writes again.
TEST_F(FileIOTest, FailedFolderSyncReportsAnErrorWithTheNewContentInPlace) {
  const fs::path path = folder.file("velkor_server.bin");
  write_bytes(path, "old content");
  FileIO::inject_fault(Fault::folder_sync);
  // A caller cannot take io_failed as proof that the old content is still there.
  EXPECT_EQ(FileIO::write_atomic(path, "new content"), Error::io_failed);
  FileIO::clear_fault();
  EXPECT_EQ(read_bytes(path), "new content");
  EXPECT_TRUE(others({"velkor_server.bin"}).empty());
}

TEST_F(FileIOTest, RefusedWritesKeepWhatIsThere) {
  // Missing parent folders are not created by a write; ensure_folder is the call that makes them.
  // An empty path is told apart as invalid_data.
  EXPECT_EQ(FileIO::write_atomic(folder.file("no/such/folder/file"), "x"), Error::io_failed);
  EXPECT_EQ(FileIO::write_atomic(fs::path(), "x"), Error::invalid_data);
  const fs::path occupied = folder.file("occupied");
  fs::create_directory(occupied);
  write_bytes(occupied / "inside", "kept");
  // A file cannot be renamed over a folder, so the failure comes late and the temporary file has
  // to be removed again.
  EXPECT_EQ(FileIO::write_atomic(occupied, "x"), Error::io_failed);
  EXPECT_EQ(read_bytes(occupied / "inside"), "kept");
  EXPECT_TRUE(others({"occupied"}).empty());
}

TEST_F(FileIOTest, BadCopyKeepsTheExactBytesAndReplacesAnOlderCopy) {
  const fs::path path = folder.file("audio.cfg");
  std::string unreadable(200 * 1024 + 3, '\0');  // more than one copy chunk
  // Because 7 and 256 share no factor, the pattern runs through all 256 byte values, zero
  // included, so a copy that treats the content as text would differ.
  for (std::size_t i = 0; i < unreadable.size(); ++i) unreadable[i] = static_cast<char>(i * 7 % 256);
  write_bytes(path, unreadable);
  write_bytes(FileIO::bad_copy_path(path), "an older bad copy");
  ASSERT_EQ(FileIO::keep_bad_copy(path), Error::ok);
  EXPECT_EQ(FileIO::bad_copy_path(path), folder.file("audio.cfg.bad"));
  EXPECT_EQ(read_bytes(folder.file("audio.cfg.bad")), unreadable);
  // The original stays in place: it is copied, not moved.
  EXPECT_EQ(read_bytes(path), unreadable);
  EXPECT_TRUE(others({"audio.cfg", "audio.cfg.bad"}).empty());
  EXPECT_EQ(FileIO::keep_bad_copy(folder.file("missing")), Error::unavailable);
}

TEST_F(FileIOTest, FailedBadCopyKeepsTheOlderCopy) {
  const fs::path path = folder.file("audio.cfg");
  write_bytes(path, "[audio");
  write_bytes(FileIO::bad_copy_path(path), "older");
  // The same four fault points act on the copy, so an older copy is replaced only once the new one
  // is complete.
  for (const Fault fault : {Fault::open_tmp, Fault::write, Fault::sync, Fault::rename}) {
    FileIO::inject_fault(fault);
    EXPECT_EQ(FileIO::keep_bad_copy(path), Error::io_failed);
    EXPECT_EQ(read_bytes(FileIO::bad_copy_path(path)), "older");
    EXPECT_TRUE(others({"audio.cfg", "audio.cfg.bad"}).empty()) << static_cast<int>(fault);
  }
}

TEST_F(FileIOTest, ListGivesSortedNames) {
  for (const char* name : {"b.json", "a.json", "Z", "сохранение.json"}) write_bytes(folder.file(name), "");
  fs::create_directory(folder.file("mailbox"));
  std::vector<std::string> names = {"stale"};
  ASSERT_EQ(FileIO::list(folder.path(), names), Error::ok);
  // The order is by bytes: "Z" (0x5A) comes before "a" (0x61), and Cyrillic, starting at 0xD0 and
  // above, comes last. Subfolders are listed too.
  EXPECT_EQ(names, (std::vector<std::string>{"Z", "a.json", "b.json", "mailbox", "сохранение.json"}));
  // A failed listing empties the output, so the names found before cannot be mistaken for a
  // result.
  EXPECT_EQ(FileIO::list(folder.file("missing"), names), Error::unavailable);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(FileIO::list(folder.file("a.json"), names), Error::unavailable);
}

TEST_F(FileIOTest, RemoveAndFolderHelpers) {
  const fs::path file = folder.file("journal.wal");
  write_bytes(file, "x");
  EXPECT_TRUE(FileIO::exists(file));
  EXPECT_EQ(FileIO::remove(file), Error::ok);
  EXPECT_FALSE(FileIO::exists(file));
  EXPECT_EQ(FileIO::remove(file), Error::ok);  // nothing there is no failure

  const fs::path nested = folder.file("a") / "b" / "c";
  EXPECT_EQ(FileIO::ensure_folder(nested), Error::ok);
  EXPECT_TRUE(fs::is_directory(nested));
  // Repeating the call on an existing folder succeeds, so callers need no check beforehand.
  EXPECT_EQ(FileIO::ensure_folder(nested), Error::ok);
  EXPECT_EQ(FileIO::remove(folder.file("a")), Error::io_failed);  // not empty
  EXPECT_TRUE(fs::is_directory(nested));

  write_bytes(folder.file("plain"), "x");
  // A plain file in the way is an error both as the last part of the path and as a parent, and it
  // keeps its content.
  EXPECT_EQ(FileIO::ensure_folder(folder.file("plain")), Error::io_failed);
  EXPECT_EQ(FileIO::ensure_folder(folder.file("plain") / "inner"), Error::io_failed);
  EXPECT_EQ(read_bytes(folder.file("plain")), "x");
}

}  // namespace
}  // namespace velkor
