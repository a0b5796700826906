#pragma once

#include <map>
#include <string>
#include <string_view>

#include "arena/next_skill_state.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/rect2.h"

namespace velkor {

struct BattleEvent;
struct BattleSide;

// The small card under a hero panel that tells which of the hero's skills
// goes off next and how soon, with the ribbon of skills just cast. Ignores
// the mouse. The static operations serve the arena on their own.
class NextSkill : public engine::Control {
 public:
  static constexpr double GLOW_TIME = 0.68;  // a just-cast skill's time in the ribbon, s
  static constexpr engine::Rect2 ART{9, 7, 67, 46};

  NextSkill();
  std::string_view class_name() const override { return "NextSkill"; }

  // The side's next card, read from the simulation's side record.
  static NextSkillState capture(const BattleSide& side);
  // Which of the hero's own active cards a cast event is; "" for none.
  static std::string cast_id(const BattleSide& side, const BattleEvent& event);
  // The time-left text of a state.
  static std::string remaining(const NextSkillState& state);

  // Shows the card and updates the ribbon.
  void present(const NextSkillState& state, engine::Color accent, std::string_view who,
               const std::map<std::string, double>& casts, bool left, bool reduced, bool raised = false);

  const NextSkillState& info() const { return _info; }

 private:
  NextSkillState _info;
};

}  // namespace velkor
