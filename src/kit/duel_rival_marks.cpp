/*
 * Builds the button that sets or clears a rival mark, and paints the crown and target symbols. The
 * button reads the current mark from DuelRival once, when made, and writes through it on a press.
 * The marker widget merely calls the two static drawing functions, so a widget and a direct
 * drawing into a rectangle give the same picture.
 */
#include "kit/duel_rival_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "kit/ui_kit.h"
#include "run/duel_rival.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr double TAU = 6.283185307179586;

// One of the two markers, drawn over its whole square.
class RivalMarker : public engine::Control {
 public:
  RivalMarker(bool crown, double px)
      : engine::Control(std::string(crown ? DuelRivalMarks::CROWN_NAME : DuelRivalMarks::TARGET_NAME)),
        _crown(crown) {
    set_custom_minimum_size({px, px});
    set_mouse_filter(MouseFilter::ignore);
    set_v_size_flags(engine::SizeFlags::shrink_center);
  }
  std::string_view class_name() const override { return "RivalMarker"; }
  void draw(engine::Canvas& canvas) override {
    // Starts at the origin because the control draws in its own coordinates, and follows the
    // laid-out size rather than px.
    const Rect2 area(Vec2(), size());
    if (_crown) {
      DuelRivalMarks::draw_crown(canvas, area);
    } else {
      DuelRivalMarks::draw_target(canvas, area);
    }
  }

 protected:
  void on_resized() override { request_redraw(); }

 private:
  bool _crown;
};

}  // namespace

std::unique_ptr<engine::Button> DuelRivalMarks::action(GameSession& game, int64_t pid,
                                                       std::function<void()> changed) {
  // A negative id means no seat is marked. For pid 2, a current id of 2 offers clearing, 5 offers
  // switching and -1 offers marking.
  const int64_t current = DuelRival::challenge_id(game);
  const bool chosen = current == pid;
  const std::string_view caption = chosen ? "Снять вызов" : current >= 0 ? "Сменить" : "Отметить";
  auto button = UiKit::button(caption, chosen ? UiKit::CHALLENGE_INK : UiKit::BLUE, 52, 19, chosen);
  button->set_name("Challenge_" + std::to_string(pid));
  button->set_custom_minimum_size({168, 52});
  button->set_v_size_flags(engine::SizeFlags::shrink_center);
  button->set_tooltip_text(std::string(HINT));
  GameSession* session = &game;
  // `chosen` is frozen here with the caption, so a press repeats the same action until the caller
  // builds a new button.
  button->pressed.connect(*button, [session, pid, chosen, changed = std::move(changed)]() {
    // -1 clears the mark. The test of `changed` comes before its call because calling an empty
    // std::function throws.
    if (DuelRival::set_challenge(*session, chosen ? -1 : pid) && changed) changed();
  });
  return button;
}

std::unique_ptr<engine::Control> DuelRivalMarks::marker(bool crown, double px) {
  return std::make_unique<RivalMarker>(crown, px);
}

void DuelRivalMarks::draw_crown(engine::Canvas& canvas, Rect2 area) {
  // One scale for both axes keeps the proportions: a 64 x 24 area gives min(2, 1) = 1, leaving
  // spare room at the sides.
  const double k = std::min(area.size.x / 32.0, area.size.y / 24.0);
  // Written as a negation so that NaN is turned away along with zero and negative scales.
  if (!(k > 0.0)) return;
  const Vec2 c = area.position + area.size * 0.5;
  // Maps design units to the canvas, with (0, 0) at the centre of `area` and y growing downwards;
  // x spans -16 to 16 and y -12 to 12.
  auto at = [&](double x, double y) { return Vec2(c.x + x * k, c.y + y * k); };
  const Color rim = Color::hex(0x49210dff);
  const Color gold = Color::hex(0xffbc25ff);
  const Color light = Color::hex(0xfff2a3ff);

  const std::array<Vec2, 7> body = {at(-14, -6), at(-6, 0), at(0, -10), at(6, 0),
                                    at(14, -6),  at(10, 9), at(-10, 9)};
  canvas.draw_polygon(body, gold);
  std::array<Vec2, 8> outline;
  std::copy(body.begin(), body.end(), outline.begin());
  // A polyline does not close itself, so the first point is repeated as the eighth.
  outline.back() = body.front();
  canvas.draw_polyline(outline, rim, 2.1 * k);
  canvas.draw_line(at(-10, 6), at(10, 6), rim, 1.6 * k);
  canvas.draw_line(at(-9, 7.5), at(9, 7.5), light, 1.4 * k);
  const std::array<Vec2, 3> facet = {at(-5, 0), at(0, -8), at(5, 0)};
  canvas.draw_polygon(facet, light);
  canvas.draw_circle(at(0, 1), 3.0 * k, rim);
  canvas.draw_circle(at(0, 1), 1.9 * k, Color::hex(0xff4242ff));
  // Drawn last, to cover the three tips. The centres sit half a unit inside the tips, so the 2.5
  // radius just reaches the design's edge: 13.5 + 2.5 = 16 and -9.5 - 2.5 = -12.
  for (const Vec2 ball : {at(-13.5, -6), at(0, -9.5), at(13.5, -6)}) {
    canvas.draw_circle(ball, 2.5 * k, rim);
    canvas.draw_circle(ball, 1.55 * k, light);
  }
}

void DuelRivalMarks::draw_target(engine::Canvas& canvas, Rect2 area) {
  const double k = std::min(area.size.x, area.size.y) / 32.0;
  if (!(k > 0.0)) return;
  const Vec2 c = area.position + area.size * 0.5;
  // Radius 16 of a 32-unit design fills the smaller side exactly; this dark disc must come first,
  // as everything else lies on it.
  canvas.draw_circle(c, 16.0 * k, Color::hex(0x420e20ff));
  canvas.draw_arc(c, 11.0 * k, 0.0, TAU, 32, UiKit::CHALLENGE_INK, 2.5 * k);
  canvas.draw_circle(c, 4.0 * k, Color::hex(0xffe3b4ff));
  for (const Vec2 dir : {Vec2(0, -1), Vec2(0, 1), Vec2(-1, 0), Vec2(1, 0)}) {
    // Each tick runs from 7 to 15 units, crossing the ring at 11 and leaving a gap of 3 around the
    // centre dot of radius 4.
    canvas.draw_line(c + dir * (7.0 * k), c + dir * (15.0 * k), UiKit::CHALLENGE_INK, 2.7 * k);
  }
}

}  // namespace velkor
