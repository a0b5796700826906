#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "arena/skill_use_record.h"
#include "engine/control.h"

namespace velkor {

class BattleEngine;
struct BattleEvent;

// The card that shows, beside the next-skill card, what the watched hero's
// card just did, for up to DURATION seconds. Ignores the mouse.
class SkillUse : public engine::Control {
 public:
  static constexpr double DURATION = 1.85;
  static constexpr double FADE = 0.28;
  static constexpr double HOLD = 0.78;  // an active card holds against a newer cast

  SkillUse();
  std::string_view class_name() const override { return "SkillUse"; }

  // The record of the cast at `index` of a batch; empty when there is none.
  static SkillUseRecord describe(std::span<const BattleEvent> events, std::size_t index,
                                 const BattleEngine& engine);

  // Shows a record unless the card on show holds.
  void take(const SkillUseRecord& item);
  // Ages the card; clears it at DURATION.
  void advance(double delta);
  // Forgets the record and hides the card.
  void clear();

  const SkillUseRecord& info() const { return _info; }
  double age() const { return _age; }

 private:
  SkillUseRecord _info;
  double _age = 0.0;
};

}  // namespace velkor
