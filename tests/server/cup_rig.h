#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "live_rig.h"
#include "server/server_assembly.h"

namespace velkor::test {

// The sign-in token of the i-th player of a cup test.
inline std::string cup_token(int i, char fill = 'c') {
  char tail[16];
  std::snprintf(tail, sizeof tail, "%04x", i + 1);
  return std::string(60, fill) + tail;
}

// Where a cup test's server keeps its files: in memory where the system has
// a folder for it, else in the temporary folder. The server saves at every
// step of a cup, and on a disk waiting for each save to be flushed would
// take most of a long test's time; the writes themselves are the same.
inline std::filesystem::path cup_files_base() {
  std::error_code missing;
  const std::filesystem::path memory("/dev/shm");
  return std::filesystem::is_directory(memory, missing) ? memory : std::filesystem::temp_directory_path();
}

// The real server, cups included, on a manual calendar and a tick that moves
// only when a test moves it, with loopback players that keep only the
// message types in `keep`.
struct CupServer {
  Error start() {
    server = ServerAssembly::build(loop, log.log(), [this] { return ticks; }, {}, clock);
    server->space_full_writes(0.0);  // its polls pass no time
    return server->start(0, "127.0.0.1", folder.file("velkor_server.bin"));
  }
  // `count` players signed in, named "Игрок 1" and on.
  bool sign_in(int count, char fill) {
    for (int i = 0; i < count; ++i) {
      clients.push_back(std::make_unique<TestClient>(loop));
      clients.back()->open(server->port());
      keys.push_back(Crypto::sha256_hex(cup_token(i, fill)));
    }
    const bool open = run_until([&] {
      for (auto& client : clients) {
        if (!client->is_open()) return false;
      }
      return true;
    }, 0.0, 4000);
    for (int i = 0; i < count; ++i) {
      clients[static_cast<std::size_t>(i)]->send(LiveRig::hello(cup_token(i, fill), "Игрок" + std::to_string(i + 1)));
    }
    return open && run_until([&] { return server->online().size() == clients.size(); }, 0.0, 4000);
  }
  // One poll `dt` seconds after the last; then every online player makes
  // its move through `play` (its index; true when it sent one) and answers
  // with a pong. Moves are taken by a poll of their own before time runs on,
  // as a prompt player's would be, so no seat idles away a step; the pongs
  // go last, so the next step finds every player heard from within `dt`.
  void frame(double dt) {
    clock.advance(dt);
    ticks += static_cast<int64_t>(dt * 1e6);
    server->poll(dt);
    loop.poll();
    bool moved = false;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      clients[i]->drain_only(keep);
      if (play && online(i) && play(i)) moved = true;
    }
    if (moved) {
      loop.poll();
      server->poll(0.0);
      loop.poll();
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
      if (moved) clients[i]->drain_only(keep);
      if (online(i)) clients[i]->send(request("pong"));
    }
    for (int turn = 0; turn < 3; ++turn) loop.poll();  // on the wire before the next step
  }
  bool online(std::size_t i) const { return clients[i]->is_open() && server->online().contains(keys[i]); }
  template <class Done>
  bool run_until(Done done, double dt, int frames) {
    for (int n = 0; n < frames; ++n) {
      if (done()) return true;
      frame(dt);
      if (dt == 0.0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  TempFolder folder{cup_files_base()};
  NetLoop loop;
  CapturedLog log;
  Clock clock = Clock::manual(1'800'000'000);
  int64_t ticks = 1'000'000;
  std::unique_ptr<Server> server;
  std::vector<std::unique_ptr<TestClient>> clients;
  std::vector<std::string> keys;
  std::set<std::string> keep;
  std::function<bool(std::size_t)> play;
};

}  // namespace velkor::test
