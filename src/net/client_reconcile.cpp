// One table command at a time: sending it, and settling it against the
// server's snapshots and receipts so that a resend after a lost link never
// buys twice (the server answers a known nonce with its stored receipt).

#include <algorithm>
#include <array>

#include "net/client.h"

namespace velkor {

namespace {

// Commands settled by receipt. "relic_refresh" and "seal" are among them but not in the card list
// below, so `pending_card` reports nothing for those two.
constexpr std::array<std::string_view, 7> kPurchaseVerbs = {"buy",    "sell",          "improve", "temper",
                                                            "reforge", "relic_refresh", "seal"};
constexpr std::array<std::string_view, 5> kCardVerbs = {"buy", "sell", "improve", "temper", "reforge"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& list, const std::string& verb) {
  return std::find(list.begin(), list.end(), verb) != list.end();
}

bool purchase_verb(const Value& pending) { return one_of(kPurchaseVerbs, get_string(pending, "verb", "")); }

// A plain value as text: strings as they are, whole numbers in decimal.
std::string plain_text(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  if (const auto whole = to_int(value)) return std::to_string(*whole);
  return value.dump();
}

// The receipt a snapshot must show for the pending command: table id, seat, nonce.
std::string proof_of(const Value& snapshot, const Value& pending) {
  return plain_text(member(snapshot, "id"))
      .append("/")
      .append(plain_text(member(snapshot, "player_id")))
      .append("/")
      .append(plain_text(member(pending, "n")));
}

int64_t nonce(const Value& dict) { return get_int(dict, "n", 0); }
bool technical_out(const Value& snapshot) { return get_bool(snapshot, "technical_out", false); }

Value verdict(std::string_view message) {
  Value reply = make_dict();
  reply["ok"] = false;
  reply["message"] = std::string(message);
  return reply;
}

// The offer slot of a purchase: the value of "buy", the number after the first
// ":" of a "sell" (the replaced card's id, ":" and the slot).
std::optional<int64_t> slot_of(const std::string& verb, const Value& value) {
  if (verb == "buy") return to_int(value);
  if (verb != "sell" || !value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string rest = text.substr(colon + 1);
  // Up to 18 digits fit into 64 bits, so std::stoll cannot overflow. "412:3" gives slot 3, while
  // "4:1:2" leaves "1:2" after the first colon and gives no slot.
  if (rest.empty() || rest.size() > 18 || !std::all_of(rest.begin(), rest.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return std::nullopt;
  }
  return std::stoll(rest);
}

}  // namespace

// Leaves `_card_reply` alone, so a verdict reached just before can still be collected through
// `take_card_reply`.
void Client::_drop_pending() {
  _pending = make_dict();
  _pending_seat = -1;
}

// Runs on each match snapshot. The nonces decide: with command 15 pending, a snapshot at 15 means
// the server has counted it and a receipt is looked for; one at 14 means it has not, so the
// command is sent again or dropped.
void Client::_reconcile() {
  inflight = false;
  if (!_has_pending()) return;
  // A copy is needed because the helpers may empty `_pending` while its fields are still being
  // read.
  const Value pending = _pending;
  Value& snapshot = match_state;
  const bool same_table = member(snapshot, "id") == member(pending, "id");
  if (same_table && purchase_verb(pending)) {
    if (!_reconcile_purchase(pending)) return;
  } else if (same_table && nonce(snapshot) == nonce(pending) && has_member(snapshot, "last_receipt") &&
             !has_member(snapshot, "answer")) {
    // Other commands need no receipt check: if the snapshot lacks an "answer", the last receipt is
    // shown to the owner in its place.
    snapshot["answer"] = snapshot["last_receipt"];
  }
  // The player is out and the command was not counted, so this verdict replaces any set above.
  // `_resend_or_drop` then discards the command.
  if (technical_out(snapshot) && same_table && nonce(snapshot) < nonce(pending)) {
    _card_reply = verdict(TEXT_RETURN_EXPIRED);
    _card_reply["table_id"] = member(snapshot, "id");
    _card_reply["shop_turn"] = member(pending, "turn");
    _card_reply["verb"] = member(pending, "verb");
  }
  _resend_or_drop(pending);
}

// False when the snapshot settled what it could and reconciliation stops.
bool Client::_reconcile_purchase(const Value& pending) {
  Value& snapshot = match_state;
  // The command was issued from another seat, so neither it nor the answer in this snapshot may be
  // shown as this player's. A stored seat of -1 means unknown and skips the test.
  if (_pending_seat >= 0 && _pending_seat != get_int(snapshot, "player_id", -1)) {
    _drop_pending();
    snapshot.erase("answer");
    return false;
  }
  const std::string proof = proof_of(snapshot, pending);
  if (nonce(snapshot) == nonce(pending)) {
    _settle_same_nonce(pending, proof);
    // Still pending means the receipt is awaited; stopping here keeps `_resend_or_drop` from
    // discarding the command, since the nonces are already equal.
    if (_has_pending()) return false;
  } else if (nonce(snapshot) < nonce(pending) &&
             (member(snapshot, "turn") != member(pending, "turn") || member(snapshot, "rev") != member(pending, "rev"))) {
    const bool turn_changed = member(snapshot, "turn") != member(pending, "turn");
    _card_reply = verdict(turn_changed ? TEXT_PURCHASE_EXPIRED : TEXT_SHOP_CHANGED);
  }
  if (!_card_reply.empty()) _decorate_card_reply(pending);
  return true;
}

// The snapshot answers the pending nonce: its receipt settles the purchase,
// or, with no receipt yet, the shop is told that the purchase is being checked.
// Leaves the command pending only while it still waits for its receipt.
void Client::_settle_same_nonce(const Value& pending, const std::string& proof) {
  Value& snapshot = match_state;
  const Value* record = &member(snapshot, "answer");
  if (get_string(*record, "receipt", "") != proof) record = &member(snapshot, "last_receipt");
  if (get_string(*record, "receipt", "") == proof && member(*record, "ok").is_boolean()) {
    // Copied because `record` points into the snapshot, which is written to just below.
    const Value settled = *record;
    _verifying = false;
    _card_reply = settled;
    snapshot["answer"] = settled;
    // If a purchase from turn 4 was refused and the snapshot is already at turn 5, the card reply
    // says that time ran out. The snapshot's "answer" keeps the server's own message.
    if (!member(settled, "ok").get<bool>() && member(snapshot, "turn") != member(pending, "turn") &&
        get_string(settled, "message", "") == TEXT_SHOP_CHANGED_ON_SERVER) {
      _card_reply["message"] = std::string(TEXT_LATE);
    }
    _drop_pending();
    return;
  }
  // An answer without the matching receipt belongs to something else and must not reach the owner
  // as the result of this purchase.
  snapshot.erase("answer");
  // The checking notice is given once per command; further snapshots without a receipt do not
  // repeat it.
  if (!_verifying) {
    _card_reply = verdict(TEXT_CHECKING);
    _card_reply["checking"] = true;
    _verifying = true;
    _decorate_card_reply(pending);
  }
  const std::string phase = get_string(snapshot, "phase", "");
  // Waiting ends when the match is finished, the player is out or the shop of another turn has
  // opened. Otherwise `inflight` blocks new commands, and `_handle_clock` keeps asking for syncs.
  if (phase == "finished" || technical_out(snapshot) ||
      (phase == "shop" && member(snapshot, "turn") != member(pending, "turn"))) {
    _drop_pending();
  } else {
    inflight = true;
  }
}

void Client::_decorate_card_reply(const Value& pending) {
  const std::string verb = get_string(pending, "verb", "");
  _card_reply["table_id"] = member(match_state, "id");
  // The turn comes from the command, not the snapshot, so the reply still names the shop in which
  // the purchase was made.
  _card_reply["shop_turn"] = member(pending, "turn");
  _card_reply["verb"] = verb;
  if (const auto slot = slot_of(verb, member(pending, "value"))) _card_reply["slot"] = *slot;
}

void Client::_resend_or_drop(const Value& pending) {
  if (!_has_pending()) return;
  const Value& snapshot = match_state;
  // A resend needs the same table, turn and revision, an unfinished match, a player still in it
  // and a nonce the server has not reached. If any of these fails, the command is forgotten.
  if (member(snapshot, "id") != member(pending, "id") || get_string(snapshot, "phase", "") == "finished" ||
      nonce(snapshot) >= nonce(pending) || technical_out(snapshot) ||
      member(snapshot, "turn") != member(pending, "turn") || member(snapshot, "rev") != member(pending, "rev")) {
    _drop_pending();
    return;
  }
  // The command stays pending without being sent, and a later snapshot decides.
  if (get_bool(snapshot, "paused", false) || _verifying) return;
  // The same request goes out again with its old nonce, so the server can recognise a repeat. If
  // sending fails, `inflight` is false and the command still waits for the next snapshot.
  inflight = send(pending);
  _sync_timer = VERIFY_AFTER;
}

bool Client::action(std::string_view verb, const Value& value) {
  if (_awaiting_state || match_state.empty() || get_bool(match_state, "paused", false) ||
      technical_out(match_state) || inflight || _has_pending()) {
    return false;
  }
  Value request = make_dict();
  request["type"] = "action";
  request["verb"] = std::string(verb);
  request["value"] = value;
  request["id"] = member(match_state, "id");
  request["turn"] = member(match_state, "turn");
  request["rev"] = member(match_state, "rev");
  // One above the snapshot's nonce: at 14 the command carries 15, and reconciling later compares
  // against that number.
  request["n"] = nonce(match_state) + 1;
  if (verb == "buy" || verb == "sell") {
    const Value& rows = get_array(match_state, "participants");
    const int64_t seat = get_int(match_state, "player_id", -1);
    // A seat outside the participants gives no row, and "deal" falls back to 0.
    const Value& own = seat >= 0 && static_cast<std::size_t>(seat) < rows.size() ? rows[seat] : member(rows, "");
    request["deal"] = get_int(own, "shop_deals", 0);
  }
  inflight = send(request);
  // The command is stored only after the socket has taken it, so a failed send leaves nothing
  // pending and the caller may try again.
  if (!inflight) return false;
  _pending_seat = get_int(match_state, "player_id", -1);
  _verifying = false;
  _pending = std::move(request);
  _sync_timer = VERIFY_AFTER;
  return true;
}

bool Client::waiting_for_purchase() const { return _has_pending() && purchase_verb(_pending); }

Value Client::pending_card() const {
  if (!_has_pending() || !one_of(kCardVerbs, get_string(_pending, "verb", ""))) return make_dict();
  Value card = make_dict();
  card["verb"] = _pending["verb"];
  card["value"] = _pending["value"];
  return card;
}

Value Client::take_card_reply() {
  // Each reply is handed out once; another call before the next verdict returns an empty
  // dictionary.
  Value reply = std::move(_card_reply);
  _card_reply = make_dict();
  return reply;
}

}  // namespace velkor
