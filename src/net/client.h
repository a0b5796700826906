#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/signal.h"
#include "core/value.h"
#include "net/refusal_latch.h"
#include "net/transport/ws_client.h"

namespace velkor {

// One WebSocket link from the game to a game server, held by one owner for as
// long as it lives (the online screen, the account page's sign-in flow, the
// phone title, the touch preview). The owner calls `start`, then `poll` once
// per frame after stepping the NetLoop, and listens to `received` and
// `disconnected`.
//
// The link signs in with the device secret, keeps the last match snapshot and
// lobby record, sends at most one table command at a time and reconciles it
// against the server's receipts, answers the liveness exchange, notices a
// silent server and keeps a reconnect window open while a match runs.
//
// Both signals are emitted from within `poll` (and `resume_after_sleep`); an
// owner may call `close` or `start` from a handler, and reading stops as soon
// as the socket it was reading is gone. The device key, the resume grant and
// the hello are never logged.
class Client {
 public:
  static constexpr std::string_view DEFAULT_URL = "ws://127.0.0.1:8787";
  static constexpr double VERIFY_AFTER = 2.0;   // seconds between syncs while a command is pending
  static constexpr int64_t RETRY_MS = 60000;
  static constexpr int64_t TOUCH_RETRY_MS = 90000;
  static constexpr std::size_t MAX_ADDRESS = 220;
  static constexpr std::size_t MAX_ADDRESS_FILE = 224;

  static constexpr std::string_view TEXT_CHECKING = "Проверяем покупку…";
  static constexpr std::string_view TEXT_LATE = "Не куплено  ·  Время истекло";
  static constexpr std::string_view TEXT_SHOP_CHANGED_ON_SERVER = "Этап или витрина изменились";
  static constexpr std::string_view TEXT_PURCHASE_EXPIRED = "Время покупки истекло";
  static constexpr std::string_view TEXT_SHOP_CHANGED = "Витрина изменилась";
  static constexpr std::string_view TEXT_RETURN_EXPIRED = "Время на возврат истекло";
  static constexpr std::string_view TEXT_WAKING = "Сверяем состояние с сервером…";

  enum class StartResult {
    ok,
    unauthorised,        // an edition build, and not its own accepted address
    invalid_parameter,   // not a valid address, or plain text to a remote host
    cannot_write,        // no device key
    unconfigured,        // reconnect_saved: the link never had a key or an address
    socket_failed,       // the socket could not start connecting (socket_error() says how)
  };

  // Monotonic milliseconds: the reconnect window's clock.
  using MonotonicMs = std::function<int64_t()>;

  explicit Client(NetLoop& loop, MonotonicMs clock = {}, WsClient::Options options = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  Signal<const Value&> received;
  Signal<const std::string&> disconnected;

  // Fields the owners read or set.
  std::unique_ptr<WsClient> socket;   // the open or opening socket; null when closed
  std::string url;
  bool connected = false;
  bool profile_preview = false;       // set before `start`
  bool account_access = false;        // set before `start`
  const bool touch_match;             // Android, or the user switch --touch-match
  Value match_state = make_dict();
  Value lobby = make_dict();
  bool inflight = false;

  // Addresses.
  static bool valid_address(std::string_view value);
  // Whether `start` may take the address as far as its scheme goes: the
  // hello carries the device secret, so outside development builds a plain
  // "ws://" link goes only to an IP address of this machine or of a private
  // or link-local network (a home server); "wss://" always may.
  static bool plain_text_allowed(std::string_view address);
  static std::string endpoint_from_file(const std::filesystem::path& path);
  static std::string configured_address();
  static std::string default_address();
  static std::string address_from_profile();

  // Link operations.
  StartResult start(std::string_view address, std::string_view nickname, std::string_view test_key = "");
  StartResult reconnect_saved(std::string_view nickname);
  void poll(double dt);
  bool send(const Value& message);
  bool action(std::string_view verb, const Value& value = 0);
  void close();
  void begin_retry();
  int retry_seconds_left() const;
  void resume_after_sleep();
  bool waiting_for_purchase() const;
  // One inbound frame, handled as if the socket had just delivered it: the
  // socket's reading calls it, and so do the fuzzers, which have no socket.
  void take_frame(std::string_view frame);
  Value pending_card() const;
  Value take_card_reply();
  std::string device_token(std::string_view address) const;
  // The network loop the link's sockets run on; owners start their own peers on it.
  NetLoop& loop() const { return _loop; }

  // What the socket answered when it could not start, and how the last
  // transport ended (a failed TLS verification says so here).
  Error socket_error() const { return _socket_error; }
  const std::string& transport_failure() const { return _transport_failure; }

 private:
  int64_t _now() const;
  double _silence_limit() const;
  void _close_transport();
  void _lost(const std::string& reason);
  void _reject(const std::string& reason, const std::string& code);
  bool _send_hello();
  void _read_frames();
  void _check_closed();
  void _handle(Value packet);
  bool _handle_before_welcome(const Value& packet);
  bool _handle_clock(const Value& clock);
  void _merge_season(const Value& packet);
  void _drop_pending();
  bool _has_pending() const { return !_pending.empty(); }
  void _send_raw_type(std::string_view type);

  // Reconciliation of the pending command against a snapshot.
  void _reconcile();
  bool _reconcile_purchase(const Value& pending);
  void _settle_same_nonce(const Value& pending, const std::string& proof);
  void _decorate_card_reply(const Value& pending);
  void _resend_or_drop(const Value& pending);

  NetLoop& _loop;
  MonotonicMs _clock;
  WsClient::Options _options;
  std::vector<std::unique_ptr<WsClient>> _closing;   // earlier sockets finishing their close
  RefusalLatch _latch;
  uint64_t _socket_generation = 0;
  Error _socket_error = Error::ok;
  std::string _transport_failure;

  std::string _key;
  std::string _nick;
  double _silence = 0.0;
  std::string _resume;
  int64_t _deadline_ms = 0;
  Value _pending = make_dict();
  Value _card_reply = make_dict();
  int64_t _pending_seat = -1;
  bool _verifying = false;
  double _sync_timer = 0.0;
  bool _awaiting_state = false;
  bool _hello_sent = false;
  std::string _hello_text;   // built once per socket
};

}  // namespace velkor
