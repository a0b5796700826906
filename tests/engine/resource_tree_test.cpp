/*
 * Exercises file lookup, byte reading and image loading below a root folder, using real files
 * written to a temporary folder. The first test covers paths that resolve, the second those that
 * must come back as an error or an empty image.
 */
#include "engine/resource_tree.h"

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/temp_folder.h"

namespace velkor::engine {
namespace {

TEST(ResourceTree, ReadsFilesAndPicturesByRelativePath) {
  TempFolder folder;
  ASSERT_EQ(FileIO::ensure_folder(folder.path() / "assets" / "ui"), Error::ok);
  ASSERT_EQ(Image(3, 2, Color(0, 1, 0)).save_png(folder.path() / "assets" / "ui" / "dot.png"), Error::ok);
  ASSERT_EQ(FileIO::write_atomic(folder.path() / "assets" / "notes.txt", "hello"), Error::ok);
  const ResourceTree tree(folder.path());
  EXPECT_TRUE(tree.exists("assets/ui/dot.png"));
  EXPECT_FALSE(tree.exists("assets/ui"));  // folders are not files
  std::string bytes;
  EXPECT_EQ(tree.read_bytes("assets/notes.txt", bytes), Error::ok);
  EXPECT_EQ(bytes, "hello");
  // Starts as a failure so that the check for ok proves load_image writes the result on success
  // too.
  Error error = Error::io_failed;
  EXPECT_EQ(tree.load_image("assets/ui/dot.png", &error).size(), Vec2i(3, 2));
  EXPECT_EQ(error, Error::ok);
}

TEST(ResourceTree, MissingRefusedAndUndecodableFilesGiveEmptyAnswers) {
  TempFolder folder;
  ASSERT_EQ(FileIO::ensure_folder(folder.path() / "root"), Error::ok);
  ASSERT_EQ(FileIO::write_atomic(folder.path() / "root" / "fake.png", "not a png"), Error::ok);
  // This file exists one level above the root, so the paths climbing out to it are unavailable
  // because they leave the root, not because nothing is there. "a/../../" goes down one folder and
  // up two, ending at the same file.
  ASSERT_EQ(FileIO::write_atomic(folder.path() / "velkor-outside.txt", "x"), Error::ok);
  const ResourceTree tree(folder.path() / "root");
  std::string bytes;
  for (const char* path : {"nothing.png", "../velkor-outside.txt", "a/../../velkor-outside.txt", "/etc/hostname", ""}) {
    EXPECT_FALSE(tree.exists(path)) << path;
    EXPECT_EQ(tree.read_bytes(path, bytes), Error::unavailable) << path;
  }
  Error error = Error::ok;
  EXPECT_TRUE(tree.load_image("fake.png", &error).is_empty());
  EXPECT_EQ(error, Error::corrupt_file);
  EXPECT_TRUE(tree.load_image("missing.png", &error).is_empty());
  EXPECT_EQ(error, Error::unavailable);
}

}  // namespace
}  // namespace velkor::engine
