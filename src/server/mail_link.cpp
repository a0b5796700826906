/*
 * Answers the players' mail requests in two stages: a send action checks the address and leaves a
 * request in the mailbox, and a later verify action consumes the typed code and changes an
 * account. Account changes pass through _durable, so the ok goes out only after the save. Four
 * maps tie mail and device digests to account keys; they are derived data, so index must run after
 * the accounts are loaded and _reindex after a change to an account's mail or devices. tick must
 * keep running, because codes are sent only while the heartbeat it reads is recent.
 */
#include "server/mail_link.h"

#include <cmath>

#include "base/crypto.h"
#include "catalog/game_database.h"
#include "core/utf8.h"
#include "run/player_profile.h"
#include "server/account_book.h"
#include "server/mail_address.h"
#include "server/name_review.h"
#include "server/recovery.h"
#include "server/services/server_host.h"

namespace velkor {

namespace {

// Keys with this prefix belong to account page visitors; a registration window is opened for them
// alone, and only they may ask to sign other devices out.
constexpr std::string_view VISITOR_PREFIX = "lab:access:";
constexpr std::size_t SESSION_LENGTH = 32;

// Takes letters of either case but exactly `length` characters, so an empty text fails for both
// lengths used here, 32 for a session and 64 for a mail digest.
bool hex_text(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (const char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

// These actions must carry a session and are answered with recovery_result. "send", "verify" and
// unknown actions get mail_result instead.
bool session_action(std::string_view action) {
  return action == "recover_send" || action == "recover_verify" || action == "register" || action == "revoke_send" ||
         action == "revoke_verify";
}

bool visitor(const std::string& key) { return key.starts_with(VISITOR_PREFIX); }

// A member of another type reads as "", so a number sent as the code or address is refused by the
// later checks like an empty text.
std::string text_member(const Value& msg, std::string_view name) {
  const Value& value = member(msg, name);
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

// The old heartbeat is forgotten, so fresh stays false until a tick has read the new folder. The
// zero countdown makes the first tick read it at once. When disabled, no folder is created and the
// answer is true.
bool MailLink::configure(bool enabled, std::filesystem::path folder) {
  _enabled = enabled;
  _mailbox = Mailbox(std::move(folder));
  _heartbeat.reset();
  _heartbeat_in = 0.0;
  return !enabled || _mailbox.prepare() == Error::ok;
}

// Accepts null, so callers can pass the result of a find directly. A digest that is not exactly 64
// hex characters counts as no link.
bool MailLink::is_linked(const AccountRecord* account) {
  if (account == nullptr) return false;
  const Value& digest = member(account->rest, "mail_digest");
  return digest.is_string() && hex_text(digest.get_ref<const std::string&>(), 64);
}

// The limit holds in both directions, which tolerates clocks that differ a little: with now at
// 1000, heartbeats from 955 to 1045 are fresh, while 954 and 1046 are not. Without a heartbeat
// nothing is fresh.
bool MailLink::fresh(int64_t now) const {
  return _heartbeat.has_value() && now - *_heartbeat <= FRESH_SECONDS && *_heartbeat - now <= FRESH_SECONDS;
}

// A key without an account gives linked false and an empty mask. The feature shows as enabled only
// while the mail process is also alive.
Value MailLink::status(ServerHost& host, const std::string& key) const {
  const AccountRecord* account = host.state().accounts.find(key);
  Value status = make_dict();
  status["enabled"] = _enabled && fresh(static_cast<int64_t>(std::floor(host.unix_time())));
  status["linked"] = is_linked(account);
  status["mask"] = account != nullptr ? get_string(account->rest, "mail_mask", "") : std::string();
  return status;
}

// ---- indexes

void MailLink::index(const AccountBook& accounts) {
  _device_owner.clear();
  _devices_of.clear();
  _owner_of_mail.clear();
  _mail_of.clear();
  for (const auto& [key, account] : accounts) _reindex(key, &account);
}

// Removes what the maps hold for the owner, then adds what the account says now. The old entries
// are found through _devices_of and _mail_of, since the account may already have changed. A null
// account only removes.
void MailLink::_reindex(const std::string& owner, const AccountRecord* account) {
  if (const auto devices = _devices_of.find(owner); devices != _devices_of.end()) {
    for (const std::string& device : devices->second) {
      const auto entry = _device_owner.find(device);
      // An entry is erased only while it still names this owner. If accounts A and B both list a
      // device and B was indexed last, the entry says B, and reindexing A must leave it there.
      if (entry != _device_owner.end() && entry->second == owner) _device_owner.erase(entry);
    }
    _devices_of.erase(devices);
  }
  if (const auto mail = _mail_of.find(owner); mail != _mail_of.end()) {
    const auto entry = _owner_of_mail.find(mail->second);
    if (entry != _owner_of_mail.end() && entry->second == owner) _owner_of_mail.erase(entry);
    _mail_of.erase(mail);
  }
  // Devices of an account without a linked mail are not indexed, so profile_key cannot lead to it
  // through them.
  if (!is_linked(account)) return;
  const std::string digest = get_string(account->rest, "mail_digest", "");
  _owner_of_mail[digest] = owner;
  _mail_of[owner] = digest;
  std::vector<std::string> devices = Recovery::devices(*account);
  for (const std::string& device : devices) _device_owner[device] = owner;
  // The list is moved away here, so this has to follow the loop that reads it.
  if (!devices.empty()) _devices_of[owner] = std::move(devices);
}

std::string MailLink::_mail_owner(const std::string& digest) const {
  const auto found = _owner_of_mail.find(digest);
  return found == _owner_of_mail.end() ? std::string() : found->second;
}

// An account's own key wins over the device index. A digest that neither knows comes back
// unchanged, so a non-empty answer does not prove that an account exists.
std::string MailLink::profile_key(const AccountBook& accounts, const std::string& digest) const {
  if (const AccountRecord* account = accounts.find(digest)) {
    return get_bool(account->rest, "primary_disabled", false) ? std::string() : digest;
  }
  const auto owner = _device_owner.find(digest);
  // The owner is looked up again, so an index entry whose account is gone or no longer linked is
  // not followed.
  if (owner != _device_owner.end() && is_linked(accounts.find(owner->second))) return owner->second;
  return digest;
}

// ---- the mailbox

void MailLink::tick(ServerHost& host, double dt) {
  if (!_enabled) return;
  _heartbeat_in -= dt;
  const double now = host.now();
  // Expiry shares the heartbeat's two-second beat, so a code or request may stay in memory
  // slightly past its life.
  if (_heartbeat_in <= 0.0) {
    _heartbeat_in = HEARTBEAT_EVERY;
    _heartbeat = _mailbox.heartbeat();
    _expire(now);
  }
  if (_issued.empty()) {
    // With the countdown held at zero, the first tick after a request is written looks for its
    // reply without waiting out a full interval.
    _collect_in = 0.0;
  } else if ((_collect_in -= dt) <= 0.0) {
    _collect_in = COLLECT_EVERY;
    std::set<std::string> ids;
    // Only these ids are accepted by collect; a reply to an id already dropped from _issued is not
    // reported.
    for (const auto& [id, at] : _issued) ids.insert(id);
    for (const Mailbox::Reply& reply : _mailbox.collect(ids)) {
      _issued.erase(reply.id);
      // The process's own error text may name the address: it is not logged.
      if (!reply.ok) host.log().error("The mail process could not deliver a mail");
    }
  }
  for (const auto& [key, socket] : host.access_sockets()) {
    if (const ConnectionRecord* record = host.client(socket)) _registration.cleanup(*record, now);
  }
  _registration.keep_only(host.access_sockets());
}

void MailLink::_expire(double now) {
  _codes.expire(now);
  // Past a code's life a request is withdrawn, and the address with it.
  for (auto it = _issued.begin(); it != _issued.end();) {
    // A request written at 100 is kept at 699 and withdrawn by the first pass at 700 or later. The
    // iterator is advanced by hand because erase returns the next one.
    if (now - it->second < MailCodes::LIFETIME) {
      ++it;
      continue;
    }
    _mailbox.withdraw(it->first);
    it = _issued.erase(it);
  }
}

// ---- requests

void MailLink::request(ServerHost& host, const ReturnView& returns, SocketId socket, const std::string& key,
                       const Value& msg) {
  const std::string action = get_string(msg, "action", "");
  // The session stays empty for "send" and "verify", and _take_code later compares it with the one
  // stored beside the code.
  Answer to{socket, key, session_action(action), std::string(), returns};
  if (to.recovery) {
    const std::string session = text_member(msg, "session");
    if (!hex_text(session, SESSION_LENGTH)) {
      // A refused session is still echoed so the client can match the error to its request, but
      // cut to 32 and only when it is valid UTF-8, as it goes into the answer's text.
      to.session = Utf8::is_valid(session) ? Utf8::truncate(session, SESSION_LENGTH) : std::string();
      _answer(host, to, "error", TEXT_BAD_REQUEST);
      return;
    }
    to.session = session;
  }
  if (!_enabled) {
    _answer(host, to, "error", TEXT_UNAVAILABLE);
    return;
  }
  if (action == "send" || action == "recover_send" || action == "revoke_send") {
    _send_code(host, to, msg, action);
  } else if (action == "verify") {
    _verify(host, to, msg);
  } else if (action == "recover_verify") {
    _recover_verify(host, to, msg);
  } else if (action == "register") {
    _register(host, to, msg);
  } else if (action == "revoke_verify") {
    _revoke_verify(host, to, msg);
  } else {
    _answer(host, to, "error", TEXT_BAD_REQUEST);
  }
}

Value MailLink::_result(ServerHost& host, const Answer& to, std::string_view state, std::string_view message) const {
  Value result = make_dict();
  result["type"] = to.recovery ? "recovery_result" : "mail_result";
  if (to.recovery) result["session"] = to.session;
  result["state"] = std::string(state);
  result["message"] = std::string(message);
  if (!to.recovery) result["mail"] = status(host, to.key);
  return result;
}

void MailLink::_answer(ServerHost& host, const Answer& to, std::string_view state, std::string_view message,
                       Value extra) {
  Value result = _result(host, to, state, message);
  // Merged last, so an extra member replaces a standard one of the same name.
  for (auto& [name, value] : extra.items()) result[name] = std::move(value);
  host.send(to.key, result);
}

// The owner's account must exist already; the callers get here only after a durable change to it.
void MailLink::_answer_device(ServerHost& host, const Answer& to, const std::string& owner,
                              const std::string& secret) {
  Value extra = make_dict();
  extra["device"] = secret;
  extra["nick"] = host.state().accounts.at(std::string_view(owner)).nick;
  // On the account page the answer also says what the profile can return to.
  if (visitor(to.key)) Recovery::reply(to.returns, owner, extra);
  _answer(host, to, "ok", "", std::move(extra));
}

// The change must already be in memory when this is called. After a failed save `undo` has to
// restore both the account and the indexes, so that memory does not keep something the client was
// told was not saved.
template <class Undo>
bool MailLink::_durable(ServerHost& host, const Answer& to, Undo undo) {
  host.mark_modified();
  host.save();
  if (!host.flags().disk_error) return true;
  undo();
  host.send_now(to.socket, _result(host, to, "error", TEXT_NOT_SAVED));
  return false;
}

// The owner must be in the book, which the callers check first. The record is copied before the
// change, and the undo puts the copy back and rebuilds the index entries from it.
template <class Change>
bool MailLink::_change_account(ServerHost& host, const Answer& to, const std::string& owner, Change change) {
  AccountBook& book = host.state().accounts;
  const AccountRecord before = book.at(std::string_view(owner));
  AccountRecord& account = book.at(std::string_view(owner));
  change(account);
  _reindex(owner, &account);
  return _durable(host, to, [&] {
    book.put(owner, before);
    _reindex(owner, book.find(owner));
  });
}

// The checks run before the limits are counted, so a mistyped or taken address costs the player
// none of the allowed mails.
void MailLink::_send_code(ServerHost& host, const Answer& to, const Value& msg, const std::string& action) {
  if (!fresh(static_cast<int64_t>(std::floor(host.unix_time())))) {
    _answer(host, to, "error", TEXT_UNAVAILABLE);
    return;
  }
  const std::optional<std::string> address = MailAddress::normalise(text_member(msg, "address"));
  if (!address) {
    _answer(host, to, "error", TEXT_ADDRESS);
    return;
  }
  const std::string digest = MailAddress::digest(*address);
  const AccountBook& book = host.state().accounts;
  const std::string owner = _mail_owner(digest);
  std::string kind = "code";
  bool mail_less = true;
  if (action == "send") {
    const AccountRecord* account = book.find(to.key);
    if (account == nullptr) {
      _answer(host, to, "error", TEXT_BAD_REQUEST);
      return;
    }
    // An address already linked to this same account passes, so a player can confirm it again.
    if (!owner.empty() && owner != to.key) {
      _answer(host, to, "error", TEXT_TAKEN);
      return;
    }
    // The socket's own limit is lifted only here, for a profile that already has a linked mail;
    // the recovery and sign-out actions keep it.
    mail_less = !is_linked(account);
  } else if (action == "revoke_send") {
    const ConnectionRecord* record = host.client(to.socket);
    const AccountRecord* account = record != nullptr ? book.find(record->access_owner) : nullptr;
    if (!visitor(to.key) || !is_linked(account)) {
      _answer(host, to, "error", TEXT_NOT_LINKED);
      return;
    }
    // The typed address has to match the linked one, so the sign-out code goes nowhere else.
    if (get_string(account->rest, "mail_digest", "") != digest) {
      _answer(host, to, "error", TEXT_ADDRESS);
      return;
    }
  } else if (owner.empty() && !visitor(to.key)) {
    // The phone's sign-in cannot create a profile: the mail says so. The
    // answer is the same either way.
    kind = "no_profile";
  }
  const double now = host.now();
  if (!_codes.allow(digest, to.key, mail_less, now)) {
    _answer(host, to, "error", TEXT_TOO_OFTEN);
    return;
  }
  std::string code;
  if (kind == "code") {
    // The last three members are placeholders for issue to fill. The session is stored so that
    // only a request with the same one can use the code.
    const MailCodes::Pending* pending = _codes.issue(to.key, {action, *address, digest, to.session, {}, 0.0, 0}, now);
    if (pending == nullptr) {
      _answer(host, to, "error", TEXT_UNAVAILABLE);
      return;
    }
    code = pending->code;
  }
  const std::string id = _mailbox.post(kind, *address, code);
  if (id.empty()) {
    // A code whose mail was never written cannot reach the player, so it does not stay behind.
    _codes.forget(to.key);
    host.log().error("Cannot write a request into the mailbox " + _mailbox.folder().string());
    _answer(host, to, "error", TEXT_UNAVAILABLE);
    return;
  }
  // "sent" means that the request file was written. Delivery is learned later in tick, where a
  // failure is logged and not told to the player.
  _issued[id] = now;
  _answer(host, to, "sent", "");
}

bool MailLink::_take_code(ServerHost& host, const Answer& to, const Value& msg, const std::string& action,
                          MailCodes::Pending& pending) {
  const MailCodes::Pending* waiting = _codes.find(to.key);
  // Tested before check is called, so a request with another action or session neither uses up a
  // try nor consumes the code. A code sent for "send" therefore cannot recover a profile.
  if (waiting == nullptr || waiting->action != action || waiting->session != to.session) {
    _answer(host, to, "error", TEXT_STALE_CODE);
    return false;
  }
  switch (_codes.check(to.key, text_member(msg, "code"), host.now(), pending)) {
    case MailCodes::Check::ok: return true;
    case MailCodes::Check::wrong: _answer(host, to, "error", TEXT_WRONG_CODE); return false;
    case MailCodes::Check::stale: break;
  }
  _answer(host, to, "error", TEXT_STALE_CODE);
  return false;
}

void MailLink::_verify(ServerHost& host, const Answer& to, const Value& msg) {
  AccountBook& book = host.state().accounts;
  if (!book.contains(to.key)) {
    _answer(host, to, "error", TEXT_BAD_REQUEST);
    return;
  }
  MailCodes::Pending pending;
  if (!_take_code(host, to, msg, "send", pending)) return;
  const std::string owner = _mail_owner(pending.digest);
  // Checked again because another profile may have linked the address between the mail and the
  // typed code. The code is consumed by then, so a new attempt needs a new mail.
  if (!owner.empty() && owner != to.key) {
    _answer(host, to, "error", TEXT_TAKEN);
    return;
  }
  // Linking a different address overwrites the old digest, and the reindexing frees the old
  // address for other profiles.
  const bool durable = _change_account(host, to, to.key, [&](AccountRecord& account) {
    account.rest["mail_digest"] = pending.digest;
    account.rest["mail_mask"] = MailAddress::mask(pending.address);
  });
  if (durable) _answer(host, to, "ok", "");
}

void MailLink::_recover_verify(ServerHost& host, const Answer& to, const Value& msg) {
  MailCodes::Pending pending;
  if (!_take_code(host, to, msg, "recover_send", pending)) return;
  AccountBook& book = host.state().accounts;
  const std::string owner = _mail_owner(pending.digest);
  // The second test matters because _change_account needs an existing account.
  if (owner.empty() || !book.contains(owner)) {
    if (visitor(to.key)) {
      // The proven address is kept in the window, so _register takes it from there and not from
      // the client.
      _registration.open(to.key, to.session, pending.digest, MailAddress::mask(pending.address), host.now());
    }
    Value extra = make_dict();
    extra["can_register"] = true;
    _answer(host, to, "error", TEXT_NO_PROFILE, std::move(extra));
    return;
  }
  const std::string secret = Recovery::fresh_secret();
  if (secret.empty()) {
    _answer(host, to, "error", TEXT_UNAVAILABLE);
    return;
  }
  const bool durable = _change_account(host, to, owner, [&](AccountRecord& account) {
    // The account keeps only the hash; the secret itself leaves in the answer.
    Recovery::add_device(account, Crypto::sha256_hex(secret));
  });
  if (!durable) return;
  if (visitor(to.key)) {
    // Set after the save, so a failed one does not leave the connection tied to the profile.
    if (ConnectionRecord* record = host.client(to.socket)) record->access_owner = owner;
  }
  _answer_device(host, to, owner, secret);
}

void MailLink::_register(ServerHost& host, const Answer& to, const Value& msg) {
  const AccessRegistration::Window* window = _registration.find(to.key, to.session, host.now());
  if (window == nullptr) {
    _answer(host, to, "error", TEXT_WINDOW_OVER);
    return;
  }
  // The address may have been linked elsewhere while the window was open.
  if (!_mail_owner(window->digest).empty()) {
    _answer(host, to, "error", TEXT_TAKEN);
    return;
  }
  const std::string secret = Recovery::fresh_secret();
  if (secret.empty()) {
    _answer(host, to, "error", TEXT_UNAVAILABLE);
    return;
  }
  // The new account's key is the hash of the device's secret, so this device signs in by its own
  // key and needs no entry in the device list.
  const std::string key = Crypto::sha256_hex(secret);
  AccountBook& book = host.state().accounts;
  // An existing record under this key would be overwritten by put, and the undo would then erase
  // it.
  if (book.contains(key)) {
    _answer(host, to, "error", TEXT_BAD_REQUEST);
    return;
  }
  const Value& wanted = member(msg, "nick");
  std::string nick =
      wanted.is_string() ? PlayerProfile::clean_name(wanted.get_ref<const std::string&>()) : std::string();
  // An empty, non-text or refused nick does not stop the registration; the default name is used.
  if (nick.empty() || !NameReview::allowed(nick)) nick = PlayerProfile::DEFAULT_NAME;
  AccountRecord account;
  account.nick = nick;
  account.rating = AccountRecord::START_RATING;
  account.crowns = 0;
  account.history = make_array();
  account.rest["hero"] = std::string(GameDatabase::HERO_ORDER[0]);
  account.rest["mail_digest"] = window->digest;
  account.rest["mail_mask"] = window->mask;
  book.put(key, std::move(account));
  _reindex(key, book.find(key));
  const bool durable = _durable(host, to, [&] {
    book.erase(key);
    _reindex(key, nullptr);
  });
  if (!durable) return;
  // Closed only after the save, so a storage failure leaves the window usable for another try. The
  // window's digest and mask were copied into the account before this.
  _registration.close(to.key);
  if (ConnectionRecord* record = host.client(to.socket)) record->access_owner = key;
  _answer_device(host, to, key, secret);
}

void MailLink::_revoke_verify(ServerHost& host, const Answer& to, const Value& msg) {
  const ConnectionRecord* record = host.client(to.socket);
  if (record == nullptr || !visitor(to.key)) {
    _answer(host, to, "error", TEXT_NOT_LINKED);
    return;
  }
  const std::string owner = record->access_owner;
  const std::string device = record->credential;
  MailCodes::Pending pending;
  if (!_take_code(host, to, msg, "revoke_send", pending)) return;
  AccountBook& book = host.state().accounts;
  const AccountRecord* found = book.find(owner);
  // The code proves the address it was sent to, so it must still be the linked one: if the profile
  // moved to another address after the mail, the code is refused.
  if (!is_linked(found) || get_string(found->rest, "mail_digest", "") != pending.digest) {
    _answer(host, to, "error", TEXT_NOT_LINKED);
    return;
  }
  const std::string secret = Recovery::fresh_secret();
  if (secret.empty()) {
    _answer(host, to, "error", TEXT_UNAVAILABLE);
    return;
  }
  const bool durable = _change_account(host, to, owner, [&](AccountRecord& account) {
    // The sign-out comes first, so the fresh device is added to the list it leaves behind.
    Recovery::sign_out_others(account, owner, device);
    Recovery::add_device(account, Crypto::sha256_hex(secret));
  });
  if (!durable) return;
  // Follows the durable save, so a storage failure leaves the other connections alone.
  Recovery::refuse_others(host, owner, to.socket);
  _answer_device(host, to, owner, secret);
}

}  // namespace velkor
