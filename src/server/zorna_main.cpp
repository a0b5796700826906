/*
 * Signs in the main store's game runs and creates the profile of a store user who has none.
 * `authorize` writes the verified store id into the connection record as `main_id`; `handle_mail`
 * and `owns` rely on it later and treat an empty one as no identity. A first hello goes to the
 * gate's check, and once the gate knows the device the same method yields the bound account or a
 * visitor key. Creation saves to disk before it answers and takes the account back when the save
 * fails.
 */
#include "server/zorna_main.h"

#include "base/crypto.h"
#include "catalog/game_database.h"
#include "core/utf8.h"
#include "run/player_profile.h"
#include "server/account_book.h"
#include "server/connection_record.h"
#include "server/mail_link.h"
#include "server/name_review.h"
#include "server/services/lobby_service.h"
#include "server/services/server_host.h"

namespace velkor {

namespace {

constexpr std::size_t SESSION_LENGTH = 32;
constexpr std::size_t ACCOUNT_KEY_BYTES = 32;

// `mail_result`, or `recovery_result` with the request's session cut to 32 characters.
Value answer(const Value& msg, std::string_view state, std::string_view message) {
  // The reply's type follows the request: a string `session` makes it a recovery reply, a missing
  // or non-string one a mail reply.
  Value result = make_dict();
  const Value& session = member(msg, "session");
  if (session.is_string()) {
    const std::string& text = session.get_ref<const std::string&>();
    result["type"] = "recovery_result";
    // Text that is not valid UTF-8 is echoed as an empty session, so invalid bytes never reach the
    // truncation or the reply.
    result["session"] = Utf8::is_valid(text) ? Utf8::truncate(text, SESSION_LENGTH) : std::string();
  } else {
    result["type"] = "mail_result";
  }
  result["state"] = std::string(state);
  result["message"] = std::string(message);
  return result;
}

std::string nick_of(const Value& msg) {
  const Value& wanted = member(msg, "nick");
  std::string nick =
      wanted.is_string() ? PlayerProfile::clean_name(wanted.get_ref<const std::string&>()) : std::string();
  // A missing, non-string, empty or disallowed nick does not fail the request; the profile gets
  // the default name.
  if (nick.empty() || !NameReview::allowed(nick)) nick = PlayerProfile::DEFAULT_NAME;
  return nick;
}

}  // namespace

bool ZornaMain::configure(const StoreSetup& setup, int64_t now) {
  const std::optional<std::string> secret = setup.variable(SECRET_VARIABLE);
  const std::optional<std::string> allow_all = setup.variable(ALLOW_ALL_VARIABLE);
  const std::optional<std::string> uid_list = setup.variable(UIDS_VARIABLE);
  if (!secret) return false;
  if (allow_all && *allow_all != "1" && *allow_all != "0") return false;
  const bool everyone = allow_all == std::optional<std::string>("1");
  std::set<std::string> uids;
  // A given list must parse even when everyone is admitted. Without a list, "1" passes, while "0"
  // or an unset variable refuses the start.
  if (uid_list ? !StoreSetup::read_uids(*uid_list, uids) : !everyone) return false;
  return _gate.configure(setup.make_verifier(*secret), std::move(uids), everyone, setup.folder() / TOKEN_FOLDER, now);
}

std::string ZornaMain::account_of(const AccountBook& accounts, const std::string& uid) {
  return bound_account(accounts, "zorna_main", uid);
}

bool ZornaMain::owns(const ConnectionRecord& record, const AccountRecord* account) {
  // Without the empty check, a socket with no store identity would match an account with no
  // binding, since both read as "".
  return account != nullptr && !record.main_id.empty() && get_string(account->rest, "zorna_main", "") == record.main_id;
}

std::string ZornaMain::authorize(ServerHost& host, SocketId socket, const Value& hello, const std::string& device,
                                 const std::string& key) {
  ConnectionRecord* record = host.client(socket);
  const AccountBook& accounts = host.state().accounts;
  // The hello's key must be the device digest itself, with no account stored under it.
  const bool fresh_device = key == device && !accounts.contains(key);
  if (record == nullptr || !exactly_true(hello, "zorna_main") || has_member(hello, "beta") || !fresh_device) {
    _gate.refuse(host, socket);
    return std::string();
  }
  if (const std::string uid = _gate.identity(device); !uid.empty()) {
    record->main_id = uid;
    // Looked up at each sign-in, so a profile created since the last hello replaces the visitor
    // key.
    const std::string bound = account_of(accounts, uid);
    return bound.empty() ? std::string(VISITOR_PREFIX) + device : bound;
  }
  if (has_member(hello, "zorna") && exactly_true(hello, "preview") && exactly_true(hello, "account_access")) {
    _gate.begin_check(host, socket, hello, device);
    return std::string();
  }
  _gate.refuse(host, socket);
  return std::string();
}

bool ZornaMain::handle_mail(ServerHost& host, LobbyService& lobby, SocketId socket, const Value& msg) {
  const ConnectionRecord* record = host.client(socket);
  if (record == nullptr || record->main_id.empty()) return false;
  if (get_string(msg, "action", "") != "zorna_create") return false;
  // One profile per store user: a second create request gets an error, yet still counts as
  // handled.
  if (get_string(msg, "mode", "") != "new" || !account_of(host.state().accounts, record->main_id).empty()) {
    host.send(record->key, answer(msg, "error", MailLink::TEXT_BAD_REQUEST));
    return true;
  }
  _create(host, lobby, socket, msg);
  return true;
}

void ZornaMain::_create(ServerHost& host, LobbyService& lobby, SocketId socket, const Value& msg) {
  ConnectionRecord* record = host.client(socket);
  const std::string key = Crypto::random_hex(ACCOUNT_KEY_BYTES);
  AccountBook& book = host.state().accounts;
  if (key.empty() || book.contains(key)) {
    host.send(record->key, answer(msg, "error", MailLink::TEXT_UNAVAILABLE));
    return;
  }
  AccountRecord account;
  account.nick = nick_of(msg);
  account.rest["hero"] = std::string(GameDatabase::HERO_ORDER[0]);
  account.rest["zorna_main"] = record->main_id;
  // Copied now because `account` is moved into the book on the next line and the answer still
  // needs the nick.
  const std::string nick = account.nick;
  book.put(key, std::move(account));
  // Durable before it is answered: a profile the player was told of is never lost.
  host.mark_modified();
  host.save();
  if (host.flags().disk_error) {
    // With the account erased, `account_of` finds none for this user, so the create request can be
    // sent again.
    book.erase(key);
    host.send_now(socket, answer(msg, "error", MailLink::TEXT_NOT_SAVED));
    return;
  }
  Value result = answer(msg, "ok", "");
  result["nick"] = nick;
  host.send(record->key, result);
  if (record->key.starts_with("lab:access:")) {
    record->access_owner = key;
    lobby.access_lobby(record->key);
  }
}

}  // namespace velkor
