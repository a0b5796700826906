// A player signs in while all 256 of the server's links are held by idle TCP
// connections (no handshake, nothing said): its connection takes the place
// of the oldest idle one. Measured per iteration: from the player's connect
// to its welcome, on the real server polled at its 60 frames a second, the
// game's link on the same machine. Target 1.5 s, aim 0.1 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "base/crypto.h"
#include "net/protocol.h"
#include "net/transport/net_loop.h"
#include "net/transport/ws_client.h"
#include "server/server_assembly.h"

namespace velkor {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr auto FRAME = std::chrono::microseconds(16667);

class FullTable {
 public:
  FullTable() : _folder(std::filesystem::temp_directory_path() / ("velkor_full_table_" + Crypto::random_hex(6))) {
    std::filesystem::create_directories(_folder);
    server = ServerAssembly::build(loop, ServerLog([](std::string_view) {}, [](std::string_view) {}));
    ready = server->start(0, "127.0.0.1", _folder / "velkor_server.bin") == Error::ok;
  }
  ~FullTable() {
    idle.clear();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  // Idle connections until the table is full again (the server cuts the
  // ones that stayed 3 s without a handshake).
  bool fill() {
    for (int round = 0; round < 8 && server->clients().size() < Server::MAX_CLIENTS; ++round) {
      for (std::size_t missing = Server::MAX_CLIENTS - server->clients().size(); missing > 0; --missing) {
        auto socket = std::make_unique<tcp::socket>(_context);
        boost::system::error_code failure;
        socket->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), server->port()), failure);
        if (!failure) idle.push_back(std::move(socket));
      }
      // Every one is taken before more are made: none waits in the backlog.
      for (int frame = 0; frame < 60 && server->clients().size() < Server::MAX_CLIENTS; ++frame) step();
    }
    return server->clients().size() == Server::MAX_CLIENTS;
  }

  // One server frame, the loop kept busy until it is over.
  void step() {
    const auto end = Clock::now() + FRAME;
    server->poll(std::chrono::duration<double>(FRAME).count());
    while (Clock::now() < end) {
      if (loop.poll() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Seconds from connecting to the welcome; negative when none came.
  double sign_in(int n) {
    WsClient player(loop);
    const auto began = Clock::now();
    player.open("ws://127.0.0.1:" + std::to_string(server->port()) + "/");
    bool sent = false;
    for (int frame = 0; frame < 600; ++frame) {
      if (!sent && player.state() == WsClient::State::open) {
        Value hello = Protocol::greeting();
        hello["type"] = "hello";
        hello["token"] = Crypto::sha256_hex("full table player " + std::to_string(n));
        hello["nick"] = "Игрок";
        sent = player.send(Protocol::encode_client_frame(hello));
      }
      while (std::optional<std::string> bytes = player.receive()) {
        const std::optional<Value> message = Protocol::decode_server_frame(*bytes);
        if (message && get_string(*message, "type", "") == "welcome") {
          const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
          player.close();
          for (int settle = 0; settle < 4; ++settle) step();
          return seconds;
        }
      }
      step();
    }
    return -1.0;
  }

  NetLoop loop;
  std::unique_ptr<Server> server;
  bool ready = false;
  std::vector<std::unique_ptr<tcp::socket>> idle;

 private:
  std::filesystem::path _folder;
  asio::io_context _context;
};

void BM_PlayerPastIdleSockets(benchmark::State& state) {
  FullTable table;
  if (!table.ready) {
    state.SkipWithError("the server did not start");
    return;
  }
  // The first sign-in of a process loads what every later one reuses.
  int n = 0;
  if (table.sign_in(n++) < 0.0) {
    state.SkipWithError("the warm-up player got no welcome");
    return;
  }
  double worst = 0.0;
  for (auto _ : state) {
    if (!table.fill()) {
      state.SkipWithError("the table did not fill");
      return;
    }
    const double seconds = table.sign_in(n++);
    if (seconds < 0.0) {
      state.SkipWithError("the player got no welcome");
      return;
    }
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["worst_ms"] = worst * 1000.0;
}
BENCHMARK(BM_PlayerPastIdleSockets)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkor
