/*
 * Checks that the stored arguments leave out the program name, match only as a whole, and are
 * replaced by the next set call, which finally empties them.
 */
#include "base/user_args.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(UserArgs, TakesArgvWithoutTheProgramNameAndMatchesWholeArguments) {
  const char* argv[] = {"/usr/bin/velkor", "--touch-match", "--url=wss://example", nullptr};
  UserArgs::set(3, argv);
  EXPECT_EQ(UserArgs::all(), (std::vector<std::string>{"--touch-match", "--url=wss://example"}));
  EXPECT_TRUE(UserArgs::has("--touch-match"));
  EXPECT_FALSE(UserArgs::has("--touch"));
  EXPECT_FALSE(UserArgs::has("/usr/bin/velkor"));
  UserArgs::set({});
  EXPECT_FALSE(UserArgs::has("--touch-match"));
}

}  // namespace
}  // namespace velkor
