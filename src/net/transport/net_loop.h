#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace boost::asio {
class io_context;
}

namespace velkor {

// The one io_context of the process, held alive by a work guard and stepped
// by its owner once per frame. No thread is started and nothing blocks: every
// network object of the game and of the server runs its handlers from `poll`.
// The loop must outlive every object made on it.
//
// A handler that throws does not end the frame loop: the exception is
// written as one line to the failure sink (the error output unless set) and
// the loop goes on with the next handler.
class NetLoop {
 public:
  using FailureSink = std::function<void(std::string_view line)>;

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
  void set_failure_sink(FailureSink sink);

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace velkor
