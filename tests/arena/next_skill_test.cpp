/*
 * Covers the "next skill" card from the battle side to the painted text. NextSkill::capture()
 * reduces a side to a small state: which card comes next, the wait in ticks, and whether it is a
 * ritual, under control or waiting for room. remaining() turns that state into the short time
 * text, and cast_id() maps a cast event back to a card. The card tests then feed such states to
 * present(), which has to run before draw(), and read the ribbon geometry and the recorded texts.
 */
#include "arena/next_skill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/hud_recording.h"
#include "arena/velkor_hud.h"
#include "battle/battle_event.h"
#include "battle/battle_side.h"
#include "battle/battle_unit.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

// The ritual flag ends up in mana_trigger, which is what SideFixture::add() looks at to register
// the card as a ritual.
BattleCard card(std::string id, std::string name, std::string school, bool ritual = false) {
  BattleCard c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.school = std::move(school);
  c.type = "active";
  c.mana_trigger = ritual;
  return c;
}

// A side with a living hero and the given cards with their timers.
struct SideFixture {
  BattleUnit hero;
  BattleSide side;
  SideFixture() {
    hero.uid = 1;
    hero.alive = true;
    hero.is_hero = true;
    // The side points at the hero inside the same fixture, so a copied fixture would still refer
    // to the hero of the original. Each test builds its own.
    side.hero_unit = &hero;
  }
  void add(BattleCard c, double timer) {
    // Rituals are stored as indices into actives. The index is taken before the card is appended,
    // when the size still equals the position the card is about to get.
    if (c.mana_trigger) side.rituals.push_back(side.actives.size());
    side.actives.push_back(std::move(c));
    // Timers run parallel to actives: one entry for each card, in the same order.
    side.active_timers.push_back(timer);
  }
};

TEST(NextSkillCapture, ChoosesTheSoonestCardWithTheOpeningPriorityBreakingATie) {
  struct Case {
    const char* what;
    double first, second;
    std::string priority;
    std::string expected;
    int ticks;
  };
  // Waits are counted in steps of 0.05 s, so 0.5 s gives 10 ticks and 0.2 s gives 4. The priority
  // card wins only a tie: at 0.25 s, or 5 ticks, it loses to the card at 4. A wait of 0.15 s must
  // stay at 3 ticks, and a negative timer counts as 0.
  const std::vector<Case> cases = {
      {"earlier card wins a tie", 0.5, 0.5, "", "fire_ember", 10},
      {"priority wins a tie", 0.5, 0.5, "ice_shard", "ice_shard", 10},
      {"sooner card wins", 1.0, 0.2, "", "ice_shard", 4},
      {"priority loses to a sooner card", 0.2, 0.25, "ice_shard", "fire_ember", 4},
      {"an exact multiple is not one step more", 0.15, 2.0, "", "fire_ember", 3},
      {"a ready card", -0.3, 2.0, "", "fire_ember", 0},
  };
  for (const Case& c : cases) {
    SideFixture f;
    f.add(card("fire_ember", "Уголёк", "fire"), c.first);
    f.add(card("ice_shard", "Осколок", "ice"), c.second);
    f.side.opening_priority = c.priority;
    const NextSkillState state = NextSkill::capture(f.side);
    EXPECT_EQ(state.id, c.expected) << c.what;
    EXPECT_EQ(state.ticks, c.ticks) << c.what;
    EXPECT_FALSE(state.ritual) << c.what;
  }
}

TEST(NextSkillCapture, EmptyWithoutALivingHeroOrCards) {
  SideFixture f;
  // Three separate reasons for an empty state are tried in turn: no cards, a dead hero, and no
  // hero at all. The last one also shows that a null hero pointer is accepted.
  EXPECT_TRUE(NextSkill::capture(f.side).empty());
  f.add(card("fire_ember", "Уголёк", "fire"), 1.0);
  f.hero.alive = false;
  EXPECT_TRUE(NextSkill::capture(f.side).empty());
  f.side.hero_unit = nullptr;
  EXPECT_TRUE(NextSkill::capture(f.side).empty());
}

TEST(NextSkillCapture, ControlFloorsEveryWaitAndNamesItself) {
  SideFixture f;
  f.add(card("fire_ember", "Уголёк", "fire"), 0.1);
  f.hero.control_remaining = 1.0;
  f.hero.control_type = "stun";
  const NextSkillState state = NextSkill::capture(f.side);
  // The card itself would be ready after 2 ticks, but a control of 1.0 s holds it back, so the
  // wait becomes 20.
  EXPECT_EQ(state.ticks, 20);
  EXPECT_EQ(state.control, "stun");
  // The control type is left at "stun" on purpose of the check: once the remaining time is 0, the
  // old type may no longer be reported.
  f.hero.control_remaining = 0.0;
  EXPECT_EQ(NextSkill::capture(f.side).control, "");
}

TEST(NextSkillCapture, RitualRules) {
  {
    SCOPED_TRACE("a full ritual behind a lock beats an active due later");
    SideFixture f;
    f.add(card("fire_ember", "Уголёк", "fire"), 2.0);
    f.add(card("fire_meteor", "Метеор", "fire", true), 0.0);
    // With a full charge only the lock is left to wait for: 0.5 s is 10 ticks, against 40 for the
    // active card.
    f.side.spell_charge = 100.0;
    f.side.spell_lock = 0.5;
    const NextSkillState state = NextSkill::capture(f.side);
    EXPECT_EQ(state.id, "fire_meteor");
    EXPECT_TRUE(state.ritual);
    EXPECT_EQ(state.ticks, 10);
    EXPECT_EQ(NextSkill::remaining(state), "0,5 с");
  }
  {
    SCOPED_TRACE("a charging ritual loses to any active");
    SideFixture f;
    // Even a wait of 9 s wins, because a ritual that is still charging has no known time to
    // compare with.
    f.add(card("fire_ember", "Уголёк", "fire"), 9.0);
    f.add(card("fire_meteor", "Метеор", "fire", true), 0.0);
    f.side.spell_charge = 64.7;
    EXPECT_EQ(NextSkill::capture(f.side).id, "fire_ember");
  }
  {
    SCOPED_TRACE("a charging ritual alone shows its charge, the cursor picks it");
    SideFixture f;
    f.add(card("fire_meteor", "Метеор", "fire", true), 0.0);
    f.add(card("ice_comet", "Комета", "ice", true), 0.0);
    f.side.spell_charge = 64.7;
    // The cursor runs past the number of rituals and wraps round: 3 modulo 2 is 1, which picks the
    // second one, the comet.
    f.side.ritual_cursor = 3;
    const NextSkillState state = NextSkill::capture(f.side);
    EXPECT_EQ(state.id, "ice_comet");
    // A tick count of -1 says that the wait is unknown, and the text falls back to the charge. The
    // charge is cut to a whole number, so 64.7 shows as 64%.
    EXPECT_EQ(state.ticks, -1);
    EXPECT_EQ(state.charge, 64);
    EXPECT_EQ(NextSkill::remaining(state), "64%");
  }
}

TEST(NextSkillCapture, TheLichWaitsForAFreeSlot) {
  // The first element is 0 even when all four places are taken, so only the elements after it
  // count as places. A nonzero value there means an occupied one.
  const auto full = [](SideFixture& f) { f.side.summon_slots = {0, 5, 6, 7, 8}; };
  {
    SCOPED_TRACE("lich alone, all four slots taken");
    SideFixture f;
    f.add(card("necro_lich", "Владыка мёртвых", "necro"), 0.0);
    full(f);
    const NextSkillState state = NextSkill::capture(f.side);
    EXPECT_TRUE(state.waiting);
    EXPECT_EQ(state.id, "necro_lich");
    // The lich's own timer has run out, so the wait is 0 ticks, and the text shows the taken
    // places instead of "Готово".
    EXPECT_EQ(state.ticks, 0);
    EXPECT_EQ(NextSkill::remaining(state), "4/4");
  }
  {
    SCOPED_TRACE("one slot free: the lich is simply ready");
    SideFixture f;
    f.add(card("necro_lich", "Владыка мёртвых", "necro"), 0.0);
    f.side.summon_slots = {0, 5, 6, 0, 8};
    const NextSkillState state = NextSkill::capture(f.side);
    EXPECT_FALSE(state.waiting);
    EXPECT_EQ(NextSkill::remaining(state), "Готово");
  }
  {
    SCOPED_TRACE("the lich waits while another card is next");
    SideFixture f;
    f.add(card("necro_lich", "Владыка мёртвых", "necro"), 0.0);
    // The waiting flag and the chosen card are independent: the lich is held up, while the ember,
    // due in 24 ticks, is the one shown with its time.
    f.add(card("fire_ember", "Уголёк", "fire"), 1.2);
    full(f);
    const NextSkillState state = NextSkill::capture(f.side);
    EXPECT_TRUE(state.waiting);
    EXPECT_EQ(state.id, "fire_ember");
    EXPECT_EQ(NextSkill::remaining(state), "1,2 с");
  }
  {
    SCOPED_TRACE("a lich still cooling down counts as a card");
    SideFixture f;
    // The full places matter only once the timer has run out. With 0.4 s left the lich is an
    // ordinary card due in 8 ticks.
    f.add(card("necro_lich", "Владыка мёртвых", "necro"), 0.4);
    full(f);
    const NextSkillState state = NextSkill::capture(f.side);
    EXPECT_FALSE(state.waiting);
    EXPECT_EQ(state.ticks, 8);
  }
}

TEST(NextSkillRemaining, TenthsRoundUp) {
  // Two ticks make a tenth of a second, and an odd tick rounds up: 3 ticks are 0.15 s and show as
  // 0,2, and 21 ticks show as 1,1. The decimal sign is a comma.
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "0,1 с"}, {3, "0,2 с"}, {20, "1,0 с"}, {21, "1,1 с"}, {200, "10,0 с"}};
  for (const auto& [ticks, text] : cases) {
    NextSkillState state;
    state.id = "fire_ember";
    state.ticks = ticks;
    EXPECT_EQ(NextSkill::remaining(state), text) << ticks;
  }
}

TEST(NextSkillCastId, OnlyTheHerosOwnPlainCasts) {
  SideFixture f;
  f.add(card("fire_ember", "Уголёк", "fire"), 1.0);
  BattleEvent cast(EventType::cast);
  // The uid is that of the fixture's hero, and both name and school match the only card. Each
  // variant below spoils one of these conditions.
  cast.uid = 1;
  cast.skill_name = "Уголёк";
  cast.school = "fire";
  EXPECT_EQ(NextSkill::cast_id(f.side, cast), "fire_ember");
  BattleEvent other = cast;
  other.school = "ice";
  EXPECT_EQ(NextSkill::cast_id(f.side, other), "");
  // Going through pointers to the bool members tests the three flags with one body. The event is
  // copied anew each time, so just one flag is set at a time.
  for (bool BattleEvent::*flag : {&BattleEvent::is_ult, &BattleEvent::echo, &BattleEvent::synergy}) {
    BattleEvent flagged = cast;
    flagged.*flag = true;
    EXPECT_EQ(NextSkill::cast_id(f.side, flagged), "");
  }
  BattleEvent summon = cast;
  summon.uid = 7;
  EXPECT_EQ(NextSkill::cast_id(f.side, summon), "");
}

class NextSkillCard : public HudRecording {
 protected:
  // The expected ribbon positions below follow from this size of 432 by 60.
  NextSkillCard() { view.set_size(engine::Vec2(432, 60)); }
  // Leaves all other fields at their defaults, so each test sets only what it is about.
  NextSkillState state(std::string id, int ticks) {
    NextSkillState s;
    s.id = std::move(id);
    s.ticks = ticks;
    return s;
  }
  NextSkill view;
};

TEST_F(NextSkillCard, RibbonWidthsAndPlacement) {
  // The width depends on how many casts are glowing, but not evenly: the second adds 62 px and the
  // third only 20.
  const std::vector<std::pair<std::vector<std::string>, double>> cases = {
      {{"fire_ember"}, 74.0}, {{"fire_ember", "ice_shard"}, 136.0}, {{"fire_ember", "ice_shard", "fire_blast"}, 156.0}};
  for (const auto& [ids, width] : cases) {
    NextSkill::CastGlows casts;
    for (const std::string& id : ids) casts[id] = 0.1;
    view.present(state("fire_ember", 4), VelkorHud::ALLY, "", casts, true, false);
    EXPECT_DOUBLE_EQ(view.ribbon_rect().size.x, width);
    // The ribbon sits to the left of the card with a gap of 7 px, so its x is minus its own width
    // minus 7.
    EXPECT_DOUBLE_EQ(view.ribbon_rect().position.x, -width - 7.0);
    EXPECT_DOUBLE_EQ(view.ribbon_rect().position.y, 0.0);
  }
  NextSkill::CastGlows one = {{"fire_ember", 0.1}};
  view.present(state("fire_ember", 4), VelkorHud::ALLY, "", one, false, false, true);
  // With these flags the ribbon starts 7 px beyond the card's right edge, at x = 439, and is
  // raised to y = -68.
  EXPECT_DOUBLE_EQ(view.ribbon_rect().position.x, 432.0 + 7.0);
  EXPECT_DOUBLE_EQ(view.ribbon_rect().position.y, -68.0);
  EXPECT_DOUBLE_EQ(view.ribbon_alpha(), 1.0);
  // At 0.1 the ribbon is still at full strength; at 0.6 it is partly faded, and any value strictly
  // between 0 and 1 is accepted.
  one["fire_ember"] = 0.6;
  view.present(state("fire_ember", 4), VelkorHud::ALLY, "", one, false, false, true);
  EXPECT_GT(view.ribbon_alpha(), 0.0);
  EXPECT_LT(view.ribbon_alpha(), 1.0);
  // The same glow with the middle flag set shows no fading: the ribbon stays at full strength.
  view.present(state("fire_ember", 4), VelkorHud::ALLY, "", one, false, true, true);
  EXPECT_DOUBLE_EQ(view.ribbon_alpha(), 1.0);
  // Each present() replaces the ribbon's ids, so an empty set of casts clears it.
  view.present(state("fire_ember", 4), VelkorHud::ALLY, "", {}, false, false);
  EXPECT_TRUE(view.ribbon_ids().empty());
}

TEST_F(NextSkillCard, OnePicturePerSkillMadeOnce) {
  view.present(state("fire_ember", 4), VelkorHud::ALLY, "", {}, true, false);
  const SkillPainting* first = view.picture("fire_ember");
  ASSERT_NE(first, nullptr);
  view.present(state("ice_shard", 4), VelkorHud::ALLY, "", {}, true, false);
  view.present(state("fire_ember", 2), VelkorHud::ALLY, "", {}, true, false);
  // Coming back to a skill has to return the very same object, not an equal one. Three calls with
  // two different skills therefore leave two children.
  EXPECT_EQ(view.picture("fire_ember"), first);
  EXPECT_EQ(view.child_count(), 2);
  EXPECT_EQ(view.mouse_filter(), engine::Control::MouseFilter::ignore);
}

TEST_F(NextSkillCard, HeadingTimeAndInks) {
  struct Case {
    NextSkillState state;
    std::string who;
    std::string heading;
    engine::Color heading_ink;
    std::string time;
    engine::Color time_ink;
  };
  // Two waits on either side of one second, 20 and 21 ticks, are paired with the two controls. The
  // frozen case shows that the ink of the time is chosen apart from the ink of the heading.
  NextSkillState stunned = state("fire_ember", 20);
  stunned.control = "stun";
  NextSkillState frozen = state("fire_ember", 21);
  frozen.control = "freeze";
  NextSkillState ritual = state("fire_meteor", -1);
  ritual.ritual = true;
  ritual.charge = 40;
  NextSkillState lich = state("necro_lich", 0);
  lich.waiting = true;
  const std::vector<Case> cases = {
      {state("fire_ember", 21), "", "Далее", VelkorHud::ALLY, "1,1 с", UiKit::TEXT},
      {stunned, "", "Далее  ·  Оглушение", UiKit::GOLD_2, "1,0 с", UiKit::GOLD_2},
      {frozen, "Ирина", "Ирина  ·  Заморозка", VelkorHud::WARD, "1,1 с", UiKit::TEXT},
      {ritual, "", "Ритуал", VelkorHud::RITUAL, "40%", VelkorHud::RITUAL},
      {lich, "", "Ждёт места", UiKit::GOLD_2, "4/4", UiKit::GOLD_2},
  };
  for (const Case& c : cases) {
    restart();
    view.present(c.state, VelkorHud::ALLY, c.who, {}, true, false);
    view.draw(canvas);
    // Asking for the texts also ends the recording, and the lookups below read the finished list.
    const auto drawn = texts();
    const auto& all = list;
    const auto commands = all.of_kind(engine::DrawKind::text);
    // Searching by text keeps the check independent of the drawing order. A missing text gives
    // null, which the assertions catch before the colours are read.
    const auto find = [&](const std::string& text) -> const engine::DrawCommand* {
      for (const engine::DrawCommand* command : commands)
        if (all.text(*command) == text) return command;
      return nullptr;
    };
    const engine::DrawCommand* heading = find(c.heading);
    const engine::DrawCommand* time = find(c.time);
    ASSERT_NE(heading, nullptr) << c.heading;
    ASSERT_NE(time, nullptr) << c.time;
    expect_color(heading->color, c.heading_ink);
    expect_color(time->color, c.time_ink);
  }
}

TEST_F(NextSkillCard, TheLichMarkBesideAnotherCard) {
  // The ember is next while the lich is held up, so the card has to show both: the usual heading
  // and a small mark with the lich's short name and the taken places.
  NextSkillState s = state("fire_ember", 30);
  s.waiting = true;
  view.present(s, VelkorHud::ENEMY, "", {}, false, false);
  view.draw(canvas);
  const auto drawn = texts();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Владыка"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "4/4"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Далее"), drawn.end());
}

}  // namespace
}  // namespace velkor
