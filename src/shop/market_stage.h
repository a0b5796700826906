#pragma once

#include <string_view>

#include "battle/participant.h"
#include "run/tournament_seat.h"
#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

class GameSession;
class HeroPreviewPort;

// The backdrop of the large-card view: the painted arena of the coming duel
// over the whole canvas, darkened toward the panels, with a glowing platform
// on which the player's hero figure stands. It paints once when shown and
// has no per-frame work; only the hero figure reacts to the pointer. Without
// the stage pictures the dark fill, ramps, halo and platform remain.
class MarketStage : public engine::Control {
 public:
  static constexpr engine::Rect2 FIGURE = {325.0, 82.0, 496.0, 466.0};
  static constexpr double FLATTEN = 0.226;

  MarketStage();
  std::string_view class_name() const override { return "MarketStage"; }

  // `first`: the view's first build, on which the hero greets the player.
  void setup(const GameSession& game, const TournamentSeat& player, bool first);
  // The stage of this round's duel: the arena's choice for the round and
  // the living seats (6 in team mode), or the practice stage offline.
  static int stage_of(const GameSession& game, const TournamentSeat& player);

  int stage = 0;
  engine::Color ink;
  HeroPreviewPort* figure = nullptr;

  void draw(engine::Canvas& canvas) override;

 private:
  void draw_ramps(engine::Canvas& canvas) const;
  void draw_platform(engine::Canvas& canvas) const;
};

}  // namespace velkor
