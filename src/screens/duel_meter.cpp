/*
 * Shows four running totals for one side of a duel, timed to what the arena displays rather than
 * to what the engine has already computed. follow() must come before sample(), which does nothing
 * without an arena. Totals go from the engine into a queue through sample(), and process() moves
 * them into the shown values as the display clock advances. When the arena reports a winner,
 * _settle() drops the queue and sets _winner_side, which switches drawing, placement and tooltips
 * to the verdict form. settled() bypasses this path and fills the values straight from a summary.
 */
#include "screens/duel_meter.h"

#include <algorithm>
#include <cmath>

#include "arena/velkor_hud.h"
#include "battle/battle_engine.h"
#include "facts/result_facts.h"
#include "kit/ui_kit.h"
#include "screens/duel_arena.h"
#include "screens/round_emblems.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr double SYMBOL = 28.0;
constexpr double EMBLEM = 62.0;
// The 62-pixel emblem spans y −6 to 56, so it overhangs the 50-pixel plate by 6 pixels above and
// below. Its right edge at x 70 stays clear of the verdict text, which starts at 75.
constexpr Vec2 EMBLEM_AT{8.0, -6.0};

std::shared_ptr<engine::FlatBox> plate(Color fill, Color edge, double edge_width) {
  auto box = std::make_shared<engine::FlatBox>(fill);
  box->set_corner_radius_all(12.0);
  box->set_border_width_all(edge_width);
  box->set_border_color(edge);
  return box;
}

void blade(engine::Canvas& canvas, Vec2 c, double dir, Color ink) {
  // A blade from the lower corner to the upper one on the other side.
  const double half = 0.5 * SYMBOL - 2.0;
  // With c at the origin and dir 1, half is 12, so the tip lies at (12, −12) and the grip at (−8,
  // 8); dir −1 flips the signs of x.
  const Vec2 tip{c.x + dir * half, c.y - half};
  const Vec2 grip{c.x - dir * (half - 4.0), c.y + half - 4.0};
  // The wide dark stroke goes first, so its margin stays visible as an outline around the thin
  // light one.
  canvas.draw_line(grip, tip, UiKit::darkened(ink, 0.35), 4.6);
  canvas.draw_line(grip, tip, UiKit::lightened(ink, 0.3), 2.0);
  const Vec2 guard{c.x - dir * (half - 9.0), c.y + half - 9.0};
  canvas.draw_line({guard.x - 4.0, guard.y - 4.0 * dir * dir}, {guard.x + 4.0, guard.y + 4.0}, ink, 2.4);
  canvas.draw_circle({c.x - dir * half, c.y + half}, 2.2, UiKit::darkened(ink, 0.3));
}

}  // namespace

// The index order damage, poison, healing, absorbed is shared by INK, TIPS, Values and the cases
// of _draw_symbol(); an entry moved in one must move in the others.
const std::array<Color, 4> DuelMeter::INK = {Color::hex(0xffc279ff), Color::hex(0xbded65ff), Color::hex(0x5aebc4ff),
                                             Color::hex(0x79caffff)};
const std::array<std::string_view, 4> DuelMeter::TIPS = {
    "Урон по здоровью и щитам всех врагов. Урон сверх остатка здоровья не входит.",
    "В том числе яд. Он отнимает здоровье сквозь щиты.",
    "Сколько здоровья восстановили герой и спутники, включая возрождение.",
    "Сколько урона поглотили щиты героя и его спутников.",
};

DuelMeter::DuelMeter() : engine::Control("DuelMeter") { set_mouse_filter(MouseFilter::pass); }

DuelMeter::~DuelMeter() = default;

DuelMeter::Values DuelMeter::totals(const BattleEngine& engine, int side) {
  Values sum{};
  // A side the engine does not have yields four zeros instead of an out-of-range read.
  if (side < 0 || static_cast<std::size_t>(side) >= engine.sides.size()) return sum;
  const BattleSide& record = engine.sides[static_cast<std::size_t>(side)];
  // The damage rule reads the typed record; one scratch record keeps the
  // per-frame sum free of allocations.
  SourceTally scratch;
  // Damage and poison are kept per source and have to be added up; healing and absorbed damage are
  // read below as ready totals of the side.
  for (const RunningTally& source : record.stats.sources) {
    // Copies just the SourceAmounts part; the other fields of scratch keep their defaults from
    // source to source.
    static_cast<SourceAmounts&>(scratch) = source;
    sum[0] += ResultFacts::applied_damage(scratch);
    sum[1] += source.poison_damage;
  }
  sum[2] = record.stats.healing;
  sum[3] = record.shield_absorbed;
  return sum;
}

void DuelMeter::follow(DuelArena& arena, int side) {
  _arena = &arena;
  _side_index = side;
  // The old verdict and queue must go first: a winner left from an earlier duel would make
  // sample() and process() return at once.
  _settled_form = false;
  _winner_side = -1;
  _queue.clear();
  if (parent() != &arena) {
    // Ownership moves with the node: the old holder gives up the meter and the arena takes it
    // over.
    if (Node* holder = parent()) {
      if (auto self = holder->detach_child(*this)) arena.add_child(std::move(self));
    }
  }
  // A negative viewer side counts as 0, so someone who merely watches sees side 0 in the ally
  // colour and side 1 in the enemy colour.
  const int watched = std::max(0, arena.viewer_side());
  const Color edge = side == watched ? VelkorHud::ALLY : VelkorHud::ENEMY;
  _plate = plate(Color::hex(0x0c1327ff).with_alpha(0.93f), edge.with_alpha(0.6f), 1.0);
  set_mouse_filter(MouseFilter::pass);
  // Dropping the earlier connection keeps a repeated follow() of one arena from placing the meter
  // twice per resize.
  arena.resized.disconnect_all(*this);
  arena.resized.connect(*this, &DuelMeter::_place);
  if (const BattleEngine* engine = arena.engine(); engine && engine->elapsed > 0.0 && !engine->finished) {
    _values = totals(*engine, side);
  }
  set_process(true);
  _place();
  request_redraw();
}

void DuelMeter::sample() {
  DuelArena* arena = _arena.get();
  if (!arena || !arena->engine() || _winner_side >= 0) return;
  const BattleEngine& engine = *arena->engine();
  const Values now = totals(engine, _side_index);
  // The newest queued sample is the reference, not the shown values: those lag behind, so the same
  // totals would be queued again on each call until they caught up.
  const Values& newest = _queue.empty() ? _values : _queue.back().values_at_hit;
  if (now == newest) return;
  // Totals taken at engine time 3.0 fall due at 3.0 + LEAD on the display clock. The stamps grow
  // with elapsed, which keeps the queue in the time order process() relies on.
  _queue.push_back({engine.elapsed + DuelArena::LEAD, now});
}

void DuelMeter::settled(const Value& side) {
  _arena.reset();
  _settled_form = true;
  _queue.clear();
  // Without a plate draw() paints the counters alone, and without an arena _place() leaves
  // position and size to the container.
  _plate.reset();
  _values = {ResultFacts::total_damage(side), get_real(side, "poison_damage", 0.0), get_real(side, "healing", 0.0),
             get_real(side, "shield_absorbed", 0.0)};
  set_custom_minimum_size({414.0, 42.0});
  set_h_size_flags(engine::SizeFlags::shrink_begin);
  set_process(false);
  request_redraw();
}

void DuelMeter::process(double /*delta*/) {
  DuelArena* arena = _arena.get();
  if (!arena || _winner_side >= 0) return;
  const double clock = arena->_clock() + CLOCK_SLACK;
  // One slow frame may pass several stamps, so every due sample is applied, oldest first.
  while (!_queue.empty() && _queue.front().at <= clock) {
    _apply(_queue.front().values_at_hit);
    _queue.pop_front();
  }
  // Checked after the queue, so the verdict has the last word in the frame where both happen.
  if (arena->victory() >= 0 && arena->engine()) _settle(*arena->engine(), arena->victory());
}

void DuelMeter::_apply(const Values& values) {
  // A later sample never shows less than an earlier one.
  for (std::size_t i = 0; i < values.size(); ++i) _values[i] = std::max(_values[i], values[i]);
  request_redraw();
}

void DuelMeter::_settle(const BattleEngine& engine, int winner) {
  _winner_side = winner;
  _queue.clear();
  // Read straight from the engine, so samples still waiting in the cleared queue lose nothing, and
  // the maximum taken in _apply() does not apply here.
  _values = totals(engine, _side_index);
  const bool won = winner == _side_index;
  _plate = plate(Color::hex(0x131328ff), won ? UiKit::GOLD : UiKit::RED, 2.0);
  // The emblem is created once and reconfigured if the meter follows another duel and settles
  // again.
  if (!_emblem) {
    _emblem = add_new<RoundEmblems>();
    _emblem->set_name("MeterEmblem");
  }
  _emblem->configure(won ? "crown" : "broken", EMBLEM);
  _emblem->set_position(EMBLEM_AT);
  _emblem->set_size({EMBLEM, EMBLEM});
  set_mouse_filter(MouseFilter::ignore);
  set_process(false);
  // Must follow the change of _winner_side, which moves the meter from above the hero panel to
  // below it.
  _place();
  request_redraw();
}

void DuelMeter::_place() {
  const DuelArena* arena = _arena.get();
  if (!arena) return;
  const engine::Rect2 panel = arena->_hero_panel_rect(_side_index);
  // For a panel top at 300 the live meter starts at 243 and ends at 293, 7 pixels clear of the
  // panel; the settled plate starts at 533.
  const double top = _winner_side >= 0 ? panel.position.y + BELOW_PANEL : panel.position.y - ABOVE_PANEL;
  set_position({std::round(panel.position.x), std::round(top)});
  set_size({std::round(panel.size.x), HEIGHT});
}

void DuelMeter::tooltip_into(Vec2 local, std::string& out) const {
  out.clear();
  // An empty text means no tooltip. The width test also guards the division below.
  if (_winner_side >= 0 || size().x <= 0.0) return;
  // At width 400 a cell is 100 wide, so x 250 gives cell 2, healing. The clamp keeps x 400, which
  // would give 4, in the last cell.
  const int cell = std::clamp(static_cast<int>(std::floor(local.x / (size().x / 4.0))), 0, 3);
  out = TIPS[static_cast<std::size_t>(cell)];
}

void DuelMeter::draw(engine::Canvas& canvas) {
  if (_plate) _plate->draw(canvas, local_rect());
  if (_winner_side >= 0) {
    _draw_verdict(canvas);
  } else {
    _draw_counters(canvas);
  }
}

void DuelMeter::_draw_verdict(engine::Canvas& canvas) const {
  const bool won = _winner_side == _side_index;
  VelkorHud::label(canvas, won ? "Победа" : "Поражение", {75.0, 35.0}, 202.0, 31, won ? UiKit::GOLD_2 : UiKit::RED,
                   engine::HAlign::left);
  _draw_symbol(canvas, 0, {308.0, 25.0});
  VelkorHud::label(canvas, ResultFacts::amount(_values[0]), {334.0, 35.0}, 86.0, 24, UiKit::TEXT,
                   engine::HAlign::right);
}

void DuelMeter::_draw_counters(engine::Canvas& canvas) const {
  // A meter that has not been laid out yet has no size, so the minimum size set by settled()
  // stands in for it.
  const double w = size().x > 0.0 ? size().x : custom_minimum_size().x;
  const double h = size().y > 0.0 ? size().y : custom_minimum_size().y;
  const double cell = w / 4.0;
  for (int i = 0; i < 4; ++i) {
    const double left = cell * i;
    if (i > 0) canvas.draw_line({left, h / 2 - 12}, {left, h / 2 + 12}, UiKit::MUTED.with_alpha(0.35f), 1.0);
    _draw_symbol(canvas, i, {left + 21.0, h / 2});
    const double value = _values[static_cast<std::size_t>(i)];
    // In a cell 103.5 wide the number gets 58.5 pixels, starting 39 from the left, which leaves 6
    // before the next divider.
    VelkorHud::label(canvas, ResultFacts::amount(value), {left + 39.0, h / 2 + 9}, cell - 45.0, 24,
                     value > 0.0 ? UiKit::TEXT : UiKit::MUTED, engine::HAlign::left);
  }
}

void DuelMeter::_draw_symbol(engine::Canvas& canvas, int counter, Vec2 c) {
  // Read before the switch, so counter must be 0 to 3 even though the default case would accept
  // more.
  const Color ink = INK[static_cast<std::size_t>(counter)];
  const Color light = UiKit::lightened(ink, 0.45);
  const Color dark = UiKit::darkened(ink, 0.45);
  const double r = 0.5 * SYMBOL;
  switch (counter) {
    case 0:  // two crossed blades, mirror images
      blade(canvas, c, 1.0, ink);
      blade(canvas, c, -1.0, ink);
      return;
    case 1: {  // a round flask with a neck
      canvas.draw_rect({{c.x - 3.5, c.y - r}, {7.0, 9.0}}, dark);
      canvas.draw_rect({{c.x - 5.0, c.y - r}, {10.0, 2.5}}, light);
      canvas.draw_circle({c.x, c.y + 3.0}, r - 4.0, dark);
      canvas.draw_circle({c.x, c.y + 5.0}, r - 7.0, light.with_alpha(0.9f));
      canvas.draw_circle({c.x - 3.5, c.y}, 2.0, Color::white());
      return;
    }
    case 2: {  // a plus-shaped cross, its lower arm darker
      const double arm = 5.0;
      canvas.draw_rect({{c.x - r + 2, c.y - arm}, {SYMBOL - 4, 2 * arm}}, ink);
      // With r 14 the light bar runs from −12 to 5 and the dark one below from 5 to 12, so
      // together they match the 24-pixel width of the horizontal bar.
      canvas.draw_rect({{c.x - arm, c.y - r + 2}, {2 * arm, r - 2 + arm}}, light);
      canvas.draw_rect({{c.x - arm, c.y + arm}, {2 * arm, r - 2 - arm}}, dark);
      return;
    }
    default: {  // a heater shield with an inner shield and a gem
      const std::array<Vec2, 6> outer = {Vec2(c.x - r + 2, c.y - r + 2), Vec2(c.x + r - 2, c.y - r + 2),
                                         Vec2(c.x + r - 2, c.y),         Vec2(c.x, c.y + r),
                                         Vec2(c.x - r + 2, c.y),         Vec2(c.x - r + 2, c.y - r + 2)};
      canvas.draw_polygon(std::span<const Vec2>(outer.data(), 5), ink);
      const std::array<Vec2, 5> inner = {Vec2(c.x - r + 6, c.y - r + 6), Vec2(c.x + r - 6, c.y - r + 6),
                                         Vec2(c.x + r - 6, c.y - 1), Vec2(c.x, c.y + r - 5), Vec2(c.x - r + 6, c.y - 1)};
      // Painted from back to front: the inset covers the body, the gem covers the inset, and the
      // white glint comes last.
      canvas.draw_polygon(inner, dark);
      VelkorHud::gem(canvas, {c.x, c.y - 1.0}, 4.0, Color::hex(0x80f9ffff));
      canvas.draw_line({c.x - r + 5, c.y - r + 5}, {c.x - r + 5, c.y - 2}, Color::white().with_alpha(0.8f), 1.4);
      return;
    }
  }
}

}  // namespace velkor
