/*
 * Works out which cards, talents, path, relics and school tiers add to which stat key, and turns
 * that into text. `_sources` passes each source through `_credit_with`, which stores the title
 * text once and links a credit to the list of every key the source changes. The naming functions
 * later walk those lists, so titles come out in the order they were credited. Lists, credits and
 * titles refer to each other by index rather than by pointer, so the vectors behind them may grow
 * freely.
 */
#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <memory>
#include <span>

#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {

std::string HeroStats::_card_title(std::string_view name, int star, int64_t temper) {
  std::string title;
  _append_card_title(title, name, star, temper);
  return title;
}

// Appends to `out` without clearing it. Name "X" with star 2 and temper 3 gives "X ★★ +3"; a
// temper of zero or less adds no suffix, and with star 0 the space after the name stays.
void HeroStats::_append_card_title(std::string& out, std::string_view name, int star, int64_t temper) {
  constexpr std::string_view STAR = "★";
  // The clamp keeps a negative star from turning into a huge unsigned size. The spare 24 bytes
  // cover " +" and the 19 digits of the largest `int64_t`.
  out.reserve(out.size() + name.size() + 1 + STAR.size() * static_cast<std::size_t>(std::max(0, star)) + 24);
  out.append(name).append(" ");
  for (int i = 0; i < star; ++i) out.append(STAR);
  if (temper > 0) {
    std::array<char, 24> digits{};
    char* digits_end = std::to_chars(digits.data(), digits.data() + digits.size(), temper).ptr;
    out.append(" +").append(digits.data(), digits_end);
  }
}

namespace {

// Values closer to zero than this name no source. The sign does not matter: -0.05 is credited,
// 0.000004 is not.
constexpr double NEGLIGIBLE = 0.00001;
// Room reserved when the first title comes: what a full seat credits.
constexpr std::size_t USUAL_TITLES = 32;
// Counted in bytes, not letters: in UTF-8 a Cyrillic letter takes two and "★" three. It only sizes
// reservations, so a longer title still fits.
constexpr std::size_t USUAL_TITLE_BYTES = 40;
constexpr std::size_t USUAL_CREDITS = 128;

}  // namespace

// Equal texts share one index, so two identical cards are named as one source. `_append_lists`
// relies on this when it marks titles by index.
int32_t HeroStats::BonusTitles::_title_index(std::string_view title) {
  for (std::size_t i = 0; i < _places.size(); ++i) {
    if (_title(static_cast<int32_t>(i)) == title) return static_cast<int32_t>(i);
  }
  if (_places.empty()) {
    _places.reserve(USUAL_TITLES);
    _text.reserve(USUAL_TITLES * USUAL_TITLE_BYTES);
    _credits.reserve(USUAL_CREDITS);
  }
  // The place is recorded before the text is appended, because the current end of `_text` is where
  // the new title starts.
  _places.push_back({static_cast<uint32_t>(_text.size()), static_cast<uint32_t>(title.size())});
  _text.append(title);
  return static_cast<int32_t>(_places.size() - 1);
}

// Adds a title to the end of one key's list, at most once. `known_new` skips the search for a
// duplicate and may be true only when the title cannot be in this list yet.
void HeroStats::BonusTitles::_add(List& list, int32_t title, bool known_new) {
  if (!known_new) {
    for (int32_t at = list.head; at != NONE; at = _credits[at].next) {
      if (_credits[at].title == title) return;
    }
  }
  const auto at = static_cast<int32_t>(_credits.size());
  _credits.push_back({title});
  if (list.tail == NONE) {
    list.head = at;
  } else {
    _credits[list.tail].next = at;
  }
  list.tail = at;
}

// Bit i of `keys` admits StatKey i, so a mask of 0b101 credits keys 0 and 2 only. Keys outside the
// enum have no bit and are credited only under `ALL_KEYS`.
template <class MakeTitle>
void HeroStats::BonusTitles::_credit_with(const StatMods& mods, uint32_t keys, MakeTitle&& make_title) {
  // The title is made and stored on its first credited key only, so a record
  // that adds nothing costs no text.
  int32_t index = NONE;
  bool known_new = false;
  const auto title_index = [&] {
    if (index == NONE) {
      const std::size_t before = _places.size();
      // The returned view may point into a buffer that the next source overwrites; `_title_index`
      // compares or copies the text at once, so nothing keeps the view.
      index = _title_index(make_title());
      known_new = _places.size() > before;
    }
    return index;
  };
  const bool every_key = keys == ALL_KEYS;
  StatMods known;  // the known keys of `mods`, to tell whether it holds others
  for (std::size_t i = 0; i < STAT_KEY_COUNT; ++i) {
    const auto key = static_cast<StatKey>(i);
    if (!mods.has(key)) continue;
    const double value = mods.get(key);
    // Copied before the negligible test below. If tiny values were left out, `known` would differ
    // from `mods` and the second pass would run for nothing.
    if (every_key) known.set(key, value);
    // The mask has 32 bits, so `STAT_KEY_COUNT` must not exceed 32: a shift by the full width or
    // more is undefined.
    if (((keys >> i) & 1U) == 0 || std::abs(value) < NEGLIGIBLE) continue;
    const int32_t at = title_index();
    _add(_known[i], at, known_new);
  }
  if (!every_key || known == mods) return;  // nothing outside the known keys
  for (const auto& [key, value] : mods.entries()) {
    if (StatMods::key_of(key) || std::abs(value) < NEGLIGIBLE) continue;
    auto other =
        std::find_if(_other.begin(), _other.end(), [&wanted = key](const auto& entry) { return entry.first == wanted; });
    if (other == _other.end()) other = _other.insert(_other.end(), {key, List{}});
    const int32_t at = title_index();
    _add(other->second, at, known_new);
  }
}

void HeroStats::BonusTitles::credit(const StatMods& mods, std::string_view title, uint32_t keys) {
  _credit_with(mods, keys, [title] { return title; });
}

// An enum key always gets a list, perhaps an empty one, while another key gets null until
// something is credited to it. Use the pointer before the next credit, which may add to `_other`
// and move its lists.
const HeroStats::BonusTitles::List* HeroStats::BonusTitles::_list(std::string_view key) const {
  if (const std::optional<StatKey> known = StatMods::key_of(key))
    return &_known[static_cast<std::size_t>(*known)];
  for (const auto& [name, list] : _other) {
    if (name == key) return &list;
  }
  return nullptr;
}

void HeroStats::BonusTitles::append_named(std::string& out, std::span<const std::string_view> keys) const {
  std::array<const List*, STAT_KEY_COUNT> usual{};
  // Stays empty while the keys fit the array on the stack, and its emptiness then selects that
  // array. Repeated keys can make the request longer than the enum.
  std::vector<const List*> many(keys.size() > usual.size() ? keys.size() : 0);
  const std::span<const List*> lists =
      many.empty() ? std::span<const List*>(usual.data(), keys.size()) : std::span<const List*>(many);
  for (std::size_t k = 0; k < keys.size(); ++k) lists[k] = _list(keys[k]);
  _append_lists(out, lists);
}

void HeroStats::BonusTitles::append_named(std::string& out, std::span<const StatKey> keys) const {
  std::array<const List*, STAT_KEY_COUNT> usual{};
  std::vector<const List*> many(keys.size() > usual.size() ? keys.size() : 0);
  const std::span<const List*> lists =
      many.empty() ? std::span<const List*>(usual.data(), keys.size()) : std::span<const List*>(many);
  for (std::size_t k = 0; k < keys.size(); ++k) lists[k] = &_known[static_cast<std::size_t>(keys[k])];
  _append_lists(out, lists);
}

// Lists A, B and B, C give " Бонусы дают A, B, C." with the leading space, ready to follow other
// text. When no list holds a title, `out` is left untouched.
void HeroStats::BonusTitles::_append_lists(std::string& out, std::span<const List* const> lists) const {
  // A title already named under an earlier key is named once.
  constexpr std::size_t USUAL_MARKS = 256;
  // Serves up to 256 titles, whose indexes end at 255; from 257 on, the vector below takes over.
  std::bitset<USUAL_MARKS> usual;
  std::vector<bool> many(_places.size() > USUAL_MARKS ? _places.size() : 0);
  const auto first_naming = [&](int32_t title) {
    const auto at = static_cast<std::size_t>(title);
    if (!many.empty()) {
      if (many[at]) return false;
      many[at] = true;
      return true;
    }
    if (usual[at]) return false;
    usual[at] = true;
    return true;
  };
  bool named = false;
  for (const List* list : lists) {
    if (list == nullptr) continue;
    for (int32_t at = list->head; at != NONE; at = _credits[at].next) {
      const int32_t title = _credits[at].title;
      if (!first_naming(title)) continue;
      out.append(named ? ", " : " Бонусы дают ").append(_title(title));
      named = true;
    }
  }
  if (named) out.append(".");
}

// Unlike the sentence above, this returns bare titles with `glue` only between them, and an empty
// string for a key without credits.
std::string HeroStats::BonusTitles::joined(std::string_view key, std::string_view glue) const {
  std::string text;
  const List* list = _list(key);
  if (list == nullptr) return text;
  for (int32_t at = list->head; at != NONE; at = _credits[at].next) {
    if (at != list->head) text.append(glue);
    text.append(_title(_credits[at].title));
  }
  return text;
}

std::vector<HeroStats::BonusTitles::Entry> HeroStats::BonusTitles::_entries() const {
  std::vector<Entry> entries;
  const auto add = [&](std::string_view key, const List& list) {
    if (list.head == NONE) return;
    Entry& entry = entries.emplace_back(std::string(key), std::vector<std::string>{});
    for (int32_t at = list.head; at != NONE; at = _credits[at].next)
      entry.second.emplace_back(_title(_credits[at].title));
  };
  for (std::size_t i = 0; i < STAT_KEY_COUNT; ++i) add(StatMods::name_of(static_cast<StatKey>(i)), _known[i]);
  for (const auto& [key, list] : _other) add(key, list);
  // Enum keys were added in enum order and the others in order of first credit, so only this sort
  // gives one order by name. Titles within an entry keep their credit order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  return entries;
}

// Each call builds a sorted copy of all entries, so credits added later do not show up in a walk
// already begun.
HeroStats::BonusTitles::Iterator HeroStats::BonusTitles::begin() const {
  return Iterator(std::make_shared<const std::vector<Entry>>(_entries()));
}

HeroStats::BonusTitles::Iterator HeroStats::BonusTitles::end() const {
  return Iterator();
}

void HeroStats::_credit(BonusTitles& out, const StatMods& mods, const std::string& title) {
  out.credit(mods, title);
}

// The result runs parallel to `side.build`: card i describes build entry i. It points at the
// database records, which must outlive it.
std::vector<HeroStats::BuildCard> HeroStats::_build_cards(const BattleSide& side) {
  std::vector<BuildCard> cards;
  cards.reserve(side.build.size());
  for (const BuildEntry& card : side.build) {
    const SkillRecord& record = GameDatabase::skill(card.id);
    cards.push_back({&record, card.branch ? _card_stats(card) : record.stats});
  }
  return cards;
}

HeroStats::BonusTitles HeroStats::_sources(BattleEngine& engine, const BattleSide& side) {
  return _sources(engine, side, _build_cards(side));
}

// `cards` must come from this side's build, in the same order and at least as long, since it is
// indexed by build position without a check. The order of the blocks below is the order in which
// titles are named.
HeroStats::BonusTitles HeroStats::_sources(BattleEngine& engine, const BattleSide& side,
                                           std::span<const BuildCard> cards, uint32_t keys) {
  BonusTitles out;
  std::string title;  // one buffer for every title made here
  title.reserve(USUAL_TITLE_BYTES * 2);
  for (std::size_t i = 0; i < side.build.size(); ++i) {
    const BuildEntry& card = side.build[i];
    out._credit_with(cards[i].stats, keys, [&]() -> std::string_view {
      title.clear();
      _append_card_title(title, cards[i].record->name, card.star, card.temper);
      return title;
    });
  }
  for (const HeroTalent& talent : GameDatabase::hero_presentation(side.hero_id).talents) {
    // A talent counts from its own level on: one of level 3 is skipped at level 2 and credited at
    // 3.
    if (talent.level > side.level || talent.stats.empty()) continue;
    out._credit_with(talent.stats, keys, [&]() -> std::string_view {
      return title.assign(side.hero.name).append(", ур. ").append(std::to_string(talent.level));
    });
  }
  const HeroPath path = GameDatabase::path_info(side.hero_id, side.path);
  if (!path.empty()) {
    out._credit_with(path.stats, keys, [&]() -> std::string_view {
      return title.assign("ветка «").append(path.name).append("»");
    });
  }

  // Probes: a bare side with only the keys each rule reads, so every relic
  // and tier is credited with exactly what it adds. One side serves every
  // probe: before each, every key a rule writes is set afresh; the relic
  // rule only reads the counts and the tactical relic.
  BattleSide probe;
  const auto fresh_probe = [&probe] {
    probe.mods = BattleEngine::_empty_mods();
    probe.flags = SideFlags{};
    probe.synergy_tiers = SchoolCounts{};
    probe.revive_available = false;
    probe.revive_pct = 0.0;
  };
  probe.counts = side.counts;
  probe.tactical_relic = side.tactical_relic;
  for (const std::string& relic : side.relics) {
    fresh_probe();
    probe.relics = {relic};
    engine._apply_relic_mods(probe);
    out._credit_with(probe.mods, keys,
                     [&relic]() -> std::string_view { return GameDatabase::relic(relic).name; });
  }
  // Without this the last relic probed would still be on the side while the school rule runs.
  probe.relics = std::vector<std::string>{};
  probe.tactical_relic.clear();
  for (const auto& [school, tier] : side.synergy_tiers.entries) {
    fresh_probe();
    // Only one school is present, so its bonus cannot mix with another's. The rule gets the real
    // count while the title shows the tier: with 5 of a school at tier 4, the probe holds 5 and
    // the text says "×4".
    probe.counts = SchoolCounts{{school, side.counts.of(school)}};
    engine._apply_synergies_to_side(probe);
    out._credit_with(probe.mods, keys, [&, &named = school, tier = tier]() -> std::string_view {
      return title.assign(GameDatabase::school_name(named)).append(" ×").append(std::to_string(tier));
    });
  }
  return out;
}

void HeroStats::_append_from(std::string& out, const BonusTitles& sources,
                             std::span<const std::string_view> keys) {
  sources.append_named(out, keys);
}

void HeroStats::_append_from(std::string& out, const BonusTitles& sources,
                             std::initializer_list<std::string_view> keys) {
  // The span borrows the list's own array, which lives until the caller's full expression ends,
  // long enough for this call.
  _append_from(out, sources, std::span<const std::string_view>(keys.begin(), keys.size()));
}

std::string HeroStats::_from(const BonusTitles& sources, std::span<const std::string_view> keys) {
  std::string text;
  _append_from(text, sources, keys);
  return text;
}

std::string HeroStats::_from(const BonusTitles& sources, std::initializer_list<std::string_view> keys) {
  return _from(sources, std::span<const std::string_view>(keys.begin(), keys.size()));
}

}  // namespace velkor
