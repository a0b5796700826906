#pragma once

// Internal to the transport: WebSocket links over plain TCP.

#include <memory>

#include <boost/asio/ip/tcp.hpp>

#include "net/transport/endpoint_url.h"
#include "net/transport/ws_channel.h"

namespace velkor {

class PlainChannel {
 public:
  // The server side of an accepted TCP connection; the WebSocket handshake
  // has started when this returns.
  static std::shared_ptr<WsChannel> accept(boost::asio::ip::tcp::socket socket, const WsChannel::Limits& limits);
  // A client link to a "ws://" address; connecting has started.
  static std::shared_ptr<WsChannel> connect(boost::asio::io_context& context, const EndpointUrl& url,
                                            const WsChannel::Limits& limits);
};

}  // namespace velkor
