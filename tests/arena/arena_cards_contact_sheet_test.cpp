// Draws the emote faces, both hero panels of a headless duel with a hint and
// the bubble, and the next-skill and skill-use cards into
// screenshots/arena/panels_and_cards.png beside the test binary, for people
// to look at. No stored picture is compared; what is checked is that every
// face, card and panel is painted in its box.
#include <gtest/gtest.h>

#include <filesystem>

#include "arena/arena_harness.h"
#include "arena/next_skill.h"
#include "arena/reactions.h"
#include "arena/recorded_sheet.h"
#include "arena/skill_use.h"
#include "engine/font_library.h"
#include "engine/recording_backend.h"
#include "engine/transform2d.h"

namespace velkor::arena_test {
namespace {

using engine::Transform2D;
using engine::Vec2;

void draw_faces(engine::Canvas& canvas) {
  for (int i = 0; i < Reactions::count(); ++i) {
    Reactions::draw_face(canvas, i, Vec2(60 + 60 * i, 60), 17.0);
    Reactions::draw_face(canvas, i, Vec2(330 + 110 * i, 70), 40.0);
  }
}

void draw_cards(engine::Canvas& canvas) {
  NextSkill next;
  next.set_size(Vec2(432, 60));
  NextSkillState state;
  state.id = "fire_ember";
  state.ticks = 17;
  next.present(state, VelkorHud::ALLY, "", {{"ice_shard", 0.2}, {"fire_blast", 0.5}}, false, false);
  canvas.push_transform(Transform2D::translation(Vec2(860, 40)));
  next.draw(canvas);
  canvas.pop_transform();

  SkillUse use;
  use.set_size(Vec2(392, 60));
  SkillUseRecord record{"fire_ember", 1, "Уголёк", "−42 HP  ·  Поджог", 0, false, 2.0, "fire"};
  use.take(record);
  canvas.push_transform(Transform2D::translation(Vec2(1480, 40)));
  use.draw(canvas);
  canvas.pop_transform();
}

TEST(ArenaCardsContactSheet, FacesPanelsAndCards) {
  ArenaHarness h("kage", "ignis", 11, {"kage", "ignis"});
  h.run(2.0);
  engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
  h.view->_fighter_notes[1] = FighterNote{"Бьёт издалека и жжёт", "Возьмите «Уголёк»", ""};
  h.view->show_reaction(0);
  h.view->_reaction_age = 0.6;

  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  canvas.draw_rect(engine::Rect2(0, 0, 1920, 1080), engine::Color::hex(0x1b2236ff));
  draw_faces(canvas);
  draw_cards(canvas);
  h.view->_draw_hero_panels(canvas);
  h.view->draw_fighter_hint(canvas, 1, 150.0, VelkorHud::ENEMY, "", "Яд  ·  Поджог");
  h.view->_draw_reaction(canvas);
  canvas.end_record();
  engine::Theme::set_fallback_font(engine::fake_font());

  const std::optional<engine::Image> rendered = test::render_recorded(canvas, list);
  ASSERT_TRUE(rendered) << "the software renderer is missing";
  const std::filesystem::path path = test::arena_sheet_path("panels_and_cards.png");
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(rendered->save_png(path), Error::ok) << path;

  // Every face at both sizes, both cards and both hero panels show on the ground.
  std::vector<test::SheetCell> pieces;
  for (int i = 0; i < Reactions::count(); ++i) {
    pieces.push_back({"small face " + std::to_string(i), test::around(Vec2(60 + 60 * i, 60), 18, 18)});
    pieces.push_back({"face " + std::to_string(i), test::around(Vec2(330 + 110 * i, 70), 40, 40)});
  }
  pieces.push_back({"next-skill card", engine::Rect2i(860, 40, 432, 60)});
  pieces.push_back({"skill-use card", engine::Rect2i(1480, 40, 392, 60)});
  for (int side = 0; side < 2; ++side) {
    const engine::Rect2 panel = h.view->_hero_panel_rect(side);
    pieces.push_back({"hero panel " + std::to_string(side),
                      engine::Rect2i(static_cast<int>(panel.position.x), static_cast<int>(panel.position.y),
                                     static_cast<int>(panel.size.x), static_cast<int>(panel.size.y))});
  }
  test::expect_painted(*rendered, pieces, 300, engine::Color::hex(0x1b2236ff));
}

}  // namespace
}  // namespace velkor::arena_test
