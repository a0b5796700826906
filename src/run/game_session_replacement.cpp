/*
 * Swaps an owned skill for a shop card as a single command. replacement_state tells whether a slot
 * can be swapped and at what price; sell_skill parses the request, asks replacement_state again
 * and then buys through buy_offer. The old card leaves the build before the purchase and is put
 * back if the purchase fails. After a success, choices that named the old card are cleared and the
 * recipe is restored where possible.
 */
#include <algorithm>
#include <charconv>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

// "<old card id>:<slot>" with a whole slot number; nothing otherwise.
std::optional<std::pair<std::string, int64_t>> parse_replacement(std::string_view value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view digits = value.substr(colon + 1);
  // A second colon is rejected, so "a:b:3" gives nothing instead of a guess at where the id ends.
  if (digits.empty() || digits.find(':') != std::string_view::npos) return std::nullopt;
  int64_t slot = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  // The whole text must be consumed: "a:3x" fails here. "a:-1" does parse, and replacement_state
  // then refuses the negative slot.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return std::make_pair(std::string(value.substr(0, colon)), slot);
}

}  // namespace

ReplacementState GameSession::replacement_state(int64_t slot, std::string_view old_id) const {
  const TournamentSeat& player = get_player();
  const std::vector<ShopOffer>& offers = player.shop_offers;
  ReplacementState state;
  // Set up front so that the early returns for a bad slot or an empty offer already carry a
  // reason.
  state.refuse(Refusal::choose_shop_card);
  if (slot < 0 || slot >= static_cast<int64_t>(offers.size())) return state;
  const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
  if (offer.is_empty()) return state;
  state.cost = offer.cost;
  const SkillRecord& skill = GameDatabase::skill(offer.skill_id);
  // The first matching case gives the reason, so a sold card is reported as sold even when the
  // gold is short too.
  if (offer.sold) {
    state.refuse(Refusal::card_sold);
  } else if (offer.mystery) {
    state.refuse(Refusal::replacement_mystery_room);
  } else if (skill.empty() || state.cost < 0) {
    state.refuse(Refusal::offer_unavailable);
  } else if (_owns(player, offer.skill_id)) {
    state.refuse(Refusal::skill_owned_upgrade_it);
  } else if (player.build.empty() || (!old_id.empty() && !_owns(player, old_id))) {
    state.refuse(Refusal::choose_replaced_skill);
  } else if (school_pool(skill.school) <= 0) {
    state.refuse(Refusal::school_stock_empty);
  } else if (player.gold < state.cost) {
    state.refuse(Refusal::missing_coins, coins(state.cost - player.gold));
  } else {
    state.available = true;
    // Removes the refusal placed at the top, which would otherwise remain beside available.
    state.refuse(Refusal::none);
  }
  return state;
}

CommandResult GameSession::sell_skill(std::string_view value) {
  const auto parsed = parse_replacement(value);
  if (!parsed) return CommandResult::refusal(Refusal::choose_skill_and_card);
  const auto& [old_id, slot] = *parsed;
  const ReplacementState state = replacement_state(slot, old_id);
  if (!state.available) return CommandResult::refusal(state);

  TournamentSeat& player = *_player_seat();
  // The search relies on replacement_state having confirmed ownership; the parser never yields an
  // empty id, so that check was not skipped.
  const auto old_place = std::find_if(player.build.begin(), player.build.end(),
                                      [&id = old_id](const BuildEntry& entry) { return entry.id == id; });
  // Position, entry and recipe are saved before the erase, which invalidates old_place and may
  // change which recipe acts.
  const auto index = old_place - player.build.begin();
  const BuildEntry old_entry = *old_place;
  const std::string recipe_before = _acting_recipe(player);

  // Erased first so that a full build has room for the new card.
  player.build.erase(old_place);
  CommandResult result = buy_offer(static_cast<int>(slot));
  if (!result.ok) {
    player.build.insert(player.build.begin() + index, old_entry);
    return result;
  }
  player.rebuilt = true;
  // The purchase leaves the new card last, and this moves it to the old card's place. Replacing b
  // by d in [a, b, c] gives [a, c, d], then [a, d, c].
  std::rotate(player.build.begin() + index, player.build.end() - 1, player.build.end());

  const std::string new_id = result.skill_id.value_or("");
  _forget_saving(player, old_id);
  const auto quote = second_star_quote(player, new_id);
  // Only a swap that gives up a card of two or more stars earns the saving, and only if the new
  // card's regular quote is above 1. The id is stored once.
  if (old_entry.star >= 2 && quote && quote->regular > 1) {
    if (!player.swap_savings) player.swap_savings.emplace();
    if (std::find(player.swap_savings->begin(), player.swap_savings->end(), new_id) == player.swap_savings->end()) {
      player.swap_savings->push_back(new_id);
    }
  }
  if (player.first_move == old_id) {
    player.first_move.clear();
    result.message = "Навык заменён. Первый ход   ·   Авто";
  }
  // The chosen ritual also lapses when fewer than two rituals remain. If the first move was reset
  // as well, this message replaces the earlier one.
  if (!player.first_ritual.empty() && (player.first_ritual == old_id || ritual_ids(player).size() < 2)) {
    player.first_ritual.clear();
    result.message = "Навык заменён. Первый ритуал   ·   Авто";
  }
  std::vector<ShopOffer> offers = player.shop_offers;
  for (auto& offer : offers) {
    if (offer.sold && offer.skill_id == old_id) offer.replaced = true;
  }
  player.shop_offers = offers;
  const std::vector<std::string> available = GameDatabase::available_recipes(player.build);
  // The old recipe returns if the new build still supports it; otherwise player.recipe stays as
  // the steps above left it.
  if (std::find(available.begin(), available.end(), recipe_before) != available.end()) player.recipe = recipe_before;
  return result;
}

}  // namespace velkor
