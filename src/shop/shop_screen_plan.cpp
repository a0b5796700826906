/*
 * Builds and refills the shop's plan panel: a heading with its effect, a row of school blocks with
 * segment bars, a rule line, a next-step hint and a button into the combos guide. _build_plan
 * creates the widgets and stores pointers to them, so it has to run before _refresh_plan, which
 * writes through those pointers unchecked. _refresh_plan takes a plan from the advice port and
 * either draws one block per school or hands over to _free_plan for the neutral text. While
 * drawing, the blocks also record in `_next_segments` which bar segment a further point in a
 * school would fill.
 */
#include <algorithm>
#include <memory>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/school_sigil.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/shop_text.h"

namespace velkor {

using engine::BoxContainer;
using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Label;
using engine::NodeRef;
using engine::SizeFlags;
using engine::Vec2;

namespace {

constexpr Color EMPTY_SEGMENT = Color::hex(0x69564bff);
constexpr std::string_view DAWN = "dawn";
// Stands in for the recipe's own description on the panel; the full `combo.desc` moves to the
// tooltip.
constexpr std::string_view DAWN_SHORT = "Разбит щит — +16 брони на 3 с. С 30 с ульта бьёт по HP за урон в щит цели.";

// These recipes fix how points are split but not which schools take them, so a block without
// points may have no definite school yet.
bool is_formation(std::string_view id) { return id == "balance" || id == "prism" || id == "mastery"; }

// Any id without its own line falls through to the 4 + 2 text, so a recipe of another shape needs
// a branch here.
std::string shape_rule(std::string_view id) {
  if (id == "balance") return "3 + 3   ·   любые две школы";
  if (id == "prism") return "2 + 2 + 2   ·   любые три школы";
  if (id == "mastery") return "6 очков одной школы";
  return "4 + 2 очка школ   ·   можно наоборот";
}

Color school_light(std::string_view school) {
  return UiKit::school_light_tint(school, UiKit::GOLD);
}

Color school_main(std::string_view school) {
  return UiKit::school_tint(school, UiKit::GOLD);
}

}  // namespace

void ShopScreen::_build_plan() {
  auto panel = _tavern_panel(9, 0.93);
  panel->set_name("BuildPlan");
  auto row = UiKit::hbox(16);

  auto info = UiKit::vbox(2);
  info->set_custom_minimum_size(Vec2(452, 0));
  info->set_alignment(BoxContainer::Alignment::center);
  // The tree owns the label once it is added; the member is a plain pointer that is good only as
  // long as the panel lives.
  _plan_head = info->add_child(UiKit::display("", 24, UiKit::GOLD_2));
  _plan_head->set_name("PlanHead");
  _plan_effect = info->add_child(UiKit::label("", 18, UiKit::TEXT, HAlign::left, true));
  _plan_effect->set_name("PlanEffect");
  row->add_child(std::move(info));

  auto middle = UiKit::vbox(6);
  middle->set_custom_minimum_size(Vec2(438, 0));
  middle->set_alignment(BoxContainer::Alignment::center);
  _plan_progress = middle->add_child(UiKit::hbox(12));
  _plan_progress->set_name("PlanProgress");
  _plan_progress->set_alignment(BoxContainer::Alignment::center);
  _plan_rule = middle->add_child(UiKit::label("", 19, UiKit::MUTED, HAlign::center));
  _plan_rule->set_name("PlanRule");
  row->add_child(std::move(middle));

  auto next = UiKit::label("", 21, UiKit::GREEN, HAlign::center, true);
  next->set_name("PlanNext");
  // The side columns ask for at least 452 and 438, and this label stretches over whatever width
  // they and the button leave.
  next->set_h_size_flags(SizeFlags::expand_fill);
  _plan_next = row->add_child(std::move(next));

  _plan_change = _command(*row, "Сменить цель  ›", [this] { _open_guide("combos"); }, UiKit::GOLD, 54);
  _plan_change->set_name("PlanChange");
  panel->add_child(std::move(row));
  _place(std::move(panel), CENTER_X, 606, CENTER_W, 104);
}

// Chooses the plan both views steer by, and shows it. It runs before the
// offer row, the owned cards, the side column and the large-card view, which
// read `_plan` and `_next_segments`.
void ShopScreen::_refresh_plan(const Participant& player) {
  // Cleared before the early return below, because the old entries refer to segments that
  // clear_children is about to remove.
  _next_segments.clear();
  // Undoes what the dawn branch sets, so its tooltip and pointer handling do not linger on the
  // next recipe.
  _plan_effect->set_tooltip_text("");
  _plan_effect->set_mouse_filter(MouseFilter::ignore);
  const SchoolCounts counts = GameSession::school_counts(player);
  const std::string current = GameDatabase::active_recipe(player.build, counts, player.recipe.value_or(""));
  // Read before `_plan` is reset, since the advice port is told which plan was on show last time.
  const std::string previous = _plan.id;
  _plan = {};
  if (const auto& advice = ShopServices::get().shop_advice) {
    _plan = advice->plan(*session, _pin, previous);
  } else {
    ShopServices::missing("ShopAdvicePort");
  }
  UiKit::clear_children(*_plan_progress);
  // With hints off, a suggestion alone is not enough to fill the panel: the player must have
  // pinned a goal or have a recipe active. With hints on, any non-empty plan is shown.
  if (_plan.empty() || (!_show_hints && _pin.empty() && current.empty())) {
    // Emptied again even if the port returned a plan, so later readers of `_plan` agree with the
    // neutral panel.
    _plan = {};
    _free_plan();
    return;
  }

  std::string state = _plan.pinned ? "Ваша цель" : "Вариант";
  // The active recipe outranks completion, and completion outranks the pinned or suggested
  // wording. A pinned plan with `needed` at 0 that is not the active one reads "Собрано".
  if (!current.empty() && _plan.id == current) {
    state = "В бою";
  } else if (_plan.needed == 0) {
    state = "Собрано";
  }
  const CombinationRecord& combo = GameDatabase::recipe_info(_plan.id);
  _plan_head->set_text(state + "   ·   " + combo.name);
  if (_plan.id == DAWN) {
    _plan_effect->set_text(std::string(DAWN_SHORT));
    _plan_effect->set_tooltip_text(combo.desc);
    // The label has to receive the pointer for its tooltip to appear.
    _plan_effect->set_mouse_filter(MouseFilter::stop);
  } else {
    _plan_effect->set_text(combo.desc);
  }

  std::string change = _plan.pinned ? "Сменить цель  ›" : "Выбрать цель  ›";
  if (_plan.needed == 0) {
    change = GameDatabase::available_recipes(player.build).size() > 1 ? "Сменить бонус  ›" : "Сочетания  ›";
  }
  _plan_change->set_text(change);
  if (const auto& advice = ShopServices::get().shop_advice) _plan_next->set_text(advice->next_step(*session, _plan));

  // The shape rule, unless a fallback or an open last point says more.
  std::string rule = shape_rule(_plan.id);
  if (_plan.fallback) rule = "Ваша цель недоступна   ·   другой вариант";
  // Tested last so that it wins when both `fallback` and `either` are set.
  if (_plan.either) rule = "Ещё одно очко любой из двух школ";
  _plan_rule->set_text(rule);

  const bool compact = _plan.pair.size() == 3;
  _plan_progress->set_separation(compact ? 7 : 12);
  // Shared by all the blocks of this pass; the first open block puts its next free segment here.
  NodeRef<Control> open_segment;
  for (std::size_t i = 0; i < _plan.pair.size(); ++i) {
    if (i > 0) {
      _plan_progress->add_child(UiKit::label(_plan.either ? "или" : "+", compact ? 19 : 21, UiKit::GOLD));
    }
    _add_plan_block(_plan.pair[i], static_cast<int>(i), counts, open_segment);
  }
  if (!open_segment) return;
  // Useful schools without a segment of their own all point at the shared open one. If one block
  // belongs to school A and the other is open, a useful B and C both map to the open block's first
  // segment, while A keeps its own entry.
  for (const std::string& school : _plan.useful) {
    if (!_next_segments.contains(school)) _next_segments.emplace(school, open_segment);
  }
}

// Sets only the texts. It relies on _refresh_plan having removed the blocks and reset the effect
// tooltip beforehand.
void ShopScreen::_free_plan() {
  _plan_head->set_text("Свободная сборка");
  _plan_effect->set_text("Можно играть без сочетания. Два очка одной школы уже дают бонус.");
  _plan_rule->set_text("Сочетания    ·    4 + 2      3 + 3      2 + 2 + 2      6");
  _plan_next->set_text(_show_hints ? "Улучшайте свои навыки за монеты" : "");
  _plan_change->set_text("Все сочетания  ›");
}

// One school's block: sigil, "name  n/required" and a bar of `required`
// segments. An open block stands for a formation's school not settled yet.
void ShopScreen::_add_plan_block(const std::string& school, int index, const SchoolCounts& counts,
                                 NodeRef<Control>& open_segment) {
  const bool compact = _plan.pair.size() == 3;
  // With `either` set, both schools are measured against 4, so one with 3 points reads "3/4" and
  // its fourth segment is next. An index beyond `targets` gives 0 and a bar without segments.
  const int required = _plan.either ? 4 : (index < static_cast<int>(_plan.targets.size()) ? _plan.targets[index] : 0);
  const int n = counts.of(school);
  // One remaining useful school settles the choice, so the block then shows that school by name
  // even at 0 points.
  const bool open = n == 0 && is_formation(_plan.id) && _plan.useful.size() > 1;

  auto block = UiKit::hbox(8);
  block->set_name("PlanBlock");
  block->set_h_size_flags(SizeFlags::expand_fill);
  if (!compact && !open) {
    auto sigil = std::make_unique<SchoolSigil>();
    sigil->configure(school, 39, true);
    sigil->set_custom_minimum_size(Vec2(39, 39));
    block->add_child(std::move(sigil));
  }
  auto column = UiKit::vbox(4);
  column->set_h_size_flags(SizeFlags::expand_fill);
  column->set_v_size_flags(SizeFlags::shrink_center);
  std::string name = GameDatabase::school_name(school);
  if (open) name = _plan.id == "mastery" ? "Любая школа" : ShopText::fill("Школа %d", {ShopText::number(index + 1)});
  // Surplus points are capped in the text: 5 points against 4 read "4/4".
  name += ShopText::fill("  %d/%d", {ShopText::number(std::min(n, required)), ShopText::number(required)});
  auto label = UiKit::label(name, compact ? 17 : 20, open ? UiKit::MUTED : school_light(school),
                            compact || open ? HAlign::center : HAlign::left);
  label->set_name("PlanLabel");
  column->add_child(std::move(label));

  auto bar = UiKit::hbox(4);
  bar->set_name("PlanBar");
  for (int k = 0; k < required; ++k) {
    auto segment = std::make_unique<engine::ColorRect>(k < n ? school_main(school) : EMPTY_SEGMENT);
    segment->set_custom_minimum_size(Vec2(0, 8));
    segment->set_h_size_flags(SizeFlags::expand_fill);
    Control* made = bar->add_child(std::move(segment));
    // The segment at index n is the first empty one. With 2 points of 4, segments 0 and 1 are
    // coloured, 2 is recorded as next and 3 is plain. A full bar has no such index and records
    // nothing.
    if (k != n) continue;
    if (!open) {
      _next_segments[school] = NodeRef<Control>(made);
    } else if (!open_segment) {
      open_segment = NodeRef<Control>(made);
    }
  }
  column->add_child(std::move(bar));
  block->add_child(std::move(column));
  _plan_progress->add_child(std::move(block));
}

}  // namespace velkor
