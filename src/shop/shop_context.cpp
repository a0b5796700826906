/*
 * Answers two questions from the session without changing it. score() filters the duel history
 * down to one usable record per earlier round and counts wins and losses, adding a sentence when
 * the latest meeting ended narrowly. link() finds the player's card, takes its hit school and
 * walks the team-mates' builds until a pair has a combo name. Both return an empty result as soon
 * as a condition fails.
 */
#include "shop/shop_context.h"

#include <cmath>
#include <set>
#include <string>

#include "battle/team_opening.h"
#include "battle/team_sim.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

// The winner's hero may keep at most this share of its full health for a close finish: 15 of 100
// HP counts, 16 does not.
constexpr double CLOSE_SHARE = 0.15;

// A value that is not a record counts as unmarked.
bool marked(const Value& record, std::string_view key) { return record.is_object() && get_bool(record, key, false); }

bool stands_aside(const Participant& seat) {
  return marked(seat.extra, "technical") || marked(seat.extra, "disconnected");
}

bool has_seat(const GameSession& game, int64_t pid) {
  for (const TournamentSeat& seat : game.participants) {
    if (seat.id == pid) return true;
  }
  return false;
}

// The two sides of a record, mine first, when it holds exactly two records
// naming both seats and neither side sat out.
bool sides_of(const DuelRecord& record, int64_t me, int64_t enemy, const Value*& mine, const Value*& theirs) {
  // These checks come before the indexing: with my_side limited to 0 or 1 and exactly two sides, 1
  // - my_side is a valid index too.
  if (record.my_side < 0 || record.my_side > 1 || !record.sides.is_array() || record.sides.size() != 2) return false;
  mine = &record.sides[static_cast<std::size_t>(record.my_side)];
  theirs = &record.sides[static_cast<std::size_t>(1 - record.my_side)];
  if (!mine->is_object() || !theirs->is_object()) return false;
  // A missing id reads as NO_ID and so fails to match a seated player.
  if (get_int(*mine, "participant_id", Participant::NO_ID) != me) return false;
  if (get_int(*theirs, "participant_id", Participant::NO_ID) != enemy) return false;
  for (const Value* side : {mine, theirs}) {
    if (marked(*side, "absent") || marked(*side, "technical")) return false;
  }
  return true;
}

}  // namespace

RivalScore ShopContext::score(const GameSession& game, int64_t enemy) {
  const TournamentSeat& me = game.get_player();
  if (enemy < 0 || me.has_team() || enemy != game.current_opponent_id || enemy == me.id) return {};
  if (!has_seat(game, enemy)) return {};
  if (marked(me.extra, "technical") || marked(game.get_participant(enemy).extra, "technical")) return {};

  RivalScore out;
  std::set<int> seen;
  for (const DuelRecord& record : game.history) {
    if (record.opponent != enemy) continue;
    // The insert stands last, so only rounds before the current one are remembered. The first
    // record of a round takes that round even if a later check leaves it uncounted; further
    // records of it are skipped.
    if (record.round <= 0 || record.round >= game.round || !seen.insert(record.round).second) continue;
    // A newer meeting drops the older sentence. After a close finish in round 3 and a round 5 that
    // ended otherwise, the result names round 5 and carries no fact.
    if (record.round > out.round) {
      out.round = record.round;
      out.fact.clear();
    }
    // Other endings move the latest round forward but count as neither a win nor a loss.
    if (record.reason != "death" && record.reason != "timeout") continue;
    const Value* mine = nullptr;
    const Value* theirs = nullptr;
    if (!sides_of(record, me.id, enemy, mine, theirs)) continue;
    (record.won ? out.wins : out.losses) += 1;
    if (record.round == out.round && record.reason == "death") out.fact = _close_finish(record);
  }
  if (out.empty()) return {};
  return out;
}

std::string ShopContext::_close_finish(const DuelRecord& record) {
  // With my_side 0, a win makes side 0 the winner and a loss side 1; the loser is the other one.
  const Value& winner = record.sides[static_cast<std::size_t>(record.won ? record.my_side : 1 - record.my_side)];
  const Value& loser = record.sides[static_cast<std::size_t>(record.won ? 1 - record.my_side : record.my_side)];
  // A missing value defaults to 1, which reads as a living hero, so no sentence is made from an
  // incomplete record.
  if (get_real(loser, "hero_hp", 1.0) > 0.0) return "";
  // NAN stands for a missing number and is turned away by the finite test below.
  const double left = get_real(winner, "hero_hp", NAN);
  const double most = get_real(winner, "hero_max_hp", NAN);
  if (!std::isfinite(left) || !std::isfinite(most) || most <= 0.0 || left <= 0.0 || left > CLOSE_SHARE * most) {
    return "";
  }
  // One decimal could show a tiny remainder as zero, so anything under 0.1 is worded instead.
  const std::string hp = left < 0.1 ? std::string("менее 0,1") : UiKit::fmt_float(left, 1);
  return "В раунде " + std::to_string(record.round) + " у " + (record.won ? "вашего героя" : "соперника") +
         " осталось " + hp + " HP.";
}

ComboLink ShopContext::link(const GameSession& game, std::string_view id, int slot) {
  const TournamentSeat& me = game.get_player();
  if (!me.has_team() || id.empty() || game.round_finished) return {};
  BuildEntry card;
  if (slot < 0) {
    const std::optional<BuildEntry> owned = GameSession::find_build_entry(me, id);
    if (!owned) return {};
    card = *owned;
  } else {
    const std::vector<ShopOffer> offers = me.shop_offers;
    if (slot >= static_cast<int>(offers.size())) return {};
    const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
    if (offer.mystery || offer.sold || offer.skill_id != id) return {};
    // Either way of taking the card is enough: buying it or using it for a replacement.
    if (!game.offer_state(slot).available && !game.replacement_state(slot).available) return {};
    // A shop card is not in the build yet, so its entry carries the id and default values
    // elsewhere.
    card.id = std::string(id);
  }
  const std::string mine = TeamOpening::hit_school(card);
  if (mine.empty()) return {};

  const Value team = me.extra.value("team", Value());
  for (const TournamentSeat& seat : game.participants) {
    if (seat.id == me.id || seat.eliminated || stands_aside(seat)) continue;
    // Compares the raw team values of both seats; a seat with a different one is a rival.
    if (seat.extra.value("team", Value()) != team) continue;
    for (const BuildEntry& entry : seat.build) {
      const std::string theirs = TeamOpening::hit_school(entry);
      if (theirs.empty()) continue;
      const std::string_view name = TeamSim::combo_name(mine, theirs);
      if (name.empty()) continue;
      ComboLink out{seat.id, theirs, seat.hero_id, std::string(name), entry.id, ""};
      out.hint = out.name + "  ·  Попадите в одного героя за " + UiKit::fmt_float(TeamSim::LINK_WINDOW, 1) + " с.";
      return out;
    }
  }
  return {};
}

}  // namespace velkor
