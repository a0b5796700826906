#include "catalog/fork_paths.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "catalog/game_database.h"

namespace velkor {

namespace {

// "1.dps" → action 1, parameter "dps"; nothing for a name without a point.
struct ActionField {
  std::size_t index = 0;
  std::string_view key;
};

std::optional<ActionField> parse_action_field(std::string_view field) {
  const std::size_t point = field.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  ActionField parsed;
  const char* first = field.data();
  const char* last = field.data() + point;
  const auto [end, error] = std::from_chars(first, last, parsed.index);
  if (error != std::errc() || end != last) return std::nullopt;
  parsed.key = field.substr(point + 1);
  return parsed;
}

ActionRecord* action_at(ForkedSkill& card, std::size_t index) {
  return index < card.actions.size() ? &card.actions[index] : nullptr;
}

}  // namespace

const ForkPaths::CardForks* ForkPaths::card_forks(std::string_view id) {
  for (const CardForks& row : CARDS) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const ForkPaths::TemperRow* ForkPaths::temper_row(std::string_view id) {
  for (const TemperRow& row : TEMPER) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

ForkedSkill ForkPaths::skill(std::string_view id, int star, int branch, int64_t temper) {
  ForkedSkill card(GameDatabase::skill(id));
  const CardForks* row = card_forks(id);
  if (star < 2 || card.empty() || row == nullptr) return card;

  const std::size_t column = star == 2 ? 0 : (branch == 2 ? 2 : 1);
  for (const FieldChange& change : row->changes()) _apply_change(card, change.field, change.columns[column]);

  const bool on_fork = star == 3 && (branch == 1 || branch == 2);
  if (on_fork && temper > 0 && temper_row(id) != nullptr) _temper(card, id, branch, temper);
  if (id == "light_grace" && star == 3 && branch == 1 && !card.actions.empty()) {
    card.actions[0].second_heal =
        GRACE_SECOND_HEAL + GRACE_SECOND_HEAL_PER_RANK * static_cast<double>(std::max<int64_t>(temper, 0));
  }
  return card;
}

ForkOption ForkPaths::option(std::string_view id, int branch) {
  const CardForks* row = card_forks(id);
  if (row == nullptr) return {};
  if (branch == 1) return {std::string(row->fork1_name), std::string(row->fork1_desc)};
  if (branch == 2) return {std::string(row->fork2_name), std::string(row->fork2_desc)};
  return {};
}

TemperPreview ForkPaths::temper_preview(const BuildEntry& entry) {
  const int branch = entry.branch.value_or(0);
  if (entry.star != 3 || (branch != 1 && branch != 2) || temper_row(entry.id) == nullptr) return {};
  ForkedSkill card = skill(entry.id, 3, branch);
  return _temper(card, entry.id, branch, entry.temper);
}

void ForkPaths::_apply_change(ForkedSkill& card, std::string_view field, double value) {
  if (const auto parsed = parse_action_field(field)) {
    if (ActionRecord* action = action_at(card, parsed->index)) action->set_number(parsed->key, value);
  } else if (field == "cooldown") {
    card.cooldown = value;
  } else if (field == "chance") {
    card.chance = value;
  } else {
    card.stats.set(field, value);
  }
}

TemperPreview ForkPaths::_temper(ForkedSkill& data, std::string_view id, int branch, int64_t rank) {
  const TemperRow* row = temper_row(id);
  if (row == nullptr || (branch != 1 && branch != 2)) return {};
  const TemperStep& fork = row->forks[static_cast<std::size_t>(branch - 1)];
  const double ranks = static_cast<double>(std::max<int64_t>(rank, 0));

  TemperPreview preview;
  preview.step = fork.step;
  if (fork.field == HP_FLAT) {
    preview.label = "Здоровье героя";
    preview.before = data.stats.get(HP_FLAT) + fork.step * ranks;
    if (rank > 0) data.stats.set(HP_FLAT, preview.before);
  } else {
    const auto parsed = parse_action_field(fork.field);
    ActionRecord* action = parsed ? action_at(data, parsed->index) : nullptr;
    if (action == nullptr) return {};
    preview.label = _temper_label(*action, parsed->key);
    preview.before = action->number(parsed->key).value_or(0.0) + fork.step * ranks;
    if (rank > 0) action->set_number(parsed->key, preview.before);
  }
  preview.after = preview.before + fork.step;
  return preview;
}

std::string ForkPaths::_temper_label(const ActionRecord& action, std::string_view key) {
  if (key == "hp") return "Здоровье духа";
  if (key == "attack") return "Атака духа";
  if (key == "dps") return action.status_or_default() == "poison" ? "Яд в секунду" : "Ожог в секунду";
  if (key == "bonus") return "Бонус добивания";
  if (action.type == "heal") return "Лечение";
  if (action.type == "shield") return "Щит";
  if (action.type == "chain") return "Первый удар цепи";
  if (action.target == "all_enemies") return "Урон всем";
  return "Урон";
}

}  // namespace velkor
