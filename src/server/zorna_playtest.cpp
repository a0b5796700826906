/*
 * Admits closed-test players by one of two routes, a verified store identity or an invited mail
 * address, and ties the two together. `configure` fills the invitation lists, `authorize` decides
 * on each hello, `mail_ok` limits where an account page may have codes sent, and `bind` finally
 * writes the store id into a mail-linked account. From then on a store sign-in resolves to that
 * account instead of the key it came with.
 */
#include "server/zorna_playtest.h"

#include "server/account_book.h"
#include "server/connection_record.h"
#include "server/mail_address.h"
#include "server/mail_link.h"
#include "server/server_switches.h"
#include "server/services/server_host.h"

namespace velkor {

namespace {

constexpr std::string_view BOUND_FIELD = "zorna_playtest";  // the account field naming its closed-test store user

bool read_mail(std::string_view text, std::set<std::string>& out) {
  // Collected aside, so `out` stays untouched when an address is malformed. One bad item rejects
  // the whole list, as does a list without items; repeated addresses collapse into one digest.
  std::set<std::string> digests;
  for (const std::string& item : StoreSetup::items(text)) {
    const std::optional<std::string> address = MailAddress::normalise(item);
    if (!address) return false;
    digests.insert(MailAddress::digest(*address));
  }
  if (digests.empty()) return false;
  out = std::move(digests);
  return true;
}

}  // namespace

bool ZornaPlaytest::configure(const StoreSetup& setup, int64_t now) {
  const std::optional<std::string> app = setup.variable(APPID_VARIABLE);
  if (!app || !ServerSwitches::valid_application_id(*app)) return false;
  const std::optional<std::string> secret = setup.variable(SECRET_VARIABLE);
  const std::optional<std::string> uid_list = setup.variable(UIDS_VARIABLE);
  const std::optional<std::string> mail_list = setup.variable(MAIL_VARIABLE);
  std::set<std::string> uids;
  std::set<std::string> mail;
  if (!secret || !uid_list || !mail_list || !StoreSetup::read_uids(*uid_list, uids) || !read_mail(*mail_list, mail)) {
    return false;
  }
  // The id has passed the digit check above, so it cannot add separators or ".." to the path.
  const std::filesystem::path tokens = setup.folder() / ("zorna-" + *app) / TOKEN_FOLDER;
  if (!_gate.configure(setup.make_verifier(*secret), std::move(uids), false, tokens, now)) return false;
  // Members are set after the last step that can fail, so a refused configuration leaves them as
  // they were.
  _app = *app;
  _mail = std::move(mail);
  return true;
}

std::string ZornaPlaytest::authorize(ServerHost& host, SocketId socket, const Value& hello,
                                     const std::string& device, const std::string& key) {
  // A hello without an edition key passes with its key unchanged.
  if (!has_member(hello, "beta")) return key;
  const std::string edition = get_string(hello, "beta", "");
  const bool account_page = exactly_true(hello, "preview") && exactly_true(hello, "account_access");
  const AccountBook& accounts = host.state().accounts;
  if (edition == "zorna") {
    if (const std::string uid = _gate.identity(device); !uid.empty()) {
      const std::string bound = bound_account(accounts, BOUND_FIELD, uid);
      // A verified user with no bound account keeps the hello's own key until `bind` has run.
      return bound.empty() ? key : bound;
    }
    if (has_member(hello, "zorna") && account_page) {
      _gate.begin_check(host, socket, hello, device);
      return std::string();
    }
  } else if (edition == "invite") {
    const AccountRecord* account = accounts.find(key);
    // An account page gets in before any address is known, since it is where the player enters
    // one; a game hello needs an account whose stored digest is invited.
    if (account_page || (account != nullptr && invited_digest(get_string(account->rest, "mail_digest", "")))) {
      return key;
    }
  }
  _gate.refuse(host, socket);
  return std::string();
}

bool ZornaPlaytest::mail_ok(const ConnectionRecord& record, const Value& msg) const {
  const std::string action = get_string(msg, "action", "");
  // These actions pass without an address check; the two send actions below are the ones tested
  // against the invitations, and any other action is refused.
  if (action == "recover_verify" || action == "register" || action == "revoke_verify") return true;
  if (action != "recover_send" && action != "revoke_send") return false;
  if (!_gate.identity(record.credential).empty()) return true;
  const std::optional<std::string> address = MailAddress::normalise(get_string(msg, "address", ""));
  return address && invited_digest(MailAddress::digest(*address));
}

bool ZornaPlaytest::bind(ServerHost& host, const ConnectionRecord& record) {
  const std::string uid = _gate.identity(record.credential);
  if (uid.empty() || !record.key.starts_with("lab:access:")) return false;
  AccountBook& accounts = host.state().accounts;
  const AccountRecord* account = accounts.find(record.access_owner);
  // Both directions are checked, so the binding stays one to one: neither an account that has a
  // store user nor a user who has an account is bound again.
  if (!MailLink::is_linked(account) || !get_string(account->rest, BOUND_FIELD, "").empty() ||
      !bound_account(accounts, BOUND_FIELD, uid).empty()) {
    return false;
  }
  // Saved with this poll's checkpoint, before the mail answer leaves the outbox.
  accounts.edit(record.access_owner)->rest[std::string(BOUND_FIELD)] = uid;
  host.mark_modified();
  return true;
}

}  // namespace velkor
