#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/clock.h"
#include "core/value.h"
#include "net/client.h"

namespace velkor {

// One headless player on a real `Client` link, for tests and operators. It
// signs in, searches (1 × 1 or 3 × 3), confirms every ready check, picks its
// hero, and in each shop buys the cheapest offer it can afford, one command
// at a time, until its gold or its slots run out, then says it is ready.
//
// It also checks the network contract on every round it sees: in the battle
// phase it rebuilds every pair's duel from the snapshot's public rows, the
// active schools, the pair's seed and the round, and in the results phase it
// compares its own duel with `last_player_summary` and every pair with the
// winner and damage of `last_round_report`. At a 3 × 3 table it fights the
// trio battle of the six rows (with their support choices) again and compares
// its winning team and the lives it took with the round wins and lives of the
// results. Each disagreement is counted.
//
// The owner steps the NetLoop and calls poll() once per frame. A link that
// drops is opened again with the resume grant; a link the server refused is
// given up and counted.
class BotPlayer {
 public:
  struct Options {
    std::string url;
    std::string nick = "Бот";
    std::string device_key;  // 64 lower-case hex characters, the bot's identity
    bool teams = false;      // "team_join" instead of "join"
    std::string hero = "ignis";
    int matches = 1;         // how many matches to play before it stops searching
  };

  // `ms` is the link's monotonic clock; `duel_clock` stamps the rebuilt duels.
  // Both must outlive the bot.
  BotPlayer(NetLoop& loop, Options options, Client::MonotonicMs ms = {}, const Clock& duel_clock = Clock::machine());

  Client::StartResult start();
  // One frame: the link reads and answers, then the bot takes its next step.
  void poll(double dt);
  // Cuts the socket as a lost network would and opens a new one at once,
  // which resumes the same session with the grant.
  void cut_link();
  // The next shop purchase cuts the link right after it is sent.
  void cut_after_next_purchase() { _cut_on_purchase = true; }

  Client& client() { return *_client; }
  const Client& client() const { return *_client; }
  bool done() const { return _matches >= _options.matches || given_up(); }
  bool given_up() const { return _refused; }

  int matches() const { return _matches; }              // tables seen to their finish
  int duels() const { return _duels; }                  // duels compared with the server's results
  int mismatches() const { return _mismatches; }
  int refusals() const { return _refusals; }            // error packets and refused links
  int rounds_checked() const { return _rounds_checked; }  // results phases whose duels were compared
  int purchases() const { return _purchases; }          // buy commands sent
  int commands() const { return _commands; }            // table commands sent, each once
  int cuts() const { return _cuts; }

 private:
  struct Duel {
    int64_t a = -1;
    int64_t b = -1;
    Value summary;
    int64_t winner = -1;  // a seat, or at a 3 × 3 table a team
    int64_t damage = 0;
  };
  // The two teams' lives and round wins as a 3 × 3 snapshot shows them.
  struct TeamScore {
    std::array<int64_t, 2> lives{};
    std::array<int64_t, 2> wins{};
    static TeamScore of(const Value& match);
    bool operator==(const TeamScore&) const = default;
  };

  bool _act(std::string_view verb, const Value& value = 0);
  void _on_packet(const Value& packet);
  void _on_lost(const std::string& reason);
  void _search();
  void _play(const Value& match);
  void _shop(const Value& match, const std::string& round_key);
  void _rebuild_duels(const Value& match, const std::string& round_key);
  void _compare_results(const Value& match, const std::string& round_key);
  void _rebuild_team_battle(const Value& match, const std::string& round_key);
  void _compare_team_results(const Value& match, const std::string& round_key);
  static std::string _round_key(const Value& match);

  Options _options;
  const Clock& _duel_clock;
  std::unique_ptr<Client> _client;

  bool _refused = false;
  bool _searching = false;
  bool _cut_on_purchase = false;
  std::set<std::string> _confirmed;     // invitation ids confirmed on the current link
  std::set<std::string> _heroes_sent;   // table ids
  std::set<std::string> _ready_sent;    // table:round
  std::set<std::string> _compared;      // table:round
  std::set<std::string> _finished;      // table ids
  std::map<std::string, int> _buys;     // table:round -> purchases tried
  std::map<std::string, bool> _shop_closed;  // table:round -> a purchase was refused
  std::map<std::string, std::vector<Duel>> _rebuilt;  // table:round -> duels in slot order
  std::map<std::string, TeamScore> _team_expected;     // table:round -> the score the rebuilt battle leaves

  int _matches = 0;
  int _duels = 0;
  int _mismatches = 0;
  int _refusals = 0;
  int _rounds_checked = 0;
  int _purchases = 0;
  int _commands = 0;
  int _cuts = 0;
  std::vector<std::unique_ptr<WsClient>> _cut_sockets;  // kept open and silent, as a lost network leaves them
};

}  // namespace velkor
