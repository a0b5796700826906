/*
 * Starts a run, shapes the player's seat and teams, builds the first-move sheet from them, and
 * finds or presses its controls by name. Seats are set up before open(), which hands them to the
 * sheet as they stand. The sheet's callbacks only append to chosen, rituals and shared. They never
 * write to a seat, and the lists keep growing across several open() calls.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/first_move.h"

namespace velkor {

// A real run's seats and a sheet column in the tree; every callback the
// sheet is given records what it received.
class FirstMoveFixture : public engine::GuiFixture {
 protected:
  FirstMoveFixture() {
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    // Only fire_ember has a role; other cards get an empty one, so any role text they show comes
    // from the sheet itself.
    words.role = [](const std::string& id) { return id == "fire_ember" ? std::string("Разгон") : std::string(); };
    words.effect = [](const std::string& id, const std::vector<BuildEntry>&) { return "Эффект " + id; };
  }

  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }
  TournamentSeat& seat(std::size_t i) { return game.participants[i]; }

  // Replaces the whole build. The order of ids becomes the build order, and fields other than the
  // id keep their defaults.
  void own(const std::vector<std::string>& ids) {
    player().build.clear();
    for (const std::string& id : ids) {
      BuildEntry entry;
      entry.id = id;
      player().build.push_back(entry);
    }
  }

  // The player and seats 1 and 2 against the rest.
  void make_teams() {
    // The player is matched by seat id, the two mates by their position in the list.
    for (std::size_t i = 0; i < game.participants.size(); ++i) {
      game.participants[i].extra["team"] = (game.participants[i].id == game.player_id || i == 1 || i == 2) ? 0 : 1;
    }
    // The key has to exist even when empty: without it the sheet shows neither the share button
    // nor the allies strip.
    player().extra["opening_school"] = "";
  }

  // Builds the sheet; `with_share` gives the team callback.
  void open(bool with_share = false) {
    // Buttons and labels fetched earlier belong to the old column, so look them up again by name
    // after each open().
    if (column != nullptr) column->queue_free();
    column = app.root().add_child(UiKit::vbox(10));
    column->set_custom_minimum_size({1450, 0});
    FirstMove::Pick share;
    if (with_share) share = [this](const std::string& id) { shared.push_back(id); };
    FirstMove::fill(
        *column, player(), [this](const std::string& id) { chosen.push_back(id); },
        [this](const std::string& id) { rituals.push_back(id); }, share, game.participants, words);
    driver.step();
  }

  engine::Button& button(std::string_view name) {
    auto* found = dynamic_cast<engine::Button*>(driver.find(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  engine::Label& label(std::string_view name) { return *dynamic_cast<engine::Label*>(driver.find(name)); }
  std::string text_in(std::string_view name, std::string_view child) {
    auto* found = dynamic_cast<engine::Label*>(button(name).find_child(child));
    return found != nullptr ? found->text() : std::string("<none>");
  }
  void press(std::string_view name) {
    // Emits the signal directly, so no pointer position or hover state is involved.
    button(name).pressed.emit();
    driver.step();
  }

  GameSession game;
  FirstMove::Words words;
  // Owned by the tree; null until the first open().
  engine::BoxContainer* column = nullptr;
  // Ids in the order received. An empty string is a request to clear the choice.
  std::vector<std::string> chosen;
  std::vector<std::string> rituals;
  std::vector<std::string> shared;
};

}  // namespace velkor
