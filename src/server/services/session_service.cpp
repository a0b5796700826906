/*
 * Turns the first message of a socket into a signed-in player, a preview socket or an account-page
 * visitor, or refuses it with a code and a close status. The hello's token is hashed, the digest
 * is resolved to a profile key, and that key then runs a row of gates in which the first failure
 * ends the attempt. A player who passes gets a stored account, a binding between socket and key, a
 * welcome carrying a resume grant, and a first packet chosen by where the key currently sits. The
 * lookups by key read the shared server state and the linked services, so link() has to come
 * before any login.
 */
#include "server/services/session_service.h"

#include "base/crypto.h"
#include "catalog/game_database.h"
#include "net/protocol.h"
#include "run/player_profile.h"
#include "server/journey.h"
#include "server/services/account_service.h"
#include "server/services/cup_service.h"
#include "server/services/lobby_service.h"
#include "server/services/queue_service.h"
#include "server/services/season_service.h"
#include "server/services/server_host.h"
#include "server/services/table_service.h"

namespace velkor {

namespace {

// The fallback is false, so a hello without the field behaves as if the flag had been sent
// switched off.
bool exactly_true(const Value& message, std::string_view key) { return as_bool(member(message, key), false); }

// A text field, "" when absent or of another type.
std::string text_of(const Value& message, std::string_view key) { return as_string(member(message, key), ""); }

}  // namespace

// The storage test comes last, so a client with an outdated build is told to update even while the
// disk is failing. A false result means that nothing was sent and the sign-in may go on.
bool SessionService::refuse_first_message(ServerHost& host, SocketId socket, const Value& message) {
  const std::string_view code = Protocol::hello_refusal_code(message);
  if (code == Protocol::CODE_VERSION) {
    host.refuse(socket, code, Protocol::text_update(), Protocol::close_status(code));
  } else if (code == Protocol::CODE_PROFILE) {
    host.refuse(socket, code, Protocol::TEXT_PROFILE, Protocol::close_status(code));
  } else if (host.flags().disk_error) {
    host.refuse(socket, Protocol::CODE_STORAGE, Protocol::TEXT_STORAGE, Protocol::CLOSE_STORAGE);
  } else {
    return false;
  }
  return true;
}

// Asks the live state and the queue afresh on each call, so the answer can change between two
// logins of the same key.
bool SessionService::returning(const std::string& key) const {
  const ServerState& state = host().state();
  if (state.membership.contains(key) || state.grand_members.contains(key) || state.team_members.contains(key)) {
    return true;
  }
  return _links->queue.invited(key);
}

// Reads can_sign_in from the record, which _login fills from the hello's build; a call made before
// that would judge the build by whatever the record held earlier. Either an e-mail link or
// ownership through the store lifts the restriction.
bool SessionService::restricted(const std::string& key, const ConnectionRecord& record) const {
  if (!host().flags().require_email) return false;
  if (!record.can_sign_in) return true;
  const AccountService& accounts = _links->accounts;
  // A main-store profile is linked through the store identity of its socket.
  return !(accounts.mail_linked(key) || accounts.store_owns(record, key));
}

// The gates run from edition to key, e-mail rules, preview, friendly rooms, draining, account
// limit and takeover. Account state is written after the last of them, so a login refused here has
// created no account through _keep_account.
void SessionService::_login(SocketId socket, const Value& hello) {
  ServerHost& server = host();
  AccountService& accounts = _links->accounts;
  // Copied by value, so the tests written in this method all see the same flags even if a service
  // call in between changes the server's own.
  const ServerFlags flags = server.flags();
  // The digest stands in for the token from here on: it finds the profile, is kept as the
  // credential and becomes part of a visitor's key.
  const std::string digest = Crypto::sha256_hex(text_of(hello, "token"));
  std::string key = accounts.profile_key(digest);

  // The store editions.
  const bool main_store = accounts.main_store();
  const bool playtest = accounts.playtest();
  if (has_member(hello, "zorna_main")) {
    if (!main_store || playtest) {
      server.refuse(socket, Protocol::CODE_ZORNA_MAIN, Protocol::TEXT_ZORNA_MAIN_UNAVAILABLE, Protocol::CLOSE_ZORNA_MAIN);
      return;
    }
    if (flags.draining) {
      server.refuse(socket, Protocol::CODE_MAINTENANCE, Protocol::TEXT_MAINTENANCE, Protocol::CLOSE_MAINTENANCE);
      return;
    }
    // The store may replace the profile key found from the token. An empty result ends the login
    // here without a further message.
    key = accounts.authorize_store(socket, hello, digest, key);
    if (key.empty()) return;
  } else if (playtest) {
    if (flags.draining) {
      server.refuse(socket, Protocol::CODE_MAINTENANCE, Protocol::TEXT_MAINTENANCE, Protocol::CLOSE_MAINTENANCE);
      return;
    }
    key = accounts.authorize_store(socket, hello, digest, key);
    const ConnectionRecord* record = server.client(socket);
    // A record still marked store_pending, or one that already carries a key, also ends this call,
    // so the steps below run for a socket that is settled with the store and not yet bound.
    if (key.empty() || record == nullptr || record->store_pending || !record->key.empty()) return;
  } else if (has_member(hello, "beta") || has_member(hello, "zorna")) {
    server.refuse(socket, Protocol::CODE_BETA, Protocol::TEXT_BETA_SERVER, Protocol::CLOSE_POLICY);
    return;
  }
  if (key.empty()) {
    server.refuse(socket, Protocol::CODE_REVOKED, Protocol::TEXT_REVOKED_HERE, Protocol::CLOSE_REVOKED);
    return;
  }

  // Looked up after the store step, which works on the same socket; a socket that is gone by now
  // has no record left to fill.
  ConnectionRecord* record = server.client(socket);
  if (record == nullptr) return;
  const std::string build = text_of(hello, "build");
  record->credential = digest;
  record->can_sign_in = Protocol::build_can_sign_in_with_email(build);
  const bool back = returning(key);
  const bool preview = exactly_true(hello, "preview") || Protocol::forced_preview(text_of(hello, "platform"), build);
  // Being seated, in a cup or invited excuses a player from the e-mail rules below, but not when
  // the hello asks for a preview or its build forces one.
  const bool admitted_back = back && !preview;
  if (flags.require_email && !record->can_sign_in && !admitted_back) {
    server.refuse(socket, Protocol::CODE_VERSION, Protocol::text_update_for_email(), Protocol::CLOSE_POLICY);
    return;
  }
  if (exactly_true(hello, "account_access")) {
    // The hello must carry the preview flag itself here. A preview forced by platform and build is
    // not enough to open the account page.
    if (!exactly_true(hello, "preview")) {
      server.refuse(socket, Protocol::CODE_EMAIL, Protocol::TEXT_EMAIL, Protocol::CLOSE_EMAIL);
      return;
    }
    // Stands ahead of the restricted() test on purpose of order: an account without a linked
    // e-mail can still reach its account page, while the same key would be refused a few lines
    // further down.
    open_access(socket, key, digest);
    return;
  }
  if (restricted(key, *record) && !admitted_back) {
    server.refuse(socket, Protocol::CODE_EMAIL, Protocol::TEXT_EMAIL, Protocol::CLOSE_EMAIL);
    return;
  }
  if (preview) {
    _login_preview(socket, key);
    return;
  }
  const ServerState& state = server.state();
  // Narrower than returning(): a queue invitation is left out. While the server drains, a key that
  // is merely invited is turned away, and one with a seat or a cup place still gets in.
  const bool at_table_or_cup =
      state.membership.contains(key) || state.grand_members.contains(key) || state.team_members.contains(key);
  record->friendly = Protocol::build_has_friendly_rooms(build);
  // A build without friendly rooms cannot be let back into one, so the player has to update before
  // rejoining.
  if (!record->friendly && _links->queue.in_friendly_room(key)) {
    server.refuse(socket, Protocol::CODE_VERSION, Protocol::TEXT_FRIENDLY_UPDATE, Protocol::CLOSE_POLICY);
    return;
  }
  if (flags.draining && !at_table_or_cup) {
    server.refuse(socket, Protocol::CODE_MAINTENANCE, Protocol::TEXT_MAINTENANCE, Protocol::CLOSE_MAINTENANCE);
    return;
  }
  // Existing accounts always sign in; a new one only within its address's
  // and the server's share, and a refused one leaves nothing behind.
  const std::string limit_key = record->limit_key;
  const bool creates = !state.accounts.contains(key);
  if (creates && _new_accounts.check(limit_key, server.now()) != AccountCreationLimit::Verdict::allowed) {
    server.refuse(socket, Protocol::CODE_PROFILE, AccountCreationLimit::TEXT_REFUSED,
                  Protocol::close_status(Protocol::CODE_PROFILE));
    return;
  }
  // Kept behind the other refusals because success ends the older session. Moved higher, a login
  // that fails a later gate would already have thrown the player's working socket out.
  if (!_take_over(socket, key, hello)) return;

  // _nick runs first, as an argument, and therefore still sees the account as it was before this
  // login.
  _keep_account(key, _nick(hello, key, digest));
  // Reported after the account exists, so an attempt turned away by _take_over is not reported as
  // a creation. The limit key was copied earlier, which keeps it usable whatever happens to the
  // record.
  if (creates) _new_accounts.made(limit_key, server.now());

  server.bind_account(socket, key);
  // Fetched again because binding may have changed or dropped the socket's record; the older
  // pointer is not relied on past this point.
  record = server.client(socket);
  if (record == nullptr) return;
  record->ping = server.now();
  // The room, the invitation and the team cup learn of it through the notice.
  server.returned(key);
  // Undoes the mark that player_dropped sets with true when the connection is lost.
  _links->tables.shop_presence(key, false);

  // The client receives the grant itself while the record keeps its SHA-256 hash. _take_over later
  // hashes what the client sends back and compares the two.
  const std::string grant = Crypto::random_hex(GRANT_BYTES);
  record->grant = Crypto::sha256_hex(grant);
  Value welcome = Protocol::greeting();
  welcome["type"] = "welcome";
  welcome["resume"] = grant;
  server.send(key, welcome);
  _first_packet(key);
}

// Takes the key by value because it may be rewritten. A key without an account becomes "lab:" plus
// the key, so a preview creates no account; a key with one keeps its name and shows that profile.
// No resume grant is issued on this path.
bool SessionService::_login_preview(SocketId socket, std::string key) {
  ServerHost& server = host();
  const ServerState& state = server.state();
  if (!state.accounts.contains(key)) key = std::string("lab:").append(key);
  if (server.flags().draining) {
    server.refuse(socket, Protocol::CODE_MAINTENANCE, Protocol::TEXT_MAINTENANCE, Protocol::CLOSE_MAINTENANCE);
    return false;
  }
  const QueueService& queue = _links->queue;
  // A preview must not share a key with live play, so being online, seated, in a cup, queued or in
  // a room each blocks it.
  const bool busy = server.online().contains(key) || state.membership.contains(key) ||
                    state.team_members.contains(key) || state.grand_members.contains(key) ||
                    !queue.ticket(key).is_null() || queue.in_room(key);
  if (busy) {
    server.refuse(socket, Protocol::CODE_BUSY, Protocol::TEXT_BUSY_PREVIEW, Protocol::CLOSE_BUSY);
    return false;
  }
  server.bind_account(socket, key);
  ConnectionRecord* record = server.client(socket);
  if (record == nullptr) return false;
  record->lab = true;
  record->ping = server.now();
  Value welcome = Protocol::greeting();
  welcome["type"] = "welcome";
  welcome["preview"] = true;
  server.send(key, welcome);
  _links->lobby.lobby(key);
  return true;
}

// A second sign-in of an online account takes the session over only with the
// resume grant of the socket it replaces.
bool SessionService::_take_over(SocketId socket, const std::string& key, const Value& hello) {
  ServerHost& server = host();
  const auto online = server.online().find(key);
  if (online == server.online().end()) return true;
  const SocketId old_socket = online->second;
  const ConnectionRecord* old_record = server.client(old_socket);
  const std::string resume = text_of(hello, "resume");
  // With GRANT_BYTES at 32 the hex text must be 64 characters long. The empty-grant test makes a
  // session that never received a grant impossible to replace, and the comparison takes constant
  // time so that its duration tells nothing about the stored hash.
  const bool valid = old_record != nullptr && !old_record->grant.empty() && resume.size() == 2 * GRANT_BYTES &&
                     Crypto::constant_time_equal(Crypto::sha256_hex(resume), old_record->grant);
  if (!valid) {
    server.refuse(socket, Protocol::CODE_BUSY, Protocol::TEXT_BUSY, Protocol::CLOSE_BUSY);
    return false;
  }
  server.refuse(old_socket, Protocol::CODE_REPLACED, Protocol::TEXT_REPLACED, Protocol::CLOSE_REPLACED);
  ++server.metrics().resumed;
  return true;
}

std::string SessionService::_nick(const Value& hello, const std::string& key, const std::string& digest) const {
  const ServerHost& server = host();
  const AccountService& accounts = _links->accounts;
  const Value& wanted = member(hello, "nick");
  // A name that is absent or not text becomes the default, and so does one that the account
  // service disallows.
  std::string nick = wanted.is_string() ? PlayerProfile::clean_name(wanted.get_ref<const std::string&>())
                                        : std::string(PlayerProfile::DEFAULT_NAME);
  if (!accounts.name_allowed(nick)) nick = PlayerProfile::DEFAULT_NAME;
  const AccountBook& book = const_cast<ServerHost&>(server).state().accounts;
  const AccountRecord* account = book.find(key);
  const bool linked = accounts.mail_linked(key);
  // The stored name wins when e-mail is required, when the token resolved to a key other than its
  // own digest, or when the account is mail-linked. Otherwise the name in the hello is taken as a
  // wish to rename.
  if (account != nullptr && (server.flags().require_email || key != digest || linked)) return account->nick;
  if (server.flags().fill_after > 0) return Journey::unique_nick(book, key, nick);
  return nick;
}

void SessionService::_keep_account(const std::string& key, const std::string& nick) {
  ServerHost& server = host();
  ServerState& state = server.state();
  SeasonService& seasons = _links->seasons;
  if (!state.accounts.contains(key)) {
    AccountRecord account;
    account.nick = nick;
    account.rating = AccountRecord::START_RATING;
    account.crowns = 0;
    account.history = make_array();
    account.rest["hero"] = std::string(GameDatabase::HERO_ORDER[0]);
    state.accounts.put(key, std::move(account));
    server.mark_modified();
  } else {
    const bool busy =
        state.membership.contains(key) || state.grand_members.contains(key) || state.team_members.contains(key);
    const AccountRecord* account = state.accounts.find(key);
    // A player at a table or in a cup keeps the old name until a later login, so the name does not
    // change in the middle of play. The season service hears of a rename after the account holds
    // the new name.
    if (!busy && account->nick != nick) {
      state.accounts.at(key).nick = nick;
      seasons.renamed(key);
      server.mark_modified();
    }
  }
  // Runs for new and existing accounts alike, and needs the account to be in the book already.
  seasons.enroll(key);
}

// A seat takes precedence over a team cup, and a team cup over the lobby. A seated player whose
// snapshot is null gets nothing more here and is not sent to the lobby instead.
void SessionService::_first_packet(const std::string& key) {
  ServerHost& server = host();
  std::string table_id;
  const int seat = _seat(key, table_id);
  if (seat >= 0) {
    const Value snapshot = _resume_snapshot(table_id, seat);
    if (!snapshot.is_null()) server.send(key, snapshot);
    return;
  }
  if (server.state().team_members.contains(key)) {
    const Value bracket = _links->cups.team_bracket(key);
    if (!bracket.is_null()) server.send(key, bracket);
    return;
  }
  _links->lobby.lobby(key);
}

void SessionService::open_access(SocketId socket, const std::string& owner, const std::string& device) {
  ServerHost& server = host();
  if (server.flags().draining) {
    server.refuse(socket, Protocol::CODE_MAINTENANCE, Protocol::TEXT_MAINTENANCE, Protocol::CLOSE_MAINTENANCE);
    return;
  }
  // The counter keeps visitors of one device apart: a second page opened from device d gets
  // "lab:access:d:2" after "lab:access:d:1". The real account stays in access_owner and is not
  // bound to this socket.
  const std::string visitor =
      std::string("lab:access:").append(device).append(":").append(std::to_string(++_visitors));
  server.bind_visitor(socket, visitor);
  ConnectionRecord* record = server.client(socket);
  if (record == nullptr) return;
  record->access_owner = owner;
  record->credential = device;
  record->ping = server.now();
  Value welcome = Protocol::greeting();
  welcome["type"] = "welcome";
  welcome["preview"] = true;
  welcome["access"] = true;
  server.send(visitor, welcome);
  // Sending can cost the socket its record, so the visitor is checked again before the lobby is
  // built for it.
  if (server.client(socket) == nullptr) return;
  _links->lobby.access_lobby(visitor);
}

void SessionService::player_dropped(const std::string& key) {
  _links->tables.shop_presence(key, true);
}

// table_id is written only when a seat is found. For users a, b, c and the key c the result is 2;
// a membership pointing at a table that no longer exists gives -1.
int SessionService::_seat(const std::string& key, std::string& table_id) const {
  const ServerState& state = host().state();
  const auto member = state.membership.find(key);
  if (member == state.membership.end()) return -1;
  const auto table = state.tables.find(member->second);
  if (table == state.tables.end()) return -1;
  // Qualified because the local iterator named member hides the helper function of the same name.
  const Value& users = velkor::member(table->second.table(), "users");
  if (!users.is_array()) return -1;
  for (std::size_t i = 0; i < users.size(); ++i) {
    if (as_string(users[i], "") == key) {
      table_id = member->second;
      return static_cast<int>(i);
    }
  }
  return -1;
}

Value SessionService::_resume_snapshot(const std::string& table_id, int seat) {
  Value snapshot = _links->tables.snapshot(table_id, seat, true);
  // A null snapshot stays null, which _first_packet relies on when it decides whether to send. For
  // the rest, a disk error or a held table tells the client that play is paused.
  if (snapshot.is_object()) snapshot["paused"] = host().flags().disk_error || host().table_held(table_id);
  return snapshot;
}

}  // namespace velkor
