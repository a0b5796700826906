#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/battle_card.h"
#include "battle/battle_engine.h"
#include "battle/battle_side.h"
#include "battle/participant.h"
#include "catalog/build_entry.h"
#include "catalog/skill_record.h"
#include "catalog/stat_mods.h"
#include "screens/ability_sheet.h"
#include "screens/stat_snapshot.h"

namespace velkor {

// The numbers shown about a seat's hero. Stateless: every figure is read from
// the duel's own set-up, run silently on a clean copy of the seat against an
// empty dummy, so the screens never hold a second copy of the rules. Each
// bonus names the card, talent, branch, relic or school tier that gave it.
//
// Nothing here changes the seat, throws or logs; a hero outside the catalog
// gives an empty snapshot. The operations are spread over files by concern:
//   hero_stats.cpp             seat copy, silent set-up, number form, snapshot
//   hero_stats_sources.cpp     bonus titles
//   hero_stats_base_rows.cpp   primary and defence rows
//   hero_stats_effects.cpp     effect rows of cards, passive and ultimate
//   hero_stats_special_rows.cpp  effect rows no runtime card carries
//   hero_stats_abilities.cpp   the ability sheet
//   hero_stats_preview.cpp     purchase and upgrade previews
class HeroStats {
 public:
  // Stat key -> titles of the origins of its non-zero modifiers, in credit
  // order. Each title is held once, in one text; a key lists its titles by
  // place, so naming them in a hint compares numbers, not words. Listed as a
  // whole (`begin`, `end`) it reads as a map of key name to titles.
  class BonusTitles {
   public:
    using Entry = std::pair<std::string, std::vector<std::string>>;
    class Iterator;

    // Every stat key, as a mask of `credit`.
    static constexpr uint32_t ALL_KEYS = (uint32_t{1} << STAT_KEY_COUNT) - 1;

    // Credits `title` to every key of the mask that `mods` holds with a value
    // that is not negligible; a key takes a title once. Keys outside the
    // known ones are credited with the full mask only.
    void credit(const StatMods& mods, std::string_view title, uint32_t keys = ALL_KEYS);
    // Appends " Бонусы дают A, B." naming each title under the keys once, in
    // the order of the keys and then of credit; nothing when none is named.
    void append_named(std::string& out, std::span<const std::string_view> keys) const;
    void append_named(std::string& out, std::span<const StatKey> keys) const;
    // The titles under the key joined by `glue`.
    std::string joined(std::string_view key, std::string_view glue) const;
    bool empty() const { return _credits.empty(); }

    // Every key with titles, by key name.
    Iterator begin() const;
    Iterator end() const;

   private:
    friend class HeroStats;
    static constexpr int32_t NONE = -1;
    struct Place {
      uint32_t at;
      uint32_t size;
    };
    struct Credit {
      int32_t title;
      int32_t next = NONE;  // the key's next credit
    };
    struct List {
      int32_t head = NONE;
      int32_t tail = NONE;
    };

    std::string_view _title(int32_t title) const {
      const Place& place = _places[static_cast<std::size_t>(title)];
      return std::string_view(_text).substr(place.at, place.size);
    }
    int32_t _title_index(std::string_view title);
    // `credit` with the title made by `make_title` only when a key takes it.
    template <class MakeTitle>
    void _credit_with(const StatMods& mods, uint32_t keys, MakeTitle&& make_title);
    void _add(List& list, int32_t title, bool known_new);
    const List* _list(std::string_view key) const;
    void _append_lists(std::string& out, std::span<const List* const> lists) const;
    std::vector<Entry> _entries() const;

    std::string _text;           // every title, back to back
    std::vector<Place> _places;  // each title's place in `_text`, in first-credit order
    std::vector<Credit> _credits;
    std::array<List, STAT_KEY_COUNT> _known{};
    std::vector<std::pair<std::string, List>> _other;  // keys outside the known ones
  };

  // The counting record of effect row ids over one snapshot. A snapshot
  // counts a few dozen kind and source pairs, so they sit in two flat
  // buffers read front to back rather than in a tree of strings.
  struct EffectCounts {
    struct Count {
      uint32_t at = 0;  // where kind and source begin in `names`
      uint32_t kind_size = 0;
      uint32_t source_size = 0;
      int rows = 0;       // rows of this kind and source so far
      bool bare = false;  // this pair took the bare kind as its first id
    };
    std::string names;          // kind and source of each count, back to back
    std::vector<Count> counts;  // in first-use order
    int volleys = 0;            // volley rows of vesna's ultimate
    bool hints = true;  // false: the rows go without hints, for readers that show none

    // The rows counted so far for the pair, made on first use.
    Count& of(std::string_view kind, std::string_view source);
    // Whether any pair of the kind took the bare id.
    bool took_bare(std::string_view kind) const;
  };

  // Base row id -> the stat key whose cards it lists (others are their own key).
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> STAT_KEYS{{
      {"atk", "attack_pct"},
      {"hp", "hp_pct"},
      {"mana", "mana_regen"},
      {"period", "attack_speed"},
      {"reduction", "damage_reduction"},
      {"shield", "start_shield_pct"},
      {"mana_taken", "mana_regen"},
  }};

  struct ModRow {
    std::string_view key;
    std::string_view label;
    std::string_view hint;
  };
  // The modifier rows, shown after the defence rows in this order.
  static const std::array<ModRow, 10> MOD_ROWS;

  // Labels of temporary buffs by stat.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> BUFF_LABELS{{
      {"attack_pct", "Атака"},
      {"attack_speed", "Скорость"},
      {"armor", "Броня"},
      {"dodge", "Уклонение"},
      {"thorns", "Отражение"},
      {"skill_amp", "Урон умений"},
      {"damage_amp", "Урон"},
      {"damage_reduction", "Защита"},
      {"lifesteal", "Вампиризм"},
  }};

  // Rule numbers the hints restate, as the duel holds them.
  static constexpr double MANA_PER_ATTACK = 8.5;
  static constexpr double MANA_PER_HIT_TAKEN = 2.6;
  static constexpr double LIFESTEAL_CAP = 0.8;
  static constexpr double THORNS_CAP = 0.85;
  static constexpr double DOUBLE_CAST_CAP = 0.65;
  static constexpr double COOLDOWN_REDUCTION_CAP = 0.55;
  static constexpr double PERIODIC_FLOOR = 0.5;
  static constexpr double RITUAL_CHARGE_PER_ATTACK = 12.0;
  static constexpr double RITUAL_REGEN_SHARE = 0.5;
  static constexpr double DOT_MANA_SHARE = 0.25;
  static constexpr double CHAIN_SHARE = 0.84;

  // Rows a full seat's snapshot holds, reserved up front.
  static constexpr std::size_t USUAL_ROWS = 96;
  // Bytes a hint usually takes with its bonus titles, reserved before building it.
  static constexpr std::size_t USUAL_HINT = 384;

  // Effect rows of one origin grouped by kind, in row order.
  using RowGroups = std::map<std::string, std::vector<StatRow>, std::less<>>;
  // One heal line of the ability sheet; innate lines are the hero's own regeneration.
  struct HealLine {
    std::string text;
    bool innate = false;
  };

  // ---- The snapshot ----
  static StatSnapshot snapshot(const Participant& p, std::span<const std::string> schools);
  // Purchase and upgrade previews: the seat after buying card `id` (or
  // replacing the card at `replace_index`), or after the next forge step of
  // an owned card; an empty snapshot when refused.
  static std::optional<StatSnapshot> preview(const Participant& p, std::span<const std::string> schools,
                                             std::string_view id, int replace_index = -1);
  static std::optional<StatSnapshot> upgrade(const Participant& p, std::span<const std::string> schools,
                                             std::string_view id, int branch = 0);

  // How the hero lives through a duel; empty for a hero outside the catalog.
  static AbilitySheet abilities(const Participant& p, std::span<const std::string> schools);

  // ---- Building blocks, also called by the profile and the growth table ----
  // The seat reduced to what the duel set-up reads; none for a hero outside
  // the catalog.
  static std::optional<Participant> _copy(const Participant& p);
  // The engine after a silent set-up of the copy against the dummy; side 0 is
  // the hero's. No tick runs.
  static std::unique_ptr<BattleEngine> _setup(const Participant& hero, std::span<const std::string> schools);
  // The number form of hero and card figures: hundredths, at most two
  // decimals, a decimal comma, no grouping.
  static std::string _num(double value);
  // Mana a living hero of the side gains from a base gain.
  static double _mana(BattleEngine& engine, const BattleSide& side, double base);
  // The card's record as the duel uses it.
  static SkillRecord _skill(const BuildEntry& card);
  // The card's stats as the duel sums them (`_skill(card).stats`).
  static StatMods _card_stats(const BuildEntry& card);
  // Appends a row when the amount is above 0.
  static void _row(std::vector<StatRow>& rows, std::string id, std::string_view label, double amount,
                   std::string hint, std::string source = {}, std::string_view suffix = {}, bool inverse = false);

  // ---- Bonus titles ----
  static void _credit(BonusTitles& out, const StatMods& mods, const std::string& title);
  static BonusTitles _sources(BattleEngine& engine, const BattleSide& side);
  static std::string _from(const BonusTitles& sources, std::initializer_list<std::string_view> keys);
  static std::string _from(const BonusTitles& sources, std::span<const std::string_view> keys);
  // `_from` appended to `out`, for hints built in one piece.
  static void _append_from(std::string& out, const BonusTitles& sources,
                           std::span<const std::string_view> keys);
  static void _append_from(std::string& out, const BonusTitles& sources,
                           std::initializer_list<std::string_view> keys);

  // ---- Base rows ----
  static void _primary(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                       const BonusTitles& sources, bool team = false);
  static void _defenses(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                        const BonusTitles& sources);

  // ---- Effect rows ----
  // `hints` false leaves every row's hint empty, for readers that show none.
  static void _effects(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                       const BonusTitles& sources, bool hints = true);
  static void _entry(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                     const BattleCard& entry, const BonusTitles& sources, EffectCounts& effects);
  static std::string _effect_id(EffectCounts& used, std::string_view kind, std::string_view source,
                                bool short_first = true);
  static double _amplify(const BattleSide& side, double base, std::span<const std::string_view> keys);
  static void _dot(std::vector<StatRow>& rows, const BattleSide& side, const BonusTitles& sources,
                   EffectCounts& effects, std::string_view id, const std::string& title, std::string_view kind,
                   double dps, double duration);
  static void _heal(std::vector<StatRow>& rows, const BattleSide& side, const BonusTitles& sources,
                    EffectCounts& effects, std::string_view id, const std::string& title, double base,
                    double every = 0.0, bool scales_with_hp = true, double second = 0.0);
  static void _special(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                       const BonusTitles& sources, EffectCounts& effects);

  // ---- Ability sheet ----
  static std::optional<HealLine> _healing_source(const BattleSide& side, const StatRow& row);
  static void _resources(BattleEngine& engine, const BattleSide& side, AbilitySheet& data,
                         const BonusTitles& sources);
  static std::string _passive(const BattleSide& side, BattleEngine& engine, const RowGroups& effect);
  static std::string _ultimate(const BattleSide& side, const RowGroups& values);

  // A card's name with its stars and, when raised, its temper: "Имя ★★★ +2".
  static std::string _card_title(std::string_view name, int star, int64_t temper);
  // `_card_title` appended to `out`.
  static void _append_card_title(std::string& out, std::string_view name, int star, int64_t temper);

 private:
  // A card of the side's build as one snapshot reads it, looked up once.
  struct BuildCard {
    const SkillRecord* record;  // the catalog's own, for the name and the one-star stats
    StatMods stats;             // as the duel sums them (`_card_stats`)
  };
  static std::vector<BuildCard> _build_cards(const BattleSide& side);
  // `_sources` with the build's cards already read.
  static BonusTitles _sources(BattleEngine& engine, const BattleSide& side, std::span<const BuildCard> cards,
                              uint32_t keys = BonusTitles::ALL_KEYS);
  // Fills `sources` and `source` of every row from the cards feeding it.
  static void _tie_cards(std::vector<StatRow>& rows, const BattleSide& side,
                         std::span<const BuildCard> cards);
  static std::string_view _stat_key(std::string_view row_id);
};

// Walks the keys of a title record with their titles, by key name.
class HeroStats::BonusTitles::Iterator {
 public:
  using value_type = Entry;
  using difference_type = std::ptrdiff_t;
  using reference = const Entry&;
  using pointer = const Entry*;
  using iterator_category = std::forward_iterator_tag;

  Iterator() = default;
  explicit Iterator(std::shared_ptr<const std::vector<Entry>> entries) : _entries(std::move(entries)) {}
  reference operator*() const { return (*_entries)[_at]; }
  pointer operator->() const { return &(*_entries)[_at]; }
  Iterator& operator++() {
    ++_at;
    return *this;
  }
  Iterator operator++(int) {
    Iterator before = *this;
    ++_at;
    return before;
  }
  friend bool operator==(const Iterator& a, const Iterator& b) {
    if (a._done() || b._done()) return a._done() == b._done();
    return a._entries == b._entries && a._at == b._at;
  }

 private:
  bool _done() const { return !_entries || _at >= _entries->size(); }
  std::shared_ptr<const std::vector<Entry>> _entries;
  std::size_t _at = 0;
};

}  // namespace velkor
