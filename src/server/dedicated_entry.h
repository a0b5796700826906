#pragma once

#include <string>
#include <vector>

namespace velkor {

// Runs the dedicated server in this process until SIGTERM or SIGINT: the entry
// of `velkor-server` and of the game started with `--server`. Answers the
// process's exit code: 1 when the server cannot start or its last save failed.
class DedicatedEntry {
 public:
  static int run(const std::vector<std::string>& args);
};

}  // namespace velkor
