#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arena/skill_use_record.h"
#include "arena/ult_breakdown.h"
#include "arena/ult_trace.h"
#include "battle/battle_event.h"

namespace velkor {

// A battle event as the view shows it: the engine's record plus what the
// view worked out when it took the batch in.
struct ArenaEvent : BattleEvent {
  ArenaEvent() = default;
  explicit ArenaEvent(const BattleEvent& event) : BattleEvent(event) {}

  bool miss = false;                        // an attack its target dodged
  SkillUseRecord skill_use;  // a watched side's cast; empty when none
  // An ultimate: what it did, who it struck, its cinematic trace.
  UltBreakdown breakdown;
  std::string effect;
  std::vector<int> recipients;
  UltTrace trace;
};

}  // namespace velkor
