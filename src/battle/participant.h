#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/build_entry.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One seat of a tournament: what the tournament keeps of it and what a duel
// builds a side from. The typed members are the keys the duel and the
// tournament read; every other key of the record (those other subsystems add,
// such as `team`) is kept in `extra` and written back by `to_value`, so a
// record passes through unchanged. The tournament's own records of a seat
// (shop row, income, rival profile) are typed by the tournament's seat, which
// builds on this one; read as a bare duel record they land in `extra` too.
//
// The keys the tournament adds while a run goes on are optional: absent until
// set, and written only when present.
struct Participant {
  // No seat id: records made by hand (previews, probes). A duel then uses the
  // side index.
  static constexpr int64_t NO_ID = -1;
  static constexpr std::string_view DEFAULT_NAME = "Боец";

  int64_t id = NO_ID;
  std::string name{DEFAULT_NAME};
  std::string player_nickname;
  std::string hero_name;
  bool is_player = false;
  std::string hero_id;
  double hp = 100.0;
  int64_t gold = 8;
  int64_t level = 1;
  int64_t study = 0;
  int64_t path = 0;
  int64_t awakening = 0;
  int64_t streak = 0;
  int64_t wins = 0;
  int64_t losses = 0;
  bool eliminated = false;
  int64_t placement = 0;
  int64_t elimination_round = 0;
  std::vector<BuildEntry> build;
  std::vector<std::string> relics;
  bool frozen = false;
  std::string first_move;
  std::string first_ritual;
  std::string seal;
  int64_t seal_round = 0;
  int64_t reforge_round = 0;
  bool free_reroll_used = false;

  // Added while the run goes on.
  std::optional<int64_t> free_rerolls_used;
  std::optional<int64_t> free_refreshes;
  std::optional<int64_t> shop_deals;
  std::optional<int64_t> mystery_round;
  std::optional<std::string> order;
  std::optional<std::string> recipe;
  std::optional<std::string> tactical_relic;
  std::optional<std::vector<std::string>> swap_savings;
  std::optional<bool> rebuilt;
  std::optional<int64_t> forge_saved;
  std::optional<int64_t> forge_previous;
  std::optional<int64_t> relic_refreshes;
  std::optional<std::string> nick_tag;

  // Every key not typed above, in the order it came; always a dictionary.
  Value extra = make_dict();

  // The record with the typed keys first, in the order above, then `extra`.
  Value to_value() const;
  // The same with `tail` in place of `extra`: for a record that builds on
  // this one and places its own keys among the others.
  Value to_value_with(const Value& tail) const;
  // Reads a record. Keys may be missing (they keep the defaults above); a key
  // that is present must have its type (integers may come as integral reals,
  // `hp` as any finite number), else the answer is invalid_data and `out` is
  // left as it was.
  static Error from_value(const Value& value, Participant& out, std::string* why = nullptr);

  // The merge count's two readings: three copies made two stars, nine made
  // three, and back.
  static constexpr int star_from_copies(int copies) { return copies >= 9 ? 3 : copies >= 3 ? 2 : 1; }
  static constexpr int copies_for_star(int star) { return star >= 3 ? 9 : star == 2 ? 3 : 1; }

  static Value entry_to_value(const BuildEntry& entry);
  // An entry needs a string `id`; `copies`, `star`, `branch` and `temper`
  // are integers, `echo` a string, when present. Other keys are not kept.
  // Without `star` the star follows the copies, without `copies` they
  // follow the star (the two readings above); an entry with both reads them
  // as they are.
  static Error entry_from_value(const Value& value, BuildEntry& out, std::string* why = nullptr);
};

}  // namespace velkor
