#pragma once

// Internal to the transport: the TCP stream under the server's side of a
// WebSocket link, included only by plain_channel.cpp.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/buffer.hpp>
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
    if (_answered) {
      _socket.async_write_some(buffers, std::forward<Handler>(handler));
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
    boost::asio::async_write(_socket, boost::asio::buffer(*text),
                             [text, given, handler = std::forward<Handler>(handler)](
                                 boost::system::error_code error, std::size_t) mutable {
                               handler(error, error ? std::size_t{0} : given);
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
