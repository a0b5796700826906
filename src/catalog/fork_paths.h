#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/action_list.h"
#include "catalog/action_record.h"
#include "catalog/build_entry.h"
#include "catalog/fork_option.h"
#include "catalog/forked_skill.h"
#include "catalog/skill_record.h"
#include "catalog/stat_mods.h"
#include "catalog/temper_preview.h"

namespace velkor {

// How a skill card grows: bought at one star, raised to two, then to three
// stars on one of its two forks, then tempered rank by rank. Two constant
// tables and the lookups that answer a card's record at any growth step.
// Never instantiated; every lookup but `grown` answers a fresh copy or an
// empty record.
class ForkPaths {
 public:
  ForkPaths() = delete;

  static constexpr int CARD_COUNT = 70;
  static constexpr std::size_t MAX_CHANGES = 4;

  // One field of a change set and its whole new values (never steps).
  // `field` is "<action index>.<parameter>" (an action parameter), "cooldown"
  // or "chance" (the card's own keys) or a stats key.
  struct FieldChange {
    std::string_view field;
    std::array<double, 3> columns{};  // two stars (any fork); three stars on fork 1; on fork 2
  };

  // A card's two forks and what each growth step changes. A field the change
  // set does not name keeps its one-star value at every star.
  struct CardForks {
    std::string_view id;
    std::string_view fork1_name;
    std::string_view fork1_desc;
    std::string_view fork2_name;
    std::string_view fork2_desc;
    std::array<FieldChange, MAX_CHANGES> change_slots{};
    std::size_t change_count = 0;

    constexpr CardForks(std::string_view card_id, std::string_view name1, std::string_view desc1,
                        std::string_view name2, std::string_view desc2,
                        std::initializer_list<FieldChange> changes)
        : id(card_id), fork1_name(name1), fork1_desc(desc1), fork2_name(name2), fork2_desc(desc2) {
      for (const FieldChange& change : changes) {
        if (change_count < MAX_CHANGES) change_slots[change_count++] = change;
      }
    }
    constexpr std::span<const FieldChange> changes() const { return {change_slots.data(), change_count}; }
  };

  // What one temper rank adds on one fork: an action parameter named as in a
  // change set ("0.amount") or "hp_flat" (flat health added to the hero).
  struct TemperStep {
    std::string_view field;
    double step = 0.0;
  };

  struct TemperRow {
    std::string_view id;
    std::array<TemperStep, 2> forks;  // fork 1, fork 2
  };

  // Both tables hold the 70 card ids, school by school, in the same order.
  static const std::array<CardForks, CARD_COUNT> CARDS;
  static const std::array<TemperRow, CARD_COUNT> TEMPER;

  // Stats key that temper may add to a card; no one-star card holds it.
  static constexpr std::string_view HP_FLAT = "hp_flat";
  // The two-wave heal of "Исцеляющий поток" on fork 1: the part that arrives later.
  static constexpr double GRACE_SECOND_HEAL = 85.0;
  static constexpr double GRACE_SECOND_HEAL_PER_RANK = 2.0;

  // The card at those stars, fork and temper rank; an empty record for an id
  // that is no card. Below two stars the one-star record (fork and temper
  // ignored); at two stars the two-star values; from three stars the values of
  // fork 2 for branch 2, else of fork 1; temper and the second heal only at
  // exactly three stars on fork 1 or 2.
  static ForkedSkill skill(std::string_view id, int star, int branch = 0, int64_t temper = 0);
  // A card at a growth step as a duel reads it: the record before temper
  // for its texts, type and timings, and its final actions and stats.
  struct GrownCard {
    const SkillRecord* record = nullptr;  // the catalog's own below two stars, else a table's
    ActionList actions;                   // views a table's list unless made for this card
    StatMods stats;
  };
  // `skill` without copying the record: the same values, taken from tables
  // made on first use (temper ranks up to TABLED_TEMPER).
  static GrownCard grown(std::string_view id, int star, int branch, int64_t temper);
  static constexpr int64_t TABLED_TEMPER = 6;
  // The same card without a copy: a table's step, made at its first use, for
  // a card with forks at one or two stars or at three stars up to
  // TABLED_TEMPER ranks; nullptr for any other step (`grown` answers those).
  static const GrownCard* tabled(std::string_view id, int star, int branch, int64_t temper);
  // The fork's name and text; empty for a card without forks or a branch other than 1 or 2.
  static ForkOption option(std::string_view id, int branch);
  // The value the entry's next temper rank raises, at its current rank and
  // after it; empty unless the entry is at three stars on fork 1 or 2.
  static TemperPreview temper_preview(const BuildEntry& entry);

  // The rows of a card; nullptr for an id without one.
  static const CardForks* card_forks(std::string_view id);
  static const TemperRow* temper_row(std::string_view id);

  // Lets go of the tables `grown`, `tabled` and the grown records were made
  // from; the next lookup makes them again, with the same values. Only while
  // no duel runs in the process and nothing keeps a card or record they
  // answered: those point into the tables.
  static void release_tables();
  // Whether any of those tables is made (between a first lookup and a release).
  static bool holds_tables();

 private:
  // The tables made on first use, published for lookups without a lock.
  struct Tables;
  static Tables& _tables();
  // The grown records of every card with forks, in the order of CARDS: two
  // stars, three stars on fork 1, on fork 2.
  using GrownColumns = std::array<ForkedSkill, 3>;
  static const std::vector<GrownColumns>& _grown_table();
  static ForkedSkill _grow(std::string_view id, const CardForks& row, std::size_t column);
  // The card before temper: the catalog's record below two stars.
  static const SkillRecord& _grown_record(std::string_view id, int star, int branch);
  // `grown` worked out afresh for the card of a row of CARDS (nullopt: an id
  // without one); the actions may be the card's own copy.
  static GrownCard _grow_card(std::string_view id, std::optional<std::size_t> row, int star, int branch,
                              int64_t temper);
  // The growth steps `tabled` answers for a row: one, two and three stars
  // off the forks, then fork 1 and fork 2 at ranks 0..TABLED_TEMPER.
  static constexpr std::size_t TABLED_STEPS = 3 + 2 * (TABLED_TEMPER + 1);
  struct Growth {
    int star = 1;
    int branch = 0;
    int64_t temper = 0;
  };
  // The step of those stars, fork and rank (TABLED_STEPS for none), and back.
  static std::size_t _tabled_step(int star, int branch, int64_t temper);
  static Growth _step_growth(std::size_t step);
  static const GrownCard& _grown_step(std::size_t row, std::size_t step);
  // Writes the temper ranks and the second heal into a grown card; the
  // second form for a known card with forks at three stars.
  static void _add_temper(std::string_view id, int star, int branch, int64_t temper, ActionList& actions,
                          StatMods& stats);
  static void _add_known_temper(std::string_view id, int branch, int64_t temper, ActionList& actions,
                                StatMods& stats);
  static void _apply_change(ForkedSkill& card, std::string_view field, double value);
  // Applies `rank` temper ranks of the fork to a card's actions and stats and
  // describes the next rank; without `labelled` the preview has no label
  // (a duel's set-up reads only the card).
  static TemperPreview _temper(ActionList& actions, StatMods& stats, std::string_view id, int branch,
                               int64_t rank, bool labelled = true);
  static std::string _temper_label(const ActionRecord& action, std::string_view key);
};

}  // namespace velkor
