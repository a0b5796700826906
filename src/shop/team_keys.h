#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/participant.h"

namespace velkor {

// The team keys a seat record carries in a three-versus-three match, read
// from its untyped keys under their own names. A solo seat has none of them;
// a missing or mistyped key answers as absent.
class TeamKeys {
 public:
  TeamKeys() = delete;

  static constexpr int TEAM_SIZE = 3;

  // The seat's team, 0 or 1; none outside the team mode.
  static std::optional<int64_t> team(const Participant& seat);
  // The team-mate the seat's own choice aids, -1 for Auto.
  static int64_t support(const Participant& seat);
  // The seat a team-mate currently aims at, -1 for Auto or unknown.
  static int64_t support_intent(const Participant& seat);
  static bool has_support_request(const Participant& seat);
  static bool support_request(const Participant& seat);
  static bool disconnected(const Participant& seat);
  // The local team practice.
  static bool training(const Participant& seat);
  static bool technical(const Participant& seat);
  // The school a team-mate signalled for its first move, "" for none.
  static std::string opening_school(const Participant& seat);
  // Both seats have a team and it is the same.
  static bool same_team(const Participant& a, const Participant& b);
};

}  // namespace velkor
