#pragma once

// Internal to the transport: WebSocket links over TLS.

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include "net/transport/endpoint_url.h"
#include "net/transport/ws_channel.h"

namespace velkor {

class TlsChannel {
 public:
  // A client link to a "wss://" address, verifying the server with `tls`
  // (made by TlsContext::make_client, shared by the links of one client).
  static std::shared_ptr<WsChannel> connect(boost::asio::io_context& context, const EndpointUrl& url,
                                            const WsChannel::Limits& limits,
                                            std::shared_ptr<boost::asio::ssl::context> tls);
};

}  // namespace velkor
