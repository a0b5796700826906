/*
 * Checks the replies to season requests, and that `modified` is set when a request changed the
 * account and stays false when it was refused or had no effect.
 */
#include "server/season_replies.h"

#include <gtest/gtest.h>

#include "run/seasons.h"
#include "server/journey.h"

namespace velkor {
namespace {

TEST(SeasonRepliesTest, ProgressEquip) {
  AccountRecord account;
  SeasonReplies::Answer answer = SeasonReplies::progress_equip(account, {{"slot", "banner"}, {"id", "banner_1"}});
  EXPECT_TRUE(answer.modified);
  EXPECT_EQ(answer.reply["type"], "progress_reply");
  EXPECT_EQ(answer.reply["progress"]["equipped"]["banner"], "banner_1");
  // The same slot with a locked reward: the account is not marked as changed, and the reply holds
  // the message without any progress, as the comparison covers the whole value.
  answer = SeasonReplies::progress_equip(account, {{"slot", "banner"}, {"id", "banner_20"}});
  EXPECT_FALSE(answer.modified);
  EXPECT_EQ(answer.reply, Value({{"type", "progress_reply"}, {"message", "Эта награда ещё не открыта."}}));
}

TEST(SeasonRepliesTest, FrameMarksOnlyAChange) {
  AccountRecord account;
  Seasons::unlock_frame(account.rest, "copper");
  SeasonReplies::Answer answer = SeasonReplies::frame(account, {{"id", "base"}});
  EXPECT_FALSE(answer.modified);  // none worn before: "base" changes nothing
  EXPECT_EQ(answer.reply["frame_reply"], "");
  // Copper was unlocked above and differs from what is worn, so this request does change the
  // account. The locked star after it does not.
  answer = SeasonReplies::frame(account, {{"id", "copper"}});
  EXPECT_TRUE(answer.modified);
  answer = SeasonReplies::frame(account, {{"id", "star"}});
  EXPECT_FALSE(answer.modified);
  EXPECT_EQ(answer.reply["frame_reply"], "Вы ещё не получили эту рамку.");
}

TEST(SeasonRepliesTest, MonthsOnlyWhenAskedAndClanErrors) {
  AccountRecord account;
  account.rest["period_log"] = {{"months", Value::array({{{"label", "Январь 2026"}, {"start", 0}, {"stats", make_dict()}}})},
                                {"weeks", make_array()}};
  Value packet = {{"type", "season"}, {"season", make_dict()}};
  // The request must carry the boolean true; the number 1 does not count and leaves the packet
  // without months, although the account has one logged.
  SeasonReplies::months(packet, account, {{"months", 1}});
  EXPECT_FALSE(packet["season"].contains("months"));
  SeasonReplies::months(packet, account, {{"months", true}});
  EXPECT_EQ(packet["season"]["months"][0]["label"], "Январь 2026");

  EXPECT_TRUE(SeasonReplies::clan("").is_null());
  EXPECT_EQ(SeasonReplies::clan("Вы не состоите в клане."),
            Value({{"type", "error"}, {"message", "Вы не состоите в клане."}}));
}

}  // namespace
}  // namespace velkor
