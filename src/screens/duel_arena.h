#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arena/velkor_hud.h"
#include "battle/battle_event.h"
#include "core/scoped_install.h"
#include "engine/control.h"
#include "engine/rect2.h"
#include "engine/vec2.h"

namespace velkor {

class BattleEngine;

// The arena as the battle and results screens see it: the view that plays a
// running duel's events back on its own display clock, LEAD seconds behind
// the engine. Everything shown beside the arena (the meters, the finish rune,
// the damage panel, the end of the duel) follows this clock, not the
// engine's. The arena is a control of the screen; its `resized` signal tells
// its users when its size changes.
//
// The display clock advances every frame by the frame time (at most 0.1 s)
// times visual_speed(), not while paused, at 1x once the end is shown; it is
// pulled up to the engine's time when more than 0.55 s behind. Events are
// shown at their time + LEAD; a hand-over that finds the engine more than
// 0.6 s ahead first jumps the clock to the engine's time and skips the events
// already stale. victory() is -1 until the "end" event is shown.
//
// Arenas are made through the one factory the arena module installs (tests
// install their own); create() answers null while none is installed.
class DuelArena : public engine::Control {
 public:
  static constexpr double LEAD = 0.68;
  using Factory = std::function<std::unique_ptr<DuelArena>()>;

  explicit DuelArena(std::string name = "Arena") : engine::Control(std::move(name)) {}
  std::string_view class_name() const override { return "DuelArena"; }

  static void install_factory(Factory factory) { factory_slot() = std::move(factory); }
  static std::unique_ptr<DuelArena> create() { return factory_slot() ? factory_slot()() : nullptr; }
  static Factory installed_factory() { return factory_slot(); }
  // `factory` installed until the scope ends, then the one before it again.
  using FactoryScope = ScopedInstall<Factory, &DuelArena::installed_factory, &DuelArena::install_factory>;

  // ---- driven by the host
  // Resets the arena to the engine's present state (clock 0, victory -1).
  // The engine is the host's and must outlive its use here.
  virtual void set_engine(BattleEngine* engine) = 0;
  // Queues each event at its time + LEAD (see above for the catch-up).
  virtual void consume_events(const std::vector<BattleEvent>& events) = 0;
  // Shows painted stage `index` (clamped to 0..7).
  virtual void set_stage(int index) = 0;
  // The stage of a round: 7 with at most two seats alive, else a seeded
  // shuffle of stages 0..6 per cycle of seven rounds.
  virtual int stage_for(int round, int seats_alive, int64_t table_seed) const = 0;
  // The Russian name of stage `index` (clamped to 0..7).
  virtual std::string stage_name(int index) const = 0;
  virtual void prepare_fighter_notes(const std::vector<std::string>& blocked_schools) = 0;
  // A dust ring at the feet of every melee fighter.
  virtual void play_opening() = 0;
  // Emote face `index` (0..3) over a hero for 1.65 s; nothing out of range,
  // without an engine or once the battle has finished.
  virtual void show_reaction(int index) = 0;

  // ---- set by the host
  // The player's side; -1 when the player watches two other seats.
  virtual int viewer_side() const = 0;
  virtual void set_viewer_side(int side) = 0;
  virtual int accent_side() const = 0;
  virtual void set_accent_side(int side) = 0;
  virtual bool paused() const = 0;
  virtual void set_paused(bool paused) = 0;
  virtual double visual_speed() const = 0;
  virtual void set_visual_speed(double speed) = 0;
  // A drawer covers the player's side: the skill card moves out of its way.
  virtual bool drawer_covers_skills() const = 0;
  virtual void set_drawer_covers_skills(bool covers) = 0;

  // ---- read by the host
  virtual BattleEngine* engine() const = 0;
  // The display clock in battle seconds; the replay sets it.
  virtual double _clock() const = 0;
  virtual void set_clock(double seconds) = 0;
  // -1 until the "end" event is shown, then the winning side (or team).
  virtual int victory() const = 0;
  // One short line per side about its latest notable event (5 s).
  virtual const std::map<int, std::string>& _feed() const = 0;
  virtual void clear_feed() = 0;
  // Side -> the ultimate notice on screen; empty when none is shown.
  virtual const std::map<int, VelkorHud::UltimateNotice>& ultimates() const = 0;
  // That side's hero panel in arena coordinates: 432 x 177, its top at 0.688
  // of the arena's height.
  virtual engine::Rect2 _hero_panel_rect(int side) const = 0;
  // The arena position of that side's hero; (0, 0) without one.
  virtual engine::Vec2 _side_center(int side) const = 0;

 private:
  static Factory& factory_slot() {
    static Factory factory;
    return factory;
  }
};

}  // namespace velkor
