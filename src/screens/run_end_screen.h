#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "engine/control.h"
#include "run/game_session.h"
#include "screens/screen_links.h"

namespace velkor {
namespace engine {
class Button;
}  // namespace engine

// The last screen of a tournament: the player's placement, the hero with the
// final build, its synergies and the strongest damage source of the last
// duel, the standings of every seat, and the ways on (a new run, the menu, the
// player's duel history). Every seat's build opens from its standings row.
// The same screen serves offline, online and friendly rooms; only its words
// and, in a friendly room, its rows change.
//
// It reads the session once, when it enters the tree; the session must
// outlive it. The views it opens are its children and go with it.
class RunEndScreen : public engine::Control {
 public:
  static constexpr double SCORE_WIDTH = 192.0;
  static constexpr double STATUS_WIDTH = 186.0;

  // `links`: the guide's duel history and the build view's sheet and card
  // words; none leaves them out. They must outlive the screen.
  explicit RunEndScreen(ScreenLinks links = {});
  std::string_view class_name() const override { return "RunEndScreen"; }
  const ScreenLinks& links() const { return _links; }

  // Keeps the session; the screen builds when it enters the tree (at once
  // when it already is there).
  void setup(GameSession& p_session);

  // The seats in standings order. A stable insertion sort, since the order
  // is not a strict weak order on inconsistent data (a seat out of the game
  // with no placement); seats the rules cannot tell apart keep seat order.
  static std::vector<const Participant*> standings(const GameSession& session);
  // Whether `a` stands before `b`.
  static bool stands_before(const Participant& a, const Participant& b);
  static std::string headline(const GameSession& session);
  static std::string header_line(const GameSession& session);
  // The grid's columns for a build of `count` cards.
  static int grid_columns(std::size_t count);

  Signal<> new_run_requested;
  Signal<> menu_requested;

  GameSession* session = nullptr;

 protected:
  void on_enter_tree() override;
  // The first Tab lands on the main button, unless a view is open over the page.
  void input(engine::InputEvent& event) override;

 private:
  void build();
  std::unique_ptr<engine::Control> hero_panel(engine::Color accent);
  std::unique_ptr<engine::Control> hero_identity(const Participant& player);
  std::unique_ptr<engine::Control> figures(const Participant& player) const;
  std::unique_ptr<engine::Control> build_heading(const Participant& player) const;
  std::unique_ptr<engine::Control> card_grid(const Participant& player);
  std::unique_ptr<engine::Control> synergies(const Participant& player) const;
  std::unique_ptr<engine::Control> top_source() const;
  std::unique_ptr<engine::Control> standings_panel();
  std::unique_ptr<engine::Control> standings_row(const Participant& seat, int rank, bool only_alive);
  std::unique_ptr<engine::Control> card_strip(const Participant& seat) const;
  std::unique_ptr<engine::Control> footer();
  void open_build(int64_t pid);

  ScreenLinks _links;
  engine::Button* _main_button = nullptr;
};

}  // namespace velkor
