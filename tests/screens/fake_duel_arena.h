#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "screens/duel_arena.h"

namespace velkor {

// An arena without pictures that keeps the real arena's display clock to the
// letter, so that the HUD's timing can be tested frame by frame: the frame
// time (at most 0.1 s) times the visual speed, not while paused, 1x once the
// end is shown; pulled up to the engine's time when more than 0.55 s behind;
// events shown at time + LEAD; a hand-over with the engine more than 0.6 s
// ahead jumps the clock and skips the stale events; victory set when the
// "end" event is shown. It records what the host asked of it.
class FakeDuelArena : public DuelArena {
 public:
  static constexpr double MAX_FRAME = 0.1;
  static constexpr double PULL_UP = 0.55;
  static constexpr double SEEK = 0.6;

  FakeDuelArena() {
    set_process(true);
    set_size({1920.0, 1080.0});
  }

  void set_engine(BattleEngine* engine) override {
    _engine = engine;
    _clock_seconds = 0.0;
    _victory = -1;
    _end_shown = false;
    _queue.clear();
    shown.clear();
  }
  void consume_events(const std::vector<BattleEvent>& events) override {
    if (_engine && _engine->elapsed - _clock_seconds > SEEK) {
      ++seeks;
      _clock_seconds = _engine->elapsed;
    }
    for (const BattleEvent& event : events) {
      const double at = event.time + LEAD;
      // A jump leaves behind what it passed, except the end of the duel.
      if (at < _clock_seconds && event.t != EventType::end) continue;
      _queue.push_back(event);
    }
  }
  void set_stage(int index) override { stage = std::clamp(index, 0, 7); }
  int stage_for(int round, int seats_alive, int64_t table_seed) const override {
    return seats_alive <= 2 ? 7 : static_cast<int>((round + table_seed) % 7);
  }
  std::string stage_name(int index) const override { return "Арена " + std::to_string(std::clamp(index, 0, 7)); }
  void prepare_fighter_notes(const std::vector<std::string>& blocked) override { notes_blocked = blocked; }
  void play_opening() override { ++openings; }
  void show_reaction(int index) override {
    if (index >= 0 && index <= 3 && _engine && !_engine->finished) reactions.push_back(index);
  }

  int viewer_side() const override { return _viewer_side; }
  void set_viewer_side(int side) override { _viewer_side = side; }
  int accent_side() const override { return _accent_side; }
  void set_accent_side(int side) override { _accent_side = side; }
  bool paused() const override { return _paused; }
  void set_paused(bool paused) override { _paused = paused; }
  double visual_speed() const override { return _speed; }
  void set_visual_speed(double speed) override { _speed = speed; }
  bool drawer_covers_skills() const override { return _drawer; }
  void set_drawer_covers_skills(bool covers) override { _drawer = covers; }

  BattleEngine* engine() const override { return _engine; }
  double _clock() const override { return _clock_seconds; }
  void set_clock(double seconds) override { _clock_seconds = seconds; }
  int victory() const override { return _victory; }
  const std::map<int, std::string>& _feed() const override { return _feed_lines; }
  void clear_feed() override { _feed_lines.clear(); }
  const std::map<int, VelkorHud::UltimateNotice>& ultimates() const override { return _ultimates; }
  engine::Rect2 _hero_panel_rect(int side) const override {
    const double centre = side == 0 ? 0.27 * size().x : 0.73 * size().x;
    return {{centre - 216.0, 0.688 * size().y}, {432.0, 177.0}};
  }
  engine::Vec2 _side_center(int side) const override {
    return {side == 0 ? 0.3 * size().x : 0.7 * size().x, 0.6 * size().y};
  }

  void process(double delta) override {
    if (!_engine) return;
    if (!_paused) _clock_seconds += std::min(delta, MAX_FRAME) * (_end_shown ? 1.0 : _speed);
    if (_engine->elapsed - _clock_seconds > PULL_UP) _clock_seconds = _engine->elapsed;
    while (!_queue.empty() && _queue.front().time + LEAD <= _clock_seconds) {
      const BattleEvent event = _queue.front();
      _queue.pop_front();
      if (event.t == EventType::end) {
        _end_shown = true;
        _victory = event.winner_side;
      }
      shown.push_back(event);
    }
  }

  // What the host asked and what was shown, for the assertions.
  std::vector<BattleEvent> shown;
  std::vector<int> reactions;
  std::vector<std::string> notes_blocked;
  int openings = 0;
  int seeks = 0;
  int stage = 0;

 private:
  BattleEngine* _engine = nullptr;
  double _clock_seconds = 0.0;
  int _victory = -1;
  bool _end_shown = false;
  std::deque<BattleEvent> _queue;
  int _viewer_side = 0;
  int _accent_side = 0;
  bool _paused = false;
  double _speed = 1.0;
  bool _drawer = false;
  std::map<int, std::string> _feed_lines;
  std::map<int, VelkorHud::UltimateNotice> _ultimates;
};

}  // namespace velkor
