#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "server/championship.h"
#include "server/team_cup_series.h"
#include "server/services/cup_service.h"

namespace velkor {

class CupTables;
class LobbyService;
class QueueService;
class ReunionService;
class SeasonService;
class Table;

// The cups of this server. A 64-player series plays each game as one 1 × 1
// table per pool (cup_service_grand.cpp): the series starts the pool tables,
// books their results as they finish, counts its pauses down between games
// and tells every player when the series is over for them. A 3 × 3 team cup
// (cup_service_team.cpp) plays its knockout bracket as team tables, stage by
// stage with a short pause between, and shows the bracket to waiting trios.
//
// The records live in the server state under `series` and `team_series` and
// are written back there after every change; every booked step sets the
// modified mark, so a full checkpoint holds it before anyone is told.
class LiveCupService final : public CupService {
 public:
  // `clock` stamps the pool tables; it must outlive the service.
  explicit LiveCupService(const Clock& clock) : _clock(clock) {}

  // The services the cups call: the tables that play their games, the lobby
  // records and profiles, the rooms, the stay-together offers and the clans
  // and titles. Given once at assembly, before the server starts.
  struct Links {
    CupTables& tables;
    LobbyService& lobby;
    QueueService& queue;
    ReunionService& reunion;
    SeasonService& seasons;
  };
  void link(const Links& links) { _links.emplace(links); }

  std::vector<PollStep> steps() const override {
    return {PollStep::tick_grand_cups, PollStep::open_team_cup_stages};
  }
  bool restored() override;
  void run(PollStep step, double dt) override;

  Value grand_packet(const std::string& key) override;
  Value team_bracket(const std::string& key) override;
  bool check_in(const std::string& key, const std::string& series_id) override;
  void table_finished(const std::string& series_id, bool team, const Value& table) override;
  bool launch_grand(const std::string& id, const std::vector<std::string>& users) override;
  bool launch_team_cup(const std::vector<std::string>& users) override;
  bool runs_team_cups() const override { return true; }
  // A team-cup member back online: a seat already lost on time notes the
  // return, else the player no longer counts as away from the cup.
  void signed_in(const std::string& key) override;

  // The running series of that id; null when none.
  const Championship* championship(const std::string& id) const;
  const TeamCupSeries* team_cup(const std::string& id) const;

 private:
  // Starts the next game's pool tables; pools with fewer than two present
  // players are booked at once.
  void _start_grand(Championship& series);
  // One pool's table of the game: absent seats lost from the start and
  // placed at the bottom; false when no table could be made.
  bool _seat_pool(Championship& series, std::size_t pool, const std::vector<std::string>& present, int64_t seed);
  std::unique_ptr<Table> _pool_table(const Championship& series, std::size_t pool, int64_t seed);
  // Books a finished pool table and moves the series on.
  void _end_grand(const std::string& id, const Value& table);
  // Releases the players the intermission gives, updates those who stay,
  // removes a finished series.
  void _progress_grand(const std::string& id);
  void _release(const Championship& series, const std::string& key);
  void _tick_grand(double dt);
  // The players of the pool both checked in and online.
  std::vector<std::string> _present(const Championship& series, std::size_t pool) const;
  Value _online() const;
  // One seed of a cup's new tables: 4 secure random bytes read as an
  // unsigned 32-bit number; false when the secure source gave nothing.
  static bool _draw_seed(int64_t& seed);
  // Writes the series back into the state and asks for a full checkpoint.
  void _store(const Championship& series);

  // ---- The 3 × 3 team cup
  // A cup of the consecutive trios of `users`; a wrong count is logged and
  // frees the players. Answers the new cup's id, "" when none started.
  std::string _start_team_cup(const std::vector<std::string>& users);
  std::vector<TeamCupSquad> _squads(const std::vector<std::string>& users);
  // Opens the cup's current stage (`next`: the stage after it): one team
  // table per real match; the bye teams are told they wait.
  void _open_team_stage(TeamCupSeries& cup, bool next);
  bool _match_table(const TeamCupSeries& cup, std::size_t index);
  // Books a finished cup table; the losers (after the final both finalists) leave.
  void _advance_team_cup(const std::string& id, const Value& table);
  void _release_team(const TeamCupSeries& cup, int64_t team);
  // Opens every stage whose pause is over, unless storage fails or the
  // tables are protected.
  void _poll_team_cups();
  // The `team_bracket` message of a cup player; `final` in the last one.
  Value _team_message(const TeamCupSeries& cup, const std::string& key, bool final);
  // Sends a cup player who waits between its matches the bracket.
  void _team_waiting(const std::string& key);
  // Adds the stay-together offer of `key`, when one is open.
  void _attach_regroup(Value& packet, const std::string& key);
  void _store_team(const TeamCupSeries& cup);
  // The rated finish keeps the saved cup's `continuing` up to date: the
  // running cup takes it over before it books anything.
  void _adopt_continuing(TeamCupSeries& cup);
  // The seats' rooms of the restored cups take their match state again.
  void _restore_team_rooms();

  const Clock& _clock;
  std::optional<Links> _links;
  std::map<std::string, Championship> _championships;
  std::map<std::string, TeamCupSeries> _team_cups;
};

}  // namespace velkor
