#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"
#include "net/transport/ws_server.h"
#include "server/access_registration.h"
#include "server/mail_codes.h"
#include "server/mailbox.h"

namespace velkor {

class AccountBook;
struct AccountRecord;
class ReturnView;
class ServerHost;

// The e-mail link: players link an address to their profile, recover the
// profile on a new device with a code from a mail, sign every other device
// out, or create a profile on the account page. Mails go out through an
// outside mail process that trades files with the server in the mailbox
// folder. Every change of an account is durable before it is answered;
// when storage fails it is undone and the error is written to the socket
// at once (the outbox holds everything else while storage fails).
// Addresses, codes and device secrets are never logged.
class MailLink {
 public:
  using SocketId = WsServer::Id;

  static constexpr double HEARTBEAT_EVERY = 2.0;
  static constexpr double COLLECT_EVERY = 0.2;
  static constexpr int64_t FRESH_SECONDS = 45;

  static constexpr std::string_view TEXT_ADDRESS = "Проверьте адрес почты.";
  static constexpr std::string_view TEXT_TAKEN = "Эта почта уже привязана к другому профилю.";
  static constexpr std::string_view TEXT_TOO_OFTEN = "Слишком часто. Повторите позже.";
  static constexpr std::string_view TEXT_NO_PROFILE = "Профиль с этой почтой не найден. Можно создать новый.";
  static constexpr std::string_view TEXT_NOT_SAVED = "Сервер не смог сохранить изменения. Повторите позже.";
  static constexpr std::string_view TEXT_UNAVAILABLE = "Почта временно недоступна.";
  static constexpr std::string_view TEXT_WRONG_CODE = "Неверный код.";
  static constexpr std::string_view TEXT_STALE_CODE = "Код больше не действует. Запросите новый.";
  static constexpr std::string_view TEXT_WINDOW_OVER = "Время на создание профиля истекло. Запросите код снова.";
  static constexpr std::string_view TEXT_NOT_LINKED = "К профилю не привязана почта.";
  static constexpr std::string_view TEXT_BAD_REQUEST = "Не удалось выполнить запрос.";

  explicit MailLink(MailCodes::Compare compare = {}) : _codes(std::move(compare)) {}

  // Set at start: on with --mail-link or --require-email (always on a
  // closed-test server); `folder` is the mailbox, prepared here. False when
  // the mailbox cannot be made.
  bool configure(bool enabled, std::filesystem::path folder);
  bool enabled() const { return _enabled; }
  const std::filesystem::path& folder() const { return _mailbox.folder(); }

  // Once per normal poll: the heartbeat every 2 s, the replies every 0.2 s
  // while requests wait, and the expiry of codes and registration windows.
  void tick(ServerHost& host, double dt);

  // Derives the device and address indexes from the accounts.
  void index(const AccountBook& accounts);
  // The account a device digest signs in to: the digest when an account has
  // that key ("" when its own device was signed out), the owner when a
  // mail-linked account lists the digest among its devices, else the digest.
  std::string profile_key(const AccountBook& accounts, const std::string& digest) const;
  static bool is_linked(const AccountRecord* account);
  // `MailStatus` {enabled, linked, mask} of the key's account.
  Value status(ServerHost& host, const std::string& key) const;
  // One "mail_link" request of `key` on `socket`; it is answered, on the
  // account page with what the profile can return to as `returns` shows it.
  void request(ServerHost& host, const ReturnView& returns, SocketId socket, const std::string& key,
               const Value& msg);

  // The mail process answered within the last 45 s, at Unix second `now`.
  bool fresh(int64_t now) const;
  bool waiting() const { return !_issued.empty(); }

 private:
  // One answer under way: `mail_result`, or `recovery_result` with a session.
  struct Answer {
    SocketId socket;
    std::string key;
    bool recovery;
    std::string session;
    const ReturnView& returns;
  };

  // Codes and requests past their life are dropped.
  void _expire(double now);
  void _send_code(ServerHost& host, const Answer& to, const Value& msg, const std::string& action);
  void _verify(ServerHost& host, const Answer& to, const Value& msg);
  void _recover_verify(ServerHost& host, const Answer& to, const Value& msg);
  void _register(ServerHost& host, const Answer& to, const Value& msg);
  void _revoke_verify(ServerHost& host, const Answer& to, const Value& msg);
  // The typed code of the request checked against the requester's; on a
  // failure the answer is sent.
  bool _take_code(ServerHost& host, const Answer& to, const Value& msg, const std::string& action,
                  MailCodes::Pending& pending);

  void _answer(ServerHost& host, const Answer& to, std::string_view state, std::string_view message,
               Value extra = make_dict());
  // The ok answer that hands a device its fresh secret.
  void _answer_device(ServerHost& host, const Answer& to, const std::string& owner, const std::string& secret);
  Value _result(ServerHost& host, const Answer& to, std::string_view state, std::string_view message) const;
  // Marks and saves; when storage fails runs `undo` and writes the error to
  // the socket at once. True when the change is durable.
  template <class Undo>
  bool _durable(ServerHost& host, const Answer& to, Undo undo);
  // Changes the owner's account under the same rule: put back as it was
  // when the save fails.
  template <class Change>
  bool _change_account(ServerHost& host, const Answer& to, const std::string& owner, Change change);
  void _reindex(const std::string& owner, const AccountRecord* account);
  std::string _mail_owner(const std::string& digest) const;

  bool _enabled = false;
  Mailbox _mailbox{std::filesystem::path()};
  MailCodes _codes;
  AccessRegistration _registration;
  std::optional<int64_t> _heartbeat;
  double _heartbeat_in = 0.0;
  double _collect_in = 0.0;
  std::map<std::string, double> _issued;  // request id -> server time it was written

  std::unordered_map<std::string, std::string> _device_owner;              // device digest -> owner
  std::unordered_map<std::string, std::vector<std::string>> _devices_of;   // owner -> its device digests
  std::unordered_map<std::string, std::string> _owner_of_mail;             // mail digest -> owner
  std::unordered_map<std::string, std::string> _mail_of;                   // owner -> its mail digest
};

}  // namespace velkor
