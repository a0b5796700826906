#include "arena/support/busiest_arena.h"

#include <algorithm>
#include <string>

#include "arena/grand_spells.h"
#include "arena/strike_trails.h"
#include "arena/support/arena_duels.h"
#include "battle/random_seat.h"
#include "core/seeded_rng.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"

namespace velkor::arena_test {

void stage_busiest(ArenaView& view, const BattleEngine& duel) {
  view._reduced = false;
  view._low = false;
  const BattleUnit* heroes[2] = {duel.get_side_hero(0), duel.get_side_hero(1)};
  if (!heroes[0] || !heroes[1]) return;
  // The staged ultimates, written over each time: staging is not the view's
  // frame, and should not add allocations to the host's either.
  static ArenaEvent staged[2];
  auto ult = [&](int side) -> const ArenaEvent& {
    ArenaEvent& event = staged[side];
    event.t = EventType::ult;
    event.side = side;
    event.uid = heroes[side]->uid;
    event.trace.targets.assign(1, heroes[1 - side]->uid);
    event.trace.shielded = true;
    return event;
  };
  auto live = [&](int side, bool landed) {
    return std::any_of(view.spells.cues.begin(), view.spells.cues.end(), [&](const GrandCue& cue) {
      return cue.side == side && cue.landed == landed;
    });
  };
  // Exactly two cues: the duel's own ultimates give way to the staged ones.
  bool charging = false, landing = false;
  for (std::size_t i = 0; i < view.spells.cues.size();) {
    const GrandCue& cue = view.spells.cues[i];
    bool& kept = cue.landed ? landing : charging;
    if (kept || cue.side != (cue.landed ? 1 : 0)) {
      view.spells.retire(i);
      continue;
    }
    kept = true;
    ++i;
  }
  if (!live(0, false)) view.spells.begin(view, ult(0), view._clock + 0.45);
  if (!live(1, true)) view.spells.impact(view, ult(1));
  if (view.spells.bursts.empty()) view.spells.shatter(heroes[0]->uid, view._aim_at(heroes[0]->uid));
  // The staged strikes and seals go into the room the view keeps for its
  // effects: staging is not what grows the view's records, so when they are
  // full the staged one waits for a frame that has room.
  auto staged_effect = [&]() -> ArenaEffect* {
    return view._effects.size() < view._effects.capacity() ? &view._effects.emplace_back() : nullptr;
  };
  for (int side = 0; side < 2; ++side) {
    const int uid = heroes[side]->uid;
    const int target = heroes[1 - side]->uid;
    const bool flying = std::any_of(view._effects.begin(), view._effects.end(), [&](const ArenaEffect& fx) {
      return (fx.kind == ArenaEffect::Kind::stroke || fx.kind == ArenaEffect::Kind::projectile) && fx.uid == uid;
    });
    ArenaEffect* staged = flying ? nullptr : staged_effect();
    if (staged != nullptr) {
      ArenaEffect& strike = *staged;
      strike.kind = ArenaEffect::Kind::projectile;
      strike.uid = uid;
      strike.origin = view._hand(uid);
      strike.end = view._aim_at(target);
      strike.target_uid = target;
      strike.hero = heroes[side]->hero_id;
      strike.style = side == 0 ? heroes[side]->hero_id : std::string("spell");
      strike.sunset = side == 1;
      strike.dir = view._unit_facing(uid);
      strike.flight = 0.3;
      strike.life = 0.3;
      strike.size = 10.0;
      strike.color = StrikeTrails::ink(heroes[side]->hero_id, engine::Color::hex(0xffd87cff));
    }
    const bool sealed = std::any_of(view._effects.begin(), view._effects.end(), [&](const ArenaEffect& fx) {
      return fx.kind == ArenaEffect::Kind::seal && fx.uid == uid;
    });
    ArenaEffect* staged_seal = sealed ? nullptr : staged_effect();
    if (staged_seal != nullptr) {
      ArenaEffect& seal = *staged_seal;
      seal.kind = ArenaEffect::Kind::seal;
      seal.uid = uid;
      seal.school = heroes[side]->school;
      seal.color = engine::Color::hex(0xff9e4bff);
      seal.life = 1.12;
    }
  }
}

BusiestArena::BusiestArena() {
  auto backend = std::make_unique<CountingBackend>();
  _backend = backend.get();
  app.set_painter(std::make_unique<engine::Canvas>(std::move(backend)));
  engine::Theme::set_project_default(UiKit::build_theme());
  SeededRng draw(77);
  _schools = RandomSeat::active_schools(draw);
  renew_view();
  restart();
}

void BusiestArena::renew_view() {
  if (view != nullptr) {
    view->set_engine(nullptr);
    app.root().detach_child(*view).reset();
  }
  view = app.root().add_child(std::make_unique<ArenaView>());
  view->set_size(Vec2(1920, 1080));
}

BusiestArena::~BusiestArena() {
  view->set_engine(nullptr);
  engine::Theme::set_project_default(nullptr);
}

void BusiestArena::restart(int64_t seed) {
  set_up(seed);
  for (int i = 0; i < WARM_FRAMES; ++i) frame();
}

void BusiestArena::set_up(int64_t seed) {
  duel.configure(full_seat(1, seed, _schools), full_seat(2, seed + 1000, _schools), _schools, seed, 12);
  BattleEvent::start_batch(_batch, true);
  view->set_engine(&duel);
  view->set_stage(ArenaView::stage_for(12, 2));
  // The game's router lays the tree out every frame and so hands the queue
  // of resized controls its room back; this tree has none, so its set-up
  // does once what the router does.
  view->ensure_layout();
}

void BusiestArena::frame() {
  stage();
  view_frame();
}

void BusiestArena::stage() {
  stage_busiest(*view, duel);
  if (!duel.finished) duel.update(DT);
  duel.drain_events(_batch);
}

void BusiestArena::view_frame() {
  view->consume_events(_batch);
  app.step(DT);
}

void BusiestArena::release_event_room() {
  std::vector<BattleEvent>().swap(duel.events);
  std::vector<BattleEvent>().swap(_batch);
}

}  // namespace velkor::arena_test
