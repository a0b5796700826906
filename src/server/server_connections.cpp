/*
 * Takes each connection from accept to removal: a record in _clients, decoded frames handed to the
 * routing services, and packets sent back to a socket found by its key. _online maps account keys
 * and _access_sockets visitor keys to their sockets; on removal an entry is cleared only if it
 * still names the departing socket. Packets made while batching wait in _outbox for a flush.
 * Routing and writing can both remove records, so loops copy the socket ids first and look each
 * record up again. A refused socket leaves _clients at once, but may linger in _declined until its
 * rejection has had time to go out.
 */
#include "server/server.h"

#include "net/transport/ip_address.h"
#include "server/client_address.h"

namespace velkor {

namespace {

// A channel that is still closing counts as gone too, so its record is dropped without waiting for
// the close to finish.
bool gone(WsChannel::State state) {
  return state == WsChannel::State::closed || state == WsChannel::State::closing;
}

}  // namespace

ConnectionRecord* Server::client(SocketId socket) {
  const auto it = _clients.find(socket);
  return it == _clients.end() ? nullptr : &it->second;
}

void Server::_accept() {
  for (const SocketId socket : _ws.accept([this] { return _evict_unsigned(); })) {
    ConnectionRecord record(_now);
    record.address = _ws.remote_address(socket);
    // A peer on this machine may be the operator's proxy: whom it speaks
    // for shows with its upgrade request.
    record.address_settled = _limit_loopback || !WsServer::loopback(record.address);
    record.limit_key = _limit_key(record.address);
    // The newcomer is not in _clients yet, so the count covers only the other links: an address
    // may reach MAX_LINKS_PER_ADDRESS, and the next link is cut.
    if (_address_full(record.limit_key)) {
      // Cut before its handshake: one address cannot hold the table.
      _ws.abandon(socket);
      _ws.forget(socket);
      continue;
    }
    _clients.emplace(socket, std::move(record));
  }
}

// An empty key means "not limited": _address_full lets it through, and such links add nothing to
// the count of another address.
std::string Server::_limit_key(const std::string& address) const {
  if (!_limit_loopback && WsServer::loopback(address)) return {};
  return IpAddress::limit_key(address);
}

bool Server::_address_full(const std::string& limit_key) const {
  if (limit_key.empty()) return false;
  std::size_t links = 0;
  for (const auto& [socket, record] : _clients) links += record.limit_key == limit_key ? 1 : 0;
  return links >= MAX_LINKS_PER_ADDRESS;
}

// Runs once per connection, at the first read that finds its channel open. On false the record has
// been erased, so the caller's reference to it is dangling and must not be used again.
bool Server::_settle_address(SocketId socket, ConnectionRecord& record) {
  record.address_settled = true;
  record.address = ClientAddress::of(record.address, _ws.proxy_fields(socket));
  // Kept in a local until the check has passed: the record is already in _clients, and with its
  // new key stored there it would count itself as one of the address's links.
  std::string limit_key = _limit_key(record.address);
  if (_address_full(limit_key)) {
    _clients.erase(socket);
    _ws.abandon(socket);
    _ws.forget(socket);
    return false;
  }
  record.limit_key = std::move(limit_key);
  return true;
}

// A full table makes room for a newcomer by cutting the oldest connection
// that has not signed in (nor waits for a store's check): idle sockets
// cannot keep a player out.
bool Server::_evict_unsigned() {
  for (auto it = _clients.begin(); it != _clients.end(); ++it) {
    const auto& [socket, record] = *it;
    if (!record.key.empty() || record.store_pending || _loose.contains(socket)) continue;
    // The binding refers into the map entry, so the id is copied before the erase destroys it.
    const SocketId evicted = socket;
    _clients.erase(it);
    _ws.abandon(evicted);
    _ws.forget(evicted);
    return true;
  }
  return false;
}

void Server::_read_sockets() {
  // Reading can drop or refuse connections, this one or others, which would invalidate an iterator
  // over _clients. The ids are copied, and each is looked up again when its turn comes.
  std::vector<SocketId> sockets;
  sockets.reserve(_clients.size());
  for (const auto& [socket, record] : _clients) sockets.push_back(socket);
  for (const SocketId socket : sockets) {
    ConnectionRecord* record = client(socket);
    if (record == nullptr || _loose.contains(socket)) continue;
    const WsChannel::State state = _ws.state(socket);
    // A socket that broke a frame rule was already closed by the transport.
    if (gone(state) || record->traffic.silent(_now)) {
      _drop(socket);
      continue;
    }
    if (state != WsChannel::State::open) continue;
    if (!record->address_settled && !_settle_address(socket, *record)) continue;
    while (std::optional<std::string> text = _ws.receive(socket)) {
      if (!_take_text(socket, *text)) break;
    }
  }
}

// Returns whether the connection still exists afterwards; the caller stops reading on false. Going
// over the message allowance or sending a frame that does not decode costs the sender the
// connection, not just the message.
bool Server::_take_text(SocketId socket, std::string_view text) {
  ConnectionRecord* record = client(socket);
  if (record == nullptr) return false;
  if (!record->traffic.count_message()) {
    _drop(socket);
    return false;
  }
  const std::optional<Value> message = Protocol::decode_client_frame(text);
  if (!message) {
    _drop(socket);
    return false;
  }
  // Marked only after decoding, so a malformed frame is never recorded as valid traffic.
  record->traffic.mark_valid(_now);
  for (ServerService* service : _at(PollStep::route)) service->route(socket, *message);
  // A service may have dropped or refused the socket while handling the message, so the answer
  // comes from a fresh lookup and not from `record`.
  return client(socket) != nullptr;
}

// A loose connection has a record but no channel in _ws. The socket loops skip it, its frames come
// in through take_frame, and _write_now discards what is sent to it and reports success.
Server::SocketId Server::adopt_loose_connection(std::string address) {
  const SocketId socket = _next_loose++;
  ConnectionRecord record(_now);
  record.limit_key = _limit_key(address);
  record.address = std::move(address);
  _clients.emplace(socket, std::move(record));
  _loose.insert(socket);
  return socket;
}

void Server::take_frame(SocketId socket, std::string_view frame) {
  if (_loose.contains(socket)) (void)_take_text(socket, frame);
}

void Server::drop_loose_connection(SocketId socket) {
  if (_loose.contains(socket)) _drop(socket);
}

bool Server::_seated_or_in_cup(const std::string& key) const {
  return _state.membership.contains(key) || _state.team_members.contains(key) ||
         _state.grand_members.contains(key);
}

// Safe to repeat, since an unknown socket is ignored. Services hear of the drop only if the key
// was online through this very socket: after a newer sign-in has taken the key over, the old
// socket goes silently. A lab connection is taken offline without any notice to them.
void Server::_drop(SocketId socket) {
  const ConnectionRecord* record = client(socket);
  if (record == nullptr) return;
  const std::string key = record->key;
  const bool preview = record->lab;
  if (!key.empty()) {
    const auto visitor = _access_sockets.find(key);
    if (visitor != _access_sockets.end() && visitor->second == socket) _access_sockets.erase(visitor);
    const auto online = _online.find(key);
    if (online != _online.end() && online->second == socket) {
      // Taken out first, so that the mass-drop check below sees who is
      // still online without the socket that just went.
      _online.erase(online);
      if (!preview) {
        if (_seated_or_in_cup(key)) _remember_drop(key);
        for (ServerService* service : _service_list) service->player_dropped(key);
      }
    }
  }
  // The record outlives the player_dropped calls, so a service can still find it by socket, though
  // the key is already offline.
  _clients.erase(socket);
  if (_loose.erase(socket) == 0) _ws.forget(socket);
}

// Keeps one time per key, so a player who drops twice within the window counts once. Protection
// needs at least MASS_DROP keys in the window and nobody seated or in a cup still online; a single
// one left online rules it out.
void Server::_remember_drop(const std::string& key) {
  _recent_drops[key] = _now;
  std::erase_if(_recent_drops, [this](const auto& entry) { return _now - entry.second > DROP_WINDOW_SECONDS; });
  if (_recent_drops.size() < MASS_DROP) return;
  for (const auto& [online_key, socket] : _online) {
    if (_seated_or_in_cup(online_key)) return;
  }
  // Everyone at the tables lost the connection together: the trouble is
  // more likely ours or the network's than theirs.
  _protect_tables();
}

// A later socket for the same key overwrites the entry while the earlier record keeps its key.
// That is why removal compares sockets before it clears an entry.
void Server::bind_account(SocketId socket, const std::string& key) {
  ConnectionRecord* record = client(socket);
  if (record == nullptr || key.empty()) return;
  record->key = key;
  _online[key] = socket;
}

void Server::bind_visitor(SocketId socket, const std::string& visitor_key) {
  ConnectionRecord* record = client(socket);
  if (record == nullptr || visitor_key.empty()) return;
  record->key = visitor_key;
  _access_sockets[visitor_key] = socket;
}

void Server::returned(const std::string& key) {
  _recent_drops.erase(key);
  // Everyone the protection waited for is back: the tables need not wait longer.
  if (_recent_drops.empty() && _protected_until > _now) _protected_until = _now;
  for (ServerService* service : _service_list) service->signed_in(key);
}

Server::SocketId Server::_target(std::string_view key) { return _target(std::string(key)); }

// An account socket wins over a visitor socket with the same key. 0 stands for "nobody to send
// to", which is also the answer for everyone while _disk_error is set: keyed packets are then
// discarded, not queued.
Server::SocketId Server::_target(const std::string& key) {
  SocketId socket = 0;
  if (const auto online = _online.find(key); online != _online.end()) {
    socket = online->second;
  } else if (const auto visitor = _access_sockets.find(key); visitor != _access_sockets.end()) {
    socket = visitor->second;
  } else {
    return 0;
  }
  return client(socket) == nullptr || _disk_error ? 0 : socket;
}

void Server::send(std::string_view key, const Value& message) {
  const SocketId socket = _target(key);
  if (socket != 0) _send_frame(socket, message, Protocol::encode_server_frame(message));
}

void Server::send_frame(std::string_view key, const Value& message, std::string frame) {
  const SocketId socket = _target(key);
  if (socket != 0) _send_frame(socket, message, std::move(frame));
}

void Server::_send_frame(SocketId socket, const Value& message, std::string frame) {
  // The clock is noted when the packet is handed over, even if the packet itself still waits in
  // the outbox.
  if (std::optional<SeatClock> shown = SeatClock::shown_by(message)) client(socket)->visible_clock = std::move(shown);
  _deliver(socket, get_string(message, "type", ""), std::move(frame));
}

void Server::send_clock(const std::string& key, const std::optional<SeatClock>& shown, std::string frame) {
  const SocketId socket = _target(key);
  if (socket == 0) return;
  if (shown) client(socket)->visible_clock = shown;
  _deliver(socket, "clock", std::move(frame));
}

void Server::send_encoded(std::string_view key, std::string_view type, std::string bytes) {
  const SocketId socket = _target(key);
  if (socket != 0) _deliver(socket, type, std::move(bytes));
}

void Server::send_now(SocketId socket, const Value& message) {
  if (client(socket) != nullptr) _write_now(socket, Protocol::encode_server_frame(message));
}

// A "welcome" skips the batch and so can overtake packets already queued for the same socket. The
// rest wait for a flush, which during a staged save comes only once the checkpoint is in place.
void Server::_deliver(SocketId socket, std::string_view type, std::string bytes) {
  if (bytes.empty()) return;
  if (_batching && type != "welcome") {
    _outbox.emplace_back(socket, std::move(bytes));
  } else {
    _write_now(socket, std::move(bytes));
  }
}

// A failed send drops the connection, so after false, pointers to its record are invalid. The drop
// may also make services send more packets, so this can be re-entered.
bool Server::_write_now(SocketId socket, std::string bytes) {
  if (_loose.contains(socket)) return true;
  if (_ws.send(socket, std::move(bytes))) return true;
  ++_metrics.sent_failed;
  _drop(socket);
  return false;
}

void Server::_flush_outbox() {
  std::vector<std::pair<SocketId, std::string>> held;
  // Swapped out first because a failed write can queue new packets, and appending to the vector
  // being walked would invalidate the loop.
  held.swap(_outbox);
  for (auto& [socket, bytes] : held) {
    if (client(socket) != nullptr) _write_now(socket, std::move(bytes));
  }
  // The outbox keeps its room for the next poll's packets (a pulse holds one
  // per player), unless a write on the way queued something of its own.
  held.clear();
  if (_outbox.empty()) _outbox.swap(held);
}

// Sends only the oldest `count` packets. With five queued, a count of 3 and one more queued during
// the writes, three go out and the outbox ends as the remaining two followed by the new one.
void Server::_flush_outbox_front(std::size_t count) {
  std::vector<std::pair<SocketId, std::string>> held;
  held.swap(_outbox);
  count = std::min(count, held.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (client(held[i].first) != nullptr) _write_now(held[i].first, std::move(held[i].second));
  }
  // The rest keep their order, ahead of whatever a write on the way queued.
  held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(count));
  held.insert(held.end(), std::make_move_iterator(_outbox.begin()), std::make_move_iterator(_outbox.end()));
  _outbox.swap(held);
}

void Server::maintenance_notice(std::string_view key) {
  Value notice = make_dict();
  notice["type"] = "error";
  notice["code"] = "maintenance";
  notice["message"] = TEXT_MAINTENANCE_NOTICE;
  send(key, notice);
}

// Takes the connection out without calling player_dropped, so a replaced or rejected socket does
// not look like a player leaving. Also works for a socket that has no record.
void Server::refuse(SocketId socket, std::string_view code, std::string_view reason, uint16_t close_status) {
  if (const ConnectionRecord* record = client(socket)) {
    const auto online = _online.find(record->key);
    if (online != _online.end() && online->second == socket) _online.erase(online);
    const auto visitor = _access_sockets.find(record->key);
    if (visitor != _access_sockets.end() && visitor->second == socket) _access_sockets.erase(visitor);
    _clients.erase(socket);
  }
  if (code != Protocol::CODE_REPLACED) ++_metrics.rejected;
  if (_loose.erase(socket) > 0) return;
  const bool sent = _ws.send(socket, Protocol::encode_server_frame(Protocol::make_reject(code, reason)));
  // The close is normally delayed so that the rejection can reach the client first. If it could
  // not be sent, or too many sockets wait already, the socket is closed at once.
  if (!sent || _declined.size() >= Protocol::MAX_REFUSED_WAITING) {
    _ws.close(socket, close_status, reason);
    _ws.forget(socket);
    return;
  }
  _declined.push_back(Declined{socket, Protocol::REFUSAL_CLOSE_DELAY, close_status, std::string(reason)});
}

void Server::_close_declined(double dt) {
  // `left` starts at the close delay and keeps falling below zero. With a delay of 1 and a
  // forget-after of 3, say, the close comes at 0 and the forced forget at -2.
  constexpr double forget_at = Protocol::REFUSAL_CLOSE_DELAY - Protocol::REFUSAL_FORGET_AFTER;
  std::erase_if(_declined, [&](Declined& declined) {
    declined.left -= dt;
    const WsChannel::State state = _ws.state(declined.socket);
    if (state == WsChannel::State::closed || declined.left <= forget_at) {
      _ws.forget(declined.socket);
      return true;
    }
    if (declined.left <= 0.0 && state == WsChannel::State::open) {
      _ws.close(declined.socket, declined.status, declined.reason);
    }
    return false;
  });
}

// The poll used while storage fails: signed-in players stay connected and get a notice at every
// pulse, and sockets without a key are refused.
void Server::_poll_storage_pause() {
  _accept();
  const bool pulse = _pulse <= 0.0;
  std::string notice;
  if (pulse) {
    Value message = make_dict();
    message["type"] = "error";
    message["code"] = Protocol::CODE_STORAGE;
    message["message"] = TEXT_STORAGE_NOTICE;
    notice = Protocol::encode_server_frame(message);
  }
  std::vector<SocketId> sockets;
  for (const auto& [socket, record] : _clients) sockets.push_back(socket);
  for (const SocketId socket : sockets) {
    ConnectionRecord* record = client(socket);
    if (record == nullptr || _loose.contains(socket)) continue;
    const WsChannel::State state = _ws.state(socket);
    if (gone(state)) {
      _drop(socket);
      continue;
    }
    if (state != WsChannel::State::open) continue;
    if (record->key.empty()) {
      refuse(socket, Protocol::CODE_STORAGE, Protocol::TEXT_STORAGE, Protocol::CLOSE_STORAGE);
      continue;
    }
    // Commands that arrive now are discarded unanswered: the clients know
    // from the notice that the server is not taking them.
    while (_ws.receive(socket)) {
    }
    if (pulse) {
      record->traffic.on_pulse();
      // Written directly, because the keyed send paths deliver nothing while _disk_error is set.
      _write_now(socket, notice);
    }
  }
  if (pulse) _pulse = PULSE_SECONDS;
}

}  // namespace velkor
