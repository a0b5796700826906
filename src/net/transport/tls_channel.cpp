/*
 * Builds client WebSocket links over TLS by plugging ClientTls, which supplies the TLS steps of
 * one connection, into the BeastChannel template.
 */
#include "net/transport/tls_channel.h"

#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "net/transport/beast_channel.h"
#include "net/transport/tls_context.h"

namespace velkor {

namespace {

namespace ssl = boost::asio::ssl;
using TlsStream = boost::beast::websocket::stream<ssl::stream<boost::asio::ip::tcp::socket>>;

struct ClientTls {
  static constexpr bool kEnabled = true;

  // SNI travels in the client's first handshake message, so the name has to be set on the
  // connection before handshake() runs.
  static bool prepare(TlsStream& ws, const EndpointUrl& url, std::string& error) {
    return TlsContext::expect_host(ws.next_layer().native_handle(), url.host(), url.host_is_address(), error);
  }

  template <class Handler>
  static void handshake(TlsStream& ws, Handler&& handler) {
    // next_layer() is the TLS stream beneath the WebSocket one; the WebSocket upgrade can only
    // travel once this handshake is done.
    ws.next_layer().async_handshake(ssl::stream_base::client, std::forward<Handler>(handler));
  }

  static std::string failure_text(TlsStream& ws, const boost::system::error_code& error) {
    return TlsContext::failure_text(ws.next_layer().native_handle(), error);
  }
};

using Channel = BeastChannel<TlsStream, ClientTls>;

}  // namespace

std::shared_ptr<WsChannel> TlsChannel::connect(boost::asio::io_context& context, const EndpointUrl& url,
                                               const WsChannel::Limits& limits,
                                               std::shared_ptr<ssl::context> tls) {
  // Moving the shared_ptr leaves the context where it is, so this reference stays good after `tls`
  // is handed to the channel.
  ssl::context& tls_context = *tls;
  auto channel = std::make_shared<Channel>(limits, std::move(tls), context, tls_context);
  channel->start_connect(url);
  return channel;
}

}  // namespace velkor
