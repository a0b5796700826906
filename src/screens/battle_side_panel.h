#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "engine/box_container.h"
#include "engine/control.h"
#include "engine/panel_container.h"
#include "run/game_session.h"

namespace velkor {

// The battle screen's left drawer: the player's hero with its level, the
// hero's ultimate as the catalogue gives it, the three relic slots (the
// empty ones naming the round of their draft), each school in play with its
// progress toward the next bonus tier, and the four emote buttons. It reads
// the player's seat once, in configure(); its only output is
// reaction_requested.
class BattleSidePanel : public engine::PanelContainer {
 public:
  BattleSidePanel();
  std::string_view class_name() const override { return "BattleSidePanel"; }

  // Keeps the session, frames the panel and builds the content anew.
  void configure(GameSession& p_session);

  // The content column; the battle screen sets its spacing.
  engine::BoxContainer* column() const { return _column; }

  // Emote `index` (0..3, in Reactions::NAMES order) was pressed.
  Signal<int> reaction_requested;

  GameSession* session = nullptr;

 private:
  std::unique_ptr<engine::Control> identity(const Participant& seat) const;
  std::unique_ptr<engine::Control> ultimate(const Participant& seat) const;
  std::unique_ptr<engine::Control> relics(const Participant& seat) const;
  std::unique_ptr<engine::Control> school_row(const Participant& seat, const std::string& school) const;
  std::unique_ptr<engine::Control> emotes();

  engine::BoxContainer* _column = nullptr;
};

}  // namespace velkor
