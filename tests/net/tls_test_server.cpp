/*
 * Runs a scripted TLS endpoint on the caller's loop, so nothing advances unless that loop is run.
 * State accepts sockets and starts a Session for each, which does the handshake, reads one HTTP
 * request, and then either answers and hangs up or becomes a WebSocket. Settings and counters live
 * in one Shared object that the setters write and the sessions read. It has no lock, so the test
 * must not touch the server while the loop runs on another thread.
 */
#include "tls_test_server.h"

#include <map>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace velkor::test {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// Owned jointly by the server's State and its sessions, so a session finishing after the server is
// gone still has valid data. Values are read when needed, which lets a setter affect connections
// already open. A close_status of 0 means that no close is sent.
struct Shared {
  std::vector<TlsTestServer::Frame> frames;
  uint16_t close_status = 0;
  std::string close_reason;
  std::size_t big_size = 4096;
  std::map<std::string, std::string> files;
  std::map<std::string, TlsTestServer::Handler> handlers;
  int handshakes = 0;
  int failures = 0;
  std::vector<std::string> server_names;
  std::vector<std::string> texts;
};

// Pending operations hold a shared pointer to the session, and that is what keeps it alive; when a
// step starts no further operation, the session is released and its socket closes. It must
// therefore be created through make_shared before start is called.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, ssl::context& context, std::shared_ptr<Shared> shared)
      : _ws(std::move(socket), context), _shared(std::move(shared)) {}

  void start() {
    _ws.next_layer().async_handshake(ssl::stream_base::server, [self = shared_from_this()](error_code error) {
      if (error) {
        ++self->_shared->failures;
        return;
      }
      ++self->_shared->handshakes;
      // The result is null when the client sent no name. Storing "" instead keeps one entry per
      // completed handshake, in step with the counter.
      const char* name = SSL_get_servername(self->_ws.next_layer().native_handle(), TLSEXT_NAMETYPE_host_name);
      self->_shared->server_names.emplace_back(name != nullptr ? name : "");
      self->read_request();
    });
  }

  // Closes the TCP socket directly, with no TLS or WebSocket goodbye. Operations still pending
  // then finish with an error and let go of the session. The error is ignored because the socket
  // may already be closed.
  void cut() {
    error_code ignored;
    beast::get_lowest_layer(_ws).close(ignored);
  }

 private:
  void read_request() {
    // Reads from the TLS layer beneath the WebSocket stream, since it is not known yet whether the
    // client wants an upgrade.
    http::async_read(_ws.next_layer(), _buffer, _request, [self = shared_from_this()](error_code error, std::size_t) {
      if (error) return;
      if (websocket::is_upgrade(self->_request)) {
        self->accept();
      } else {
        self->answer();
      }
    });
  }

  void answer() {
    // Lives on the heap and is captured by the write handler below, because async_write just
    // refers to it and returns before the bytes are out.
    auto response = std::make_shared<http::response<http::string_body>>(http::status::ok, 11);
    const std::string target(_request.target());
    // Lookup order decides: a handler hides a file at the same path, and either one hides a
    // built-in path such as "/hello".
    if (const auto handler = _shared->handlers.find(target); handler != _shared->handlers.end()) {
      TlsTestServer::Exchange exchange;
      exchange.method = std::string(_request.method_string());
      // If a header is repeated under the same spelling, the last value is kept.
      for (const auto& field : _request) exchange.headers[std::string(field.name_string())] = std::string(field.value());
      exchange.body = _request.body();
      const TlsTestServer::Answer answer = handler->second(exchange);
      response->result(static_cast<http::status>(answer.status));
      response->body() = answer.body;
    } else if (const auto file = _shared->files.find(target); file != _shared->files.end()) {
      response->body() = file->second;
    } else if (target == "/hello") {
      response->body() = "hello";
    } else if (target == "/echo") {
      response->set("X-Echo", _request["X-Test"]);
      response->set("X-Method", _request.method_string());
      response->body() = _request.body();
    } else if (target == "/big" || target == "/big_chunked") {
      response->body() = std::string(_shared->big_size, 'b');
    } else {
      response->result(http::status::not_found);
      response->body() = "none";
    }
    response->keep_alive(false);
    // Derives Content-Length from the body, so the body must be final by now. The chunked call has
    // to follow, as it swaps that length for chunked encoding.
    response->prepare_payload();
    if (target == "/big_chunked") response->chunked(true);
    http::async_write(_ws.next_layer(), *response,
                      [self = shared_from_this(), response](error_code, std::size_t) { self->cut(); });
  }

  void accept() {
    _ws.async_accept(_request, [self = shared_from_this()](error_code error) {
      if (error) return;
      // Reading and writing run side by side, which Beast allows as long as there is one of each
      // at a time. The steady read also lets the stream handle the client's pings and close.
      self->read_messages();
      self->write_next();
    });
  }

  // Sends one frame per call and calls itself again from the completion, so writes never overlap.
  // With two frames, the first two calls send them and the third sends the close, if one is set.
  void write_next() {
    if (_next >= _shared->frames.size()) {
      if (_shared->close_status != 0) {
        _ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(_shared->close_status),
                                                _shared->close_reason),
                        [self = shared_from_this()](error_code) {});
      }
      return;
    }
    const TlsTestServer::Frame& frame = _shared->frames[_next++];
    _ws.binary(frame.binary);
    // The buffer points into the shared frame list without copying, so the list must not be
    // replaced until this write completes.
    _ws.async_write(asio::buffer(frame.payload), [self = shared_from_this()](error_code error, std::size_t) {
      if (!error) self->write_next();
    });
  }

  void read_messages() {
    _ws.async_read(_messages, [self = shared_from_this()](error_code error, std::size_t) {
      if (error) return;
      self->_shared->texts.push_back(beast::buffers_to_string(self->_messages.data()));
      // Reads append to the buffer; without this, the next recorded text would begin with the
      // previous one.
      self->_messages.consume(self->_messages.size());
      self->read_messages();
    });
  }

  // Three layers: WebSocket over TLS over TCP. next_layer is the TLS stream, and cut reaches down
  // to the socket.
  websocket::stream<ssl::stream<tcp::socket>> _ws;
  std::shared_ptr<Shared> _shared;
  beast::flat_buffer _buffer;
  beast::flat_buffer _messages;
  http::request<http::string_body> _request;
  std::size_t _next = 0;
};

}  // namespace

struct TlsTestServer::State {
  // Port 0 makes the system pick a free port, which port() reads back from the acceptor.
  State(asio::io_context& io, const TestCertificate& certificate)
      : context(ssl::context::tls_server), acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    context.use_certificate_chain(asio::buffer(certificate.certificate_pem));
    context.use_private_key(asio::buffer(certificate.key_pem), ssl::context::pem);
  }

  void accept() {
    acceptor.async_accept([this, alive = alive](error_code error, tcp::socket socket) {
      // The handler holds a bare this, and it can run after State is destroyed. Its own copy of
      // the flag must be checked before any member is used.
      if (!*alive || error) return;
      auto session = std::make_shared<Session>(std::move(socket), context, shared);
      // Held weakly so that the list does not keep finished sessions alive; expired entries simply
      // stay in it.
      sessions.push_back(session);
      session->start();
      accept();
    });
  }

  ssl::context context;
  tcp::acceptor acceptor;
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::vector<std::weak_ptr<Session>> sessions;
};

TlsTestServer::TlsTestServer(NetLoop& loop, const TestCertificate& certificate)
    : _state(std::make_shared<State>(loop.context(), certificate)) {
  _state->accept();
}

// The flag is lowered first, so an accept that completes later returns without touching State.
// Closing the acceptor then cancels the pending accept, and cutting the live sessions makes their
// operations end.
TlsTestServer::~TlsTestServer() {
  *_state->alive = false;
  error_code ignored;
  _state->acceptor.close(ignored);
  for (auto& weak : _state->sessions) {
    if (auto session = weak.lock()) session->cut();
  }
}

uint16_t TlsTestServer::port() const { return _state->acceptor.local_endpoint().port(); }
void TlsTestServer::set_frames(std::vector<Frame> frames) { _state->shared->frames = std::move(frames); }
void TlsTestServer::set_close(uint16_t status, std::string reason) {
  _state->shared->close_status = status;
  _state->shared->close_reason = std::move(reason);
}
void TlsTestServer::set_big_size(std::size_t size) { _state->shared->big_size = size; }

void TlsTestServer::set_handler(std::string path, Handler handler) {
  _state->shared->handlers[std::move(path)] = std::move(handler);
}

void TlsTestServer::set_file(std::string path, std::string body) {
  _state->shared->files[std::move(path)] = std::move(body);
}
int TlsTestServer::tls_handshakes() const { return _state->shared->handshakes; }
int TlsTestServer::tls_failures() const { return _state->shared->failures; }
const std::vector<std::string>& TlsTestServer::server_names() const { return _state->shared->server_names; }
const std::vector<std::string>& TlsTestServer::texts() const { return _state->shared->texts; }

}  // namespace velkor::test
