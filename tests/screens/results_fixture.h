#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/fake_links.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {

// A real tournament on a fixed seed whose round `round` has just been
// settled, as the round results find it.
inline GameSession settled_session(int round, int64_t seed = 5150) {
  GameSession session = played_session(round, seed);
  if (auto duel = session.create_player_battle()) {
    session.finish_round(duel->simulate_to_end(90.0));
  } else {
    session.finish_round(BattleSummary{});
  }
  return session;
}

// A settled round whose duel the player lost (the computer rivals outbuy a
// player who buys nothing), or, with `player_won`, the same round told as the
// player's win: the report's entry turned round, the rival losing what the
// player lost.
inline GameSession settled_with_outcome(bool player_won, int round = 1) {
  GameSession session = settled_session(round);
  auto& result = session.last_round_report.player_result;
  if (!result) {
    ADD_FAILURE() << "the player had no duel";
    return session;
  }
  if ((result->winner_id == session.player_id) == player_won) return session;
  std::swap(result->winner_id, result->loser_id);
  std::swap(result->winner_name, result->loser_name);
  std::swap(result->winner_hero, result->loser_hero);
  for (MatchEntry& entry : session.last_round_report.entries) {
    if (entry.is_player) entry = *result;
  }
  TournamentSeat& player = session.participants[static_cast<std::size_t>(session.player_id)];
  player.hp = result->hp_before;
  session.participants[static_cast<std::size_t>(result->loser_id)].hp = result->hp_after;
  for (std::size_t i = 0; i < session.last_player_summary.sides.size(); ++i) {
    if (session.last_player_summary.sides[i].participant_id == session.player_id) {
      session.last_player_summary.winner_side = static_cast<int>(i);
    }
  }
  return session;
}

// Eliminates every seat but the player, as a champion's last round leaves them.
inline void crown_player(GameSession& session) {
  int place = static_cast<int>(session.participants.size());
  for (TournamentSeat& seat : session.participants) {
    if (seat.id == session.player_id) continue;
    seat.eliminated = true;
    seat.hp = 0;
    seat.placement = place--;
    seat.elimination_round = session.round;
  }
  session.get_player();
}

class ResultsFixture : public engine::GuiFixture {
 protected:
  ResultsFixture() { engine::Theme::set_project_default(UiKit::build_theme()); }

  template <typename T = engine::Button>
  static T* named(engine::Node& root, std::string_view name) {
    return root.find_child_as<T>(name);
  }
  static std::string text_of(engine::Node& root, std::string_view name) {
    auto* label = root.find_child_as<engine::Label>(name);
    return label ? label->text() : std::string("<none>");
  }

  // The fakes as the screens under test are given them.
  ScreenLinks links() { return {&guide, &heroes}; }

  FakeHeroLink heroes;
  FakeGuideLink guide;
  TempFolder folder;
};

}  // namespace velkor
