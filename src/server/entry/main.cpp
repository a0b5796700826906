// The dedicated server: no window, one poll loop, stopped by SIGTERM or SIGINT.
#include <string>
#include <vector>

#include "net/transport/net_loop.h"
#include "server/server.h"
#include "server/stop_signal.h"

int main(int argc, char** argv) {
  using namespace velkor;
  const std::vector<std::string> args(argv + 1, argv + argc);
  StopSignal::install();
  NetLoop loop;
  Server server(loop);
  if (!server.start_from_args(args)) return 1;
  return server.run_until_stopped() ? 0 : 1;
}
