/*
 * Turns the process's arguments into a printed answer or a running server, and the outcome into an
 * exit code. The two informational switches are answered before the stop signal, the loop or the
 * server is set up. The help text takes its file names from the constants of `Server`, so it
 * follows them when they change.
 */
#include "server/dedicated_server.h"

#include "base/data_folder.h"
#include "base/project_settings.h"
#include "net/transport/net_loop.h"
#include "server/server_assembly.h"
#include "server/server_switches.h"
#include "server/stop_signal.h"
#include "server/table_journal.h"

namespace velkor {

std::string DedicatedServer::help_text() {
  const std::filesystem::path folder = DataFolder::path();
  const std::string checkpoint(Server::CHECKPOINT);
  std::string text = version_line() + "\n";
  text += "Usage: velkor-server [switch...]   (or: velkor --server [switch...])\n";
  text += ServerSwitches::switch_lines();
  text += "Files, in the data folder " + (folder.empty() ? std::string("(none known: set VELKOR_DATA_DIR)")
                                                          : folder.string()) + ":\n";
  text += "  " + checkpoint + "       the checkpoint, with its journal " +
          TableJournal::path_for(checkpoint).string() + "\n";
  text += "  " + std::string(Server::LOCK) + "      held while the server runs: a second server on the folder refuses to start\n";
  text += "  " + std::string(Server::DRAIN) + "     while it exists no new match starts; running matches play on\n";
  text += "SIGTERM or SIGINT stops the server after a last checkpoint.";
  return text;
}

std::string DedicatedServer::version_line() {
  return std::string(ProjectSettings::TITLE) + " " + ProjectSettings::version() + " dedicated server, rules " +
         std::string(Server::VERSION);
}

int DedicatedServer::run(const std::vector<std::string>& args, const ServerLog& log) {
  // Help is looked for first: with both switches given, only the help is printed.
  if (ServerSwitches::asks(args, ServerSwitches::HELP)) {
    log.info(help_text());
    return 0;
  }
  if (ServerSwitches::asks(args, ServerSwitches::VERSION)) {
    log.info(version_line());
    return 0;
  }
  StopSignal::install();
  // Declared before the server on purpose: locals are destroyed in reverse order, so the server
  // built on this loop is gone before the loop is.
  NetLoop loop;
  const std::unique_ptr<Server> server = ServerAssembly::build(loop, log);
  // A failed start and a failed run both give 1, so only the log can tell them apart.
  if (!server->start_from_args(args)) return 1;
  return server->run_until_stopped() ? 0 : 1;
}

}  // namespace velkor
