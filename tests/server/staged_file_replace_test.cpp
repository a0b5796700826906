/*
 * Drives a whole-file replacement through begin and repeated advance calls, and checks what lies
 * at the target path between and after the steps. The new bytes go to a temporary file, which is
 * synced and renamed over the target, and then the folder is synced. begin starts the work and
 * advance carries it on until it answers done or failed, so the caller's frame loop sets the pace.
 * The tests slow or break single steps with scoped guards, to pin down which content survives each
 * way of ending.
 */
#include "server/staged_file_replace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/temp_folder.h"
#include "base/testing/fault_guard.h"

namespace velkor {
namespace {

using namespace std::chrono_literals;
using Progress = StagedFileReplace::Progress;
using test::DiskWaitGuard;
using test::FaultGuard;

// Each test starts from a target that already holds "old", so a kept file can be told from a
// replaced one. folder must stay declared before path, whose initializer calls it.
struct Files {
  TempFolder folder;
  std::filesystem::path path = folder.file("state.bin");
  Files() { write_bytes(path, "old"); }
  bool tmp_left() const { return std::filesystem::exists(FileIO::tmp_path(path)); }
};

// Advances a frame at a time (the disk answers in real time) until the
// replacement is over; `at_each_pending` sees the files between the steps.
template <class Look>
Progress finish(StagedFileReplace& write, Look at_each_pending) {
  // 5000 rounds with a sleep of 1 ms give the disk at least five seconds. After that the helper
  // answers pending, which no caller expects, so a stuck replacement fails the test instead of
  // hanging it.
  for (int frame = 0; frame < 5000; ++frame) {
    const Progress progress = write.advance();
    if (progress != Progress::pending) return progress;
    // Runs only after a pending answer, never after the last one, so a caller counting its looks
    // counts the pending advances.
    at_each_pending();
    std::this_thread::sleep_for(1ms);
  }
  return Progress::pending;
}

Progress finish(StagedFileReplace& write) {
  return finish(write, [] {});
}

TEST(StagedFileReplace, TheOldContentStaysUntilTheRenameAndTheLastStepAnswersDone) {
  Files files;
  StagedFileReplace write;
  ASSERT_EQ(write.begin(files.path, "new content", FileIO::Access::owner_only), Error::ok);
  EXPECT_TRUE(write.busy());
  EXPECT_EQ(read_bytes(files.path), "old");
  // begin has made the temporary file by the time it returns; the target is still untouched.
  EXPECT_TRUE(files.tmp_left());
  int pending = 0;
  EXPECT_EQ(finish(write, [&] {
              ++pending;
              // The rename may land between two frames, so both contents are right here; a mixture
              // or a cut-off text is not.
              const std::string now = read_bytes(files.path);
              EXPECT_TRUE(now == "old" || now == "new content") << now;
            }),
            Progress::done);
  // Three steps, the last of which is reported as done and not as pending: 3 - 1 = 2.
  EXPECT_GE(pending, 2) << "the sync, the rename and the folder's sync take a frame each at least";
  EXPECT_FALSE(write.busy());
  EXPECT_EQ(read_bytes(files.path), "new content");
  EXPECT_FALSE(files.tmp_left());
  const auto mode = std::filesystem::status(files.path).permissions();
  // Masks out the owner's bits: 0600 leaves nothing, while 0644 would leave 0044 and fail.
  EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

TEST(StagedFileReplace, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryOne) {
  // folder_sync is not in this list because it comes after the rename, when the old content is
  // already gone; it has a test of its own below.
  for (const auto point : {FileIO::FaultPoint::open_tmp, FileIO::FaultPoint::write, FileIO::FaultPoint::sync,
                           FileIO::FaultPoint::rename}) {
    SCOPED_TRACE(static_cast<int>(point));
    Files files;
    StagedFileReplace write;
    const FaultGuard fault(point);
    // A fault may already show in begin. finish is then skipped, since an idle object answers done
    // to advance and would hide the failure.
    const Progress progress = write.begin(files.path, "new content", FileIO::Access::owner_only) == Error::ok
                                  ? finish(write)
                                  : Progress::failed;
    EXPECT_EQ(progress, Progress::failed);
    EXPECT_FALSE(write.busy());
    EXPECT_EQ(read_bytes(files.path), "old");
    EXPECT_FALSE(files.tmp_left());
  }
}

TEST(StagedFileReplace, ARenameTheSystemRefusesIsAFailureThatKeepsTheOldFile) {
  Files files;
  StagedFileReplace write;
  const DiskWaitGuard slow(20ms);  // the temporary file goes before the rename is asked
  ASSERT_EQ(write.begin(files.path, "new content", FileIO::Access::owner_only), Error::ok);
  // With its source gone the rename fails in the system itself, with no injected fault. The 20 ms
  // wait keeps the earlier step under way while the file is removed.
  std::filesystem::remove(FileIO::tmp_path(files.path));
  EXPECT_EQ(finish(write), Progress::failed);
  EXPECT_FALSE(write.busy());
  EXPECT_EQ(read_bytes(files.path), "old");
}

TEST(StagedFileReplace, AnUnsyncedFolderIsAFailureThoughTheFileIsInPlace) {
  Files files;
  StagedFileReplace write;
  const FaultGuard fault(FileIO::FaultPoint::folder_sync);
  ASSERT_EQ(write.begin(files.path, "new content", FileIO::Access::owner_only), Error::ok);
  // failed therefore doesn't promise that the old content is still there: after this step the new
  // one is in place, only its folder entry isn't known to be synced.
  EXPECT_EQ(finish(write), Progress::failed);
  EXPECT_EQ(read_bytes(files.path), "new content");
}

TEST(StagedFileReplace, AnAbandonedOrRestartedReplacementLeavesOnlyWhatWasFinished) {
  Files files;
  // Declared outside the inner block so that the disk is still slow while the destructor of write
  // runs.
  const DiskWaitGuard slow(50ms);  // every step still on its way when it is dropped
  {
    StagedFileReplace write;
    ASSERT_EQ(write.begin(files.path, "first", FileIO::Access::owner_only), Error::ok);
    write.abandon();
    EXPECT_FALSE(write.busy());
    EXPECT_EQ(write.advance(), Progress::done);  // nothing left to do
    ASSERT_EQ(write.begin(files.path, "second", FileIO::Access::owner_only), Error::ok);
    // begin on a busy object is allowed: it drops the running replacement and starts anew.
    ASSERT_EQ(write.begin(files.path, "third", FileIO::Access::owner_only), Error::ok);  // the second is dropped
  }  // destroyed half way
  EXPECT_EQ(read_bytes(files.path), "old");
  EXPECT_FALSE(files.tmp_left());
}

TEST(StagedFileReplace, ADiskThatAnswersBetweenTwoFramesIsNeverWaitedFor) {
  Files files;
  StagedFileReplace write;
  if (!write.hands_over()) GTEST_SKIP() << "this system makes each call in the frame that asks for it";
  // Each call ends well inside the gap between two advances (40 of 100 ms), so any advance that
  // takes 40 ms or more has waited.
  constexpr auto DISK = 40ms;    // each call of the disk
  constexpr auto FRAME = 100ms;  // the time between two advances
  const DiskWaitGuard slow(DISK);
  const auto timed = [](auto&& step) {
    const auto began = std::chrono::steady_clock::now();
    step();
    return std::chrono::steady_clock::now() - began;
  };
  EXPECT_LT(timed([&] { ASSERT_EQ(write.begin(files.path, "new content", FileIO::Access::owner_only), Error::ok); }),
            DISK);
  Progress progress = Progress::pending;
  int advances = 0;
  while (progress == Progress::pending && advances < 10) {
    std::this_thread::sleep_for(FRAME);
    ++advances;
    EXPECT_LT(timed([&] { progress = write.advance(); }), DISK) << "advance " << advances << " waited for the disk";
  }
  EXPECT_EQ(progress, Progress::done);
  // begin asks for the sync; advance 1 takes its answer and asks for the rename, advance 2 does
  // the same for the folder's sync, and advance 3 takes the last answer.
  EXPECT_EQ(advances, 3) << "the sync, the rename and the folder's sync";
  EXPECT_EQ(read_bytes(files.path), "new content");
}

// Nothing pauses between these advances, so each one finds its step unanswered and waits for it.
// That is why exactly three calls finish the work.
TEST(StagedFileReplace, ADiskSlowerThanTheFramesIsWaitedForOneStepAnAdvance) {
  Files files;
  StagedFileReplace write;
  const DiskWaitGuard slow(30ms);
  ASSERT_EQ(write.begin(files.path, "new content", FileIO::Access::owner_only), Error::ok);
  EXPECT_EQ(read_bytes(files.path), "old") << "the rename is asked only once the sync has answered";
  EXPECT_EQ(write.advance(), Progress::pending);
  // Handed to the system, the rename may land as soon as it is asked; made
  // here, it waits for the next advance.
  if (!write.hands_over()) {
    EXPECT_EQ(read_bytes(files.path), "old") << "the rename takes an advance of its own";
  }
  EXPECT_EQ(write.advance(), Progress::pending);
  EXPECT_EQ(write.advance(), Progress::done);
  EXPECT_EQ(read_bytes(files.path), "new content");
}

}  // namespace
}  // namespace velkor
