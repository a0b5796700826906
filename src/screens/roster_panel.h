#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/participant.h"
#include "core/signal.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/panel_container.h"
#include "run/game_session.h"

namespace velkor {

// The list of every seat of a tournament, beside the duel and the round
// results: portrait, name, level and hero, lives (or final place) and the
// leader crown and challenge target. In the team mode, the two teams of three,
// the player's team first. Each row is one button named "Inspect_<id>"; a
// press plays the interface click and then raises participant_clicked.
//
// It shows the session as it was when built and reads it again only on
// refresh(); the session must outlive the panel.
class RosterPanel : public engine::PanelContainer {
 public:
  static constexpr engine::Color TEAM_COLORS[2] = {engine::Color::hex(0x65cfffff),
                                                   engine::Color::hex(0xffb465ff)};
  static constexpr engine::Color OWN_GROUND = engine::Color::hex(0x39302aff);

  RosterPanel();
  std::string_view class_name() const override { return "RosterPanel"; }

  // Keeps the session and this duel's opponent (-1: none) and builds.
  void setup(GameSession& p_session, int64_t p_opponent_id = -1);
  // Rebuilds everything from the session; only the frame without one.
  void refresh();

  Signal<int64_t> participant_clicked;

  GameSession* session = nullptr;
  int64_t opponent_id = -1;

 private:
  // How one row looks, from the seat's role.
  struct RowLook {
    engine::Color accent;
    engine::Color ground;
    engine::Color hover_ground;
    bool own = false;
    bool opponent = false;
    bool out = false;
    bool leader = false;
    bool challenged = false;
    bool team = false;
  };

  void build_header(engine::BoxContainer& content, bool team_mode) const;
  void build_team(engine::BoxContainer& content, int team) const;
  RowLook look_of(const Participant& seat, bool team_mode) const;
  std::unique_ptr<engine::Button> build_row(const TournamentSeat& seat, bool team_mode);
  std::unique_ptr<engine::Control> portrait(const Participant& seat, const RowLook& look) const;
  std::unique_ptr<engine::Control> info(const Participant& seat, const RowLook& look) const;
  std::unique_ptr<engine::Control> value(const Participant& seat, const RowLook& look) const;
  std::string tooltip(const TournamentSeat& seat, const RowLook& look) const;
  int64_t support_id() const;
};

}  // namespace velkor
