/*
 * Prices, checks and applies three paid changes to a build: setting a seal, raising a card's
 * temper rank and switching a three-star card to its other branch. Each change has a read-only
 * state function that works out the cost and the first refusal that applies. The matching command
 * asks for that state again and touches gold or build only when it is available, so a refused
 * command changes nothing. Seals and tempering run on whichever participant is passed in, while
 * reforging works on the player.
 */
#include <algorithm>
#include <limits>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

// A missing branch counts as 0, so a three-star card whose branch is still unchosen is not forked.
bool forked(const BuildEntry& entry) {
  const int branch = entry.branch.value_or(0);
  return entry.star == 3 && (branch == 1 || branch == 2);
}

// Called only after gold was found to be below the price, so the difference is positive: price 10
// with 7 gold reports 3 coins.
std::string missing_gold(int64_t price, int64_t gold) {
  return GameSession::coins(price - gold);
}

}  // namespace

// Shared first test of all three state functions, so a closed shop or a pending relic hides any
// more detailed refusal.
Refusal GameSession::_forge_block(const Participant& p) const {
  if (p.id == Participant::NO_ID || p.eliminated || round_finished || !run_started)
    return Refusal::shop_closed;
  // The relic draft question takes no participant and concerns the player, so other participants
  // must not be held back by it.
  if (p.id == player_id && needs_relic_draft()) return Refusal::relic_first;
  return Refusal::none;
}

// ---- Echo schools ----

std::string GameSession::extra_school(std::string_view id, int64_t branch, const std::vector<std::string>& schools) {
  return BuildRules::echo_school(id, branch, schools);
}

std::string GameSession::path_school(std::string_view id, int64_t branch) const {
  return extra_school(id, branch, active_schools);
}

// ---- Seals ----

int GameSession::seal_unlock_round(const TournamentSeat& p) {
  return p.has_team() ? TEAM_SEAL_ROUND : SEAL_ROUND;
}

int GameSession::seal_round() const { return seal_unlock_round(get_player()); }

// The first seal has its own price whichever id is asked for. After that the current seal costs 0
// and a different one SEAL_COST.
int64_t GameSession::_seal_price(const Participant& p, std::string_view id) {
  if (p.seal.empty()) return SEAL_FIRST_COST;
  return p.seal == id ? 0 : SEAL_COST;
}

SealState GameSession::seal_state(std::string_view id) const { return _seal_state_for(get_player(), id); }

// An empty id asks whether some seal could be set now: both tests on the id are skipped, while
// round, once-per-round and gold rules still apply.
SealState GameSession::_seal_state_for(const TournamentSeat& p, std::string_view id) const {
  SealState state;
  state.cost = _seal_price(p, id);
  const int unlock = seal_unlock_round(p);
  if (const Refusal block = _forge_block(p); block != Refusal::none) {
    state.refuse(block);
  } else if (round < unlock) {
    state.refuse(Refusal::seals_locked, TextFormat::integer(unlock));
  } else if (!id.empty() && !GameDatabase::is_seal(id)) {
    state.refuse(Refusal::choose_seal);
  } else if (p.seal_round == round) {
    state.refuse(Refusal::seal_this_round);
  } else if (!id.empty() && p.seal == id) {
    // Must come before the gold test, because the current seal is priced at 0 and would otherwise
    // pass as a free change.
    state.refuse(Refusal::seal_already_set);
  } else if (p.gold < state.cost) {
    state.refuse(Refusal::missing_coins, missing_gold(state.cost, p.gold));
  } else {
    state.available = true;
  }
  return state;
}

CommandResult GameSession::set_seal(std::string_view id) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::shop_closed);
  return _set_seal_for(*player, id);
}

CommandResult GameSession::_set_seal_for(TournamentSeat& p, std::string_view id) {
  // The state function accepts an empty id as a general question, so a command has to name a real
  // seal before asking it.
  if (!GameDatabase::is_seal(id)) return CommandResult::refusal(Refusal::choose_seal);
  const SealState state = _seal_state_for(p, id);
  if (!state.available) return CommandResult::refusal(state);
  // The charge comes from the state computed earlier. Pricing again after the seal is stored would
  // find the same id and give 0.
  p.gold -= state.cost;
  p.seal = std::string(id);
  p.seal_round = round;
  CommandResult result =
      CommandResult::success("Установлена печать «" + std::string(GameDatabase::seal(id).name) + "»");
  result.seal = p.seal;
  result.cost = state.cost;
  return result;
}

// ---- Temper ----

TemperState GameSession::temper_state(std::string_view id) const { return _temper_state_for(get_player(), id); }

// Rank, cost and ticket are filled in before any refusal, so a caller can still show them when
// tempering is blocked. Rank 0 costs TEMPER_BASE_COST and rank 4 costs 4 more; a card that is not
// owned reports rank 0.
TemperState GameSession::_temper_state_for(const Participant& p, std::string_view id) const {
  const std::optional<BuildEntry> entry = find_build_entry(p, id);
  TemperState state;
  state.rank = entry ? entry->temper : 0;
  // A rank read from a save may be anything; the price must not overflow.
  const bool rank_usable = state.rank >= 0 && state.rank <= std::numeric_limits<int64_t>::max() - TEMPER_BASE_COST;
  state.cost = rank_usable ? TEMPER_BASE_COST + state.rank : 0;
  state.value = std::string(id) + ":" + std::to_string(state.rank);  // ASCII digits: a ticket, not a text
  if (const Refusal block = _forge_block(p); block != Refusal::none) {
    state.refuse(block);
  } else if (!entry || !forked(*entry)) {
    state.refuse(Refusal::fork_first);
  } else if (!rank_usable || state.cost < TEMPER_BASE_COST || ForkPaths::temper_preview(*entry).empty()) {
    // An unusable rank leaves the cost at 0, which the gold test below would accept, so it has to
    // be refused here.
    state.refuse(Refusal::temper_unavailable);
  } else if (p.gold < state.cost) {
    state.refuse(Refusal::missing_coins, missing_gold(state.cost, p.gold));
  } else {
    state.available = true;
  }
  return state;
}

CommandResult GameSession::temper_skill(std::string_view value) {
  TournamentSeat* player = _player_seat();
  if (player == nullptr) return CommandResult::refusal(Refusal::shop_closed);
  return _temper_for(*player, value);
}

CommandResult GameSession::_temper_for(Participant& p, std::string_view value) {
  // The ticket has the form id:rank. Without a colon the whole text becomes the id, and the
  // comparison with the current ticket then refuses it.
  const std::string id(value.substr(0, value.find(':')));
  if (!GameDatabase::has_skill(id)) return CommandResult::refusal(Refusal::choose_owned_skill);
  const TemperState state = _temper_state_for(p, id);
  // Ties the purchase to the rank the caller saw. If "x:2" is sent twice, the first raises the
  // rank to 3 and the second no longer matches "x:3", so only one is charged.
  if (value != state.value) return CommandResult::refusal(Refusal::temper_rank_changed);
  if (!state.available) return CommandResult::refusal(state);
  // The earlier lookup returned a copy, so the stored card has to be found again for writing. An
  // available state already implies that an entry was found.
  BuildEntry* entry = nullptr;
  for (auto& owned : p.build) {
    if (owned.id == id) entry = &owned;
  }
  p.gold -= state.cost;
  entry->temper = state.rank + 1;
  CommandResult result =
      CommandResult::success(GameDatabase::skill(id).name + "  +" + TextFormat::integer(entry->temper));
  result.skill_id = id;
  result.temper = entry->temper;
  result.cost = state.cost;
  result.star = entry->star;
  result.branch = entry->branch.value_or(0);
  return result;
}

// ---- Reforge ----

ReforgeState GameSession::reforge_state(std::string_view id, int64_t branch) const {
  const TournamentSeat& p = get_player();
  const std::optional<BuildEntry> entry = find_build_entry(p, id);
  const int64_t current = entry ? entry->branch.value_or(0) : 0;
  ReforgeState state;
  state.cost = REFORGE_COST;
  // Branch 0 means the other one: 3 - 1 gives 2 and 3 - 2 gives 1. A card without a branch gives
  // 3, which the fork test refuses before the option lookup.
  state.branch = branch == 0 ? 3 - current : branch;
  state.echo = path_school(id, state.branch);
  if (const Refusal block = _forge_block(p); block != Refusal::none) {
    state.refuse(block);
  } else if (!entry || !forked(*entry)) {
    state.refuse(Refusal::reforge_needs_three_stars);
  } else if (p.reforge_round == round) {
    state.refuse(Refusal::reforged_this_round);
  } else if (state.branch == current) {
    state.refuse(Refusal::branch_already_chosen);
  } else if (ForkPaths::option(id, static_cast<int>(state.branch)).empty() || state.echo.empty() ||
             !_is_active(GameDatabase::skill(id).school)) {
    // A branch needs an existing option, an echo school that can be resolved, and a card whose own
    // school is active in this run.
    state.refuse(Refusal::branch_unavailable);
  } else if (p.gold < REFORGE_COST) {
    state.refuse(Refusal::missing_coins, missing_gold(REFORGE_COST, p.gold));
  } else {
    state.available = true;
  }
  return state;
}

CommandResult GameSession::reforge_skill(std::string_view value) {
  const auto parsed = _card_and_choice(value);
  // The state function takes 0 as a shorthand, but the command insists on an explicit 1 or 2.
  if (!parsed || !GameDatabase::has_skill(parsed->first) || (parsed->second != 1 && parsed->second != 2)) {
    return CommandResult::refusal(Refusal::choose_other_branch);
  }
  const auto& [id, fork] = *parsed;
  const ReforgeState state = reforge_state(id, fork);
  if (!state.available) return CommandResult::refusal(state);
  TournamentSeat& p = *_player_seat();
  // Read before the build changes, because the new branch and echo can alter which recipes are
  // available.
  const std::string recipe_before = _acting_recipe(p);
  p.gold -= REFORGE_COST;
  p.reforge_round = round;
  for (auto& entry : p.build) {
    // Only branch and echo are rewritten, so the temper rank and stars carry over to the new
    // branch.
    if (entry.id != id) continue;
    entry.branch = static_cast<int>(state.branch);
    entry.echo = state.echo;
  }
  const std::vector<std::string> available = GameDatabase::available_recipes(p.build);
  // Keeps the recipe that was acting before if the changed build still offers it; otherwise the
  // choice is worked out again from the new build.
  p.recipe = std::find(available.begin(), available.end(), recipe_before) != available.end() ? recipe_before
                                                                                                : _acting_recipe(p);
  CommandResult result =
      CommandResult::success("Новая ветка «" + ForkPaths::option(id, static_cast<int>(state.branch)).name + "»");
  result.skill_id = id;
  result.branch = state.branch;
  result.echo = state.echo;
  result.star = 3;
  result.cost = REFORGE_COST;
  return result;
}

}  // namespace velkor
