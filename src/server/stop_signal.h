#pragma once

namespace velkor {

// SIGTERM, SIGINT and SIGHUP ask the dedicated server to stop; the handler only sets
// a flag, which the frame loop reads between polls (a handler may do nothing
// else safely). Also settable from code, e.g. by an app that owns the loop.
class StopSignal {
 public:
  // Installs the handler for all three signals (SIGHUP is not on Windows).
  static void install();
  static bool requested();
  static void request();
  static void clear();
};

}  // namespace velkor
