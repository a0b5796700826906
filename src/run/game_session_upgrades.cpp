/*
 * Spends a seat's gold on skill stars and levels, and records two one-time choices, the path and
 * the awakening. A skill purchase arrives as an id and a digit, is checked against the card's
 * current star, priced through skill_price and second_star_quote, and only then applied. Every
 * refusal is tested before the first write, so a refused command leaves the seat as it was. The
 * player's commands look up their seat and pass it to helpers that take a Participant.
 */
#include <algorithm>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "run/game_session.h"

namespace velkor {

namespace {

constexpr std::string_view STAR_FORGE = "star_forge";

// An absent list and a list without the id both mean no saving; _forget_saving drops the list once
// it is empty.
bool has_saving(const Participant& p, std::string_view id) {
  if (!p.swap_savings) return false;
  return std::find(p.swap_savings->begin(), p.swap_savings->end(), id) != p.swap_savings->end();
}

BuildEntry* entry_of(Participant& p, std::string_view id) {
  for (auto& entry : p.build) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

std::string stars_text(int star) {
  std::string text;
  for (int i = 0; i < star; ++i) text += "★";
  return text;
}

}  // namespace

// Takes an id, a colon and exactly one digit: "frost:2" has its colon at 5 and a size of 7, giving
// "frost" and 2. "frost:12" and "a:b:1" fail the size test, because the first colon must be the
// last character but one. The digit may be 0 to 9 here; the caller narrows it to 0 to 2.
std::optional<std::pair<std::string, int64_t>> GameSession::_card_and_choice(std::string_view value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos || colon == 0 || value.size() != colon + 2) return std::nullopt;
  const char digit = value[colon + 1];
  if (digit < '0' || digit > '9') return std::nullopt;
  return std::make_pair(std::string(value.substr(0, colon)), static_cast<int64_t>(digit - '0'));
}

std::string GameSession::_acting_recipe(const Participant& p) {
  return GameDatabase::active_recipe(p.build, p.recipe.value_or(""));
}

// Both reductions stop at 1 coin. A base of 3 with the relic gives a regular price of 2, and a
// saving lowers the cost to 1, so saved is 1. A base of 1 stays at 1 throughout and saved is 0.
std::optional<SecondStarQuote> GameSession::second_star_quote(const Participant& p, std::string_view id,
                                                              int64_t replaces_rank) {
  const SkillRecord& skill = GameDatabase::skill(id);
  if (skill.empty()) return std::nullopt;
  const int64_t base = GameDatabase::rarity_price(skill.rarity);
  SecondStarQuote quote;
  quote.regular = _has_relic(p, STAR_FORGE) ? std::max<int64_t>(1, base - 1) : base;
  // A positive replaces_rank decides the saving by itself, from rank 2 up; otherwise the seat's
  // own savings list does.
  const bool saving = replaces_rank > 0 ? replaces_rank >= 2 : has_saving(p, id);
  quote.cost = saving ? std::max<int64_t>(1, quote.regular - 1) : quote.regular;
  quote.saved = quote.regular - quote.cost;
  return quote;
}

// The saving counts for the second star only: the third costs the regular price plus 1, so 4 for a
// base of 3, or 3 with the relic. A card not in the build, an unknown skill or any other star
// gives -1.
int64_t GameSession::skill_price(const Participant& p, std::string_view id) {
  const auto entry = find_build_entry(p, id);
  const auto quote = second_star_quote(p, id);
  if (!entry || !quote) return -1;
  if (entry->star == 1) return quote->cost;
  if (entry->star == 2) return quote->regular + 1;
  return -1;
}

void GameSession::_forget_saving(Participant& p, std::string_view id) {
  if (!p.swap_savings) return;
  auto& ids = *p.swap_savings;
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  if (ids.empty()) p.swap_savings.reset();
}

CommandResult GameSession::improve_skill(std::string_view value) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::shop_closed);
  return _improve_for(*player, value);
}

CommandResult GameSession::_improve_for(Participant& p, std::string_view value) {
  const auto parsed = _card_and_choice(value);
  if (!parsed || !GameDatabase::has_skill(parsed->first) || parsed->second > 2) {
    return CommandResult::refusal(Refusal::choose_skill_and_upgrade);
  }
  const auto& [id, fork] = *parsed;
  BuildEntry* entry = entry_of(p, id);
  if (entry == nullptr) return CommandResult::refusal(Refusal::buy_skill_first);
  // The star and the fork must agree: a one-star card takes fork 0, a two-star card fork 1 or 2,
  // and three stars end the climb.
  if (entry->star >= 3) return CommandResult::refusal(Refusal::path_chosen);
  if (entry->star <= 1 && fork != 0) return CommandResult::refusal(Refusal::upgrade_to_two_stars_first);
  if (entry->star == 2 && fork == 0) return CommandResult::refusal(Refusal::choose_one_of_two_paths);
  const int64_t price = skill_price(p, id);
  // Also catches the -1 of skill_price, which must never reach the gold subtraction below.
  if (price < 1 || p.eliminated || round_finished) return CommandResult::refusal(Refusal::shop_closed);
  if (p.gold < price) return CommandResult::refusal(Refusal::missing_coins, coins(price - p.gold));

  // Prices the same purchase for a bare participant holding just the build and the savings, and
  // adds the difference to forge_saved. A second star of base 3 without a saving adds 3 - 2 = 1.
  // This has to run before the star and the savings change, since both feed the price.
  if (_has_relic(p, STAR_FORGE)) {
    Participant plain;
    plain.build = p.build;
    plain.swap_savings = p.swap_savings;
    p.forge_saved = p.forge_saved.value_or(0) + skill_price(plain, id) - price;
  }
  // Read before the card gains its echo, so that a recipe already active stays the chosen one; the
  // build is asked again only when there was none.
  const std::string recipe_before = _acting_recipe(p);
  p.gold -= price;
  _forget_saving(p, id);
  entry->star += 1;
  entry->branch = static_cast<int>(fork);
  entry->copies = 1;
  // Copied out so that nothing reads through entry once advance_stars has been given the seat.
  const int star = entry->star;
  if (fork != 0) {
    entry->echo = path_school(id, fork);
    p.recipe = !recipe_before.empty() ? recipe_before : _acting_recipe(p);
  }
  const std::string level_up = advance_stars(p);

  // A level-up text takes the place of the purchase text; the result still carries the card,
  // price, star and fork.
  std::string message = level_up;
  if (message.empty()) {
    message = GameDatabase::skill(id).name;
    if (fork != 0) message += "   ·   " + ForkPaths::option(id, static_cast<int>(fork)).name;
    message += "   " + stars_text(star);
  }
  CommandResult result = CommandResult::success(message);
  result.level_up = level_up;
  result.cost = price;
  result.skill_id = id;
  result.star = star;
  result.branch = fork;
  return result;
}

CommandResult GameSession::upgrade_player_level() {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::max_level);
  return _upgrade_for(*player);
}

// A negative promotion price means there is no further level to buy. Study restarts at 0 with the
// new level, so nothing gathered there carries over.
CommandResult GameSession::_upgrade_for(Participant& player) {
  const int64_t price = promotion_price(player);
  if (price < 0) return CommandResult::refusal(Refusal::max_level);
  if (player.gold < price) return CommandResult::refusal(Refusal::level_up_gold);
  player.gold -= price;
  const int old_level = static_cast<int>(player.level);
  player.level += 1;
  player.study = 0;
  const int level = static_cast<int>(player.level);
  // The bonus is looked up for each level, and the message shows the difference between the two.
  const int health = GameDatabase::level_health_bonus(level) - GameDatabase::level_health_bonus(old_level);
  CommandResult result = CommandResult::success("Ур. " + TextFormat::integer(level) + "  ·  +1 место  ·  +" +
                                                TextFormat::integer(health) + " здоровья  ·  " +
                                                level_reward(player, level));
  result.level = level;
  return result;
}

// Path 0 means not chosen yet, so the first valid choice is final; it needs level 3 and a known
// hero.
bool GameSession::choose_path(Participant& p, int64_t path) {
  if ((path != 1 && path != 2) || p.path != 0 || p.level < 3 || p.eliminated || !GameDatabase::has_hero(p.hero_id)) {
    return false;
  }
  p.path = path;
  return true;
}

bool GameSession::may_awaken(const Participant& p) {
  return p.level >= AWAKEN_LEVEL && p.awakening == 0 && !p.eliminated && GameDatabase::has_hero(p.hero_id);
}

CommandResult GameSession::awaken(int64_t choice) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr || !run_started || round_finished || (choice != 1 && choice != 2) || !may_awaken(*player)) {
    return CommandResult::refusal(Refusal::awakening_rule);
  }
  // Tested after the awakening rule, so a seat that may not awaken gets that refusal even while a
  // relic draft is waiting.
  if (needs_relic_draft()) return CommandResult::refusal(Refusal::relic_first);
  player->awakening = choice;
  CommandResult result = CommandResult::success("Ульта усилена");
  result.awakening = choice;
  return result;
}

}  // namespace velkor
