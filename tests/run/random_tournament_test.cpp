/*
 * Plays whole tournaments with random player commands and checks after each batch that the seats
 * still obey the game's limits. Each round settles pending relic drafts, sends up to twelve
 * commands, settles drafts again, checks the seats, then simulates the battle and advances.
 * Commands are free to fail and their results are ignored, while drafts, advancing and reaching
 * the end must succeed. The run number seeds both the session and the dice, so it is enough to
 * replay a failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "catalog/game_database.h"
#include "core/seeded_rng.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

// Tournaments in which the player sends random commands, legal and not;
// VELKOR_RANDOM_TOURNAMENTS sets how many (the dev preset's sanitizer runs
// take a thousand).
int tournament_count() {
  // atoi gives 0 for text that is no number, and the lower bound turns that, zero and negative
  // counts into one tournament.
  if (const char* text = std::getenv("VELKOR_RANDOM_TOURNAMENTS")) return std::max(1, std::atoi(text));
  return 1000;
}

std::string pick(SeededRng& dice, const std::vector<std::string>& items) {
  // An empty list yields an empty id without drawing from the dice, so commands are also tried
  // with no card at all.
  if (items.empty()) return "";
  return items[static_cast<std::size_t>(dice.randi_range(0, static_cast<int64_t>(items.size()) - 1))];
}

std::vector<std::string> owned_ids(const GameSession& session) {
  std::vector<std::string> ids;
  for (const auto& card : session.get_player().build) ids.push_back(card.id);
  return ids;
}

void random_command(GameSession& session, SeededRng& dice) {
  const std::vector<std::string> owned = owned_ids(session);
  const std::string card = pick(dice, owned);
  const std::string any_card = GameDatabase::skills()[static_cast<std::size_t>(
                                                          dice.randi_range(0, static_cast<int64_t>(GameDatabase::skills().size()) - 1))]
                                   .id;
  const std::string digit = std::to_string(dice.randi_range(0, 2));
  // The range reaches past both ends of a row of three offers, so -1 and 3 try slots that don't
  // exist.
  const int slot = static_cast<int>(dice.randi_range(-1, 3));
  // Both bounds are included, which makes seventeen equally likely values. Buying and improving
  // own two each, and only 16 reaches the default branch.
  switch (dice.randi_range(0, 16)) {
    case 0:
    case 1:
      session.buy_offer(slot);
      break;
    case 2:
      session.refresh_shop();
      break;
    case 3:
    case 4:
      session.improve_skill(card + ":" + digit);
      break;
    case 5:
      session.temper_skill(session.temper_state(card).value);
      break;
    case 6:
      session.reforge_skill(card + ":" + digit);
      break;
    case 7:
      // The bound 8 is written out here, so SEALS must keep at least nine entries or this reads
      // past its end.
      session.set_seal(GameSession::SEALS[static_cast<std::size_t>(dice.randi_range(0, 8))].id);
      break;
    case 8:
      session.upgrade_player_level();
      break;
    case 9:
      session.awaken(dice.randi_range(0, 2));
      session.choose_path(session.participants[0], dice.randi_range(0, 2));
      break;
    case 10:
      // One time in four the order is an empty id. Otherwise it is a card from the whole
      // catalogue, owned or not.
      session.set_order(dice.randi_range(0, 3) == 0 ? "" : any_card);
      break;
    case 11:
      session.set_recipe(pick(dice, GameDatabase::available_recipes(session.get_player().build)));
      break;
    case 12:
      session.set_first_move(card);
      session.set_first_ritual(pick(dice, GameSession::ritual_ids(session.get_player())));
      break;
    case 13:
      session.set_tactic(pick(dice, session.get_player().relics));
      break;
    case 14:
      session.sell_skill(card + ":" + std::to_string(slot));
      break;
    case 15:
      session.toggle_freeze();
      break;
    default:
      // These calls only ask for a state. Their answers are dropped, since the point is that they
      // cope with any slot and card.
      session.replacement_state(slot, card);
      session.reforge_state(card);
      session.seal_state();
      break;
  }
}

void draft(GameSession& session, SeededRng& dice) {
  while (session.needs_relic_draft()) {
    // The state is fetched anew on every pass, because a refresh changes which tickets are valid.
    // The ticket is either the state's own or one from its keep list, and both must be accepted.
    const RelicRefreshState state = session.relic_refresh_state();
    if (state.available && dice.randi_range(0, 2) == 0) {
      const std::string ticket = state.keep.empty() || dice.randi_range(0, 1) == 0 ? state.ticket : pick(dice, state.keep);
      ASSERT_TRUE(session.refresh_relics(ticket).ok);
      continue;
    }
    ASSERT_TRUE(session.claim_relic(dice.randi_range(0, 2)).ok);
  }
}

void check_seats(const GameSession& session) {
  for (const auto& seat : session.participants) {
    ASSERT_GE(seat.gold, 0) << seat.id;
    ASSERT_LE(seat.relics.size(), 3u) << seat.id;
    ASSERT_GE(seat.level, 1);
    ASSERT_LE(seat.level, 6);
    for (const auto& card : seat.build) {
      ASSERT_GE(card.star, 1);
      ASSERT_LE(card.star, 3);
      // A card at three stars must carry an echo, whichever seat owns it.
      if (card.star == 3) {
        ASSERT_FALSE(card.echo.empty()) << card.id;
      }
    }
    // Seat 0 is the player's and the only one that may hold shop offers.
    if (seat.id != 0) {
      ASSERT_TRUE(seat.shop_offers.empty());
    }
  }
}

TEST(RandomTournaments, EndWithoutACrashWhateverThePlayerSends) {
  const int count = tournament_count();
  for (int run = 0; run < count; ++run) {
    SeededRng dice(static_cast<int64_t>(run) + 1);
    GameSession session;
    session.setup_new_run(run, "Тестер");
    session.start_run(GameDatabase::HERO_ORDER[static_cast<std::size_t>(run) % GameDatabase::HERO_ORDER.size()]);
    // The guard allows one pass more than the round limit, so a tournament that fails to end is
    // reported by the check after the loop instead of running forever.
    for (int guard = 0; guard < GameSession::ROUND_LIMIT + 1; ++guard) {
      draft(session, dice);
      // A failed ASSERT inside a helper returns from that helper alone, so the test has to look
      // for the failure and stop by itself.
      if (HasFatalFailure()) return;
      const int64_t commands = dice.randi_range(0, 12);
      for (int64_t c = 0; c < commands; ++c) random_command(session, dice);
      // A command may have left a draft open, and the seats are checked and the battle created
      // with none pending.
      draft(session, dice);
      if (HasFatalFailure()) return;
      check_seats(session);
      if (HasFatalFailure()) {
        ADD_FAILURE() << "run " << run << " round " << session.round;
        return;
      }
      session.finish_round(session.create_player_battle()->simulate_to_end());
      // The end is tested between finishing and advancing, because advance_round is expected to
      // succeed only while the tournament goes on.
      if (session.tournament_over()) break;
      ASSERT_TRUE(session.advance_round()) << "run " << run;
    }
    ASSERT_TRUE(session.tournament_over()) << "run " << run;
  }
}

}  // namespace
}  // namespace velkor
