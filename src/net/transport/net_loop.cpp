#include "net/transport/net_loop.h"

#include <exception>
#include <iostream>
#include <string>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace velkor {

struct NetLoop::State {
  boost::asio::io_context context{1};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard =
      boost::asio::make_work_guard(context);
  FailureSink failures = [](std::string_view line) { std::cerr << line << std::endl; };
};

NetLoop::NetLoop() : _state(std::make_unique<State>()) {}

NetLoop::~NetLoop() {
  _state->guard.reset();
  // Let the handlers of cancelled operations run so that the objects they
  // hold close cleanly; bounded, since a handler may post another. What is
  // left is destroyed with the context, which releases what it held.
  poll(std::chrono::microseconds(50000), 10000);
}

std::size_t NetLoop::poll(std::chrono::microseconds budget, std::size_t max_handlers) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  std::size_t ran = 0;
  while (ran < max_handlers) {
    std::size_t step = 0;
    try {
      step = _state->context.poll_one();
    } catch (const std::exception& failure) {
      // Our handlers catch what the libraries throw; a stray exception must
      // still not end the frame loop, but it must not pass unseen either.
      _state->failures(std::string("Network handler failed: ") + failure.what());
      step = 1;
    } catch (...) {
      _state->failures("Network handler failed: unknown exception");
      step = 1;
    }
    if (step == 0) break;
    ran += step;
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
  return ran;
}

boost::asio::io_context& NetLoop::context() { return _state->context; }

void NetLoop::set_failure_sink(FailureSink sink) {
  if (sink) _state->failures = std::move(sink);
}

}  // namespace velkor
