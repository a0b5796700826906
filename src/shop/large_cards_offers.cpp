/*
 * Builds the offer side of a LargeCards view: freeze and refresh buttons, the purse, and a panel
 * for each offer passed to _card. _card reads the offer's state from the session, takes its
 * measurements from geometry, and then adds art, parchment, texts, ribbon and buy button, in an
 * order that matters because later pieces lie over earlier ones. _ribbon repeats _card's tests for
 * marked and goal cards, so both must change together or label and colour will disagree. Button
 * presses are passed on to host. The previous hand, kept in _last_hand, decides which cards flash.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/texture_rect.h"
#include "engine/tween.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/forge_art.h"
#include "kit/shop_touch.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/quick_buys.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/tavern_sign.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Panel;
using engine::Vec2;

namespace {

constexpr Color FROST_EDGE = Color::hex(0x89dfffff);
constexpr Color CARD_EDGE = Color::hex(0xbc925cff);
constexpr Color CARD_FILL = Color::hex(0x241a1aff);
constexpr Color PARCHMENT = Color::hex(0xf6e5c4ff);
// Applied as a modulate on the whole panel, so it tints art, text and button of a sold card
// together.
constexpr Color SOLD_TINT = Color::hex(0xb7ad9cff);
constexpr Color REFUSED_INK = Color::hex(0xffd3b4ff);
// Ordered by rarity: rarity 1 reads index 0 and rarity 4 reads index 3, which is why _card clamps
// to 1..4 first.
constexpr std::array<std::string_view, 4> RARITY_FRAMES = {"common", "rare", "epic", "legendary"};

// Some text with its first letter alone in capitals (Cyrillic or Latin).
std::string sentence_case(std::string_view text) {
  // The first character is copied as it stands, not raised, so "РЕДКИЙ" gives "Редкий" but
  // "редкий" stays as it is.
  std::string out(text);
  // Cyrillic capitals are two bytes: lower every letter after the first.
  std::string lowered;
  std::size_t i = 0;
  bool first = true;
  while (i < out.size()) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      lowered += first ? out[i] : static_cast<char>(std::tolower(c));
      ++i;
    } else if (i + 1 < out.size()) {
      // Joins the two UTF-8 bytes into one code point, because lowering can change the lead byte
      // too: Р is D0 A0 (U+0420) and р is D1 80 (U+0440). The input may hold only one-byte and
      // two-byte characters, as the mask keeps just five bits of the lead byte.
      unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(out[i + 1]) & 0x3Fu);
      if (!first && code >= 0x410 && code <= 0x42F) code += 0x20;
      // Ё lies outside the А–Я block and its small form is 0x50 away, not 0x20, so it needs its
      // own case.
      if (!first && code == 0x401) code = 0x451;
      lowered += static_cast<char>(0xC0 | (code >> 6));
      lowered += static_cast<char>(0x80 | (code & 0x3F));
      i += 2;
    } else {
      lowered += out[i++];
    }
    first = false;
  }
  return lowered;
}

}  // namespace

// Gives one set of measurements to all cards of a row, relative to the card's own corner. More
// than three cards always use the narrow layout, whatever framed says; fields not set here keep
// the defaults of CardGeometry.
LargeCards::CardGeometry LargeCards::geometry(int count, bool framed) {
  CardGeometry g;
  if (count > 3) {
    g.gap = 10;
    // Gaps lie only between cards, so five cards give up 4 × 10 = 40 px before the rest is shared.
    // Rounding down keeps the row from outgrowing the area.
    g.width = std::floor((CARD_AREA.size.x - (count - 1) * 10) / count);
    g.split = 177;
    g.name_height = 57;
    g.name_rows = 2;
  } else if (framed) {
    g.inset = 25;
    g.art_top = 38;
    g.split = 186;
    g.parchment_bottom = 385;
    g.name_margin = 46;
    g.name_height = 43;
    g.effect_bottom = 361;
  }
  // Computed last because it depends on the width chosen above; the button leaves 5 px free on
  // either side.
  g.buy = framed && count <= 3 ? engine::Rect2(5, 399, g.width - 10, 80) : engine::Rect2(5, 402, g.width - 10, 67);
  return g;
}

// The id that may be shown or compared before purchase. While a mystery card is unsold it reads
// "?", so one mystery card replaced by another counts as unchanged, and buying it counts as a
// change.
std::string LargeCards::_public_id(const ShopOffer& offer) {
  if (offer.mystery && !offer.sold) return "?";
  return offer.skill_id;
}

// Text for a buy button that cannot buy. The missing amount matters only when gold is short: a
// cost of 30 against 22 gold arrives here as 8.
std::string LargeCards::refused_caption(Refusal code, bool secret, int64_t missing) {
  switch (code) {
    case Refusal::offer_sold: return "Куплено";
    case Refusal::offer_no_slot: return secret ? "Нужно свободное место" : "Нужно место";
    case Refusal::offer_no_choice: return "Нет вариантов";
    case Refusal::offer_no_gold: return "Не хватает " + GameSession::coins(missing);
    case Refusal::offer_owned: return "Уже изучено";
    case Refusal::offer_pool_empty: return "Нет в запасе";
    default: return "Недоступно";
  }
}

// Picks at most one label; the first rule that matches wins, so the order of the returns is the
// order of importance. The number returned with the text is its rule, from which _card takes the
// tab's width and outline. For a mystery card still hidden, only the order label can apply.
LargeCards::Ribbon LargeCards::_ribbon(int slot, const ShopOffer& offer, const Participant& p, bool can_buy) const {
  // A sold mystery card whose skill id is empty still counts as secret, since there is no skill to
  // look up.
  const bool secret = offer.mystery && (!offer.sold || offer.skill_id.empty());
  const bool sold = offer.sold;
  const bool marked = slot == _marked && !sold && !secret;
  const auto& picks = host->_plan.picks;
  const bool goal = !sold && !secret && std::find(picks.begin(), picks.end(), slot) != picks.end();
  const bool pinned = host->_plan.pinned;
  const std::string school = secret ? offer.school : offer.skill_id.empty() ? "" : GameDatabase::skill(offer.skill_id).school;
  const std::vector<std::string> hero =
      GameDatabase::has_hero(p.hero_id) ? std::vector<std::string>{GameDatabase::hero(p.hero_id).school} : std::vector<std::string>{};
  const bool native = !hero.empty() && hero.front() == school;
  const bool hero_school = std::find(hero.begin(), hero.end(), school) != hero.end();
  const std::string mark = marked ? "✦ " : "";

  if (goal && can_buy) {
    if (const auto& advice = ShopServices::get().shop_advice) {
      if (GoalClose close = advice->finishing_card(*session, host->_plan, slot); !close.empty()) {
        // Braced initialisers run left to right, so the step is read into the text before close is
        // moved from. Swapping the two would read a moved-from object.
        return {"✦ Цель  " + close.step, 1, std::move(close)};
      }
    }
  }
  if (!secret && !sold && can_buy) {
    if (const auto& guide = ShopServices::get().skill_guide) {
      const std::string tip = guide->tip(*session, slot);
      // Only the part before the first separator fits the tab; a tip without one is used whole,
      // because substr accepts npos as a length.
      if (!tip.empty()) return {mark + tip.substr(0, tip.find(" · ")), 2};
    }
  }
  if (can_buy && offer.ordered.value_or(false)) return {mark + "Ваш заказ", 3};
  if (goal && pinned && marked) return {mark + "К цели", 4};
  // Both paths return, so nothing below deals with a marked card and the later labels need no mark
  // in front.
  if (marked) {
    if (p.build.empty() && hero_school) return {mark + (native ? "Родная школа" : "Подходит"), 5};
    return {mark + (p.build.empty() ? "Для начала" : "Бонус"), 5};
  }
  const auto& planned = host->_planned;
  if (!sold && !secret && std::find(planned.begin(), planned.end(), offer.skill_id) != planned.end()) {
    return {"Ваш план", 6};
  }
  // A pinned goal that is not marked gets no goal label at all and goes on to the school test.
  if (goal && !pinned) return {"К сочетанию", 7};
  if (!secret && !sold && hero_school) return {native ? "Родная школа" : "Подходит", 8};
  return {};
}

void LargeCards::_offer_controls(const TournamentSeat& p) {
  const bool frozen = p.frozen;
  const double y = _touch ? 113 : 121;
  const double h = _touch ? 76 : 60;
  const std::vector<ShopOffer> offers = p.shop_offers;
  // Also true for an empty list. An unsold mystery card counts as something left even when its
  // skill id is empty.
  const bool nothing_left =
      std::all_of(offers.begin(), offers.end(), [](const ShopOffer& o) { return o.sold || (o.skill_id.empty() && !o.mystery); });

  std::string freeze_tip = frozen ? "Снять заморозку. В следующем раунде придут другие карты."
                                  : (_touch ? "Бесплатно оставить непроданные карты на следующий раунд."
                                            : "Бесплатно оставить непроданные карты на следующий раунд. Клавиша F.");
  if (p.order.has_value() && !p.order->empty()) freeze_tip += "\nЗаморозка отменит заказ.";
  const std::string word = frozen ? "Разморозить" : "Заморозить";
  // The leading spaces leave room for the icon that _sign puts at the left edge. The final flag
  // holds only when nothing is left to keep and the row is not frozen, so a frozen row can still
  // be thawed.
  Button* freeze = _option("      " + word, 1396, 234, [this] { host->_on_freeze(); }, freeze_tip,
                           nothing_left && !frozen);
  freeze->set_name("Freeze");
  // Both heights share one centre line: 113 + 76 / 2 and 121 + 60 / 2 are each 151, level with the
  // purse.
  freeze->set_position(Vec2(1396, y));
  freeze->set_size(Vec2(234, h));
  freeze->set_accessible_name(word + ". " + freeze_tip);
  const auto box = UiKit::style(frozen ? Color::hex(0x22547aff) : Color::hex(0x13293fff),
                                frozen ? FROST_EDGE : Color::hex(0x507c9dff), 10, 2);
  // One box serves all three states, so the frozen look does not vanish under the pointer.
  for (const std::string_view state : {"normal", "hover", "pressed"}) freeze->set_style_box_override(state, box);
  freeze->set_color_override("font_color", frozen ? Color::hex(0xe4faffff) : UiKit::GOLD_2);
  _sign(*freeze, "ice", 17, 10, 40);

  const int64_t price = GameSession::refresh_price(p);
  const int64_t free_left = GameSession::free_refreshes_left(p);
  std::string caption = "      Обновить  ·  " + GameSession::coins(price);
  // The paid refresh borrows its hint from the host's button, which may be absent; a free refresh
  // writes its own text below.
  std::string tip = host->_refresh_button != nullptr ? host->_refresh_button->tooltip_text() : "";
  int font = 21;
  if (price == 0) {
    caption = free_left >= 2 ? "      Обновить даром ×2" : "      Обновить даром";
    font = free_left >= 2 ? 17 : 19;
    tip = "R   ·   Бесплатных обновлений в этом раунде осталось " + std::to_string(free_left) + ". Затем по " +
          GameSession::coins(GameSession::REFRESH_COST) + " монет.";
    if (std::any_of(offers.begin(), offers.end(), [](const ShopOffer& o) { return o.mystery && !o.sold; })) {
      tip += "\nТайная карта исчезнет при обновлении.";
    }
  }
  // Goes in front of whichever hint was chosen, so the loss of the frozen cards is read first.
  if (frozen) tip = "Обновление снимет заморозку и заменит карты.\n" + tip;
  if (_touch) {
    for (std::size_t at = tip.find("R   ·   "); at != std::string::npos; at = tip.find("R   ·   ")) tip.erase(at, 8);
  }
  Button* refresh = _option(caption, 1643, 250, [this] { host->_on_refresh(); }, tip, p.gold < price);
  refresh->set_name("Refresh");
  refresh->set_position(Vec2(1643, y));
  refresh->set_size(Vec2(250, h));
  refresh->set_font_size_override("font_size", font);
  _sign(*refresh, "refresh", 16, 11, 38);

  _plate(*this, 1217, 113, 166, 75, Color::hex(0x302118ff), Color::hex(0xe2af62ff), 14, 2)->set_name("Wallet");
  _sign(*this, "coin", 1225, 128, 45);
  Label* gold = _txt(*this, GameSession::coins(p.gold), 1269, 113, 102, 75, 40, UiKit::LARGE_CARD_GOLD,
                     HAlign::center, true);
  gold->set_name("Gold");
  gold->set_mouse_filter(MouseFilter::pass);
  const std::string income = host->_gold_label != nullptr ? host->_gold_label->tooltip_text() : "";
  gold->set_tooltip_text(income + "\nОстаток монет сохранится на следующий раунд.");
  _fit(*gold, 40, 22);
}

void LargeCards::_gild(Control& node, Color tint) {
  // The corner ornaments are drawn by a small painter child over the layer.
  class Corners : public Control {
   public:
    explicit Corners(Color tint) : Control("Gild"), _tint(tint) { set_mouse_filter(MouseFilter::ignore); }
    void draw(engine::Canvas& canvas) override {
      constexpr Color DARK = Color::hex(0x372014ff);
      const double w = size().x;
      // The second pass mirrors the same points from the right edge: on a 400 px layer, x = 7 on
      // the left becomes 393 on the right.
      for (const double side : {1.0, -1.0}) {
        const double o = side > 0 ? 0 : w;
        const std::array<Vec2, 6> bend = {Vec2(o + side * 0, 51), Vec2(o + side * 7, 40), Vec2(o + side * 7, 19),
                                          Vec2(o + side * 19, 7), Vec2(o + side * 40, 7), Vec2(o + side * 51, 0)};
        // The wide dark stroke goes first and the narrow tinted one over it, leaving a 1.5 px dark
        // edge on each side.
        canvas.draw_polyline(bend, DARK, 5);
        canvas.draw_polyline(bend, _tint, 2);
        canvas.draw_circle(Vec2(o + side * 13, 13), 5, DARK);
        canvas.draw_circle(Vec2(o + side * 13, 13), 3, _tint);
      }
    }

   private:
    Color _tint;
  };
  auto corners = std::make_unique<Corners>(tint);
  // Stretches the painter over its parent, so draw can take the right-hand corner from its own
  // width.
  corners->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  node.add_child(std::move(corners));
}

// Tints the panel at once and fades it back to the colour it had on entry. That colour must
// therefore be final before the call.
void LargeCards::_flash(Control& panel, bool sold) {
  if (AudioFX::reduced_effects()) return;
  const Color normal = panel.modulate();
  panel.set_modulate(sold ? Color::hex(0xffeccbff) : Color(0.82f, 0.87f, 1.0f, 0.72f));
  auto tween = panel.create_tween();
  tween->tween_property(panel, &Control::modulate, &Control::set_modulate, normal, sold ? 0.46 : 0.22);
}

// Builds one offer from the bottom layer up and registers its panel and button. An empty slot gets
// only a placeholder, with no buy button and no entry in controls.
void LargeCards::_card(int slot, const ShopOffer& offer) {
  const TournamentSeat& p = session->get_player();
  const bool sold = offer.sold;
  const bool secret = offer.mystery && (!sold || offer.skill_id.empty());
  const std::string id = secret ? "" : offer.skill_id;
  const bool known = !id.empty() && GameDatabase::has_skill(id);
  const OfferState state = session->offer_state(slot);
  const bool can_buy = state.available;
  const auto& advice = ShopServices::get().shop_advice;
  // Replacement is offered only when the lack of a place is the reason for refusal and the skill
  // is visible; without the advice service it is never offered.
  const bool replace = state.code == Refusal::offer_no_slot && !secret && advice && advice->can_replace(*session, slot);
  const bool marked = slot == _marked && !sold && !secret;
  const auto& picks = host->_plan.picks;
  const bool goal = !sold && !secret && std::find(picks.begin(), picks.end(), slot) != picks.end();
  const int rarity = std::clamp(secret ? offer.rarity : known ? GameDatabase::skill(id).rarity : 1, 1, 4);
  const std::string_view frame_key = RARITY_FRAMES[static_cast<std::size_t>(rarity - 1)];
  // The ornate frame needs a row of at most three cards, something to show and a loaded texture.
  // Otherwise the card draws its own fill, edge and corners.
  const bool framed = _offer_count <= 3 && (known || secret) && ForgeArt::texture(frame_key) != nullptr;
  const CardGeometry g = geometry(_offer_count, framed);
  // Frost outranks the teal of a marked or goal card, and a sold card never takes the frost edge.
  const Color edge = p.frozen && !sold ? FROST_EDGE : (marked || goal) ? TEAL : CARD_EDGE;

  Panel* panel = _plate(*this, g.x(slot), CARD_AREA.position.y, g.width, CARD_AREA.size.y,
                                 framed ? Color::transparent() : CARD_FILL, framed ? Color::transparent() : edge, 15, 2);
  panel->set_name("Card" + std::to_string(slot));
  // The list only grows here, so cards may be built in any order: slot 4 with three entries
  // present makes it five long.
  if (_card_panels.size() <= static_cast<std::size_t>(slot)) _card_panels.resize(static_cast<std::size_t>(slot) + 1);
  _card_panels[static_cast<std::size_t>(slot)] = panel;
  // Past this return the card is either secret or has a known skill, and the later skill lookups
  // rely on that.
  if (!known && !secret) {
    _txt(*panel, "Витрина пуста", 0, 205, g.width, 60, 21, UiKit::LARGE_CARD_MUTED, HAlign::center);
    return;
  }
  const std::string school = secret ? offer.school : GameDatabase::skill(id).school;
  const Color accent = UiKit::school_light_tint(school, UiKit::LARGE_CARD_GOLD);
  panel->set_meta("school", school);
  panel->set_meta("goal", goal);

  const double art_w = g.width - 2 * g.inset;
  const double art_h = g.split - g.art_top;
  if (secret) {
    _plate(*panel, g.inset, g.art_top, art_w, art_h, Color::hex(0x251838ff), Color::transparent(), 8, 0);
    const double seal_y = framed ? 26 : 14;
    const double cx = g.width / 2;
    // A corner radius of half the side turns each plate into a disc. The inner one is inset by
    // (128 - 114) / 2 = 7 and the 88 px icon by 20, so all three share a centre.
    _plate(*panel, cx - 64, g.art_top + seal_y, 128, 128, Color::hex(0x150f21ff), UiKit::LARGE_CARD_GOLD, 64,
           3);
    _plate(*panel, cx - 57, g.art_top + seal_y + 7, 114, 114, Color::hex(0x271f39ff), accent, 57, 1);
    _img(*panel, AssetLoader::school_icon(school), cx - 44, g.art_top + seal_y + 20, 88, 88);
    panel->set_mouse_filter(MouseFilter::stop);
    if (_touch) ShopTouch::face(*panel, [this, panel] { _tap_card(*panel); });
    set_detail(*panel, "Тайная карта   ·   " + GameDatabase::school_name(school),
               "До покупки известны только школа и редкость.", "Нужно свободное место. При обновлении карта исчезнет.");
  } else {
    auto painting = std::make_unique<SkillPainting>();
    painting->in_arch = true;
    painting->configure(GameDatabase::skill(id), sold);
    _at(*panel, std::move(painting), g.inset, g.art_top, art_w, art_h);
    _details(*panel, id, slot);
  }
  if (p.frozen && !sold) {
    Panel* frost = _plate(*panel, g.width - 52, 9, 43, 43, Color::hex(0x102439ff), Color::hex(0x98efffff), 12, 2);
    frost->set_name("Frost");
    // Raises the badge above the frame texture, which is added later and would otherwise cover it.
    frost->set_z_index(1);
    _sign(*frost, "ice", 4, 4, 35);
  }
  if (!framed) {
    Control* layer = _at(*panel, std::make_unique<Control>("Corners"), 5, 5, g.width - 10, g.split - 5);
    _gild(*layer, edge);
  }
  _plate(*panel, g.inset, g.split - 3, art_w, 3, UiKit::LARGE_CARD_GOLD, Color::transparent(), 0, 0);
  _plate(*panel, g.inset, g.split, art_w, g.parchment_bottom - g.split, PARCHMENT, Color::transparent(), 0, 0);
  // Ends exactly where the gold rule begins. With a split of 186 the strip covers 146 to 183, the
  // rule 183 to 186, and the parchment starts at 186.
  _plate(*panel, g.inset, g.split - 40, art_w, 37, Color::hex(0x100d1cb0), Color::transparent(), 0, 0);
  if (framed) {
    // Added after art and parchment to overlap their edges, but before the texts, which have to
    // stay readable on top.
    engine::TextureRect* frame = _img(*panel, ForgeArt::texture(frame_key), 0, -20, g.width, 428);
    frame->set_stretch(engine::TextureRect::Stretch::scale);
    frame->set_name("Frame");
    frame->set_meta("school", school);
    _frames.emplace_back(frame);
  }
  _school_caption(*panel, school, accent, g.width, g.split - 40);

  const bool narrow = _offer_count > 3;
  const std::string title = secret ? "Тайная карта" : GameDatabase::skill(id).name;
  Label* name = _txt(*panel, title, g.name_margin, g.split + 4, g.width - 2 * g.name_margin, g.name_height,
                     narrow ? 30 : 31, UiKit::LARGE_CARD_INK, HAlign::center, true);
  name->set_name("Title");
  _fit(*name, narrow ? 30 : 31, 18, g.name_rows);

  // Title, metric and effect are stacked from here. In a framed card the title starts at 190 and
  // is 43 high, so the metric sits at 233 and the effect at 271, with 361 - 271 = 90 px left for
  // it.
  const double metric_y = g.split + 4 + g.name_height;
  std::string metric;
  std::string readout_words;
  const auto& guide = ShopServices::get().skill_guide;
  if (secret) {
    metric = sentence_case(GameDatabase::rarity_name(rarity)) + " навык";
  } else {
    const HeadlineMetric readout = host->card_readout(id);
    if (!readout.empty()) {
      metric = readout.label + "   " + readout.value;
      readout_words = " " + readout.label + " " + readout.value;
      // Stars appear only on a sold card or at three stars and up, so an unsold card with a
      // two-star readout shows its metric alone.
      if (sold || readout.star >= 3) {
        std::string stars;
        for (int i = 0; i < readout.star; ++i) stars += "★";
        metric = stars + "   " + metric;
      }
    } else if (guide) {
      metric = guide->summary(id).role;
    }
  }
  Label* metric_label = _txt(*panel, metric, g.inset + 4, metric_y, art_w - 8, 38, 24, METRIC_INK, HAlign::center);
  metric_label->set_name(secret ? "Rarity" : "Metric");
  _fit(*metric_label, 24, 15);

  std::string effect;
  if (secret) {
    effect = "Скидка " + GameSession::coins(GameSession::MYSTERY_DISCOUNT) + " монет. Навык откроется после покупки.";
  } else {
    effect = guide ? guide->summary(id).effect : GameDatabase::skill(id).desc;
  }
  const double effect_y = metric_y + 38;
  Label* effect_label =
      _txt(*panel, effect, g.inset + 6, effect_y, art_w - 12, std::max(20.0, g.effect_bottom - effect_y), 24,
           UiKit::LARGE_CARD_INK, HAlign::center);
  effect_label->set_name("Effect");
  // Its height may allow a fourth line; the box shows three at most.
  const int fitted = _fit(*effect_label, 24, 14, 3);
  // The test sets each size on the label in order to count its lines, and the last size tried need
  // not be the one chosen. The outer call therefore has to write the result back.
  effect_label->set_font_size(engine::TextLayout::largest_fitting(fitted, 14, [&](int size) {
    effect_label->set_font_size(size);
    return effect_label->line_count() <= 3;
  }));

  const Ribbon ribbon = _ribbon(slot, offer, p, can_buy);
  if (!ribbon.close.empty()) {
    // Keeps the goal's details on the panel, since the ribbon itself shows only the step.
    panel->set_meta("finish_goal",
                    Value{{"title", ribbon.close.title}, {"step", ribbon.close.step}, {"other", ribbon.close.other}});
  }
  if (!ribbon.text.empty()) {
    // On a frozen card the tab gives up 34 px more, making way for the frost badge in the right
    // corner.
    const double limit = p.frozen ? g.width - 62 : g.width - 28;
    const double widest = ribbon.row == 1 ? 207 : ribbon.row == 2 ? 198 : 167;
    const bool closing = ribbon.row == 1;
    Panel* tab = _plate(*panel, framed ? 8 : 12, framed ? 0 : 10, std::min(limit, widest), 33,
                        marked || goal ? TEAL : UiKit::LARGE_CARD_GOLD,
                        closing ? UiKit::LARGE_CARD_GOLD : Color::hex(0x342117ff), 8, closing ? 2 : 1);
    tab->set_name("Ribbon");
    Label* words = _txt(*tab, ribbon.text, 0, 0, tab->size().x, 33, 20, Color::hex(0x112823ff), HAlign::center);
    _fit(*words, 20, 14);
  }

  // The buy button.
  const std::string price = GameSession::coins(offer.cost);
  std::string caption = "Купить   ·   " + price;
  std::function<void()> action;
  if (replace) {
    caption = "Заменить   ·   " + price;
    // Everything is captured by value: the button keeps this action long after the local id is
    // gone.
    action = [this, id, slot] { host->_open_guide("replace", id, slot); };
  } else if (can_buy) {
    // The stamp is taken while the card is built, not when it is pressed, so host receives the
    // offer as it stood when drawn.
    action = [this, slot, stamp = QuickBuys::stamp(*session, slot)] { host->_on_buy(slot, stamp); };
  } else {
    caption = refused_caption(state.code, secret, offer.cost - p.gold);
    action = [] {};
  }
  Button* buy = _button(*panel, caption, g.buy.position.x, g.buy.position.y, g.buy.size.x, g.buy.size.y,
                        std::move(action), marked);
  buy->set_name("Buy");
  if (framed) _frame_button(*buy, replace ? "blue" : "green");
  const auto font = buy->theme_font();
  // The framed button leaves much less room for words: on a 400 px card the caption gets 262 px
  // instead of 364.
  const double room = framed ? g.width - 138 : g.width - 36;
  const int px = font ? engine::TextLayout::fit_size(*font, caption, 26, 14, room) : 26;
  buy->set_font_size_override("font_size", px);
  if (!can_buy && !sold && !replace) buy->set_color_override("font_disabled_color", REFUSED_INK);
  if (state.code == Refusal::offer_no_gold) {
    buy->set_tooltip_text("Цена " + price + " монет. Сейчас у вас " + GameSession::coins(p.gold) + ".");
  } else if (secret && state.code == Refusal::offer_no_slot) {
    buy->set_tooltip_text("Для тайной карты нужно место. Заменить навык вслепую нельзя.");
  } else if (replace) {
    buy->set_tooltip_text("Выберите, какой навык уйдёт. Перед оплатой увидите, что изменится.");
  }
  // Mystery cards are left out of this mark although they can be bought, and so are buttons that
  // open a replacement.
  if (can_buy && !secret) {
    buy->set_meta("direct_buy", slot);
    buy->set_meta("buy_caption", caption);
  }
  buy->set_focus_mode(FocusMode::all);
  // The spoken name carries the whole card, including what a finished goal opens, because the
  // button alone is read out. The metric is added without its stars.
  std::string spoken = caption + ". " + title + ". " + effect;
  if (!ribbon.close.empty()) spoken += ". Откроется «" + ribbon.close.title + "». " + ribbon.close.step;
  buy->set_accessible_name(spoken + readout_words);
  // The stored flag is true for a button that can neither buy nor replace.
  controls[buy] = !(can_buy || replace);

  // Has to come before _flash, which fades back to the colour it finds; in the other order a sold
  // card would end up untinted.
  if (sold) panel->set_modulate(SOLD_TINT);
  const std::size_t index = static_cast<std::size_t>(slot);
  const std::string shown = _public_id(offer);
  // The first build and the seals view stay still. After that a card flashes when its public id
  // differs from the last hand, or when that hand had no such slot.
  if (!_first && !_seals && (index >= _last_hand.size() || _last_hand[index] != shown)) _flash(*panel, sold);
}

// The school's name with its icon before it, the pair centred on the card by
// the name's measured width, so that a long name never runs under the icon.
void LargeCards::_school_caption(Control& panel, const std::string& school, Color accent, double width, double y) {
  constexpr double ICON = 29;
  constexpr double GAP = 6;
  Label* name = _txt(panel, GameDatabase::school_name(school), 0, y, width - 20 - ICON - GAP, 37, 22, accent);
  name->set_name("SchoolName");
  // Fitting comes before measuring, as the width depends on the size it settles on.
  const int px = _fit(*name, 22, 16);
  const auto font = name->theme_font();
  const double words = font ? std::ceil(font->width(name->text(), px)) : 0.0;
  // Centres icon, gap and name as one block. With a width of 400 and a name of 105 px, the icon
  // starts at (400 - 105 - 35) / 2 = 130 and the name at 165, leaving 130 px on the right as well.
  const double left = std::floor((width - words - ICON - GAP) / 2);
  _img(panel, AssetLoader::school_icon(school), left, y + 4, ICON, ICON)->set_name("SchoolIcon");
  // Replaces the provisional box used for fitting; the 2 px beyond the measured width give the
  // text a little slack.
  _place(*name, left + ICON + GAP, y, words + 2, 37);
}

}  // namespace velkor
