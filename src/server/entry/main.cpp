// The dedicated server: no window, one poll loop, stopped by SIGTERM or SIGINT.
#include <string>
#include <vector>

#include "server/dedicated_entry.h"

int main(int argc, char** argv) { return velkor::DedicatedEntry::run({argv + 1, argv + argc}); }
