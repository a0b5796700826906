#pragma once

// Drives the arena view headless: a real duel from two seats and a seed, the
// view at 1920 × 1080 in a headless tree, a host loop that steps the engine by
// the frame time × speed and hands every drained batch over, a view that
// records its sounds and shown entries, and a figure kit of recording fakes.
// Later arena tests reuse it; keep their own additions in their own files.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/arena_figure.h"
#include "arena/arena_hooks.h"
#include "arena/arena_view.h"
#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "engine/gui_fixture.h"
#include "engine/headless_app.h"
#include "engine/image.h"
#include "engine/theme.h"
#include "kit/asset_loader.h"
#include "kit/kit_resources.h"

namespace velkor::arena_test {

// A figure that records every call the arena makes on it.
class FakeFigure final : public ArenaFigure {
 public:
  struct Strike {
    bool ranged, special, is_skill;
    double flight, lateness;
    Vec2 gap;
    bool small;
  };

  bool bind(std::string_view id, const TexturePtr& art, double height) override {
    _hero = std::string(id);
    _extent = Vec2(130.0, height);
    return art != nullptr;
  }
  void face_opponent(bool near, int side) override {
    faced_near = near;
    faced_side = side;
  }
  void tick(double dt, double /*clock*/, double /*progress*/, double /*travel*/, bool stunned,
            double feedback_dt) override {
    ticks.push_back(dt);
    last_stunned = stunned;
    last_feedback = feedback_dt;
  }
  bool strike(bool ranged, bool special, bool is_skill, double flight, double lateness, Vec2 gap,
              bool small) override {
    strikes.push_back({ranged, special, is_skill, flight, lateness, gap, small});
    return accept_strikes;
  }
  void prepare_guard(double seconds) override { guards.push_back(seconds); }
  void evade_hit(double seconds) override { evades.push_back(seconds); }
  void receive_hit(bool, bool, bool, bool) override { ++hits; }
  void reset_defense() override { ++defense_resets; }
  void fall() override { ++falls; }
  void revive() override { ++revives; }
  void celebrate() override { ++celebrations; }

  void paint(engine::Canvas&, engine::Color) const override {}
  void paint_victory(engine::Canvas&, bool) const override {}
  Vec2 socket() const override { return {40.0, -150.0}; }
  Vec2 local_point(Vec2 p) const override { return (p / 300.0 - Vec2(0.5, 0.985)) * _extent; }

  const JointPoints& pose() const override { return _pose; }
  Vec2 extent() const override { return _extent; }
  int variant() const override { return 1; }
  std::string_view hero() const override { return _hero; }
  double started() const override { return _started; }
  void set_started(double start) override { _started = start; }
  double action_time() const override { return 0.0; }
  double wind() const override { return 0.0; }
  bool control() const override { return false; }
  double victory() const override { return 0.0; }
  bool clip_playing() const override { return false; }

  bool route_active() const override { return false; }
  double route_drive() const override { return 0.0; }
  void route_stop() override { ++route_stops; }
  const std::array<double, 10>& route_profile() const override { return profile; }
  double route_home() const override { return home; }
  double route_elevation() const override { return 0.0; }

  void gait_settle(int facing) override { _facing = facing; }
  int gait_facing() const override { return _facing; }
  double gait_width() const override { return 1.0; }
  bool reaction_shield() const override { return shield; }
  double reaction_guard() const override { return 0.0; }
  double reaction_evade() const override { return 0.0; }
  Vec2 guard_point() const override { return {}; }

  // What the test sets.
  std::array<double, 10> profile{0, 0, 0, 0, 0, 0, 0.2, 0, 0, 0};  // basic flight 0.2 s
  double home = 200.0;
  bool shield = false;
  bool accept_strikes = true;

  // What the arena did.
  bool faced_near = false;
  int faced_side = -1;
  std::vector<double> ticks;
  bool last_stunned = false;
  double last_feedback = 0.0;
  std::vector<Strike> strikes;
  std::vector<double> guards, evades;
  int hits = 0, defense_resets = 0, falls = 0, revives = 0, celebrations = 0, route_stops = 0;

 private:
  std::string _hero;
  Vec2 _extent;
  JointPoints _pose{};
  double _started = 0.0;
  int _facing = 1;
};

// Makes fake figures and keeps a note of each (the view owns them).
class FakeFigureKit final : public ArenaHooks::FigureKit {
 public:
  explicit FakeFigureKit(std::vector<FakeFigure*>& made) : _made(made) {}
  std::unique_ptr<ArenaFigure> figure(std::string_view hero, const ArenaFigure::TexturePtr& art,
                                      double height) override {
    auto figure = std::make_unique<FakeFigure>();
    if (!figure->bind(hero, art, height)) return nullptr;
    _made.push_back(figure.get());
    return figure;
  }
  void paint_familiar(engine::Canvas&, const BattleUnit&, engine::Color, double, double, double) override {}
  std::unique_ptr<engine::Control> preview_figure(std::string_view) override { return nullptr; }

 private:
  std::vector<FakeFigure*>& _made;
};

// The view with its sounds and shown entries recorded.
class RecordingArena : public ArenaView {
 public:
  struct Voice {
    std::string key;
    int source;  // as the view gave it
    int audio;   // as the audio service gets it
    double gain;
  };
  void _voice(std::string_view key, int source, double gain, double /*pitch*/) override {
    voices.push_back({std::string(key), source, _voice_source(source), gain});
  }
  void _sound(std::string_view key, double /*gain*/, double /*pitch*/, double /*gap*/) override {
    sounds.emplace_back(key);
  }
  void _handle_event(const ScheduledEvent& event) override {
    shown.push_back(kind_of(event));
    ArenaView::_handle_event(event);
  }
  Vec2 _unit_pos(int uid) const override {
    if (const auto it = placed.find(uid); it != placed.end()) return it->second;
    return ArenaView::_unit_pos(uid);
  }

  static std::string kind_of(const ScheduledEvent& event) {
    if (const auto* own = std::get_if<ViewEvent>(&event)) return std::string(ViewEvent::kind_name(own->t));
    return std::string(BattleEvent::type_name(std::get<ArenaEvent>(event).t));
  }

  std::vector<Voice> voices;
  std::vector<std::string> sounds;
  std::vector<std::string> shown;
  std::map<int, Vec2> placed;  // positions a test fixes
};

// A picture that stands in for a hero's art.
inline void write_hero_art(const std::filesystem::path& root, std::string_view hero) {
  const auto number = AssetLoader::HERO_ART_INDEX.find(hero);
  if (number == AssetLoader::HERO_ART_INDEX.end()) return;
  std::filesystem::create_directories(root / "assets/heroes");
  engine::Image image(300, 300);
  for (int y = 40; y < 290; ++y) {
    for (int x = 100; x < 200; ++x) image.set_pixel(x, y, engine::Color(0.8f, 0.5f, 0.3f));
  }
  image.save_png(root / "assets/heroes" / ("hero_" + std::to_string(number->second) + ".png"));
}

// One seat of the given hero at the given level, drawn from `draw`.
inline Participant seat(int64_t id, std::string_view hero, std::span<const std::string> schools, int64_t draw,
                        int level = 3) {
  SeededRng rng(draw);
  RandomSeat::Plan plan;
  plan.id = id;
  plan.hero_id = std::string(hero);
  plan.level = level;
  return RandomSeat::make(rng, plan, schools);
}

inline std::vector<std::string> run_schools() {
  SeededRng rng(77);
  return RandomSeat::active_schools(rng);
}

class ArenaHarness {
 public:
  // `with_art`: the heroes whose art exists (and so get figures).
  ArenaHarness(std::string_view hero_a, std::string_view hero_b, int64_t seed,
               std::vector<std::string_view> with_art = {}, bool attach = true)
      : schools(run_schools()) {
    // Text measured by the fake font: 0.5 × px per character.
    engine::Theme::set_fallback_font(engine::fake_font());
    for (std::string_view hero : with_art) write_hero_art(_art.path(), hero);
    KitResources::set_root(_art.path());
    AssetLoader::reset_cache();
    engine.configure(seat(1, hero_a, schools, seed), seat(2, hero_b, schools, seed + 1), schools, seed, 3);
    view = app.root().add_child(std::make_unique<RecordingArena>());
    view->set_size(engine::Vec2(1920, 1080));
    if (attach) view->set_engine(&engine);
  }
  ~ArenaHarness() {
    if (view) view->set_engine(nullptr);
    KitResources::set_root(KitResources::default_root());
    AssetLoader::reset_cache();
  }
  ArenaHarness(const ArenaHarness&) = delete;
  ArenaHarness& operator=(const ArenaHarness&) = delete;

  // One host frame: step the engine, hand the batch over, run the tree.
  void frame(double delta = engine::HeadlessApp::DEFAULT_DELTA) {
    if (!view->paused && !engine.finished) engine.update(std::min(0.1, delta) * view->visual_speed);
    std::vector<BattleEvent> batch = engine.drain_events();
    events.insert(events.end(), batch.begin(), batch.end());
    if (view->engine) view->consume_events(batch);
    app.step(delta);
  }
  void run(double seconds, double delta = engine::HeadlessApp::DEFAULT_DELTA) {
    for (double t = 0.0; t < seconds - 1e-9; t += delta) frame(delta);
  }

  const BattleUnit& hero(int side) const { return *engine.get_side_hero(side); }
  FakeFigure* figure_of(int side) const {
    const auto it = view->rigs.find(hero(side).uid);
    return it == view->rigs.end() ? nullptr : static_cast<FakeFigure*>(it->second);
  }

  std::vector<std::string> schools;
  engine::HeadlessApp app;
  BattleEngine engine;
  RecordingArena* view = nullptr;
  std::vector<FakeFigure*> figures;
  std::vector<BattleEvent> events;  // every event drained

 private:
  TempFolder _art;
  ArenaHooks::FiguresScope _kit{std::make_shared<FakeFigureKit>(figures)};
};

}  // namespace velkor::arena_test
