// velkor-bots: headless players against a running velkor-server, in real time.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/testing/bot_fleet.h"
#include "net/transport/net_loop.h"

// Runs a bot fleet from command-line settings, stepping the network loop and then the fleet each
// frame until it finishes, and exits 1 if parsing, starting or the run fails.
int main(int argc, char** argv) {
  using namespace velkor;
  BotFleet::Settings settings;
  std::string problem;
  if (!BotFleet::parse({argv + 1, argv + argc}, settings, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    // Parsing also stops with the usage text as its problem; that case alone exits 0.
    return problem == BotFleet::USAGE ? 0 : 1;
  }
  NetLoop loop;
  BotFleet fleet(loop, settings);
  if (!fleet.start()) {
    std::fprintf(stderr, "The bots could not connect to %s\n", settings.url.c_str());
    return 1;
  }
  auto last = std::chrono::steady_clock::now();
  while (!fleet.finished()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    const auto now = std::chrono::steady_clock::now();
    // Measured, because sleep_for may overrun: a 20 ms frame passes 0.02, not 0.016.
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    loop.poll();
    fleet.poll(dt);
  }
  std::printf("%s\n", fleet.summary().c_str());
  return fleet.failed() ? 1 : 0;
}
