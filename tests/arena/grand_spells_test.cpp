// The ultimate cinematics: the trace, the cue lifecycle, veil, zoom, weights,
// shard bursts and the order of the layers.
#include <gtest/gtest.h>

#include <memory>

#include "arena/arena_harness.h"
#include "arena/grand_spells.h"
#include "arena/pass_recording.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using engine::Color;
using engine::DrawKind;
using engine::Vec2;

// Tests set the view's `_clock`, `_low`, `_reduced` and `accent_side` by hand and call `tick`
// themselves, so a check sees the effect of one change at a time.
class GrandSpellsTest : public ::testing::Test, protected arena_test::PassRecording {
 protected:
  GrandSpellsTest() : h("ignis", "morwen", 41, {"ignis", "morwen"}), view(*h.view), spells(view.spells) {
    h.run(0.1);
    // Cues left by the short run are dropped, so that every test counts and indexes from an empty
    // list.
    spells.clear();
    a = h.hero(0).uid;
    b = h.hero(1).uid;
  }
  // The trace is written by hand, with the opposing hero as its one target, so the cue tests need
  // neither a played duel nor `details`.
  ArenaEvent ult(int side) {
    ArenaEvent event;
    event.t = EventType::ult;
    event.side = side;
    event.uid = side == 0 ? a : b;
    event.trace.targets = {side == 0 ? b : a};
    return event;
  }
  const engine::DrawCommand::List& layer(bool front) {
    return record([&](engine::Canvas& c) {
      if (front) {
        spells.foreground(c, view);
      } else {
        spells.background(c, view);
      }
    });
  }
  // A team cue of a side, pushed as `begin` would leave it.
  GrandCue& team_cue(int side, bool landed = true) {
    // The reference points into `cues`; tests that push several read them back through the list
    // instead of holding it.
    GrandCue& cue = spells.cues.emplace_back();
    cue.hero = HeroKey::ignis;
    cue.side = side;
    cue.team = true;
    cue.book = GrandSpells::book_of("ignis");
    cue.landed = landed;
    cue.contact = view._clock + 1.0;
    return cue;
  }

  // Declaration order matters: `view` binds to what `h` holds and `spells` to a member of `view`.
  // Were `h` declared after them, both would be bound through an object not yet built.
  ArenaHarness h;
  ArenaView& view;
  GrandSpells& spells;
  int a = 0, b = 0;
};

TEST_F(GrandSpellsTest, EveryHeroHasItsBookRow) {
  for (const auto& [hero, tint] : std::array<std::pair<std::string_view, std::string_view>, 3>{
           {{"ignis", "ff7628"}, {"selene", "72fff3"}, {"iskra", "ffaf44"}}}) {
    ASSERT_NE(GrandSpells::book_of(hero), nullptr) << hero;
    EXPECT_EQ(GrandSpells::book_of(hero)->color, tint);
  }
  EXPECT_EQ(GrandSpells::book_of("nobody"), nullptr);
  // A kind misspelt in any of a row's five columns would be missing from `KINDS`, so the whole
  // table is walked, not just the three sampled heroes.
  for (const GrandBook& row : GrandSpells::BOOK) {
    for (std::string_view kind : {row.motif, row.flight, row.landing, row.accent1, row.accent2}) {
      EXPECT_NE(std::find(GrandSpells::KINDS.begin(), GrandSpells::KINDS.end(), kind), GrandSpells::KINDS.end())
          << row.hero << " " << kind;
    }
  }
  EXPECT_EQ(GrandSpells::book_of("kage")->accent(1), "eclipse");
  EXPECT_EQ(GrandSpells::book_of("kage")->accent(0), "slash");
}

TEST_F(GrandSpellsTest, TheTraceFindsTheMainTargetAndWhatElseTheUltimateDid) {
  std::vector<BattleEvent> batch(6);
  // Time, caster and side are the same for all six events, so only their place in the batch, their
  // type and their source can tell them apart.
  for (BattleEvent& e : batch) {
    e.time = 3.0;
    e.uid = a;
    e.side = 0;
  }
  batch[0].t = EventType::heal;  // before the cast: not the ultimate's
  batch[0].source = "Феникс";
  batch[0].amount = 20;
  batch[1].t = EventType::cast;
  batch[1].is_ult = true;
  batch[1].target_uid = 9;
  batch[2].t = EventType::shield;
  batch[2].source = "Феникс";
  batch[2].amount = 30;
  batch[3].t = EventType::summon;
  batch[4].t = EventType::heal;
  batch[4].source = "Другое";
  batch[4].amount = 5;
  batch[5].t = EventType::ult;
  batch[5].skill_name = "Феникс";
  batch[5].target_uid = b;
  // The cast at index 1 aimed at 9, which is among the targets, so 9 wins over the ult's own
  // target b. Neither heal counts: the first has the right source but comes before the cast, the
  // second comes after it but from another source. The summon counts without any source.
  const UltTrace trace = GrandSpells::details(batch, 5, {b, 9});
  EXPECT_EQ(trace.targets, (std::vector<int>{b, 9}));
  EXPECT_EQ(trace.primary, 9);
  EXPECT_TRUE(trace.shielded);
  EXPECT_TRUE(trace.summoned);
  EXPECT_FALSE(trace.healed);
  // A cast on a unit outside the targets leaves the ult's own target.
  batch[1].target_uid = 77;
  EXPECT_EQ(GrandSpells::details(batch, 5, {b}).primary, b);
}

TEST_F(GrandSpellsTest, AnUltWhoseOmenNeverRanLandsAtOnce) {
  view._clock = 4.0;
  // No `begin` came first, so `impact` has to make the cue itself, already fully charged and with
  // its contact at the present clock.
  spells.impact(view, ult(0));
  ASSERT_EQ(spells.cues.size(), 1u);
  const GrandCue& cue = spells.cues[0];
  EXPECT_TRUE(cue.landed);
  EXPECT_DOUBLE_EQ(cue.amount, 1.0);
  EXPECT_DOUBLE_EQ(cue.contact, 4.0);
  EXPECT_EQ(cue.hero, HeroKey::ignis);
  EXPECT_EQ(cue.origin, view._unit_pos(a));
}

TEST_F(GrandSpellsTest, TheOlderOfTwoChargingCuesLands) {
  spells.begin(view, ult(0), view._clock + 0.5);
  spells.begin(view, ult(0), view._clock + 0.6);
  // One `impact` lands one cue: the second stays charging for an ultimate of its own.
  spells.impact(view, ult(0));
  ASSERT_EQ(spells.cues.size(), 2u);
  EXPECT_TRUE(spells.cues[0].landed);
  EXPECT_FALSE(spells.cues[1].landed);
}

TEST_F(GrandSpellsTest, ChargesFollowTheArenaClockAndLandingsTheRealSeconds) {
  // At half visual speed the charge takes 1.36 s of real time.
  spells.begin(view, ult(0), view._clock + ArenaView::LEAD);
  double real = 0.0;
  // The bound of 3 s ends the loop if the charge never fills. Each step adds half a frame to the
  // arena clock and a whole one to `real`, so 1.36 s real is 0.68 s on the clock; whole frames
  // overshoot by up to one, hence the tolerance.
  while (spells.cues[0].amount < 1.0 && real < 3.0) {
    view._clock += 0.5 / 60.0;
    spells.tick(view, 1.0 / 60.0);
    real += 1.0 / 60.0;
  }
  EXPECT_NEAR(real, 1.36, 1.0 / 60.0 + 1e-9);
  spells.impact(view, ult(0));
  // The arena clock stands still here, so only the seconds passed to `tick` can age the landed
  // cue. The 76th tick brings it to about 1.267 s, past the 1.26 s limit.
  for (int i = 0; i < 75; ++i) spells.tick(view, 1.0 / 60.0);  // 1.25 s
  EXPECT_EQ(spells.cues.size(), 1u);
  spells.tick(view, 1.0 / 60.0);
  EXPECT_TRUE(spells.cues.empty());  // gone 1.26 s after its landing

  // A charging cue is dropped 0.13 s past its contact.
  spells.begin(view, ult(0), view._clock);
  // The reverse case: the ticks pass no real time and only the clock moves, first to 0.12 s past
  // the contact, then to 0.14 s, either side of the 0.13 s limit.
  view._clock += 0.12;
  spells.tick(view, 0.0);
  EXPECT_EQ(spells.cues.size(), 1u);
  view._clock += 0.02;
  spells.tick(view, 0.0);
  EXPECT_TRUE(spells.cues.empty());
}

TEST_F(GrandSpellsTest, VeilAndZoomPeakAtTheLanding) {
  spells.impact(view, ult(0));
  // A tick of zero seconds works out veil and zoom without ageing the cue, so the values are those
  // of the landing itself.
  spells.tick(view, 0.0);
  EXPECT_NEAR(spells.shade, 0.46, 1e-12);
  EXPECT_NEAR(spells.zoom, 1.059, 1e-12);
  // No zoom at low detail.
  view._low = true;
  spells.tick(view, 0.0);
  EXPECT_DOUBLE_EQ(spells.zoom, 1.0);
  EXPECT_NEAR(spells.shade, 0.46, 1e-12);
  view._low = false;
  // A team cue: a lighter veil and no zoom.
  spells.clear();
  team_cue(0);
  spells.tick(view, 0.0);
  EXPECT_NEAR(spells.shade, 0.24, 1e-12);
  EXPECT_DOUBLE_EQ(spells.zoom, 1.0);
}

TEST_F(GrandSpellsTest, ReducedEffectsDropVeilAndZoomAtOnceAndFadeTheQuietFormIn) {
  spells.impact(view, ult(0));
  spells.tick(view, 0.05);
  // Without a veil to begin with, the zero expected below would prove nothing about it being
  // dropped.
  ASSERT_GT(spells.shade, 0.0);
  view._reduced = true;
  spells.tick(view, 0.05);
  EXPECT_DOUBLE_EQ(spells.shade, 0.0);
  EXPECT_DOUBLE_EQ(spells.zoom, 1.0);
  EXPECT_NEAR(spells.cues[0].quiet_age, 0.05, 1e-12);
  // Only the quiet form: no veil, no front layer, no shards.
  spells.shatter(b, Vec2(900, 500));
  // The veil is the back layer's only rectangle kind looked for here; the quiet form may still
  // draw other kinds. The front layer must be wholly empty, although a burst has just been
  // started.
  EXPECT_TRUE(layer(false).of_kind(DrawKind::rect).empty());
  EXPECT_TRUE(layer(true).empty());
  view._reduced = false;
  spells.tick(view, 0.01);
  EXPECT_DOUBLE_EQ(spells.cues[0].quiet_age, 0.0);
  EXPECT_FALSE(layer(false).of_kind(DrawKind::rect).empty());  // the veil is back
}

TEST_F(GrandSpellsTest, TargetsKeepTheirFirstPositions) {
  const Vec2 first = view._unit_pos(b);
  spells.begin(view, ult(0), view._clock + 0.6);
  // The target moves 80 to the right after the cue began. A cue that looked its position up again
  // on each tick would follow it and fail.
  h.view->placed[b] = first + Vec2(80, 0);
  spells.tick(view, 0.1);
  ASSERT_EQ(spells.cues[0].targets.size(), 1u);
  EXPECT_EQ(spells.cues[0].targets[0].pos, first);
  EXPECT_TRUE(spells.cues[0].targets[0].hero);

  // No recipients: only the caster's layers draw.
  spells.clear();
  ArenaEvent lonely = ult(0);
  lonely.trace.targets.clear();
  spells.impact(view, lonely);
  spells.tick(view, 0.05);
  EXPECT_TRUE(spells.cues[0].targets.empty());
  EXPECT_FALSE(layer(false).empty());
}

TEST_F(GrandSpellsTest, TheEmphasisedSideIsDrawnLast) {
  auto last_glow = [&] {
    const auto glows = layer(false).of_kind(DrawKind::texture_rect);
    EXPECT_FALSE(glows.empty());
    // Alpha is set to one so that only the hue is compared, whatever the glow's fade. The empty
    // case returns a plain colour because `back()` on an empty list is undefined.
    return glows.empty() ? Color() : glows.back()->color.with_alpha(1.0f);
  };
  spells.impact(view, ult(0));
  spells.impact(view, ult(1));
  const Color ignis = spells.cues[0].color;
  const Color morwen = spells.cues[1].color;
  view.accent_side = 0;
  spells.tick(view, 0.1);
  EXPECT_TRUE(spells.cues[0].own);
  EXPECT_FALSE(spells.cues[1].own);
  // The landing glow under the target is the last glow of a cue's back layer.
  EXPECT_EQ(last_glow(), ignis);
  // Switching the side and ticking zero seconds is enough to change which cue is drawn on top; no
  // time has to pass.
  view.accent_side = 1;
  spells.tick(view, 0.0);
  EXPECT_EQ(last_glow(), morwen);
}

TEST_F(GrandSpellsTest, TeamCuesOfOtherSidesAreWeighted) {
  view.accent_side = 0;
  team_cue(1);
  spells.tick(view, 0.0);
  EXPECT_DOUBLE_EQ(spells.cues[0].weight, 1.0);  // alone
  // Every cue here has a side of its own. The first cue's weight falls from 1.0 alone to 0.63 with
  // two cues, 0.54 with four and 0.48 once side 0 joins as the fifth, while that emphasised cue
  // keeps its full weight.
  team_cue(2);
  spells.tick(view, 0.0);
  EXPECT_DOUBLE_EQ(spells.cues[0].weight, 0.63);
  team_cue(3);
  team_cue(4);
  spells.tick(view, 0.0);
  EXPECT_DOUBLE_EQ(spells.cues[0].weight, 0.54);
  team_cue(0);
  spells.tick(view, 0.0);
  EXPECT_DOUBLE_EQ(spells.cues[0].weight, 0.48);
  EXPECT_DOUBLE_EQ(spells.cues.back().weight, 1.0);
}

TEST_F(GrandSpellsTest, ShardBurstsRestartPerHeroAndAreCapped) {
  spells.shatter(b, Vec2(900, 500));
  spells.tick(view, 0.3);
  spells.shatter(b, Vec2(950, 520));
  ASSERT_EQ(spells.bursts.size(), 1u);
  EXPECT_DOUBLE_EQ(spells.bursts[0].age, 0.0);
  EXPECT_EQ(spells.bursts[0].center, Vec2(950, 520));
  // Ten more heroes on top of b ask for eleven bursts in all, more than the cap lets live.
  for (int uid = 100; uid < 110; ++uid) spells.shatter(uid, Vec2(500, 500));
  EXPECT_EQ(spells.bursts.size(), GrandSpells::MAX_BURSTS);
  // Ten shards of two triangles each per burst.
  EXPECT_EQ(layer(true).of_kind(DrawKind::polygon).size(), 2u * 10u * GrandSpells::MAX_BURSTS);
  spells.tick(view, 0.48);
  EXPECT_TRUE(spells.bursts.empty());
}

TEST_F(GrandSpellsTest, AtMostTwelveCuesLive) {
  // The contacts run from the clock to 1.3 s after it. Fourteen cues are two too many, so those at
  // 0.0 and 0.1 go and the front one is at 0.2: the oldest make room.
  for (int i = 0; i < 14; ++i) spells.begin(view, ult(0), view._clock + 0.1 * i);
  ASSERT_EQ(spells.cues.size(), GrandSpells::MAX_CUES);
  EXPECT_DOUBLE_EQ(spells.cues.front().contact, view._clock + 0.2);
}

TEST_F(GrandSpellsTest, EvolutionsChangeTheMotif) {
  // A bare cue will do: hero, branch and book are all that is set before the motif is asked for.
  GrandCue cue;
  cue.hero = HeroKey::selene;
  cue.book = GrandSpells::book_of("selene");
  EXPECT_EQ(GrandSpells::motif_of(cue), "wolf");
  cue.branch = 2;
  EXPECT_EQ(GrandSpells::motif_of(cue), "star");
  cue.hero = HeroKey::kage;
  cue.branch = 1;
  cue.book = GrandSpells::book_of("kage");
  EXPECT_EQ(GrandSpells::motif_of(cue), "eclipse");
}

// Whole duels: the ultimates charge over the lead and land when shown.
TEST(GrandSpellsDuel, UltimatesChargeAndLandInAPlayedDuel) {
  ArenaHarness h("thrag", "ignis", 7, {"thrag", "ignis"});
  bool charged = false;
  bool landed = false;
  for (int frame = 0; frame < 60 * 40 && !(charged && landed); ++frame) {
    h.frame();
    for (const GrandCue& cue : h.view->spells.cues) {
      // A cue seen past half its charge and not yet landed shows that the omen ran; one made by
      // `impact` alone would only ever be seen landed.
      charged = charged || (!cue.landed && cue.amount > 0.5);
      landed = landed || cue.landed;
    }
    if (h.engine.finished) break;
  }
  EXPECT_TRUE(charged);
  EXPECT_TRUE(landed);
}

// Every hero's ultimate charges and lands with its own cue in a played
// duel; the hero starts with a full mana bar so that it casts at once.
TEST(GrandSpellsDuel, EveryHerosUltimateChargesAndLandsWithItsOwnCue) {
  for (const GrandBook& row : GrandSpells::BOOK) {
    SCOPED_TRACE(row.hero);
    // The rival must differ from the hero under test, so ignis, everyone else's rival, meets
    // morwen.
    const std::string rival = row.hero == "ignis" ? "morwen" : "ignis";
    ArenaHarness h(row.hero, rival, 7, {row.hero, rival});
    BattleUnit& caster = *h.engine.get_side_hero(0);
    caster.mana = caster.max_mana;
    bool charged = false;
    bool landed = false;
    for (int frame = 0; frame < 60 * 6 && !landed; ++frame) {
      h.frame();
      for (const GrandCue& cue : h.view->spells.cues) {
        // The rival may cast too, and its cue would fail the checks for this row.
        if (cue.side != 0) continue;
        charged = charged || (!cue.landed && cue.amount > 0.5);
        if (!cue.landed) continue;
        landed = true;
        EXPECT_EQ(cue.hero, hero_key(row.hero));
        // Compares addresses: the cue must point at this very row of `BOOK`, not at an equal copy.
        EXPECT_EQ(cue.book, &row);
        EXPECT_EQ(cue.accent, row.accent(cue.branch));
      }
    }
    EXPECT_TRUE(charged);
    EXPECT_TRUE(landed);
  }
}

}  // namespace
}  // namespace velkor
