/*
 * Composes the advice lines of a LargeCards view and lays out its stat band and school rail.
 * _guidance asks _prospects what the seat can do now, then picks a message and a subtitle, with
 * later checks overwriting earlier ones. Stat text comes from the ledger held in _stats:
 * _place_attributes creates it on first use, and until then the methods that show or preview stats
 * do nothing useful. Because the cells are reused, _fit_stats runs again after the ledger fills
 * them with current or previewed values. Widgets passed in steer the preview and highlight methods
 * through their metadata, such as "offer", "school" or "stat".
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/text_layout.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"

#include "engine/button.h"
#include "engine/text_layout.h"
#include "shop/market_schools.h"
#include "shop/ports/hero_ledger_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Label;

namespace {

// Position of the stat band within the view. The cell coordinates used in _place_attributes count
// from the band's own corner, so moving the band needs no change to them.
constexpr engine::Vec2 BAND_AT = {341, 554};
constexpr engine::Vec2 BAND_SIZE = {445, 232};
constexpr Color ROW_RULE = Color::hex(0x614e41ff);
// The size at which a stat title too wide for its cell is cut to its head.
constexpr int STAT_TITLE_CUT_PX = 17;
constexpr std::string_view MANA_LINE = "При 100 маны герой применяет ульту. Заряд дают атаки и полученный урон.";
// Takes over from the full stop that _stat_line cuts away, hence the leading ellipsis.
constexpr std::string_view ALL_EFFECTS = "…   ·   Все эффекты — в характеристиках";

// Yields null while no child named "Attributes" exists, so callers test the result before use.
Control* band_of(const LargeCards& view) { return dynamic_cast<Control*>(view.find_child("Attributes", false)); }

}  // namespace

// Says what buying this slot would open. The guide's own tip wins; otherwise the purchase is
// simulated on a copy of the build, and the first recipe that appears only afterwards is returned
// as "name · description". An empty string means there is nothing to announce.
std::string LargeCards::_benefit(int slot) const {
  const auto& guide = ShopServices::get().skill_guide;
  if (guide) {
    std::string tip = guide->tip(*session, slot);
    if (!tip.empty()) return tip;
  }
  const std::vector<ShopOffer> offers = session->get_player().shop_offers;
  if (slot < 0 || slot >= static_cast<int>(offers.size())) return {};
  const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
  // A mystery card gets no answer from the simulation, since its result would give away the hidden
  // skill.
  if (offer.mystery || !session->offer_state(slot).available) return {};
  std::vector<BuildEntry> build = session->get_player().build;
  // Must be taken before the push_back below: recipes the build already had are no news and are
  // skipped in the loop.
  const std::vector<std::string> before = GameDatabase::available_recipes(build);
  BuildEntry bought;
  bought.id = offer.skill_id;
  build.push_back(bought);
  for (const std::string& id : GameDatabase::available_recipes(build)) {
    if (std::find(before.begin(), before.end(), id) != before.end()) continue;
    const CombinationRecord& combo = GameDatabase::recipe_info(id);
    return combo.name + " · " + combo.desc;
  }
  return {};
}

// Boils the seat's options down to flags that _guidance and _full_guidance can combine. Each flag
// says that at least one offer or skill qualifies, not which one.
LargeCards::Prospects LargeCards::_prospects(const TournamentSeat& p, int64_t price) const {
  Prospects out;
  const int count = static_cast<int>(p.shop_offers.size());
  const auto& advice = ShopServices::get().shop_advice;
  for (int i = 0; i < count; ++i) {
    out.available = out.available || session->offer_state(i).available;
    out.replace = out.replace || (advice && advice->can_replace(*session, i));
  }
  for (const BuildEntry& entry : p.build) {
    // Below three stars an upgrade counts when the gold covers its price, so a two-star skill
    // priced at 10 qualifies with 12 gold. From three stars on, the session's temper state decides
    // instead.
    if (entry.star < 3 ? GameSession::skill_price(p, entry.id) <= p.gold : session->temper_state(entry.id).available) {
      out.upgrade = true;
    }
  }
  // A price of zero or less counts as no level to buy, even though any purse would cover it.
  out.level = price > 0 && p.gold >= price;
  for (const ShopOffer& offer : p.shop_offers) out.unsold = out.unsold || offer.live();
  return out;
}

// The first chain settles on one situation, and the separate checks after it may replace its text.
// Their order is their priority: a frozen row comes last and therefore hides every other message.
void LargeCards::_guidance(const TournamentSeat& p, int slots, int64_t price) {
  const Prospects can = _prospects(p, price);
  const int owned = static_cast<int>(p.build.size());
  const bool full = owned >= slots;
  _message = "Выберите навык";
  _subtitle = _touch ? "Коснитесь карты для сравнения. Покупка — кнопкой с ценой."
                     : "Навык сработает в бою сам. Нажмите на рисунок, чтобы узнать подробности.";
  // Without a marked card there is no slot to ask about, so the benefit stays empty and its branch
  // is passed over.
  const std::string benefit = _marked >= 0 ? _benefit(_marked) : std::string();
  if (owned == 0 && can.available) {
    _message = "Выберите первый навык";
  } else if (!can.available && !can.upgrade && !can.replace && !can.level) {
    // Reached when no purchase, upgrade, replacement or level is open. The subtitle then depends
    // on whether live offers remain that freezing could keep.
    _message = "Можно в бой";
    _subtitle = can.unsold ? "Заморозьте витрину, чтобы сохранить карты до следующего раунда."
                           : "Новые карты появятся в следующем раунде.";
  } else if (full) {
    std::vector<std::string> steps;
    if (can.upgrade) steps.emplace_back("улучшить навык");
    if (can.replace) steps.emplace_back("заменить навык");
    if (can.level) steps.emplace_back("открыть место досрочно");
    _message = "Все места заняты";
    std::string joined;
    // The separator goes in only once something has been joined: upgrade and level together read
    // "улучшить навык или открыть место досрочно".
    for (const std::string& step : steps) joined += (joined.empty() ? "" : " или ") + step;
    _subtitle = "Можно " + joined + ".";
  } else if (!benefit.empty()) {
    const std::vector<ShopOffer> offers = p.shop_offers;
    const std::string& id = offers[static_cast<std::size_t>(_marked)].skill_id;
    _message = "Откройте бонус";
    _subtitle = "«" + (GameDatabase::has_skill(id) ? GameDatabase::skill(id).name : id) + "»   →   " + benefit;
  } else if (can.upgrade) {
    _message = can.available ? "Усильте сборку" : "Можно улучшить навык";
    _subtitle = "Нажмите «Улучшить» под своим навыком, чтобы сравнить эффекты до оплаты.";
  } else if (can.available) {
    _subtitle = "Бонусы школы открываются на 2, 4 и 6 очках. На ★★★ навык даёт очко второй школе.";
  }
  // With hints switched off, a plan that names a recipe supplies the subtitle, while the message
  // chosen above stays.
  if (!host->_show_hints && can.available && !host->_plan.empty() && !host->_plan.id.empty()) {
    _subtitle = GameDatabase::recipe_info(host->_plan.id).desc;
  }
  if (full) _full_guidance(p, can);
  // The seal is proposed only from the seal round on, to a seat without one, and only while no
  // upgrade is within reach.
  if (session->round >= session->seal_round() && p.seal.empty() && session->seal_state().available && !can.upgrade) {
    _message = "Печать героя   ·   " + GameSession::coins(GameSession::SEAL_FIRST_COST) + " монет";
    _subtitle = "Откройте «Печати» рядом с именем героя. Печать останется до замены.";
  }
  if (p.frozen) {
    _message = "Карты заморожены";
    _subtitle = "Непроданные карты останутся в следующем раунде.";
  }
}

// Sharpens the text for a full build. When none of the cases applies, the message and subtitle set
// by _guidance stand.
void LargeCards::_full_guidance(const Participant& p, const Prospects& can) {
  // An affordable suggestion is needed for the first two cases. At three stars it is worded as
  // tempering; below that it is offered as a next star only once the seat has reached the top
  // level.
  const bool covered = !_suggestion.empty() && _suggestion.cost <= p.gold;
  const int stars = GameSession::build_stars(p);
  if (covered && _suggestion.star >= 3) {
    _message = "Доступна заточка   ·   " + GameSession::coins(_suggestion.cost) + " монет";
    _subtitle = "Нажмите на навык ★★★ в сборке. Его путь сохранится. Замена карты обнулит заточку.";
  } else if (covered && p.level >= GameDatabase::MAX_LEVEL) {
    _message = "Есть улучшение   ·   " + std::to_string(stars) + "/27 ★";
    _subtitle = can.replace ? "Следующая звезда сохраняет навык. Замена даст новую карту с одной звездой."
                            : "Сравните, что даст следующая звезда, до оплаты.";
  } else if (stars >= 27 && !p.build.empty() && session->reforge_state(p.build.front().id).available) {
    _message = "Все навыки   ★★★";
    _subtitle = "Перековка сохранит звёзды. При замене навык начнёт с одной звезды.";
  }
}

// The band is built as one wide row and folded here into two columns under
// the hero on the stage.
void LargeCards::_place_attributes() {
  // The ledger is made once and kept for later calls. Without a registered factory the port is
  // reported as missing and the band is left alone.
  if (!_stats) {
    const auto& make = ShopServices::get().make_hero_ledger;
    if (!make) {
      ShopServices::missing("HeroLedgerPort");
      return;
    }
    _stats = make();
  }
  // Mounting comes before the lookup below, which gives up if the band is still absent.
  _stats->mount(*this, *session);
  Control* band = band_of(*this);
  if (band == nullptr) return;
  _place(*band, BAND_AT.x, BAND_AT.y, BAND_SIZE.x, BAND_SIZE.y);
  for (int k = 0; k < band->child_count(); ++k) {
    auto* child = dynamic_cast<engine::Panel*>(band->child(k));
    // Panels that belong to no stat cell would keep their places from the wide row, so they are
    // hidden.
    if (child != nullptr && !child->name().starts_with("Stat")) child->set_visible(false);
  }
  for (int i = 0; i < 5; ++i) {
    auto* cell = dynamic_cast<Control*>(band->find_child("Stat" + std::to_string(i), false));
    if (cell == nullptr) continue;
    // Even indexes go left and odd ones right, with integer division giving the row. Cell 3 lands
    // at x = 6 + 218 = 224, y = 6 + 74 = 80; cell 4 starts the third row at x = 6, y = 154.
    _place(*cell, 6 + (i % 2) * 218.0, 6 + (i / 2) * 74.0, 215, 70);
    if (auto* icon = dynamic_cast<Control*>(cell->find_child("Rune", false))) {
      // Scales from the icon's present size: a 50 px rune becomes 43 px, and a second pass over
      // the same icon would shrink it again.
      const double side = icon->size().x * 0.86;
      _place(*icon, 5, 14, side, side);
    }
    if (auto* title = cell->find_child_as<Label>("Title", false)) _place(*title, 42, 2, 171, 28);
    if (auto* number = cell->find_child_as<Label>("Number", false)) _place(*number, 42, 28, 171, 40);
    if (auto* ult = cell->find_child_as<Label>("Ult", false)) {
      // Beside the value, which is short whenever the tag shows: the title row has no room for it.
      _place(*ult, 121, 44, 93, 22);
      ult->set_h_align(engine::HAlign::right);
      ult->set_font_size(16);
    }
  }
  if (auto* all = dynamic_cast<Control*>(band->find_child("AllStats", false))) {
    // Fills the place beside cell 4, which five cells leave free in the third row.
    _place(*all, 226, 158, 209, 62);
    // "Характеристики  ›" at 20 px is wider than the button's face: shrink it to fit rather than cut it.
    all->set_font_size_override("font_size", 20);
    if (auto* button = dynamic_cast<engine::Button*>(all)) TavernPages::fit_face(*button, 20);
  }
  // Each line runs through the middle of a 4 px gap: the first row ends at 6 + 70 = 76 and the
  // second begins at 80, so the line sits at 78.
  for (const double y : {78.0, 152.0}) _plate(*band, 12, y, 420, 1, ROW_RULE, Color::transparent(), 0, 0)->set_name("Row");
  // Comes last because fitting reads the label sizes set above.
  _fit_stats();
}

// A title too wide even at 17 px keeps its head, the part before the first
// " · " ("Лечение · Кровавый пир" reads "Лечение"), so that no word is cut;
// the mana cell's number leaves room for the ultimate tag beside it.
void LargeCards::_fit_stats() {
  Control* band = band_of(*this);
  if (band == nullptr) return;
  for (int i = 0; i < 5; ++i) {
    auto* cell = dynamic_cast<Control*>(band->find_child("Stat" + std::to_string(i), false));
    if (cell == nullptr || !cell->is_visible()) continue;
    if (auto* title = cell->find_child_as<Label>("Title", false)) {
      const auto font = title->theme_font();
      const std::string& text = title->text();
      const std::size_t joint = text.find(" · ");
      // Cutting happens before _fit, so the shorter title can keep a larger size. A title without
      // the separator is never cut, only shrunk.
      if (font && joint != std::string::npos && font->width(text, STAT_TITLE_CUT_PX) > title->size().x) {
        title->set_text(text.substr(0, joint));
      }
      _fit(*title, 21, 14);
    }
    if (auto* number = cell->find_child_as<Label>("Number", false)) {
      const auto* ult = cell->find_child_as<Label>("Ult", false);
      const bool tagged = ult != nullptr && ult->is_visible() && !ult->text().empty();
      // The number starts at x = 42, so 75 px ends it at 117, just short of the tag at 121. The
      // full 171 is restored when there is no tag, since the same label serves both cases.
      number->set_size(engine::Vec2(tagged ? 75 : 171, number->size().y));
      _fit(*number, 29, 14);
    }
  }
}

void LargeCards::_mount_schools() {
  auto rail = std::make_unique<MarketSchools>();
  // Ownership passes to the view here, and schools is kept for later calls such as _light_schools.
  schools = add_child(std::move(rail));
  schools->mount(*this, *session, host->_plan);
  if (Node* goal = schools->find_child("Goal", false)) static_cast<Control*>(goal)->set_visible(!_seals);
}

// A buyable offer previews its purchase, unless the seat waits; anything
// else only lights its schools.
void LargeCards::_light_schools(const Control& widget) {
  if (schools == nullptr) return;
  const std::string school = as_string(widget.get_meta("school", ""), "");
  const std::string echo = as_string(widget.get_meta("echo", ""), "");
  const int slot = static_cast<int>(as_int(widget.get_meta("offer", -1), -1));
  // A widget without an "offer" entry yields -1, and the first test then keeps the session from
  // being asked about a slot that does not exist.
  const bool preview = slot >= 0 && !host->_ready_lock && !host->_pending_server && session->offer_state(slot).available;
  schools->highlight(school, preview, echo);
}

void LargeCards::_clear_quote() {
  if (Control* band = band_of(*this)) {
    // Having no forecast is normal and changes nothing, so callers clear without checking first.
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
  // Clearing precedes the early return, so an old forecast disappears even while the seat is
  // locked or waiting for the server.
  _clear_quote();
  if (!_stats || band_of(*this) == nullptr || host->_ready_lock || host->_pending_server) return;
  if (widget.has_meta("offer")) {
    _stats->preview(*this, *session, static_cast<int>(as_int(widget.get_meta("offer"), -1)));
    _fit_stats();
  }
  if (host->_show_hints && widget.has_meta("forecast_slot")) {
    const std::string id = as_string(widget.get_meta("skill", ""), "");
    const int slot = static_cast<int>(as_int(widget.get_meta("forecast_slot"), -1));
    // "?" is the public id of an unrevealed mystery card, for which no skill can be quoted.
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
  // Keeps the first sentence without its full stop: "A. B." becomes "A" followed by the ellipsis
  // tail.
  const std::size_t stop = note.find(". ");
  line->set_text(note.substr(0, stop) + std::string(ALL_EFFECTS));
}

}  // namespace velkor
