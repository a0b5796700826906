// Draws the battle heads-up kit (bars, rails, fractures, labels, gems, the
// ultimate notice, the low-health ring, status art and number plates) into
// screenshots/arena/hud_kit.png beside the test binary for people to look
// at. No stored picture is compared (software rendering differs from the
// GPU's); what is checked is that every piece is painted in its box and the
// fitted label stays in its field.
#include <gtest/gtest.h>

#include "arena/recorded_sheet.h"

#include <cstdlib>
#include <filesystem>

#include "arena/health_ring.h"
#include "arena/name_tag.h"
#include "arena/velkor_hud.h"
#include "arena/velkor_status.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "review_root.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Rect2;
using engine::Transform2D;
using engine::Vec2;

// The sheet goes under the folder that test::review_root() gives, and the test creates the missing
// directories itself before saving.
std::filesystem::path sheet_path() {
  const std::filesystem::path folder = test::review_root();
  return folder / "screenshots" / "arena" / "hud_kit.png";
}

// A flat ground for the ring: every fighter stands where the sheet puts it.
class SheetGround : public ArenaGround {
 public:
  // Fighters stand 360 px apart on one line: uid 1 at x = 260, uid 2 at 620 and uid 3 at 980, all
  // at y = 1010.
  Vec2 _unit_pos(int uid) const override { return Vec2(260 + 360 * (uid - 1), 1010); }
  bool _down(int) const override { return false; }
  bool _reduced() const override { return reduced; }
  bool _low() const override { return false; }
  bool _mobile_fx() const override { return false; }
  int side_count() const override { return 2; }
  void draw_ellipse_outline(engine::Canvas& canvas, Vec2 center, Vec2 radii, Color color,
                            double width) const override {
    // The outline is drawn as an open polyline, so the first of the ellipse's points is repeated
    // at the end. Without it the last segment would be missing and the ring would show a gap.
    std::vector<Vec2> points = engine::Canvas::ellipse_points(center, radii, 28);
    points.push_back(points.front());
    canvas.draw_polyline(points, color, width);
  }
  bool reduced = false;
};

// The fallback font is state shared by the whole process. The sheet needs real letter shapes, so
// the fixture installs the library's body font and puts the fake font back on the way out; tests
// that run later in the same binary can then still count on the fake font's fixed widths.
class HudKitContactSheet : public ::testing::Test {
 protected:
  HudKitContactSheet() { engine::Theme::set_fallback_font(engine::FontLibrary::shared().body()); }
  ~HudKitContactSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }
};

void draw_bars(engine::Canvas& canvas) {
  // The last number of the trace equals the fill of the bar it belongs to: 0.45 here for 45 health
  // of 100, and 0.7 for the small bar further down that holds 70. Change the two together.
  const VelkorHud::LossTrace trace{0.12, 0.8, 0.45};
  VelkorHud::life(canvas, Rect2(40, 40, 404, 31), {45, 0}, 100, false, trace, false);
  // The second number of the pair is the shield: 20 health with 35 on top of it, and no loss
  // trace.
  VelkorHud::life(canvas, Rect2(40, 110, 404, 31), {20, 35}, 100, false, std::nullopt, false);
  VelkorHud::life(canvas, Rect2(40, 180, 404, 31), {0, 0}, 100);
  VelkorHud::charge(canvas, Rect2(40, 250, 404, 27), VelkorHud::Gauge{62, 100, 0, "", 40}, true);
  VelkorHud::charge(canvas, Rect2(40, 330, 404, 27), VelkorHud::Gauge{100, 100, 1.2, "stun", 0}, false);
  VelkorHud::life(canvas, Rect2(520, 40, 178, 24), {70, 10}, 100, true, VelkorHud::LossTrace{0.3, 0.9, 0.7});
  VelkorHud::charge(canvas, Rect2(520, 90, 178, 22), VelkorHud::Gauge{88, 100, 0, "", 70}, true, true);
  VelkorHud::bar(canvas, Rect2(520, 160, 672, 16), 0.64, VelkorHud::ALLY);
  VelkorHud::bar(canvas, Rect2(520, 200, 672, 16), 0.38, VelkorHud::ENEMY, true);
  // The text is far wider than its 260 px field, which runs from x = 520 to 780. The test later
  // looks for stray pixels from x = 790 on, so nothing else may be drawn to the right of this
  // label at its height.
  VelkorHud::label(canvas, "Длинная подпись, что не помещается в поле", Vec2(520, 260), 260, 24, Color::white());
  for (int i = 0; i < 6; ++i) {
    // Six gems grow from 6 to 16 in steps of 2 while their centres move 40 px at a time, from x =
    // 540 to 740, with the two colours alternating.
    VelkorHud::gem(canvas, Vec2(540 + 40 * i, 310), 6 + 2 * i, i % 2 ? VelkorHud::RITUAL : UiKit::HUD_MANA_AMBER);
  }
}

void draw_notices(engine::Canvas& canvas) {
  VelkorHud::UltimateNotice info;
  info.hero = "Вика";
  info.hero_id = "ignis";
  info.name = "Огненный вал";
  info.school = "fire";
  info.color = Color::hex(0xff7320ff);
  info.effect = "Герой \u221248   Существо \u221212  \u00b7  Поджог 3 с";
  info.age = 0.2;
  VelkorHud::notice(canvas, Rect2(1240, 30, 540, 112), info, "УЛЬТА", true, false);
  // The same record serves the second notice. Only the effect line and the age change; hero, name,
  // school and colour carry over from the first.
  info.effect = "\u221264 HP (3 удара)";
  info.age = 1.4;
  VelkorHud::notice(canvas, Rect2(1240, 170, 540, 112), info, "УЛЬТА", false, true);
}

// Each plate is built in three steps that share one rectangle: mark() paints the band, box() the
// frame and label() the name and health over it. The order matters because later steps paint on
// top of earlier ones.
void draw_plates(engine::Canvas& canvas) {
  NameTag tags(false);
  const Value own{{"name", "Вика"}};
  const Value rival{{"name", "Александра Великолепная"}, {"nick_tag", "A1"}};
  // The outer rectangle is taller than the plate by OWN_BAND, since mark() takes that band off the
  // top and returns what is left for the box and the label.
  const Rect2 duel(1240, 320, tags.duel_width(own, true, 400), NameTag::DUEL_HEIGHT + NameTag::OWN_BAND);
  const Rect2 plate = NameTag::mark(canvas, duel, true, NameTag::YOU);
  tags.box(canvas, plate, NameTag::YOU, true, false);
  tags.label(canvas, own, plate, true, NameTag::YOU, false, NameTag::Vitals{62, 100, 18},
             VelkorHud::LossTrace{0.2, 0.8, 0.62}, false);
  // This plate is placed below its band by hand, so mark() gets the outer rectangle starting at y
  // = 320 and its result is not needed.
  const Rect2 team(1560, 320 + NameTag::FOCUS_BAND, NameTag::DESKTOP_PLATE.x, NameTag::DESKTOP_PLATE.y);
  NameTag::mark(canvas, Rect2(team.position.x, 320, team.size.x, team.size.y + NameTag::FOCUS_BAND), false,
                NameTag::RIVAL, true);
  tags.box(canvas, team, NameTag::RIVAL, false, false);
  // A tenth of a point out of 100 is the edge case of a hero barely alive, and it is combined here
  // with a long name and a tag that have to share a narrow plate.
  tags.label(canvas, rival, team, false, NameTag::RIVAL, true, NameTag::Vitals{0.1, 100, 0}, std::nullopt, false);
}

// Five figures' worth of status art stand side by side: two controls, a ward of 40 and two stacked
// effects. The test has one box for each cell, so a new entry needs a wider loop there too.
void draw_status(engine::Canvas& canvas) {
  const double h = 265;
  struct Cell {
    VelkorStatus::Held held;
    double ward;
  };
  const Cell cells[] = {
      {{"freeze", 1.0, 100, {}}, 0},
      {{"stun", 1.0, 100, {}}, 0},
      {{"", 0, 100, {}}, 40},
      {{"", 0, 100, {{"poison", 2}}}, 0},
      {{"", 0, 100, {{"burn", 2}}}, 0},
  };
  int i = 0;
  for (const Cell& cell : cells) {
    // The art is drawn around a local origin, so each cell shifts it to x = 160, 460, 760, 1060
    // and 1360 at y = 760. The matching pop keeps the shifts from adding up.
    canvas.push_transform(Transform2D::translation(Vec2(160 + 300 * i, 760)));
    VelkorStatus::draw(canvas, cell.held, h, cell.ward, 0.9, false, false);
    canvas.pop_transform();
    ++i;
  }
  VelkorStatus::number_plate(canvas, Vec2(1680, 480), "КРИТ 214", 30, 130, Color::white(), 1);
  VelkorStatus::number_plate(canvas, Vec2(1680, 560), "Щит 40", 30, 100, VelkorHud::WARD, 1);
}

// Works in two passes: all pieces are first recorded into a command list, and then the closed list
// is rendered to an image that is saved and probed for painted pixels.
TEST_F(HudKitContactSheet, WritesTheKitToAPictureForReview) {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  canvas.set_clear_color(Color(0.06f, 0.05f, 0.09f, 1.0f));
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  draw_bars(canvas);
  draw_notices(canvas);
  draw_plates(canvas);
  draw_status(canvas);
  HealthRing ring;
  // The keys are uids that SheetGround turns into positions, so three rings at different strengths
  // appear at x = 260, 620 and 980.
  ring.active = {{1, 0.15}, {2, 0.5}, {3, 0.8}};
  SheetGround ground;
  ring.paint(canvas, ground);
  canvas.end_record();

  const std::optional<engine::Image> rendered = test::render_recorded(canvas, list);
  // The optional is dereferenced on the next line, so a missing renderer has to stop the test
  // here.
  ASSERT_TRUE(rendered) << "the software renderer is missing";
  const engine::Image& frame = *rendered;
  ASSERT_FALSE(frame.is_empty());
  const std::filesystem::path path = sheet_path();
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(frame.save_png(path), Error::ok) << path;

  using engine::Rect2i;
  // These boxes repeat the coordinates used in the draw functions above. Moving a piece there
  // without moving its box here makes the check look at the wrong place.
  std::vector<test::SheetCell> pieces = {
      {"life with a loss", Rect2i(40, 40, 404, 31)},   {"shielded life", Rect2i(40, 110, 404, 31)},
      {"fallen life", Rect2i(40, 180, 404, 31)},       {"charge with a ritual", Rect2i(40, 250, 404, 27)},
      {"stunned charge", Rect2i(40, 330, 404, 27)},    {"small life", Rect2i(520, 40, 178, 24)},
      {"small charge", Rect2i(520, 90, 178, 22)},      {"ally bar", Rect2i(520, 160, 672, 16)},
      {"enemy bar", Rect2i(520, 200, 672, 16)},        {"fitted label", Rect2i(520, 236, 260, 30)},
      {"own notice", Rect2i(1240, 30, 540, 112)},      {"rival notice", Rect2i(1240, 170, 540, 112)},
      {"critical plate", test::around(Vec2(1680, 470), 80, 24)},
      {"shield plate", test::around(Vec2(1680, 550), 60, 24)}};
  // The boxes are centred at y = 630, 130 px above the origin of each status cell, which is about
  // half of the 265 px figure height.
  for (int i = 0; i < 5; ++i) {
    pieces.push_back({"status " + std::to_string(i), test::around(Vec2(160 + 300 * i, 630), 140, 170)});
  }
  test::expect_painted(frame, pieces, 80);
  // The long label is cut to its 260 px field: nothing of it reaches past it.
  EXPECT_EQ(test::painted_pixels(frame, Rect2i(790, 238, 400, 28)), 0) << "the fitted label overflows its field";
}

}  // namespace
}  // namespace velkor
