#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "catalog/build_entry.h"

namespace velkor {

// Rules on a whole build that the duel and the tournament share.
class BuildRules {
 public:
  // For each card school, the four schools a three-star fork's echo is taken
  // from, in the order the forks take them.
  static constexpr std::array<std::pair<std::string_view, std::array<std::string_view, 4>>, 10> AFFINITIES = {{
      {"fire", {"lightning", "blood", "velkor", "shadow"}},
      {"ice", {"tactics", "velkor", "light", "poison"}},
      {"poison", {"shadow", "necro", "blood", "velkor"}},
      {"shadow", {"blood", "poison", "tactics", "necro"}},
      {"light", {"velkor", "tactics", "ice", "lightning"}},
      {"lightning", {"fire", "velkor", "tactics", "light"}},
      {"necro", {"poison", "blood", "shadow", "light"}},
      {"blood", {"shadow", "necro", "fire", "poison"}},
      {"velkor", {"lightning", "ice", "fire", "light"}},
      {"tactics", {"lightning", "ice", "light", "blood"}},
  }};

  // The sum over the build of each entry's star clamped to 1..3.
  static int build_stars(std::span<const BuildEntry> build);

  // The echo school of fork `branch` (1 or 2) of a card: the branch-th of its
  // school's affinities that is among `schools`; "" for an unknown card, a
  // branch that is no fork, or too few affinities in play.
  static std::string echo_school(std::string_view skill_id, int64_t branch, std::span<const std::string> schools);
};

}  // namespace velkor
