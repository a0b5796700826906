// The reference mail process: velkor-mailbox --folder=<path> -- <command> [args...]
// serves one mailbox folder until SIGTERM or SIGINT, running the command
// (usually "sendmail -t -i") for each mail.
#include <chrono>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/mailbox_relay.h"
#include "server/stop_signal.h"

// Exits with 2 for wrong arguments, 1 when the folder cannot be used and 0 after a requested stop.
int main(int argc, char** argv) {
  std::string folder;
  std::vector<std::string> command;
  bool after_separator = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (after_separator) {
      // Everything after the separator is passed on untouched, so "-t" belongs to the mail command
      // and is not refused as an unknown switch.
      command.emplace_back(arg);
    } else if (arg == "--") {
      after_separator = true;
    } else if (arg.starts_with("--folder=")) {
      // The prefix is nine characters long, and a repeated switch replaces the earlier folder.
      folder = std::string(arg.substr(9));
    } else {
      std::cerr << "velkor-mailbox: unknown switch " << arg << "\n";
      return 2;
    }
  }
  if (folder.empty() || command.empty()) {
    std::cerr << "Use velkor-mailbox --folder=<mailbox folder> -- <mail command> [args...], "
                 "e.g. -- /usr/sbin/sendmail -t -i\n";
    return 2;
  }
  velkor::MailboxRelay relay(folder, command);
  if (relay.prepare() != velkor::Error::ok) {
    std::cerr << "velkor-mailbox: cannot use the folder " << folder << "\n";
    return 1;
  }
  velkor::StopSignal::install();
  // The stop request is tested between passes, so a running serve call finishes first and the
  // pause adds up to about 200 ms.
  while (!velkor::StopSignal::requested()) {
    relay.serve(static_cast<int64_t>(std::time(nullptr)));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return 0;
}
