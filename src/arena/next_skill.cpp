#include "arena/next_skill.h"

namespace velkor {

NextSkill::NextSkill() {
  set_mouse_filter(MouseFilter::ignore);
}

NextSkillState NextSkill::capture(const BattleSide& /*side*/) {
  return {};  // the card's reading of the side comes with the card
}

std::string NextSkill::cast_id(const BattleSide& /*side*/, const BattleEvent& /*event*/) {
  return {};
}

std::string NextSkill::remaining(const NextSkillState& /*state*/) {
  return {};
}

void NextSkill::present(const NextSkillState& state, engine::Color /*accent*/, std::string_view /*who*/,
                        const std::map<std::string, double>& /*casts*/, bool /*left*/, bool /*reduced*/,
                        bool /*raised*/) {
  _info = state;
}

}  // namespace velkor
