#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "base/clock.h"
#include "live_rig.h"
#include "server/server_assembly.h"

namespace velkor::test {

// The sign-in token of the i-th player of a 64-player series test.
inline std::string grand_token(int i) {
  char tail[16];
  std::snprintf(tail, sizeof tail, "%04x", i + 1);
  return std::string(60, 'c') + tail;
}

// The real server on a manual calendar and a tick that moves only when a
// test moves it.
struct GrandServer {
  Error start() {
    server = ServerAssembly::build(loop, log.log(), [this] { return ticks; }, {}, clock);
    return server->start(0, "127.0.0.1", folder.file("velkor_server.bin"));
  }

  TempFolder folder;
  NetLoop loop;
  CapturedLog log;
  Clock clock = Clock::manual(1'800'000'000);
  int64_t ticks = 1'000'000;
  std::unique_ptr<Server> server;
};

}  // namespace velkor::test
