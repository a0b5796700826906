/*
 * Checks that the season books in an account come back unchanged from the checkpoint encoding, and
 * that a frame can be worn once it has been unlocked.
 */
#include <gtest/gtest.h>

#include "base/value_codec.h"
#include "run/seasons.h"
#include "server/account_roster.h"
#include "server/cosmetics.h"

namespace velkor {
namespace {

// Day 10 plus the 30 days added in the test is day 40 counted from 1 January, or 9 February, so
// the second sync crosses one month end.
constexpr int64_t JAN_10 = 1767214800 + 9 * 86400;

// The books an account earns survive the checkpoint's encoding and pass the check.
TEST(SeasonBooksTest, SurviveACheckpointRoundTrip) {
  AccountMap accounts;
  accounts["a"].nick = "Астра";
  AccountRoster roster(accounts);
  Seasons seasons;
  seasons.sync(roster, JAN_10);
  for (int i = 1; i <= 3; ++i) {
    Value result = {{"id", "t" + std::to_string(i)}, {"teams", i == 2}, {"place", i}, {"technical", false}};
    ASSERT_TRUE(seasons.record(AccountRoster::view(accounts["a"]), result, std::nullopt));
  }
  seasons.sync(roster, JAN_10 + 30 * 86400);  // into February: a month logged
  const Bytes bytes = ValueCodec::encode(accounts["a"].to_value());
  Value decoded;
  ASSERT_EQ(ValueCodec::decode(bytes, decoded), Error::ok);
  AccountRecord restored;
  std::string why;
  ASSERT_TRUE(AccountRecord::from_value(decoded, restored, why)) << why;
  EXPECT_TRUE(Seasons::valid(AccountRoster::view(restored)));
  // Comparing the full values also catches a field that from_value() would drop while the books
  // still pass the check.
  EXPECT_EQ(restored.to_value(), accounts["a"].to_value());
  EXPECT_EQ(Seasons::played_months(AccountRoster::view(restored)).size(), 1u);
}

TEST(CosmeticsTest, EquipsEarnedFramesOnly) {
  AccountRecord account;
  Seasons::unlock_frame(account.rest, "silver");
  EXPECT_EQ(Cosmetics::equip(account, "silver"), "");
  EXPECT_EQ(account.rest["frame"], "silver");
  // A known but locked frame gets another answer than an unknown name or a value that is not text.
  // All three refusals leave silver on.
  EXPECT_EQ(Cosmetics::equip(account, "gold"), Cosmetics::NOT_EARNED);
  EXPECT_EQ(Cosmetics::equip(account, "rainbow"), Cosmetics::NOT_A_FRAME);
  EXPECT_EQ(Cosmetics::equip(account, 7), Cosmetics::NOT_A_FRAME);
  EXPECT_EQ(account.rest["frame"], "silver");
  EXPECT_EQ(Cosmetics::equip(account, "base"), "");  // wearing none
  EXPECT_EQ(account.rest["frame"], "base");
}

}  // namespace
}  // namespace velkor
