// The used-token folder: one file per token under a digest name, a week of
// memory, hourly clean-up, and nothing but token files ever removed.
#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/file_io.h"
#include "base/temp_folder.h"
#include "server/used_token_store.h"

namespace velkor {
namespace {

// Seconds: 24 * 3600.
constexpr int64_t DAY = 86400;

TEST(UsedTokens, TokensOfAnyTextAreKeptUnderTheirDigestAcrossInstances) {
  TempFolder folder;
  // Texts that would be trouble as file names: separators, parent folders, and 512 characters
  // where many file systems stop at 255.
  const std::string tokens[] = {"plain", "../../escape", "a/b", "c\\d", "..", std::string(512, '~')};
  {
    UsedTokenStore store(folder.file("tokens"));
    ASSERT_TRUE(store.prepare(1000));
    for (const std::string& token : tokens) {
      EXPECT_FALSE(store.used("1001", token));
      ASSERT_EQ(store.mark("1001", token, 1000), Error::ok);
    }
  }
  // The first store is gone by now, so whatever this one knows it has read from the folder. One
  // day later is well within the week.
  UsedTokenStore again(folder.file("tokens"));
  ASSERT_TRUE(again.prepare(1000 + DAY));
  std::vector<std::string> names;
  ASSERT_EQ(FileIO::list(folder.file("tokens"), names), Error::ok);
  EXPECT_EQ(names.size(), std::size(tokens));
  for (const std::string& token : tokens) {
    SCOPED_TRACE(token.substr(0, 20));
    EXPECT_TRUE(again.used("1001", token));
    EXPECT_FALSE(again.used("1002", token));  // the user is part of the name
    const std::string name = UsedTokenStore::file_name("1001", token);
    EXPECT_EQ(name, Crypto::sha256_hex("1001:" + token));
    std::string content;
    ASSERT_EQ(FileIO::read(folder.file("tokens") / name, 64, content), Error::ok);
    // The content is the time of the mark as decimal text, which gives the clean-up the token's
    // age.
    EXPECT_EQ(content, "1000");
  }
  // Used as a path, "../../escape" would climb out of tokens and then out of the test folder,
  // ending up beside it.
  EXPECT_FALSE(FileIO::exists(folder.path().parent_path() / "escape"));
}

TEST(UsedTokens, AWeekOldTokenIsForgottenAtStartAndHourly) {
  TempFolder folder;
  UsedTokenStore store(folder.file("tokens"));
  const int64_t start = 10 * DAY;
  ASSERT_TRUE(store.prepare(start));
  // Exactly 604800 seconds old at start, which already counts as a week; the next one is 604799
  // old and stays.
  ASSERT_EQ(store.mark("1", "old", start - 7 * DAY), Error::ok);
  ASSERT_EQ(store.mark("1", "recent", start - 7 * DAY + 1), Error::ok);
  write_bytes(folder.file("tokens") / "notes.txt", "kept");

  UsedTokenStore restarted(folder.file("tokens"));
  ASSERT_TRUE(restarted.prepare(start));
  EXPECT_FALSE(restarted.used("1", "old"));
  EXPECT_TRUE(restarted.used("1", "recent"));
  // The next clean-up waits an hour.
  EXPECT_EQ(restarted.prune(start + 3599), 0u);
  EXPECT_TRUE(restarted.used("1", "recent"));
  EXPECT_EQ(restarted.prune(start + 3600), 1u);
  EXPECT_FALSE(restarted.used("1", "recent"));
  EXPECT_TRUE(FileIO::exists(folder.file("tokens") / "notes.txt"));
}

TEST(UsedTokens, AFolderThatCannotBeMadeRefusesAndAFailedWriteIsReported) {
  TempFolder folder;
  write_bytes(folder.file("blocked"), "a file where the folder should be");
  UsedTokenStore blocked(folder.file("blocked"));
  EXPECT_FALSE(blocked.prepare(0));

  UsedTokenStore store(folder.file("tokens"));
  ASSERT_TRUE(store.prepare(0));
  // Set only after prepare, so the fault meets mark. The check is an EXPECT so that clear_fault
  // runs even if it fails.
  FileIO::inject_fault(FileIO::FaultPoint::write);
  EXPECT_EQ(store.mark("1", "t", 5), Error::io_failed);
  FileIO::clear_fault();
}

}  // namespace
}  // namespace velkor
