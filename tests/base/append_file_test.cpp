/*
 * Drives an append-only file handle against real files in a temporary folder and then reads the
 * bytes back from disk, so the handle's own counts are checked against what was stored. The handle
 * is opened in one of two ways, continuing an existing file or emptying it. Reopening, a second
 * handle on the same path, refused opens and moves are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/append_file.h"
#include "temp_folder.h"

namespace velkor {
namespace {

namespace fs = std::filesystem;

TEST(AppendFile, AppendsAndCountsEveryByte) {
  TempFolder folder;
  const fs::path path = folder.file("velkor_server.bin.wal");
  AppendFile file;
  ASSERT_EQ(file.open(path, false), Error::ok);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(file.position(), 0);
  EXPECT_TRUE(file.write("abc"));
  // The explicit length keeps the NUL: built from the bare literal, the string would end before
  // it. The count is then 3 + 2 + 0 = 5.
  EXPECT_TRUE(file.write(std::string("\0\xff", 2)));
  EXPECT_TRUE(file.write(""));
  EXPECT_EQ(file.position(), 5);
  EXPECT_EQ(file.size(), 5);
  EXPECT_TRUE(file.sync_data());
  EXPECT_TRUE(file.close());
  EXPECT_EQ(read_bytes(path), std::string("abc\0\xff", 5));

  // One byte past 3 MiB, so a write split into round blocks would still have a short last piece to
  // deliver.
  const std::string large(3 * 1024 * 1024 + 1, 'r');
  ASSERT_EQ(file.open(path, false), Error::ok);
  EXPECT_EQ(file.position(), 5);  // an existing file continues at its end
  EXPECT_TRUE(file.write(large));
  EXPECT_EQ(file.position(), 5 + static_cast<int64_t>(large.size()));
  EXPECT_TRUE(file.close());
  EXPECT_EQ(read_bytes(path), std::string("abc\0\xff", 5) + large);

  // Opening with true empties the file, so the count restarts at 0 although over 3 MiB were there.
  ASSERT_EQ(file.open(path, true), Error::ok);
  EXPECT_EQ(file.position(), 0);
  EXPECT_EQ(file.size(), 0);
  EXPECT_TRUE(file.write("fresh"));
  file.close();
  EXPECT_EQ(read_bytes(path), "fresh");
}

TEST(AppendFile, SizeShowsBytesThatOthersAppended) {
  // The journal compares the size with the length it knows to find a torn
  // record: the size must come from the file, not from our own count.
  TempFolder folder;
  const fs::path path = folder.file("journal");
  write_bytes(path, "12345");
  AppendFile file;
  ASSERT_EQ(file.open(path, false), Error::ok);
  EXPECT_EQ(file.size(), 5);
  AppendFile other;
  ASSERT_EQ(other.open(path, false), Error::ok);
  EXPECT_TRUE(other.write("67"));
  EXPECT_EQ(file.size(), 7);
  // This handle opened at length 5, yet its bytes must land at 7, after the other handle's "67".
  EXPECT_TRUE(file.write("89"));
  EXPECT_EQ(read_bytes(path), "123456789");  // appends never overwrite
}

TEST(AppendFile, ClosedOrRefusedFilesWriteNothing) {
  TempFolder folder;
  AppendFile file;
  EXPECT_FALSE(file.is_open());
  // A closed file answers -1, which keeps it apart from an open empty file at 0.
  EXPECT_EQ(file.position(), -1);
  EXPECT_EQ(file.size(), -1);
  EXPECT_FALSE(file.write("x"));
  EXPECT_FALSE(file.sync_data());
  EXPECT_TRUE(file.close());

  // Each refusal has its own error: a missing parent folder, a folder in place of a file, and an
  // empty path. The missing parent must not be created along the way.
  EXPECT_EQ(file.open(folder.file("missing") / "journal", false), Error::unavailable);
  EXPECT_EQ(file.open(folder.path(), false), Error::io_failed);
  EXPECT_EQ(file.open(fs::path(), false), Error::invalid_data);
  EXPECT_FALSE(file.is_open());
  EXPECT_FALSE(fs::exists(folder.file("missing")));
}

TEST(AppendFile, MovesCarryTheOpenFile) {
  TempFolder folder;
  const fs::path path = folder.file("journal");
  AppendFile first;
  ASSERT_EQ(first.open(path, false), Error::ok);
  ASSERT_TRUE(first.write("ab"));
  AppendFile second(std::move(first));
  EXPECT_FALSE(first.is_open());
  EXPECT_TRUE(second.write("cd"));
  // The count moves with the file: 2 bytes from the first owner plus 2 from the second.
  EXPECT_EQ(second.position(), 4);

  AppendFile third;
  ASSERT_EQ(third.open(folder.file("other"), false), Error::ok);
  third = std::move(second);  // closes "other", takes over "journal"
  EXPECT_TRUE(third.write("ef"));
  EXPECT_EQ(third.position(), 6);
  third.close();
  EXPECT_EQ(read_bytes(path), "abcdef");
  EXPECT_EQ(read_bytes(folder.file("other")), "");
}

}  // namespace
}  // namespace velkor
