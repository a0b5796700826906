/*
 * Drives one client link by turning the options into channel limits and passing calls on to the
 * current channel. open() picks a TLS or plain channel from the address and replaces the earlier
 * one. A failure before a channel exists is kept in _open_failure, from which state() and
 * close_info() answer while there is no channel.
 */
#include "net/transport/ws_client.h"

#include "net/transport/endpoint_url.h"
#include "net/transport/plain_channel.h"
#include "net/transport/tls_channel.h"
#include "net/transport/tls_context.h"

namespace velkor {

WsClient::WsClient(NetLoop& loop) : WsClient(loop, Options{}) {}

WsClient::WsClient(NetLoop& loop, Options options) : _loop(loop), _options(std::move(options)) {}

WsClient::~WsClient() { reset(); }

Error WsClient::open(std::string_view url) {
  auto endpoint = EndpointUrl::parse(url);
  // Refused before reset(), so a bad address leaves the current link running.
  if (!endpoint || endpoint->scheme() == "https") return Error::invalid_data;
  if (_options.dial) endpoint->dial(_options.dial(endpoint->host()));
  reset();
  WsChannel::Limits limits;
  limits.max_message = _options.max_frame;
  limits.want_binary = true;
  limits.strict = false;
  limits.send_binary = false;
  limits.inbound_bytes = _options.inbound_bytes;
  limits.max_queued = _options.max_queued;
  limits.outbound_bytes = _options.outbound_bytes;
  limits.open_timeout = _options.open_timeout;
  limits.close_timeout = _options.close_timeout;
  if (endpoint->secure()) {
    // A failed load leaves _tls null, so the next secure open() tries again; a loaded context is
    // reused as it is.
    if (!_tls) _tls = TlsContext::make_client(_options.tls, _open_failure);
    if (!_tls) return Error::unavailable;
    _channel = TlsChannel::connect(_loop.context(), *endpoint, limits, _tls);
  } else {
    _channel = PlainChannel::connect(_loop.context(), *endpoint, limits);
  }
  return Error::ok;
}

WsClient::State WsClient::state() const {
  // Without a channel, a stored failure tells a failed open() (closed) from a link never opened or
  // reset (idle).
  if (!_channel) return _open_failure.empty() ? State::idle : State::closed;
  switch (_channel->state()) {
    case WsChannel::State::connecting: return State::connecting;
    case WsChannel::State::open: return State::open;
    case WsChannel::State::closing: return State::closing;
    case WsChannel::State::closed: return State::closed;
  }
  return State::closed;
}

bool WsClient::send(std::string text) { return _channel && _channel->send(std::move(text)); }

std::optional<std::string> WsClient::receive() { return _channel ? _channel->receive() : std::nullopt; }

void WsClient::close(uint16_t status, std::string_view reason) {
  if (_channel) _channel->close(status, reason);
}

void WsClient::reset() {
  // The channel has shared ownership, so dropping this pointer alone need not end the link; it is
  // cut first.
  if (_channel) _channel->abandon();
  _channel.reset();
  _open_failure.clear();
}

WsChannel::CloseInfo WsClient::close_info() const {
  if (_channel) return _channel->close_info();
  WsChannel::CloseInfo info;
  info.failure = _open_failure;
  return info;
}

}  // namespace velkor
