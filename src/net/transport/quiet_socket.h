#pragma once

// Internal to the transport: the TCP stream under the server's side of a
// WebSocket link, included only by plain_channel.cpp.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>

namespace velkor {

// A TCP socket that takes the Server field out of the handshake answer
// written through it. Beast adds "Server: Boost.Beast/<version>" to every
// answer that has no such field and offers no way to leave it out; an answer
// that names the library and its version tells whoever probes the port what
// to try. Everything after the answer's blank line passes untouched.
//
// It also lets its owner write a whole frame past the stream, at once and
// without a handler (write_now), while the stream itself writes nothing. What
// the system does not take at once is kept and written before anything the
// stream writes after it, so frames never interleave on the wire.
class QuietSocket {
 public:
  using executor_type = boost::asio::ip::tcp::socket::executor_type;

  explicit QuietSocket(boost::asio::ip::tcp::socket socket) : _socket(std::move(socket)) {}

  executor_type get_executor() noexcept { return _socket.get_executor(); }
  boost::asio::ip::tcp::socket& next_layer() { return _socket; }
  const boost::asio::ip::tcp::socket& next_layer() const { return _socket; }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& buffers, Handler&& handler) {
    _socket.async_read_some(buffers, std::forward<Handler>(handler));
  }

  template <class Buffers, class Handler>
  void async_write_some(const Buffers& buffers, Handler&& handler) {
    if (!_tail.empty()) {
      // The rest of a frame written at once is still going out: this write
      // (a control frame of the stream's own) follows it.
      _held.push_back(std::make_unique<HeldWriteOf<Buffers, std::decay_t<Handler>>>(
          buffers, std::forward<Handler>(handler)));
      return;
    }
    start_write(buffers, std::forward<Handler>(handler));
  }

  enum class Written {
    none,   // nothing was taken (the system's buffer is full, or the socket failed)
    whole,  // every byte was taken
    part,   // some were: the rest must go out with flush_tail before anything else
  };

  // Whether write_now may be used: the handshake answer is out and neither
  // the stream nor an earlier write_now has bytes still going out.
  bool idle() const { return _answered && _under_way == 0 && _tail.empty(); }

  // Writes the gathered bytes of whole frames at once, without waiting. Only
  // when idle(). After `none` the caller writes them the ordinary way, which
  // then meets whatever failure the socket has.
  template <class Buffers>
  Written write_now(const Buffers& buffers) {
    boost::system::error_code error;
    if (!_socket.non_blocking()) _socket.non_blocking(true, error);
    if (error) return Written::none;
    const std::size_t taken = _socket.send(buffers, 0, error);
    const std::size_t total = boost::asio::buffer_size(buffers);
    if (error || taken == 0) return Written::none;
    if (taken == total) return Written::whole;
    _tail.reserve(total - taken);
    std::size_t skip = taken;
    for (auto it = boost::asio::buffer_sequence_begin(buffers);
         it != boost::asio::buffer_sequence_end(buffers); ++it) {
      const boost::asio::const_buffer part(*it);
      const std::size_t from = skip < part.size() ? skip : part.size();
      skip -= from;
      _tail.append(static_cast<const char*>(part.data()) + from, part.size() - from);
    }
    return Written::part;
  }

  // Writes what write_now left, then lets the stream's own writes that came
  // meanwhile go out, then calls `handler(error)`. The handler must keep the
  // socket's owner alive.
  template <class Handler>
  void flush_tail(Handler&& handler) {
    ++_under_way;
    boost::asio::async_write(_socket, boost::asio::buffer(_tail),
                             [this, handler = std::forward<Handler>(handler)](boost::system::error_code error,
                                                                              std::size_t) mutable {
                               --_under_way;
                               std::string().swap(_tail);
                               std::vector<std::unique_ptr<HeldWrite>> held;
                               held.swap(_held);
                               for (auto& write : held) write->start(*this);
                               handler(error);
                             });
  }

  // The text without any header line whose name is "Server" (in any case).
  static std::string without_server_line(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find("\r\n", start);
      end = end == std::string_view::npos ? text.size() : end + 2;
      const std::string_view line = text.substr(start, end - start);
      if (!server_line(line)) out.append(line);
      start = end;
    }
    return out;
  }

 private:
  // A write of the stream's own that waits for the tail of a frame.
  struct HeldWrite {
    virtual ~HeldWrite() = default;
    virtual void start(QuietSocket& socket) = 0;
  };
  template <class Buffers, class Handler>
  struct HeldWriteOf final : HeldWrite {
    HeldWriteOf(const Buffers& given, Handler&& done) : buffers(given), handler(std::move(done)) {}
    void start(QuietSocket& socket) override { socket.start_write(buffers, std::move(handler)); }
    Buffers buffers;
    Handler handler;
  };

  // Every write of the stream is counted while it is under way; its handler
  // runs on the executor it was given.
  template <class Buffers, class Handler>
  void start_write(const Buffers& buffers, Handler&& handler) {
    ++_under_way;
    auto executor = boost::asio::get_associated_executor(handler, _socket.get_executor());
    auto counted =
        boost::asio::bind_executor(executor, [this, handler = std::forward<Handler>(handler)](
                                                 boost::system::error_code error, std::size_t bytes) mutable {
          --_under_way;
          handler(error, bytes);
        });
    if (_answered) {
      _socket.async_write_some(buffers, std::move(counted));
      return;
    }
    // The answer's head: written whole, less its Server line; the caller is
    // told that all it gave was written.
    const std::size_t given = boost::asio::buffer_size(buffers);
    auto text = std::make_shared<std::string>(given, '\0');
    boost::asio::buffer_copy(boost::asio::buffer(*text), buffers);
    _pending += *text;
    if (_pending.find("\r\n\r\n") != std::string::npos) _answered = true;
    *text = without_server_line(*text);
    boost::asio::async_write(
        _socket, boost::asio::buffer(*text),
        [text, given, counted = std::move(counted)](boost::system::error_code error, std::size_t) mutable {
          counted(error, error ? std::size_t{0} : given);
        });
  }

  static bool server_line(std::string_view line) {
    constexpr std::string_view name = "server:";
    if (line.size() < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const char c = line[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != name[i]) return false;
    }
    return true;
  }

  boost::asio::ip::tcp::socket _socket;
  bool _answered = false;  // the handshake answer's blank line has gone out
  std::string _pending;    // what was written before it, to find it across writes
  std::size_t _under_way = 0;                     // writes started and not yet completed
  std::string _tail;                              // what write_now could not write at once
  std::vector<std::unique_ptr<HeldWrite>> _held;  // the stream's writes waiting for the tail
};

// The closing of the link is the socket's own.
inline void teardown(boost::beast::role_type role, QuietSocket& socket, boost::system::error_code& error) {
  boost::beast::websocket::teardown(role, socket.next_layer(), error);
}

template <class Handler>
void async_teardown(boost::beast::role_type role, QuietSocket& socket, Handler&& handler) {
  boost::beast::websocket::async_teardown(role, socket.next_layer(), std::forward<Handler>(handler));
}

}  // namespace velkor
