/*
 * Reads a seat's team values by key from its untyped extra record, giving a default where a key is
 * missing.
 */
#include "shop/team_keys.h"

namespace velkor {

std::optional<int64_t> TeamKeys::team(const Participant& seat) {
  const Value& value = member(seat.extra, "team");
  // No team must stay apart from team 0, which is a real team.
  if (value.is_null()) return std::nullopt;
  return to_int(value);
}

int64_t TeamKeys::support(const Participant& seat) { return get_int(seat.extra, "support", -1); }

int64_t TeamKeys::support_intent(const Participant& seat) { return get_int(seat.extra, "support_intent", -1); }

// Tells a request set to false from no request at all; support_request answers false for both.
bool TeamKeys::has_support_request(const Participant& seat) { return has_member(seat.extra, "support_request"); }

bool TeamKeys::support_request(const Participant& seat) { return get_bool(seat.extra, "support_request", false); }

bool TeamKeys::disconnected(const Participant& seat) { return get_bool(seat.extra, "disconnected", false); }

bool TeamKeys::training(const Participant& seat) { return get_bool(seat.extra, "training", false); }

bool TeamKeys::technical(const Participant& seat) { return get_bool(seat.extra, "technical", false); }

std::string TeamKeys::opening_school(const Participant& seat) { return get_string(seat.extra, "opening_school", ""); }

bool TeamKeys::same_team(const Participant& a, const Participant& b) {
  const auto left = team(a);
  const auto right = team(b);
  // Two empty optionals compare equal, so without the presence tests two solo seats would count as
  // team-mates.
  return left && right && *left == *right;
}

}  // namespace velkor
