/*
 * Words the end of a duel and paints it as a six-sided plate with a short flourish. `setup` does
 * the deciding once: it turns the report and the captured blow into finished strings, a tint and
 * an optional school picture. `draw` then only lays these out, with `_age` as the one value that
 * moves; `process` advances it and switches itself off when the flourish is over. The text layout
 * recognises some of the words `setup` writes, so wording and box widths belong together.
 */
#include "screens/finish_rune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/velkor_hud.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "facts/result_facts.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"
#include "run/player_profile.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr double W = FinishRune::WIDTH;
constexpr double H = FinishRune::HEIGHT;
constexpr double RIGHT = W - 34.0;
constexpr double TEXT_LEFT = 82.0;
// The event and the report each carry the blow's time as a double, so the two are compared within
// this tolerance, not for equality.
constexpr double SAME_TIME = 0.001;

// The kind counts only when `dot` is set; a direct blow, or a `dot` of another kind, gets the
// general wording.
std::string cause_of(const BattleEvent& blow) {
  if (!blow.dot) return "Решающий урон";
  if (blow.kind == "poison") return "Яд";
  if (blow.kind == "burn") return "Горение";
  if (blow.kind == "bleed") return "Кровотечение";
  return "Решающий урон";
}

// Empty for an index outside the list, such as the -1 that stands for a missing winner. The sign
// is tested before the cast to an unsigned type.
std::string shown_name(const Value& sides, int64_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= sides.size()) return {};
  return PlayerProfile::display_name(sides[static_cast<std::size_t>(index)]);
}

}  // namespace

FinishRune::FinishRune() : engine::Control("FinishRune"), _verdict_color(UiKit::GREEN), _ink(UiKit::GOLD_2) {
  set_mouse_filter(MouseFilter::ignore);
  set_position(PLACE);
  set_size({W, H});
}

void FinishRune::setup(const BattleSummary& report, const BattleEvent* damage, bool online, bool reduced,
                       int viewer_side) {
  // Both overloads end in the same code, so a summary and its value form give the same text.
  setup(report.to_value(), damage, online, reduced, viewer_side);
}

void FinishRune::setup(const Value& report, const BattleEvent* damage, bool online, bool reduced, int viewer_side) {
  _waiting = online;
  const int64_t winner = get_int(report, "winner_side", -1);
  _verdict.clear();
  // For any other `viewer_side` the verdict stays empty and the heading moves to the left edge.
  if (viewer_side == 0 || viewer_side == 1) {
    const bool won = winner == viewer_side;
    _verdict = won ? "Победа" : "Поражение";
    _verdict_color = won ? UiKit::GREEN : UiKit::RED;
  }
  _ink = UiKit::GOLD_2;
  // Cleared because the banner can be set up again: the symbol is assigned only for a known
  // school, and the health loss is appended to `loss`, so old contents would show through.
  _symbol.reset();
  loss.clear();

  const std::optional<FinisherFact> hit = ResultFacts::finisher(report);
  if (!hit) {
    const Value& sides = get_array(report, "sides");
    std::string hero = shown_name(sides, winner);
    // When both names are the same, the winner is told apart by place: side 0 is on the left, side
    // 1 on the right.
    if (!hero.empty() && hero == shown_name(sides, 1 - winner)) hero += winner == 0 ? " слева" : " справа";
    const std::string reason = get_string(report, "reason", "death");
    heading = reason == "timeout" ? "Время вышло   ·   Выше доля здоровья"
              : reason == "tie"   ? "Равенство   ·   Победителя определил жребий"
                                  : "Дуэль окончена";
    detail = "Победа   ·   " + hero;
  } else {
    std::string cause = "Решающий урон";
    // The captured blow speaks only when it is the finisher's own blow.
    if (damage && damage->source_key == hit->key && std::abs(damage->time - hit->time) <= SAME_TIME) {
      cause = cause_of(*damage);
      if (damage->shielded > 0.0) {
        // For 12.0 shielded the text begins "−12 щита", and the health loss follows it.
        loss = "−" + std::to_string(TextFormat::round_to_int(damage->shielded)) + " щита   ";
      }
    }
    heading = cause + "   ·   " + ResultFacts::seconds(hit->time);
    detail = hit->hero + "   ·   " + hit->source;
    loss += "−" + std::to_string(hit->hp) + " HP";
    // Without a known school the tint stays gold, and `_draw_rune` paints a gem in place of the
    // picture.
    if (GameDatabase::has_school(hit->school)) {
      _ink = UiKit::school_light_tint(hit->school, UiKit::GOLD_2);
      _symbol = AssetLoader::school_icon(hit->school);
    }
  }
  // With reduced effects the age starts at its end value, so `animating` is false at once and the
  // first drawing is already the resting state.
  _age = reduced ? DURATION : 0.0;
  set_process(animating());
  request_redraw();
}

void FinishRune::process(double delta) {
  if (!animating()) {
    set_process(false);
    return;
  }
  // The cap makes the last age exactly DURATION, which ends `animating` and gives `_draw_ends` a
  // share of exactly 1.
  _age = std::min(DURATION, _age + delta);
  request_redraw();
  if (!animating()) set_process(false);
}

void FinishRune::draw(engine::Canvas& canvas) {
  // Runs from 1 at the start down to 0 at 0.48, so the glow and the sweep end before the flying
  // gems do.
  const double pulse = 1.0 - UiKit::smoothstep(0.0, 0.48, _age);
  _draw_plate(canvas, pulse);
  _draw_rune(canvas);
  _draw_ends(canvas);
  if (pulse > 0.0) {
    // The slanted light crosses the plate as the pulse fades: x is 30 at pulse 1, 374 at 0.5 and
    // 718 at 0.
    const double x = 30.0 + (W - 60.0) * (1.0 - pulse);
    canvas.draw_line({x, 1.0}, {x - 23.0, H - 1.0}, _ink.with_alpha(static_cast<float>(0.16 * pulse)), 18.0);
  }
  _draw_texts(canvas);
}

void FinishRune::_draw_plate(engine::Canvas& canvas, double pulse) const {
  const std::array<Vec2, 6> hexagon = {Vec2(0, H / 2), Vec2(30, 0),      Vec2(W - 30, 0),
                                       Vec2(W, H / 2), Vec2(W - 30, H), Vec2(30, H)};
  // The tint's share in the dark ground falls from 0.15 to 0.06 as the pulse fades.
  canvas.draw_polygon(hexagon, UiKit::mixed(Color::hex(0x0d1325ff), _ink, 0.06 + 0.09 * pulse));
  canvas.draw_polyline(hexagon, _ink.with_alpha(0.72f), 2.0, true, true);
  for (const double y : {0.0, H}) {
    canvas.draw_line({58.0, y}, {W - 58.0, y}, _ink.with_alpha(0.22f), 4.0);
    VelkorHud::gem(canvas, {W / 2, y}, 4.0, _ink);
  }
}

void FinishRune::_draw_rune(engine::Canvas& canvas) const {
  const Vec2 c{43.0, H / 2};
  canvas.draw_rect({{c.x - 18.0, c.y - 18.0}, {36.0, 36.0}}, _ink.with_alpha(0.15f));
  const std::array<Vec2, 4> diamond = {Vec2(c.x, c.y - 25), Vec2(c.x + 25, c.y), Vec2(c.x, c.y + 25),
                                       Vec2(c.x - 25, c.y)};
  canvas.draw_polyline(diamond, _ink, 1.8, true, true);
  if (_symbol) {
    canvas.draw_texture_rect(_symbol, {{c.x - 19.0, c.y - 19.0}, {38.0, 38.0}});
  } else {
    VelkorHud::gem(canvas, c, 13.0, _ink);
  }
}

void FinishRune::_draw_ends(engine::Canvas& canvas) const {
  const double t = _age / DURATION;
  for (const double end : {0.0, W}) {
    VelkorHud::gem(canvas, {end, H / 2}, 7.0, _ink);
    // At rest only the gem on the tip itself remains.
    if (t >= 1.0) continue;
    const double outward = end == 0.0 ? -1.0 : 1.0;
    const float alpha = static_cast<float>(1.0 - UiKit::smoothstep(0.28, 1.0, t));
    for (int i = 0; i < 5; ++i) {
      // Five gems fan out from each tip. At the end of the flight the first is 61 away and the
      // last 113, spread from 24 above to 24 below the middle; the sine lifts them by up to 9 on
      // the way.
      const Vec2 at{end + outward * (8.0 + (53.0 + 13.0 * i) * t),
                    H / 2 + (i - 2) * 12.0 * t - 9.0 * std::sin(std::numbers::pi * t)};
      VelkorHud::gem(canvas, at, 3.0 + (i % 2), _ink.with_alpha(alpha));
    }
  }
}

void FinishRune::_draw_texts(engine::Canvas& canvas) const {
  double heading_left = TEXT_LEFT;
  if (!_verdict.empty()) {
    // The width is chosen by the exact word `setup` wrote. The heading then starts at 82 + 88 + 8
    // = 178 after a win, or at 218 after a loss.
    const double box = _verdict == "Победа" ? 88.0 : 128.0;
    VelkorHud::label(canvas, _verdict, {TEXT_LEFT, 23.0}, box, 22, _verdict_color, engine::HAlign::left);
    heading_left += box + 8.0;
  }
  // Leaves room for the 194 wide waiting note and a gap of 8.
  const double heading_right = _waiting ? RIGHT - 202.0 : RIGHT;
  VelkorHud::label(canvas, heading, {heading_left, 23.0}, heading_right - heading_left, 19, _ink,
                   engine::HAlign::left);
  if (_waiting) {
    VelkorHud::label(canvas, "Ждём остальные пары", {RIGHT - 194.0, 23.0}, 194.0, 18, UiKit::MUTED,
                     engine::HAlign::right);
  }
  double detail_right = RIGHT;
  if (!loss.empty()) {
    // The shield word makes the line longer, so it gets the wider box; the detail then ends at 714
    // - 235 - 4 = 475 instead of 572.
    const double box = loss.find("щита") != std::string::npos ? 235.0 : 138.0;
    VelkorHud::label(canvas, loss, {RIGHT - box, 51.0}, box, 25, UiKit::GOLD_2, engine::HAlign::right);
    detail_right = RIGHT - box - 4.0;
  }
  VelkorHud::label(canvas, detail, {TEXT_LEFT, 51.0}, detail_right - TEXT_LEFT, 26, UiKit::TEXT,
                   engine::HAlign::left);
}

}  // namespace velkor
