// The summary of one ultimate for its notice card, the units it struck and
// the numbers the spell ribbons draw.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <tuple>

#include "arena/velkor_hud.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "battle/battle_side.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

// One unit struck. Guards that took part of a hit are added after the walk with `alive` false, so
// they count as targets but do not by themselves allow an attack-delay part.
struct Target {
  int uid = 0;
  bool alive = true;  // HP left after its earliest hit
};

// What the walk over an ultimate's events gathered. Its lists point into
// the batch being described and keep their room from ultimate to ultimate.
struct Gathered {
  double loss = 0.0;
  double absorbed = 0.0;
  // Unset differs from zero: a hero whose shield took the whole hit still sets this to 0, and the
  // damage part then names heroes and creatures separately.
  std::optional<double> hero_tally;
  std::optional<double> pet_tally;
  // True while an engine is given and has known every victim so far. Once false, the two tallies
  // above are incomplete, so readers test this flag first.
  bool classified = false;
  int hits = 0;
  long long heal = 0;
  long long shield = 0;
  bool summoned = false;
  std::vector<int> heroes;
  std::vector<int> guards;
  std::vector<Target> targets;
  std::vector<std::string_view> debuffs;

  // Room for `units` in every list.
  void keep_room(std::size_t units) {
    heroes.reserve(units);
    guards.reserve(units);
    targets.reserve(units);
    debuffs.reserve(units);
  }

  void reset(bool with_sim) {
    loss = absorbed = 0.0;
    hero_tally.reset();
    pet_tally.reset();
    classified = with_sim;
    hits = 0;
    heal = shield = 0;
    summoned = false;
    heroes.clear();
    guards.clear();
    targets.clear();
    debuffs.clear();
  }
};

// The text parts after the damage part, each written over a kept text.
class PartList {
 public:
  void clear() { _used = 0; }
  // Room for `parts` parts of up to `bytes` each.
  void keep_room(std::size_t parts, std::size_t bytes) {
    // The list only grows here, so texts that already have room keep it; the count of parts in use
    // is untouched.
    if (_texts.size() < parts) _texts.resize(parts);
    for (std::string& text : _texts) text.reserve(bytes);
  }
  std::size_t size() const { return _used; }
  bool empty() const { return _used == 0; }
  std::string_view operator[](std::size_t index) const { return _texts[index]; }
  // A new empty part at the end.
  std::string& add() {
    // The reference returned holds until the next `add`, since growing the list may move the
    // texts. Slots left over from an earlier summary are cleared but keep their buffers.
    if (_used == _texts.size()) _texts.emplace_back();
    std::string& text = _texts[_used++];
    text.clear();
    return text;
  }
  // Drops the last part when an earlier one says the same.
  void keep_once() {
    if (_used == 0) return;
    // Whole texts are compared, so two burns of 3 s merge while burns of 3 s and 5 s both stay.
    // The dropped slot remains in the list for the next `add`.
    const std::string_view last = _texts[_used - 1];
    for (std::size_t i = 0; i + 1 < _used; ++i) {
      if (_texts[i] == last) {
        --_used;
        return;
      }
    }
  }

 private:
  std::vector<std::string> _texts;
  std::size_t _used = 0;
};

// What describing an ultimate works in, kept from call to call so that
// describing one reuses its room.
struct SummaryScratch {
  Gathered gathered;
  PartList extra;
};

SummaryScratch& summary_scratch() {
  // One scratch per thread: threads may describe at the same time, but room kept on one thread
  // does not serve another. A second description on the same thread overwrites the first one's
  // contents.
  thread_local SummaryScratch scratch;
  return scratch;
}

template <typename T, typename V>
bool contains(const std::vector<T>& list, const V& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

Target* find_target(std::vector<Target>& targets, int uid) {
  for (Target& target : targets) {
    if (target.uid == uid) return &target;
  }
  return nullptr;
}

// Adds one hit to the sums. A hit of 120 on a hero whose guard loses 30 gives loss 150, hero tally
// 120 and pet tally 30, with the guard's uid noted apart from the victim's.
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
  // A hit that reports no remaining HP counts its victim as alive.
  const bool alive = !e.hp_after.has_value() || *e.hp_after > 0;
  // The walk runs backwards: a later-found hit is an earlier one.
  if (Target* known = find_target(g.targets, e.uid)) {
    known->alive = alive;
  } else {
    g.targets.push_back(Target{e.uid, alive});
  }
  ++g.hits;
}

// Collects what belongs to the ultimate by walking back from its event through the events of the
// same moment. `recipients` is appended to without being cleared, so uids the caller left there
// stay and are not added twice.
void gather(Gathered& g, std::span<const BattleEvent> events, std::size_t index, const BattleSide& data,
            const BattleEngine* sim, std::vector<int>& recipients) {
  const BattleEvent& ult = events[index];
  g.reset(sim != nullptr);
  // The index is tested before it is decremented, so an ultimate at index 0 walks nothing and the
  // unsigned counter does not wrap inside the body.
  for (std::size_t i = index; i-- > 0;) {
    const BattleEvent& e = events[i];
    // The caster's own ultimate cast opens the span. Should it not turn up, the next test ends the
    // walk at another moment or at another ultimate, so their hits are not counted here.
    if (e.t == EventType::cast && e.is_ult && e.uid == ult.uid) break;
    if (e.time != ult.time || e.t == EventType::ult) break;
    switch (e.t) {
      case EventType::damage:
        // Damage over time is left out, as is damage from the other side or from another source
        // within the same moment.
        if (e.side == ult.side && e.source_key == "_ult" && !e.dot) take_damage(e, sim, g);
        break;
      case EventType::heal:
      case EventType::shield:
        // Only healing and shields credited to the caster under the ultimate's name count. Each
        // amount loses its fraction before summing: two heals of 10.7 give 20.
        if (e.uid == ult.uid && e.source == ult.skill_name) {
          (e.t == EventType::heal ? g.heal : g.shield) += static_cast<long long>(e.amount);
        }
        break;
      case EventType::summon:
        if (e.side == ult.side && !e.returning) g.summoned = true;
        break;
      case EventType::debuff:
        if (!contains(g.debuffs, e.kind)) g.debuffs.push_back(e.kind);
        // For this hero, poisoned units are recipients even when no direct damage reached them.
        // They are added during the walk, ahead of the damaged units below.
        if (data.hero_id == "elowen" && e.kind == "poison" && !contains(recipients, e.uid)) {
          recipients.push_back(e.uid);
        }
        break;
      default:
        break;
    }
  }
  // This must run before the guards join the targets: a guard that only took over part of a hit is
  // counted as a target but is not a recipient.
  for (const Target& target : g.targets) {
    if (!contains(recipients, target.uid)) recipients.push_back(target.uid);
  }
  for (const int guard : g.guards) {
    if (find_target(g.targets, guard) == nullptr) g.targets.push_back(Target{guard, false});
  }
}

// `pattern` must hold exactly one %lld; the parameter's type widens int arguments to match it. The
// clamp turns a failed print into nothing and cuts a longer one to 95 bytes.
void append_printed(std::string& out, const char* pattern, long long value) {
  std::array<char, 96> buffer{};
  const int written = std::snprintf(buffer.data(), buffer.size(), pattern, value);
  out.append(buffer.data(), static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(buffer.size()) - 1)));
}

// "1,50": two decimals with a decimal comma.
void append_seconds_with_comma(std::string& out, double value) {
  std::array<char, 64> buffer{};
  const int written = std::snprintf(buffer.data(), buffer.size(), "%.2f", value);
  const std::size_t start = out.size();
  out.append(buffer.data(), static_cast<std::size_t>(std::clamp(written, 0, static_cast<int>(buffer.size()) - 1)));
  // Replacing starts at the old end, so dots already in the text, such as those in a name, are
  // kept.
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', ',');
}

// The view points into the engine's own data. A hero's name comes from its side's record, a
// creature's from the unit; an unknown uid or a side out of range gives an empty view, and the
// caller then writes no name.
std::string_view target_name(const BattleEngine& sim, int uid) {
  const BattleUnit* unit = sim.get_unit(uid);
  if (unit == nullptr) return {};
  if (!unit->is_hero) return unit->name;
  if (unit->side < 0 || static_cast<std::size_t>(unit->side) >= sim.sides.size()) return {};
  return sim.sides[static_cast<std::size_t>(unit->side)].hero.name;
}

// Appends the damage part to `out`; false when there is none.
bool write_damage_part(std::string& out, const Gathered& g, const BattleEngine* sim) {
  const int targets = static_cast<int>(g.targets.size());
  if (g.loss > 0) {
    // Both groups were struck. With one hero and three targets in all, the text reads "Герой", the
    // hero loss, then "Существа" and the creatures' loss, as 3 - 1 is 2.
    if (g.classified && g.hero_tally && g.pet_tally) {
      const int heroes = static_cast<int>(g.heroes.size());
      out.append(heroes == 1 ? "Герой" : "Герои")
          .append(" ")
          .append(VelkorHud::_loss(*g.hero_tally))
          .append("   ")
          .append(targets - heroes == 1 ? "Существо" : "Существа")
          .append(" ")
          .append(VelkorHud::_loss(*g.pet_tally));
      return true;
    }
    // Only one tally can be set here, so whether the hero tally exists tells which group was
    // struck.
    if (g.classified && targets > 1) {
      out.append(g.hero_tally ? "Герои  " : "Существа  ").append(VelkorHud::_loss(g.loss)).append(" HP");
      return true;
    }
    // Reached when the victims could not be sorted into heroes and creatures. Three targets losing
    // 0.4 in total read "3 цели   −1 HP": the loss rounds to 0 and is raised to 1.
    if (targets > 1) {
      append_printed(out, "%lld ", targets);
      out.append(targets < 5 ? "цели" : "целей");
      append_printed(out, "   \u2212%lld HP", std::max(1LL, VelkorHud::round_half_away(g.loss)));
      return true;
    }
    if (sim != nullptr && targets == 1) {
      const std::string_view name = target_name(*sim, g.targets.front().uid);
      if (!name.empty()) out.append(name).append("  ");
    }
    out.append(VelkorHud::_loss(g.loss)).append(" HP");
    if (g.hits > 1) append_printed(out, " (%lld удара)", g.hits);
    return true;
  }
  // Shield damage is written only when no HP was lost; otherwise it reaches the reader through the
  // breakdown alone.
  if (g.absorbed > 0) {
    append_printed(out, "В щит %lld", std::max(1LL, VelkorHud::round_half_away(g.absorbed)));
    return true;
  }
  return false;
}

// A status by its key and its displayed word; `timed` ones are followed by their duration in whole
// seconds.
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

// The kind an action of an ultimate counts as: its type, or for a status
// its status (a burn when it names none).
std::string_view action_kind(const ActionRecord& action) {
  if (action.type != "status") return action.type;
  // Both branches are made views on purpose: mixing the literal with the string would create a
  // temporary string and return a view of freed memory.
  return action.status.empty() ? std::string_view("burn") : std::string_view(action.status);
}

// Writes parts in the order of the ultimate's actions, then healing, then shield. An action
// describes what could happen; most kinds are written only if the walk found that it did.
void write_action_parts(PartList& parts, const Gathered& g, const BattleSide& data) {
  parts.clear();
  const bool struck_alive =
      std::any_of(g.targets.begin(), g.targets.end(), [](const Target& t) { return t.alive; });
  // A rewind is mentioned only if the side has at least one card that is not triggered by mana.
  const bool cooled_card = std::any_of(data.actives.begin(), data.actives.end(),
                                       [](const BattleCard& card) { return !card.mana_trigger; });
  for (const ActionRecord& action : data.ult_entry.actions) {
    const std::string_view kind = action_kind(action);
    for (const StatusWord& word : STATUS_WORDS) {
      // The status must also have been seen among the gathered debuffs, so an action whose status
      // did not land adds nothing.
      if (kind != word.kind || !contains(g.debuffs, kind)) continue;
      std::string& text = parts.add();
      text.append(word.text);
      if (word.timed) append_printed(text, " %lld с", VelkorHud::round_half_away(action.duration.value_or(0.0)));
      parts.keep_once();
    }
    // A hit fully taken by a shield is enough, but some struck unit must have survived its
    // earliest hit.
    if (kind == "delay_attack" && g.loss + g.absorbed > 0 && struck_alive) {
      std::string& text = parts.add();
      text.append("Атака позже на ");
      append_seconds_with_comma(text, action.amount.value_or(0.0));
      text.append(" с");
    } else if (kind == "summon" && g.summoned) {
      parts.add().append("Призван дух");
    } else if (kind == "rewind" && cooled_card) {
      // The fraction is dropped, not rounded: 2.9 s is shown as 2.
      const auto seconds = static_cast<long long>(action.seconds.value_or(0.0));
      append_printed(parts.add(), "Перезарядка до \u2212%lld с", seconds);
      parts.keep_once();
    }
  }
  if (g.heal > 0) append_printed(parts.add(), "Лечение +%lld", g.heal);
  if (g.shield > 0) append_printed(parts.add(), "Щит +%lld", g.shield);
}

// Call it only while the gathered data is classified and not yet reset. `heroes` receives side
// indexes, not uids, and `pets` is every target that is not a hero, guards included.
void fill_breakdown(const Gathered& g, const BattleEngine& sim, const PartList& extra, UltBreakdown& breakdown) {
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
  breakdown.extra.resize(extra.size());
  for (std::size_t i = 0; i < extra.size(); ++i) breakdown.extra[i].assign(extra[i]);
}

}  // namespace

std::string VelkorHud::describe(std::span<const BattleEvent> events, std::size_t index, const BattleSide& data,
                                const BattleEngine* sim, std::vector<int>& recipients, UltBreakdown& breakdown) {
  std::string text;
  describe_into(text, events, index, data, sim, recipients, breakdown);
  return text;
}

void VelkorHud::describe_into(std::string& text, std::span<const BattleEvent> events, std::size_t index,
                              const BattleSide& data, const BattleEngine* sim, std::vector<int>& recipients,
                              UltBreakdown& breakdown) {
  text.clear();
  // An index past the end leaves `recipients` and `breakdown` as the caller passed them.
  if (index >= events.size()) {
    text.assign("Без прямого урона");
    return;
  }
  Gathered& g = summary_scratch().gathered;
  PartList& extra = summary_scratch().extra;
  gather(g, events, index, data, sim, recipients);
  const bool first = write_damage_part(text, g, sim);
  write_action_parts(extra, g, data);
  // Without an engine, or after an unknown victim, the breakdown keeps its former contents, so the
  // caller must not take it for this ultimate's.
  if (sim != nullptr && g.classified) fill_breakdown(g, *sim, extra, breakdown);
  g.reset(false);  // the debuffs point into this batch
  if (!first && extra.empty()) {
    text.assign("Без прямого урона");
    return;
  }
  for (std::size_t i = 0; i < extra.size(); ++i) {
    // No separator is written before the first part when there is no damage part.
    if (!text.empty()) text.append(SEPARATOR);
    text.append(extra[i]);
  }
}

// Mirrors the texts of write_action_parts with the numbers taken out, leaving the unit and the
// decimal comma as words of their own. Change the two together, or a summary will meet words not
// readied.
std::string_view VelkorHud::action_words(const ActionRecord& action) {
  const std::string_view kind = action_kind(action);
  // Burn and poison are the only timed statuses; another one in the table would need its own
  // branch here, as it would otherwise get the poison words.
  for (const StatusWord& word : STATUS_WORDS)
    if (kind == word.kind) return word.timed ? (kind == "burn" ? "Поджог с" : "Яд с") : word.text;
  if (kind == "delay_attack") return "Атака позже на , с";
  if (kind == "summon") return "Призван дух";
  if (kind == "rewind") return "Перезарядка до \u2212 с";
  return {};
}

void VelkorHud::cache_summary_words(const BattleEngine& sim, int px) {
  keep_summary_room(sim);
  cache_label_words(SUMMARY_WORDS, px);
  for (const BattleSide& side : sim.sides) {
    for (const ActionRecord& action : side.ult_entry.actions) cache_label_words(action_words(action), px);
    cache_label_words(side.hero.name, px);
    cache_label_words(GameDatabase::familiar(side.hero_id).name, px);
  }
  // The griffin's summons take its familiar's name.
  cache_label_words(GameDatabase::familiar("aurea").name, px);
  // The unit list may hold null entries, which are skipped.
  for (const BattleUnit* unit : sim.units)
    if (unit) cache_label_words(unit->name, px);
}

std::size_t VelkorHud::struck_room(const BattleEngine& sim) {
  // A side fields its hero and a unit in each summon slot (the slot list's
  // first entry stands for the hero); one moment may also strike a summon
  // that falls and the one called into its slot: twice that.
  return 2 * sim.sides.size() * std::tuple_size_v<decltype(BattleSide::summon_slots)>;
}

// Prepares the calling thread's scratch only, so call it on the thread that will describe the
// ultimates.
void VelkorHud::keep_summary_room(const BattleEngine& sim) {
  const std::size_t units = struck_room(sim);
  // A part for each of the ultimate's actions, and its heal's and shield's.
  std::size_t parts = 2;
  // Each action writes at most one part, so sides with three and one actions need 3 + 2 = 5 texts;
  // the scratch serves both sides and takes the larger.
  for (const BattleSide& side : sim.sides) parts = std::max(parts, side.ult_entry.actions.size() + 2);
  SummaryScratch& scratch = summary_scratch();
  scratch.gathered.keep_room(units);
  scratch.extra.keep_room(parts, SUMMARY_PART_ROOM);
}

}  // namespace velkor
