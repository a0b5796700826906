#include <string>

#include "engine/font.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "run/game_session.h"
#include "shop/large_cards.h"
#include "shop/ports/hero_ledger_port.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Label;

namespace {

constexpr engine::Vec2 BAND_AT = {341, 554};
constexpr engine::Vec2 BAND_SIZE = {445, 232};
constexpr Color ROW_RULE = Color::hex(0x614e41ff);
constexpr std::string_view MANA_LINE = "При 100 маны герой применяет ульту. Заряд дают атаки и полученный урон.";
constexpr std::string_view ALL_EFFECTS = "…   ·   Все эффекты — в характеристиках";

Control* band_of(const LargeCards& view) { return dynamic_cast<Control*>(view.find_child("Attributes", false)); }

}  // namespace

// The default guidance texts come with the school rail work; until then the
// strip's default texts stay empty.

void LargeCards::_guidance(const Participant& /*p*/, int /*slots*/, int64_t /*price*/) {
  _message.clear();
  _subtitle.clear();
}

std::string LargeCards::_benefit(int /*slot*/) const { return {}; }

// The band is built as one wide row and folded here into two columns under
// the hero on the stage.
void LargeCards::_place_attributes() {
  if (!_stats) {
    const auto& make = ShopServices::get().make_hero_ledger;
    if (!make) {
      ShopServices::missing("HeroLedgerPort");
      return;
    }
    _stats = make();
  }
  _stats->mount(*this, *session);
  Control* band = band_of(*this);
  if (band == nullptr) return;
  _place(*band, BAND_AT.x, BAND_AT.y, BAND_SIZE.x, BAND_SIZE.y);
  for (int k = 0; k < band->child_count(); ++k) {
    auto* child = dynamic_cast<engine::Panel*>(band->child(k));
    if (child != nullptr && !child->name().starts_with("Stat")) child->set_visible(false);
  }
  for (int i = 0; i < 5; ++i) {
    auto* cell = dynamic_cast<Control*>(band->find_child("Stat" + std::to_string(i), false));
    if (cell == nullptr) continue;
    _place(*cell, 6 + (i % 2) * 218.0, 6 + (i / 2) * 74.0, 215, 70);
    if (auto* icon = dynamic_cast<Control*>(cell->find_child("Rune", false))) {
      const double side = icon->size().x * 0.86;
      _place(*icon, 5, 14, side, side);
    }
    if (auto* title = cell->find_child_as<Label>("Title", false)) _place(*title, 42, 2, 171, 28);
    if (auto* number = cell->find_child_as<Label>("Number", false)) _place(*number, 42, 28, 171, 40);
    if (auto* ult = cell->find_child_as<Label>("Ult", false)) {
      _place(*ult, 121, 4, 93, 22);
      ult->set_font_size(16);
    }
  }
  if (auto* all = dynamic_cast<Control*>(band->find_child("AllStats", false))) {
    _place(*all, 226, 158, 209, 62);
    all->set_font_size_override("font_size", 20);
  }
  for (const double y : {78.0, 152.0}) _plate(*band, 12, y, 420, 1, ROW_RULE, Color::transparent(), 0, 0)->set_name("Row");
  _fit_stats();
}

void LargeCards::_fit_stats() {
  Control* band = band_of(*this);
  if (band == nullptr) return;
  for (int i = 0; i < 5; ++i) {
    Node* cell = band->find_child("Stat" + std::to_string(i), false);
    if (cell == nullptr) continue;
    if (auto* title = cell->find_child_as<Label>("Title", false)) _fit(*title, 21, 17);
    if (auto* number = cell->find_child_as<Label>("Number", false)) _fit(*number, 29, 17);
  }
}

void LargeCards::_clear_quote() {
  if (Control* band = band_of(*this)) {
    if (Node* quote = band->find_child("StatForecast", false)) band->detach_child(*quote);
  }
}

void LargeCards::_show_current_stats() {
  _clear_quote();
  if (!_stats || band_of(*this) == nullptr) return;
  _stats->display(*this);
  _fit_stats();
}

void LargeCards::_preview_stats(Control& widget) {
  _clear_quote();
  if (!_stats || band_of(*this) == nullptr || host->_ready_lock || host->_pending_server) return;
  if (widget.has_meta("offer")) {
    _stats->preview(*this, *session, static_cast<int>(as_int(widget.get_meta("offer"), -1)));
    _fit_stats();
  }
  if (host->_show_hints && widget.has_meta("forecast_slot")) {
    const std::string id = as_string(widget.get_meta("skill", ""), "");
    const int slot = static_cast<int>(as_int(widget.get_meta("forecast_slot"), -1));
    if (!id.empty() && id != "?") _stats->quote(*this, *session, id, slot);
  }
}

void LargeCards::_stat_line(Control& widget, double width) {
  if (!widget.has_meta("stat") || line == nullptr) return;
  if (as_string(widget.get_meta("stat"), "") == "mana") {
    line->set_text(std::string(MANA_LINE));
    return;
  }
  const std::string note = line->text();
  const std::shared_ptr<const engine::Font> font = line->theme_font();
  if (!font || font->width(note, 18) <= width) return;
  const std::size_t stop = note.find(". ");
  line->set_text(note.substr(0, stop) + std::string(ALL_EFFECTS));
}

}  // namespace velkor
