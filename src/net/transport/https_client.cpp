/*
 * Runs each HTTPS request as a chain of asynchronous steps: resolve, connect, TLS handshake,
 * write, read the header, read the body. Each step's handler starts the next one or ends the
 * exchange through finish, which settles the result once and closes the socket. HttpsClient keeps
 * the exchanges by id and hands a result out once; requests that fail before any network work wait
 * in a map of their own. Handlers run only while the loop is polled, so a caller starts a request,
 * keeps polling, and asks done or take for the outcome.
 */
#include "net/transport/https_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "net/transport/endpoint_url.h"
#include "net/transport/tls_context.h"

namespace velkor {

namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// A CR or LF inside a header would end its line early and turn the rest into further lines of the
// request.
bool has_line_break(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// One request from connect to response.
class Exchange : public std::enable_shared_from_this<Exchange> {
 public:
  Exchange(asio::io_context& context, std::shared_ptr<ssl::context> tls, const EndpointUrl& url,
           HttpsClient::Request request)
      : _tls(std::move(tls)),
        _stream(context, *_tls),
        _resolver(context),
        _deadline(context),
        _url(url),
        _request(std::move(request)) {}

  bool done() const { return _done; }
  HttpsClient::Response& response() { return _response; }

  // Turns an exception thrown while the request is built into an invalid_data response, so that it
  // does not escape from HttpsClient::start.
  Error prepare() {
    try {
      return build_request();
    } catch (const std::exception& failure) {
      return refuse(std::string("malformed request: ") + failure.what());
    }
  }

  Error build_request() {
    const http::verb verb = http::string_to_verb(_request.method);
    if (verb == http::verb::unknown) return refuse("unknown method " + _request.method);
    _message.method(verb);
    _message.target(_url.target());
    _message.version(11);
    _message.set(http::field::host, _url.host_header());
    _message.set(http::field::user_agent, "velkor");
    // set replaces a field of the same name, so a caller's header overrides the Host and
    // User-Agent set above, and of two equal names the last one stays.
    for (const auto& [name, value] : _request.headers) {
      if (name.empty() || has_line_break(name) || has_line_break(value)) return refuse("malformed header");
      _message.set(name, value);
    }
    // Set after the caller's headers so that they cannot ask for a lasting connection: the
    // exchange serves one request and then closes its socket.
    _message.keep_alive(false);
    _message.body() = std::move(_request.body);
    // Derives the length fields from the body, so the body must be in place first.
    _message.prepare_payload();
    _parser.body_limit(_request.max_response);
    std::string failure;
    // The expected name has to be set on the TLS handle before the handshake, which is when the
    // certificate is checked.
    if (!TlsContext::expect_host(_stream.native_handle(), _url.host(), _url.host_is_address(), failure)) {
      return refuse(failure);
    }
    return Error::ok;
  }

  void start() {
    // One deadline covers the whole exchange, from name lookup to the last body byte; no step
    // restarts it. The timer holds only a weak pointer, so waiting for it does not keep a dropped
    // exchange alive.
    _deadline.expires_after(_request.timeout);
    _deadline.async_wait([weak = weak_from_this()](error_code error) {
      if (error) return;
      if (auto self = weak.lock()) self->finish(Error::unavailable, "timed out");
    });
    error_code error;
    // A literal address needs no lookup and connects directly; for a host name make_address sets
    // the error and the resolver takes over.
    const auto address = asio::ip::make_address(_url.host(), error);
    if (!error) {
      _stream.next_layer().async_connect(tcp::endpoint(address, _url.port()),
                                         [self = shared_from_this()](error_code failure) {
                                           self->on_connected(failure);
                                         });
      return;
    }
    _resolver.async_resolve(_url.host(), std::to_string(_url.port()),
                            [self = shared_from_this()](error_code failure, tcp::resolver::results_type results) {
                              self->on_resolved(failure, std::move(results));
                            });
  }

  void cancel() { finish(Error::unavailable, "cancelled"); }

 private:
  // Used only before start, when no timer or connection exists yet, so unlike finish it has
  // nothing to cancel or close.
  Error refuse(std::string failure) {
    _done = true;
    _response.error = Error::invalid_data;
    _response.failure = std::move(failure);
    return Error::invalid_data;
  }

  void on_resolved(error_code error, tcp::resolver::results_type results) {
    if (_done) return;
    if (error) return finish(Error::unavailable, "cannot resolve " + _url.host() + ": " + error.message());
    // Tries the resolved endpoints in turn until one accepts the connection; an error arrives only
    // when none did.
    asio::async_connect(_stream.next_layer(), results,
                        [self = shared_from_this()](error_code failure, const tcp::endpoint&) {
                          self->on_connected(failure);
                        });
  }

  void on_connected(error_code error) {
    if (_done) return;
    if (error) return finish(Error::unavailable, "cannot connect to " + _url.host_header() + ": " + error.message());
    _stream.async_handshake(ssl::stream_base::client,
                            [self = shared_from_this()](error_code failure) { self->on_secured(failure); });
  }

  void on_secured(error_code error) {
    if (_done) return;
    if (error) {
      // Tells a server that failed verification (unauthorised) from a handshake that broke for
      // another reason (unavailable).
      const bool unverified = TlsContext::verification_failed(_stream.native_handle());
      return finish(unverified ? Error::unauthorised : Error::unavailable,
                    TlsContext::failure_text(_stream.native_handle(), error));
    }
    http::async_write(_stream, _message, [self = shared_from_this()](error_code failure, std::size_t) {
      self->on_written(failure);
    });
  }

  void on_written(error_code error) {
    if (_done) return;
    if (error) return finish(Error::unavailable, "cannot send the request: " + error.message());
    http::async_read_header(_stream, _buffer, _parser,
                            [self = shared_from_this()](error_code failure, std::size_t) {
                              self->on_header(failure);
                            });
  }

  // The header is read apart from the body because the parser's eager mode
  // lets a declared Content-Length over the body limit pass; it is checked
  // here, before any of the body is read.
  void on_header(error_code error) {
    if (_done) return;
    if (error) return on_read(error);
    const auto length = _parser.content_length();
    // With the default limit of 1048576, a declared length of 1048577 ends here as too_large. A
    // chunked response declares no length, so there the parser's own limit stops the body read.
    if (length && *length > _request.max_response) return on_read(http::error::body_limit);
    http::async_read(_stream, _buffer, _parser, [self = shared_from_this()](error_code failure, std::size_t) {
      self->on_read(failure);
    });
  }

  void on_read(error_code error) {
    if (_done) return;
    if (error == http::error::body_limit) {
      return finish(Error::too_large, "the response exceeds " + std::to_string(_request.max_response) + " bytes");
    }
    // A server that ends the connection without a TLS close after a complete
    // answer is still a complete answer.
    if (error && !_parser.is_done()) return finish(Error::unavailable, "no complete response: " + error.message());
    auto& message = _parser.get();
    _response.status = static_cast<int>(message.result_int());
    for (const auto& field : message) {
      _response.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    _response.body = std::move(message.body());
    finish(Error::ok, "");
  }

  // The first call decides the outcome; later ones, such as a timeout after a complete answer,
  // change nothing. Closing the socket makes pending operations complete with an error, and their
  // handlers then see _done and return. Socket errors are ignored because the socket may never
  // have been connected.
  void finish(Error error, std::string failure) {
    if (_done) return;
    _done = true;
    _response.error = error;
    _response.failure = std::move(failure);
    _deadline.cancel();
    _resolver.cancel();
    error_code ignored;
    _stream.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    _stream.next_layer().close(ignored);
  }

  std::shared_ptr<ssl::context> _tls;
  ssl::stream<tcp::socket> _stream;
  tcp::resolver _resolver;
  asio::steady_timer _deadline;
  EndpointUrl _url;
  HttpsClient::Request _request;
  http::request<http::string_body> _message;
  boost::beast::flat_buffer _buffer;
  http::response_parser<http::string_body> _parser;
  HttpsClient::Response _response;
  bool _done = false;
};

}  // namespace

struct HttpsClient::State {
  State(NetLoop& loop, TlsOptions options) : context(loop.context()), tls_options(std::move(options)) {}

  asio::io_context& context;
  TlsOptions tls_options;
  std::shared_ptr<ssl::context> tls;   // made on the first request
  std::map<Id, std::shared_ptr<Exchange>> exchanges;
  std::map<Id, Response> failed_at_start;
  // Counts up from 1 and is used for failed starts too, so 0 is never given out as an id.
  Id next_id = 1;
};

HttpsClient::HttpsClient(NetLoop& loop) : HttpsClient(loop, TlsOptions{}) {}

HttpsClient::HttpsClient(NetLoop& loop, TlsOptions tls) : _state(std::make_unique<State>(loop, std::move(tls))) {}

HttpsClient::~HttpsClient() {
  // Cancelling closes the sockets, but the exchanges themselves live until their last handlers
  // have run on the loop. They share ownership of the TLS context and never refer back to this
  // client, so they may outlive it.
  for (auto& [id, exchange] : _state->exchanges) exchange->cancel();
}

HttpsClient::Id HttpsClient::start(Request request) {
  const Id id = _state->next_id++;
  const auto url = EndpointUrl::parse(request.url);
  if (!url || url->scheme() != "https") {
    _state->failed_at_start[id] = Response{Error::invalid_data, "not an https address", 0, {}, {}};
    return id;
  }
  if (!_state->tls) {
    std::string failure;
    // On failure the pointer stays null, so the next request tries to make the context again.
    _state->tls = TlsContext::make_client(_state->tls_options, failure);
    if (!_state->tls) {
      _state->failed_at_start[id] = Response{Error::unavailable, failure, 0, {}, {}};
      return id;
    }
  }
  auto exchange = std::make_shared<Exchange>(_state->context, _state->tls, *url, std::move(request));
  if (exchange->prepare() != Error::ok) {
    _state->failed_at_start[id] = std::move(exchange->response());
    return id;
  }
  exchange->start();
  // Storing after the start is fine: asio never calls a handler from within the call that starts
  // the operation, so nothing can finish before the next poll.
  _state->exchanges[id] = std::move(exchange);
  return id;
}

// False also for an id that is unknown, already taken or cancelled, so waiting for such an id
// would never end.
bool HttpsClient::done(Id id) const {
  if (_state->failed_at_start.count(id)) return true;
  const auto it = _state->exchanges.find(id);
  return it != _state->exchanges.end() && it->second->done();
}

std::optional<HttpsClient::Response> HttpsClient::take(Id id) {
  if (const auto failed = _state->failed_at_start.find(id); failed != _state->failed_at_start.end()) {
    Response response = std::move(failed->second);
    _state->failed_at_start.erase(failed);
    return response;
  }
  const auto it = _state->exchanges.find(id);
  if (it == _state->exchanges.end() || !it->second->done()) return std::nullopt;
  Response response = std::move(it->second->response());
  _state->exchanges.erase(it);
  return response;
}

// Forgets the request altogether: no "cancelled" response is left for take, which then returns
// nothing.
void HttpsClient::cancel(Id id) {
  _state->failed_at_start.erase(id);
  const auto it = _state->exchanges.find(id);
  if (it == _state->exchanges.end()) return;
  it->second->cancel();
  _state->exchanges.erase(it);
}

std::size_t HttpsClient::running() const {
  std::size_t count = 0;
  for (const auto& [id, exchange] : _state->exchanges) {
    // Finished exchanges stay in the map until they are taken, so the map's size would count too
    // many.
    if (!exchange->done()) ++count;
  }
  return count;
}

}  // namespace velkor
