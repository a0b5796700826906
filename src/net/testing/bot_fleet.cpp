/*
 * Parses the velkor-bots switches and drives a group of bots as one unit. The constructor does not
 * check the settings again, so they should have passed parse() first. After start(), repeated
 * poll() calls move the bots on, while finished(), failed() and summary() are worked out afresh
 * from the bots' own counters.
 */
#include "net/testing/bot_fleet.h"

#include <algorithm>
#include <charconv>

#include "base/crypto.h"

namespace velkor {

namespace {

// A whole number of at most four digits after `prefix`; -1 otherwise.
int number_after(std::string_view arg, std::string_view prefix) {
  // The caller must have matched the prefix already, as nothing here compares it.
  const std::string_view text = arg.substr(prefix.size());
  int value = -1;
  if (text.empty() || text.size() > 4) return -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing has to reach the end of the text: "12x" stops after 12 and gives -1. A minus sign is
  // accepted, so callers still check the range.
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace

bool BotFleet::parse(const std::vector<std::string>& args, Settings& settings, std::string& problem) {
  settings = Settings();
  bool mode_given = false;
  for (const std::string& arg : args) {
    const std::string_view view = arg;
    if (view == "--help") {
      problem = std::string(USAGE);
      return false;
    }
    if (view.starts_with("--url=")) {
      settings.url = arg.substr(6);
    } else if (view.starts_with("--count=")) {
      settings.count = number_after(view, "--count=");
    } else if (view.starts_with("--rounds=")) {
      settings.rounds = number_after(view, "--rounds=");
      if (settings.rounds < 0) {
        problem = "Use --rounds=<n> with a whole number";
        return false;
      }
    } else if (view == "--mode=1x1" || view == "--mode=3x3") {
      settings.teams = view == "--mode=3x3";
      mode_given = true;
    } else {
      problem = "Unknown or malformed argument: " + arg + "\n" + std::string(USAGE);
      return false;
    }
  }
  // A malformed count arrives here as -1 and fails the range check. The mode needs its own flag
  // because teams == false is also the valid 1x1 choice.
  if (settings.url.empty() || settings.count < 1 || settings.count > MAX_BOTS || !mode_given) {
    problem = std::string(USAGE);
    return false;
  }
  return true;
}

BotFleet::BotFleet(NetLoop& loop, const Settings& settings, Client::MonotonicMs ms, const Clock& duel_clock)
    : _settings(settings) {
  for (int i = 0; i < settings.count; ++i) {
    BotPlayer::Options options;
    options.url = settings.url;
    options.nick = "Бот " + std::to_string(i + 1);
    options.device_key = Crypto::random_hex(32);
    options.teams = settings.teams;
    _bots.push_back(std::make_unique<BotPlayer>(loop, options, ms, duel_clock));
  }
}

bool BotFleet::start() {
  for (auto& bot : _bots) {
    // Stops at the first failure, leaving later bots unstarted. The failing bot has counted a
    // refusal, so failed() is true from then on.
    if (bot->start() != Client::StartResult::ok) return false;
  }
  return true;
}

void BotFleet::poll(double dt) {
  for (auto& bot : _bots) bot->poll(dt);
}

bool BotFleet::finished() const {
  // One failing bot ends the run without waiting for the rest.
  if (failed()) return true;
  return std::all_of(_bots.begin(), _bots.end(), [&](const auto& bot) {
    return bot->done() || (_settings.rounds > 0 && bot->rounds_checked() >= _settings.rounds);
  });
}

bool BotFleet::failed() const {
  return std::any_of(_bots.begin(), _bots.end(),
                     [](const auto& bot) { return bot->mismatches() > 0 || bot->refusals() > 0; });
}

std::string BotFleet::summary() const {
  int matches = 0;
  // Counted per bot, so a duel checked by two bots of the same match adds two.
  int duels = 0;
  int mismatches = 0;
  for (const auto& bot : _bots) {
    matches += bot->matches();
    duels += bot->duels();
    mismatches += bot->mismatches();
  }
  return "matches=" + std::to_string(matches) + " duels=" + std::to_string(duels) +
         " mismatches=" + std::to_string(mismatches);
}

}  // namespace velkor
