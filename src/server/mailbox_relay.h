#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/value.h"
#include "server/mailbox.h"

namespace velkor {

// The reference outside mail process: it serves one mailbox folder, keeps
// its heartbeat fresh every 10 s and, for each request of the server, runs
// the operator's mail command directly (never through a shell) with the
// mail as RFC 5322 text on its standard input, then writes the reply. The
// command is usually the system's "sendmail -t -i".
class MailboxRelay {
 public:
  static constexpr int64_t HEARTBEAT_EVERY = 10;
  static constexpr std::string_view SUBJECT = "Код входа Velkor Quorv Tormane";
  static constexpr std::string_view BODY_CODE =
      "Ваш код: %s. Он действует 10 минут. Если вы не запрашивали код, просто удалите это письмо.";
  static constexpr std::string_view BODY_NO_PROFILE =
      "К этой почте не привязан ни один профиль. Привяжите почту в игре на устройстве, где вы играли.";

  MailboxRelay(std::filesystem::path folder, std::vector<std::string> command)
      : _mailbox(std::move(folder)), _command(std::move(command)) {}

  Error prepare() const { return _mailbox.prepare(); }
  // One round at Unix second `now`: the heartbeat when due, then every
  // request not yet answered. Answers how many requests it handled.
  int serve(int64_t now);

  // The mail of one request; "" when the request is unusable (its address,
  // kind or code is not what the server writes).
  static std::string message(const Value& request);

 private:
  // The command's exit status with `mail` on its input; -1 when it could not run.
  int _run(std::string_view mail) const;
  bool _handle(const std::string& id);

  Mailbox _mailbox;
  std::vector<std::string> _command;
  int64_t _next_heartbeat = 0;
  std::set<std::string> _done;  // answered ids whose request the server has not removed yet
};

}  // namespace velkor
