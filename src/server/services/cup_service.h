#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "server/services/server_service.h"

namespace velkor {

// The 64-player grand cups and the 3 × 3 team cup series, as the sign-in,
// the router and the lobby reach them; `grand_members` and `team_members`
// say who takes part. A team-cup member who signs in again (the signed_in
// notice) has its presence resumed.
class CupService : public ServerService {
 public:
  std::string_view name() const override { return "cups"; }
  std::vector<std::string_view> checkpoint_keys() const override { return {"series", "team_series"}; }

  // The grand packet of a grand-cup member (Championship.packet); null when none.
  virtual Value grand_packet(const std::string& key) = 0;
  // The 3 × 3 cup bracket message of a team-cup member; null when none.
  virtual Value team_bracket(const std::string& key) = 0;
  // A grand-cup member checks in for the next game; true when it changed the cup.
  virtual bool check_in(const std::string& key, const std::string& series_id) = 0;
  // A rated table of the grand cup or (`team`) the team cup series `series_id`
  // ended and left the server (`table`: its last state); the cup goes on and
  // sends its own end messages. Nothing without cups.
  virtual void table_finished(const std::string& /*series_id*/, bool /*team*/, const Value& /*table*/) {}
  // A confirmed 64-player cup group `id` becomes a series and plays its
  // first game at once; false (nothing changes) when this server runs none.
  virtual bool launch_grand(const std::string& /*id*/, const std::vector<std::string>& /*users*/) { return false; }
  // A confirmed 3 × 3 cup group, whose tickets are already gone, becomes a
  // knockout bracket; false when this server runs none or cannot start it,
  // and then the players are free to search again.
  virtual bool launch_team_cup(const std::vector<std::string>& /*users*/) { return false; }
  // Whether launch_team_cup may be asked at all; without team cups such
  // groups are withdrawn and their players keep searching.
  virtual bool runs_team_cups() const { return false; }
};

}  // namespace velkor
