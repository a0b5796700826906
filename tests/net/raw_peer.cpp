/*
 * Runs one TCP connection on the polled loop and builds and reads its WebSocket frames by hand.
 * Once connected, a chain of reads gathers the server's bytes in `received` while queued writes go
 * out one after another. The static readers walk that text from its start at each call and keep no
 * position. Nothing moves unless the test polls the loop, and the handlers share ownership of
 * State, so one that runs after the peer is gone still finds it.
 */
#include "raw_peer.h"

#include <array>
#include <deque>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

namespace velkor::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

struct RawPeer::State : std::enable_shared_from_this<RawPeer::State> {
  explicit State(asio::io_context& context) : socket(context) {}

  tcp::socket socket;
  bool connected = false;
  bool ended = false;
  std::string received;
  std::array<char, 16384> chunk{};
  std::deque<std::string> outbox;
  bool writing = false;

  void read() {
    // The next read starts only after the chunk has been copied out, since all reads share that
    // one buffer.
    socket.async_read_some(asio::buffer(chunk), [self = shared_from_this()](error_code error, std::size_t n) {
      if (error) {
        // End of stream, a reset and the cancel caused by closing the socket all end the chain
        // here.
        self->ended = true;
        return;
      }
      self->received.append(self->chunk.data(), n);
      self->read();
    });
  }

  void flush() {
    // Writes on one stream must not overlap, so a second one waits for the handler of the first.
    // Bytes queued before the connection stands are sent by the flush in the connect handler.
    if (writing || outbox.empty() || !connected) return;
    writing = true;
    // The buffer only points into the front string, which has to stay until the handler pops it. A
    // push_back on a deque does not move the elements already there.
    asio::async_write(socket, asio::buffer(outbox.front()), [self = shared_from_this()](error_code error, std::size_t) {
      self->writing = false;
      self->outbox.pop_front();
      if (!error) self->flush();
    });
  }
};

RawPeer::RawPeer(NetLoop& loop) : _state(std::make_shared<State>(loop.context())) {}

RawPeer::~RawPeer() {
  error_code ignored;
  // Closing cancels what is pending; those handlers run later with an error. The overload with an
  // error code keeps the destructor from throwing.
  _state->socket.close(ignored);
}

void RawPeer::connect(uint16_t port) {
  _state->socket.async_connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
                               [state = _state](error_code error) {
                                 if (error) {
                                   // A failed connect counts as ended, so a test can wait for
                                   // `ended` in either case.
                                   state->ended = true;
                                   return;
                                 }
                                 state->connected = true;
                                 state->read();
                                 state->flush();
                               });
}

// Stays true after the server has ended the connection; `ended` tells that.
bool RawPeer::connected() const { return _state->connected; }

void RawPeer::write(std::string bytes) {
  _state->outbox.push_back(std::move(bytes));
  _state->flush();
}

const std::string& RawPeer::received() const { return _state->received; }
bool RawPeer::ended() const { return _state->ended; }

std::string RawPeer::upgrade_request(uint16_t port) {
  return "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

std::string RawPeer::client_frame(uint8_t opcode, std::string_view payload) {
  std::string frame;
  // The high bit marks the frame as final; in the next byte the same bit says that the payload is
  // masked.
  frame.push_back(static_cast<char>(0x80 | opcode));
  const std::size_t size = payload.size();
  if (size < 126) {
    frame.push_back(static_cast<char>(0x80 | size));
  } else if (size < 65536) {
    // A size of 300 is sent as 126 and then 0x01 0x2c, high byte first.
    frame.push_back(static_cast<char>(0x80 | 126));
    frame.push_back(static_cast<char>(size >> 8));
    frame.push_back(static_cast<char>(size & 0xff));
  } else {
    frame.push_back(static_cast<char>(0x80 | 127));
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((size >> shift) & 0xff));
  }
  const std::array<uint8_t, 4> mask{0x12, 0x34, 0x56, 0x78};
  for (const uint8_t byte : mask) frame.push_back(static_cast<char>(byte));
  for (std::size_t i = 0; i < size; ++i) frame.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
  return frame;
}

namespace {

// Calls `visit(opcode, payload)` for each whole unmasked server frame after
// the handshake response.
template <class Visit>
void each_server_frame(const std::string& received, Visit visit) {
  // Until the blank line that ends the response headers has arrived, there are no frames to visit.
  std::size_t at = received.find("\r\n\r\n");
  if (at == std::string::npos) return;
  at += 4;
  while (at + 2 <= received.size()) {
    const uint8_t opcode = static_cast<uint8_t>(received[at]) & 0x0f;
    uint64_t size = static_cast<uint8_t>(received[at + 1]) & 0x7f;
    std::size_t head = 2;
    if (size == 126 || size == 127) {
      const std::size_t bytes = size == 126 ? 2 : 8;
      // An incomplete frame ends the walk without an error; a later call with more bytes will
      // reach it again.
      if (at + 2 + bytes > received.size()) return;
      size = 0;
      for (std::size_t i = 0; i < bytes; ++i) size = (size << 8) | static_cast<uint8_t>(received[at + 2 + i]);
      head += bytes;
    }
    if (at + head + size > received.size()) return;
    if (!visit(opcode, std::string_view(received).substr(at + head, size))) return;
    at += head + size;
  }
}

}  // namespace

std::optional<uint16_t> RawPeer::close_status(const std::string& received) {
  std::optional<uint16_t> status;
  each_server_frame(received, [&](uint8_t opcode, std::string_view payload) {
    if (opcode != 0x8) return true;
    // The status is the first two payload bytes, high byte first: 0x03 0xf0 is 1008. A close frame
    // without them gives 1005, so an empty result means that no close frame came.
    status = payload.size() >= 2 ? static_cast<uint16_t>((static_cast<uint8_t>(payload[0]) << 8) |
                                                         static_cast<uint8_t>(payload[1]))
                                 : uint16_t{1005};
    return false;
  });
  return status;
}

bool RawPeer::has_frame(const std::string& received, uint8_t opcode) {
  bool found = false;
  each_server_frame(received, [&](uint8_t frame_opcode, std::string_view) {
    found = found || frame_opcode == opcode;
    return !found;
  });
  return found;
}

std::vector<std::string> RawPeer::binary_frames(const std::string& received) {
  std::vector<std::string> frames;
  each_server_frame(received, [&](uint8_t opcode, std::string_view payload) {
    if (opcode == 0x2) frames.emplace_back(payload);
    return true;
  });
  return frames;
}

}  // namespace velkor::test
