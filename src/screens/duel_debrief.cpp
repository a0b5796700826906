/*
 * Lays out a page that takes one recorded duel apart: the verdict and the deciding blow in the
 * middle, a hero on each side, and the player's damage with the rival's healing below. setup()
 * empties the page and rebuilds it from the record, calling one build step per block, and the
 * blocks are placed at fixed coordinates, mostly through text() and ResultLayout::place().
 * decision() and segment_ends() work out wording and bar edges without touching the page. The two
 * navigation buttons emit signals and leave the move to the listener, while the replay button goes
 * through the ReplayLink.
 */
#include "screens/duel_debrief.h"

#include <cmath>

#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/panel_container.h"
#include "facts/result_facts.h"
#include "kit/forge_art.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "screens/duel_result_art.h"
#include "screens/panel_parts.h"
#include "screens/replay_link.h"
#include "screens/round_emblems.h"
#include "screens/result_layout.h"
#include "screens/whole_health.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Rect2;
using engine::Vec2;

constexpr float GLOW = 0.05f;
constexpr Color BOARD = Color::hex(0x0c1324f2);
constexpr Color EDGE = Color::hex(0x8a6a3fff);
constexpr Color LOSER_RIM = Color::hex(0xb7c5e1ff);
constexpr double LEFT_X = 420.0;
constexpr double RIGHT_X = 1500.0;
constexpr double MIDDLE_X = 960.0;


}  // namespace

// The page ignores the mouse itself, so its empty areas do not catch clicks. `replays` may be
// null, which leaves out the replay button; otherwise the page keeps a plain pointer, and the link
// must outlive it.
DuelDebrief::DuelDebrief(ReplayLink* replays) : engine::Control("DuelDebrief"), _replays(replays) {
  set_size(PAGE_SIZE);
  set_mouse_filter(MouseFilter::ignore);
}

DuelDebrief::Decision DuelDebrief::decision(const DuelRecord& duel) {
  const std::string duration = "Длительность   ·   " + ResultFacts::seconds(duel.duration);
  // Time and lot are tested before the last blow, so a duel they decided does not name a hit as
  // its cause even if one was recorded.
  if (duel.reason == "timeout") return {duration, "По доле здоровья"};
  if (duel.reason == "tie") return {duration, "По жребию"};
  if (const auto fact = ResultFacts::finisher(duel.to_value())) {
    return {"Последний удар   ·   " + ResultFacts::seconds(fact->time),
            fact->source + "    −" + std::to_string(fact->hp)};
  }
  return {duration, "Последний удар не записан"};
}

// Turns the parts into right edges along a bar. Rounding the running sum, not each part, keeps
// errors from adding up: {1, 1, 1} over 100 gives 33, 67, 100, where parts rounded one by one
// would end at 99.
std::vector<int> DuelDebrief::segment_ends(const std::vector<double>& split, double length) {
  double total = 0.0;
  for (const double part : split) total += part;
  // Written as a negated comparison so that a NaN total gives no edges either.
  if (split.empty() || !(total > 0.0)) return {};
  std::vector<int> ends;
  double sum = 0.0;
  for (const double part : split) {
    sum += part;
    ends.push_back(static_cast<int>(std::round(length * sum / total)));  // std::round: halves away from zero
  }
  return ends;
}

// A long text first shrinks, down to SMALLEST_PX, and is then cut with an ellipsis, so it stays
// inside its box. The page owns the label; callers use the returned pointer to name or adjust it.
engine::Label* DuelDebrief::text(std::string_view value, int px, Color color, Rect2 box, HAlign align,
                                 bool display) {
  auto label = display ? UiKit::display(value, px, color, align) : UiKit::label(value, px, color, align);
  label->set_fit_to_width(true, SMALLEST_PX);
  label->set_clip_text(true);
  label->set_ellipsis(true);
  label->set_mouse_filter(MouseFilter::ignore);
  return ResultLayout::place(*this, std::move(label), box);
}

void DuelDebrief::setup(GameSession& game, const DuelRecord& duel) {
  // Clearing comes before the check, so a record without exactly two sides leaves an empty page
  // rather than the previous duel.
  UiKit::clear_children(*this);
  if (duel.sides.size() != 2) return;
  const std::size_t mine = duel.my_side == 1 ? 1 : 0;
  const Value& own = duel.sides[mine];
  const Value& rival = duel.sides[1 - mine];

  auto board = std::make_unique<engine::PanelContainer>("DebriefBoard");
  board->set_style_box_override("panel", UiKit::style(BOARD, EDGE, 18, 1, 0));
  board->set_mouse_filter(MouseFilter::ignore);
  UiKit::trim(*ResultLayout::place(*this, std::move(board), Rect2({40, 0}, {1840, 914})), UiKit::GOLD);

  build_top(game, duel);
  // The player stands on the left whichever side they fought on, and the rival's result is the
  // opposite of theirs.
  build_side(own, true, duel.won, LEFT_X);
  build_side(rival, false, !duel.won, RIGHT_X);
  build_middle(game, duel);
  build_damage(own, rival);
}

void DuelDebrief::build_top(const GameSession& game, const DuelRecord& duel) {
  auto table = UiKit::quiet_button(game.friendly ? "‹  Дуэль" : "‹  Все дуэли", UiKit::GOLD, 52, 20);
  table->set_name("DebriefTable");
  table->pressed.connect(*this, [this] { table_requested.emit(); });
  ResultLayout::place(*this, std::move(table), Rect2({72, 24}, {200, 52}));
  auto back = UiKit::quiet_button("К итогу", UiKit::GOLD, 52, 20);
  back->set_name("DebriefBack");
  back->pressed.connect(*this, [this] { back_requested.emit(); });
  ResultLayout::place(*this, std::move(back), Rect2({284, 24}, {170, 52}));

  const std::string lives = std::string(game.friendly ? "Жизни в партии   " : "Жизни в турнире   ") +
                            std::to_string(static_cast<int>(duel.hp)) + " / 100";
  text(lives, 22, TEAL, Rect2({1420, 34}, {420, 32}), HAlign::right)->set_name("DebriefLives");
  text("Разбор дуэли   ·   Раунд " + std::to_string(duel.round), 34, UiKit::GOLD, Rect2({560, 24}, {800, 48}),
       HAlign::center, true)
      ->set_name("DebriefTitle");
  ResultLayout::place(*this, UiKit::rule(UiKit::GOLD.with_alpha(0.5f)), Rect2({72, 88}, {1776, 1}));
}

// `x` is the centre line of the block, and each box starts half its width to the left of it: at x
// = 420 the 236-wide portrait runs from 302 to 538.
void DuelDebrief::build_side(const Value& side, bool own, bool won, double x) {
  const Color tone = won ? WINNER : LOSER;
  auto glow = std::make_unique<engine::ColorRect>(tone.with_alpha(GLOW));
  glow->set_mouse_filter(MouseFilter::ignore);
  ResultLayout::place(*this, std::move(glow), Rect2({x - 200, 120}, {400, 300}));

  auto icon = std::make_unique<HeroIcon>();
  icon->configure(get_string(side, "hero_id", ""), 236, false);
  auto* shown = ResultLayout::place(*this, std::move(icon), Rect2({x - 118, 150}, {236, 236}));
  // rim() can return null, in which case there is nothing to tint; the winner's rim keeps its own
  // colours.
  if (engine::TextureRect* rim = DuelResultArt::rim(*shown, 236, !won)) {
    if (!won) rim->set_self_modulate(LOSER_RIM);
  }
  auto emblem = std::make_unique<RoundEmblems>();
  emblem->configure(won ? "crown" : "broken", 91);
  ResultLayout::place(*this, std::move(emblem), Rect2({x - 45.5, 100}, {91, 91}));

  const std::string name = ResultFacts::side_name(side);
  engine::Label* shown_name = text(name, 34, own ? UiKit::GOLD : UiKit::GOLD_2,
                                   Rect2({x - 260, 400}, {520, 44}), HAlign::center, true);
  shown_name->set_name(own ? "OwnName" : "RivalName");
  shown_name->set_tooltip_text(name);
  const long long health = whole_health(get_real(side, "hero_hp", 0.0));
  text(get_string(side, "hero_name", "") + "    ·    " + std::to_string(health) + " здоровья", 22, UiKit::MUTED,
       Rect2({x - 260, 450}, {520, 30}))
      ->set_name(own ? "OwnHealth" : "RivalHealth");
  const int64_t summoned = ResultFacts::summoned(side);
  // A negative count leaves the line out, while zero is still printed.
  if (summoned >= 0) {
    text("Духов от карт   ·   " + std::to_string(summoned), 22, TEAL, Rect2({x - 260, 484}, {520, 30}))
        ->set_name(own ? "OwnSummons" : "RivalSummons");
  }
}

void DuelDebrief::build_middle(GameSession& game, const DuelRecord& duel) {
  text(duel.won ? "Победа" : "Поражение", 60, duel.won ? WINNER : LOSER, Rect2({MIDDLE_X - 260, 130}, {520, 76}),
       HAlign::center, true)
      ->set_name("DebriefVerdict");
  ForgeArt::picture(*this, "divider", Rect2({MIDDLE_X - 180, 214}, {360, 22}));

  const Decision lines = decision(duel);
  text(lines.time, 22, UiKit::MUTED, Rect2({MIDDLE_X - 280, 250}, {560, 30}))->set_name("DecisionTime");
  text(lines.blow, 34, UiKit::GOLD_2, Rect2({MIDDLE_X - 280, 286}, {560, 46}), HAlign::center, true)
      ->set_name("DecisionBlow");

  if (_replays != nullptr && _replays->available(game)) {
    auto button = UiKit::button("Повтор концовки", UiKit::GOLD, 56, 20);
    UiKit::engrave(button.get(), true);
    button->set_name("ReplayFinish");
    // The handler keeps this pointer until the page is rebuilt or destroyed, so the session must
    // live at least that long.
    GameSession* model = &game;
    button->pressed.connect(*this, [this, model] {
      // The replay opens in the page's parent, looked up at the click; without a Control as parent
      // nothing happens.
      if (auto* screen = dynamic_cast<Control*>(parent())) _replays->open_saved(*screen, *model);
    });
    ResultLayout::place(*this, std::move(button), Rect2({MIDDLE_X - 150, 350}, {300, 56}));
    return;
  }
  const std::string ultimate = ResultFacts::ultimate_time(duel.sides[duel.my_side == 1 ? 1 : 0]);
  if (!ultimate.empty()) {
    text(ultimate, 22, UiKit::GOLD_2, Rect2({MIDDLE_X - 280, 360}, {560, 30}))->set_name("UltimateLine");
  }
}

void DuelDebrief::build_damage(const Value& own, const Value& rival) {
  constexpr double CARD_X = 250.0;
  constexpr double CARD_Y = 560.0;
  auto card = UiKit::panel(UiKit::PANEL.with_alpha(0.8f), UiKit::LINE, 14);
  card->set_mouse_filter(MouseFilter::ignore);
  ResultLayout::place(*this, std::move(card), Rect2({CARD_X - 30, CARD_Y - 20}, {1480, 320}));

  const double total = ResultFacts::total_damage(own);
  text("Ваш урон", 22, UiKit::MUTED, Rect2({CARD_X, CARD_Y}, {300, 30}), HAlign::left);
  text(ResultFacts::amount(total), 44, HERO_PART, Rect2({CARD_X, CARD_Y + 32}, {400, 56}), HAlign::left, true)
      ->set_name("OwnDamage");

  const std::vector<double> split = ResultFacts::duel_distribution(own, rival);
  const std::vector<int> ends = total > 0.0 ? segment_ends(split) : std::vector<int>{};
  const double bar_y = CARD_Y + 110;
  // Two cases end up without a bar: no damage at all, and damage whose split gives no edges. Each
  // has its own message.
  if (ends.empty()) {
    text(total <= 0.0 ? "Урона не было" : "Нет данных о распределении урона", 24, UiKit::MUTED,
         Rect2({CARD_X, bar_y}, {BAR_LENGTH, 34}), HAlign::left)
        ->set_name("NoSplit");
  } else {
    static constexpr std::array<std::string_view, 3> NAMES = {"Герой", "Щиты", "Спутники"};
    static constexpr std::array<std::string_view, 3> HINTS = {"Урон по здоровью вражеского героя",
                                                              "Поглотили щиты всех целей",
                                                              "Урон по здоровью спутников и призванных существ"};
    const std::array<Color, 3> colors = {HERO_PART, SHIELD_PART, UiKit::GOLD};
    int start = 0;
    // The names, hints, colours, parts and edges share one index: hero, shields, companions. A
    // non-empty split must therefore hold three parts.
    for (std::size_t i = 0; i < 3; ++i) {
      // A part without width gets no rectangle but keeps its legend. Edges of 300, 300, 450 draw
      // the first part from 0 to 300, skip the second and draw the third from 300 to 450.
      if (ends[i] > start) {
        auto segment = std::make_unique<engine::ColorRect>(colors[i]);
        segment->set_name("Segment" + std::to_string(i));
        segment->set_mouse_filter(MouseFilter::ignore);
        ResultLayout::place(*this, std::move(segment), Rect2({CARD_X + start, bar_y}, {double(ends[i] - start), 22}));
      }
      start = std::max(start, ends[i]);
      auto key = std::make_unique<engine::ColorRect>(colors[i]);
      key->set_mouse_filter(MouseFilter::ignore);
      ResultLayout::place(*this, std::move(key), Rect2({CARD_X + 270.0 * i, bar_y + 44}, {16, 16}));
      engine::Label* legend =
          text(std::string(NAMES[i]) + "   " + ResultFacts::amount(split[i]), 22, UiKit::TEXT,
               Rect2({CARD_X + 270.0 * i + 26, bar_y + 36}, {240, 30}), HAlign::left);
      legend->set_name("Legend" + std::to_string(i));
      legend->set_tooltip_text(std::string(HINTS[i]));
      // Replaces the ignore set by text(), so that the legend can receive the pointer for its
      // hint.
      legend->set_mouse_filter(MouseFilter::pass);
    }
  }
  build_healing(rival, CARD_X + 1000, CARD_Y);
}

void DuelDebrief::build_healing(const Value& rival, double x, double y) {
  const double restored = ResultFacts::restored_hp(rival);
  // Exactly -1 stands for no figure and drops the whole box; a healing of zero still gets one.
  if (restored == -1.0) return;
  auto box = std::make_unique<Control>("EnemyHealing");
  box->set_tooltip_text("Восстановлено здоровья у героя, включая возрождение. Без спутников.");
  box->set_mouse_filter(MouseFilter::pass);
  Control* shown = ResultLayout::place(*this, std::move(box), Rect2({x, y}, {420, 150}));
  auto frame = UiKit::panel(TEAL.with_alpha(0.06f), TEAL.with_alpha(0.7f), 12);
  frame->set_mouse_filter(MouseFilter::ignore);
  // From here on positions count from the corner of the box, not of the page, because `shown` is
  // the parent.
  ResultLayout::place(*shown, std::move(frame), Rect2({0, 0}, {420, 150}));
  ForgeArt::picture(*shown, "breath", Rect2({18, 30}, {90, 90}));
  auto caption = UiKit::label("Лечение врага", 22, UiKit::MUTED);
  caption->set_fit_to_width(true, SMALLEST_PX);
  ResultLayout::place(*shown, std::move(caption), Rect2({124, 28}, {280, 30}));
  std::string healed = "+";
  healed.append(ResultFacts::amount(restored));
  auto value = UiKit::display(healed, 40, TEAL);
  value->set_name("EnemyHealingValue");
  value->set_fit_to_width(true, SMALLEST_PX);
  ResultLayout::place(*shown, std::move(value), Rect2({124, 66}, {280, 52}));
}

}  // namespace velkor
