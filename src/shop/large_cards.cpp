/*
 * Draws the shop canvas and keeps it in step with the host. setup binds the screen and session,
 * refresh clears the canvas and rebuilds it in a fixed order, and sync then adjusts what can
 * change without a rebuild. Builders create a node, hand it to its parent and place it in absolute
 * coordinates, keeping raw pointers in fields that _clear resets before the nodes go. Controls
 * whose enabled state follows the host's ready and pending-server locks are registered in the
 * controls map, which sync walks. Button actions call back into the host, so purchases and page
 * changes are decided there.
 */
#include "shop/large_cards.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/texture_rect.h"
#include "kit/forge_art.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "engine/texture_box.h"
#include "shop/market_choices.h"
#include "shop/market_stage.h"
#include "shop/ports/awakening_picker_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/quick_buys.h"
#include "shop/quick_hover.h"
#include "shop/shop_services.h"
#include "shop/shop_screen.h"
#include "shop/tavern_sign.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Panel;
using engine::Vec2;

namespace {

constexpr Color TOP_FILL = Color::hex(0x0d1323ed);
constexpr Color TOP_EDGE = Color::hex(0xc79d625d);
constexpr Color STRIP_FILL = Color::hex(0x101a2be5);
constexpr Color STRIP_EDGE = Color::hex(0x806648ff);
constexpr Color LIVES_INK = Color::hex(0xffe0d5ff);
constexpr Color ACTIVE_SEAL_FILL = Color::hex(0x111b2cff);
constexpr std::string_view FIRST_FIGHT_TIP = "Выберите карту или откройте «Обзор», чтобы начать без навыков.";

}  // namespace

LargeCards::LargeCards() : Control("LargeCards") {
  _touch = ShopTouch::active();
  set_process(true);
  set_process_input(true);
}

// Must run before refresh, which returns at once while host or session is null. Both pointers are
// borrowed: the screen has to outlive this view.
void LargeCards::setup(ShopScreen& screen) {
  host = &screen;
  session = screen.session;
  set_name("LargeCards");
  set_rect(engine::Rect2(Vec2(), CANVAS));
  set_mouse_filter(MouseFilter::stop);
}

// ---- builders

void LargeCards::_place(Control& node, double x, double y, double w, double h) {
  node.set_rect(engine::Rect2(x, y, w, h));
  // Placing a node that is not a button makes it ignore the mouse. A plate or label that needs
  // hover or a tooltip must therefore set its filter after _at, as the seal emblem and the seal
  // page do; set earlier, it would be overwritten here.
  if (dynamic_cast<engine::Button*>(&node) == nullptr) node.set_mouse_filter(MouseFilter::ignore);
}

Panel* LargeCards::_plate(Control& parent, double x, double y, double w, double h, Color fill, Color edge,
                                   int radius, int border) {
  auto plate = std::make_unique<Panel>();
  plate->set_style_box_override("panel", UiKit::style_no_pad(fill, edge, radius, border));
  return _at(parent, std::move(plate), x, y, w, h);
}

Label* LargeCards::_txt(Control& parent, std::string_view text, double x, double y, double w, double h, int px,
                        Color colour, HAlign align, bool face) {
  auto made = face ? UiKit::display(text, px, colour, align) : UiKit::label(text, px, colour, align);
  made->set_v_align(engine::VAlign::center);
  made->set_clip_text(true);
  if (colour == UiKit::LARGE_CARD_INK || colour == METRIC_INK) {
    made->set_outline(0, Color::transparent());
    made->set_shadow(Color::transparent(), Vec2());
  }
  return _at(parent, std::move(made), x, y, w, h);
}

engine::TextureRect* LargeCards::_img(Control& parent, std::shared_ptr<const engine::Texture> texture, double x,
                                      double y, double w, double h) {
  auto picture = std::make_unique<engine::TextureRect>(std::move(texture));
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  return _at(parent, std::move(picture), x, y, w, h);
}

Button* LargeCards::_button(Control& parent, std::string_view text, double x, double y, double w, double h,
                            std::function<void()> action, bool active) {
  auto made = UiKit::button(text, active ? TEAL : UiKit::LARGE_CARD_GOLD, static_cast<int>(h), 24, active);
  made->set_clip_text(true);
  Button* button = _at(parent, std::move(made), x, y, w, h);
  ShopTouch::bind(*button, std::move(action));
  return button;
}

// Picks a font size between px and limit at which the text fits the label, applies it and returns
// it. It measures against label.size(), so the label must already be placed. With several rows it
// also turns on wrapping; without a font it cannot measure and keeps px, raised to limit if
// smaller.
int LargeCards::_fit(Label& label, int px, int limit, int rows) {
  const auto font = label.theme_font();
  const double width = label.size().x;
  if (rows > 1) {
    label.set_autowrap(true);
    label.set_line_spacing(1);
  }
  if (!font) {
    px = std::max(px, limit);
  } else if (rows > 1) {
    px = engine::TextLayout::largest_fitting(px, limit, [&](int size) {
      // The probe changes the label's font size as it searches, and the last size tried need not
      // be the one chosen, hence the set_font_size after the search. The extra rows - 1 pixels
      // allow for the line spacing of 1.
      label.set_font_size(size);
      return label.content_height_at(width - 3) + (rows - 1) <= label.size().y;
    });
  } else {
    px = engine::TextLayout::fit_size(*font, label.text(), px, limit, width - 2);
  }
  label.set_font_size(px);
  return px;
}

Button* LargeCards::_option(std::string_view caption, double x, double w, std::function<void()> action,
                            std::string_view hint, bool blocked) {
  Button* made = _button(*this, caption, x, 30, w, 60, std::move(action));
  made->set_tooltip_text(std::string(hint));
  made->set_font_size_override("font_size", 21);
  // Stores the option's own reason to be disabled. _sync_controls combines it with the locks, so
  // lifting a lock does not enable an option that was blocked from the start.
  controls[made] = blocked;
  return made;
}

Control* LargeCards::_sign(Control& parent, std::string_view kind, double x, double y, int diameter) {
  auto sign = std::make_unique<TavernSign>();
  sign->configure(kind, diameter);
  return _at(parent, std::move(sign), x, y, diameter, diameter);
}

void LargeCards::_frame_button(Button& button, std::string_view key) {
  const auto picture = ForgeArt::texture(key);
  if (!picture) return;
  struct Skin {
    std::string_view state;
    Color tint;
  };
  const Skin skins[] = {{"normal", Color::white()},
                        {"hover", Color(1.33f, 1.3f, 1.22f, 1)},
                        {"pressed", Color(0.78f, 0.78f, 0.85f, 1)},
                        {"disabled", Color(0.65f, 0.65f, 0.68f, 1)}};
  // One texture serves the four states, and only the tint differs: factors above 1 brighten the
  // hover state, those below 1 darken the pressed and disabled ones.
  for (const Skin& skin : skins) {
    auto box = std::make_shared<engine::TextureBox>(picture);
    box->set_modulate(skin.tint);
    button.set_style_box_override(skin.state, box);
  }
  button.set_color_override("font_color", UiKit::GOLD_2);
  button.set_color_override("font_hover_color", Color::white());
  button.set_color_override("font_disabled_color", Color::hex(0xdecfb4ff));
  button.set_color_override("font_pressed_color", UiKit::GOLD_2);
  button.set_color_override("font_focus_color", UiKit::GOLD_2);
  button.set_color_override("font_outline_color", Color::hex(0x160f0cff));
  button.set_constant_override("outline_size", 6);
}

engine::Control* LargeCards::offer_card(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(_card_panels.size())) return nullptr;
  return _card_panels[static_cast<std::size_t>(slot)].get();
}

// ---- refresh

void LargeCards::_clear() {
  // Raw pointers and maps keyed by widgets are emptied before the children are removed, so nothing
  // here still points at a destroyed node. _first, _own, _last_hand and _stats are left alone
  // because they carry over to the next build.
  support = nullptr;
  schools = nullptr;
  _tapped = {};
  _hint_target = {};
  _details_button = nullptr;
  _rune = {};
  controls.clear();
  _tiles.clear();
  _card_panels.clear();
  _bases.clear();
  _group.clear();
  _frames.clear();
  _selected_id.clear();
  _keyboard = false;
  _hovered = {};
  _delay = 0.0;
  _linger = 0.0;
  clock = nullptr;
  heading = nullptr;
  line = nullptr;
  go = nullptr;
  UiKit::clear_children(*this);
}

void LargeCards::_stage(const TournamentSeat& p) {
  auto stage = std::make_unique<MarketStage>();
  stage->setup(*session, p, _first);
  MarketStage* made = add_child(std::move(stage));
  if (made->figure != nullptr && GameDatabase::has_hero(p.hero_id)) {
    const HeroRecord& hero = GameDatabase::hero(p.hero_id);
    const auto& notes = QuickHover::words().hero;
    // The hero notes are an optional callback. Without it the figure still gets its name and role,
    // with empty texts below.
    const QuickHover::HeroWords said = notes ? notes(p.hero_id, session->blocked_schools) : QuickHover::HeroWords{};
    set_detail(*made->figure, hero.name + "   ·   " + GameDatabase::hero_presentation(p.hero_id).role, said.strength,
               said.upgrade);
    made->figure->set_mouse_filter(MouseFilter::stop);
  }
}

// The seal in force, beside the seal page, so its name stays in sight.
void LargeCards::_active_seal(const Participant& p) {
  // Reads _seals, so refresh must set that flag before calling this.
  if (!_seals || p.seal.empty() || !GameDatabase::is_seal(p.seal)) return;
  Panel* emblem = _plate(*this, 351, 460, 79, 79, ACTIVE_SEAL_FILL, UiKit::LARGE_CARD_GOLD, 12, 2);
  emblem->set_name("ActiveSeal");
  _img(*emblem, ForgeArt::texture(p.seal), 6, 6, 67, 67);
  emblem->set_tooltip_text(std::string(GameDatabase::seal(p.seal).name) + "   ·   Действующая печать");
  emblem->set_mouse_filter(MouseFilter::stop);
}

// Shown from the awakening level while the talent path is unchosen or the
// ultimate can no longer be awakened; with a path and the ultimate still to
// awaken the bottom band's shortcut offers it instead.
void LargeCards::_awakening_badge(const Participant& p) {
  const bool may = GameSession::may_awaken(p);
  if (p.level < GameSession::AWAKEN_LEVEL || (p.path != 0 && may)) return;
  const auto& picker = ShopServices::get().awakening;
  if (!picker) {
    ShopServices::missing("AwakeningPickerPort");
    return;
  }
  auto made = UiKit::button(may ? "       Усилить ульту   ›" : "", UiKit::LARGE_CARD_GOLD, 60, 24);
  // An ultimate that can still be awakened gets the wide captioned button; otherwise a 62 px badge
  // without text stands in. Only the wide one is entered in controls and so follows the locks.
  Button* badge = may ? _at(*this, std::move(made), 408, 119, 314, 60) : _at(*this, std::move(made), 714, 116, 62, 60);
  badge->set_name("Awakening");
  ShopTouch::bind(*badge, [this] { host->_show_awakening(); });
  picker->badge(*badge, p, true);
  if (may) {
    set_detail(*badge, "Эволюция ульты   ·   Бесплатно",
               "Два усиления на выбор. Выбранная ульта останется у героя до конца матча.");
    controls[badge] = false;
  }
}

void LargeCards::_top_band(const Participant& p) {
  // The plate overhangs the 1920 px canvas by 5 on the left, top and right, which pushes its 2 px
  // border out of sight there. Only the lower edge, at y = 99, shows.
  _plate(*this, -5, -5, 1930, 104, TOP_FILL, TOP_EDGE, 0, 2);
  clock = _txt(*this, "", 20, 5, 305, 47, 29, UiKit::LARGE_CARD_GOLD, HAlign::center);
  clock->set_name("Clock");
  _txt(*this, "Жизни  " + std::to_string(static_cast<int>(p.hp)) + "/100", 20, 50, 305, 38, 23, LIVES_INK,
       HAlign::center)
      ->set_name("Lives");

  const bool seal_shown = session->round >= session->seal_round() || host->_show_seals;
  // Without a seal button the name may run to 343 + 438 = 781, just short of the abilities button
  // at 803. With one it stops at 586 and leaves the rest free.
  const double name_width = seal_shown ? 243 : 438;
  const std::string nick = p.player_nickname.empty() ? p.name : p.player_nickname;
  Label* name = _txt(*this, nick, 343, 2, name_width, 50, 35, UiKit::GOLD_2, HAlign::left, true);
  name->set_name("Nickname");
  name->set_tooltip_text(nick);
  _fit(*name, 35, 21);
  Label* hero = _txt(*this, p.hero_name + "   ·   Ур. " + std::to_string(p.level), 343, 52, name_width, 40,
                     24, UiKit::LARGE_CARD_GOLD);
  hero->set_name("HeroLine");
  _fit(*hero, 24, 19);

  Button* abilities = _button(*this, "      Способности", 803, 17, 238, 63, [this] { host->_show_abilities(); });
  abilities->set_name("Abilities");
  abilities->set_font_size_override("font_size", 22);
  abilities->set_tooltip_text("Как работает герой, чем заряжается ульта и откуда берутся здоровье и мана.");
  _sign(*abilities, "book", 14, 12, 39);
}

void LargeCards::_strip() {
  _plate(*this, 803, 696, 1090, 90, STRIP_FILL, STRIP_EDGE, 12, 1)->set_name("Readout");
  heading = _txt(*this, "", 819, 697, STRIP_WIDTH, 42, 30, UiKit::GOLD_2, HAlign::left, true);
  heading->set_name("Heading");
  heading->set_ellipsis(true);  // a heading still too long at its smallest size is cut, never run off the screen
  line = _txt(*this, "", 819, 740, STRIP_WIDTH, 40, 22, UiKit::CARD_LINE_INK);
  line->set_name("Hint");
  // Lies over the right end of the heading and the line, which span the full strip width from 819
  // to 1875. It therefore starts hidden.
  _details_button = _button(*this, "Рост ★ → ★★★", 1635, 703, 249, 75, [this] { _inspect_tap(); });
  _details_button->set_name("InspectTap");
  _details_button->set_accessible_name("Как растёт навык от одной до трёх звёзд");
  UiKit::engrave(_details_button);
  _details_button->set_visible(false);
}

void LargeCards::_choose_marked() {
  _marked = -1;
  if (_seals) return;
  const TournamentSeat& p = session->get_player();
  const auto& guide = ShopServices::get().skill_guide;
  if (host->_show_hints && guide) {
    _marked = guide->recommended(*session, host->_plan);
    // After round 3 the recommendation stands only if at least two offers share its tip. The count
    // includes the marked offer itself: with tips A, B, A a mark on the first counts 2 and stays,
    // while a mark on the second counts 1 and is dropped.
    if (_marked >= 0 && session->round > 3) {
      const std::string tip = guide->tip(*session, _marked);
      int same = 0;
      const int count = static_cast<int>(p.shop_offers.size());
      for (int i = 0; i < count && !tip.empty(); ++i) same += guide->tip(*session, i) == tip ? 1 : 0;
      if (tip.empty() || same < 2) _marked = -1;
    }
  }
  if (!host->_plan.pinned) return;
  // A pinned plan overrides the guide, even when none of its picks can be bought and nothing ends
  // up marked. Otherwise the cheapest available pick wins, and a tie keeps the earlier one: costs
  // 6, 4, 4 mark the second.
  _marked = -1;
  int64_t cheapest = 0;
  const std::vector<ShopOffer> offers = p.shop_offers;
  for (const int pick : host->_plan.picks) {
    if (pick < 0 || pick >= static_cast<int>(offers.size()) || !session->offer_state(pick).available) continue;
    const int64_t cost = offers[static_cast<std::size_t>(pick)].cost;
    if (_marked < 0 || cost < cheapest) {
      _marked = pick;
      cheapest = cost;
    }
  }
}

void LargeCards::_cards(const TournamentSeat& p) {
  const std::vector<ShopOffer> offers = p.shop_offers;
  // Two offers still draw three cards, the third from a default ShopOffer, and a sixth offer would
  // not be drawn. The seal page draws none.
  _offer_count = _seals ? 0 : std::clamp(static_cast<int>(offers.size()), 3, 5);
  std::vector<std::string> hand;
  for (int i = 0; i < _offer_count; ++i) {
    const ShopOffer offer = i < static_cast<int>(offers.size()) ? offers[static_cast<std::size_t>(i)] : ShopOffer();
    _card(i, offer);
    hand.push_back(_public_id(offer));
  }
  // Replaced only after the loop, so _last_hand still holds the previous page while the cards are
  // built. A visit to the seal page leaves it untouched.
  if (!_seals) _last_hand = std::move(hand);
}

void LargeCards::refresh() {
  if (host == nullptr || session == nullptr) return;
  _clear();
  const TournamentSeat& p = session->get_player();
  const int slots = GameSession::max_slots(p);

  _stage(p);
  _top_band(p);
  // Set after _top_band, which therefore asks the host directly, and before the steps that read
  // the flag: _active_seal, _choose_marked and _cards.
  _seals = host->_show_seals;
  _active_seal(p);
  _rival(p);
  _seal_button(p);
  _mount_schools();

  Button* more = _button(*this, "Обзор   ›", 1451, 17, 265, 63, [this] { host->_show_overview(); });
  more->set_name("More");
  UiKit::engrave(more);
  more->set_tooltip_text("Книга, заказ, таланты, участники, шансы и история боёв.");
  Button* menu = _button(*this, "Меню", 1733, 17, 160, 63, [this] { host->_show_menu(); });
  menu->set_name("Menu");
  UiKit::engrave(menu);
  _awakening_badge(p);

  _strip();
  if (_seals) {
    // On the seal page the strip is built but hidden, so heading and line remain valid pointers.
    // The page takes over its space, ending at 105 + 681 = 786, the strip's own lower edge.
    heading->set_visible(false);
    line->set_visible(false);
    if (Node* readout = find_child("Readout", false)) static_cast<Control*>(readout)->set_visible(false);
    Control* page = _at(*this, std::make_unique<Control>("Seals"), 803, 105, 1090, 681);
    page->set_mouse_filter(MouseFilter::pass);
    host->_mount_seals(*page);
  } else {
    _offer_controls(p);
  }
  _suggestion = p.level >= GameDatabase::MAX_LEVEL ? MarketChoices::upgrade(*session, host->_plan) : UpgradeSuggestion{};
  _place_attributes();
  _choose_marked();
  _guidance(p, slots, session->promotion_price(p));
  _reset_heading();
  _cards(p);
  const auto& impact = ShopServices::get().card_impact;
  _traces = impact ? impact->previous(*session) : std::map<std::string, std::string>{};
  _build(p, slots);
  _level(p, static_cast<int>(p.build.size()) >= slots);
  // Cleared before sync, which does nothing while _first is set. _stage has already used the flag
  // by then.
  _first = false;
  sync();
}

// ---- sync

void LargeCards::_sync_controls(bool ready, bool waiting) {
  for (auto& [control, blocked] : controls) {
    auto* button = dynamic_cast<Button*>(control);
    if (button != nullptr && button->has_meta("direct_buy")) {
      const int slot = static_cast<int>(as_int(button->get_meta("direct_buy"), -1));
      // Places in the queue count from 1, and 0 means not queued. While the server's answer is
      // pending, a buy button stays usable if the host can queue its slot; once the place is gone,
      // the stored buy_caption returns.
      const int place = host->_quick ? host->_quick->position(slot) : 0;
      button->set_text(waiting && place > 0 ? "В очереди · " + std::to_string(place)
                                            : as_string(button->get_meta("buy_caption"), ""));
      button->set_disabled(ready || (waiting && !host->can_queue_buy(slot)));
      continue;
    }
    if (button != nullptr) button->set_disabled(blocked || ready || waiting);
  }
}

void LargeCards::_sync_clock() {
  if (clock == nullptr) return;
  std::string text = (session->friendly ? "Друзья  ·  Раунд " : "Раунд  ") + std::to_string(session->round);
  const bool online = host->_online();
  if (online && host->_timer != nullptr && !host->_timer->text().empty()) text += "  ·  " + host->_timer->text();
  // The text is fitted again only when it changes, while the colour is copied from the host's
  // timer on each call.
  if (clock->text() != text) {
    clock->set_text(text);
    _fit(*clock, 29, 17);
  }
  clock->set_font_color(online && host->_timer != nullptr ? host->_timer->font_color()
                                                          : UiKit::LARGE_CARD_GOLD);
}

void LargeCards::_sync_fight(bool ready, bool waiting) {
  if (go == nullptr) return;
  const Button* hosted = host->_fight_button;
  go->set_text(host->_online() && hosted != nullptr ? hosted->text() : "В бой!");
  bool disabled = hosted != nullptr && hosted->is_disabled();
  go->set_tooltip_text(hosted != nullptr ? hosted->tooltip_text() : "");
  const TournamentSeat& p = session->get_player();
  if (waiting) {
    go->set_text("Ждём ответ…");
  } else if (!ready && p.build.empty() && session->round == 1) {
    const int count = static_cast<int>(p.shop_offers.size());
    // In round 1 an empty build may not go into battle while some offer can be bought: the loop
    // stops at the first available one and disables the button. If no offer is available it stays
    // enabled, so the player is not stuck.
    for (int i = 0; i < count && !disabled; ++i) disabled = session->offer_state(i).available;
    if (disabled) go->set_tooltip_text(std::string(FIRST_FIGHT_TIP));
  }
  go->set_disabled(disabled);
  const auto font = go->theme_font();
  // The caption may fill 56 percent of the button: at a width of 300 it gets 168 px, shrinking
  // from 31 towards 19 to fit.
  const int px = font ? engine::TextLayout::fit_size(*font, go->text(), 31, 19, 0.56 * go->size().x) : 31;
  if (go->theme_font_size() != px) go->set_font_size_override("font_size", px);
}

void LargeCards::sync() {
  // Until the first refresh has finished there are no complete widgets to update. refresh calls
  // this at its end, so a new build picks up the current locks at once.
  if (!is_visible() || _first || host == nullptr) return;
  const bool ready = host->_ready_lock;
  const bool waiting = host->_pending_server;
  if (support != nullptr) support->set_disabled(ready || waiting);
  if (find_child("SupportChoices", false) != nullptr) _sync_choices();
  _sync_controls(ready, waiting);
  _sync_clock();
  _sync_fight(ready, waiting);
}

}  // namespace velkor
