#include "server/staged_file_replace.h"

#include <gtest/gtest.h>

#include <string>

#include "base/temp_folder.h"
#include "fault_guard.h"

namespace velkor {
namespace {

using Progress = StagedFileReplace::Progress;
using test::FaultGuard;

struct Files {
  TempFolder folder;
  std::filesystem::path path = folder.file("state.bin");
  Files() { write_bytes(path, "old"); }
  bool tmp_left() const { return std::filesystem::exists(FileIO::tmp_path(path)); }
};

TEST(StagedFileReplace, TheOldContentStaysUntilTheRenameAndTheLastStepAnswersDone) {
  Files files;
  StagedFileReplace write;
  ASSERT_EQ(write.begin(files.path, "new content", FileIO::Access::owner_only), Error::ok);
  EXPECT_TRUE(write.busy());
  EXPECT_EQ(read_bytes(files.path), "old");
  EXPECT_TRUE(files.tmp_left());
  EXPECT_EQ(write.advance(), Progress::pending);  // the sync
  EXPECT_EQ(read_bytes(files.path), "old");
  EXPECT_EQ(write.advance(), Progress::pending);  // the rename
  EXPECT_EQ(read_bytes(files.path), "new content");
  EXPECT_EQ(write.advance(), Progress::done);  // the folder's sync
  EXPECT_FALSE(write.busy());
  EXPECT_FALSE(files.tmp_left());
  const auto mode = std::filesystem::status(files.path).permissions();
  EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

TEST(StagedFileReplace, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryOne) {
  for (const auto point : {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write, FileIO::FaultPoint::sync,
                           FileIO::FaultPoint::rename}) {
    SCOPED_TRACE(static_cast<int>(point));
    Files files;
    StagedFileReplace write;
    const FaultGuard fault(point);
    Progress progress = write.begin(files.path, "new content", FileIO::Access::owner_only) == Error::ok
                            ? Progress::pending
                            : Progress::failed;
    for (int step = 0; step < 4 && progress == Progress::pending; ++step) progress = write.advance();
    EXPECT_EQ(progress, Progress::failed);
    EXPECT_FALSE(write.busy());
    EXPECT_EQ(read_bytes(files.path), "old");
    EXPECT_FALSE(files.tmp_left());
  }
}

TEST(StagedFileReplace, AnUnsyncedFolderIsAFailureThoughTheFileIsInPlace) {
  Files files;
  StagedFileReplace write;
  const FaultGuard fault(FileIO::FaultPoint::folder_sync);
  ASSERT_EQ(write.begin(files.path, "new content", FileIO::Access::owner_only), Error::ok);
  EXPECT_EQ(write.advance(), Progress::pending);
  EXPECT_EQ(write.advance(), Progress::pending);
  EXPECT_EQ(write.advance(), Progress::failed);
  EXPECT_EQ(read_bytes(files.path), "new content");
}

TEST(StagedFileReplace, AnAbandonedOrRestartedReplacementLeavesOnlyWhatWasFinished) {
  Files files;
  {
    StagedFileReplace write;
    ASSERT_EQ(write.begin(files.path, "first", FileIO::Access::owner_only), Error::ok);
    EXPECT_EQ(write.advance(), Progress::pending);
    write.abandon();
    EXPECT_FALSE(write.busy());
    EXPECT_EQ(write.advance(), Progress::done);  // nothing left to do
    ASSERT_EQ(write.begin(files.path, "second", FileIO::Access::owner_only), Error::ok);
    ASSERT_EQ(write.begin(files.path, "third", FileIO::Access::owner_only), Error::ok);  // the second is dropped
    EXPECT_EQ(write.advance(), Progress::pending);
  }  // destroyed half way
  EXPECT_EQ(read_bytes(files.path), "old");
  EXPECT_FALSE(files.tmp_left());
}

}  // namespace
}  // namespace velkor
