// The tavern log's line for one recorded shop command. The entry comes from
// the server: a verb, value or skill the catalog does not know gives no line
// rather than a guess.
#include <charconv>
#include <string>
#include <string_view>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"
#include "online/archive_view.h"

namespace velkor {

namespace {

constexpr std::string_view DOT = "   ·   ";

// The entry's value as the player sent it: a text, or a whole number written out.
std::string value_text(const Value& value) {
  if (value.is_string()) return value.get<std::string>();
  // The boolean test keeps true and false from being written out as numbers; they fall through to
  // the empty text.
  if (const std::optional<int64_t> number = to_int(value); number && !value.is_boolean()) {
    return std::to_string(*number);
  }
  return {};
}

// A whole number read from text; `fallback` when there is none.
int64_t number_of(std::string_view text, int64_t fallback) {
  int64_t parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  // The whole text must be one number that fits: "12" gives 12, while "12a", an empty text or an
  // overflowing number gives `fallback`.
  return error == std::errc() && stop == end && !text.empty() ? parsed : fallback;
}

// Without a colon `find` returns npos and the whole text comes back: "a:2" gives "a", and "a"
// gives "a".
std::string_view before_colon(std::string_view text) {
  return text.substr(0, text.find(':'));
}

// Without a colon the result is empty, which `number_of` then turns into its fallback.
std::string_view after_colon(std::string_view text) {
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
}

// The branch is the number after the colon. "a:2" shows three stars and the name of option 2; "a"
// has no number, so the branch is 0 and two stars are shown. The caller must have checked that the
// skill exists.
std::string stars_line(const std::string& skill, std::string_view value) {
  const int64_t branch = number_of(after_colon(value), 0);
  std::string line = GameDatabase::skill(skill).name + "   ";
  if (branch == 0) return line + "★★";
  const int fork = branch >= 1 && branch <= 2 ? static_cast<int>(branch) : 0;
  return line + "★★★  " + ForkPaths::option(skill, fork).name;
}

}  // namespace

// Verbs that need no skill are handled first, and those that do come after the `known_skill` test.
// An empty result makes `_read_match` drop the entry. Four fields are enough here, since the coins
// in the fifth are read by `_read_match`.
std::string ArchiveView::_action(const Value& entry, bool first_seal, std::string_view hero_id) {
  if (!entry.is_array() || entry.size() < 4 || !entry[1].is_string()) return {};
  const std::string verb = entry[1].get<std::string>();
  const std::string value = value_text(entry[2]);
  const std::string skill = entry[3].is_string() ? entry[3].get<std::string>() : std::string();
  const bool known_skill = !skill.empty() && GameDatabase::has_skill(skill);

  if (verb == "seal") {
    if (!GameDatabase::is_seal(value)) return {};
    return std::string(first_seal ? "Печать" : "Смена печати") + std::string(DOT) +
           std::string(GameDatabase::seal(value).name);
  }
  if (verb == "relic") {
    if (value.empty() || !GameDatabase::has_relic(value)) return {};
    return "Реликвия" + std::string(DOT) + GameDatabase::relic(value).name;
  }
  if (verb == "level") return "Ускорение уровня";
  if (verb == "awaken") {
    const int64_t choice = number_of(value, 0);
    // A choice outside 0 to 2 is looked up as 0, so a value such as "7" does not reach the catalog
    // as an index.
    const int shown = choice >= 0 && choice <= 2 ? static_cast<int>(choice) : 0;
    std::string name = UltimatePaths::info(hero_id, shown).name;
    if (name.empty()) name = choice == 1 ? "I" : "II";
    return "Ульта" + std::string(DOT) + name;
  }
  if (verb == "path") return "Выбор пути героя" + std::string(DOT) + (number_of(value, 0) == 1 ? "I" : "II");
  if (verb == "reroll") return "Обновление витрины";
  if (verb == "relic_refresh") return "Обновление реликвий";
  // Each verb below names the entry's skill, so an unknown one has to stop here, before the
  // catalog lookup.
  if (!known_skill) return {};
  const std::string& name = GameDatabase::skill(skill).name;
  if (verb == "buy") return "Покупка" + std::string(DOT) + name;
  if (verb == "sell") {
    // For a sale the value holds the id of the skill that left, up to a colon if there is one,
    // while the entry's own skill is the one that took its place. An unknown old id is shown by a
    // general word.
    const std::string replaced(before_colon(value));
    const std::string old_name =
        !replaced.empty() && GameDatabase::has_skill(replaced) ? GameDatabase::skill(replaced).name : "Навык";
    return "Замена" + std::string(DOT) + old_name + " → " + name;
  }
  if (verb == "temper") {
    // The rank after the colon counts from 0: "a:2" is shown as +3. A missing, negative or
    // four-digit rank is shown as +1.
    const int64_t rank = number_of(after_colon(value), 0);
    const int64_t shown = rank >= 0 && rank < 1000 ? rank + 1 : 1;
    return "Заточка" + std::string(DOT) + name + " +" + std::to_string(shown);
  }
  if (verb == "improve") return stars_line(skill, value);
  if (verb == "reforge") return "Перековка" + std::string(DOT) + stars_line(skill, value);
  return {};
}

}  // namespace velkor
