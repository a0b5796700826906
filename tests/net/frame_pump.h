#pragma once

#include <chrono>
#include <thread>

#include "net/transport/net_loop.h"

namespace velkor::test {

// Polls the loop once per "frame", runs `each_frame` after it (the owner's
// per-frame work) and stops as soon as `done()` holds. Bounded in frames and
// in wall time, so a test that waits for something that never comes fails
// instead of hanging. Answers whether `done()` came to hold.
template <class Done, class EachFrame>
bool pump_until(NetLoop& loop, Done done, EachFrame each_frame, int max_frames = 20000,
                std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (int frame = 0; frame < max_frames && std::chrono::steady_clock::now() < deadline; ++frame) {
    const std::size_t ran = loop.poll();
    each_frame();
    if (done()) return true;
    if (ran == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return done();
}

template <class Done>
bool pump_until(NetLoop& loop, Done done) {
  return pump_until(loop, done, [] {});
}

// Polls until the loop has had nothing to run for `quiet_polls` polls in a row,
// each followed by `each_frame`: everything the sockets had ready (accepts,
// reads, writes) has been handled, however long the machine took. Bounded as
// pump_until; answers whether the loop came to rest.
template <class EachFrame>
bool pump_until_quiet(NetLoop& loop, EachFrame each_frame, int quiet_polls = 8, int max_frames = 20000,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int quiet = 0;
  for (int frame = 0; frame < max_frames && std::chrono::steady_clock::now() < deadline; ++frame) {
    const std::size_t ran = loop.poll();
    each_frame();
    quiet = ran == 0 ? quiet + 1 : 0;
    if (quiet >= quiet_polls) return true;
    if (ran == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return false;
}

// Polls for a while whatever happens, e.g. to show that something does not come.
template <class EachFrame>
void pump_for(NetLoop& loop, std::chrono::milliseconds duration, EachFrame each_frame) {
  const auto end = std::chrono::steady_clock::now() + duration;
  pump_until(loop, [&] { return std::chrono::steady_clock::now() >= end; }, each_frame, 1 << 30,
             duration + std::chrono::milliseconds(1000));
}

}  // namespace velkor::test
