/*
 * Works out which school led a rival's last build and draws the candle that shows it.
 * `candle_info` turns a duel record into a school id and a caption, and a `Candle` built with that
 * school takes its flame colour from `tint`.
 */
#include "shop/tavern_marks.h"

#include <array>
#include <map>
#include <set>

#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

TavernMarks::CandleInfo TavernMarks::candle_info(const std::optional<DuelRecord>& prior) {
  if (!prior) return {"", "Свеча  ·  Вы ещё не встречались"};
  std::set<std::string, std::less<>> seen;
  std::map<std::string, int, std::less<>> counts;
  std::string leader;
  int best = 0;
  int cards = 0;
  for (const BuildEntry& entry : prior->enemy_build) {
    // The catalogue check comes first because the skill of this id is looked up just below;
    // `insert` then reports a repeat, so two copies of a card count once.
    if (!GameDatabase::has_skill(entry.id) || !seen.insert(entry.id).second) continue;
    ++cards;
    const std::string& school = GameDatabase::skill(entry.id).school;
    const int count = ++counts[school];
    // `best` survives a tie, so a new leader has to pass it. With cards of schools A, B, B: A
    // leads with 1, B ties at 1 and clears the leader, then B reaches 2 and leads. The leader
    // never lands in the tie branch itself, as its next card makes `best` + 1.
    if (count > best) {
      best = count;
      leader = school;
    } else if (count == best) {
      leader.clear();
    }
  }
  std::string caption = "Свеча  ·  Раунд " + std::to_string(prior->round) + "  ·  ";
  if (!leader.empty()) {
    caption += GameDatabase::school_name(leader) + "  ·  Навыков " + std::to_string(best);
  } else {
    caption += cards > 0 ? "Нет ведущей школы" : "Нет навыков";
  }
  return {leader, caption};
}

TavernMarks::Candle::Candle(std::string school) : Control("RivalCandle"), _school(std::move(school)) {
  set_mouse_filter(MouseFilter::ignore);
  set_size(SIZE);
}

Color TavernMarks::Candle::tint() const {
  if (_school.empty()) return NO_LEADER;
  return UiKit::school_tint(_school, NO_LEADER);
}

void TavernMarks::Candle::draw(engine::Canvas& canvas) {
  constexpr Color DARK = Color::hex(0x321c15ff);
  const Color flame = tint();
  const Vec2 flame_centre(13, 9);
  // Painted first so that the glow lies behind the candle; without a texture the rest is still
  // drawn.
  if (auto glow = UiKit::glow_texture()) {
    const Vec2 half(26, 26);
    canvas.draw_texture_rect(glow, engine::Rect2(flame_centre - half, half * 2.0), flame.with_alpha(0.88f));
  }
  canvas.draw_rect(engine::Rect2(Vec2(6, 17), Vec2(14, 22)), DARK);
  canvas.draw_rect(engine::Rect2(Vec2(8, 18), Vec2(10, 20)), Color::hex(0xc59764ff));
  canvas.draw_rect(engine::Rect2(Vec2(8, 18), Vec2(5, 20)), Color::hex(0xffebb0ff));
  canvas.draw_rect(engine::Rect2(Vec2(2, 36), Vec2(22, 6)), DARK);
  canvas.draw_rect(engine::Rect2(Vec2(3, 37), Vec2(20, 3)), Color::hex(0xedb464ff));
  canvas.draw_line(Vec2(13, 14), Vec2(13, 18), DARK, 1.5);
  const std::array<Vec2, 6> drop = {Vec2(13, 1), Vec2(17, 8), Vec2(17, 12), Vec2(13, 15), Vec2(9, 12), Vec2(9, 8)};
  canvas.draw_polygon(drop, flame);
  const std::array<Vec2, 7> rim = {drop[0], drop[1], drop[2], drop[3], drop[4], drop[5], drop[0]};
  canvas.draw_polyline(rim, DARK, 1.0);
  canvas.draw_circle(Vec2(13, 10.5), 2.0, Color::hex(0xfff6e3ff));
}

}  // namespace velkor
