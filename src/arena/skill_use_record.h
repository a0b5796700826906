#pragma once

#include <string>

namespace velkor {

// One use of the watched hero's card: what the skill-use card shows. Empty
// (no id) when there is nothing to show.
struct SkillUseRecord {
  std::string id;
  int uid = 0;  // the caster, the side's hero
  std::string name;
  std::string effect;  // the summary line
  int side = 0;
  bool passive = false;
  double stamp = 0.0;  // the cast's simulation time
  std::string school;

  bool empty() const { return id.empty(); }
  // Back to an empty record; the texts keep their room.
  void clear() {
    id.clear();
    uid = 0;
    name.clear();
    effect.clear();
    side = 0;
    passive = false;
    stamp = 0.0;
    school.clear();
  }
  friend bool operator==(const SkillUseRecord&, const SkillUseRecord&) = default;
};

}  // namespace velkor
