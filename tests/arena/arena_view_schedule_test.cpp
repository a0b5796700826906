/*
 * Exercises the queue between the battle engine and what the arena view shows. consume_events
 * takes a batch, files its events for LEAD after they happened and adds the view's own cues and
 * snapshots; _update later shows what the view's clock has reached. The tests feed hand-made
 * events in through consume_events, _queue or _handle_event, then read the pending entries or what
 * the fake figures and the recording view wrote down. Many clear _pending first, so that entries
 * queued earlier do not mix with their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/arena_harness.h"
#include "battle/duel_fingerprint.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using arena_test::FakeFigure;
using arena_test::RecordingArena;
using engine::Vec2;

// Fields other than these three keep their defaults, so a test that needs a target, positions or
// amounts sets them on the result.
BattleEvent event_of(EventType type, double time, int uid = 0) {
  BattleEvent event(type);
  event.time = time;
  event.uid = uid;
  return event;
}

// An entry holds either an engine event or one of the view's own. get_if returns null for the
// other kind, so this and own_entry serve as the test for the kind as well as the access.
const ArenaEvent* engine_entry(const PendingEntry& entry) {
  return std::get_if<ArenaEvent>(&entry.event);
}
const ViewEvent* own_entry(const PendingEntry& entry) {
  return std::get_if<ViewEvent>(&entry.event);
}

// The first pending view event of a kind for a unit; null when none.
const PendingEntry* find_own(const ArenaView& view, ViewEvent::Kind kind, int uid) {
  // The queue is kept in order of due time, so the first match is also the earliest. The pointer
  // goes into _pending and must not be used after the queue changes.
  for (const PendingEntry& entry : view._pending) {
    const ViewEvent* own = own_entry(entry);
    if (own && own->t == kind && own->uid == uid) return &entry;
  }
  return nullptr;
}

TEST(ArenaViewSchedule, EveryEventIsDueLeadAfterItsTimeInStableOrder) {
  ArenaHarness h("ignis", "morwen", 11);
  h.run(1.0);
  ASSERT_FALSE(h.events.empty());
  // Every engine event queued and not yet shown is due exactly LEAD after it
  // happened; the schedule never runs backwards.
  for (std::size_t i = 0; i < h.view->_pending.size(); ++i) {
    const PendingEntry& entry = h.view->_pending[i];
    if (const ArenaEvent* event = engine_entry(entry)) {
      EXPECT_DOUBLE_EQ(entry.at, event->time + ArenaView::LEAD);
    }
    if (i > 0) {
      // Entries closer together than the tolerance count as due together and stay in queuing
      // order, so a later one may carry a slightly smaller time. A strict comparison would reject
      // that.
      EXPECT_LE(h.view->_pending[i - 1].at, entry.at + ArenaView::QUEUE_TOLERANCE);
    }
  }
  // The clock trails the engine by about the lead.
  EXPECT_NEAR(h.view->_clock, h.engine.elapsed, 0.06);
}

TEST(ArenaViewSchedule, EntriesDueTogetherKeepTheirQueuingOrder) {
  ArenaHarness h("ignis", "morwen", 12);
  ArenaView& view = *h.view;
  view._pending.clear();
  auto queue = [&](int uid, double at) { view._queue(ArenaEvent(event_of(EventType::heal, 0.0, uid)), at); };
  queue(1, 1.0);
  queue(2, 1.0);
  queue(3, 0.5);
  queue(4, 1.000005);  // within the tolerance: after the two at 1.0
  queue(5, 0.99);
  std::vector<int> order;
  for (const PendingEntry& entry : view._pending) order.push_back(engine_entry(entry)->uid);
  // Unit 3 was queued third but is due at 0.5, so it leads. Unit 5 came last, yet 0.99 is further
  // from 1.0 than the tolerance, so it moves ahead of 1 and 2.
  EXPECT_EQ(order, (std::vector<int>{3, 5, 1, 2, 4}));
}

TEST(ArenaViewSchedule, ABatchsDelayedSnapshotFollowsItsEventsOfTheSameTime) {
  ArenaHarness h("ignis", "morwen", 13);
  h.view->_pending.clear();
  const double t = h.engine.elapsed;
  const std::vector<BattleEvent> batch = {event_of(EventType::heal, t, h.hero(0).uid),
                                          event_of(EventType::shield, t, h.hero(1).uid)};
  h.view->consume_events(batch);
  // Two events and two snapshots. All four are due at the same moment, so only the order of
  // queuing puts the snapshots behind the events that led to them.
  ASSERT_EQ(h.view->_pending.size(), 4u);
  EXPECT_EQ(engine_entry(h.view->_pending[0])->t, EventType::heal);
  EXPECT_EQ(engine_entry(h.view->_pending[1])->t, EventType::shield);
  for (int i = 2; i < 4; ++i) {
    ASSERT_NE(own_entry(h.view->_pending[i]), nullptr);
    EXPECT_EQ(own_entry(h.view->_pending[i])->t, ViewEvent::Kind::snapshot);
    EXPECT_DOUBLE_EQ(h.view->_pending[i].at, t + ArenaView::LEAD);
  }
  // _stamp holds the engine time of the batch last taken in.
  EXPECT_EQ(h.view->_stamp, h.engine.elapsed);
}

TEST(ArenaViewSchedule, AMissIsAnAttackDirectlyFollowedByItsTargetsDodge) {
  ArenaHarness h("ignis", "morwen", 14);
  const int a = h.hero(0).uid, b = h.hero(1).uid;
  auto attack = event_of(EventType::attack, h.engine.elapsed, a);
  attack.target_uid = b;
  // Sends one batch through an emptied queue and returns the miss flag of the attack found there.
  auto missed = [&](std::vector<BattleEvent> batch) {
    h.view->_pending.clear();
    h.view->consume_events(batch);
    for (const PendingEntry& entry : h.view->_pending) {
      if (const ArenaEvent* event = engine_entry(entry); event && event->t == EventType::attack)
        return event->miss;
    }
    // False is also the expected answer for three of the batches, so a lost attack would go
    // unnoticed if it were not reported here.
    ADD_FAILURE() << "no attack queued";
    return false;
  };
  EXPECT_TRUE(missed({attack, event_of(EventType::dodge, attack.time, b)}));
  EXPECT_FALSE(missed(
      {attack, event_of(EventType::damage, attack.time, b), event_of(EventType::dodge, attack.time, b)}));
  EXPECT_FALSE(missed({attack, event_of(EventType::dodge, attack.time, a)}));  // someone else's dodge
  EXPECT_FALSE(missed({attack}));
}

TEST(ArenaViewSchedule, AMeleeStrikeOf100PxReleasesAtT0539) {
  ArenaHarness h("kage", "morwen", 15, {"kage"});
  FakeFigure* kage = h.figure_of(0);
  ASSERT_NE(kage, nullptr);
  ASSERT_EQ(h.figure_of(1), nullptr);  // no art: no figure
  h.view->_pending.clear();
  const double t = h.engine.elapsed;
  auto attack = event_of(EventType::attack, t, h.hero(0).uid);
  attack.target_uid = h.hero(1).uid;
  attack.field_pos = FieldPosition{0.4, 0.5};
  // Positions are fractions of the field, and the strike is sized for a width of 1920: 100 / 1920
  // is about 0.052, which comes back as a gap of 100 px below.
  attack.target_pos = FieldPosition{0.4 + 100.0 / 1920.0, 0.5};
  h.view->consume_events(std::vector<BattleEvent>{attack});

  const PendingEntry* prepare = find_own(*h.view, ViewEvent::Kind::prepare, attack.uid);
  const PendingEntry* release = find_own(*h.view, ViewEvent::Kind::release, attack.uid);
  ASSERT_NE(prepare, nullptr);
  ASSERT_NE(release, nullptr);
  // About 0.141 s. The release is moved forward by the flight, so that 0.539 + 0.141 = 0.68 s is
  // when the blow lands.
  const double flight = 0.2 * std::sqrt(0.5);
  // The prepare cue is due at the event's own time, without the lead, which leaves the figure the
  // whole lead to wind up and strike.
  EXPECT_DOUBLE_EQ(prepare->at, t);
  EXPECT_NEAR(own_entry(*release)->flight, flight, 1e-12);
  EXPECT_NEAR(release->at, t + 0.539, 0.0005);
  EXPECT_FALSE(own_entry(*prepare)->ranged);
  EXPECT_FALSE(own_entry(*release)->wave);
  EXPECT_NEAR(own_entry(*prepare)->gap.x, 100.0, 1e-9);
}

TEST(ArenaViewSchedule, FlightFollowsTheVisualTheRangeAndTheWave) {
  ArenaHarness h("kage", "ignis", 16, {"kage", "ignis"});
  ArenaView& view = *h.view;
  const int melee = h.hero(0).uid, ranged = h.hero(1).uid;
  auto strike = [](EventType type, int uid, std::string_view visual = "") {
    BattleEvent event(type);
    event.uid = uid;
    event.visual = std::string(visual);
    return event;
  };
  struct Case {
    BattleEvent event;
    int uid;
    bool melee, wave;
    double gap, flight;
  };
  // Gaps are in pixels. A cast goes by its visual: over the same 300 px a meteor takes 0.42 s, an
  // orb FLIGHT and a nova no time at all. A ranged attack goes by the distance but stays between
  // 0.12 and 0.324 s, and a melee wave takes longer the further it has to reach.
  const std::vector<Case> cases = {
      {strike(EventType::cast, ranged, "meteor"), ranged, false, false, 300, 0.42},
      {strike(EventType::cast, ranged, "orb"), ranged, false, false, 300, ArenaView::FLIGHT},
      {strike(EventType::cast, ranged, "nova"), ranged, false, false, 300, 0.0},
      {strike(EventType::attack, ranged), ranged, false, false, 490, 0.2},
      {strike(EventType::attack, ranged), ranged, false, false, 10, 0.12},     // clamped up
      {strike(EventType::attack, ranged), ranged, false, false, 4000, 0.324},  // clamped down
      {strike(EventType::attack, melee), melee, true, false, 2000, 0.193},
      {strike(EventType::attack, melee), melee, true, true, 300, 0.2175},  // a wave
      {strike(EventType::attack, melee), melee, true, true, 1000, 0.317},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(view._flight(c.event, c.uid, c.melee, c.wave, c.gap), c.flight, 1e-9)
        << c.event.visual << c.gap;
  }
  BattleEvent followup(EventType::chain_hit);
  followup.followup = true;
  // A follow-up has its own short flight, 0.135 s for the same 300 px.
  EXPECT_DOUBLE_EQ(view._flight(followup, ranged, false, false, 300), 0.135);
}

TEST(ArenaViewSchedule, ABatch061AheadSeeks) {
  ArenaHarness h("kage", "ignis", 17, {"kage", "ignis"});
  ArenaView& view = *h.view;
  h.run(0.5);
  // One of each passing thing is put in place, so that finding them empty after the seek shows
  // they were cleared and not merely absent.
  view._ring(Vec2(10, 10), engine::Color::white(), 5.0, 10);
  view._add_floater(Vec2(100, 600), "+5", engine::Color::white(), 20, false);
  view._add_banner("Баннер", engine::Color::white(), 5.0);
  view._shake = 3.0;
  view._born[99] = 100.0;
  const int stops_before = h.figure_of(0)->route_stops;

  // The host stepped 1.6 s of battle without handing anything over.
  h.engine.update(0.8);
  h.engine.update(0.8);
  ASSERT_GT(h.engine.elapsed - view._clock, 0.61);
  const std::vector<BattleEvent> batch = h.engine.drain_events();
  ASSERT_FALSE(batch.empty());
  // The batch lies about 1.6 s ahead of the view's clock. Instead of playing through the gap the
  // view jumps to the engine's time and drops what belonged to the moment it left.
  view.consume_events(batch);

  EXPECT_DOUBLE_EQ(view._clock, h.engine.elapsed);
  EXPECT_TRUE(view._effects.empty());
  EXPECT_TRUE(view._floaters.empty());
  EXPECT_TRUE(view._banners.empty());
  EXPECT_TRUE(view._born.empty());
  EXPECT_EQ(view._shake, 0.0);
  // Figures are told of the jump as well: one more stop of the route for the first, one reset of
  // the defence for the second.
  EXPECT_EQ(h.figure_of(0)->route_stops, stops_before + 1);
  EXPECT_EQ(h.figure_of(1)->defense_resets, 1);
  std::size_t kept = 0;
  for (const BattleEvent& event : batch)
    kept += event.time + ArenaView::LEAD >= view._clock - ArenaView::LATE_DROP;
  // At least one event must be stale, or the comparison of counts below would hold even if nothing
  // were dropped.
  ASSERT_LT(kept, batch.size());  // some were stale
  std::size_t queued = 0;
  for (const PendingEntry& entry : view._pending) {
    if (const ArenaEvent* event = engine_entry(entry)) {
      ++queued;
      EXPECT_GE(event->time + ArenaView::LEAD, view._clock - ArenaView::LATE_DROP);
    }
  }
  EXPECT_EQ(queued, kept);
}

TEST(ArenaViewSchedule, LateEntriesAreDroppedButForTheFiveThatMustShow) {
  ArenaHarness h("ignis", "morwen", 18, {}, false);
  RecordingArena& view = *h.view;
  const std::vector<EventType> kinds = {EventType::attack, EventType::damage, EventType::heal,
                                        EventType::death,  EventType::end,    EventType::revive,
                                        EventType::seal,   EventType::dodge};
  for (EventType kind : kinds) view._queue(ArenaEvent(event_of(kind, 0.0)), 1.0);
  // A new ViewEvent is a snapshot unless its kind is set, and an empty unit serves as its state.
  ViewEvent snapshot;
  snapshot.state = std::make_shared<const VisibleUnit>();
  view._queue(snapshot, 1.0);
  ViewEvent prepare;
  prepare.t = ViewEvent::Kind::prepare;
  view._queue(prepare, 1.0);
  view._queue(ArenaEvent(event_of(EventType::death, 0.0)), -0.63);  // a death 2 s late
  view._queue(ArenaEvent(event_of(EventType::heal, 0.0)), 1.02);    // 0.35 s late: still shown
  // Entries due at 1.0 are now 0.37 s late and past the limit, while the heal due at 1.02 is 0.35
  // s late and still within it.
  view._clock = 1.37;
  // A step of zero shows what is due without moving the clock, so the lateness stays exactly as
  // set.
  view._update(0.0);
  EXPECT_TRUE(view._pending.empty());
  EXPECT_EQ(view.shown,
            (std::vector<std::string>{"death", "death", "end", "revive", "seal", "snapshot", "heal"}));
}

TEST(ArenaViewSchedule, ShownEventsMoveTheShownHealthBetweenSnapshots) {
  ArenaHarness h("ignis", "morwen", 19);
  ArenaView& view = *h.view;
  const int uid = h.hero(1).uid;
  auto hit = event_of(EventType::damage, 0.0, uid);
  hit.hp_after = 123.0;
  hit.shield_after = 4.0;
  hit.guard_uid = 77;
  // The pair is used here for two amounts, not a place: the first becomes the guard's health and
  // the second its shield.
  hit.guard_health = FieldPosition{30.0, 5.0};
  // Handled directly, past the queue and the clock. The event carries the values after the hit, so
  // they are taken over as they are and nothing is subtracted.
  view._handle_event(ArenaEvent(hit));
  EXPECT_EQ(view._health[uid].hp, 123.0);
  EXPECT_EQ(view._health[uid].shield, 4.0);
  EXPECT_EQ(view._state(uid)->hp, 123.0);  // the visible copy follows
  EXPECT_EQ(view._health[77].hp, 30.0);
  EXPECT_EQ(view._health[77].shield, 5.0);
  // The live engine unit is never touched.
  EXPECT_NE(h.engine.get_unit(uid)->hp, 123.0);
}

TEST(ArenaViewSchedule, DeathsAndSummonsAreMarkedWhenTakenIn) {
  ArenaHarness h("ignis", "morwen", 20);
  ArenaView& view = *h.view;
  const double t = h.engine.elapsed;
  const int hero = h.hero(1).uid;
  view.consume_events(
      std::vector<BattleEvent>{event_of(EventType::summon, t, 50), event_of(EventType::death, t, hero)});
  // A summon exists in the engine at t but is born for the view only at t + LEAD. Until the clock
  // gets there _is_drawn hides it, though the unit is alive.
  EXPECT_DOUBLE_EQ(view._born.at(50), t + ArenaView::LEAD);
  EXPECT_TRUE(view._falling.contains(hero));

  BattleUnit summon;
  summon.uid = 50;
  summon.alive = true;
  // A copy, so that marking it dead leaves the engine's hero alone.
  BattleUnit dead = h.hero(1);
  dead.alive = false;  // the engine has killed it; its death is not shown yet
  EXPECT_FALSE(view._is_drawn(summon));
  EXPECT_TRUE(view._is_drawn(dead));
  view._clock = t + ArenaView::LEAD;
  EXPECT_TRUE(view._is_drawn(summon));
  // Once shown fallen, it lies until its fall is over, then only as fallen.
  view._down[hero] = 0.7;
  // The fall's time grows by the step, 0.7 + 0.1 = 0.8, and by then the fall is over, so the mark
  // in _falling goes while the entry in _down stays.
  view._tick_pose(0.1, 0.1);
  EXPECT_FALSE(view._falling.contains(hero));
  EXPECT_DOUBLE_EQ(view._down[hero], 0.8);
}

TEST(ArenaViewSchedule, AnticipationWarnsTheFigureBeforeTheBlow) {
  ArenaHarness h("solan", "ignis", 21, {"ignis"});
  FakeFigure* ignis = h.figure_of(1);
  ASSERT_NE(ignis, nullptr);
  const int uid = h.hero(1).uid;
  const double t = h.engine.elapsed;
  auto absorbed = event_of(EventType::damage, t, uid);
  absorbed.absorbed = 12.0;
  // This one absorbs as much as the hit before it; only the dot flag keeps it from raising a
  // guard.
  auto tick = event_of(EventType::damage, t, uid);
  tick.dot = true;
  tick.absorbed = 12.0;
  h.view->_pending.clear();
  h.view->consume_events(std::vector<BattleEvent>{event_of(EventType::dodge, t, uid), absorbed, tick,
                                                  event_of(EventType::damage, t, uid)});
  std::vector<double> at;
  for (const PendingEntry& entry : h.view->_pending) {
    if (const ViewEvent* own = own_entry(entry); own && own->t == ViewEvent::Kind::anticipate) {
      // Measured from the event's time. The evade cue comes at 0.495 s and the guard cue at 0.52
      // s, both ahead of the contact at LEAD.
      at.push_back(entry.at - t);
      EXPECT_DOUBLE_EQ(own->contact, t + ArenaView::LEAD);
    }
  }
  ASSERT_EQ(at.size(), 2u);  // the dodge and the absorbed hit; not the tick or the plain hit
  EXPECT_NEAR(at[0], 0.495, 1e-9);
  EXPECT_NEAR(at[1], 0.52, 1e-9);
  // The view's own frames only: the engine stands still.
  for (int frame = 0; frame < 45; ++frame) h.view->_update(1.0 / 60.0);
  EXPECT_EQ(ignis->evades.size(), 2u);  // the anticipation, then the shown dodge (the fake never evades)
  EXPECT_EQ(ignis->guards.size(), 1u);
}

TEST(ArenaViewSchedule, FigureCuesAreIgnoredForAFallenUnit) {
  ArenaHarness h("kage", "ignis", 22, {"kage", "ignis"});
  FakeFigure* kage = h.figure_of(0);
  ArenaView& view = *h.view;
  // An entry in _down marks the unit as shown fallen. Cues are queued ahead of time and can come
  // due after the fall, so each kind has to check for it.
  view._down[h.hero(0).uid] = 1.0;
  for (auto kind : {ViewEvent::Kind::prepare, ViewEvent::Kind::anticipate, ViewEvent::Kind::release}) {
    ViewEvent cue;
    cue.t = kind;
    cue.uid = h.hero(0).uid;
    cue.contact = 10.0;
    view._handle_event(cue);
  }
  EXPECT_TRUE(kage->strikes.empty());
  EXPECT_TRUE(kage->guards.empty());
  EXPECT_TRUE(kage->evades.empty());
}

TEST(ArenaViewSchedule, APreparedStrikeDrivesTheFigureAndAnUltimateLaysASeal) {
  ArenaHarness h("kage", "ignis", 23, {"kage", "ignis"});
  RecordingArena& view = *h.view;
  FakeFigure* ignis = h.figure_of(1);
  ViewEvent prepare;
  prepare.t = ViewEvent::Kind::prepare;
  prepare.uid = h.hero(1).uid;
  prepare.strong = true;
  prepare.skill = true;
  prepare.school = "fire";
  prepare.start = 2.0;
  prepare.flight = 0.23;
  prepare.target_uid = h.hero(0).uid;
  // The clock is 0.1 s past the strike's start at 2.0. The figure is told this lateness and still
  // keeps 2.0 as the start.
  view._clock = 2.1;
  view._handle_event(prepare);
  ASSERT_EQ(ignis->strikes.size(), 1u);
  EXPECT_NEAR(ignis->strikes[0].lateness, 0.1, 1e-12);
  EXPECT_FALSE(ignis->strikes[0].small);  // the target has a figure
  EXPECT_EQ(ignis->started(), 2.0);
  ASSERT_EQ(view._effects.size(), 1u);
  EXPECT_EQ(view._effects[0].kind, ArenaEffect::Kind::seal);
  EXPECT_EQ(view._effects[0].school, "fire");
  EXPECT_DOUBLE_EQ(view._effects[0].life, 1.12);
  ASSERT_EQ(view.voices.size(), 1u);
  EXPECT_EQ(view.voices[0].key, "fire_charge");
  EXPECT_EQ(view.voices[0].gain, -17.0);

  // skill stays true, so being a skill is not enough for the school's charge voice; without strong
  // and a school the figure only breathes.
  prepare.strong = false;
  prepare.school = "";
  view._handle_event(prepare);
  ASSERT_EQ(view.voices.size(), 2u);
  EXPECT_EQ(view.voices[1].key, "breath");  // ignis breathes before a plain strike

  // A unit without a figure only keeps the strike's timing.
  prepare.uid = 40;
  view._handle_event(prepare);
  // The release is stored relative to the start: the lead less the 0.23 s of flight, so that the
  // blow still lands on time.
  EXPECT_DOUBLE_EQ(view._familiar_action.at(40).release, ArenaView::LEAD - 0.23);
}

TEST(ArenaViewSchedule, VoicesPanByTheSideTheHeroStandsOn) {
  // The engine numbers the heroes in a coin-flipped order: look for both.
  bool seen_flipped = false, seen_plain = false;
  // Tries up to thirty seeds and stops once both orders have turned up; the two checks after the
  // loop fail if one never did.
  for (int64_t seed = 30; seed < 60 && !(seen_flipped && seen_plain); ++seed) {
    ArenaHarness h("ignis", "morwen", seed);
    const bool flipped = h.hero(0).uid != 1;
    (flipped ? seen_flipped : seen_plain) = true;
    // The voice follows the side and not the uid: where the order is flipped, hero 0 has a uid
    // other than 1 and still speaks from source 1.
    for (int side = 0; side < 2; ++side) EXPECT_EQ(h.view->_voice_source(h.hero(side).uid), side + 1);
    EXPECT_EQ(h.view->_voice_source(7), 7);  // a summon keeps its uid
  }
  EXPECT_TRUE(seen_flipped);
  EXPECT_TRUE(seen_plain);
}

TEST(ArenaViewSchedule, WithoutAnEngineTheViewTakesNothingIn) {
  ArenaHarness h("ignis", "morwen", 24);
  ArenaView& view = *h.view;
  // Runs first so that the clock, the queue and the visible units hold something for
  // set_engine(nullptr) to reset.
  h.run(1.2);
  view.set_engine(nullptr);
  EXPECT_EQ(view.scenery.victory, -1);
  EXPECT_EQ(view._clock, 0.0);
  EXPECT_TRUE(view._pending.empty());
  EXPECT_TRUE(view._visible_state.empty());
  EXPECT_TRUE(view.rigs.empty());
  view.consume_events(std::vector<BattleEvent>{event_of(EventType::heal, 1.0, 1)});
  EXPECT_TRUE(view._pending.empty());
  // -1 stands for no batch taken in, since a real engine time would not be negative.
  EXPECT_EQ(view._stamp, -1.0);
  view.show_reaction(0);
  EXPECT_EQ(view._reaction, -1);
}

TEST(ArenaViewSchedule, ADuelPlaysTheSameWithOrWithoutAView) {
  uint64_t prints[2] = {};
  for (bool attach : {false, true}) {
    ArenaHarness h("kage", "ignis", 25, {"kage", "ignis"}, attach);
    // The cap of 20000 frames, about 667 s of battle, keeps a duel that never ends from hanging
    // the test; the assertion below then reports it.
    for (int frame = 0; frame < 20000 && !h.engine.finished; ++frame) h.frame(1.0 / 30.0);
    ASSERT_TRUE(h.engine.finished);
    // The fingerprint covers the events and the engine's end state, so a view that altered the
    // duel in either would give a different number. The flag doubles as the array index.
    prints[attach] = DuelFingerprint::of_duel(h.events, h.engine);
  }
  EXPECT_EQ(prints[0], prints[1]);
}

// The host keeps its batch from frame to frame: draining into it hands out
// the same events as a fresh batch, each once, and gives the engine the
// batch's former room to record the next frame's events in.
TEST(KeptBatch, GetsEveryEventOnceAndTradesItsRoomWithTheEngine) {
  // Both duels have the same schools and seed and no view, so they produce the same events and
  // differ only in how these are drained.
  ArenaHarness fresh("kage", "ignis", 25, {}, false);
  ArenaHarness kept("kage", "ignis", 25, {}, false);
  std::vector<BattleEvent> batch;
  std::size_t handed = 0;
  for (int frame = 0; frame < 600 && !kept.engine.finished; ++frame) {
    fresh.engine.update(1.0 / 60.0);
    kept.engine.update(1.0 / 60.0);
    const std::vector<BattleEvent> expected = fresh.engine.drain_events();
    // Read before draining, because the two vectors trade storage: what the batch had room for now
    // should be the engine's capacity afterwards.
    const std::size_t room = batch.capacity();
    kept.engine.drain_events(batch);
    ASSERT_EQ(batch.size(), expected.size()) << "frame " << frame;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      EXPECT_EQ(batch[i].t, expected[i].t);
      EXPECT_DOUBLE_EQ(batch[i].time, expected[i].time);
      EXPECT_EQ(batch[i].uid, expected[i].uid);
    }
    EXPECT_TRUE(kept.engine.events.empty());
    EXPECT_EQ(kept.engine.events.capacity(), room) << "the engine records into the batch's former room";
    handed += batch.size();
  }
  // Guards against a run in which empty batches matched each other all the way.
  EXPECT_GT(handed, 50u);
}

}  // namespace
}  // namespace velkor
