#pragma once

// Internal to the transport: the Beast implementation of WsChannel, included
// only by the .cpp file of each stream type (plain_channel.cpp, tls_channel.cpp)
// because instantiating it is what makes those files slow to compile.

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket.hpp>

#include "net/transport/endpoint_url.h"
#include "net/transport/ws_channel.h"

namespace velkor {

// `Ws` is a boost::beast::websocket::stream over a TCP socket or a TLS stream;
// `Secure` adds the TLS step of a client (see PlainChannel and TlsChannel).
// Every handler holds the channel through a shared pointer, so the channel
// outlives its owner until its last operation has completed.
//
// Over a stream that allows it (the server's QuietSocket), a message sent
// while nothing else is being written goes straight to the socket: its
// frames, exactly as the stream would have made them, in one system call and
// without a handler. Such messages count against the queue's limits until the
// loop next runs, as they would have on the queue.
template <class Ws, class Secure>
class BeastChannel final : public WsChannel, public std::enable_shared_from_this<BeastChannel<Ws, Secure>> {
 public:
  using error_code = boost::system::error_code;
  using tcp = boost::asio::ip::tcp;

  // `keep` holds what the stream refers to (a TLS context) for as long as
  // the stream lives; it is declared before the stream.
  template <class... StreamArgs>
  BeastChannel(const Limits& limits, std::shared_ptr<void> keep, StreamArgs&&... stream_args)
      : _keep(std::move(keep)),
        _ws(std::forward<StreamArgs>(stream_args)...),
        _deadline(_ws.get_executor()),
        _limits(limits),
        _chunk(chunk_size(limits)) {
    // Sizes are checked message by message in `take_chunk`, so that an
    // oversized message is either skipped or answered with a normal closure
    // rather than Beast's own "too big" close. A strict link also lets Beast
    // refuse a header that announces more than that one byte over the limit
    // (2^62 bytes, say): such a frame is cut as soon as its header is in,
    // instead of waiting for bytes that may never come.
    _ws.read_message_max(limits.strict ? limits.max_message + 1 : 0);
    _ws.binary(limits.send_binary);
  }

  Ws& stream() { return _ws; }

  // Server role: the WebSocket handshake on an accepted TCP connection. The
  // upgrade request is read here rather than by the stream, so that the
  // fields a reverse proxy adds can be kept.
  void start_accept() {
    _state = State::connecting;
    arm_deadline(_limits.open_timeout);
    _ws.set_option(boost::beast::websocket::stream_base::decorator(&quiet_answer));
    _upgrade.emplace();
    _upgrade->header_limit(kUpgradeLimit);
    _upgrade_bytes.emplace(kUpgradeLimit);
    boost::beast::http::async_read(_ws.next_layer(), *_upgrade_bytes, *_upgrade,
                                   [self = this->shared_from_this()](error_code error, std::size_t) {
                                     self->on_upgrade_read(error);
                                   });
  }

  // Client role: resolve (unless the host is an address), connect, secure,
  // then the WebSocket handshake.
  void start_connect(const EndpointUrl& url) {
    _state = State::connecting;
    _url = url;
    arm_deadline(_limits.open_timeout);
    error_code error;
    const auto address = boost::asio::ip::make_address(url.dial_host(), error);
    if (!error) {
      boost::beast::get_lowest_layer(_ws).async_connect(
          tcp::endpoint(address, url.port()),
          [self = this->shared_from_this()](error_code failure) { self->on_connected(failure); });
      return;
    }
    _resolver.emplace(_ws.get_executor());
    _resolver->async_resolve(
        url.dial_host(), std::to_string(url.port()),
        [self = this->shared_from_this()](error_code failure, tcp::resolver::results_type results) {
          self->on_resolved(failure, std::move(results));
        });
  }

  State state() const override {
    // Beast ends a link by itself when the peer breaks the protocol (a frame
    // header over the limit, say): it sends its close frame and then waits
    // for the peer's end, which a hostile peer never sends. The owner learns
    // of it at once, and the link is cut after the closing time like one we
    // closed. (The channel is never const itself; only this view of it is.)
    if (_state == State::open && !_ws.is_open()) const_cast<BeastChannel*>(this)->closed_by_stream();
    return _state;
  }

  std::optional<std::string> receive() override {
    if (_inbound.empty()) return std::nullopt;
    std::string message = std::move(_inbound.front());
    _inbound.pop_front();
    _inbound_bytes -= message.size();
    read_next();  // resumes a read paused by a full inbound queue
    return message;
  }

  bool send(std::string bytes) override {
    if (_state != State::open) return false;
    if (_outbound.size() + _sent_now >= _limits.max_queued) return false;
    if (bytes.size() > _limits.outbound_bytes - (_outbound_bytes + _sent_now_bytes)) return false;
    if (write_now(bytes)) return true;
    _outbound_bytes += bytes.size();
    _outbound.push_back(std::move(bytes));
    write_next();
    return true;
  }

  void close(uint16_t status, std::string_view reason) override {
    if (_state == State::connecting) {
      _info.failure = "closed before the link was open";
      finish();
      return;
    }
    if (_state != State::open) return;
    _state = State::closing;
    _close_reason = boost::beast::websocket::close_reason(static_cast<boost::beast::websocket::close_code>(status),
                                                          fit_reason(reason));
    arm_deadline(_limits.close_timeout);
    write_next();  // the close follows the last queued message
  }

  void abandon() override { finish(); }

  void closed_by_stream() {
    _state = State::closing;
    _close_started = true;  // Beast's close is under way; ours is not sent as well
    arm_deadline(_limits.close_timeout);
  }

  CloseInfo close_info() const override { return _info; }
  ProxyFields proxy_fields() const override { return _proxy; }

 private:
  // The largest upgrade request taken, its head included.
  static constexpr std::size_t kUpgradeLimit = 8192;

  // Whether the stream lets messages be written past it (see QuietSocket).
  static constexpr bool kWritesNow = requires(Ws & ws) { ws.next_layer().idle(); };
  // Messages of more frames than this go through the stream's queue.
  static constexpr std::size_t kMostFramesNow = 8;

  // A refused handshake gets its status line only: the reason a peer's
  // request failed is ours to log, not to explain to whoever probes the
  // port. (The server's stream leaves the Server field out; see QuietSocket.)
  static void quiet_answer(boost::beast::websocket::response_type& answer) {
    namespace http = boost::beast::http;
    if (answer.result() != http::status::switching_protocols) {
      answer.body().clear();
      answer.prepare_payload();
    }
  }

  static std::size_t chunk_size(const Limits& limits) {
    const std::size_t wanted = limits.max_message + 1;  // one byte more tells an oversized message
    return wanted < 65536 ? wanted : 65536;
  }

  // A close reason holds at most 123 bytes; cut on a UTF-8 character boundary.
  static std::string fit_reason(std::string_view reason) {
    constexpr std::size_t kMax = 123;
    if (reason.size() <= kMax) return std::string(reason);
    std::size_t end = kMax;
    while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0) == 0x80) --end;
    return std::string(reason.substr(0, end));
  }

  void arm_deadline(std::chrono::milliseconds after) {
    _deadline.expires_after(after);
    _deadline.async_wait([weak = this->weak_from_this()](error_code error) {
      if (error) return;
      if (auto self = weak.lock()) self->on_deadline();
    });
  }

  void on_deadline() {
    if (_state == State::connecting) {
      _info.failure = "timed out while opening the link";
      finish();
    } else if (_state == State::closing) {
      finish();
    }
  }

  void on_upgrade_read(error_code error) {
    if (_state != State::connecting) return;
    if (error) {
      fail("unreadable upgrade request: " + error.message());
      return;
    }
    const auto& request = _upgrade->get();
    const auto joined = [&request](std::string_view name) {
      std::string value;
      const auto [first, last] = request.equal_range(boost::beast::string_view(name.data(), name.size()));
      for (auto field = first; field != last; ++field) {
        if (!value.empty()) value += ", ";
        value.append(field->value().data(), field->value().size());
      }
      return value;
    };
    _proxy.forwarded_for = joined("X-Forwarded-For");
    _proxy.forwarded = joined("Forwarded");
    _ws.async_accept(request, [self = this->shared_from_this()](error_code failure) {
      self->_upgrade.reset();
      self->_upgrade_bytes.reset();
      self->on_open(failure);
    });
  }

  void on_resolved(error_code error, tcp::resolver::results_type results) {
    if (_state != State::connecting) return;
    if (error) {
      fail("cannot resolve " + _url.host() + ": " + error.message());
      return;
    }
    boost::asio::async_connect(
        boost::beast::get_lowest_layer(_ws), results,
        [self = this->shared_from_this()](error_code failure, const tcp::endpoint&) {
          self->on_connected(failure);
        });
  }

  void on_connected(error_code error) {
    if (_state != State::connecting) return;
    if (error) {
      fail("cannot connect to " + _url.host_header() + ": " + error.message());
      return;
    }
    error_code ignored;
    boost::beast::get_lowest_layer(_ws).set_option(tcp::no_delay(true), ignored);
    if constexpr (Secure::kEnabled) {
      std::string failure;
      if (!Secure::prepare(_ws, _url, failure)) {
        fail(failure);
        return;
      }
      Secure::handshake(_ws, [self = this->shared_from_this()](error_code failure) {
        self->on_secured(failure);
      });
    } else {
      start_handshake();
    }
  }

  void on_secured(error_code error) {
    if (_state != State::connecting) return;
    if (error) {
      fail(Secure::failure_text(_ws, error));
      return;
    }
    start_handshake();
  }

  void start_handshake() {
    _ws.async_handshake(_url.host_header(), _url.target(),
                        [self = this->shared_from_this()](error_code error) { self->on_open(error); });
  }

  void on_open(error_code error) {
    if (_state != State::connecting) return;
    if (error) {
      fail("WebSocket handshake failed: " + error.message());
      return;
    }
    _deadline.cancel();
    _state = State::open;
    if constexpr (kWritesNow) {
      boost::beast::websocket::permessage_deflate deflate;
      _ws.get_option(deflate);
      _frames_now = !deflate.server_enable;  // compressed frames are the stream's to make
    }
    read_next();
    write_next();
  }

  void read_next() {
    if (_reading || _state != State::open) return;
    if (_inbound_bytes >= _limits.inbound_bytes || _inbound.size() >= _limits.max_queued) return;
    _reading = true;
    _ws.async_read_some(boost::asio::buffer(_chunk),
                        [self = this->shared_from_this()](error_code error, std::size_t bytes) {
                          self->on_read(error, bytes);
                        });
  }

  void on_read(error_code error, std::size_t bytes) {
    _reading = false;
    if (_state == State::closed) return;
    if (error) {
      on_read_failed(error);
      return;
    }
    take_chunk(bytes);
    read_next();
  }

  void take_chunk(std::size_t bytes) {
    if (!_skipping) {
      const bool wanted_kind = _ws.got_binary() == _limits.want_binary;
      if (!wanted_kind || _partial.size() + bytes > _limits.max_message) {
        if (_limits.strict) {
          refuse_peer();
          return;
        }
        _skipping = true;
        std::string().swap(_partial);
      } else {
        _partial.append(_chunk.data(), bytes);
      }
    }
    if (_ws.is_message_done()) {
      if (!_skipping) {
        _inbound_bytes += _partial.size();
        _inbound.push_back(std::move(_partial));
      }
      _partial.clear();
      _skipping = false;
    }
  }

  // A strict link met a frame it does not take: nothing more of this peer is
  // handed on, and the link ends with a normal closure.
  void refuse_peer() {
    std::string().swap(_partial);
    _inbound.clear();
    _inbound_bytes = 0;
    close(static_cast<uint16_t>(boost::beast::websocket::close_code::normal), "");
  }

  void on_read_failed(error_code error) {
    keep_peer_reason();
    namespace websocket = boost::beast::websocket;
    if (_info.failure.empty() && error != websocket::error::closed &&
        error != boost::asio::error::operation_aborted) {
      _info.failure = "link lost: " + error.message();
    }
    // Our own closing handshake ends the link when it completes (or times
    // out). When the stream closed by itself (the peer's close answered, or
    // a frame it refused), the failed read is the end of that closing.
    if (_own_close) return;
    finish();
  }

  void keep_peer_reason() {
    const auto& reason = _ws.reason();
    if (reason.code == 0 && reason.reason.empty()) return;
    _info.status = static_cast<uint16_t>(reason.code);
    _info.reason.assign(reason.reason.data(), reason.reason.size());
  }

  // Writes the message's frames straight to the socket when nothing is being
  // written; false when it must be queued instead. The frames are those the
  // stream makes: unmasked, split into pieces of its write buffer's size when
  // it fragments, the first with the message's opcode, the last final.
  bool write_now(const std::string& bytes) {
    if constexpr (!kWritesNow) {
      return false;
    } else {
      auto& socket = _ws.next_layer();
      if (!_frames_now || _writing || !_outbound.empty() || !_ws.is_open() || !socket.idle()) return false;
      const std::size_t piece = _ws.auto_fragment() ? _ws.write_buffer_bytes() : bytes.size();
      const std::size_t frames = bytes.size() <= piece ? 1 : (bytes.size() + piece - 1) / piece;
      if (frames > kMostFramesNow) return false;
      std::array<unsigned char, 10 * kMostFramesNow> heads;
      std::array<boost::asio::const_buffer, 2 * kMostFramesNow> parts;
      std::size_t offset = 0;
      for (std::size_t frame = 0; frame < frames; ++frame) {
        const std::size_t length = frame + 1 < frames ? piece : bytes.size() - offset;
        const unsigned char opcode = frame > 0 ? 0x0 : _limits.send_binary ? 0x2 : 0x1;
        unsigned char* head = heads.data() + 10 * frame;
        parts[2 * frame] = boost::asio::buffer(head, frame_head(head, frame + 1 == frames, opcode, length));
        parts[2 * frame + 1] = boost::asio::buffer(bytes.data() + offset, length);
        offset += length;
      }
      using Written = typename std::remove_reference_t<decltype(socket)>::Written;
      const Written written = socket.write_now(std::span(parts.data(), 2 * frames));
      if (written == Written::none) return false;
      if (_sent_now == 0) {
        boost::asio::post(_ws.get_executor(), [self = this->shared_from_this()] {
          self->_sent_now = 0;
          self->_sent_now_bytes = 0;
        });
      }
      ++_sent_now;
      _sent_now_bytes += bytes.size();
      if (written == Written::part) {
        _writing = true;
        socket.flush_tail([self = this->shared_from_this()](error_code error) { self->after_write(error); });
      }
      return true;
    }
  }

  // An unmasked frame header; answers its length (2, 4 or 10 bytes).
  static std::size_t frame_head(unsigned char* head, bool fin, unsigned char opcode, std::size_t length) {
    head[0] = static_cast<unsigned char>((fin ? 0x80 : 0x00) | opcode);
    if (length <= 125) {
      head[1] = static_cast<unsigned char>(length);
      return 2;
    }
    if (length <= 65535) {
      head[1] = 126;
      head[2] = static_cast<unsigned char>(length >> 8);
      head[3] = static_cast<unsigned char>(length);
      return 4;
    }
    head[1] = 127;
    for (int i = 0; i < 8; ++i)
      head[2 + i] = static_cast<unsigned char>(static_cast<uint64_t>(length) >> (56 - 8 * i));
    return 10;
  }

  void write_next() {
    if (_writing || (_state != State::open && _state != State::closing)) return;
    if (_outbound.empty()) {
      if (_state == State::closing && !_close_started) start_close();
      return;
    }
    _writing = true;
    _ws.async_write(boost::asio::buffer(_outbound.front()),
                    [self = this->shared_from_this()](error_code error, std::size_t) { self->on_written(error); });
  }

  void on_written(error_code error) {
    if (_state != State::closed) {
      _outbound_bytes -= _outbound.front().size();
      _outbound.pop_front();
    }
    after_write(error);
  }

  void after_write(error_code error) {
    _writing = false;
    if (_state == State::closed) {
      _outbound.clear();
      _outbound_bytes = 0;
      return;
    }
    if (error) {
      if (_info.failure.empty()) _info.failure = "cannot send: " + error.message();
      finish();
      return;
    }
    write_next();
  }

  void start_close() {
    _close_started = true;
    _own_close = true;
    _ws.async_close(_close_reason, [self = this->shared_from_this()](error_code) {
      self->keep_peer_reason();
      self->finish();
    });
  }

  void fail(std::string failure) {
    if (_info.failure.empty()) _info.failure = std::move(failure);
    finish();
  }

  // The link is over: the TCP connection is cut and every outstanding
  // operation completes as cancelled. Buffers in use by an operation stay
  // until it has completed.
  void finish() {
    if (_state == State::closed) return;
    _state = State::closed;
    _deadline.cancel();
    if (_resolver) _resolver->cancel();
    error_code ignored;
    auto& socket = boost::beast::get_lowest_layer(_ws);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    if (!_writing) {
      _outbound.clear();
      _outbound_bytes = 0;
    }
  }

  std::shared_ptr<void> _keep;
  Ws _ws;
  boost::asio::steady_timer _deadline;
  std::optional<tcp::resolver> _resolver;
  Limits _limits;
  EndpointUrl _url;
  State _state = State::connecting;
  CloseInfo _info;
  boost::beast::websocket::close_reason _close_reason;
  bool _close_started = false;
  bool _own_close = false;   // our close frame is under way (not only the stream's)
  ProxyFields _proxy;
  std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> _upgrade;
  std::optional<boost::beast::flat_buffer> _upgrade_bytes;

  std::vector<char> _chunk;
  std::string _partial;
  bool _skipping = false;
  bool _reading = false;
  std::deque<std::string> _inbound;
  std::size_t _inbound_bytes = 0;

  std::deque<std::string> _outbound;
  std::size_t _outbound_bytes = 0;
  bool _writing = false;      // a queued message, or the rest of one written at once, is going out
  bool _frames_now = false;   // messages may be written straight to the socket
  std::size_t _sent_now = 0;  // messages so written since the loop last ran
  std::size_t _sent_now_bytes = 0;
};

}  // namespace velkor
