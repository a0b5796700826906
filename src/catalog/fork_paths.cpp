/*
 * Works out a card's record, actions and stats at a given star, fork and temper rank. Growth has
 * two layers: the change sets of CARDS are written over copies of the one-star records, then the
 * ranks of TEMPER are added on top. `skill` answers an independent copy, while `grown` and
 * `tabled` read results kept in shared tables that are filled on first use under spin locks and
 * published through atomic pointers. Kept cards point into the grown records, so both sets of
 * tables are released together.
 */
#include "catalog/fork_paths.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <memory>
#include <optional>

#include "catalog/game_database.h"
#include "catalog/key_index.h"
#include "catalog/table_spin_lock.h"

namespace velkor {

namespace {

// "1.dps" → action 1, parameter "dps"; nothing for a name without a point.
struct ActionField {
  std::size_t index = 0;
  std::string_view key;
};

// The digits must fill the whole part before the point, so "x.dps" and ".dps" give nothing, as
// does an index too large for size_t. The key views the caller's string and lives no longer than
// it.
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

ActionRecord* action_at(std::vector<ActionRecord>& actions, std::size_t index) {
  return index < actions.size() ? &actions[index] : nullptr;
}

// Answers a card's position in CARDS; the grown records, `rows` and `row_at` use that same number
// as their row.
const KeyIndex& card_index() {
  static const KeyIndex index(ForkPaths::CARDS);
  return index;
}

const KeyIndex& temper_index() {
  static const KeyIndex index(ForkPaths::TEMPER);
  return index;
}

// The column of a change set that a card at those stars and fork reads.
std::size_t column_of(int star, int branch) {
  // Callers have already dealt with stars below two. At three stars or more, a branch other than 2
  // reads fork 1's column, so branch 0 gives column 1.
  if (star == 2) return 0;
  return branch == 2 ? 2 : 1;
}

}  // namespace

const ForkPaths::CardForks* ForkPaths::card_forks(std::string_view id) {
  const auto found = card_index().find(id);
  return found ? &CARDS[*found] : nullptr;
}

const ForkPaths::TemperRow* ForkPaths::temper_row(std::string_view id) {
  const auto found = temper_index().find(id);
  return found ? &TEMPER[*found] : nullptr;
}

// The grown records are made whole at their first use, each growth step at
// its own (a duel meets a few dozen); neither changes after, so either is read
// without the lock once its pointer is published.
struct ForkPaths::Tables {
  struct Step {
    std::atomic<bool> made{false};
    GrownCard card;
    // `card.actions` views this list, so it must not change once `made` is set.
    std::vector<ActionRecord> own_actions;  // when the step changes the record's
  };
  using Steps = std::array<Step, TABLED_STEPS>;

  std::unique_ptr<const std::vector<GrownColumns>> grown;
  // Mirrors `grown` for readers without the lock; set only after the vector is complete. `row_at`
  // does the same for `rows`, but there each step also has its own `made` flag.
  std::atomic<const std::vector<GrownColumns>*> grown_at{nullptr};
  TableSpinLock making_grown;
  std::array<std::unique_ptr<Steps>, CARD_COUNT> rows;
  std::array<std::atomic<Steps*>, CARD_COUNT> row_at{};
  TableSpinLock making_steps;  // taken before `making_grown` when both are
};

ForkPaths::Tables& ForkPaths::_tables() {
  static Tables tables;
  return tables;
}

void ForkPaths::release_tables() {
  Tables& tables = _tables();
  // Same lock order as `_grown_step`, which holds this lock while its growth may take
  // `making_grown`; the opposite order could deadlock. The steps go first because their cards
  // point at the grown records.
  const TableSpinLock::Hold steps(tables.making_steps);
  for (std::size_t row = 0; row < tables.rows.size(); ++row) {
    tables.row_at[row].store(nullptr, std::memory_order_release);
    tables.rows[row].reset();
  }
  const TableSpinLock::Hold grown(tables.making_grown);
  tables.grown_at.store(nullptr, std::memory_order_release);
  tables.grown.reset();
}

bool ForkPaths::holds_tables() {
  const Tables& tables = _tables();
  // Both checks are needed: a one-star step makes a row without ever touching the grown records,
  // and `skill` makes the grown records without any row.
  if (tables.grown_at.load(std::memory_order_acquire) != nullptr) return true;
  return std::any_of(tables.row_at.begin(), tables.row_at.end(),
                     [](const auto& row) { return row.load(std::memory_order_acquire) != nullptr; });
}

const std::vector<ForkPaths::GrownColumns>& ForkPaths::_grown_table() {
  Tables& tables = _tables();
  if (const auto* table = tables.grown_at.load(std::memory_order_acquire)) return *table;
  const TableSpinLock::Hold hold(tables.making_grown);
  // Another thread may have built the table while this one waited for the lock, so the owner is
  // checked again.
  if (tables.grown == nullptr) {
    auto rows = std::make_unique<std::vector<GrownColumns>>(CARDS.size());
    for (std::size_t i = 0; i < CARDS.size(); ++i) {
      for (std::size_t column = 0; column < (*rows)[i].size(); ++column) {
        (*rows)[i][column] = _grow(CARDS[i].id, CARDS[i], column);
      }
    }
    tables.grown = std::move(rows);
    // The release store pairs with the acquire load above: whoever sees the pointer also sees the
    // finished records.
    tables.grown_at.store(tables.grown.get(), std::memory_order_release);
  }
  return *tables.grown;
}

// Each column starts from the one-star record, not from the column before it, so a change set has
// to hold full values for all three. An id the catalog lacks stays an empty record.
ForkedSkill ForkPaths::_grow(std::string_view id, const CardForks& row, std::size_t column) {
  ForkedSkill card(GameDatabase::skill(id));
  if (card.empty()) return card;
  for (const FieldChange& change : row.changes()) _apply_change(card, change.field, change.columns[column]);
  return card;
}

const SkillRecord& ForkPaths::_grown_record(std::string_view id, int star, int branch) {
  const auto found = card_index().find(id);
  if (star < 2 || !found) return GameDatabase::skill(id);
  return _grown_table()[*found][column_of(star, branch)];
}

void ForkPaths::_add_temper(std::string_view id, int star, int branch, int64_t temper, ActionList& actions,
                            StatMods& stats) {
  if (star != 3 || card_forks(id) == nullptr || !GameDatabase::has_skill(id)) return;
  _add_known_temper(id, branch, temper, actions, stats);
}

void ForkPaths::_add_known_temper(std::string_view id, int branch, int64_t temper, ActionList& actions,
                                  StatMods& stats) {
  const bool on_fork = branch == 1 || branch == 2;
  if (on_fork && temper > 0) _temper(actions, stats, id, branch, temper, false);
  // The second heal is written even at rank 0, unlike the temper step above: 85 at rank 0, 85 + 2
  // * 3 = 91 at rank 3. A negative rank counts as 0.
  if (id == "light_grace" && branch == 1 && !actions.empty()) {
    actions.edit()[0].second_heal =
        GRACE_SECOND_HEAL + GRACE_SECOND_HEAL_PER_RANK * static_cast<double>(std::max<int64_t>(temper, 0));
  }
}

ForkPaths::GrownCard ForkPaths::grown(std::string_view id, int star, int branch, int64_t temper) {
  // A rank above TABLED_TEMPER, or more than three stars, has no step and is grown afresh on each
  // call.
  if (const GrownCard* card = tabled(id, star, branch, temper)) return *card;
  return _grow_card(id, card_index().find(id), star, branch, temper);
}

const ForkPaths::GrownCard* ForkPaths::tabled(std::string_view id, int star, int branch, int64_t temper) {
  const std::size_t step = _tabled_step(star, branch, temper);
  if (step >= TABLED_STEPS) return nullptr;
  const auto row = card_index().find(id);
  if (!row) return nullptr;
  return &_grown_step(*row, step);
}

// Steps 0 to 2 are one, two and three stars off the forks; each fork then takes seven steps. Fork
// 2 at rank 4 is 3 + 1 * 7 + 4 = 14, and the last step is 16. `_step_growth` is the inverse and
// must change together with this.
std::size_t ForkPaths::_tabled_step(int star, int branch, int64_t temper) {
  if (star < 2) return 0;
  if (star == 2) return 1;
  if (star != 3 || temper > TABLED_TEMPER) return TABLED_STEPS;
  if (branch != 1 && branch != 2) return 2;
  // Below one rank a fork reads as at rank 0.
  const auto rank = static_cast<std::size_t>(std::max<int64_t>(temper, 0));
  return 3 + static_cast<std::size_t>(branch - 1) * static_cast<std::size_t>(TABLED_TEMPER + 1) + rank;
}

const ForkPaths::GrownCard& ForkPaths::_grown_step(std::size_t row, std::size_t step) {
  Tables& tables = _tables();
  Tables::Steps* steps = tables.row_at[row].load(std::memory_order_acquire);
  // Two loads, because a row is published while its steps are still unmade; only `made` says that
  // a step's card may be read.
  if (steps != nullptr && (*steps)[step].made.load(std::memory_order_acquire)) return (*steps)[step].card;
  const TableSpinLock::Hold hold(tables.making_steps);
  if (tables.rows[row] == nullptr) {
    tables.rows[row] = std::make_unique<Tables::Steps>();
    tables.row_at[row].store(tables.rows[row].get(), std::memory_order_release);
  }
  Tables::Step& made = (*tables.rows[row])[step];
  // Relaxed is enough here, since the flag is set under the lock now held.
  if (made.made.load(std::memory_order_relaxed)) return made.card;
  const auto [star, branch, temper] = _step_growth(step);
  made.card = _grow_card(CARDS[row].id, row, star, branch, temper);
  // A different data pointer means temper or the second heal gave the card its own list. That list
  // is moved to storage that lasts as long as the step, and the card then views it, so answering
  // the card later needs no copy of the actions.
  if (made.card.actions.data() != made.card.record->actions.data()) {
    made.own_actions.assign(made.card.actions.begin(), made.card.actions.end());
    made.card.actions = ActionList::lasting(made.own_actions);
  }
  // Must stay last: from here on other threads read the card without the lock.
  made.made.store(true, std::memory_order_release);
  return made.card;
}

ForkPaths::Growth ForkPaths::_step_growth(std::size_t step) {
  // For step 14, (14 - 3) / 7 = 1 gives fork 2 and the remainder 4 gives the rank.
  if (step < 3) return {static_cast<int>(step) + 1, 0, 0};
  const auto per_fork = static_cast<std::size_t>(TABLED_TEMPER + 1);
  return {3, static_cast<int>((step - 3) / per_fork) + 1, static_cast<int64_t>((step - 3) % per_fork)};
}

ForkPaths::GrownCard ForkPaths::_grow_card(std::string_view id, std::optional<std::size_t> row, int star,
                                           int branch, int64_t temper) {
  // One-star cards and ids without a row use the catalog's record directly, which avoids building
  // the grown table for them.
  const SkillRecord& record =
      star < 2 || !row ? GameDatabase::skill(id) : _grown_table()[*row][column_of(star, branch)];
  GrownCard card{&record, ActionList::lasting(record.actions), record.stats};
  // Temper and the second heal apply only at three stars on a card with forks.
  if (star != 3 || !row || record.empty()) return card;
  _add_known_temper(id, branch, temper, card.actions, card.stats);
  return card;
}

ForkedSkill ForkPaths::skill(std::string_view id, int star, int branch, int64_t temper) {
  ForkedSkill card(_grown_record(id, star, branch));
  // The temper code works on an ActionList, so the copied record's actions are moved into one and
  // moved back afterwards.
  ActionList actions(std::move(card.actions));
  _add_temper(id, star, branch, temper, actions, card.stats);
  card.actions = std::move(actions.edit());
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
  const SkillRecord& card = _grown_record(entry.id, 3, branch);
  // Temper is applied to these local values just to obtain the preview; the shared record is const
  // and stays as it was.
  ActionList actions = ActionList::lasting(card.actions);
  StatMods stats = card.stats;
  return _temper(actions, stats, entry.id, branch, entry.temper);
}

// Names with an action index are tried first, and an index past the card's actions is ignored.
// Whatever is neither such a name nor one of the card's own two keys becomes a stats key.
void ForkPaths::_apply_change(ForkedSkill& card, std::string_view field, double value) {
  if (const auto parsed = parse_action_field(field)) {
    if (ActionRecord* action = action_at(card.actions, parsed->index)) action->set_number(parsed->key, value);
  } else if (field == "cooldown") {
    card.cooldown = value;
  } else if (field == "chance") {
    card.chance = value;
  } else {
    card.stats.set(field, value);
  }
}

// Adds all ranks at once to the values it is given, so these must come from before temper; a
// second call on the same card would add the ranks twice. With a value of 40, a step of 4 and rank
// 2 it writes 48 and previews 48 to 52. At rank 0 or below the card is left alone but the preview
// is still filled.
TemperPreview ForkPaths::_temper(ActionList& actions, StatMods& stats, std::string_view id, int branch,
                                 int64_t rank, bool labelled) {
  const TemperRow* row = temper_row(id);
  if (row == nullptr || (branch != 1 && branch != 2)) return {};
  const TemperStep& fork = row->forks[static_cast<std::size_t>(branch - 1)];
  const double ranks = static_cast<double>(std::max<int64_t>(rank, 0));

  TemperPreview preview;
  preview.step = fork.step;
  if (fork.field == HP_FLAT) {
    if (labelled) preview.label = "Здоровье героя";
    preview.before = stats.get(HP_FLAT) + fork.step * ranks;
    if (rank > 0) stats.set(HP_FLAT, preview.before);
  } else {
    const auto parsed = parse_action_field(fork.field);
    if (!parsed || parsed->index >= actions.size()) return {};
    const ActionRecord& action = actions[parsed->index];
    if (labelled) preview.label = _temper_label(action, parsed->key);
    // An absent parameter counts as 0 here, not as the default the duel reads: a missing dps
    // starts from 0, not 5.
    preview.before = action.number(parsed->key).value_or(0.0) + fork.step * ranks;
    // `action` must not be used after this call, as edit() may switch to another list.
    if (rank > 0) actions.edit()[parsed->index].set_number(parsed->key, preview.before);
  }
  preview.after = preview.before + fork.step;
  return preview;
}

// The order decides: the parameter is tested before the type, and the type before the target, so a
// chain that hits all enemies is still labelled as a chain.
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
