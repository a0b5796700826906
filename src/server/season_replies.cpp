/*
 * Builds the answers to profile requests by passing each to its service and wrapping the outcome.
 * Equipping calls also report whether the account changed, so the caller knows when it must be
 * saved.
 */
#include "server/season_replies.h"

#include "run/seasons.h"
#include "server/account_roster.h"
#include "server/cosmetics.h"
#include "server/journey.h"

namespace velkor {

SeasonReplies::Answer SeasonReplies::progress_equip(AccountRecord& account, const Value& msg) {
  Answer answer;
  answer.reply = make_dict();
  answer.reply["type"] = "progress_reply";
  answer.modified = Journey::equip(account, member(msg, "slot"), member(msg, "id"));
  if (answer.modified) {
    answer.reply["progress"] = Journey::view(account).to_value();
  } else {
    answer.reply["message"] = LOCKED_REWARD;
  }
  return answer;
}

SeasonReplies::Answer SeasonReplies::frame(AccountRecord& account, const Value& msg) {
  // The equip call returns only a reply, so the change is found by comparing the frame before and
  // after. An absent frame reads as NO_FRAME both times and counts as unchanged.
  const std::string before = get_string(account.rest, "frame", Seasons::NO_FRAME);
  Answer answer;
  answer.reply = make_dict();
  answer.reply["frame_reply"] = Cosmetics::equip(account, member(msg, "id"));
  answer.modified = get_string(account.rest, "frame", Seasons::NO_FRAME) != before;
  return answer;
}

void SeasonReplies::months(Value& packet, AccountRecord& account, const Value& msg) {
  const Value& wanted = member(msg, "months");
  // The type is tested before the value is read, so a number or text is ignored.
  if (!wanted.is_boolean() || !wanted.get<bool>()) return;
  packet["season"]["months"] = Seasons::played_months(AccountRoster::view(account));
}

Value SeasonReplies::clan(const std::string& refusal) {
  if (refusal.empty()) return Value();
  Value error = make_dict();
  error["type"] = "error";
  error["message"] = refusal;
  return error;
}

}  // namespace velkor
