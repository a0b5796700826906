// The server writes a message straight to the socket when nothing else is
// being written. Here a bare TCP peer reads what arrives: the frames must be
// exactly those the WebSocket stream makes itself, and a peer that stops
// reading must still get every message whole, in order, with the stream's own
// control frames between messages, never inside one.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "net/transport/ws_server.h"
#include "raw_peer.h"

namespace velkor {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using test::RawPeer;

// The frames of one binary message as a server writes them: unmasked, in
// pieces of at most 4096 bytes, the first binary, the rest continuations, the
// last final.
std::string server_frames(std::string_view payload) {
  constexpr std::size_t piece = 4096;
  std::string out;
  std::size_t at = 0;
  do {
    const std::size_t size = std::min(piece, payload.size() - at);
    const bool last = at + size == payload.size();
    out.push_back(static_cast<char>((last ? 0x80 : 0x00) | (at == 0 ? 0x2 : 0x0)));
    if (size < 126) {
      out.push_back(static_cast<char>(size));
    } else {
      out.push_back(static_cast<char>(126));
      out.push_back(static_cast<char>(size >> 8));
      out.push_back(static_cast<char>(size & 0xff));
    }
    out.append(payload.substr(at, size));
    at += size;
  } while (at < payload.size());
  return out;
}

// A message no other message equals: its number, then filler.
std::string numbered(int number, std::size_t size) {
  std::string text = "#" + std::to_string(number) + ":";
  text.resize(std::max(size, text.size()), static_cast<char>('a' + number % 26));
  return text.substr(0, std::max<std::size_t>(size, 1));
}

struct Frame {
  uint8_t opcode;
  bool fin;
  std::string payload;
};

// Splits what came after the handshake answer into frames; false when the
// bytes are not a run of whole unmasked frames.
bool split_frames(std::string_view bytes, std::vector<Frame>& frames) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (at + 2 > bytes.size()) return false;
    const auto first = static_cast<uint8_t>(bytes[at]);
    const auto second = static_cast<uint8_t>(bytes[at + 1]);
    if ((second & 0x80) != 0 || (first & 0x70) != 0) return false;
    uint64_t size = second & 0x7f;
    std::size_t head = 2;
    if (size >= 126) {
      const std::size_t length_bytes = size == 126 ? 2 : 8;
      if (at + 2 + length_bytes > bytes.size()) return false;
      size = 0;
      for (std::size_t i = 0; i < length_bytes; ++i)
        size = (size << 8) | static_cast<uint8_t>(bytes[at + 2 + i]);
      head += length_bytes;
    }
    if (at + head + size > bytes.size()) return false;
    frames.push_back(Frame{static_cast<uint8_t>(first & 0x0f), (first & 0x80) != 0,
                           std::string(bytes.substr(at + head, size))});
    at += head + size;
  }
  return true;
}

class DirectWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    WsServer::Options options;
    options.port = 0;
    ASSERT_EQ(server.listen(options), Error::ok) << server.error();
  }

  // A peer on blocking sockets of its own, with a small receive buffer so
  // that it stalls the server quickly when it stops reading.
  void open_peer(int receive_buffer) {
    peer.open(tcp::v4());
    peer.set_option(asio::socket_base::receive_buffer_size(receive_buffer));
    peer.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server.port()));
    asio::write(peer, asio::buffer(RawPeer::upgrade_request(server.port())));
    ASSERT_TRUE(test::pump_until(loop, [&] {
      for (const WsServer::Id taken : server.accept()) id = taken;
      return id != 0 && server.state(id) == WsChannel::State::open;
    }));
    // The handshake answer, up to its blank line.
    std::string answer;
    char byte = 0;
    while (answer.find("\r\n\r\n") == std::string::npos && asio::read(peer, asio::buffer(&byte, 1)) == 1) {
      answer.push_back(byte);
    }
  }

  // Reads while polling the server until `wanted` bytes came (or nothing
  // more comes for a while).
  std::string read_peer(std::size_t wanted) {
    std::string got;
    peer.non_blocking(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char chunk[65536];
    while (got.size() < wanted && std::chrono::steady_clock::now() < deadline) {
      loop.poll();
      boost::system::error_code error;
      const std::size_t n = peer.read_some(asio::buffer(chunk), error);
      if (!error) {
        got.append(chunk, n);
      } else if (error == asio::error::would_block) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      } else {
        break;
      }
    }
    return got;
  }

  NetLoop loop;
  WsServer server{loop};
  asio::io_context peer_context;
  tcp::socket peer{peer_context};
  WsServer::Id id = 0;
};

TEST_F(DirectWrites, FramesAreThoseTheStreamMakesForEverySize) {
  open_peer(1 << 20);
  // Sizes around each header form and each piece boundary, up to messages of
  // more pieces than are written at once (those go through the stream).
  const std::vector<std::size_t> sizes = {1, 125, 126, 4095, 4096, 4097, 8192, 12289, 32768, 32769, 70000};
  std::string expected;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string message = numbered(static_cast<int>(i), sizes[i]);
    expected += server_frames(message);
    ASSERT_TRUE(server.send(id, message)) << sizes[i];
    if (i % 2 == 0) loop.poll();  // alternately with the loop run between and back to back
  }
  const std::string got = read_peer(expected.size());
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

TEST_F(DirectWrites, AStalledPeerGetsEveryMessageWholeAndInOrderWithPongsBetween) {
  open_peer(4096);
  // Until the link's queue is full: the first messages go straight to the
  // socket, one is cut where the system's buffer ends, the rest queue.
  std::vector<std::string> sent;
  constexpr std::size_t size = 30000;
  for (int i = 0; i < 400; ++i) {
    std::string message = numbered(i, size);
    if (!server.send(id, message)) break;
    sent.push_back(std::move(message));
    loop.poll();
    if (i == 3) asio::write(peer, asio::buffer(RawPeer::client_frame(0x9, "ping")));
  }
  ASSERT_GT(sent.size(), 8u);
  ASSERT_LT(sent.size(), 400u);  // the queue filled: the peer is stalled
  // A ping now is answered while a message is still half out.
  asio::write(peer, asio::buffer(RawPeer::client_frame(0x9, "ping")));
  test::pump_for(loop, std::chrono::milliseconds(30), [] {});
  std::size_t expected_bytes = 2 * (4 + 2);  // the pongs
  for (const std::string& message : sent) expected_bytes += server_frames(message).size();

  const std::string got = read_peer(expected_bytes);
  std::vector<Frame> frames;
  ASSERT_TRUE(split_frames(got, frames));
  std::vector<std::string> messages;
  std::string partial;
  int pongs = 0;
  bool inside = false;
  for (const Frame& frame : frames) {
    if (frame.opcode == 0xA) {
      EXPECT_EQ(frame.payload, "ping");
      ++pongs;
      continue;
    }
    EXPECT_EQ(frame.opcode, inside ? 0x0 : 0x2);
    partial += frame.payload;
    inside = !frame.fin;
    if (frame.fin) messages.push_back(std::move(partial)), partial.clear();
  }
  EXPECT_EQ(pongs, 2);
  ASSERT_EQ(messages.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(messages[i] == sent[i]) << i;
  EXPECT_EQ(server.state(id), WsChannel::State::open);
}

}  // namespace
}  // namespace velkor
