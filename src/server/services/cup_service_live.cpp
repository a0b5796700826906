/*
 * Takes the saved cups back into play and answers calls about them, handing the real work to the
 * code for each kind of cup. Running cups live in two maps by id, next to a saved copy in the
 * server state. Look-ups go from the player's key to a cup id through the state's member lists,
 * then into the maps, and answer null when either step finds nothing. The links must be set before
 * a saved team cup is restored, because its rooms are reached through them.
 */
#include "server/services/cup_service_live.h"

#include "base/crypto.h"
#include "server/services/server_host.h"

namespace velkor {

// The saved series run again as they stood; the members were indexed by
// the checkpoint's reading, which refuses a record that is not a whole
// series. Should one still fail here, it is left as stored and reported.
bool LiveCupService::restored() {
  ServerHost& server = host();
  _championships.clear();
  for (const auto& [id, saved] : server.state().series) {
    Championship series;
    std::string why;
    if (!GrandCupState::from_value(saved, series.d, why)) {
      server.log().error("Grand cup " + id + " not resumed: its " + why + " is wrong");
      continue;
    }
    _championships.emplace(id, std::move(series));
  }
  _team_cups.clear();
  for (const auto& [id, saved] : server.state().team_series) {
    TeamCupSeries cup;
    std::string why;
    if (!TeamCupSeries::from_value(id, saved, server.now(), cup, why)) {
      server.log().error("Team cup " + id + " not resumed: its " + why + " is wrong");
      continue;
    }
    _team_cups.emplace(id, std::move(cup));
  }
  // Walks _team_cups, so it has to follow the loop that fills it.
  _restore_team_rooms();
  return false;
}

void LiveCupService::run(PollStep step, double dt) {
  if (step == PollStep::tick_grand_cups) _tick_grand(dt);
  if (step == PollStep::open_team_cup_stages) _poll_team_cups();
}

const Championship* LiveCupService::championship(const std::string& id) const {
  const auto found = _championships.find(id);
  return found == _championships.end() ? nullptr : &found->second;
}

Value LiveCupService::grand_packet(const std::string& key) {
  ServerHost& server = host();
  const auto member_of = server.state().grand_members.find(key);
  if (member_of == server.state().grand_members.end()) return Value();
  const Championship* series = championship(member_of->second);
  return series == nullptr ? Value() : series->packet(key, server.state().accounts);
}

const TeamCupSeries* LiveCupService::team_cup(const std::string& id) const {
  const auto found = _team_cups.find(id);
  return found == _team_cups.end() ? nullptr : &found->second;
}

Value LiveCupService::team_bracket(const std::string& key) {
  const auto member_of = host().state().team_members.find(key);
  if (member_of == host().state().team_members.end()) return Value();
  const auto cup = _team_cups.find(member_of->second);
  return cup == _team_cups.end() ? Value() : _team_message(cup->second, key, false);
}

bool LiveCupService::check_in(const std::string& key, const std::string& series_id) {
  const auto found = _championships.find(series_id);
  // A refused check-in returns before the store, so it costs no checkpoint.
  if (found == _championships.end() || !found->second.ready(key)) return false;
  _store(found->second);
  return true;
}

void LiveCupService::table_finished(const std::string& series_id, bool team, const Value& table) {
  if (team) {
    _advance_team_cup(series_id, table);
  } else {
    _end_grand(series_id, table);
  }
}

Value LiveCupService::_online() const {
  Value keys = make_dict();
  for (const auto& [key, socket] : host().online()) keys[key] = true;
  return keys;
}

bool LiveCupService::_draw_seed(int64_t& seed) {
  const Bytes bytes = Crypto::random_bytes(4);
  if (bytes.size() != 4) return false;
  // The first byte is the highest: 1, 2, 3, 4 give 16909060. Widening to 64 bits before the shift
  // keeps the seed from going negative; four bytes of 255 give 4294967295.
  seed = (int64_t{bytes[0]} << 24) | (int64_t{bytes[1]} << 16) | (int64_t{bytes[2]} << 8) | int64_t{bytes[3]};
  return true;
}

void LiveCupService::_store(const Championship& series) {
  // Replaces the whole saved record, so it must be called after the change it is meant to keep.
  host().state().series[series.d.id] = series.d.to_value();
  host().mark_modified();
}

}  // namespace velkor
