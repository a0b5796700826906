// What the team arena draws over the six fighters of a practice battle.
#include "team/team_arena.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "arena/arena_harness.h"
#include "arena/arena_hooks.h"
#include "arena/name_tag.h"
#include "arena/velkor_hud.h"
#include "base/temp_folder.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"
#include "team/team_battle.h"
#include "team/team_battle_mirror.h"
#include "team_screen_fixture.h"

namespace velkor {
namespace {

using engine::DrawKind;

class TeamArenaTest : public TeamScreenFixture {
 protected:
  ~TeamArenaTest() override {
    KitResources::set_root(KitResources::default_root());
    AssetLoader::reset_cache();
  }

  // The first battle of a seeded practice on screen, a few seconds in; with
  // `figures`, every hero has stand-in art and a recording figure.
  TeamBattle& battle_on_screen(bool figures = false) {
    // The fixed seed gives each test the same heroes and the same fight.
    latest = practice.start("Ника", 23);
    const Value snapshot = play_until([](const Value& s) { return phase_is(s, "battle"); });
    EXPECT_TRUE(phase_is(snapshot, "battle"));
    std::string why;
    session = TeamBattleMirror::session(snapshot, &why);
    // The check is an EXPECT because the ASSERT macros return without a value, which a function
    // returning a reference does not allow.
    EXPECT_NE(session, nullptr) << why;
    if (figures) {
      for (const TournamentSeat& seat : session->participants)
        arena_test::write_hero_art(art.path(), seat.hero_id);
      KitResources::set_root(art.path());
      AssetLoader::reset_cache();
      kit.emplace(std::make_shared<arena_test::FakeFigureKit>(made));
    }
    auto* battle = add<TeamBattle>();
    EXPECT_TRUE(battle->setup(*session, snapshot));
    driver.run_for(3.0, 0.1);
    return *battle;
  }

  // One frame of `view` recorded into a list.
  static engine::DrawCommand::List frame_of(ArenaView& view) {
    // Only what is drawn between begin_record and end_record lands in the list. Taking the view as
    // ArenaView lets the same helper record the duel view and the team view.
    engine::DrawCommand::List list;
    engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
    canvas.begin_record(list);
    view._draw_frame(canvas);
    canvas.end_record();
    return list;
  }
  // Matches a part of a single text command; words split over two commands are not found.
  static bool draws_text(const engine::DrawCommand::List& list, std::string_view wanted) {
    for (const engine::DrawCommand* command : list.of_kind(DrawKind::text)) {
      if (list.text(*command).find(wanted) != std::string_view::npos) return true;
    }
    return false;
  }

  // Held by the fixture because tests go on reading the participants after battle_on_screen has
  // returned.
  std::unique_ptr<GameSession> session;
  TempFolder art;
  // Filled by the figure kit as it makes figures, so it stays empty unless the battle was started
  // with `figures`.
  std::vector<arena_test::FakeFigure*> made;
  // Declared after `made`, and so destroyed before it: the kit is given that vector and must not
  // outlast it.
  std::optional<ArenaHooks::FiguresScope> kit;
};

TEST_F(TeamArenaTest, TheDuelsHeroPanelsAreNotDrawnOverTheTeamField) {
  TeamBattle& battle = battle_on_screen();
  TeamArena& team = *battle.team_arena();
  ASSERT_NE(team.engine, nullptr);
  ASSERT_EQ(team.engine->sides.size(), 6u);

  // The plain duel view bound to the same battle draws seats 0 and 1 in its
  // two panels, the ally of seat 0 as its enemy; the team view draws neither.
  ArenaView duel;
  // The duel view gets the size, viewer and engine of the team view, so any difference between the
  // two frames comes from the kind of view. No time is run between the two recordings, and both
  // show the same moment of the fight.
  duel.set_size(team.size());
  duel.viewer_side = team.viewer_side;
  duel.set_engine(team.engine);
  const engine::DrawCommand::List plain = frame_of(duel);
  const engine::DrawCommand::List teamed = frame_of(team);
  for (int seat : {0, 1}) {
    const BattleSide& side = team.engine->sides[static_cast<std::size_t>(seat)];
    SCOPED_TRACE(side.hero.name);
    // This half proves that the search can find a panel's name at all; without it the absence
    // checks below could pass for the wrong reason.
    EXPECT_TRUE(draws_text(plain, side.hero.name)) << "the duel view's panel names the hero";
    EXPECT_FALSE(draws_text(teamed, side.hero.name));
    EXPECT_FALSE(draws_text(teamed, side.ult_entry.name));
  }
  const engine::Rect2 panel = duel._hero_panel_rect(1);
  // Both views are asked about the same point, the middle of the duel view's panel, and only the
  // duel view may answer.
  EXPECT_FALSE(duel._tooltip_text(panel.center()).empty());
  EXPECT_EQ(static_cast<ArenaView&>(team)._tooltip_text(panel.center()), "") << "no panel, no panel tooltip";

  // The team's own heads-up display: both lives and every seat's plate.
  for (int t = 0; t < 2; ++t) EXPECT_NE(battle.lives_label(t)->text().find("жизни"), std::string::npos);
  for (int seat = 0; seat < 6; ++seat) {
    EXPECT_NE(
        battle.plate_label(seat)->text().find(session->participants[static_cast<std::size_t>(seat)].name),
        std::string::npos)
        << seat;
  }
}

TEST_F(TeamArenaTest, ACombosRuneStandsAtTheTeamRadiusOverEveryHeroCarryingOne) {
  std::vector<double> radii;
  std::vector<std::string> recipes;
  // The hook notes each rune into the two vectors, which are declared first so that they outlive
  // it.
  const ArenaHooks::RuneScope recording([&](engine::Canvas&, engine::Vec2, double radius, std::string_view recipe,
                                            const SchoolCounts&, double) {
    radii.push_back(radius);
    recipes.emplace_back(recipe);
  });
  TeamBattle& battle = battle_on_screen(true);
  ASSERT_FALSE(made.empty()) << "figures for the heroes with art";
  TeamArena& team = *battle.team_arena();
  // The view sees its engine as const, but the test has to plant recipes by hand instead of
  // waiting for combos to happen.
  auto& sides = const_cast<BattleEngine*>(team.engine)->sides;
  int with_figure = 0;
  for (int seat = 0; seat < 6; ++seat) {
    const BattleUnit* hero = team.engine->get_side_hero(seat);
    ASSERT_NE(hero, nullptr);
    // Seats 0, 2 and 4 get the combo. The odd seats are cleared, so that a recipe gained during
    // the opening seconds cannot add a rune to the count.
    sides[static_cast<std::size_t>(seat)].recipe = seat % 2 == 0 ? "stormfire" : "";
    // Counted from the same state the frame is about to draw: a fallen hero, or one without a
    // figure, is not expected to show a rune.
    if (seat % 2 == 0 && hero->alive && team._rig(hero->uid) != nullptr) ++with_figure;
  }
  ASSERT_GT(with_figure, 0);
  // Forget the runes drawn while the battle was being put on screen; only the next single frame is
  // counted.
  radii.clear();
  recipes.clear();
  frame_of(team);
  ASSERT_EQ(static_cast<int>(radii.size()), with_figure) << "one rune per living figure with a combo";
  for (double radius : radii) EXPECT_DOUBLE_EQ(radius, TeamArena::RUNE_RADIUS);
  for (const std::string& recipe : recipes) EXPECT_EQ(recipe, "stormfire");
}

TEST_F(TeamArenaTest, EveryStandingHeroCarriesATeamPlateOverItsOwnHead) {
  TeamBattle& battle = battle_on_screen(true);
  TeamArena& team = *battle.team_arena();
  ASSERT_EQ(team.viewer_side, 0);
  // With seat 0 watching and seat 2 in focus, one pass covers all three plate heights: own,
  // focused and plain.
  team.focused_seat = 2;
  ArenaView& view = team;  // the overridable operations, as the frame calls them
  view._arrange_tags();
  int standing = 0;
  for (int seat = 0; seat < 6; ++seat) {
    const BattleUnit* hero = team.engine->get_side_hero(seat);
    ASSERT_NE(hero, nullptr);
    // A hero without a figure, or one listed as down, must have no plate at all.
    if (team._rig(hero->uid) == nullptr || team._down.contains(hero->uid)) {
      EXPECT_FALSE(team._tags.contains(hero->uid)) << seat;
      continue;
    }
    ++standing;
    ASSERT_TRUE(team._tags.contains(hero->uid)) << seat;
    const engine::Rect2 plate = team._tags.at(hero->uid);
    // The band adds to the height only; the width stays that of the plain desktop plate.
    const double band = seat == 0 ? NameTag::OWN_BAND : seat == 2 ? NameTag::FOCUS_BAND : 0.0;
    EXPECT_EQ(plate.size, NameTag::DESKTOP_PLATE + engine::Vec2(0, band)) << seat;
    // Over the hero's own feet, whichever half of the field it stands in.
    EXPECT_NEAR(plate.center().x, view._unit_pos(hero->uid).x, 1.0) << seat;
  }
  // Keeps the loop from passing with hardly any plates to look at.
  EXPECT_GE(standing, 3) << "the heroes with stand-in art";

  struct Ink {
    int seat;
    engine::Color ink;
  };
  // Seat 2 is still in focus here and yet keeps the ally ink: focus changes the plate's size, not
  // its colour.
  for (const Ink& row : {Ink{0, NameTag::YOU}, Ink{1, NameTag::ALLY}, Ink{2, NameTag::ALLY},
                         Ink{3, NameTag::RIVAL}, Ink{5, NameTag::RIVAL}}) {
    EXPECT_EQ(team.plate_ink(row.seat), row.ink) << row.seat;
  }
}

// Where the frame wrote `wanted`: from above its capitals to under its tails.
std::optional<engine::Rect2> text_box(const engine::DrawCommand::List& list, std::string_view wanted) {
  for (const engine::DrawCommand* command : list.of_kind(DrawKind::text)) {
    // The whole text has to match, unlike in draws_text, because the width below is measured from
    // `wanted`.
    if (list.text(*command) != wanted) continue;
    const engine::Vec2 pen = list.points(*command)[0];
    const double width = VelkorHud::text_width(wanted, command->size);
    // The box starts one text size above the pen and is 1.3 sizes tall: at size 20 with the pen at
    // y 100 it spans 80 to 106.
    return engine::Rect2(pen.x, pen.y - command->size, width, 1.3 * command->size);
  }
  return std::nullopt;
}

TEST_F(TeamArenaTest, AnAidsCaptionCoversNoHerosPlate) {
  TeamBattle& battle = battle_on_screen(true);
  ArenaView& view = *battle.team_arena();  // the hooks as the frame calls them
  // The list is built before the first set_size, so view.size() is still the size the battle was
  // set up with.
  for (const engine::Vec2 size : {view.size(), engine::Vec2(1280, 560), engine::Vec2(2400, 860)}) {
    view.set_size(size);
    for (const char* kind : {"combo", "bond"}) {
      for (int seat = 0; seat < TeamArena::SIDES; ++seat) {
        const BattleUnit* hero = view.engine->get_side_hero(seat);
        ASSERT_NE(hero, nullptr);
        if (view._rig(hero->uid) == nullptr) continue;
        SCOPED_TRACE(std::string(kind) + " over seat " + std::to_string(seat) + " in " + std::to_string(size.x));
        // Captions of the previous round carry the same text, so one left over could be found by
        // text_box in place of the new one.
        view._floaters.clear();
        view._banners.clear();
        ArenaEvent aid;
        aid.t = EventType::aid;
        // Three seats on is a hero of the other team: seat 1 gets side 4, seat 4 gets side 1.
        aid.side = (seat + 3) % TeamArena::SIDES;
        aid.target_uid = hero->uid;
        aid.source = std::string(kind) == "combo" ? "Грозовой разлом" : "Теневой шаг";
        aid.color = "#ffcc66";
        aid.data = Value::object();
        aid.data["kind"] = kind;
        aid.data["partner"] = (seat + 4) % TeamArena::SIDES;
        // No time passes between the event and the frame, so the caption is measured where it
        // first appears.
        view._handle_event(ScheduledEvent(aid));
        const engine::DrawCommand::List frame = frame_of(view);
        const std::optional<engine::Rect2> caption = text_box(frame, aid.source);
        // Both ASSERTs guard what follows: the caption is dereferenced, and with no plates the
        // loop would check nothing.
        ASSERT_TRUE(caption) << "the aid is named";
        ASSERT_FALSE(view._tags.empty());
        for (const auto& [uid, plate] : view._tags) EXPECT_FALSE(caption->intersects(plate)) << "plate of " << uid;
      }
    }
  }
}

TEST_F(TeamArenaTest, UltimateNoticesStandInTheirTeamsColumnOnTheScreen) {
  TeamBattle& battle = battle_on_screen();
  ArenaView& team = *battle.team_arena();  // the hooks as the frame calls them
  team.viewer_side = 4;                     // the second team watches
  // Seat 1 is left out on purpose for the spacing check below: the notice of seat 2 has to sit
  // directly under that of seat 0, with no slot kept free between them.
  for (int side : {0, 2, 5}) {
    VelkorHud::UltimateNotice notice;
    notice.hero = "Герой " + std::to_string(side);
    team.ultimates[side] = notice;
  }
  const engine::Rect2 own = team._notice_box(5);
  const engine::Rect2 first = team._notice_box(0);
  const engine::Rect2 second = team._notice_box(2);
  EXPECT_LT(own.position.x, first.position.x);  // the viewer's team on the left
  EXPECT_DOUBLE_EQ(first.position.x, second.position.x);
  EXPECT_DOUBLE_EQ(second.position.y, first.position.y + first.size.y + TeamArena::NOTICE_GAP);
  for (const engine::Rect2& box : {own, first, second}) {
    EXPECT_GE(box.position.x, 0.0);
    EXPECT_LE(box.position.x + box.size.x, team.size().x);
  }
  // Team-mates are drawn as friends, the other team as rivals.
  EXPECT_TRUE(team._friendly(3));
  EXPECT_TRUE(team._friendly(5));
  EXPECT_FALSE(team._friendly(0));
  EXPECT_FALSE(team._friendly(2));
  // With no seat of its own, the view treats the first team as friends.
  team.viewer_side = -1;
  EXPECT_TRUE(team._friendly(1));
  EXPECT_FALSE(team._friendly(4));
}

}  // namespace
}  // namespace velkor
