#pragma once

#include <memory>
#include <string>

#include "battle/battle_event.h"
#include "battle/battle_summary.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/texture.h"

namespace velkor {

// The banner laid over the lower middle of the arena when the arena shows
// the end of a duel. It names what decided the duel: the decisive blow (its
// cause and time, the winning hero, the source, the health and shield it
// took) or, for a duel decided on time or by a draw, that reason and the
// winner. In the player's own duel it opens with the verdict; online it adds
// that the other pairs are still being waited for. The plate takes the
// colour of the blow's school and opens with a 0.76 s flourish, redrawn
// every frame only while it runs (skipped with reduced effects).
class FinishRune : public engine::Control {
 public:
  static constexpr double DURATION = 0.76;
  static constexpr double WIDTH = 748.0;
  static constexpr double HEIGHT = 62.0;
  static constexpr engine::Vec2 PLACE{586.0, 691.0};

  FinishRune();
  std::string_view class_name() const override { return "FinishRune"; }

  // `report`: the finished duel's summary; `damage`: the deadly blow the
  // battle screen captured (a "damage" event), or null; `online` shows the
  // waiting note; `reduced` skips the flourish; `viewer_side`: 0 or 1 when
  // the player fights in this duel, -1 otherwise.
  void setup(const Value& report, const BattleEvent* damage, bool online, bool reduced, int viewer_side = -1);
  void setup(const BattleSummary& report, const BattleEvent* damage, bool online, bool reduced,
             int viewer_side = -1);

  std::string heading;
  std::string detail;
  std::string loss;
  bool _waiting = false;
  std::string _verdict;
  engine::Color _verdict_color;
  engine::Color _ink;
  std::shared_ptr<const engine::Texture> _symbol;
  double _age = DURATION;

  // The flourish is still running.
  bool animating() const { return _age < DURATION; }

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

 private:
  void _draw_plate(engine::Canvas& canvas, double pulse) const;
  void _draw_rune(engine::Canvas& canvas) const;
  void _draw_ends(engine::Canvas& canvas) const;
  void _draw_texts(engine::Canvas& canvas) const;
};

}  // namespace velkor
