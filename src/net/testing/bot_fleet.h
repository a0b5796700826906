#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/testing/bot_player.h"

namespace velkor {

// Several bots on one loop, as velkor-bots runs them: started together,
// polled together, finished when every bot has played its match (or, with
// `rounds`, has checked that many rounds' results) or one was refused.
class BotFleet {
 public:
  static constexpr std::string_view USAGE =
      "Usage: velkor-bots --url=<ws://host:port> --count=<1..64> --mode=1x1|3x3 [--rounds=<n>]";
  static constexpr int MAX_BOTS = 64;

  struct Settings {
    std::string url;
    int count = 0;
    bool teams = false;
    int rounds = 0;  // 0: play every match to its finish
  };

  // The switches; false with the usage line (for --help) or a line naming
  // the refused switch.
  static bool parse(const std::vector<std::string>& args, Settings& settings, std::string& problem);

  // `ms` is the bots' monotonic clock (the machine's when empty).
  BotFleet(NetLoop& loop, const Settings& settings, Client::MonotonicMs ms = {},
           const Clock& duel_clock = Clock::machine());

  bool start();
  void poll(double dt);
  bool finished() const;
  // A mismatch or a refusal.
  bool failed() const;
  // "matches=%d duels=%d mismatches=%d".
  std::string summary() const;

  std::vector<std::unique_ptr<BotPlayer>>& bots() { return _bots; }

 private:
  Settings _settings;
  std::vector<std::unique_ptr<BotPlayer>> _bots;
};

}  // namespace velkor
