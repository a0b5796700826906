#pragma once

#include <string_view>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

namespace engine {
class Button;
class Label;
}  // namespace engine

// The framed arena picture on the left of the lobby, in the place of the
// hero codex: the chosen mode's arena, a heading and a caption for the
// lobby's phase, and a button that asks for the codex while not queued.
class QueueArt : public engine::Control {
 public:
  static constexpr std::string_view TEAM_PICTURE = "assets/season189/arena.webp";
  static constexpr std::string_view DUEL_PICTURE = "assets/season189/duel.webp";

  QueueArt();
  std::string_view class_name() const override { return "QueueArt"; }

  // Builds the picture for the mode and layout, then shows the idle phase.
  void setup(bool teams, bool touch);
  void update_phase(bool queued, bool confirming = false);

  Signal<> browse;

  bool _teams = false;
  engine::Label* _heading = nullptr;
  engine::Label* _caption = nullptr;
  engine::Button* _guide = nullptr;

 private:
  engine::Control* _texts = nullptr;
};

}  // namespace velkor
