/*
 * Installs the stop handling before start-up begins; the loop is declared before the server built
 * on it, so it is destroyed after it.
 */
#include "server/dedicated_entry.h"

#include "net/transport/net_loop.h"
#include "server/server.h"
#include "server/stop_signal.h"

namespace velkor {

int DedicatedEntry::run(const std::vector<std::string>& args) {
  StopSignal::install();
  NetLoop loop;
  Server server(loop);
  if (!server.start_from_args(args)) return 1;
  return server.run_until_stopped() ? 0 : 1;
}

}  // namespace velkor
