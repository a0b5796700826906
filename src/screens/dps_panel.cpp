/*
 * Builds the statistics panel's widgets from one kept battle summary. configure, set_summary,
 * on_enter_tree and the button handlers all end in rebuild(), which clears the panel and makes
 * every row anew. The builders append to one column, so the order of their calls is the order on
 * screen. They share `summary` and the view fields; _build_breakdown also corrects `_source_page`,
 * which is why the pager is built from inside it.
 */
#include "screens/dps_panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/text_format.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "run/player_profile.h"
#include "screens/dps_source_row.h"

namespace velkor {

namespace {

using engine::BoxContainer;
using engine::Button;
using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

// Rounds both numbers up, so a hero with a sliver of health left is not shown at zero: 0.3 of 1250
// reads "1 / 1250".
std::string numbers(double value, double max_value) {
  return std::to_string(static_cast<long long>(std::ceil(value))) + " / " +
         std::to_string(static_cast<long long>(std::ceil(max_value)));
}

// Takes the label over and hands it back set to fill its row's spare width, which pushes whatever
// is added after it to the right edge.
std::unique_ptr<engine::Label> expanding(std::unique_ptr<engine::Label> label) {
  label->set_h_size_flags(SizeFlags::expand_fill);
  return label;
}

// A small framed tag that keeps its text as written.
std::unique_ptr<engine::PanelContainer> status_tag(std::string_view text, Color accent) {
  auto tag = std::make_unique<engine::PanelContainer>("StatusBadge");
  tag->set_style_box_override("panel", UiKit::style(accent.with_alpha(0.1f), accent.with_alpha(0.42f), 6, 1, 6));
  tag->add_child(UiKit::label(text, 15, accent, HAlign::center));
  tag->set_v_size_flags(SizeFlags::shrink_center);
  return tag;
}

// The sources of a side that carry a part of `key`, largest first.
std::vector<const Value*> carrying(const Value& side, std::string_view key) {
  // The pointers lead into the side's own array, so the list is good only while `summary` stays
  // unchanged; _build_breakdown uses it up within one call.
  std::vector<const Value*> list;
  for (const Value& source : get_array(side, "sources")) {
    if (source.is_object() && get_real(source, key, 0.0) > 0.0) list.push_back(&source);
  }
  // Sources with equal values keep their summary order; an unstable sort could make rows trade
  // places between live rebuilds.
  std::stable_sort(list.begin(), list.end(), [key](const Value* a, const Value* b) {
    return get_real(*a, key, 0.0) > get_real(*b, key, 0.0);
  });
  return list;
}

std::shared_ptr<const Value> shared_row(const Value& side) { return std::make_shared<const Value>(side); }

}  // namespace

// The position in this table is the value of `_metric`, and DpsSourceRow picks its tints by the
// same order. `key` names both the side's total and the matching field in each source, so a change
// of order or key reaches beyond this table.
const std::array<DpsPanel::Metric, 3> DpsPanel::METRICS = {{
    {"damage", "Урон", UiKit::GOLD_2, "Урон по здоровью и щитам, включая спутников", "Нанесено", "Урона пока нет",
     "Урона не было"},
    {"healing", "Лечение", UiKit::GREEN, "Фактически восстановленное здоровье", "Восстановлено", "Лечения не было",
     "Лечения не было"},
    {"shield_absorbed", "Щиты", UiKit::BLUE, "Сколько урона поглотили ваши щиты", "Поглощено",
     "Щиты не поглотили урон", "Щиты не поглотили урон"},
}};

DpsPanel::DpsPanel() : engine::PanelContainer("DpsPanel") {}

void DpsPanel::configure(bool p_live, std::string_view p_title) {
  is_live = p_live;
  title_text = std::string(p_title);
  rebuild();
}

void DpsPanel::set_summary(const Value& p_summary) {
  summary = ResultFacts::display_report(p_summary);
  rebuild();
}

void DpsPanel::on_enter_tree() {
  engine::PanelContainer::on_enter_tree();
  rebuild();
}

std::string DpsPanel::share(double value, double total) {
  // Avoids a division by zero. Each share is rounded alone, so a column need not add up to 100:
  // three equal sources show 33% each, 99% together.
  if (total <= 0.0) return "—";
  return std::to_string(TextFormat::round_to_int(100.0 * value / total)) + "%";
}

int DpsPanel::_active_side() const {
  const int mine = static_cast<int>(get_int_in(summary, "my_side", 0, 1, 0));
  // `_other_side` is relative to the viewer: with `my_side` 1, the result is 1 when it is clear
  // and 0 when it is set.
  return _other_side ? 1 - mine : mine;
}

void DpsPanel::_apply_frame() {
  set_style_box_override("panel",
                         UiKit::with_shadow(UiKit::style(UiKit::PANEL, UiKit::GOLD.with_alpha(0.55f), 14, 1, 14)));
}

Button* DpsPanel::_act(Button& button) const {
  // A live rebuild can fall between press and release and replace the button under the pointer, so
  // a click that waits for the release could be lost. Call this before the button is moved into
  // its row.
  if (is_live) button.set_action_mode(Button::ActionMode::press);
  return &button;
}

void DpsPanel::rebuild() {
  // `_metric` is a public field and indexes METRICS further down without another check.
  _metric = std::clamp(_metric, 0, static_cast<int>(METRICS.size()) - 1);
  UiKit::clear_children(*this);
  _apply_frame();
  auto content = UiKit::vbox(8);
  content->set_name("Content");
  _build_header(*content);
  const Value& sides = get_array(summary, "sides");
  // The shown side and its rival are both read by index below, so two sides must exist. With
  // fewer, the panel keeps its frame and header, and the view choices stay as they were.
  if (sides.size() < 2) {
    content->add_child(UiKit::label("Симуляция ещё не началась.", 16, UiKit::MUTED));
    add_child(std::move(content));
    return;
  }
  const int index = _active_side();
  const Value& side = sides[static_cast<std::size_t>(index)];
  const Value& other = sides[static_cast<std::size_t>(1 - index)];
  _build_identity(*content, side);
  _build_health(*content, side, index);
  _build_rates(*content, side);
  _build_extras(*content, side, other);
  _build_tabs(*content);
  _build_breakdown(*content, side);
  content->add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.35f)));
  _build_rival_switch(*content, other);
  add_child(std::move(content));
}

void DpsPanel::_build_header(BoxContainer& content) const {
  auto row = UiKit::hbox(8);
  row->add_child(expanding(UiKit::label(title_text, 18, UiKit::GOLD_2)));
  auto badge = is_live ? UiKit::badge("В БОЮ", UiKit::GREEN) : UiKit::badge("ИТОГ", UiKit::MUTED);
  badge->set_name("ModeBadge");
  badge->set_v_size_flags(SizeFlags::shrink_center);
  row->add_child(std::move(badge));
  content.add_child(std::move(row));
  content.add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.55f)));
}

void DpsPanel::_build_identity(BoxContainer& content, const Value& side) const {
  auto row = UiKit::hbox(10);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(get_string(side, "hero_id", "ignis"), 52, true);
  row->add_child(std::move(icon));
  auto names = UiKit::vbox(2);
  names->set_h_size_flags(SizeFlags::expand_fill);
  names->set_v_size_flags(SizeFlags::shrink_center);
  auto name = UiKit::label("", 17);
  name->set_name("SideName");
  ProfileLabel::fit_label(*name, shared_row(side));
  names->add_child(std::move(name));
  auto hero = UiKit::label(get_string(side, "hero_name", "Герой"), 14, UiKit::MUTED);
  hero->set_clip_text(true);
  hero->set_ellipsis(true);
  names->add_child(std::move(hero));
  row->add_child(std::move(names));
  auto time = UiKit::vbox(0);
  time->set_v_size_flags(SizeFlags::shrink_center);
  time->add_child(UiKit::label(UiKit::fmt_time(get_real(summary, "duration", 0.0)), 18, UiKit::TEXT, HAlign::right));
  time->add_child(UiKit::label("Время", 12, UiKit::MUTED, HAlign::right));
  row->add_child(std::move(time));
  content.add_child(std::move(row));
  content.add_child(UiKit::rule());
}

void DpsPanel::_build_health(BoxContainer& content, const Value& side, int index) const {
  auto row = UiKit::hbox(10);
  auto block = UiKit::vbox(4);
  block->set_h_size_flags(SizeFlags::expand_fill);
  const double hp = get_real(side, "hero_hp", 0.0);
  // The default of 1 keeps the bar's range above zero when the field is missing: a side without
  // health data reads "0 / 1".
  const double max_hp = get_real(side, "hero_max_hp", 1.0);
  auto caption = UiKit::hbox(6);
  caption->add_child(expanding(UiKit::label("Здоровье", 14, UiKit::MUTED)));
  caption->add_child(UiKit::label(numbers(hp, max_hp), 14, UiKit::TEXT, HAlign::right));
  block->add_child(std::move(caption));
  block->add_child(UiKit::progress(hp, max_hp, 10, hp > 0.0 ? UiKit::GREEN : UiKit::RED));
  if (get_bool(side, "has_rituals", false)) {
    // Rounded down in the text, unlike health: a charge of 99.7 reads "99 / 100", so 100 appears
    // only when the ritual is fully charged.
    const double charge = get_real(side, "spell_charge", 0.0);
    auto ritual = UiKit::hbox(6);
    ritual->add_child(expanding(UiKit::label("Заряд ритуала", 14, UiKit::MUTED)));
    ritual->add_child(UiKit::label(std::to_string(static_cast<long long>(std::floor(charge))) + " / 100", 14,
                                   UiKit::BLUE, HAlign::right));
    block->add_child(std::move(ritual));
    block->add_child(UiKit::progress(charge, 100.0, 5, UiKit::BLUE));
  }
  row->add_child(std::move(block));
  bool good = get_bool(side, "alive", false);
  std::string_view state = good ? "В строю" : "Пал";
  // A finished duel is judged by its winner, not by who is alive. `index` is the side's place in
  // the summary, so the tag follows the side shown and not the viewer. A missing `winner_side`
  // reads as -1 and matches neither side.
  if (!is_live) {
    good = get_int(summary, "winner_side", -1) == index;
    state = good ? "Победа" : "Поражение";
  }
  row->add_child(status_tag(state, good ? UiKit::GREEN : UiKit::RED));
  content.add_child(std::move(row));
}

void DpsPanel::_build_rates(BoxContainer& content, const Value& side) const {
  auto row = UiKit::hbox(8);
  struct Rate {
    std::string_view caption;
    std::string_view total;
    std::string_view per_second;
    Color tint;
  };
  // `total` and `per_second` are field names in the side; the rates come ready from the summary
  // and are not worked out here from the duration.
  for (const Rate& rate : {Rate{"Урон  ", "damage", "dps", UiKit::GOLD_2}, Rate{"Лечение  ", "healing", "hps", UiKit::GREEN}}) {
    auto box = UiKit::panel(UiKit::PANEL_2, UiKit::LINE, 10, 8);
    box->set_h_size_flags(SizeFlags::expand_fill);
    auto lines = UiKit::vbox(2);
    lines->add_child(UiKit::label(std::string(rate.caption) + ResultFacts::amount(get_real(side, rate.total, 0.0)), 16,
                                  rate.tint));
    lines->add_child(
        UiKit::label(UiKit::fmt_float(get_real(side, rate.per_second, 0.0), 1) + " в секунду", 13, UiKit::MUTED));
    box->add_child(std::move(lines));
    row->add_child(std::move(box));
  }
  content.add_child(std::move(row));
}

void DpsPanel::_build_extras(BoxContainer& content, const Value& side, const Value& other) const {
  // Read from the rival, because the damage is stored as health lost by the hero who took it. The
  // line depends on the field being present, so a recorded zero is still shown.
  if (has_member(other, "hero_hp_loss")) {
    auto line = UiKit::label("По здоровью героя  " + ResultFacts::amount(get_real(other, "hero_hp_loss", 0.0)), 14,
                             UiKit::BLUE);
    line->set_tooltip_text("Урон по вражескому герою без щитов и спутников. Лечение не вычитается.");
    line->set_mouse_filter(Control::MouseFilter::pass);
    content.add_child(std::move(line));
  }
  if (is_live) return;
  if (const std::string timing = ResultFacts::ultimate_time(side); !timing.empty()) {
    auto line = UiKit::label(timing, 14, UiKit::TEXT, HAlign::left, true);
    line->set_tooltip_text(ResultFacts::explanation(side));
    line->set_mouse_filter(Control::MouseFilter::pass);
    content.add_child(std::move(line));
  }
  if (const double poison = get_real(side, "poison_damage", 0.0); poison > 0.0) {
    content.add_child(UiKit::label("Из общего урона яд нанёс " + ResultFacts::amount(poison), 14, UiKit::GREEN));
  }
}

void DpsPanel::_build_tabs(BoxContainer& content) {
  auto row = UiKit::hbox(6);
  for (int i = 0; i < static_cast<int>(METRICS.size()); ++i) {
    const Metric& metric = METRICS[static_cast<std::size_t>(i)];
    auto tab = UiKit::button(metric.tab, metric.tint, 38, 15, i == _metric);
    tab->set_name(std::string("Tab").append(metric.key));
    tab->set_h_size_flags(SizeFlags::expand_fill);
    tab->set_tooltip_text(std::string(metric.hover));
    // `i` is captured by value, as the loop is over when the tab is pressed. The page returns to
    // the first because another measure has its own list of sources. rebuild() comes last: it
    // frees this tab, so nothing captured may be read after it.
    tab->pressed.connect(*this, [this, i] {
      _metric = i;
      _source_page = 0;
      rebuild();
    });
    _act(*tab);
    row->add_child(std::move(tab));
  }
  content.add_child(std::move(row));
}

void DpsPanel::_build_breakdown(BoxContainer& content, const Value& side) {
  const Metric& metric = METRICS[static_cast<std::size_t>(_metric)];
  const std::vector<const Value*> list = carrying(side, metric.key);
  // This is the side's own total, not the sum of the listed sources, so the shares can fall short
  // of 100% when the sources do not account for all of it.
  const double total = get_real(side, metric.key, 0.0);

  auto heading = UiKit::hbox(6);
  heading->add_child(expanding(
      UiKit::label(std::string(metric.heading) + "   " + ResultFacts::amount(total), 15, metric.tint)));
  heading->add_child(UiKit::label("ДОЛЯ", 12, UiKit::MUTED, HAlign::right));
  content.add_child(std::move(heading));

  // The same flag adds the charge rows in _build_health; such a side lists one source fewer per
  // page.
  const int size = get_bool(side, "has_rituals", false) ? RITUAL_PAGE_ROWS : PAGE_ROWS;
  const int count = static_cast<int>(list.size());
  // Rounds up: 13 sources at 6 a page give (13 + 5) / 6 = 3 pages, and an empty list gives 0. The
  // page is clamped on each build because the list may have become shorter; std::max keeps the
  // upper bound from being -1, since std::clamp needs its bounds in order.
  const int pages = (count + size - 1) / size;
  _source_page = std::clamp(_source_page, 0, std::max(0, pages - 1));
  if (list.empty()) {
    // Tells a true zero from a gap in the data. A field that is present and not positive means
    // nothing was done; a missing field, or a positive total without sources, is reported as a
    // breakdown that was not recorded.
    const bool nothing = total <= 0.0 && has_member(side, metric.key);
    const std::string_view text = !nothing ? std::string_view("Разбивка не записана")
                                  : is_live ? metric.none_live
                                            : metric.none_final;
    auto line = UiKit::label(text, 15, UiKit::MUTED, HAlign::center);
    line->set_name("BreakdownEmpty");
    content.add_child(std::move(line));
    return;
  }
  auto rows = UiKit::vbox(6);
  rows->set_name("Breakdown");
  const int end = std::min(count, (_source_page + 1) * size);
  for (int i = _source_page * size; i < end; ++i) {
    const Value& source = *list[static_cast<std::size_t>(i)];
    rows->add_child(DpsSourceRow::make(source, _metric, get_real(source, metric.key, 0.0), total));
  }
  content.add_child(std::move(rows));
  if (pages > 1) _build_pager(content, pages);
}

void DpsPanel::_build_pager(BoxContainer& content, int pages) {
  auto row = UiKit::hbox(10);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  // Each button fixes its target page now, from the page _build_breakdown has already clamped. On
  // the first page the previous target is -1, and on the last the next one equals `pages`; either
  // is disabled. If the list shrinks before a press, the clamp in the next build corrects the
  // page.
  auto step_button = [this, pages](std::string_view text, int step) {
    auto button = UiKit::quiet_button(text, UiKit::GOLD, 32, 16);
    button->set_name(step < 0 ? "PagePrevious" : "PageNext");
    const int target = _source_page + step;
    button->set_disabled(target < 0 || target >= pages);
    button->pressed.connect(*this, [this, target] {
      _source_page = target;
      rebuild();
    });
    _act(*button);
    return button;
  };
  row->add_child(step_button("‹", -1));
  auto label = UiKit::label(std::to_string(_source_page + 1) + " / " + std::to_string(pages), 14, UiKit::MUTED,
                            HAlign::center);
  label->set_name("PageLabel");
  row->add_child(std::move(label));
  row->add_child(step_button("›", 1));
  content.add_child(std::move(row));
}

void DpsPanel::_build_rival_switch(BoxContainer& content, const Value& other) {
  const std::string name = PlayerProfile::display_name(other);
  auto button = UiKit::quiet_button("", UiKit::GOLD, 64, 14);
  button->set_name("RivalSwitch");
  button->set_tooltip_text("Показать статистику   ·   " + name + "   ·   " + get_string(other, "hero_name", ""));
  auto inside = UiKit::hbox(10);
  inside->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  // Insets the row from the button's edges by 10 left, 6 top, 12 right and 6 bottom; the negative
  // values count back from the right and bottom.
  inside->set_offsets(10, 6, -12, -6);
  // The row, its text column and the labels ignore the mouse, so that a press on them reaches the
  // button that holds them.
  inside->set_mouse_filter(Control::MouseFilter::ignore);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(get_string(other, "hero_id", "ignis"), 46, true);
  inside->add_child(std::move(icon));
  auto lines = UiKit::vbox(2);
  lines->set_h_size_flags(SizeFlags::expand_fill);
  lines->set_v_size_flags(SizeFlags::shrink_center);
  lines->set_mouse_filter(Control::MouseFilter::ignore);
  auto shown = UiKit::label("", 15);
  shown->set_name("RivalName");
  ProfileLabel::fit_label(*shown, shared_row(other), "", false);
  shown->set_mouse_filter(Control::MouseFilter::ignore);
  lines->add_child(std::move(shown));
  auto numbers_line = UiKit::label("Урон " + ResultFacts::amount(get_real(other, "damage", 0.0)) + "   ·   " +
                                       UiKit::fmt_float(get_real(other, "dps", 0.0), 1) + " в сек.",
                                   13, UiKit::MUTED);
  numbers_line->set_mouse_filter(Control::MouseFilter::ignore);
  lines->add_child(std::move(numbers_line));
  inside->add_child(std::move(lines));
  auto arrow = UiKit::label("›", 30, UiKit::GOLD, HAlign::right);
  arrow->set_mouse_filter(Control::MouseFilter::ignore);
  arrow->set_v_size_flags(SizeFlags::shrink_center);
  inside->add_child(std::move(arrow));
  button->add_child(std::move(inside));
  // Keeps `_metric`, so the same measure can be compared across both sides; the page is reset
  // because the rival has its own sources.
  button->pressed.connect(*this, [this] {
    _other_side = !_other_side;
    _source_page = 0;
    rebuild();
  });
  _act(*button);
  content.add_child(std::move(button));
}

}  // namespace velkor
