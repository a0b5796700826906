#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

namespace boost::asio {
class io_context;
}

namespace velkor {

// The one io_context of the process, held alive by a work guard and stepped
// by its owner once per frame. No thread is started and nothing blocks: every
// network object of the game and of the server runs its handlers from `poll`.
// The loop must outlive every object made on it.
class NetLoop {
 public:
  NetLoop();
  ~NetLoop();
  NetLoop(const NetLoop&) = delete;
  NetLoop& operator=(const NetLoop&) = delete;

  // Runs ready handlers one at a time until none is ready, `max_handlers` have
  // run or `budget` has passed (an unbounded poll could run a whole TLS
  // handshake within one frame). Answers the number of handlers run.
  std::size_t poll(std::chrono::microseconds budget = std::chrono::microseconds(4000),
                   std::size_t max_handlers = 512);

  boost::asio::io_context& context();

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace velkor
