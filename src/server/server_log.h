#pragma once

#include <functional>
#include <string_view>

namespace velkor {

// Where the server's lines go: the banner, the status and drain lines to the
// standard output; start-up errors and the storage warning to the error
// output. Tests give their own sinks to read the lines back.
class ServerLog {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // Standard output and error output, each line flushed at once (the
  // operator's log may be a pipe).
  ServerLog();
  ServerLog(Sink info, Sink error);

  void info(std::string_view line) const;
  void error(std::string_view line) const;

 private:
  Sink _info;
  Sink _error;
};

}  // namespace velkor
