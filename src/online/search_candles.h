#pragma once

#include <string_view>
#include <vector>

#include "engine/control.h"

namespace velkor {

// The row of candles in the lobby's search panel: one burns for each
// compatible player, or for each gathered team of three. It ignores the
// mouse and repaints itself at most 20 times a second, and never while
// nothing burns, while hidden or under reduced effects.
class SearchCandles : public engine::Control {
 public:
  static constexpr int MAX_SLOTS = 8;
  static constexpr double MAX_PITCH = 78.0;
  static constexpr double REDRAWS_PER_SECOND = 20.0;

  SearchCandles();
  std::string_view class_name() const override { return "SearchCandles"; }

  // Slots clamped to 1..8, lit candles to 0..slots, counted from the left.
  void show_progress(bool teams, int n, int slots = MAX_SLOTS);

  int slots() const { return _slots; }
  int lit() const { return _lit; }
  bool teams() const { return _teams; }
  double flame_clock() const { return _time; }
  bool clock_running() const { return _running; }
  // The pitch between candles for the control's width.
  double pitch() const;
  // The x of each candle's middle, in the control's coordinates.
  std::vector<double> candle_x() const;

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

  int _slots = MAX_SLOTS;
  int _lit = 0;
  bool _teams = false;
  double _time = 0.0;

 protected:
  void on_resized() override { request_redraw(); }

 private:
  void draw_candle(engine::Canvas& canvas, int index, double x) const;

  bool _running = false;
};

}  // namespace velkor
