#pragma once

#include <string>

#include "core/value.h"
#include "server/account_record.h"

namespace velkor {

// What the profile requests of the season services answer, for the router
// to send: "progress_equip", "frame", the months of "season", and the
// refusal of "clan".
class SeasonReplies {
 public:
  static constexpr const char* LOCKED_REWARD = "Эта награда ещё не открыта.";

  struct Answer {
    Value reply;            // the message, or the keys to add to the "season" packet
    bool modified = false;  // the account changed: the checkpoint must keep it
  };

  // {"type": "progress_reply", "progress": the ProgressRecord} after equipping
  // `slot` with `id`, or {"type": "progress_reply", "message": LOCKED_REWARD}.
  static Answer progress_equip(AccountRecord& account, const Value& msg);
  // {"frame_reply": "" or the refusal}, for the "season" packet that answers
  // a "frame" request; modified only when the worn frame changed ("base"
  // standing for none).
  static Answer frame(AccountRecord& account, const Value& msg);
  // Puts the months played into `season.months` of a "season" packet when
  // the request's `months` is the boolean true.
  static void months(Value& packet, AccountRecord& account, const Value& msg);
  // {"type": "error", "message": refusal} for a refused clan request; null
  // when it succeeded and a fresh lobby record is due instead.
  static Value clan(const std::string& refusal);
};

}  // namespace velkor
