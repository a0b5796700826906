#pragma once

#include <map>
#include <string>

#include "shop/ports/skill_guide_port.h"

namespace velkor {

// Card advice with canned answers: one recommended slot, school tips by
// slot, and the same role and effect lines for every card.
class FakeSkillGuide : public SkillGuidePort {
 public:
  int recommended(const GameSession& /*session*/, const ComboRoute& /*plan*/) const override { return recommend; }
  std::string tip(const GameSession& /*session*/, int slot) const override {
    const auto found = tips.find(slot);
    return found == tips.end() ? std::string() : found->second;
  }
  Summary summary(const std::string& /*skill_id*/) const override { return {"Урон по одной цели", "Бьёт огнём."}; }
  std::string detail(const std::string& skill_id, int star, int /*branch*/) const override {
    return "Эффект " + skill_id + "\n★" + std::to_string(star);
  }
  std::string bonus(const std::string& school, int tier) const override {
    return "Бонус " + school + " " + std::to_string(tier);
  }

  int recommend = -1;
  std::map<int, std::string> tips;
};

}  // namespace velkor
