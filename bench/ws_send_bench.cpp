// The pulse's writes alone: 256 open server links over loopback, each sent one
// small binary message per round, as the pulse sends every player its clock.
// The measured time is the server's: queuing the 256 messages (the socket
// writes happen there when a link's queue is empty) and then running the
// loop's handlers that those writes left behind. The clients read on a loop
// of their own between rounds, unmeasured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/transport/net_loop.h"
#include "net/transport/ws_client.h"
#include "net/transport/ws_server.h"

namespace velkor {
namespace {

constexpr int LINKS = 256;
constexpr std::size_t CLOCK_BYTES = 84;  // about one seat's clock frame

struct Hall {
  Hall() : server(server_loop) {
    WsServer::Options options;
    options.port = 0;
    options.accepts_per_poll = LINKS;
    options.max_connections = LINKS;
    ready = server.listen(options) == Error::ok;
    const std::string url = "ws://127.0.0.1:" + std::to_string(server.port());
    for (int i = 0; ready && i < LINKS; ++i) {
      clients.push_back(std::make_unique<WsClient>(client_loop));
      ready = clients.back()->open(url) == Error::ok;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ready && !all_open()) {
      if (std::chrono::steady_clock::now() > deadline) ready = false;
      for (const WsServer::Id id : server.accept()) ids.push_back(id);
      server_loop.poll();
      client_loop.poll();
    }
  }

  bool all_open() const {
    if (ids.size() != static_cast<std::size_t>(LINKS)) return false;
    for (const WsServer::Id id : ids) {
      if (server.state(id) != WsChannel::State::open) return false;
    }
    return std::all_of(clients.begin(), clients.end(),
                       [](const auto& client) { return client->state() == WsClient::State::open; });
  }

  // The clients take what arrived; returns the messages read.
  std::size_t drain() {
    std::size_t read = 0;
    for (int pass = 0; pass < 4; ++pass) {
      client_loop.poll();
      for (auto& client : clients) {
        while (client->receive()) ++read;
      }
    }
    return read;
  }

  NetLoop server_loop;
  NetLoop client_loop;
  WsServer server;
  std::vector<std::unique_ptr<WsClient>> clients;
  std::vector<WsServer::Id> ids;
  bool ready = false;
};

double seconds_since(std::chrono::steady_clock::time_point began) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void BM_PulseWrites(benchmark::State& state) {
  Hall hall;
  if (!hall.ready) {
    state.SkipWithError("the links did not open");
    return;
  }
  const std::string clock(CLOCK_BYTES, '\x5a');
  double send_seconds = 0.0;
  double handler_seconds = 0.0;
  std::size_t refused = 0;
  std::size_t received = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    for (const WsServer::Id id : hall.ids) {
      if (!hall.server.send(id, clock)) ++refused;
    }
    const double sent = seconds_since(began);
    const auto handlers = std::chrono::steady_clock::now();
    hall.server_loop.poll();
    const double handled = seconds_since(handlers);
    send_seconds += sent;
    handler_seconds += handled;
    state.SetIterationTime(sent + handled);
    received += hall.drain();
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["send_us"] = send_seconds * 1e6 / rounds;
  state.counters["handlers_us"] = handler_seconds * 1e6 / rounds;
  state.counters["refused"] = static_cast<double>(refused);
  state.counters["lost"] = rounds * LINKS - static_cast<double>(received) - static_cast<double>(refused);
}
BENCHMARK(BM_PulseWrites)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkor
