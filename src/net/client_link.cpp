// The link's life: start, the per-frame poll, the hello, silence and closes,
// the reconnect window, and the two ways a link ends (lost or refused).

#include <cmath>

#include "base/clock.h"
#include "base/user_args.h"
#include "net/beta_channel.h"
#include "net/client.h"
#include "net/link_environment.h"
#include "net/protocol.h"
#include "net/transport/endpoint_url.h"
#include "net/transport/ip_address.h"

namespace velkor {

namespace {

bool touch_device() { return LinkEnvironment::has_feature("android") || UserArgs::has("--touch-match"); }

}  // namespace

bool Client::plain_text_allowed(std::string_view address) {
  if (!address.starts_with("ws://") || LinkEnvironment::has_feature("editor")) return true;
  const auto parsed = EndpointUrl::parse(address);
  const std::optional<IpAddress::Scope> scope = parsed ? IpAddress::scope(parsed->host()) : std::nullopt;
  // If the address does not parse or has no scope, the empty optional equals neither value and the
  // result is false.
  return scope == IpAddress::Scope::loopback || scope == IpAddress::Scope::local;
}

Client::Client(NetLoop& loop, MonotonicMs clock, WsClient::Options options)
    : touch_match(touch_device()), _loop(loop), _clock(std::move(clock)), _options(std::move(options)) {
  // These three limits replace whatever the caller put into the options; the other options are
  // kept as given.
  _options.max_frame = Protocol::MAX_SERVER_FRAME;
  _options.inbound_bytes = Protocol::CLIENT_INBOUND_BUFFER;
  _options.max_queued = Protocol::MAX_QUEUED_PACKETS;
}

Client::~Client() = default;

int64_t Client::_now() const { return _clock ? _clock() : Clock::monotonic_usec() / 1000; }

// The edition and address checks run before anything is touched, so a start refused by them leaves
// a running link as it was. After that the old socket is closed, and what was known about the
// match survives only if address and key are unchanged.
Client::StartResult Client::start(std::string_view address, std::string_view nickname, std::string_view test_key) {
  if (BetaChannel::enabled() &&
      !(BetaChannel::accepted() && !address.empty() && address == BetaChannel::address())) {
    return StartResult::unauthorised;
  }
  if (!valid_address(address) || !plain_text_allowed(address)) return StartResult::invalid_parameter;
  _close_transport();
  const std::string key = test_key.empty() ? device_token(address) : std::string(test_key);
  if (address != url || key != _key) {
    // Covers a retry after `cannot_write`: that attempt stored the address but no key. When the
    // same address later gets a key, the key differs, yet a running reconnect window is kept.
    const bool keep_window = _key.empty() && address == url;
    _resume.clear();
    _pending = make_dict();
    _pending_seat = -1;
    _card_reply = make_dict();
    _verifying = false;
    match_state = make_dict();
    lobby = make_dict();
    if (!keep_window) _deadline_ms = 0;
  }
  url = std::string(address);
  _nick = std::string(nickname);
  _key = key;
  if (_key.empty()) return StartResult::cannot_write;
  socket = std::make_unique<WsClient>(_loop, _options);
  ++_socket_generation;
  _latch.reset();
  _silence = 0.0;
  _awaiting_state = false;
  // The hello is built anew for each socket, so it carries the latest nickname and resume grant.
  _hello_text.clear();
  _transport_failure.clear();
  _socket_error = socket->open(url);
  if (_socket_error != Error::ok) {
    // The failure text has to be read before the socket is released.
    _transport_failure = socket->close_info().failure;
    socket.reset();
    return StartResult::socket_failed;
  }
  return StartResult::ok;
}

Client::StartResult Client::reconnect_saved(std::string_view nickname) {
  if (_key.empty() || url.empty()) return StartResult::unconfigured;
  // `start` takes views and rewrites `url` and `_key`, so it is given copies. Passing the saved
  // key also avoids fetching the device token again.
  const std::string address = url;
  const std::string key = _key;
  return start(address, nickname, key);
}

void Client::poll(double dt) {
  // Sockets retired by `_close_transport` stay alive here until their closing is done, and only
  // then are destroyed.
  std::erase_if(_closing, [](const std::unique_ptr<WsClient>& old) {
    const auto state = old->state();
    return state == WsClient::State::closed || state == WsClient::State::idle;
  });
  // Checked before the socket test, so the window also runs out while no socket exists between
  // attempts.
  if (_deadline_ms > 0 && _now() >= _deadline_ms) {
    _reject(std::string(Protocol::TEXT_TIMEOUT), std::string(Protocol::CODE_TIMEOUT));
    return;
  }
  if (!socket) return;
  _silence += dt;
  if (socket->state() == WsClient::State::open && !_hello_sent && !_send_hello()) return;
  const uint64_t generation = _socket_generation;
  // Frames are read before the close is examined, so a refusal that arrived just ahead of the
  // close is still handled. A handler may have closed or replaced the socket meanwhile, hence the
  // test that follows before `_check_closed` uses it.
  _read_frames();
  if (!socket || generation != _socket_generation) return;
  if (_has_pending()) _sync_timer -= dt;
  _check_closed();
}

// False when the edition refused the hello and the link was ended.
bool Client::_send_hello() {
  if (_hello_text.empty()) {
    Value hello = Protocol::greeting();
    hello["type"] = "hello";
    hello["token"] = _key;
    hello["nick"] = _nick;
    if (profile_preview) hello["preview"] = true;
    if (account_access) hello["account_access"] = true;
    if (!_resume.empty()) hello["resume"] = _resume;
    if (!BetaChannel::prepare(hello)) {
      _reject(std::string(BetaChannel::ZORNA_REQUIRED),
              std::string(Protocol::launch_reject_code(BetaChannel::main_zorna())));
      return false;
    }
    _hello_text = Protocol::encode_client_frame(hello);
  }
  // If the socket does not take the text, `_hello_sent` stays false and the next poll sends the
  // same text again.
  _hello_sent = socket->send(_hello_text);
  return true;
}

double Client::_silence_limit() const {
  // The touch limit applies only once the welcome has arrived; connecting and profile previews use
  // the ordinary one.
  if (touch_match && connected && !profile_preview) return Protocol::TOUCH_SERVER_SILENCE_SECONDS;
  return Protocol::SERVER_SILENCE_SECONDS;
}

void Client::_check_closed() {
  const bool closed = socket->state() == WsClient::State::closed;
  if (!closed && _silence <= _silence_limit()) return;
  if (!closed) {
    _lost(std::string(Protocol::TEXT_LINK_LOST));
    return;
  }
  const WsChannel::CloseInfo info = socket->close_info();
  _transport_failure = info.failure;
  // The latch decides whether a close counts as a refusal. Without one it is treated as a lost
  // link, which may be retried.
  if (auto reject = _latch.on_close(info.status, info.reason)) {
    _reject(get_string(*reject, "message", Protocol::TEXT_REJECTED), get_string(*reject, "code", ""));
    return;
  }
  _lost(std::string(Protocol::TEXT_LINK_LOST));
}

bool Client::send(const Value& message) {
  // Nothing passes before the welcome sets `connected`. The hello therefore goes straight to the
  // socket instead of through here.
  if (!connected || !socket || socket->state() != WsClient::State::open) return false;
  return socket->send(Protocol::encode_client_frame(message));
}

void Client::_send_raw_type(std::string_view type) {
  Value message = make_dict();
  message["type"] = std::string(type);
  send(message);
}

// Ends the socket but keeps the pending command, resume grant and snapshot, which a reconnect
// needs. `close` clears the command and the grant as well. Raising the generation stops a
// `_read_frames` loop still running further up the stack.
void Client::_close_transport() {
  if (socket) {
    socket->close(Protocol::CLOSE_NORMAL);
    _closing.push_back(std::move(socket));
    ++_socket_generation;
  }
  connected = false;
  _hello_sent = false;
  inflight = false;
}

// The address, key, snapshot and lobby stay, so `reconnect_saved` still works after a close.
void Client::close() {
  _deadline_ms = 0;
  _pending = make_dict();
  _card_reply = make_dict();
  _verifying = false;
  _pending_seat = -1;
  _resume.clear();
  _close_transport();
}

void Client::begin_retry() {
  // A running window is not extended, so repeated losses all share the deadline set by the first.
  if (_deadline_ms > 0) return;
  _deadline_ms = _now() + (touch_match ? TOUCH_RETRY_MS : RETRY_MS);
}

int Client::retry_seconds_left() const {
  if (_deadline_ms <= 0) return 0;
  const int64_t left = _deadline_ms - _now();
  if (left <= 0) return 0;
  // Rounds up, so the countdown shows 0 only when the time is over: 1 ms gives 1, 1000 ms gives 1
  // and 1001 ms gives 2.
  return static_cast<int>((left + 999) / 1000);
}

void Client::resume_after_sleep() {
  // Clearing the old deadline first lets `_lost` open a full new window for an unfinished match;
  // otherwise one that ran out during the sleep would end the link at the next poll.
  _deadline_ms = 0;
  _lost(std::string(TEXT_WAKING));
}

void Client::_lost(const std::string& reason) {
  _close_transport();
  // A pending "swap" is given up with the link; other commands are kept and settled against the
  // first snapshot after the reconnect.
  if (get_string(_pending, "verb", "") == "swap") _drop_pending();
  // The window opens before the signal is emitted, so a handler can already read
  // `retry_seconds_left`.
  if (!match_state.empty() && get_string(match_state, "phase", "") != "finished") begin_retry();
  const std::string copy = reason;
  disconnected.emit(copy);
}

void Client::_reject(const std::string& reason, const std::string& code) {
  // A busy server or a storage failure counts as a lost link if there is something to return to:
  // an open window, a resume grant or a match. This must be tested before `close` clears the first
  // two.
  const bool resumable = code == Protocol::CODE_BUSY || code == Protocol::CODE_STORAGE;
  if (resumable && (_deadline_ms > 0 || !_resume.empty() || !match_state.empty())) {
    _lost(reason);
    return;
  }
  // The link is fully closed before the owner hears of it, so a handler can call `start` at once
  // without this function undoing it.
  close();
  Value packet = make_dict();
  packet["type"] = "reject";
  packet["message"] = reason;
  packet["code"] = code;
  received.emit(packet);
}

}  // namespace velkor
