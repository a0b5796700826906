#pragma once

#include <utility>

#include "catalog/skill_record.h"

namespace velkor {

// A card at given stars, fork and temper rank: the card's record with the values
// of that growth step written in (`name` and `desc` stay the one-star texts).
// Its values are final: no star multiplier applies on top of them. The first
// heal of "Исцеляющий поток" on fork 1 also carries `second_heal`, and temper
// may add `hp_flat` to `stats`.
struct ForkedSkill : SkillRecord {
  ForkedSkill() = default;
  explicit ForkedSkill(SkillRecord record) : SkillRecord(std::move(record)) {}
};

}  // namespace velkor
