// What the link does with each decoded server message before the owner sees it.

#include "net/client.h"
#include "net/protocol.h"

namespace velkor {

namespace {

// These types prove that the server has placed the player somewhere. `_handle` uses them to end
// the wait for a state and to close the reconnect window.
bool is_state_packet(const std::string& type) {
  return type == "match" || type == "lobby" || type == "team_bracket" || type == "grand" || type == "grand_end";
}

constexpr std::string_view kSeasonFields[] = {
    "rating", "league", "match_ranks", "crowns", "season", "history",
    "has_team_archive", "has_solo_archive", "has_cup_archive", "chronicle", "guild",
};

}  // namespace

void Client::_read_frames() {
  // Handling a frame can run an owner's handler that calls `close` or `start`. After `start` the
  // socket is non-null again, so only the changed generation shows that this loop must stop and
  // leave the new socket to the next poll.
  const uint64_t generation = _socket_generation;
  while (socket && generation == _socket_generation) {
    std::optional<std::string> frame = socket->receive();
    if (!frame) return;
    take_frame(*frame);
  }
}

void Client::take_frame(std::string_view frame) {
  // Frames that are too large, cannot be decoded or lack a string "type" are dropped before the
  // silence timer is reset, so a server sending nothing else still counts as silent.
  if (frame.size() > Protocol::MAX_SERVER_FRAME) return;
  std::optional<Value> packet = Protocol::decode_server_frame(frame);
  if (!packet || !packet->is_object() || !member(*packet, "type").is_string()) return;
  _silence = 0.0;
  _handle(std::move(*packet));
}

// The first message must be a compatible welcome; false when the link ended.
bool Client::_handle_before_welcome(const Value& packet) {
  if (get_string(packet, "type", "") == "welcome" && Protocol::compatible(packet)) {
    // The grant goes into the next hello, which lets a reconnect resume this session. `close`
    // forgets it, and so does `start` when the address or key differs.
    _resume = get_string(packet, "resume", "");
    _awaiting_state = true;
    connected = true;
    return true;
  }
  _reject(Protocol::text_server_rules(), std::string(Protocol::CODE_VERSION));
  return false;
}

// False when the clock is not passed on (a sync was asked for instead).
bool Client::_handle_clock(const Value& clock) {
  // The pong goes out before the clock is compared, so the liveness exchange is answered even when
  // the clock belongs to another table or turn.
  _send_raw_type("pong");
  if (_awaiting_state || member(clock, "id") != member(match_state, "id") ||
      member(clock, "turn") != member(match_state, "turn")) {
    _send_raw_type("sync");
    return false;
  }
  // The clock is laid over the snapshot key by key, so fields it does not carry survive. It also
  // overwrites "type", which is why that is set back to "match" afterwards.
  for (const auto& [key, value] : clock.items()) match_state[key] = value;
  match_state["type"] = "match";
  // A command with no send in flight asks for a sync at once; one in flight asks only when the
  // timer has run out, so at most about every 2 seconds. While the clock says paused, no sync is
  // sent for it.
  if (_has_pending() && !get_bool(clock, "paused", false) && (!inflight || _sync_timer <= 0.0)) {
    _send_raw_type("sync");
    _sync_timer = VERIFY_AFTER;
  }
  return true;
}

void Client::_merge_season(const Value& packet) {
  if (!lobby.is_object()) lobby = make_dict();
  for (const std::string_view field : kSeasonFields) {
    // Only fields present in the packet are copied, so a partial season update leaves the other
    // lobby entries as they were.
    if (has_member(packet, field)) lobby[std::string(field)] = member(packet, field);
  }
}

void Client::_handle(Value packet) {
  const std::string type = get_string(packet, "type", "");
  if (type == "reject") {
    if (auto reject = _latch.on_reject(packet)) {
      _reject(get_string(*reject, "message", Protocol::TEXT_REJECTED), get_string(*reject, "code", ""));
    } else {
      // When the latch hands nothing back, the link closes without either signal being emitted.
      close();
    }
    return;
  }
  if (!connected) {
    _handle_before_welcome(packet);
    return;
  }
  // A repeated welcome is ignored, so the resume grant from the first one stays in force.
  if (type == "welcome") return;
  if (is_state_packet(type)) {
    _awaiting_state = false;
    // The reconnect window ends with the first state packet, not with the welcome: a server that
    // greets but sends no state cannot hold the window open past its deadline.
    _deadline_ms = 0;
  }
  if (type == "match") {
    match_state = std::move(packet);
    _reconcile();
    // Reconciling may add, replace or erase "answer" in the stored snapshot. The packet was moved
    // from, so it is copied back here, and the owner receives the reconciled version.
    packet = match_state;
  } else if (type == "lobby") {
    _drop_pending();
    inflight = false;
    if (!match_state.empty() && get_string(match_state, "phase", "") != "finished") match_state = make_dict();
    lobby = packet;
    _send_raw_type("pong");
  } else if (type == "clock") {
    if (!_handle_clock(packet)) return;
  } else if (type == "season") {
    _merge_season(packet);
  } else if (type == "error") {
    if (get_string(packet, "code", "") == Protocol::CODE_STORAGE) {
      // Marking the snapshot paused makes `action` refuse new commands and `_resend_or_drop` hold
      // back a pending one until a later packet clears the flag.
      if (!match_state.empty()) match_state["paused"] = true;
      inflight = false;
    }
  } else if (type == "team_bracket" || type == "grand" || type == "grand_end") {
    _drop_pending();
    inflight = false;
  }
  received.emit(packet);
}

}  // namespace velkor
