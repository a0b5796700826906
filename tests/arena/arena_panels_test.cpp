// The hero panels, fighter inspection, the tooltip, the emote bubble and the
// placement of the skill cards, on a real headless duel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arena/arena_harness.h"
#include "arena/next_skill.h"
#include "arena/skill_use.h"
#include "engine/gui_router.h"
#include "engine/recording_backend.h"

namespace velkor::arena_test {
namespace {

using engine::Rect2;
using engine::Vec2;

// Records what a painter draws, with the fake font's measurements.
struct Recorder {
  Recorder() : canvas(std::make_unique<engine::RecordingBackend>()) { canvas.begin_record(list); }
  // The first call ends the recording and later ones return the same list, so texts() and has()
  // can be mixed freely. Paint everything before the first read.
  const engine::DrawCommand::List& done() {
    if (open) canvas.end_record();
    open = false;
    return list;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const engine::DrawCommand* c : done().of_kind(engine::DrawKind::text)) out.emplace_back(list.text(*c));
    return out;
  }
  bool has(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  engine::Canvas canvas;
  engine::DrawCommand::List list;
  bool open = true;
};

TEST(ArenaPanelRect, UnderEachFighterButShortOfTheMiddle) {
  {
    ArenaHarness h("kage", "ignis", 11, {"kage", "ignis"}, false);
    h.view->set_size(Vec2(1872, 954));
    h.view->set_engine(&h.engine);
    // With home at 259 the panel centres lie 259 to either side of the middle at 936: 677 and
    // 1195. Half the width of 432 each way gives 461 to 893 and 979 to 1411.
    for (FakeFigure* figure : h.figures) figure->home = 259.0;
    const Rect2 left = h.view->_hero_panel_rect(0);
    const Rect2 right = h.view->_hero_panel_rect(1);
    EXPECT_DOUBLE_EQ(left.position.x, 461.0);
    EXPECT_DOUBLE_EQ(left.end().x, 893.0);
    EXPECT_DOUBLE_EQ(right.position.x, 979.0);
    EXPECT_DOUBLE_EQ(right.end().x, 1411.0);
    EXPECT_NEAR(left.position.y, 656.352, 1e-9);
    EXPECT_DOUBLE_EQ(left.size.y, 177.0);
  }
  {
    ArenaHarness h("kage", "ignis", 11, {}, false);
    h.view->set_size(Vec2(1872, 954));
    h.view->set_engine(&h.engine);
    // There are no figures here, and the right edge stops at 920, 16 short of the middle at 936.
    EXPECT_DOUBLE_EQ(h.view->_hero_panel_rect(0).position.x, 488.0);
    EXPECT_DOUBLE_EQ(h.view->_hero_panel_rect(0).end().x, 920.0);
  }
}

UnitDot dot(DotKind kind) {
  UnitDot made;
  made.type = kind;
  return made;
}

TEST(ArenaStatusIcons, EachOnceInTheUnitsOwnOrderAtMostEight) {
  ArenaHarness h("kage", "ignis", 11);
  BattleUnit unit;
  unit.control_remaining = 1.0;
  unit.control_type = "freeze";
  unit.brittle_remaining = 2.0;
  unit.dots.push_back(dot(DotKind::poison));
  unit.dots.push_back(dot(DotKind::poison));
  UnitBuff slow;
  slow.stat = "slow";
  unit.buffs.push_back(slow);
  const auto names = [&] {
    std::vector<std::string> out;
    for (const StatusIcon& icon : h.view->_status_icons(unit)) out.emplace_back(icon.name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Заморозка", "Хрупкость", "Яд", "Замедление"}));
  EXPECT_EQ(h.view->_status_icons(unit)[0].school, "ice");

  // A burn taken after the poison comes after it; buffs keep the unit's order.
  unit.dots.push_back(dot(DotKind::burn));
  for (std::string_view stat : {"thorns", "lifesteal", "attack_speed", "armor", "attack_pct", "dodge"}) {
    UnitBuff buff;
    buff.stat = stat;
    unit.buffs.push_back(buff);
  }
  // Freeze, brittle, poison, burn, slow, thorns, attack speed and armour fill the eight places;
  // lifesteal is not among them, and attack_pct and dodge come too late. Burn stands before slow
  // although it was added after it, because dots are listed ahead of buffs.
  EXPECT_EQ(names(), (std::vector<std::string>{"Заморозка", "Хрупкость", "Яд", "Поджог", "Замедление", "Шипы",
                                               "Ускорение атак", "Защита"}));
}

class ArenaDuelPanels : public ::testing::Test {
 protected:
  ArenaDuelPanels() : h("kage", "ignis", 11, {"kage", "ignis"}) { h.run(1.5); }
  ArenaHarness h;
};

TEST_F(ArenaDuelPanels, PanelsShowNamesBarsAndStats) {
  Recorder r;
  h.view->_draw_hero_panels(r.canvas);
  for (int side = 0; side < 2; ++side) {
    EXPECT_TRUE(r.has(h.engine.sides[static_cast<std::size_t>(side)].display_name));
    EXPECT_TRUE(r.has(h.engine.sides[static_cast<std::size_t>(side)].hero.name));
  }
  const auto texts = r.texts();
  // The attack speed is known by its shape: "1.25" is four bytes with the point second. size()
  // counts bytes, and a rate of 10 or more, such as "10.25", would not match.
  const bool has_speed = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.size() == 4 && t[1] == '.';  // "%.2f" of attacks per second
  });
  EXPECT_TRUE(has_speed);
}

TEST_F(ArenaDuelPanels, ALongNameIsFittedToItsPanel) {
  BattleSide& side = h.engine.sides[0];
  side.name = "Невероятно длинное имя игрока арены";
  side.display_name = side.name;
  Recorder r;
  h.view->_draw_hero_panels(r.canvas);
  EXPECT_FALSE(r.has(side.display_name));
  const auto texts = r.texts();
  const auto fitted = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.starts_with("Невероятно") && t.ends_with("…");
  });
  EXPECT_NE(fitted, texts.end());
  EXPECT_TRUE(r.has(h.engine.sides[1].display_name)) << "a short name stays whole";
}

TEST_F(ArenaDuelPanels, ADeadHeroKeepsItsStatsButNoManaOrUltimate) {
  const int uid = h.hero(1).uid;
  // The panels follow this shown state, so the hero can be dead here without any change to the
  // engine's unit.
  VisibleUnit dead(h.hero(1));
  dead.alive = false;
  // In the tooltip's order: attack, attacks per second, armour, crit chance. The 1.25 is printed
  // as "1.25" and the 0.2 as "20%".
  dead.stats = {55, 1.25, 7, 0.2};
  h.view->_visible_state[uid] = dead;
  h.view->_feed[1] = FeedLine{"Последний удар", engine::Color::white(), 4.5};
  Recorder r;
  h.view->_draw_hero_panels(r.canvas);
  EXPECT_TRUE(r.has("1.25"));
  EXPECT_TRUE(r.has("20%"));
  EXPECT_TRUE(r.has("Последний удар"));
  EXPECT_FALSE(r.has(h.engine.sides[1].ult_entry.name));
  // Holds for either build: the name is expected exactly when side 0 has no rituals, so the test
  // does not depend on which build the harness gave.
  EXPECT_EQ(r.has(h.engine.sides[0].ult_entry.name), h.engine.sides[0].rituals.empty())
      << "a standing hero without rituals names its ultimate";
}

TEST_F(ArenaDuelPanels, TooltipRegionsUnderThePanels) {
  const Rect2 panel = h.view->_hero_panel_rect(0);
  const Vec2 inside = panel.position + Vec2(20, 20);
  const std::string text = h.view->_tooltip_text(inside);
  EXPECT_NE(text.find(h.engine.sides[0].hero.name), std::string::npos);
  EXPECT_NE(text.find("Слева направо · атака, ударов в секунду, броня, шанс крита"), std::string::npos);
  EXPECT_NE(text.find("Ульта за 100 маны   ·   "), std::string::npos);
  const bool card = h.view->_skill_cards.contains(0) && h.view->_skill_cards.at(0)->is_visible();
  // The tooltip region goes on below the panel, by 112 with a visible skill card and by 46
  // without. The probes lie 1 inside and 1 outside that edge.
  const double reach = card ? 112.0 : 46.0;
  EXPECT_FALSE(h.view->_tooltip_text(panel.position + Vec2(20, panel.size.y + reach - 1)).empty());
  EXPECT_TRUE(h.view->_tooltip_text(panel.position + Vec2(20, panel.size.y + reach + 1)).empty());
  std::string out;
  static_cast<const engine::Control&>(*h.view).tooltip_into(inside, out);
  EXPECT_EQ(out, text);
  h.view->_ending = true;
  EXPECT_TRUE(h.view->_tooltip_text(inside).empty());
}

TEST_F(ArenaDuelPanels, ARitualHeroShowsItsChargeInTheTooltip) {
  BattleSide& side = h.engine.sides[0];
  const bool had = !side.rituals.empty();
  // The test needs a ritual on side 0 and lends it one when the build has none. The charge of 42.4
  // is then shown as 42.
  if (!had) side.rituals.push_back(0);
  h.view->_visible_state[h.hero(0).uid].charge = 42.4;
  const std::string text = h.view->_tooltip_text(h.view->_hero_panel_rect(0).position + Vec2(20, 20));
  EXPECT_NE(text.find("Заряд ритуала · 42 / 100"), std::string::npos);
  Recorder r;
  h.view->_draw_hero_panels(r.canvas);
  EXPECT_FALSE(r.has(side.ult_entry.name));
  if (!had) side.rituals.clear();
}

TEST_F(ArenaDuelPanels, TheHintNamesTheFighterAndItsNotes) {
  h.view->_fighter_notes[0] = FighterNote{"Сильна в ближнем бою", "Возьмите щит", ""};
  Recorder r;
  // Five texts are expected: the health and mana line, the first note, the second note with its
  // label, the help and the status. The empty third note field adds no line.
  h.view->draw_fighter_hint(r.canvas, 0, 40.0, VelkorHud::ALLY, "Союзник рядом", "Яд");
  const auto texts = r.texts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_NE(texts[0].find(h.engine.sides[0].hero.name), std::string::npos);
  EXPECT_NE(texts[0].find(" HP    ·    Мана "), std::string::npos);
  EXPECT_EQ(texts[1], "Сильна в ближнем бою");
  EXPECT_EQ(texts[2], "Развитие   ·   Возьмите щит");
  EXPECT_EQ(texts[3], "Помощь   ·   Союзник рядом");
  EXPECT_EQ(texts[4], "Яд");
  Recorder none;
  h.view->draw_fighter_hint(none.canvas, 1, 40.0, VelkorHud::ENEMY);
  EXPECT_TRUE(none.texts().empty()) << "a side without a note draws no hint";
}

// The fake figure's joints all sit at one point of its art square.
Vec2 body_point(ArenaHarness& h, int side) {
  // Gives a point that the hit test must accept as this side's body. The joint's x goes through
  // the actor's x scale and its y does not: with feet at (700, 800), a scale of −1 and a joint at
  // (10, −120), the point is (690, 680).
  const int uid = h.hero(side).uid;
  const FakeFigure* figure = h.figure_of(side);
  const Vec2 local = figure->local_point(Vec2());
  const double scale = h.view->_actor_scale(uid).x;
  return h.view->_unit_pos(uid) + Vec2(local.x * scale, local.y);
}

TEST_F(ArenaDuelPanels, FighterAtHitsBodiesNotTheFloorAndTheLowerFeetWin) {
  h.view->placed[h.hero(0).uid] = Vec2(700, 800);
  h.view->placed[h.hero(1).uid] = Vec2(1200, 800);
  EXPECT_EQ(h.view->fighter_at(body_point(h, 0)), 0);
  EXPECT_EQ(h.view->fighter_at(body_point(h, 1)), 1);
  EXPECT_EQ(h.view->fighter_at(Vec2(950, 790)), -1) << "floor between them";

  h.view->placed[h.hero(1).uid] = Vec2(700, 810);
  // Moves side 1 along x until both body points share one x. This has to follow the line that sets
  // the position, since body_point reads it.
  h.view->placed[h.hero(1).uid].x += body_point(h, 0).x - body_point(h, 1).x;  // the bodies overlap
  const Vec2 shared = body_point(h, 0);
  // The feet are at 800 and 810, so a probe 5 below side 0's body point falls on both bodies, and
  // the larger y decides.
  EXPECT_EQ(h.view->fighter_at(shared + Vec2(0, 5)), 1) << "the lower feet win";

  h.view->_down[h.hero(1).uid] = 1.0;
  EXPECT_EQ(h.view->fighter_at(shared + Vec2(0, 5)), 0) << "a fallen fighter is never hit";
}

TEST_F(ArenaDuelPanels, TheBubbleRisesOverTheWatchedHero) {
  h.view->viewer_side = 1;
  h.view->_tags.clear();
  h.view->placed[h.hero(1).uid] = Vec2(1200, 800);
  h.view->show_reaction(2);
  const auto bubble_at = [&](double age) -> std::vector<const engine::DrawCommand*> {
    h.view->_reaction_age = age;
    Recorder r;
    h.view->_draw_reaction(r.canvas);
    // of_kind returns pointers into a list, and the Recorder dies with the lambda, so its list is
    // copied into a static one. The next call overwrites that copy, so a result has to be read
    // before then.
    static engine::DrawCommand::List keep;
    keep = r.done();
    return keep.of_kind(engine::DrawKind::circle);
  };
  EXPECT_TRUE(bubble_at(0.0).empty());
  const auto full = bubble_at(0.5);
  ASSERT_FALSE(full.empty());
  EXPECT_NEAR(full[0]->radius, 56.0, 1e-9);
  EXPECT_NEAR(full[0]->center.x, 1040.0, 1e-9);
  EXPECT_NEAR(full[0]->center.y, 800.0 - 296.0 - 7.0, 1e-9);
  const auto late = bubble_at(1.5);
  ASSERT_FALSE(late.empty());
  EXPECT_LT(late[0]->radius, 56.0);
  EXPECT_TRUE(bubble_at(1.649).empty() || bubble_at(1.649)[0]->radius < 1.0);

  // Unmoved, the bubble would span x 984 to 1096 and run into the plate's 1000 to 1200. Its centre
  // goes to 1000 − 56 − 12 = 932 instead.
  h.view->_tags[h.hero(1).uid] = Rect2(1000, 400, 200, 30);
  const auto kept_left = bubble_at(0.5);
  ASSERT_FALSE(kept_left.empty());
  EXPECT_NEAR(kept_left[0]->center.x, 932.0, 1e-9) << "left of the plate";

  h.view->show_reaction(9);
  EXPECT_EQ(h.view->_reaction, 2) << "an index outside the emotes is refused";
  h.view->_reaction_age = 0.0;
  h.run(1.7);
  EXPECT_EQ(h.view->_reaction, -1) << "gone at 1.65 s";
}

// The skill cards as the per-frame update places them.
class ArenaCards : public ::testing::Test {
 protected:
  ArenaCards() : h("kage", "ignis", 11, {"kage", "ignis"}) {}
  const NextSkill* card(int slot) const {
    // find() leaves the map as it is, where operator[] would add an empty entry for a missing slot
    // and change what the view holds.
    const auto it = h.view->_skill_cards.find(slot);
    return it == h.view->_skill_cards.end() ? nullptr : it->second;
  }
  SkillUse& use_card() {
    if (!h.view->_skill_use) h.view->_skill_use = h.view->add_new<SkillUse>();
    return *h.view->_skill_use;
  }
  void show_use(int side) {
    SkillUseRecord record;
    record.id = "fire_ember";
    record.uid = h.hero(side).uid;
    record.name = "Уголёк";
    record.effect = "Применено";
    record.side = side;
    record.school = "fire";
    // Placing and hiding the card happen in the frame update, so a test runs h.frame() after this
    // before it checks the card.
    use_card().take(record);
  }
  ArenaHarness h;
};

TEST_F(ArenaCards, NextSkillCardsSitUnderThePanels) {
  h.run(1.5);
  for (int side = 0; side < 2; ++side) {
    const NextSkill* shown = card(side);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->is_visible());
    const Rect2 panel = h.view->_hero_panel_rect(side);
    // The card lies 184 below the panel's top, on whole pixels: a panel at 656.352 would put it at
    // 840.
    EXPECT_EQ(shown->position(), Vec2(std::round(panel.position.x), std::round(panel.position.y + 184)));
    EXPECT_EQ(shown->size(), Vec2(panel.size.x, 60));
  }
  h.view->_ending = true;
  h.frame();
  EXPECT_FALSE(card(0)->is_visible());
  EXPECT_FALSE(card(1)->is_visible());
}

TEST_F(ArenaCards, TheUseCardGoesBesideTheWatchedSidesCard) {
  h.view->viewer_side = -1;
  h.run(1.5);
  show_use(0);
  h.frame();
  const Rect2 forecast = Rect2(card(0)->position(), card(0)->size());
  ASSERT_TRUE(use_card().is_visible());
  EXPECT_EQ(use_card().size().x, 392.0);
  // 401 is the card's own width of 392 plus a gap of 9, so it stands to the left of the forecast.
  EXPECT_DOUBLE_EQ(use_card().position().x, std::round(forecast.position.x - 401.0));

  h.view->viewer_side = 1;
  show_use(1);
  h.frame();
  const Rect2 right = Rect2(card(1)->position(), card(1)->size());
  // Which outcome is right depends on the room: the forecast's end plus the gap of 9 plus the
  // width of 392 must not pass the view's width.
  if (right.end().x + 9 + 392 > h.view->size().x)
    EXPECT_FALSE(use_card().is_visible()) << "hidden, not clipped";
  else
    EXPECT_DOUBLE_EQ(use_card().position().x, std::round(right.end().x + 9.0));

  h.view->drawer_covers_skills = true;
  h.frame();
  ASSERT_TRUE(use_card().is_visible());
  // With the drawer open the place no longer comes from a forecast card: 960 − 500 + 608 = 1068
  // across and 32 down.
  EXPECT_EQ(use_card().position(), Vec2(std::round(1920.0 / 2 - 500 + 608), 32));
  h.view->ultimates[1] = VelkorHud::UltimateNotice{};
  h.frame();
  EXPECT_FALSE(use_card().is_visible()) << "hidden while the side's ultimate notice shows";
  EXPECT_FALSE(use_card().info().empty()) << "hidden, not cleared";
}

TEST_F(ArenaCards, ANarrowViewHidesTheUseCardAndTheEndClearsIt) {
  h.run(1.5);
  h.view->set_size(Vec2(900, 1080));
  show_use(0);
  h.frame();
  EXPECT_FALSE(use_card().is_visible());
  // There is no new show_use here: the card that comes back shows the same record, kept while the
  // view was too narrow.
  h.view->set_size(Vec2(1920, 1080));
  h.frame();
  EXPECT_TRUE(use_card().is_visible());
  h.view->_ending = true;
  h.frame();
  EXPECT_TRUE(use_card().info().empty());
}

TEST_F(ArenaCards, TheDeathFrameHidesTheCardsOfTheFallenHero) {
  h.run(1.5);
  show_use(0);
  h.frame();
  ASSERT_TRUE(card(0)->is_visible());
  // A fall at 0.0 counts already, so the cards go in the very frame of the death. Unlike an
  // ultimate notice, a death also clears the use card's record.
  h.view->_down[h.hero(0).uid] = 0.0;
  h.frame();
  EXPECT_FALSE(card(0)->is_visible());
  EXPECT_TRUE(use_card().info().empty());
  EXPECT_TRUE(card(1)->is_visible());
}

}  // namespace
}  // namespace velkor::arena_test

namespace velkor::arena_test {
namespace {

// Resting the pointer on a body: the hint opens at 0.3 s of the same fighter.
TEST_F(ArenaDuelPanels, InspectionWaitsThreeTenthsOnTheSameFighter) {
  h.view->placed[h.hero(0).uid] = Vec2(700, 800);
  h.view->placed[h.hero(1).uid] = Vec2(1200, 800);
  h.view->_fighter_notes[0] = FighterNote{"a", "b", ""};
  h.view->_fighter_notes[1] = FighterNote{"c", "d", ""};
  engine::GuiRouter router(h.app.tree(), &h.app.display());
  h.frame();
  const auto point_at = [&](Vec2 p) {
    engine::InputEvent motion = engine::InputEvent::mouse_motion_event(p, Vec2(1, 0), 0);
    h.app.tree().route_input(motion);
  };
  const double step = 0.01;
  point_at(body_point(h, 0));
  // This frame finds the fighter and leaves the age at 0. Then 29 steps of 0.01 make 0.29 and the
  // next one reaches 0.30; the 1e-9 absorbs the rounding of the sum.
  h.frame(step);
  ASSERT_EQ(h.view->_inspected, 0);
  for (int i = 0; i < 29; ++i) h.frame(step);
  EXPECT_LT(h.view->_inspect_age, 0.3 - 1e-9) << "0.29 s: no hint yet";
  h.frame(step);
  EXPECT_GE(h.view->_inspect_age, 0.3 - 1e-9) << "0.3 s: the hint opens";

  point_at(body_point(h, 1));
  h.frame(step);
  EXPECT_EQ(h.view->_inspected, 1);
  EXPECT_DOUBLE_EQ(h.view->_inspect_age, 0.0) << "the other fighter restarts the wait";

  point_at(Vec2(950, 790));
  h.frame(step);
  EXPECT_EQ(h.view->_inspected, -1) << "the floor opens nothing";
}

}  // namespace
}  // namespace velkor::arena_test
