/*
 * Looks up a hero's row in the fixed table and turns it into a note the caller owns. The tip
 * starts as the row's fallback and is replaced only when the advised card exists and its school is
 * open.
 */
#include "screens/hero_notes.h"

#include <algorithm>

#include "catalog/game_database.h"

namespace velkor {

namespace {

// Every placeholder replaced by `value`, nothing else touched.
std::string substituted(std::string_view pattern, std::string_view value) {
  std::string out;
  std::size_t from = 0;
  // The search resumes in the pattern, after the placeholder, so a card name that itself contained
  // "%s" would not be expanded again.
  for (std::size_t at = pattern.find(HeroNotes::PLACEHOLDER); at != std::string_view::npos;
       at = pattern.find(HeroNotes::PLACEHOLDER, from)) {
    out.append(pattern.substr(from, at - from)).append(value);
    from = at + HeroNotes::PLACEHOLDER.size();
  }
  return out.append(pattern.substr(from));
}

}  // namespace

const HeroNotes::Row* HeroNotes::row(std::string_view id) {
  const auto found = std::find_if(NOTES.begin(), NOTES.end(), [id](const Row& r) { return r.id == id; });
  return found == NOTES.end() ? nullptr : &*found;
}

HeroNote HeroNotes::describe(std::string_view id, const std::vector<std::string>& blocked) {
  const Row* found = row(id);
  if (found == nullptr) return {};
  std::string tip(found->fallback);
  // The lookup of the card's record below relies on this check; an unknown id keeps the fallback.
  if (GameDatabase::has_skill(found->card)) {
    const SkillRecord& card = GameDatabase::skill(found->card);
    if (std::find(blocked.begin(), blocked.end(), card.school) == blocked.end()) {
      tip = substituted(found->upgrade, card.name);
    }
  }
  return {std::string(found->strength), std::move(tip), std::string(found->quip)};
}

}  // namespace velkor
