/*
 * Works out which ultimate a hero casts by layering changes over the catalog's base one: patches,
 * then extra actions, then talent bonuses. paths() builds the evolution rows once and fills their
 * text patterns with the evolved numbers; ultimate() and at_level() start from those finished rows
 * and return copies. hero_at_level() instead answers by reference from a second table holding nine
 * ready heroes per catalog hero, made under a spin lock and published through an atomic pointer.
 * release_hero_table() ends the life of references into that table.
 */
#include "catalog/ultimate_paths.h"

#include <atomic>
#include <memory>

#include "catalog/game_database.h"
#include "catalog/key_index.h"
#include "catalog/table_spin_lock.h"

namespace velkor {

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // An empty search string matches at every position, so without this return the loop would insert
  // over and over.
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the searched words
  // is not matched again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

const std::vector<UltimatePaths::HeroEvolutions>& UltimatePaths::paths() {
  // Built on first use rather than at start-up: the texts read the base
  // ultimates of the hero table, which must be ready first.
  static const std::vector<HeroEvolutions> table = [] {
    // These rows still hold patterns. They are rendered in place before the table becomes const
    // and shared, and a static local is initialised once even when several threads arrive
    // together.
    std::vector<HeroEvolutions> rows = _table();
    for (HeroEvolutions& row : rows) {
      const HeroUltimate& base = GameDatabase::hero(row.hero).ult;
      for (UltimateEvolution& evolution : row.evolutions) {
        const HeroUltimate evolved = _evolve(base, evolution);
        evolution.desc = _render(evolution.desc, base, evolved);
        evolution.full = _render(evolution.full, base, evolved);
      }
    }
    return rows;
  }();
  return table;
}

const UltimatePaths::HeroEvolutions* UltimatePaths::evolutions(std::string_view hero_id) {
  for (const HeroEvolutions& row : paths()) {
    if (row.hero == hero_id) return &row;
  }
  return nullptr;
}

// Patches go first because their indexes count the base actions; extras land behind them, so with
// two base actions the first extra is action 2. A patch whose index is out of range is skipped.
// Name and text stay those of the base.
HeroUltimate UltimatePaths::_evolve(const HeroUltimate& base, const UltimateEvolution& evolution) {
  HeroUltimate evolved = base;
  for (const ActionPatch& patch : evolution.patch) {
    if (patch.action >= 0 && static_cast<std::size_t>(patch.action) < evolved.actions.size()) {
      evolved.actions[static_cast<std::size_t>(patch.action)].merge(patch.fields);
    }
  }
  evolved.actions.insert(evolved.actions.end(), evolution.extra.begin(), evolution.extra.end());
  return evolved;
}

HeroUltimate UltimatePaths::ultimate(std::string_view hero_id, int choice) {
  const HeroRecord& hero = GameDatabase::hero(hero_id);
  if (hero.empty()) return {};
  const HeroEvolutions* row = evolutions(hero_id);
  // Turning away other choices here keeps choice - 1 inside the two-element array: 1 reads slot 0,
  // 2 reads slot 1.
  if ((choice != 1 && choice != 2) || row == nullptr) return hero.ult;

  const UltimateEvolution& evolution = row->evolutions[static_cast<std::size_t>(choice - 1)];
  HeroUltimate evolved = _evolve(hero.ult, evolution);
  evolved.name = evolution.name;
  evolved.desc = evolution.full;
  return evolved;
}

HeroUltimate UltimatePaths::at_level(std::string_view hero_id, int choice, int level) {
  // Below level 5 the choice is passed as 0, so level 4 with choice 2 still gets the base
  // ultimate.
  HeroUltimate cast = ultimate(hero_id, level >= EVOLUTION_LEVEL ? choice : 0);
  if (cast.empty() || level < TALENT_BONUS_LEVEL) return cast;

  const bool evolved = choice == 1 || choice == 2;
  for (const HeroTalent& talent : GameDatabase::hero_presentation(hero_id).talents) {
    if (talent.level > level || !talent.ult_bonus) continue;
    cast.actions.push_back(*talent.ult_bonus);
    if (hero_id == "eid") {
      // The bonus is a second rewind of two cooldowns; the text says so in place.
      if (evolved) {
        replace_all(cast.desc, EID_ONE_COOLDOWN, EID_TWO_COOLDOWNS);
      } else {
        cast.desc = EID_LEVEL_SIX_TEXT;
      }
    } else {
      cast.desc.append(" ").append(_talent_note(talent));
    }
  }
  return cast;
}

// Made whole at its first use and read without the lock once published.
struct UltimatePaths::HeroTable {
  std::unique_ptr<const std::vector<HeroBands>> rows;
  std::atomic<const std::vector<HeroBands>*> rows_at{nullptr};
  TableSpinLock making;
};

UltimatePaths::HeroTable& UltimatePaths::_hero_table_slot() {
  static HeroTable table;
  return table;
}

const std::vector<UltimatePaths::HeroBands>& UltimatePaths::_hero_table() {
  HeroTable& table = _hero_table_slot();
  // Acquire pairs with the release store below: a thread that sees the pointer also sees the
  // finished rows, and skips the lock.
  if (const auto* rows = table.rows_at.load(std::memory_order_acquire)) return *rows;
  const TableSpinLock::Hold hold(table.making);
  // Another thread may have built the table while this one waited, hence the second look. The
  // build runs with the lock held and the lock is not re-entrant, so nothing under
  // _make_hero_table() may call hero_at_level().
  if (table.rows == nullptr) {
    table.rows = std::make_unique<const std::vector<HeroBands>>(_make_hero_table());
    table.rows_at.store(table.rows.get(), std::memory_order_release);
  }
  return *table.rows;
}

void UltimatePaths::release_hero_table() {
  HeroTable& table = _hero_table_slot();
  const TableSpinLock::Hold hold(table.making);
  // The pointer is withdrawn before the rows are freed, so a later lookup finds null and goes on
  // to the lock.
  table.rows_at.store(nullptr, std::memory_order_release);
  table.rows.reset();
}

std::vector<UltimatePaths::HeroBands> UltimatePaths::_make_hero_table() {
  // The levels that stand for the three bands: the choice counts from level
  // 5, the talent bonuses from level 6.
  static constexpr std::array<int, 3> BAND_LEVELS = {1, EVOLUTION_LEVEL, TALENT_BONUS_LEVEL};
  std::vector<HeroBands> rows;
  rows.reserve(GameDatabase::heroes().size());
  // Rows follow the order of GameDatabase::heroes(), the list hero_at_level() indexes, so a
  // position found there picks the same hero here.
  for (const HeroRecord& base : GameDatabase::heroes()) {
    HeroBands& bands = rows.emplace_back();
    for (std::size_t choice = 0; choice < bands.size(); ++choice) {
      for (std::size_t band = 0; band < BAND_LEVELS.size(); ++band) {
        HeroRecord& hero = bands[choice][band];
        hero = base;
        hero.ult = at_level(base.id, static_cast<int>(choice), BAND_LEVELS[band]);
      }
    }
  }
  return rows;
}

const HeroRecord& UltimatePaths::hero_at_level(std::string_view hero_id, int choice, int level) {
  static const HeroRecord none;
  static const KeyIndex index(GameDatabase::heroes());
  const auto found = index.find(hero_id);
  if (!found) return none;
  const std::size_t column = choice == 1 || choice == 2 ? static_cast<std::size_t>(choice) : 0;
  // Level 3 gives band 0, level 5 band 1 and level 9 band 2; levels beyond either end need no
  // separate clamp.
  const std::size_t band = level >= TALENT_BONUS_LEVEL ? 2 : (level >= EVOLUTION_LEVEL ? 1 : 0);
  return _hero_table()[*found][column][band];
}

UltimateInfo UltimatePaths::info(std::string_view hero_id, int choice) {
  const HeroEvolutions* row = evolutions(hero_id);
  // Without a row the answer is empty even for choice 0, whereas ultimate() would fall back to the
  // base.
  if (row == nullptr) return {};
  if (choice == 1 || choice == 2) {
    const UltimateEvolution& evolution = row->evolutions[static_cast<std::size_t>(choice - 1)];
    return {evolution.name, evolution.desc, evolution.icon};
  }
  const HeroUltimate& base = GameDatabase::hero(hero_id).ult;
  return {base.name, base.desc, ""};
}

}  // namespace velkor
