// Building the hero select screen, selection, the sheet and confirmation.
#include "screens/hero_select_screen.h"

#include "shop/quick_hover.h"

#include <algorithm>
#include <cstdio>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "core/value.h"
#include "engine/box_container.h"
#include "engine/grid_container.h"
#include "engine/scroll_container.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_scroll_card.h"
#include "screens/hero_styles.h"

namespace velkor {

using engine::Control;
using engine::SizeFlags;
using engine::Vec2;

// The screen builds its whole node tree once, when it has both a session and a place in the tree,
// and afterwards only updates it. Builder methods return owned nodes while storing raw pointers to
// the parts that later code changes, so the tree owns the widgets and the members merely refer to
// them. Grid taps, filters and style picks all end in select(), which moves the card highlight,
// rebuilds the sheet and emits selection_changed. Confirming disables the button and emits
// hero_confirmed; acting on it is left to the listener.
HeroSelectScreen::HeroSelectScreen(HeroFigureLink* figures) : Control("HeroSelectScreen"), _figures(figures) {}

HeroSelectScreen::~HeroSelectScreen() = default;

void HeroSelectScreen::setup(GameSession& p_session) {
  session = &p_session;
  // Setup and entering the tree may come in either order; whichever happens second gets past the
  // guards in enter_display.
  if (is_inside_tree()) enter_display();
}

void HeroSelectScreen::on_enter_tree() {
  Control::on_enter_tree();
  enter_display();
}

void HeroSelectScreen::enter_display() {
  // _confirm doubles as the "already built" mark, so leaving and entering the tree again does not
  // build a second set of widgets.
  if (session == nullptr || _confirm != nullptr) return;
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process_unhandled_input(true);
  set_process_input(true);
  AudioFX::play_music("menu");
  build();
}

// Dereferences session unchecked, so it may be called only after setup().
const std::vector<std::string>& HeroSelectScreen::blocked() const { return session->blocked_schools; }

void HeroSelectScreen::build() {
  // Read before any builder runs, because card sizes, column count, sheet width and the advice
  // button depend on it.
  _touch = ShopTouch::active();
  if (!GameDatabase::has_hero(selected_hero_id)) {
    // Online the id comes from the server: never read a missing record.
    std::fprintf(stderr, "velkor: hero select: unknown hero \"%s\", showing ignis\n", selected_hero_id.c_str());
    selected_hero_id = "ignis";
  }
  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("hero_select", UiKit::GOLD);
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(backdrop));

  auto column = UiKit::vbox(10);
  column->add_child(header());
  column->add_child(UiKit::rule(UiKit::GOLD));
  column->add_child(styles_row());
  column->add_child(body());
  auto framed = UiKit::full_margin(std::move(column), 20);
  framed->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(framed));

  // Added after the framed column, because it is laid over the sheet and needs _sheet_area, which
  // body() creates. It is a child of the screen and not of the sheet area, so render_sheet can
  // clear that area without destroying it.
  auto summary = std::make_unique<HeroPickHint>();
  summary->set_name("HeroSummary");
  summary->transient = true;
  summary->blocked = blocked();
  summary->selected = selected_hero_id;
  _summary = add_child(std::move(summary));
  _sheet_area->resized.connect(*this, [this] { place_summary(); });
  // Must precede add_cards, which registers each card with _notes without a null check.
  _setup_notes();

  add_cards();
  // Needs the finished cards. Filter 0 shows every hero, so a selected hero that has a card stays
  // selected.
  _apply_filter(0);
  // Called directly because select() returns early for the hero that is already selected and so
  // would not draw the first sheet.
  render_sheet();
  _toggle_styles(opens_in_styles());
  scroll_selected_into_view();
}

std::unique_ptr<Control> HeroSelectScreen::header() {
  auto row = UiKit::hbox(12);
  auto heading = UiKit::display("Выберите героя", 34);
  heading->set_name("Heading");
  _heading = row->add_child(std::move(heading));
  auto count = UiKit::label("", 16, UiKit::MUTED);
  count->set_name("CountLabel");
  _count = row->add_child(std::move(count));
  auto hint = UiKit::label("", 15, UiKit::GOLD_2);
  hint->set_name("StyleHint");
  hint->set_h_size_flags(SizeFlags::expand_fill);
  hint->set_clip_text(true);
  _style_hint = row->add_child(std::move(hint));
  row->add_child(UiKit::hsep_spacer());
  for (int i = 0; i < static_cast<int>(FILTERS.size()); ++i) {
    auto button = UiKit::button(FILTERS[static_cast<std::size_t>(i)], UiKit::GOLD, 38, 14);
    button->set_name("Filter" + std::to_string(i));
    // The index is captured by value; a reference to the loop variable would dangle by the time
    // the chip is pressed.
    button->pressed.connect(*this, [this, i] { _apply_filter(i); });
    _filters[static_cast<std::size_t>(i)] = row->add_child(std::move(button));
  }
  auto toggle = UiKit::button("Три стиля", UiKit::GOLD, 38, 14);
  toggle->set_name("StylesToggle");
  toggle->pressed.connect(*this, [this] { _toggle_styles(!_styles_open); });
  _toggle = row->add_child(std::move(toggle));
  auto back = UiKit::quiet_button("Назад");
  back->set_name("Back");
  back->pressed.connect(*this, [this] { back_requested.emit(); });
  row->add_child(std::move(back));
  return row;
}

std::unique_ptr<Control> HeroSelectScreen::styles_row() {
  auto row = UiKit::hbox(16);
  row->set_name("StylesRow");
  row->set_v_size_flags(SizeFlags::expand_fill);
  auto styles = std::make_unique<HeroStyles>();
  styles->setup(true);
  styles->set_h_size_flags(SizeFlags::expand_fill);
  styles->picked.connect(*this, [this](const std::string& id) { _style_pick(id); });
  _styles = row->add_child(std::move(styles));
  auto info = std::make_unique<HeroPickHint>();
  info->set_name("StyleInfo");
  info->set_custom_minimum_size(Vec2(420, 0));
  info->blocked = blocked();
  _style_info = row->add_child(std::move(info));
  // Style cards are matched to hero ids by position, so cards() and IDS must keep the same order.
  // An empty slot is skipped.
  for (std::size_t i = 0; i < HeroStyles::IDS.size(); ++i) {
    if (_styles->cards()[i] != nullptr) _style_info->bind(*_styles->cards()[i], HeroStyles::IDS[i]);
  }
  // Taken before the row is handed to its parent. Moving the unique_ptr transfers ownership but
  // leaves the node at the same address, so the pointer stays valid.
  _styles_row = row.get();
  row->hide();
  return row;
}

std::unique_ptr<Control> HeroSelectScreen::body() {
  auto row = UiKit::hbox(18);
  row->set_v_size_flags(SizeFlags::expand_fill);
  _body = row.get();
  auto left = UiKit::vbox(10);
  left->set_h_size_flags(SizeFlags::expand_fill);
  left->add_child(grid());
  // _aid exists only in team mode. A non-null _aid is later the signal for shorter cards in
  // add_cards and for the bond text in render_sheet.
  if (has_team()) {
    auto aid = UiKit::label("", 15, UiKit::GREEN);
    aid->set_name("AidLine");
    aid->set_clip_text(true);
    _aid = left->add_child(std::move(aid));
  }
  left->add_child(school_strip());
  row->add_child(std::move(left));

  auto right = UiKit::vbox(10);
  right->set_custom_minimum_size(Vec2(_touch ? 420 : 560, 0));
  auto sheet = std::make_unique<Control>("SheetArea");
  sheet->set_v_size_flags(SizeFlags::expand_fill);
  // Holds just the replaceable sheet. The confirm button sits beside it in the column, so it
  // survives redraws and stays visible when the styles view hides the sheet.
  _sheet_area = right->add_child(std::move(sheet));
  auto confirm = UiKit::wood_button("Выбрать", 72, 24);
  confirm->set_name("Confirm");
  ShopTouch::bind(*confirm, [this] { _confirm_selection(); });
  _confirm = right->add_child(std::move(confirm));
  row->add_child(std::move(right));
  return row;
}

std::unique_ptr<Control> HeroSelectScreen::grid() {
  auto scroll = std::make_unique<engine::ScrollContainer>();
  scroll->set_name("HeroScroll");
  scroll->set_v_size_flags(SizeFlags::expand_fill);
  scroll->set_follow_focus(true);
  auto cards = std::make_unique<engine::GridContainer>();
  cards->set_name("HeroGrid");
  cards->set_columns(_touch ? 6 : 4);
  cards->set_h_size_flags(SizeFlags::expand_fill);
  _grid = scroll->add_child(std::move(cards));
  _scroll = scroll.get();
  return scroll;
}

void HeroSelectScreen::add_cards() {
  for (std::string_view hero : GameDatabase::HERO_ORDER) {
    auto card = std::make_unique<HeroScrollCard>();
    card->compact = _touch;
    card->configure(hero, hero == selected_hero_id, blocked());
    card->set_name("Card_" + std::string(hero));
    card->set_tooltip_text("");
    card->set_focus_mode(FocusMode::all);
    if (_touch) {
      // The aid line takes height from the grid, so cards shrink to make up for it: 193 to 180 on
      // touch, 248 to 233 otherwise. Touch cards have a fixed minimum width, while the others
      // start at 0 and share the column width by expanding.
      card->set_custom_minimum_size(Vec2(TOUCH_CARD.x, _aid != nullptr ? TOUCH_CARD_HEIGHT_WITH_AID : TOUCH_CARD.y));
    } else {
      card->set_custom_minimum_size(Vec2(0, _aid != nullptr ? CARD_HEIGHT_WITH_AID : CARD_HEIGHT));
      card->set_h_size_flags(SizeFlags::expand_fill);
    }
    _summary->bind(*card, hero);
    _notes->hero(*card, hero);
    // The callback owns this copy of the id, so it does not depend on the loop's view.
    const std::string id(hero);
    // A tap, or Enter on the focused card.
    ShopTouch::bind(*card, [this, id] { _grid_pick(id); });
    _cards[id] = _grid->add_child(std::move(card));
  }
}

// The stored preference for styles is required but not enough: the selected hero must also be a
// starter or the player must be in training. Otherwise the grid opens, where the selected hero can
// be seen.
bool HeroSelectScreen::opens_in_styles() const {
  if (!HeroStyles::prefer_styles()) return false;
  const bool starter = std::find(HeroStyles::IDS.begin(), HeroStyles::IDS.end(), selected_hero_id) !=
                       HeroStyles::IDS.end();
  return starter || get_bool(session->get_player().extra, "training", false);
}

bool HeroSelectScreen::has_team() const { return has_member(session->get_player().extra, "team"); }

void HeroSelectScreen::_grid_pick(const std::string& id) {
  _summary->reset();
  AudioFX::play_ui_click();
  select(id);
}

// Does nothing for the current hero or an id without a card, so selection_changed fires only on a
// real change.
void HeroSelectScreen::select(std::string_view id) {
  if (id == selected_hero_id) return;
  auto found = _cards.find(std::string(id));
  if (found == _cards.end()) return;
  // The old card is looked up through selected_hero_id, so it must lose its highlight before the
  // id is overwritten.
  if (auto old = _cards.find(selected_hero_id); old != _cards.end()) old->second->set_selected(false);
  selected_hero_id = std::string(id);
  if (!_summary->transient) _summary->select(selected_hero_id, blocked());
  found->second->set_selected(true);
  render_sheet();
  // Emitted once the id, highlight and sheet agree, so listeners read a consistent screen.
  selection_changed.emit();
  scroll_selected_into_view();
}

// Rebuilds the sheet from scratch for selected_hero_id, so the buttons and figure inside it are
// new nodes and have to be connected again on every call. The sheet may lack any of them, hence
// the null checks.
void HeroSelectScreen::render_sheet() {
  UiKit::clear_children(*_sheet_area);
  auto sheet = HeroScrollCard::make_sheet(selected_hero_id, 1, blocked(), true, _figures);
  sheet->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  if (_notes) _notes->reset();
  if (auto* button = sheet->find_child_as<engine::Button>("BranchPreview")) {
    button->pressed.connect(*this, [this] { _show_branch(); });
  }
  if (auto* figure = sheet->find_child_as<Control>("HeroFigure", true)) {
    _notes->hero(*figure, selected_hero_id, "Нажмите на героя, чтобы увидеть атаку");
  }
  if (auto* button = sheet->find_child_as<engine::Button>("ProfilePreview")) {
    button->pressed.connect(*this, [this] { _show_profile(1); });
  }
  _sheet_area->add_child(std::move(sheet));
  // Replaces the whole label, including a countdown written by the online owner. Until the owner
  // writes it again, _profile_time finds no time in it.
  _confirm->set_text("Выбрать   ·   " + GameDatabase::hero(selected_hero_id).name);
  _confirm->set_tooltip_text("Подтвердите выбор");
  if (_aid != nullptr) {
    const TeamBond* bond = TeamSim::bond(selected_hero_id);
    // A hero without a bond gets an empty line, not a hidden one, so the layout does not jump
    // between heroes.
    _aid->set_text(bond == nullptr ? std::string()
                                   : "Помощь команде   ·   " + std::string(bond->name) + "   —   " +
                                         std::string(bond->text));
  }
  // The previous fade is stopped first; on quick hero changes two tweens would otherwise drive the
  // same modulate value.
  if (_fade) _fade->stop();
  _fade.reset();
  if (AudioFX::reduced_effects()) {
    // Full opacity is set explicitly, since a fade stopped halfway can leave the area partly
    // transparent.
    _sheet_area->set_modulate(engine::Color(1, 1, 1, 1));
    return;
  }
  _sheet_area->set_modulate(engine::Color(1, 1, 1, 0.75f));
  _fade = _sheet_area->create_tween();
  _fade->tween_property(*_sheet_area, &Control::modulate, &Control::set_modulate, engine::Color(1, 1, 1, 1),
                        SHEET_FADE);
}

// Converts the sheet area's global position into the screen's own coordinates, because the summary
// is the screen's child. The foot of 84 stays uncovered: an area 600 high gives a summary of 516,
// and one 50 high gives 0 instead of a negative size.
void HeroSelectScreen::place_summary() {
  const engine::Rect2 area = _sheet_area->global_rect();
  _summary->set_position(area.position - global_rect().position);
  _summary->set_size(Vec2(area.size.x, std::max(0.0, area.size.y - OVERLAY_FOOT)));
}

void HeroSelectScreen::scroll_selected_into_view() {
  // Deferred so that pending visibility and layout changes come first. The hero is looked up when
  // the callback runs, so after several quick changes it scrolls to the latest one; a hidden grid
  // or card is left alone.
  call_deferred([this] {
    auto found = _cards.find(selected_hero_id);
    if (found == _cards.end() || !_scroll->is_visible_in_tree() || !found->second->is_visible()) return;
    _scroll->ensure_control_visible(*found->second);
  });
}

void HeroSelectScreen::_confirm_selection() {
  if (_confirm->is_disabled() || _popup_open()) return;
  // Disabled before the signal goes out, so a second press cannot confirm twice. Nothing in this
  // method enables it again.
  _confirm->set_disabled(true);
  HeroStyles::remember_choice(_styles_open);
  AudioFX::play_sfx("start", -5.0);
  hero_confirmed.emit(selected_hero_id);
}

}  // namespace velkor
