#include <algorithm>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/font.h"
#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/market_schools.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Panel;
using engine::Vec2;

namespace {

constexpr Color LINE_INK = Color::hex(0xeedec9ff);
constexpr Color SHOWN_INK = Color::hex(0xffebc9ff);
constexpr engine::Rect2 LINGER_AREA = {803.0, 209.0, 1090.0, 577.0};

std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

double text_width(const Label& label, std::string_view text, int px) {
  const auto font = label.theme_font();
  return font ? font->width(text, px) : 0.0;
}

}  // namespace

void LargeCards::set_detail(engine::Node& widget, std::string heading_text, std::string note, std::string extra) {
  widget.set_meta(DETAIL, Value::array({std::move(heading_text), std::move(note), std::move(extra)}));
}

Control* LargeCards::detailed(Control* widget) {
  for (engine::Node* node = widget; node != nullptr; node = node->parent()) {
    if (node->has_meta(DETAIL)) return dynamic_cast<Control*>(node);
  }
  return nullptr;
}

void LargeCards::_details(Control& widget, const std::string& id, int slot) {
  if (!GameDatabase::has_skill(id)) return;
  const TournamentSeat& p = session->get_player();
  const SkillRecord& card = GameDatabase::skill(id);
  const auto owned = std::find_if(p.build.begin(), p.build.end(), [&](const BuildEntry& e) { return e.id == id; });
  const int star = owned != p.build.end() ? owned->star : 1;
  const std::string school_name = GameDatabase::school_name(card.school);
  std::string heading_text =
      card.name + "   ·   " + school_name + "   ·   " + std::string(GameDatabase::rarity_name(card.rarity));
  widget.set_meta("skill", id);
  widget.set_meta("forecast_slot", slot);
  const bool buyable = slot >= 0 && session->offer_state(slot).available;
  if (buyable) widget.set_meta("offer", slot);

  std::string note;
  const HeadlineMetric readout = host->card_readout(id);
  if (!readout.empty()) {
    note = readout.label + " " + readout.value;
  } else {
    note = card.desc;
    std::replace(note.begin(), note.end(), '\n', ' ');
  }
  if (!card.actions.empty() && card.cooldown.has_value()) {
    note = "Раз в " + UiKit::fmt_float(*card.cooldown) + " с   ·   " + note;
  } else if (card.is_ritual()) {
    note = "За 100 маны навыков   ·   " + note;
  }
  std::string extra = buyable && owned == p.build.end() ? _benefit(slot) : "";
  if (extra.empty() && buyable) {
    const bool has_point = std::any_of(p.build.begin(), p.build.end(), [&](const BuildEntry& e) {
      return GameDatabase::has_skill(e.id) && GameDatabase::skill(e.id).school == card.school;
    });
    if (!has_point) extra = "Два очка школы  →  " + school_name;
  }
  widget.set_meta("school", card.school);
  if (slot < 0 && owned != p.build.end()) {
    heading_text = card.name + "   " + repeated("★", star);
    if (owned->temper > 0) heading_text += " +" + std::to_string(owned->temper);
    heading_text += "    ·    " + school_name;
    if (star >= 3 && !owned->echo.empty()) {
      heading_text += " + " + GameDatabase::school_name(owned->echo);
      widget.set_meta("echo", owned->echo);
    }
    if (p.first_move == id) heading_text += "   ·   Первый ход";
    if (p.first_ritual == id) heading_text += "   ·   Первый ритуал";
    if (const auto trace = _traces.find(id); trace != _traces.end() && !trace->second.empty()) {
      widget.set_meta("trace", trace->second);
      widget.set_tooltip_text(trace->second + "\n" + note);
    }
  }
  set_detail(widget, heading_text, note, extra);
  widget.set_cursor_shape(engine::CursorShape::pointing_hand);
  widget.set_mouse_filter(MouseFilter::stop);

  if (_touch) {
    ShopTouch::face(widget, [this, &widget] { _tap_card(widget); });
    return;
  }
  const bool path_card = slot < 0 && owned != p.build.end() && owned->star >= 3 && owned->branch.value_or(0) > 0;
  widget.gui_input.connect([this, id, slot, path_card](engine::InputEvent& event) {
    if (event.kind != engine::InputEvent::Kind::mouse_button || !event.pressed) return;
    if (event.button != engine::MouseButton::left && event.button != engine::MouseButton::right) return;
    event.accept();
    if (path_card && event.button == engine::MouseButton::left) {
      host->_preview_skill(id);
    } else {
      host->_open_guide("detail", id, slot);
    }
  });
}

void LargeCards::reveal(Control& widget) {
  if (heading == nullptr || line == nullptr) return;
  line->set_autowrap(false);
  _preview_stats(widget);
  const Value detail = widget.get_meta(DETAIL);
  const std::string head = detail.is_array() && detail.size() > 0 ? as_string(detail[0], "") : "";
  const std::string note = detail.is_array() && detail.size() > 1 ? as_string(detail[1], "") : "";
  const std::string extra = detail.is_array() && detail.size() > 2 ? as_string(detail[2], "") : "";
  const int slot = static_cast<int>(as_int(widget.get_meta("forecast_slot", -1), -1));
  const std::string id = as_string(widget.get_meta("skill", ""), "");

  // The details button beside the text, for an offer card with a known id.
  _hint_target = engine::NodeRef<Control>(&widget);
  const bool inspect = slot >= 0 && !id.empty() && id != "?" && (!_touch || _tapped.get() == &widget);
  if (_details_button != nullptr) _details_button->set_visible(inspect);
  if (inspect) _linger = LINGER_SHOWN;
  const double width = STRIP_WIDTH - (inspect ? 252 : 0);
  heading->set_size(Vec2(width, heading->size().y));
  line->set_size(Vec2(width, line->size().y));

  _highlight(id);
  _light_schools(widget);
  heading->set_text(head);
  line->set_text(note);
  if (widget.has_meta("trace")) line->set_text(as_string(widget.get_meta("trace"), ""));
  _stat_line(widget, width);
  if (!extra.empty() && !widget.has_meta("trace")) {
    std::string joined = note + "    ·    " + extra;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    if (text_width(*line, joined, 20) <= width) line->set_text(joined);
  }
  line->set_font_color(SHOWN_INK);
  _fit(*heading, 33, 19);
  _fit(*line, 23, 16);
  if (text_width(*line, line->text(), 16) > width) {
    const std::string lead = note.substr(0, note.find("   ·   "));
    line->set_text(lead + "    ·    Подробнее по нажатию");
    _fit(*line, 23, 16);
  }
}

void LargeCards::_reset_heading() {
  _tapped = {};
  _hint_target = {};
  if (Node* rim = find_child("TapRim", true)) rim->queue_free();
  if (_details_button != nullptr) _details_button->set_visible(false);
  if (Button* rune = _rune.get()) rune->set_visible(false);
  if (schools != nullptr) schools->highlight("", false);
  if (heading == nullptr || line == nullptr) return;
  heading->set_size(Vec2(STRIP_WIDTH, heading->size().y));
  line->set_size(Vec2(STRIP_WIDTH, line->size().y));
  line->set_autowrap(false);
  heading->set_text(_message);
  line->set_text(_subtitle);
  _fit(*heading, 37, 25);
  _fit(*line, 24, 18);
  _highlight("");
  _show_current_stats();
  line->set_font_color(LINE_INK);
}

void LargeCards::_highlight(const std::string& id) {
  for (auto& frame : _frames) {
    if (auto* picture = frame.get()) picture->set_modulate(Color::white());
  }
  for (auto& grouped : _group) {
    if (Panel* tile = grouped.get()) {
      if (Node* origin = tile->find_child("SchoolOrigin", false)) static_cast<Control*>(origin)->set_visible(false);
      if (auto base = _bases.find(tile); base != _bases.end()) tile->set_style_box_override("panel", base->second);
    }
  }
  _group.clear();
  if (auto previous = _tiles.find(_selected_id); previous != _tiles.end()) {
    if (auto base = _bases.find(previous->second); base != _bases.end()) {
      previous->second->set_style_box_override("panel", base->second);
    }
  }
  _selected_id = id;
  if (auto tile = _tiles.find(id); tile != _tiles.end()) {
    tile->second->set_style_box_override("panel", UiKit::style_no_pad(Color::hex(0x16353bff), TEAL, 10, 3));
  }
}

void LargeCards::_tap_card(Control& panel) {
  if (host->child_count() != host->_base_children || host->_pending_server) return;
  if (!is_ancestor_of(panel)) return;
  const std::string id = as_string(panel.get_meta("skill", ""), "");
  const int slot = static_cast<int>(as_int(panel.get_meta("forecast_slot", -1), -1));
  if (!id.empty() && slot < 0) {
    if (host->_ready_lock) {
      host->_open_guide("detail", id, -1);
    } else {
      host->_preview_skill(id);
    }
    return;
  }
  if (_tapped.get() == &panel && !id.empty()) {
    _inspect_tap();
    return;
  }
  if (Node* rim = find_child("TapRim", true)) rim->queue_free();
  _tapped = engine::NodeRef<Control>(&panel);
  Panel* rim = _plate(panel, -3, -5, panel.size().x + 6, 398, Color::transparent(), TEAL, 16, 4);
  rim->set_name("TapRim");
  reveal(panel);
}

void LargeCards::_inspect_tap() {
  Control* target = _hint_target.get();
  if (target == nullptr || host->child_count() != host->_base_children) return;
  const std::string id = as_string(target->get_meta("skill", ""), "");
  const int slot = static_cast<int>(as_int(target->get_meta("forecast_slot", -1), -1));
  const std::vector<ShopOffer> offers = session->get_player().shop_offers;
  if (slot < 0 || slot >= static_cast<int>(offers.size()) || id.empty() || id == "?") return;
  if (_public_id(offers[static_cast<std::size_t>(slot)]) != id) return;
  host->_open_guide("detail", id, slot);
}

void LargeCards::input(engine::InputEvent& event) {
  using Kind = engine::InputEvent::Kind;
  if (!is_visible()) return;
  if (event.kind == Kind::mouse_motion || event.kind == Kind::mouse_button) {
    _keyboard = false;
    _pointer = event.position;
  } else if (event.kind == Kind::key && event.pressed) {
    _keyboard = true;
  }
}

void LargeCards::process(double delta) {
  if (!_touch && is_visible_in_tree() && !_first) _follow_hover(delta);
}

void LargeCards::_follow_hover(double delta) {
  engine::GuiRouter* gui = tree() != nullptr ? engine::GuiRouter::of(*tree()) : nullptr;
  if (gui == nullptr) return;
  Control* candidate = detailed(_keyboard ? gui->focus_owner() : gui->control_at(_pointer));
  if (candidate != nullptr && (host->child_count() != host->_base_children || !is_ancestor_of(*candidate))) {
    candidate = nullptr;
  }
  const bool inspect_shown = _details_button != nullptr && _details_button->is_visible();
  if (inspect_shown || _rune.get() != nullptr) {
    Control* focus = gui->focus_owner();
    if (focus != nullptr && (focus == _details_button || focus == _rune.get())) {
      _linger = LINGER_FOCUS;
      return;
    }
    Control* under = gui->control_at(_pointer);
    const bool other_buy = under != nullptr && under->name() == "Buy" && detailed(under) != _hovered.get();
    const bool inside = !inspect_shown || LINGER_AREA.has_point(_pointer);
    if (_linger > 0 && !_keyboard && inside && (candidate == nullptr || other_buy)) {
      _linger -= delta;
      return;
    }
  }
  if (candidate != _hovered.get()) {
    if ((_delay < 0 || inspect_shown) && (candidate == nullptr || !inspect_shown)) _reset_heading();
    _delay = 0;
    _hovered = engine::NodeRef<Control>(candidate);
  }
  if (candidate == nullptr || _delay < 0) return;
  _delay += delta;
  if (_keyboard || _delay >= HOVER_DELAY) {
    _delay = -1;
    if (_details_button != nullptr && _details_button->is_visible()) _reset_heading();
    reveal(*candidate);
  }
}

}  // namespace velkor
