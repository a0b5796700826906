// Once a duel is set up, the arena's frame should not touch the heap: the
// batch scheduled, the update, the drawing and the canvas's replay, at the
// busiest moment the view can show. The view's own records are written over
// kept room (expired notices and feed lines keep their map nodes, the banner
// is inline, the heroes' shown copies have a snapshot's room), the texts its
// floaters, banners and notices show are rendered when the duel is set up,
// at every size a floater's pop passes through, an ultimate's summary is
// drawn word by word from the words readied then, and the skill paintings
// both cards can show are recorded and laid out then too. So no frame
// allocates, not even one that shows a painting or a summary for the first
// time. Seal flashes, feed lines and warning rings keep their entries when
// they fade, the name plates and the cards' and the cast notice's records
// are readied at set-up, and the view's own triangles, the burst emitters'
// drawings and the queue of resized controls have their room then. The
// engine's step before it writes its events' names over the room of the
// batch drained before, and allocates nothing either.
// This binary replaces the global operator new and delete (forwarding to
// malloc and free) to count the allocations made while those frames run,
// which is why it is a binary of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "arena/next_skill.h"
#include "arena/support/busiest_arena.h"
#include "arena/velkor_hud.h"
#include "battle/key_catalog_facts.h"
#include "catalog/game_database.h"
#include "counting_allocator.h"
#include "engine/recording_backend.h"
#include "engine/text_cache.h"
#include "kit/asset_loader.h"

namespace velkor {
namespace {

// The allocations of one host frame: the engine's step and drain, and the
// view's part.
struct FrameAllocations {
  int stepping = 0;
  int shown = 0;
};

FrameAllocations counted_frame(arena_test::BusiestArena& arena) {
  FrameAllocations made;
  allocations = 0;
  counting = true;
  arena.stage();
  counting = false;
  made.stepping = allocations.exchange(0);
  counting = true;
  arena.view_frame();
  counting = false;
  made.shown = allocations.exchange(0);
  return made;
}

// The allocations of a duel run from its set-up to its end, frame by frame.
struct DuelAllocations {
  int stepping = 0;
  int shown = 0;
  int first_allocating_frame = -1;
};

DuelAllocations counted_duel(arena_test::BusiestArena& arena) {
  constexpr int MOST_FRAMES = 60 * 120;
  DuelAllocations made;
  for (int frame = 0; frame < MOST_FRAMES && !arena.duel.finished; ++frame) {
    const FrameAllocations one = counted_frame(arena);
    if (one.stepping + one.shown > 0 && made.first_allocating_frame < 0) made.first_allocating_frame = frame;
    made.stepping += one.stepping;
    made.shown += one.shown;
  }
  return made;
}

// Runs the duel set up under the view to its end, expecting its frames to
// render no text and allocate nothing, in the engine's steps or the view's part.
void expect_a_quiet_duel(arena_test::BusiestArena& arena) {
  const uint64_t misses_at_start = engine::TextCache::shared().misses();
  const DuelAllocations made = counted_duel(arena);
  ASSERT_TRUE(arena.duel.finished) << "the duel ends";
  EXPECT_EQ(engine::TextCache::shared().misses() - misses_at_start, 0u) << "a text was not readied at set-up";
  EXPECT_EQ(made.stepping, 0) << "the engine's steps allocate (first at frame " << made.first_allocating_frame
                              << ")";
  EXPECT_EQ(made.shown, 0) << "the view's frames allocate (first at frame " << made.first_allocating_frame
                           << ")";
}

TEST(BusiestFrameAllocation, NoFrameAllocates) {
  arena_test::BusiestArena arena;
  ASSERT_FALSE(arena.duel.finished) << "the duel is still running at its middle";
  // A few frames more, so that every buffer of the busiest moment has grown.
  for (int i = 0; i < 30; ++i) arena.frame();
  const engine::TextCache& texts = engine::TextCache::shared();
  const uint64_t misses_at_start = texts.misses();
  int worst = 0;
  int total = 0;
  int frames = 0;
  int allocating_frames = 0;
  int stepping = 0;  // the engine's steps and drains
  for (; frames < 120 && !arena.duel.finished; ++frames) {
    const FrameAllocations frame = counted_frame(arena);
    stepping += frame.stepping;
    const int made = frame.shown;
    worst = std::max(worst, made);
    total += made;
    if (made > 0) ++allocating_frames;
  }
  EXPECT_GE(arena.view->spells.cues.size(), 2u) << "both cinematics stay on stage";
  EXPECT_GT(arena.triangles(), 1000) << "the frame really drew";
  ASSERT_GT(frames, 60);
  EXPECT_EQ(texts.misses() - misses_at_start, 0u) << "a text was not readied at set-up";
  EXPECT_EQ(allocating_frames, 0) << "a frame allocates (worst frame: " << worst << ")";
  EXPECT_EQ(total, 0) << "the busiest frames allocate";
  EXPECT_EQ(stepping, 0) << "the engine's step allocates";
}

// From the middle of the duel to its end the engine goes on making summons,
// fresh units each as deaths call new ones in. Their records were kept at
// set-up, so the steps that make them allocate nothing.
TEST(BusiestFrameAllocation, StepsThatSummonDoNotAllocate) {
  arena_test::BusiestArena arena;
  constexpr int MOST_FRAMES = 60 * 120;
  int summoning_steps = 0;
  int summoning_allocations = 0;
  int view_allocations = 0;
  for (int frame = 0; frame < MOST_FRAMES && !arena.duel.finished; ++frame) {
    const std::size_t units_before = arena.duel.units.size();
    const FrameAllocations made = counted_frame(arena);
    if (arena.duel.units.size() == units_before) continue;
    ++summoning_steps;
    summoning_allocations += made.stepping;
    view_allocations += made.shown;
  }
  ASSERT_TRUE(arena.duel.finished) << "the duel ends";
  ASSERT_GT(summoning_steps, 3) << "summons appear after the middle of the duel";
  EXPECT_EQ(summoning_allocations, 0) << "a step that summons allocates";
  EXPECT_EQ(view_allocations, 0) << "a frame that shows a new summon allocates";
}

// Whole duels, from the first frame after set-up to the end: every event the
// duel makes (its longest names, each hero's first hit, every seal that
// flashes and fades) and everything the view shows of them finds the room
// kept at set-up. Each duel is set up again under the same view, as the
// battle screen does for the next round: the same duel once more finds the
// room its first run left.
TEST(BusiestFrameAllocation, WholeDuelsDoNotAllocateAfterSetUp) {
  arena_test::BusiestArena arena;
  constexpr int64_t BUSIEST = arena_test::BusiestArena::SEED;
  for (const int64_t seed : {BUSIEST, BUSIEST}) {
    SCOPED_TRACE(seed);
    arena.set_up(seed);
    expect_a_quiet_duel(arena);
  }
}

// The busiest duel's first run after a set-up that finds nothing of it kept:
// no text of it cached, no key of it known to the thread, no room in the
// engine's event lists. Everything its frames show (its ultimate's path
// name, its summons' feed lines, every piece of a line a number splits) and
// every batch its ticks record finds the room the set-up made, from the
// first frame to the end.
TEST(BusiestFrameAllocation, AFirstWholeDuelDoesNotAllocateAfterSetUp) {
  arena_test::BusiestArena arena;
  engine::TextCache& texts = engine::TextCache::shared();
  texts.clear();
  KeyCatalogFacts::thread().release();
  arena.release_event_room();
  arena.set_up(arena_test::BusiestArena::SEED);
  expect_a_quiet_duel(arena);
}

// The frames' painters find their pictures by kind and id (an ultimate's
// notice its school's icon and its hero's portrait, every frame it shows):
// a picture found once is found again without building its key, even where
// the kind and the id together pass a short string's room.
TEST(BusiestFrameAllocation, APictureFoundOnceIsFoundAgainWithoutAllocating) {
  arena_test::BusiestArena arena;  // the frames have looked the duel's pictures up
  const AssetLoader::TexturePtr school = AssetLoader::school_icon("lightning");
  const AssetLoader::TexturePtr light = AssetLoader::school_icon("light");  // a key that begins the same
  const AssetLoader::TexturePtr relic = AssetLoader::relic_icon("paired_grimoire");
  ASSERT_NE(school, nullptr);
  ASSERT_NE(light, nullptr);
  ASSERT_NE(relic, nullptr);
  ASSERT_NE(school, light);
  allocations = 0;
  counting = true;
  const bool same = AssetLoader::school_icon("lightning") == school && AssetLoader::school_icon("light") == light &&
                    AssetLoader::relic_icon("paired_grimoire") == relic;
  counting = false;
  EXPECT_TRUE(same) << "each id finds its own picture";
  EXPECT_EQ(allocations.exchange(0), 0);
}

// The next round's battle screen brings a new view: its schedule has room
// at set-up for every hero copy and entry that can wait there at once, so
// handing it the duel's batches allocates nothing from its first frame on.
TEST(BusiestFrameAllocation, ANewViewSchedulesItsFirstDuelWithoutAllocating) {
  arena_test::BusiestArena arena;
  arena.renew_view();
  arena.set_up(arena_test::BusiestArena::SEED);
  constexpr int MOST_FRAMES = 60 * 120;
  int scheduling = 0;
  std::size_t most_waiting = 0;
  for (int frame = 0; frame < MOST_FRAMES && !arena.duel.finished; ++frame) {
    arena.stage();
    allocations = 0;
    counting = true;
    arena.view->consume_events(arena.batch());
    counting = false;
    scheduling += allocations.exchange(0);
    most_waiting = std::max(most_waiting, arena.view->_pending.size());
    arena.app.step(arena_test::BusiestArena::DT);
  }
  ASSERT_TRUE(arena.duel.finished) << "the duel ends";
  EXPECT_GT(most_waiting, 50u) << "the schedule was crowded";
  EXPECT_EQ(scheduling, 0) << "scheduling a new view's first duel allocates";
}

// Each round's battle screen brings a new view, and each round a new duel
// of other heroes, schools, relics and summons. Whatever the duel can show
// is readied when it is set up: the stage's plates, the summons' and the
// ultimates' pictures, the relics' icons, the texts of its plates, cards and
// banners, and room in the view's drawing for its busiest frame. So its
// first run under a new view allocates nothing from the first frame on.
TEST(BusiestFrameAllocation, EveryRoundsFirstDuelUnderANewViewDoesNotAllocate) {
  arena_test::BusiestArena arena;
  for (const int64_t seed : {arena_test::BusiestArena::SEED, int64_t{7}, int64_t{1203}, int64_t{5}, int64_t{99}}) {
    SCOPED_TRACE(seed);
    arena.renew_view();
    arena.set_up(seed);
    expect_a_quiet_duel(arena);
  }
}

// Full builds of other heroes and schools cast what the busiest duel does
// not: echoes of their cards, relics that fire on casts, cards that wait for
// a free slot. Each duel runs twice under one view, and its second run finds
// the room the first left: what a cast writes goes over room it keeps.
TEST(BusiestFrameAllocation, OtherFullBuildsRunAgainWithoutAllocating) {
  arena_test::BusiestArena arena;
  for (const int64_t seed : {int64_t{7}, int64_t{1203}}) {
    for (const bool again : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << (again ? ", second run" : ", first run"));
      arena.set_up(seed);
      const DuelAllocations made = counted_duel(arena);
      ASSERT_TRUE(arena.duel.finished) << "the duel ends";
      if (!again) continue;
      EXPECT_EQ(made.stepping, 0) << "the engine's steps allocate (first at frame "
                                  << made.first_allocating_frame << ")";
      EXPECT_EQ(made.shown, 0) << "the view's frames allocate (first at frame " << made.first_allocating_frame
                               << ")";
    }
  }
}

// What a duel's set-up readies (its floaters, banners, notices, the words of
// its summaries at every size) stays in the text cache: a cache too small
// for one duel's texts would drop the first of them while readying the rest,
// and the frames would render them again. Full builds of other heroes and
// schools ready more than the busiest duel does.
// A fresh process has none of a duel's feed lines cached: the set-up readies
// the ones its participants can show, the labels its synergies cast under
// and its recipe's name among them.
TEST(BusiestFrameAllocation, ASetUpReadiesItsSynergyAndRecipeLines) {
  arena_test::BusiestArena arena;
  engine::TextCache& texts = engine::TextCache::shared();
  texts.clear();
  arena.set_up(arena_test::BusiestArena::SEED);
  std::vector<std::string> lines;
  for (const BattleSide& side : arena.duel.sides) {
    for (const PeriodicEffect& effect : side.periodics) lines.push_back(effect.label);
    // A formation's turn names what it did after the formation.
    const CombinationRecord& recipe = GameDatabase::recipe_info(side.recipe);
    if (!recipe.name.empty())
      lines.push_back(recipe.name + std::string(BattleEngine::formation_suffix(side.recipe)));
  }
  ASSERT_FALSE(lines.empty()) << "the busiest duel has synergies and recipes";
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const uint64_t misses = texts.misses();
    VelkorHud::cache_label(line, std::numeric_limits<double>::max(), ArenaView::FEED_PX);
    EXPECT_EQ(texts.misses(), misses) << "the feed line was not readied at set-up";
  }
}

// A hero's panel shows the fallen word from its fall to the arena's end:
// drawn again every frame, it is written over kept room.
TEST(BusiestFrameAllocation, AFallenHerosHealthGaugeDrawsWithoutAllocating) {
  arena_test::BusiestArena arena;  // its set-up readies the gauges
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  const auto draw_fallen = [&] {
    VelkorHud::life(canvas, engine::Rect2(0, 0, 360, 31), {0.0, 0.0}, 1000.0, false);
  };
  draw_fallen();  // the canvas's first use takes its room
  allocations = 0;
  counting = true;
  draw_fallen();
  counting = false;
  EXPECT_EQ(allocations.exchange(0), 0);
}

// Duels the busiest ones do not show: a hero that revives (its banner and
// its feed line), a summoner's lord waiting for a free slot (the card's
// waiting mark), an ultimate whose summary is cut at the smallest size and
// ends in the ellipsis mid-word. Each first run under a new view draws only
// texts its set-up readied.
TEST(BusiestFrameAllocation, RevivalsWaitingCardsAndCutSummariesAreReadiedAtSetUp) {
  const auto revives = [](const BattleEngine& duel) {
    return std::any_of(duel.sides.begin(), duel.sides.end(),
                       [](const BattleSide& side) { return side.revive_available; });
  };
  const auto calls_the_lord = [](const BattleEngine& duel) {
    return std::any_of(duel.sides.begin(), duel.sides.end(), [](const BattleSide& side) {
      return std::any_of(side.actives.begin(), side.actives.end(),
                         [](const BattleCard& card) { return card.id == NextSkill::LICH; });
    });
  };
  const auto anything = [](const BattleEngine&) { return true; };
  struct Case {
    int64_t seed;
    std::function<bool(const BattleEngine&)> holds;
  };
  const Case cases[] = {{370, revives}, {407, calls_the_lord}, {259, anything}};
  arena_test::BusiestArena arena;
  engine::TextCache& texts = engine::TextCache::shared();
  for (const Case& one : cases) {
    SCOPED_TRACE(one.seed);
    arena.renew_view();
    arena.set_up(one.seed);
    ASSERT_TRUE(one.holds(arena.duel)) << "the duel has what it is run for";
    const uint64_t misses_at_start = texts.misses();
    counted_duel(arena);
    ASSERT_TRUE(arena.duel.finished) << "the duel ends";
    EXPECT_EQ(texts.misses() - misses_at_start, 0u) << "a text was not readied at set-up";
  }
}

TEST(BusiestFrameAllocation, WhatASetUpReadiesFitsTheTextCache) {
  arena_test::BusiestArena arena;
  engine::TextCache& texts = engine::TextCache::shared();
  for (const int64_t seed : {arena_test::BusiestArena::SEED, int64_t{7}, int64_t{1203}}) {
    SCOPED_TRACE(seed);
    texts.clear();
    arena.set_up(seed);
    EXPECT_GT(texts.run_entries(), 1000u) << "the set-up readied the duel's texts";
    EXPECT_LT(texts.run_entries(), engine::TextCache::DEFAULT_RUNS) << "the cache dropped readied texts";
  }
}

}  // namespace
}  // namespace velkor
