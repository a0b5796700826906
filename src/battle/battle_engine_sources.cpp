// What a duel knows of its sources: their keys, schools and running tallies.
#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "battle/key_catalog_facts.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

// What the rules single out of a source key, decided once per side.
SourceKind kind_of_key(std::string_view key) {
  if (key == "_basic") return SourceKind::basic;
  if (key == "_thorns") return SourceKind::thorns;
  if (key == "_familiar") return SourceKind::familiar;
  // A prefix test, unlike the exact matches above: "_syn_lightning" and any longer key that begins
  // with it get the same kind.
  if (key.starts_with("_syn_lightning")) return SourceKind::syn_lightning;
  return SourceKind::other;
}

}  // namespace

TextTable::TextId BattleEngine::_school_text(const BattleSide& side, std::string_view key) {
  return _school_text(_key_info(side, key), side);
}

std::string_view BattleEngine::_source_school(const BattleSide& side, std::string_view key) {
  return _school_or_hero(side, _key_info(side, key).school);
}

// A source's own school wins, then the hero's, then "velkor" when the hero has none. The view may
// point into the side's hero, so it must not outlive that text.
std::string_view BattleEngine::_school_or_hero(const BattleSide& side, std::optional<std::string_view> school) {
  if (school) return *school;
  return side.hero.school.empty() ? std::string_view("velkor") : std::string_view(side.hero.school);
}

// Finds the record for a key in two steps: the journal's text id for the key indexes `at_text`,
// which holds the record's place in `infos`. The record is built on the first request and shared
// afterwards. The side is const, yet its `source_keys` is written here.
SourceKeyInfo& BattleEngine::_look_up_key(const BattleSide& side, std::string_view key) {
  SourceKeys& keys = side.source_keys;
  const TextTable::TextId key_text = _journal.intern(key);
  // New cells hold -1, meaning no record yet. Doubling keeps resizes rare: with 8 cells, id 8
  // gives max(9, 16) = 16, while id 40 gives 41.
  if (key_text >= keys.at_text.size()) keys.at_text.resize(std::max<std::size_t>(key_text + 1, 2 * keys.at_text.size()), -1);
  int& at = keys.at_text[key_text];
  if (at < 0) {
    at = static_cast<int>(keys.infos.size());
    const auto by_name = [](std::string_view name) {
      // One catalog lookup answers both what the card is and its school.
      const SkillRecord& skill = GameDatabase::skill(name);
      KeyCatalogFacts::Facts found;
      found.skill = skill.id.empty() ? nullptr : &skill;
      found.school = _key_school(name, found.skill);
      return found;
    };
    const KeyCatalogFacts::Facts& facts = KeyCatalogFacts::thread().of(_journal.texts(), key_text, key, by_name);
    const SkillRecord* card = facts.skill;
    SourceKeyInfo& info = keys.infos.emplace_back();
    info.key_text = key_text;
    // Stays empty for a key without a school of its own; `_school_or_hero` then falls back to the
    // hero when the school is read.
    info.school = facts.school;
    info.is_skill = card != nullptr;
    info.skill = card;
    info.active = card != nullptr && card->is_active();
    info.kind = kind_of_key(key);
  }
  // The table's own copy is remembered, never the caller's view: its letters
  // stay put until the next duel, which builds its sides afresh.
  keys.last_key = _journal.text(key_text);
  // Set on repeat lookups too, so that `last_at` and `last_key` describe the same record when
  // `_find_tally` relies on them.
  keys.last_at = at;
  return keys.infos[static_cast<std::size_t>(at)];
}

// Reuses the id in `cached` while the text stays the same, comparing address and length before
// letters. A different text is interned and replaces the cached id, so the slot follows the latest
// text.
TextTable::TextId BattleEngine::_cached_text(TextTable::TextId& cached, std::string_view text) {
  if (cached != TextTable::NO_TEXT) {
    const std::string_view known = _journal.text(cached);
    // The kept copy itself, or a text equal to it.
    if ((known.data() == text.data() && known.size() == text.size()) || TextTable::same_text(known, text)) return cached;
  }
  cached = _journal.intern(text);
  return cached;
}

RunningTally& BattleEngine::_tally(BattleSide& side, std::string_view key, std::string_view name,
                                  std::string_view color) {
  return _tally(side, _key_info(side, key), name, color);
}

RunningTally& BattleEngine::_tally(BattleSide& side, SourceKeyInfo& info, std::string_view name,
                                  std::string_view color) {
  // An existing tally is returned as it is: name and color count only when the tally is first
  // made.
  if (RunningTally* found = side.stats.find(info.key_text)) return *found;
  RunningTally& made =
      side.stats.source(info.key_text, _journal.text(info.key_text), _journal.text(_cached_text(info.name_text, name)),
                        _journal.text(_cached_text(info.color_text, color)));
  // Marks the school as settled even when it is empty, so the summary need not work it out again
  // from the key.
  made.school_known = true;
  made.school = info.school;
  return made;
}

RunningTally* BattleEngine::_find_tally(BattleSide& side, std::string_view key) {
  // The key asked last is known without the table.
  const SourceKeys& keys = side.source_keys;
  // Compares address and length, not letters. An equal key stored elsewhere merely takes the
  // slower path below and reaches the same tally.
  if (keys.last_at >= 0 && key.data() == keys.last_key.data() && key.size() == keys.last_key.size()) {
    return side.stats.find(keys.infos[static_cast<std::size_t>(keys.last_at)].key_text);
  }
  return side.stats.find(_journal.intern(key));
}

std::optional<std::string_view> BattleEngine::_key_school(std::string_view key) {
  const SkillRecord& skill = GameDatabase::skill(key);
  return _key_school(key, skill.id.empty() ? nullptr : &skill);
}

// The order of the tests decides: a recipe answers with its first school, then come the fixed
// keys, then the card's own school. An empty result means the key names no school.
std::optional<std::string_view> BattleEngine::_key_school(std::string_view key, const SkillRecord* skill) {
  if (GameDatabase::has_recipe(key)) return GameDatabase::recipe(key).schools[0];
  if (key == "_thorns") return "tactics";
  if (key == "_revive") return "light";
  if (key == "_relic_poison") return "poison";
  if (key == "_relic_storm") return "lightning";
  if (key == "ember_bell") return "fire";
  if (key == "_twin_soul") return "shadow";
  if (skill != nullptr) return skill->school;
  if (key == "_basic" || key == "_ult" || key == "_hero_passive") return std::nullopt;
  if (key.starts_with("_syn_") || key.starts_with("_synergy_")) {
    // "_syn_fire_hit" → "fire": the third part of the key split at "_".
    const std::size_t second = key.find('_', 1);
    const std::size_t third = key.find('_', second + 1);
    // "_syn_fire" has no third underscore, so the rest of the key is taken; in "_synergy_fire_hit"
    // the underscores at 8 and 13 leave the four letters from 9.
    const std::string_view part = key.substr(second + 1, third == std::string_view::npos ? third : third - second - 1);
    for (const auto school : GameDatabase::SCHOOL_ORDER) {
      // Returns the table's entry, not the slice of the key, so the answer does not depend on the
      // key's letters staying alive. An unlisted part ends as no school.
      if (school == part) return school;
    }
  }
  return std::nullopt;
}

}  // namespace velkor
