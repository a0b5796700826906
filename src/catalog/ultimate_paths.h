#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/hero_presentation.h"
#include "catalog/hero_record.h"
#include "catalog/ultimate_evolution.h"
#include "catalog/ultimate_info.h"

namespace velkor {

// The two evolutions of every hero's ultimate and the ultimate a hero casts at
// a given choice and level: the base one, evolved from level 5, with the
// level-6 talent's bonus action from level 6. Never instantiated; every answer
// but `hero_at_level` is a fresh copy owned by the caller.
class UltimatePaths {
 public:
  UltimatePaths() = delete;

  static constexpr int EVOLUTION_LEVEL = 5;
  static constexpr int TALENT_BONUS_LEVEL = 6;

  struct HeroEvolutions {
    std::string hero;
    std::array<UltimateEvolution, 2> evolutions;  // choice 1, choice 2
  };

  // The evolution table (PATHS), one row per hero in HERO_ORDER. Its texts are
  // written once, on first use, from the numbers of the evolved actions.
  static const std::vector<HeroEvolutions>& paths();
  // The hero's row; nullptr for a hero without evolutions.
  static const HeroEvolutions* evolutions(std::string_view hero_id);

  // The base ultimate evolved by choice 1 or 2 (any other choice: the base
  // one); an empty record for an unknown hero.
  static HeroUltimate ultimate(std::string_view hero_id, int choice);
  // The ultimate a hero of that level casts: the choice counts from level 5,
  // the talent bonuses from level 6.
  static HeroUltimate at_level(std::string_view hero_id, int choice, int level);
  // The catalog hero with the ultimate `at_level` answers for it, the level
  // clamped to 1..6, from a table made on first use: a duel copies its hero
  // from here. An empty record for an unknown hero.
  static const HeroRecord& hero_at_level(std::string_view hero_id, int choice, int level);
  // Name, short text and picture of choice 1 or 2; for another choice the base
  // ultimate's name and text without a picture; empty for a hero without evolutions.
  static UltimateInfo info(std::string_view hero_id, int choice);
  // Lets go of the table `hero_at_level` answers from; the next lookup makes
  // it again, with the same values. Only while no duel runs in the process
  // and nothing keeps a hero it answered.
  static void release_hero_table();

  // How the level-6 bonus of "eid" (a second rewind of two cooldowns) rewrites its text.
  static constexpr std::string_view EID_ONE_COOLDOWN = "самой долгой перезарядке обычного активного навыка";
  static constexpr std::string_view EID_TWO_COOLDOWNS =
      "двум самым долгим перезарядкам обычных активных навыков";
  static constexpr std::string_view EID_LEVEL_SIX_TEXT =
      "110 урона. −2 с двум самым долгим перезарядкам обычных активных навыков.";

 private:
  // The evolutions with text patterns instead of texts (ultimate_paths_table.cpp).
  static std::vector<HeroEvolutions> _table();
  static HeroUltimate _evolve(const HeroUltimate& base, const UltimateEvolution& evolution);
  // The heroes of `hero_at_level` in HERO_ORDER, each by choice (0, 1, 2) and
  // by level band (below 5, 5, 6).
  using HeroBands = std::array<std::array<HeroRecord, 3>, 3>;
  static const std::vector<HeroBands>& _hero_table();
  static std::vector<HeroBands> _make_hero_table();
  struct HeroTable;
  static HeroTable& _hero_table_slot();

  // Writes a text pattern out. "{1.dps}" is that key of action 1 of the evolved
  // ultimate, "{~1.dps}" of the base one, "{^1.dps}" the evolved value minus the
  // base value; a trailing "%" takes a fraction as per cent; terms joined by
  // "+" are summed. A token that names no present value stays as written.
  static std::string _render(std::string_view pattern, const HeroUltimate& base, const HeroUltimate& evolved);
  static std::optional<double> _token_value(std::string_view token, const HeroUltimate& base,
                                            const HeroUltimate& evolved);
  // The sentence a talent's `ult_bonus` adds to the ultimate's text.
  static std::string _talent_note(const HeroTalent& talent);
};

}  // namespace velkor
