#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "server/championship.h"
#include "server/services/cup_service.h"

namespace velkor {

class Table;

// The cups of this server. A 64-player series plays each game as one 1 × 1
// table per pool (cup_service_grand.cpp): the series starts the pool tables,
// books their results as they finish, counts its pauses down between games
// and tells every player when the series is over for them.
//
// The series records live in the server state under `series` and are
// written back there after every change; every booked step sets the
// modified mark, so a full checkpoint holds it before anyone is told.
class LiveCupService final : public CupService {
 public:
  // `clock` stamps the pool tables; it must outlive the service.
  explicit LiveCupService(const Clock& clock) : _clock(clock) {}

  std::vector<PollStep> steps() const override { return {PollStep::tick_grand_cups}; }
  bool restored() override;
  void run(PollStep step, double dt) override;

  Value grand_packet(const std::string& key) override;
  Value team_bracket(const std::string& key) override;
  bool check_in(const std::string& key, const std::string& series_id) override;
  void table_finished(const std::string& series_id, bool team, const Value& table) override;
  bool launch_grand(const std::string& id, const std::vector<std::string>& users) override;

  // The running series of that id; null when none.
  const Championship* championship(const std::string& id) const;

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
  // Writes the series back into the state and asks for a full checkpoint.
  void _store(const Championship& series);

  const Clock& _clock;
  std::map<std::string, Championship> _championships;
};

}  // namespace velkor
