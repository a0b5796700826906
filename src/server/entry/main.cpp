// The dedicated server: no window, one poll loop, stopped by SIGTERM or SIGINT.
#include <string>
#include <vector>

#include "server/dedicated_server.h"

int main(int argc, char** argv) { return velkor::DedicatedServer::run({argv + 1, argv + argc}); }
