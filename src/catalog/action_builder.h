/*
 * Collects the fields of one ActionRecord through chained calls that start from act(), and copies
 * the finished record out on conversion. Each setter changes the one held record and returns the
 * same builder, so calls may come in any order and a repeated one overwrites. A field that is not
 * named stays unset, which leaves the record's own defaults to answer for it.
 */
#pragma once

#include <string>
#include <utility>

#include "catalog/action_record.h"

namespace velkor {

// Writes the catalog's action tables tersely: act("damage").amount(28).to("enemy").
class ActionBuilder {
 public:
  explicit ActionBuilder(std::string type) { _action.type = std::move(type); }

  // Left out, the target stays empty, which the record reads as "self".
  ActionBuilder& to(std::string target) { return _text(_action.target, std::move(target)); }
  ActionBuilder& amount(double v) { return _real(_action.amount, v); }
  ActionBuilder& percent_max(double v) { return _real(_action.percent_max, v); }
  ActionBuilder& dps(double v) { return _real(_action.dps, v); }
  ActionBuilder& duration(double v) { return _real(_action.duration, v); }
  ActionBuilder& status(std::string v) { return _text(_action.status, std::move(v)); }
  ActionBuilder& stat(std::string v) { return _text(_action.stat, std::move(v)); }
  ActionBuilder& value(double v) { return _real(_action.value, v); }
  // Flags can only be switched on here; one not named stays unset, which is distinct from false.
  ActionBuilder& refresh() { return _flag(_action.refresh); }
  ActionBuilder& once() { return _flag(_action.once); }
  ActionBuilder& requires_poison() { return _flag(_action.requires_poison); }
  ActionBuilder& bonus(double v) { return _real(_action.bonus, v); }
  ActionBuilder& threshold(double v) { return _real(_action.threshold, v); }
  // Stored as given; the limits apply on reading, so jumps(9) is kept as 9 and jumps_or_default()
  // answers 5.
  ActionBuilder& jumps(int v) {
    _action.jumps = v;
    return *this;
  }
  ActionBuilder& count(int v) {
    _action.count = v;
    return *this;
  }
  ActionBuilder& hp(double v) { return _real(_action.hp, v); }
  ActionBuilder& attack(double v) { return _real(_action.attack, v); }
  ActionBuilder& name(std::string v) { return _text(_action.name, std::move(v)); }
  ActionBuilder& seconds(double v) { return _real(_action.seconds, v); }
  ActionBuilder& once_per_cast() { return _flag(_action.once_per_cast); }
  ActionBuilder& crit_bonus(double v) { return _real(_action.crit_bonus, v); }
  ActionBuilder& guaranteed_crit() { return _flag(_action.guaranteed_crit); }
  ActionBuilder& low_hp_bonus(double v) { return _real(_action.low_hp_bonus, v); }
  ActionBuilder& burn_bonus(double v) { return _real(_action.burn_bonus, v); }
  ActionBuilder& slow_bonus(double v) { return _real(_action.slow_bonus, v); }
  ActionBuilder& companion_bonus(double v) { return _real(_action.companion_bonus, v); }
  ActionBuilder& creature_bonus(double v) { return _real(_action.creature_bonus, v); }
  ActionBuilder& summon_bonus(double v) { return _real(_action.summon_bonus, v); }
  ActionBuilder& poison_bonus(double v) { return _real(_action.poison_bonus, v); }

  // Copies the record, so it outlives the temporary that act() returns. The setters hand back a
  // reference to that temporary: convert within the same expression, as a reference kept longer
  // dangles.
  operator ActionRecord() const { return _action; }  // NOLINT: the builder stands for its record

 private:
  ActionBuilder& _real(std::optional<double>& field, double v) {
    field = v;
    return *this;
  }
  ActionBuilder& _text(std::string& field, std::string v) {
    field = std::move(v);
    return *this;
  }
  ActionBuilder& _flag(std::optional<bool>& field) {
    field = true;
    return *this;
  }

  ActionRecord _action;
};

inline ActionBuilder act(std::string type) {
  return ActionBuilder(std::move(type));
}

}  // namespace velkor
