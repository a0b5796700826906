/*
 * Makes WebSocket links over plain TCP by choosing the stream type for BeastChannel and starting
 * the channel before it is returned. Accepted links run over QuietSocket, which filters the
 * handshake answer, while client links use the TCP socket directly. Callers see both as a
 * WsChannel.
 */
#include "net/transport/plain_channel.h"

#include "net/transport/beast_channel.h"
#include "net/transport/quiet_socket.h"

namespace velkor {

namespace {

struct NoTls {
  static constexpr bool kEnabled = false;
};

using PlainStream = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;
using Channel = BeastChannel<PlainStream, NoTls>;
// The server's side answers handshakes without naming the library.
using ServerStream = boost::beast::websocket::stream<QuietSocket>;
using ServerChannel = BeastChannel<ServerStream, NoTls>;

}  // namespace

std::shared_ptr<WsChannel> PlainChannel::accept(boost::asio::ip::tcp::socket socket,
                                                const WsChannel::Limits& limits) {
  // Takes over the accepted socket, so the caller's socket object is moved from and the connection
  // now belongs to the channel.
  auto channel = std::make_shared<ServerChannel>(limits, nullptr, QuietSocket(std::move(socket)));
  channel->start_accept();
  return channel;
}

std::shared_ptr<WsChannel> PlainChannel::connect(boost::asio::io_context& context, const EndpointUrl& url,
                                                 const WsChannel::Limits& limits) {
  auto channel = std::make_shared<Channel>(limits, nullptr, context);
  channel->start_connect(url);
  return channel;
}

}  // namespace velkor
