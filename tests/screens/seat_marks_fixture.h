#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"

namespace velkor {

// A real tournament on a fixed seed, the player's duels fought to the end,
// played until round `round` is open.
inline GameSession played_session(int round, int64_t seed = 5150, std::string_view hero = "ignis") {
  GameSession session;
  session.setup_new_run(seed, "Тестер");
  session.start_run(hero);
  while (session.round < round) {
    auto duel = session.create_player_battle();
    if (!duel) break;
    session.finish_round(duel->simulate_to_end(90.0));
    if (!session.advance_round()) break;
  }
  return session;
}

// The texts of every label under `node`, in tree order.
inline std::vector<std::string> label_texts(engine::Node& node) {
  std::vector<std::string> out;
  node.visit([&](engine::Node& n) {
    if (n.class_name() == "Label") out.push_back(static_cast<engine::Label&>(n).text());
    return true;
  });
  return out;
}

inline bool has_text(engine::Node& node, std::string_view text) {
  for (const std::string& t : label_texts(node)) {
    if (t == text) return true;
  }
  return false;
}

// The headless GUI with the project theme, over a played tournament.
class SeatMarksFixture : public engine::GuiFixture {
 protected:
  SeatMarksFixture() { engine::Theme::set_project_default(UiKit::build_theme()); }

  GameSession session = played_session(4);
};

}  // namespace velkor
