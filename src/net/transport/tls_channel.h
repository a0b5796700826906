#pragma once

// Internal to the transport: WebSocket links over TLS.

#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>

#include "net/transport/endpoint_url.h"
#include "net/transport/tls_options.h"
#include "net/transport/ws_channel.h"

namespace velkor {

class TlsChannel {
 public:
  // A client link to a "wss://" address, verifying the server against
  // `tls`; null with `error` set when the trusted store cannot be loaded.
  static std::shared_ptr<WsChannel> connect(boost::asio::io_context& context, const EndpointUrl& url,
                                            const WsChannel::Limits& limits, const TlsOptions& tls,
                                            std::string& error);
};

}  // namespace velkor
