/*
 * Turns stop signals into one process-wide flag: the handler and request() raise it, requested()
 * reads it without lowering it, and clear() lowers it.
 */
#include "server/stop_signal.h"

#include <atomic>
#include <csignal>

namespace velkor {

namespace {

std::atomic<bool> stop_flag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Relaxed order is enough here, because the flag publishes no other data to its reader.
void on_stop_signal(int) { stop_flag.store(true, std::memory_order_relaxed); }

}  // namespace

void StopSignal::install() {
#ifdef _WIN32
  std::signal(SIGINT, on_stop_signal);
  std::signal(SIGTERM, on_stop_signal);
#else
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets interrupted system calls that can resume do so rather than fail with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed terminal or session stops the server the same orderly way.
  sigaction(SIGHUP, &action, nullptr);
#endif
}

bool StopSignal::requested() { return stop_flag.load(std::memory_order_relaxed); }
void StopSignal::request() { stop_flag.store(true, std::memory_order_relaxed); }
void StopSignal::clear() { stop_flag.store(false, std::memory_order_relaxed); }

}  // namespace velkor
