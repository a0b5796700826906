/*
 * Passes each line to one of two sinks, which by default write to the standard streams.
 */
#include "server/server_log.h"

#include <cstdio>
#include <utility>

namespace velkor {

namespace {

void write_line(std::FILE* stream, std::string_view line) {
  // Written by length, since a string_view need not end in a null character.
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

}  // namespace

ServerLog::ServerLog()
    : _info([](std::string_view line) { write_line(stdout, line); }),
      _error([](std::string_view line) { write_line(stderr, line); }) {}

ServerLog::ServerLog(Sink info, Sink error) : _info(std::move(info)), _error(std::move(error)) {}

void ServerLog::info(std::string_view line) const {
  // An empty sink discards the line; calling an empty std::function would throw.
  if (_info) _info(line);
}

void ServerLog::error(std::string_view line) const {
  if (_error) _error(line);
}

}  // namespace velkor
