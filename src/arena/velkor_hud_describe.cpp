// The summary of one ultimate for its notice card, the units it struck and
// the numbers the spell ribbons draw.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "arena/velkor_hud.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "battle/battle_side.h"

namespace velkor {

namespace {

struct Target {
  int uid = 0;
  bool alive = true;  // HP left after its earliest hit
};

// What the walk over an ultimate's events gathered.
struct Gathered {
  double loss = 0.0;
  double absorbed = 0.0;
  std::optional<double> hero_tally;
  std::optional<double> pet_tally;
  bool classified = false;
  int hits = 0;
  long long heal = 0;
  long long shield = 0;
  bool summoned = false;
  std::vector<int> heroes;
  std::vector<int> guards;
  std::vector<Target> targets;
  std::vector<std::string> debuffs;
};

template <typename T>
bool contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

Target* find_target(std::vector<Target>& targets, int uid) {
  for (Target& target : targets) {
    if (target.uid == uid) return &target;
  }
  return nullptr;
}

void take_damage(const BattleEvent& e, const BattleEngine* sim, Gathered& g) {
  g.loss += e.hp_loss;
  if (g.classified) {
    const BattleUnit* victim = sim->get_unit(e.uid);
    if (victim == nullptr) {
      g.classified = false;
    } else if (victim->is_hero) {
      g.hero_tally = g.hero_tally.value_or(0.0) + e.hp_loss;
      if (!contains(g.heroes, e.uid)) g.heroes.push_back(e.uid);
    } else {
      g.pet_tally = g.pet_tally.value_or(0.0) + e.hp_loss;
    }
  }
  g.absorbed += e.absorbed + e.guard_absorbed;
  if (e.guard_loss > 0) {
    g.loss += e.guard_loss;
    g.pet_tally = g.pet_tally.value_or(0.0) + e.guard_loss;
    if (!contains(g.guards, e.guard_uid)) g.guards.push_back(e.guard_uid);
  }
  const bool alive = !e.hp_after.has_value() || *e.hp_after > 0;
  // The walk runs backwards: a later-found hit is an earlier one.
  if (Target* known = find_target(g.targets, e.uid)) {
    known->alive = alive;
  } else {
    g.targets.push_back(Target{e.uid, alive});
  }
  ++g.hits;
}

Gathered gather(std::span<const BattleEvent> events, std::size_t index, const BattleSide& data,
                const BattleEngine* sim, std::vector<int>& recipients) {
  const BattleEvent& ult = events[index];
  Gathered g;
  g.classified = sim != nullptr;
  for (std::size_t i = index; i-- > 0;) {
    const BattleEvent& e = events[i];
    if (e.t == EventType::cast && e.is_ult && e.uid == ult.uid) break;
    if (e.time != ult.time || e.t == EventType::ult) break;
    switch (e.t) {
      case EventType::damage:
        if (e.side == ult.side && e.source_key == "_ult" && !e.dot) take_damage(e, sim, g);
        break;
      case EventType::heal:
      case EventType::shield:
        if (e.uid == ult.uid && e.source == ult.skill_name) {
          (e.t == EventType::heal ? g.heal : g.shield) += static_cast<long long>(e.amount);
        }
        break;
      case EventType::summon:
        if (e.side == ult.side && !e.returning) g.summoned = true;
        break;
      case EventType::debuff:
        if (!contains(g.debuffs, e.kind)) g.debuffs.push_back(e.kind);
        if (data.hero_id == "elowen" && e.kind == "poison" && !contains(recipients, e.uid)) {
          recipients.push_back(e.uid);
        }
        break;
      default:
        break;
    }
  }
  for (const Target& target : g.targets) {
    if (!contains(recipients, target.uid)) recipients.push_back(target.uid);
  }
  for (const int guard : g.guards) {
    if (find_target(g.targets, guard) == nullptr) g.targets.push_back(Target{guard, false});
  }
  return g;
}

std::string printed(const char* pattern, long long value) {
  std::array<char, 96> buffer{};
  std::snprintf(buffer.data(), buffer.size(), pattern, value);
  return std::string(buffer.data());
}

// "1,50": two decimals with a decimal comma.
std::string seconds_with_comma(double value) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.2f", value);
  std::string text(buffer.data());
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string target_name(const BattleEngine& sim, int uid) {
  const BattleUnit* unit = sim.get_unit(uid);
  if (unit == nullptr) return {};
  if (!unit->is_hero) return unit->name;
  if (unit->side < 0 || static_cast<std::size_t>(unit->side) >= sim.sides.size()) return {};
  return sim.sides[static_cast<std::size_t>(unit->side)].hero.name;
}

std::optional<std::string> damage_part(const Gathered& g, const BattleEngine* sim) {
  const int targets = static_cast<int>(g.targets.size());
  if (g.loss > 0) {
    if (g.classified && g.hero_tally && g.pet_tally) {
      const int heroes = static_cast<int>(g.heroes.size());
      return std::string(heroes == 1 ? "Герой" : "Герои")
          .append(" ")
          .append(VelkorHud::_loss(*g.hero_tally))
          .append("   ")
          .append(targets - heroes == 1 ? "Существо" : "Существа")
          .append(" ")
          .append(VelkorHud::_loss(*g.pet_tally));
    }
    if (g.classified && targets > 1) {
      return std::string(g.hero_tally ? "Герои  " : "Существа  ").append(VelkorHud::_loss(g.loss)).append(" HP");
    }
    if (targets > 1) {
      return printed("%lld ", targets)
          .append(targets < 5 ? "цели" : "целей")
          .append(printed("   \u2212%lld HP", std::max(1LL, VelkorHud::round_half_away(g.loss))));
    }
    std::string part = VelkorHud::_loss(g.loss).append(" HP");
    if (g.hits > 1) part.append(printed(" (%lld удара)", g.hits));
    if (sim != nullptr && targets == 1) {
      const std::string name = target_name(*sim, g.targets.front().uid);
      if (!name.empty()) part = std::string(name).append("  ").append(part);
    }
    return part;
  }
  if (g.absorbed > 0) return printed("В щит %lld", std::max(1LL, VelkorHud::round_half_away(g.absorbed)));
  return std::nullopt;
}

struct StatusWord {
  std::string_view kind;
  std::string_view text;
  bool timed;
};
constexpr std::array<StatusWord, 5> STATUS_WORDS = {{{"burn", "Поджог", true},
                                                     {"poison", "Яд", true},
                                                     {"freeze", "Заморозка", false},
                                                     {"stun", "Оглушение", false},
                                                     {"slow", "Замедление", false}}};

void add_once(std::vector<std::string>& parts, std::string text) {
  if (!contains(parts, text)) parts.push_back(std::move(text));
}

std::vector<std::string> action_parts(const Gathered& g, const BattleSide& data) {
  std::vector<std::string> parts;
  const bool struck_alive =
      std::any_of(g.targets.begin(), g.targets.end(), [](const Target& t) { return t.alive; });
  const bool cooled_card = std::any_of(data.actives.begin(), data.actives.end(),
                                       [](const BattleCard& card) { return !card.mana_trigger; });
  for (const ActionRecord& action : data.ult_entry.actions) {
    const std::string kind = action.type == "status" ? (action.status.empty() ? "burn" : action.status) : action.type;
    for (const StatusWord& word : STATUS_WORDS) {
      if (kind != word.kind || !contains(g.debuffs, kind)) continue;
      std::string text(word.text);
      if (word.timed) text.append(printed(" %lld с", VelkorHud::round_half_away(action.duration.value_or(0.0))));
      add_once(parts, std::move(text));
    }
    if (kind == "delay_attack" && g.loss + g.absorbed > 0 && struck_alive) {
      parts.push_back(std::string("Атака позже на ").append(seconds_with_comma(action.amount.value_or(0.0))).append(" с"));
    } else if (kind == "summon" && g.summoned) {
      parts.emplace_back("Призван дух");
    } else if (kind == "rewind" && cooled_card) {
      add_once(parts, printed("Перезарядка до \u2212%lld с", static_cast<long long>(action.seconds.value_or(0.0))));
    }
  }
  if (g.heal > 0) parts.push_back(printed("Лечение +%lld", g.heal));
  if (g.shield > 0) parts.push_back(printed("Щит +%lld", g.shield));
  return parts;
}

void fill_breakdown(const Gathered& g, const BattleEngine& sim, std::vector<std::string> extra,
                    UltBreakdown& breakdown) {
  breakdown.heroes.clear();
  for (const int uid : g.heroes) {
    if (const BattleUnit* unit = sim.get_unit(uid)) breakdown.heroes.push_back(unit->side);
  }
  breakdown.pets = static_cast<int>(g.targets.size()) - static_cast<int>(g.heroes.size());
  breakdown.hero_loss = g.hero_tally.value_or(0.0);
  breakdown.pet_loss = g.pet_tally.value_or(0.0);
  breakdown.absorbed = g.absorbed;
  breakdown.hits = g.hits;
  breakdown.heal = static_cast<int>(g.heal);
  breakdown.shield = static_cast<int>(g.shield);
  breakdown.extra = std::move(extra);
}

}  // namespace

std::string VelkorHud::describe(std::span<const BattleEvent> events, std::size_t index, const BattleSide& data,
                                const BattleEngine* sim, std::vector<int>& recipients, UltBreakdown& breakdown) {
  if (index >= events.size()) return "Без прямого урона";
  const Gathered g = gather(events, index, data, sim, recipients);
  const std::optional<std::string> first = damage_part(g, sim);
  std::vector<std::string> extra = action_parts(g, data);
  if (sim != nullptr && g.classified) fill_breakdown(g, *sim, extra, breakdown);
  if (!first && extra.empty()) return "Без прямого урона";
  std::string text = first.value_or(std::string());
  for (const std::string& part : extra) {
    if (!text.empty()) text.append(SEPARATOR);
    text.append(part);
  }
  return text;
}

}  // namespace velkor
