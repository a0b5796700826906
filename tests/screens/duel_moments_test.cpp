// The duel's personal touches: banter rounds, the leader's and the rival's
// marks, the closing line's event, the trophy plate and the speech bubble.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/battle_engine.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/duel_rival_marks.h"
#include "kit/fake_audio_service.h"
#include "run/duel_rival.h"
#include "screens/duel_moments.h"
#include "screens/fake_duel_arena.h"
#include "screens/fake_links.h"
#include "screens/last_duel_line.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

// The fake arena with an ultimate notice that the test may put on screen.
class NoticeArena : public FakeDuelArena {
 public:
  // Returns the test's own map, so a notice put into it counts as being on screen without any
  // ultimate being cast.
  const std::map<int, VelkorHud::UltimateNotice>& ultimates() const override { return notices; }
  std::map<int, VelkorHud::UltimateNotice> notices;
};

// Builds a duel, its arena and the moments prepared for them from one session. The order matters:
// set crowns and challenges first, then call fight(), then finish(). won_by() needs the duel that
// fight() creates.
class DuelMomentsTest : public engine::GuiFixture {
 protected:
  DuelMomentsTest() { session = played_session(2); }

  // The duel of seats `a` (side 0) and `b` (side 1) in `round`, the player
  // watching from `viewer`.
  void fight(int round, int64_t a, int64_t b, int viewer) {
    session.round = round;
    duel = std::make_unique<BattleEngine>();
    duel->configure(session.participants[a], session.participants[b], session.active_schools, 77, round);
    arena = add<NoticeArena>();
    arena->set_engine(duel.get());
    arena->set_viewer_side(viewer);
    // Comes last because the marks, the banter and the place of the racks depend on the session,
    // the seats and the viewer side set above.
    moments.prepare(session, *arena);
  }
  // Raising a seat to 250 hp is enough to make it the leader in this session.
  void crown(int64_t seat) { session.participants[seat].hp = 250.0; }

  // Plays the duel out for real and then overwrites the result, so the damage sources are genuine
  // while winner, reason and health are chosen. The default 50 of 100 stays below the 80 percent
  // that would turn a win into a sweep.
  BattleSummary won_by(int side, std::string reason = "death", double hp = 50.0) {
    BattleSummary summary = duel->simulate_to_end();
    summary.winner_side = side;
    summary.reason = std::move(reason);
    summary.sides[side].hero_hp = hp;
    summary.sides[side].hero_max_hp = 100.0;
    return summary;
  }

  // Declared before moments, which keeps its address: members are built in this order and
  // destroyed in reverse, so the link outlives its user.
  FakeHeroLink heroes;
  GameSession session;
  std::unique_ptr<BattleEngine> duel;
  NoticeArena* arena = nullptr;
  DuelMoments moments{&heroes};
};

TEST_F(DuelMomentsTest, BanterComesInRoundOneAndWhenRoundAndSeatMakeAThird) {
  struct Case {
    int round;
    int64_t opponent;
    bool banter;
  };
  // Round 1 always has banter, although 1 + 3 = 4 is no multiple of three. After that the sum of
  // round and opponent seat decides: 4 + 2 and 3 + 3 give 6 and have it, 5 + 2 gives 7 and does
  // not.
  for (const Case c : {Case{1, 3, true}, Case{4, 2, true}, Case{5, 2, false}, Case{3, 3, true}}) {
    moments = DuelMoments(&heroes);
    fight(c.round, session.player_id, c.opponent, 0);
    ASSERT_EQ(moments.dialogue.size(), c.banter ? 2u : 0u) << "round " << c.round;
    if (!c.banter) continue;
    // The choice depends on round, opponent and side 0's hero, so the same pairing repeats the
    // same exchange.
    const auto& expected =
        DuelMoments::BANTER[DuelMoments::banter_index(c.round, c.opponent, duel->sides[0].hero_id)];
    EXPECT_EQ(moments.dialogue[0], expected.first);
    EXPECT_EQ(moments.dialogue[1], expected.second);
    auto* column = add<engine::Control>();
    moments.intro(*column, c.opponent, true);
    // The opponent's column quotes the second line of the pair, the reply.
    EXPECT_TRUE(has_text(*column, "«" + std::string(expected.second) + "»"));
  }
  // The exchange is one of the six whatever the hero id hashes to.
  for (std::string_view hero : {"ignis", "vlad", "", "ёжик"}) {
    const int index = DuelMoments::banter_index(4, 2, hero);
    // The lower bound is worth checking because in C++ the remainder of a negative number is not
    // positive, so a signed hash could give an index below zero.
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 6);
  }
}

TEST_F(DuelMomentsTest, ARoundWithoutBanterNamesTheLeaderOrTheRival) {
  crown(2);
  // Round 5 against seat 2 sums to 7, so there is no banter and the intro has room to name the
  // mark.
  fight(5, session.player_id, 2, 0);
  ASSERT_TRUE(moments.dialogue.empty());
  auto* left = add<engine::Control>();
  auto* right = add<engine::Control>();
  moments.intro(*left, session.player_id, false);
  moments.intro(*right, 2, true);
  EXPECT_TRUE(label_texts(*left).empty());
  EXPECT_TRUE(has_text(*right, "Лидер"));
  // Racks are indexed by side, and a side without a mark has none.
  ASSERT_TRUE(moments.racks()[1]);
  EXPECT_FALSE(moments.racks()[0]);
}

TEST_F(DuelMomentsTest, ASeatBothLeaderAndRivalGivesBothTrophies) {
  crown(2);
  ASSERT_TRUE(DuelRival::set_challenge(session, 2));
  fight(5, session.player_id, 2, 0);
  EXPECT_TRUE(moments.marked);
  EXPECT_TRUE(moments.crowned);
  // The challenge supplies the exchange here, even though round 5 against seat 2 would have no
  // banter.
  EXPECT_EQ(moments.dialogue[0], DuelMoments::CHALLENGE_BY_PLAYER.first);
  engine::Control* rack = moments.racks()[1].get();
  ASSERT_NE(rack, nullptr);
  ASSERT_EQ(rack->child_count(), 2);
  // The crown comes before the target when a seat carries both marks.
  EXPECT_EQ(rack->child(0)->name(), DuelRivalMarks::CROWN_NAME);
  EXPECT_EQ(rack->child(1)->name(), DuelRivalMarks::TARGET_NAME);
  const engine::Rect2 panel = arena->_hero_panel_rect(1);
  // For side 1 the rack stands 7 to the right of the hero panel, level with its top.
  EXPECT_EQ(rack->position().x, panel.position.x + panel.size.x + 7.0);
  EXPECT_EQ(rack->position().y, panel.position.y);

  // A spoken line takes the place of the mark in the intro, so the dialogue is emptied to bring
  // the leader's name out.
  moments.dialogue.clear();
  auto* column = add<engine::Control>();
  moments.intro(*column, 2, true);
  EXPECT_TRUE(has_text(*column, "Лидер"));

  auto* layer = add<engine::Control>();
  layer->set_size({1920, 1080});
  moments.finish(*layer, session, *arena, won_by(0));
  // The rack gives way to the trophies, which now name both achievements.
  EXPECT_FALSE(rack->is_visible());
  EXPECT_TRUE(has_text(*layer, "Лидер повержен"));
  EXPECT_TRUE(has_text(*layer, "Победа в личном вызове"));
  const Value line = session.named(LastDuelLine::NAME);
  EXPECT_EQ(get_string(line, "event", ""), "both");
  EXPECT_EQ(get_string(line, "text", ""), "И вызов, и корона — мои!");
  // It runs once.
  const int children = layer->child_count();
  // A second call must leave the layer as it is, otherwise the plates and the bubble would be
  // doubled.
  moments.finish(*layer, session, *arena, won_by(0));
  EXPECT_EQ(layer->child_count(), children);
}

TEST_F(DuelMomentsTest, WatchingTwoOthersShowsMarksButNoBanterOrEnd) {
  crown(3);
  // Stands for a line kept from the player's own earlier duel. Finishing a duel between two other
  // seats must not overwrite it.
  session.set_named(LastDuelLine::NAME, LastDuelLine{2, true, "ignis", "Мой бой", "win"}.to_value());
  fight(4, 2, 3, -1);
  EXPECT_TRUE(moments.dialogue.empty());
  EXPECT_TRUE(moments.racks()[1]);
  auto* layer = add<engine::Control>();
  moments.finish(*layer, session, *arena, won_by(0));
  EXPECT_EQ(layer->child_count(), 0);
  EXPECT_EQ(get_string(session.named(LastDuelLine::NAME), "text", ""), "Мой бой");
}

TEST_F(DuelMomentsTest, OutcomeFollowsItsOrder) {
  fight(2, session.player_id, 3, 0);
  SideSummary side;
  side.hero_max_hp = 100.0;
  // The sweep limit is inclusive: 80 of 100 counts, 79.9 is a plain win.
  side.hero_hp = 80.0;
  EXPECT_EQ(moments.outcome(side, true, 2, "death"), "sweep");
  side.hero_hp = 79.9;
  EXPECT_EQ(moments.outcome(side, true, 2, "death"), "win");
  side.hero_hp = 100.0;
  EXPECT_EQ(moments.outcome(side, true, 2, "tie"), "win") << "a won tie is never special";
  EXPECT_EQ(moments.outcome(side, true, 2, "timeout"), "win");
  // A defeat is a loss even at full health.
  EXPECT_EQ(moments.outcome(side, false, 2, "death"), "loss");
  SourceTally revive;
  // The revive is recognised by its source key. It outranks the sweep that 100 of 100 would
  // otherwise give.
  revive.key = "_revive";
  revive.healing = 40.0;
  side.sources.push_back(revive);
  EXPECT_EQ(moments.outcome(side, true, 2, "death"), "revive");
  // The flags are set by hand because prepare() found no marks. Leader outranks revive, and leader
  // with rival together outrank leader alone.
  moments.crowned = true;
  EXPECT_EQ(moments.outcome(side, true, 2, "death"), "leader");
  moments.marked = true;
  EXPECT_EQ(moments.outcome(side, true, 2, "death"), "both");
}

TEST_F(DuelMomentsTest, AnUltimateOnScreenPutsTheBubbleLowerAndStill) {
  fight(2, session.player_id, 3, 0);
  // A default notice is enough, since its presence is what lowers the bubble.
  arena->notices[1] = VelkorHud::UltimateNotice{};
  auto* layer = add<engine::Control>();
  layer->set_size({1920, 1080});
  moments.finish(*layer, session, *arena, won_by(0, "death", 30.0));
  auto* bubble = dynamic_cast<engine::Control*>(layer->find_child("HeroSpeech", false));
  ASSERT_NE(bubble, nullptr);
  // The usual resting height is 186, so the bubble stands 68 lower here. Checking again after a
  // step shows that it has no entry motion.
  EXPECT_EQ(bubble->position().y, 254.0);
  EXPECT_EQ(bubble->size().y, 108.0);
  driver.step(0.1);
  EXPECT_EQ(bubble->position().y, 254.0);
  EXPECT_EQ(get_string(session.named(LastDuelLine::NAME), "event", ""), "win");
}

TEST_F(DuelMomentsTest, OnlineOnTheRightTheBubbleStandsAt1238) {
  fight(2, 3, session.player_id, 1);
  auto* layer = add<engine::Control>();
  layer->set_size({1920, 1080});
  moments.finish(*layer, session, *arena, won_by(1, "timeout"), true);
  auto* bubble = dynamic_cast<engine::Control*>(layer->find_child("HeroSpeech", false));
  ASSERT_NE(bubble, nullptr);
  // Gives the entry motion time to end at its resting height of 186.
  driver.run_for(0.3);
  EXPECT_EQ(bubble->size().x, 532.0);
  // Half of the 532 width is 266, so a centre of 1238 puts the left edge at 972.
  EXPECT_EQ(bubble->position().x + 266.0, 1238.0);
  EXPECT_EQ(bubble->position().y, 186.0);
}

TEST_F(DuelMomentsTest, TheQuipTimerDiesWithItsBubble) {
  fight(2, session.player_id, 3, 0);
  auto* layer = add<engine::Control>();
  moments.finish(*layer, session, *arena, won_by(0));
  auto* bubble = layer->find_child("HeroSpeech", false);
  ASSERT_NE(bubble, nullptr);
  // The timer is a child of the bubble, so freeing the bubble takes the pending quip with it.
  EXPECT_NE(bubble->find_child("QuipTimer", false), nullptr);
  bubble->queue_free();
  // One second runs past the moment the quip would have sounded. There is no check afterwards; the
  // test passes if no callback reaches the freed bubble.
  driver.run_for(1.0);  // nothing of the bubble is left to call
}

// Adds a fake audio service whose log records the sounds asked for; quips() counts the exact entry
// "accent quip".
class DuelMomentsSoundTest : public DuelMomentsTest {
 protected:
  DuelMomentsSoundTest() { audio = add<FakeAudioService>(); }
  int quips() const { return static_cast<int>(std::count(audio->log->begin(), audio->log->end(), "accent quip")); }
  FakeAudioService* audio = nullptr;
};

TEST_F(DuelMomentsSoundTest, TheQuipSoundsLaterUnlessAReviewWindowIsOpen) {
  for (std::string_view window : {"", "FinishReplay", "DuelCompare"}) {
    moments = DuelMoments(&heroes);
    audio->log->clear();
    fight(2, session.player_id, 3, 0);
    // A new host for each pass keeps the window of an earlier pass from being a sibling of this
    // layer.
    auto* host = add<engine::Control>();
    auto* layer = add_to<engine::Control>(*host);
    // The review window is recognised by its name among the siblings of the layer. The first pass
    // adds none, so the quip is free to sound.
    if (!window.empty()) add_to<engine::Control>(*host)->set_name(std::string(window));
    moments.finish(*layer, session, *arena, won_by(0));
    driver.run_for(0.5);
    // Silent at 0.5 s and heard by 0.7 s, so the delay lies between the two.
    EXPECT_EQ(quips(), 0);
    driver.run_for(0.2);
    EXPECT_EQ(quips(), window.empty() ? 1 : 0) << window;
  }
}

TEST_F(DuelMomentsSoundTest, WithHeroLinesOffOnlyTheTrophyRemains) {
  audio->quips = false;
  crown(3);
  fight(1, session.player_id, 3, 0);
  EXPECT_TRUE(moments.dialogue.empty()) << "no banter even in round one";
  session.round = 2;
  // Starts again from fresh moments so that nothing prepared for round one carries over.
  moments = DuelMoments(&heroes);
  fight(2, session.player_id, 3, 0);
  ASSERT_TRUE(moments.crowned);
  auto* layer = add<engine::Control>();
  moments.finish(*layer, session, *arena, won_by(0));
  // The trophy does not depend on the hero lines setting, but the bubble does, and with no line
  // spoken none is stored in the session either.
  EXPECT_NE(layer->find_child("TrophyPlate", false), nullptr);
  EXPECT_EQ(layer->find_child("HeroSpeech", false), nullptr);
  EXPECT_FALSE(session.has_named(LastDuelLine::NAME));
}

TEST_F(DuelMomentsSoundTest, ReducedEffectsShowTheBubbleAndPlateStill) {
  audio->reduced = true;
  crown(3);
  fight(2, session.player_id, 3, 0);
  auto* layer = add<engine::Control>();
  moments.finish(*layer, session, *arena, won_by(0));
  auto* bubble = dynamic_cast<engine::Control*>(layer->find_child("HeroSpeech", false));
  auto* plate = dynamic_cast<engine::Control*>(layer->find_child("TrophyPlate", false));
  ASSERT_NE(bubble, nullptr);
  ASSERT_NE(plate, nullptr);
  // Checked without stepping the tree: with reduced effects the bubble is at its resting height
  // and the plate at full scale from the start, and no sparks are created.
  EXPECT_EQ(bubble->position().y, 186.0);
  EXPECT_EQ(plate->scale(), engine::Vec2(1.0, 1.0));
  EXPECT_EQ(layer->find_child("Sparks", false), nullptr);
}

}  // namespace
}  // namespace velkor
