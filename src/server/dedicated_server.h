#pragma once

#include <string>
#include <vector>

#include "server/server_log.h"

namespace velkor {

// The entry of `velkor-server` and of the game started with `--server`.
// --help and --version answer on the standard output and end the process
// with 0; otherwise the server starts from its switches and runs in this
// process until SIGTERM or SIGINT. Answers the process's exit code: 1 when a
// switch is refused, the server cannot start or its last save failed.
class DedicatedServer {
 public:
  static int run(const std::vector<std::string>& args, const ServerLog& log = ServerLog());

  // What --help prints: usage, the switches, the files the server keeps.
  static std::string help_text();
  // What --version prints: the title, the build label and the rules version.
  static std::string version_line();
};

}  // namespace velkor
