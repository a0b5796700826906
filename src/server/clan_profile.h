#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/value.h"

namespace velkor {

// One clan's row on the month's clan board.
struct ClanRow {
  int64_t rank = 0;
  std::string code;
  std::string name;
  int64_t points = 0;  // this month
  int64_t total = 0;   // all time
  int64_t members = 0;

  Value to_value() const;
};

// The month's clan board, shared by every profile until the clans change.
struct ClanBoard {
  static constexpr std::size_t LEADERS = 10;
  std::vector<ClanRow> rows;
  std::unordered_map<std::string, std::size_t> index;  // code -> row
};

// What the lobby shows of the player's clan.
struct ClanProfile {
  struct Member {
    std::string key;
    std::string nick;
    bool founder = false;
  };
  // A clan's members as shown, shared by every member's profile until the
  // clan or a member's nick changes.
  struct Roll {
    std::vector<Member> members;  // oldest first
  };

  bool member = false;  // the player belongs to a clan
  ClanRow clan;         // the player's clan, when `member`
  bool founder = false;
  std::size_t self = 0;  // the player's index in the members
  std::shared_ptr<const Roll> roll;
  std::shared_ptr<const ClanBoard> board;

  // {"member", "clan", "founder", "members": [{"nick", "founder", "self"}],
  // "board": the first ten clans}
  Value to_value() const;
};

}  // namespace velkor
