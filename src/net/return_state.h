#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "net/return_view.h"

namespace velkor {

// The way back to a match: what an account is doing on the server now
// (`status`, a ReturnStatus {kind, teams, cup, round, phase}, {} for
// nothing), the result it did not see end (`remember`, `cup`: the account's
// `unread_result`, a MissedResult), and the texts the title screens and the
// online screen show for both. No state: the server calls it on its maps,
// the clients on the records they receive.
class ReturnState {
 public:
  static constexpr int64_t STAGE_FINAL = 2;

  // The eight rules in order: no account, online, seated, 3 × 3 cup member,
  // 64-player cup member, searching, an unseen result, nothing.
  static Value status(const ReturnView& view, const std::string& key);

  // At the end of a table, for one seat of an account (`fields`, the
  // account's saved fields): kept only on mail-linked accounts. `result` is
  // {id, teams, cup, round, technical, place, mixed}; `record` the seat's new
  // history record of a rated table ({} otherwise).
  static void remember(Value& fields, const Value& result, const Value& reward, const Value& record = make_dict());
  // When a trio leaves a 3 × 3 cup: the kept cup result sums the series' games.
  static void cup(Value& fields, const Value& history, const std::string& series_id, int64_t stage);

  static std::string mode(const Value& info);
  static std::string caption(const Value& info);
  static std::string hint(const Value& info);
  static std::string outcome(const Value& info);
  static std::string earnings(const Value& info);
};

}  // namespace velkor
