/*
 * Builds the table of a card's growth over four states and the summary of its next temper rank.
 * describe() copies the seat, has _column() compute each state, lines the cells up into rows, then
 * filters, reorders and annotates them. temper_gain() starts from the ForkPaths preview and
 * compares two neighbouring ranks, either through the hero's maximum HP or cell by cell. The row
 * helpers rely on cells keeping the same position from column to column, and the column order is
 * shared by several index calculations.
 */
#include "guide/card_growth.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

// The four columns: one star, two stars, three stars on path 1 and on path 2.
struct ColumnState {
  int star;
  int branch;
};
// The order is relied on elsewhere: describe() maps star and branch to a position here, and
// temper_health_row() writes path 1 and path 2 into positions 2 and 3.
constexpr std::array<ColumnState, 4> COLUMNS{{{1, 0}, {2, 0}, {3, 1}, {3, 2}}};

// Besides being shown, this text is compared with the preview's label in temper_gain() to choose
// the HP calculation, so it must match that label exactly.
constexpr std::string_view HERO_HEALTH = "Здоровье героя";
constexpr std::string_view TEMPER_HEALTH = "Здоровье от заточки";
constexpr std::string_view ARROW = " → ";

// Replaces only the first "%s"; a pattern without one comes back unchanged.
std::string fill(std::string_view pattern, std::string_view value) {
  std::string text(pattern);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// Rows aligned by position: the first column makes the rows, every column
// writes its value into the row at the same place.
std::vector<GrowthRow> align(const std::array<CardGrowth::Column, 4>& columns) {
  std::vector<GrowthRow> rows;
  for (const GrowthCell& cell : columns[0]) {
    GrowthRow row;
    row.label = cell.label;
    row.total = cell.total;
    row.optional = cell.optional;
    rows.push_back(std::move(row));
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // Cells beyond the first column's length have no row and are left out; a shorter column leaves
    // its place in the remaining rows unset.
    for (std::size_t i = 0; i < columns[c].size() && i < rows.size(); ++i) {
      const GrowthCell& cell = columns[c][i];
      GrowthRow& row = rows[i];
      row.values[c] = cell.value;
      // When the columns name their totals differently, no single name fits the row, so it takes
      // the general "total damage" label.
      if (cell.total && cell.label != row.label) row.label = "Всего урона";
      if (cell.wave_line) row.wave_line = cell.wave_line;
    }
  }
  return rows;
}

// Only rows marked optional can go, and only when all four values are the same text; a constant
// row that is not optional stays.
void drop_equal_optional_rows(std::vector<GrowthRow>& rows) {
  std::erase_if(rows, [](const GrowthRow& row) {
    return row.optional && std::all_of(row.values.begin(), row.values.end(),
                                       [&row](const std::string& value) { return value == row.values[0]; });
  });
}

// The first row that changes from one to two stars leads the table.
void lead_with_change(std::vector<GrowthRow>& rows) {
  const auto changing =
      std::find_if(rows.begin(), rows.end(), [](const GrowthRow& row) { return row.values[0] != row.values[1]; });
  // Rotating this one-row range moves the row to the front and keeps the order of the others: A,
  // B, C with C changing becomes C, A, B. Without a changing row the order stays.
  if (changing != rows.end()) std::rotate(rows.begin(), changing, changing + 1);
}

void temper_health_row(std::vector<GrowthRow>& rows, std::string_view id, int64_t temper) {
  if (temper <= 0) return;
  std::array<int64_t, 2> health{};
  // The flat HP depends on the path, so both three-star paths are computed at the card's current
  // rank. A path without it keeps its dash, and the row is left out if neither has any.
  for (int path = 1; path <= 2; ++path) {
    const double flat = ForkPaths::skill(id, 3, path, temper).stats.get(ForkPaths::HP_FLAT);
    health[static_cast<std::size_t>(path - 1)] = std::llround(flat);
  }
  if (health[0] <= 0 && health[1] <= 0) return;
  GrowthRow row;
  row.label = std::string(TEMPER_HEALTH);
  row.values = {"—", "—", "—", "—"};
  for (std::size_t i = 0; i < health.size(); ++i) {
    if (health[i] > 0) row.values[2 + i] = std::string("+").append(std::to_string(health[i]));
  }
  rows.push_back(std::move(row));
}

std::string table_note(const SkillRecord& skill, const std::vector<GrowthRow>& rows, bool dropped) {
  // These labels mark figures that belong to a single trigger, so the general sentence replaces
  // the note derived from the card's actions. Rows already dropped as equal no longer count here.
  const bool per_trigger = std::any_of(rows.begin(), rows.end(), [](const GrowthRow& row) {
    return row.label == "Длительность" || row.label == "Шанс эффекта";
  });
  std::string note = per_trigger ? "Значения за одно срабатывание до защиты и критов." : CardGrowth::_note(skill);
  if (dropped) note.insert(0, "До выбора замены — без сборки. ");
  return note;
}

double hero_health(const Participant& copy, std::span<const std::string> schools) {
  const std::unique_ptr<BattleEngine> engine = HeroStats::_setup(copy, schools);
  // The unit is a raw pointer taken from the engine's side, so its HP is read while `engine` is
  // still alive. A side without a hero counts as 0 HP.
  const BattleUnit* hero = engine->sides[0].hero_unit;
  return hero != nullptr ? hero->max_hp : 0.0;
}

// The hero's maximum HP at the current rank and the next, the card's entry set to each.
TemperGain health_gain(TemperGain gain, Participant copy, std::span<const std::string> schools,
                       const BuildEntry& entry) {
  // The iterator points into the by-value `copy`, so changing the rank below never touches the
  // caller's seat.
  const auto owned = std::find_if(copy.build.begin(), copy.build.end(),
                                  [&entry](const BuildEntry& item) { return item.id == entry.id; });
  std::array<double, 2> health{};
  // For an entry at rank 2 the side is built at ranks 2 and 3. Measuring the whole hero each time
  // lets whatever else affects maximum HP count in both numbers.
  for (int64_t step = 0; step < 2; ++step) {
    if (owned != copy.build.end()) owned->temper = entry.temper + step;
    health[static_cast<std::size_t>(step)] = hero_health(copy, schools);
  }
  gain.label = std::string(TEMPER_HEALTH);
  gain.effect = std::string(HERO_HEALTH)
                    .append("   ")
                    .append(HeroStats::_num(health[0]))
                    .append(ARROW)
                    .append(HeroStats::_num(health[1]));
  return gain;
}

// The cell that tells the next rank best: the last changed total, else the first changed cell.
TemperGain column_gain(TemperGain gain, const Participant& copy, std::span<const std::string> schools,
                       const BuildEntry& entry) {
  // Both columns use the same three-star path and differ only in rank, so any difference between
  // their cells comes from the temper step.
  const int branch = entry.branch.value_or(0);
  BattleEngine engine;
  const auto column = [&](int64_t rank) {
    return CardGrowth::_column(engine, &copy, schools, entry.id, ForkPaths::skill(entry.id, 3, branch, rank), 3, branch,
                               rank);
  };
  const CardGrowth::Column now = column(entry.temper);
  const CardGrowth::Column next = column(entry.temper + 1);
  for (std::size_t i = 0; i < next.size(); ++i) {
    const GrowthCell& cell = next[i];
    // Taken before the equality test, so the wave line is kept even when the cell's value does not
    // change.
    if (cell.wave_line) gain.next_waves = cell.wave_line;
    const std::string before = i < now.size() ? now[i].value : "";
    if (before == cell.value) continue;
    // A total always overwrites the effect, while another cell may only fill an empty one. If a
    // hit goes 10 → 12 and then a total 30 → 36, the total is shown; a later ordinary cell cannot
    // replace it.
    if (!cell.total && !gain.effect.empty()) continue;
    gain.effect = cell.label + "   " + before + std::string(ARROW) + cell.value;
  }
  return gain;
}

}  // namespace

std::optional<GrowthTable> CardGrowth::describe(const Participant& p, std::span<const std::string> schools,
                                                std::string_view id) {
  const SkillRecord& skill = GameDatabase::skill(id);
  if (skill.empty()) return std::nullopt;
  std::optional<Participant> hero = HeroStats::_copy(p);

  GrowthTable table;
  const auto owned =
      std::find_if(p.build.begin(), p.build.end(), [id](const BuildEntry& item) { return item.id == id; });
  if (owned != p.build.end()) {
    table.star = std::clamp(owned->star, 1, 3);
    table.branch = owned->branch.value_or(0);
    // Temper counts only at three stars, so a rank stored on a lower-star entry is ignored, and a
    // negative rank becomes 0.
    table.temper = table.star == 3 ? std::max<int64_t>(0, owned->temper) : 0;
  }
  // Position of the current state in COLUMNS: two stars give 1, three stars give 2 on path 1 and 3
  // on path 2. `next` is a star count, not a position, and stops at 3.
  table.index = table.star == 3 && table.branch == 2 ? 3 : std::max(0, table.star - 1);
  table.next = std::min(3, table.star + 1);

  bool dropped = false;
  // An unowned card has no free slot in a full build. Resetting the copy makes the loop below pass
  // a null hero, which yields the card's figures alone, and `dropped` makes the note say so.
  if (hero && owned == p.build.end() &&
      hero->build.size() >= static_cast<std::size_t>(GameDatabase::slots_for_level(static_cast<int>(hero->level)))) {
    hero.reset();
    dropped = true;
  }

  std::array<Column, 4> columns;
  BattleEngine engine;
  for (std::size_t c = 0; c < COLUMNS.size(); ++c) {
    const auto [star, branch] = COLUMNS[c];
    const int64_t temper = star == 3 ? table.temper : 0;
    columns[c] = _column(engine, hero ? &*hero : nullptr, schools, id, ForkPaths::skill(id, star, branch, temper), star,
                         branch, temper);
  }
  // The temper row comes after sorting, so it stays at the bottom, and the note comes last because
  // it depends on the rows that remain.
  table.rows = align(columns);
  drop_equal_optional_rows(table.rows);
  lead_with_change(table.rows);
  temper_health_row(table.rows, id, table.temper);
  table.note = table_note(skill, table.rows, dropped);
  return table;
}

std::optional<TemperGain> CardGrowth::temper_gain(const Participant& p, std::span<const std::string> schools,
                                                  const BuildEntry& entry) {
  const TemperPreview preview = ForkPaths::temper_preview(entry);
  if (preview.empty()) return std::nullopt;
  TemperGain gain;
  gain.label = preview.label;
  gain.numbers = HeroStats::_num(preview.before).append(ARROW).append(HeroStats::_num(preview.after));
  gain.step = HeroStats::_num(preview.step);
  const std::optional<Participant> copy = HeroStats::_copy(p);
  // Without a seat copy there is nothing to measure, so only the preview's label, numbers and step
  // are returned.
  if (!copy) return gain;
  if (preview.label == HERO_HEALTH) return health_gain(std::move(gain), *copy, schools, entry);
  return column_gain(std::move(gain), *copy, schools, entry);
}

// Joins an optional trigger sentence with one body sentence chosen by the first matching branch. A
// card may match several branches, so their order is a priority: status first, then summons,
// guaranteed crit, chain and timed effects, with plain damage after them.
std::string CardGrowth::_note(const SkillRecord& skill) {
  std::string start;
  if (skill.trigger == "on_hit") start = "При попадании";
  if (skill.trigger == "on_crit") start = "При крите";
  if (skill.trigger == "on_damage_taken") start = "При ударе по вам";
  if (skill.trigger == "on_ally_death") start = "При гибели своего призыва";
  if (!start.empty()) {
    // The chance is a fraction and is shown only below 1: an on_hit card at 0.25 starts "При
    // попадании с шансом 25%. ", while one with no chance or a chance of 1 starts "При попадании.
    // ".
    if (skill.chance && *skill.chance < 1.0) start.append(" с шансом ").append(HeroStats::_num(*skill.chance * 100.0)).append("%");
    start.append(". ");
  }

  const ActionRecord* strike = _action(skill, {"damage", "execute", "chain"});
  const ActionRecord* summon = _action(skill, {"summon"});
  const ActionRecord* chain = _action(skill, {"chain"});
  const ActionRecord* timed = _action(skill, {"buff", "slow", "brittle"});
  std::string body;
  if (const ActionRecord* status = _action(skill, {"status"})) {
    body = status->target == "all_enemies" ? "На каждую цель" : "По одной цели";
    // Summons that also raise summon attack must be tested before plain summons, which would
    // otherwise catch them and lose the remark about the bonus.
    body.append(". Без защиты, критов и условий боя.");
  } else if (summon != nullptr && skill.stats.has(StatKey::summon_attack)) {
    body = fill("До %s духов. 4 места со спутником. Бонус учтён для духа и спутника.",
                std::to_string(summon->count_or_default()));
  } else if (summon != nullptr) {
    body = summon->count_or_default() > 1 ? fill("До %s духов за раз. ", std::to_string(summon->count_or_default()))
                                          : "Дух займёт свободное место. ";
    body.append("Всего 4 места со спутником.");
  } else if (strike != nullptr && strike->guaranteed_crit.value_or(false)) {
    body = "Гарантированный крит уже учтён. Урон до защиты цели.";
  } else if (chain != nullptr) {
    body = fill("До %s целей. После первой каждая получает ", std::to_string(chain->jumps_or_default()))
               .append(HeroStats::_num(HeroStats::CHAIN_SHARE * 100.0))
               .append("% урона.");
  } else if (timed != nullptr) {
    const std::string_view name = timed->type == "buff" ? "Усиление" : timed->type == "slow" ? "Замедление" : "Уязвимость";
    body = std::string(name).append(" на ").append(HeroStats::_num(timed->duration_or_default())).append(" с.");
    // A timed effect that comes with a strike also explains its damage here, since the plain
    // strike branch below is no longer reached. Slow and brittle without a strike get the duration
    // alone.
    if (strike != nullptr) {
      body.append(" Урон на цель до защиты и критов.");
    } else if (timed->type == "buff") {
      body.append(" Учтены пределы характеристик.");
    }
  } else if (strike != nullptr) {
    body = strike->target == "all_enemies" ? "Урон каждой цели до защиты и критов." : "По одной цели до защиты и критов.";
  } else if (skill.stats.has(StatKey::low_hp_damage)) {
    body = "Урон растёт, когда у героя меньше половины здоровья.";
  } else if (skill.trigger == "aura") {
    body = "Постоянный бонус карты с учётом пределов.";
  } else if (_action(skill, {"heal"}) != nullptr) {
    body = "Лечение не превышает потерянного здоровья.";
  } else {
    body = "За одно применение.";
  }
  return start + body;
}

}  // namespace velkor
