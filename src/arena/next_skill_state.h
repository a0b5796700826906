#pragma once

#include <functional>
#include <map>
#include <string>

namespace velkor {

// What the next-skill card shows of a side: the card that goes off next and
// how soon. Empty (no id, not waiting) when there is nothing to show.
struct NextSkillState {
  bool waiting = false;  // the lich card is ready but every summon slot is taken
  std::string id;        // skill id of the card shown
  int ticks = 0;         // simulation steps until it can go off; -1 for a ritual still charging
  bool ritual = false;
  int charge = 0;       // the side's ritual charge, rounded down
  std::string control;  // the hero's control type while controlled, else ""

  bool empty() const { return id.empty() && !waiting; }
  friend bool operator==(const NextSkillState&, const NextSkillState&) = default;
};

// Card id -> seconds since the hero cast it, for the ribbon of skills just cast.
using SkillCastGlows = std::map<std::string, double, std::less<>>;

}  // namespace velkor
