#include "server/services/cup_service_live.h"

#include "server/services/server_host.h"

namespace velkor {

// The saved series run again as they stood; the members were indexed by
// the checkpoint's reading. A record that is not a whole series is left as
// it was stored, and reported.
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
  return false;
}

void LiveCupService::run(PollStep step, double dt) {
  if (step == PollStep::tick_grand_cups) _tick_grand(dt);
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

Value LiveCupService::team_bracket(const std::string&) { return Value(); }

bool LiveCupService::check_in(const std::string& key, const std::string& series_id) {
  const auto found = _championships.find(series_id);
  if (found == _championships.end() || !found->second.ready(key)) return false;
  _store(found->second);
  return true;
}

void LiveCupService::table_finished(const std::string& series_id, bool team, const Value& table) {
  if (!team) _end_grand(series_id, table);
}

Value LiveCupService::_online() const {
  Value keys = make_dict();
  for (const auto& [key, socket] : host().online()) keys[key] = true;
  return keys;
}

void LiveCupService::_store(const Championship& series) {
  host().state().series[series.d.id] = series.d.to_value();
  host().mark_modified();
}

}  // namespace velkor
