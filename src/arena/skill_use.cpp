#include "arena/skill_use.h"

namespace velkor {

SkillUse::SkillUse() {
  set_mouse_filter(MouseFilter::ignore);
  set_visible(false);
}

SkillUseRecord SkillUse::describe(std::span<const BattleEvent> /*events*/, std::size_t /*index*/,
                                  const BattleEngine& /*engine*/) {
  return {};  // the summary of a cast comes with the card
}

void SkillUse::take(const SkillUseRecord& /*item*/) {}

void SkillUse::advance(double delta) {
  if (_info.empty()) return;
  _age += delta;
  if (_age >= DURATION) clear();
}

void SkillUse::clear() {
  _info = {};
  _age = 0.0;
  set_visible(false);
}

}  // namespace velkor
