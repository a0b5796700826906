#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "battle/source_tally.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/flat_box.h"
#include "engine/node_ref.h"

namespace velkor {

class BattleEngine;
class DuelArena;
class RoundEmblems;

// Four live counters of one side of a duel: damage dealt, poison damage,
// healing and damage absorbed by shields. They change when the arena shows
// the blows, not when the engine computes them: sample() queues the engine's
// totals stamped with the arena time at which they will be shown, and every
// frame applies the samples the arena's display clock has reached. When the
// arena shows the end the meter settles below the hero panel as a plate with
// the verdict, the side's damage and a crown or a broken heart, and stops
// its per-frame work. The counters never run backwards.
//
// settled() is the form without an arena: one side's final totals from a
// summary side, fixed from the start.
class DuelMeter : public engine::Control {
 public:
  using Values = std::array<double, 4>;
  static constexpr double HEIGHT = 50.0;
  static constexpr double ABOVE_PANEL = 57.0;   // top above the hero panel's top, during the duel
  static constexpr double BELOW_PANEL = 233.0;  // top below the hero panel's top, at the end
  static constexpr double CLOCK_SLACK = 0.0001;
  static const std::array<engine::Color, 4> INK;
  static const std::array<std::string_view, 4> TIPS;

  // One queued sample: the arena time it is shown at and the totals then.
  struct Sample {
    double at = 0.0;
    Values values_at_hit{};
  };

  DuelMeter();
  ~DuelMeter() override;
  std::string_view class_name() const override { return "DuelMeter"; }

  // Follows `arena` for `side`. The meter is (or becomes) a child of the
  // arena, lets the mouse through for its hover texts and is placed again
  // whenever the arena changes size. A duel already under way starts from
  // its present totals.
  void follow(DuelArena& arena, int side);
  // Queues the engine's present totals when they differ from the newest
  // queued sample (or, with none queued, from the values shown).
  void sample();
  // The fixed form of the result overlay, from a summary side; missing keys
  // count 0.
  void settled(const Value& side);

  const Values& values() const { return _values; }
  const std::deque<Sample>& _pending() const { return _queue; }
  int _side() const { return _side_index; }
  int _winner() const { return _winner_side; }
  bool is_settled_form() const { return _settled_form; }
  // The frame drawn behind the counters; none in the settled form.
  const engine::FlatBox* _frame() const { return _plate.get(); }

  // The four totals of a side as the engine keeps them now: the applied
  // damage of its sources, their poison damage, its healing and the damage
  // its shields absorbed.
  static Values totals(const BattleEngine& engine, int side);

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;
  void tooltip_into(engine::Vec2 local, std::string& out) const override;

 private:
  void _place();
  void _settle(const BattleEngine& engine, int winner);
  void _apply(const Values& values);
  void _draw_counters(engine::Canvas& canvas) const;
  void _draw_verdict(engine::Canvas& canvas) const;
  static void _draw_symbol(engine::Canvas& canvas, int counter, engine::Vec2 centre);

  engine::NodeRef<DuelArena> _arena;
  int _side_index = 0;
  int _winner_side = -1;
  bool _settled_form = false;
  Values _values{};
  std::deque<Sample> _queue;
  std::shared_ptr<engine::FlatBox> _plate;
  RoundEmblems* _emblem = nullptr;
};

}  // namespace velkor
