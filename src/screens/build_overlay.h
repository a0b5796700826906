#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/participant.h"
#include "catalog/build_entry.h"
#include "core/signal.h"
#include "engine/box_container.h"
#include "engine/control.h"
#include "engine/draw_layer.h"
#include "engine/input_event.h"
#include "run/game_session.h"
#include "screens/screen_links.h"

namespace velkor {

// The full-screen view of one seat's build: who it is, its lives, coins (or,
// online, that another seat's build is open), wins, losses and streak; the
// hero's sheet; the hero branch; the nine card cells, locked slots included;
// the seal; the three relic places; the combination in force and the run's
// schools with their synergy progress. Any seat may be inspected.
//
// It is its own drawing layer (LAYER, above the screen it covers), its dim
// ground takes every mouse event, and the cancel key closes it without
// reaching the screen below. It reads the session only while building; the
// session must outlive it. With allow_challenge, a seat the player may mark
// gets the challenge button, whose press rebuilds the view and then raises
// challenge_changed. The hero's sheet comes from `links.heroes` and the
// cards' words from `links.guide`; without them the view leaves those out.
class BuildOverlay : public engine::DrawLayer {
 public:
  static constexpr int LAYER = 120;
  static constexpr engine::Vec2 PANEL_SIZE{1840, 1000};

  explicit BuildOverlay(ScreenLinks links = {});
  std::string_view class_name() const override { return "BuildOverlay"; }
  const ScreenLinks& links() const { return _links; }

  // Keeps both and builds at once when on screen, else when added.
  void open(GameSession& p_session, int64_t p_participant_id);
  // Raises closed and removes the view; nothing while it is already going.
  void close();
  bool closing() const { return _closing; }

  Signal<> closed;
  Signal<> challenge_changed;

  GameSession* session = nullptr;
  int64_t participant_id = -1;
  bool allow_challenge = false;

  void input(engine::InputEvent& event) override;

 protected:
  void on_enter_tree() override;

 private:
  void build();
  const TournamentSeat* seat() const;
  std::unique_ptr<engine::Control> header(const TournamentSeat& seat);
  std::unique_ptr<engine::Control> figures(const Participant& seat, bool team_mode) const;
  std::unique_ptr<engine::Control> build_column(const Participant& seat) const;
  std::unique_ptr<engine::Control> card_grid(const Participant& seat) const;
  std::unique_ptr<engine::Control> relic_row(const Participant& seat) const;
  std::unique_ptr<engine::Control> synergy_heading(const Participant& seat) const;
  std::unique_ptr<engine::Control> synergy_grid(const Participant& seat) const;

  ScreenLinks _links;
  bool _closing = false;
};

}  // namespace velkor
