#pragma once

#include <map>
#include <memory>
#include <string>

#include "screens/duel_arena.h"

namespace velkor {

class ArenaView;

// The painted arena behind the screens' arena seam: one ArenaView filling
// this control, every call passed on to it. factory() makes them for the
// screens.
class ArenaViewAdapter : public DuelArena {
 public:
  ArenaViewAdapter();
  // Over a view of the caller's making (the team mode's arena, say).
  explicit ArenaViewAdapter(std::unique_ptr<ArenaView> view);
  ~ArenaViewAdapter() override;
  std::string_view class_name() const override { return "ArenaViewAdapter"; }

  // Makes a painted arena each call.
  static DuelArena::Factory factory();

  ArenaView& view() const { return *_view; }

  void set_engine(BattleEngine* engine) override;
  void consume_events(const std::vector<BattleEvent>& events) override;
  void set_stage(int index) override;
  int stage_for(int round, int seats_alive, int64_t table_seed) const override;
  std::string stage_name(int index) const override;
  void prepare_fighter_notes(const std::vector<std::string>& blocked_schools) override;
  void play_opening() override;
  void show_reaction(int index) override;

  int viewer_side() const override;
  void set_viewer_side(int side) override;
  int accent_side() const override;
  void set_accent_side(int side) override;
  bool paused() const override;
  void set_paused(bool paused) override;
  double visual_speed() const override;
  void set_visual_speed(double speed) override;
  bool drawer_covers_skills() const override;
  void set_drawer_covers_skills(bool covers) override;

  BattleEngine* engine() const override { return _engine; }
  double _clock() const override;
  void set_clock(double seconds) override;
  int victory() const override;
  const std::map<int, std::string>& _feed() const override;
  void clear_feed() override;
  const std::map<int, VelkorHud::UltimateNotice>& ultimates() const override;
  engine::Rect2 _hero_panel_rect(int side) const override;
  engine::Vec2 _side_center(int side) const override;

 private:
  ArenaView* _view = nullptr;
  BattleEngine* _engine = nullptr;
  mutable std::map<int, std::string> _feed_texts;
};

}  // namespace velkor
