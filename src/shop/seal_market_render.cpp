/*
 * Builds the three cards of the open tab and refreshes the text, colours and locks around them.
 * _deal restyles the tabs, empties the deck, makes a card for each id of the tab through _card,
 * and ends in _render. _render touches only controls that already exist, so a new selection or
 * lock needs no new cards; it hands the page's own lines to _render_temper or _render_seal, chosen
 * by `sharpening`. Cards and refresh share `_list`, `_group` and `selected`: card i of the tab
 * stands for _list[3 * _group + i]. Prices and permissions are read from the session on each
 * refresh.
 */
#include <algorithm>
#include <string>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/texture_box.h"
#include "kit/forge_art.h"
#include "kit/shop_touch.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/rematch_marks.h"
#include "shop/seal_market.h"
#include "shop/sheet_sources.h"
#include "shop/sheet_text.h"

namespace velkor {

namespace {

constexpr engine::Vec2 CARD_SIZE(300, 360);
constexpr engine::Color TAB_OPEN = engine::Color::hex(0x4a3220ff);
constexpr engine::Color TAB_IDLE = engine::Color::hex(0x18283fff);
constexpr engine::Color TAB_IDLE_BORDER = engine::Color::hex(0x6d7f96ff);
constexpr engine::Color EFFECT_WHITE = engine::Color::hex(0xf4f1ecff);

// Adds one centred line to a card. The mouse filter leaves hovering and tapping to the card button
// beneath. A single line is fitted to its width once it has a parent; a wrapped one is left
// unfitted, since it may run over several rows.
engine::Label& card_line(engine::Control& parent, std::string_view text, int px, engine::Color color,
                         std::string_view name = "", bool heading = false, bool wrap = false) {
  auto made = heading ? UiKit::display(text, px, color, engine::HAlign::center)
                      : UiKit::label(text, px, color, engine::HAlign::center, wrap);
  if (!name.empty()) made->set_name(std::string(name));
  made->set_mouse_filter(engine::Control::MouseFilter::ignore);
  auto* label = parent.add_child(std::move(made));
  if (!wrap) SheetText::fit(*label, SheetText::PAGE_FLOOR);
  return *label;
}

// Puts a blank in place of each line break, so a multi-line effect reads as one sentence in the
// accessible name.
std::string blanks_for_breaks(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

// Must run after `_group` or `_list` changes, because the cards are bound to their places in the
// open tab.
void SealMarket::_deal() {
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    const bool open = static_cast<int>(i) == _group;
    engine::Button* tab = _tabs[i];
    const auto box = open ? UiKit::style(TAB_OPEN, UiKit::SEAL_GOLD, 10, 2)
                          : UiKit::style(TAB_IDLE, TAB_IDLE_BORDER, 10, 1);
    // The same box serves all four states, so a tab does not change its frame when hovered or
    // while a pending purchase disables it.
    for (std::string_view state : {"normal", "hover", "pressed", "disabled"}) tab->set_style_box_override(state, box);
    for (std::string_view state : {"font_color", "font_hover_color", "font_pressed_color"}) {
      tab->set_color_override(state, open ? UiKit::SEAL_GOLD : UiKit::MILK_IVORY);
    }
  }
  // The deck and `_cards` are emptied together: `_cards` holds plain pointers to the deck's
  // buttons, and _render would otherwise walk cards of the previous tab.
  UiKit::clear_children(*_deck);
  _cards.clear();
  const std::string worn = _worn();
  for (int i = 0; i < 3; ++i) {
    // With seven ids and `_group` 2 the indices run 6, 7, 8: the first card is made and the loop
    // stops at 7, so a last tab may hold fewer than three cards.
    const auto index = static_cast<std::size_t>(3 * _group + i);
    if (index >= _list.size()) break;
    _card(*_deck, _list[index], i, !sharpening && _list[index] == worn);
  }
  // Comes last because new cards know nothing of the selection or the locks; _render sets their
  // check mark, name colour and disabled state.
  _render();
}

// Makes the frame and the check mark common to both pages and lets the page's own method fill the
// body. `index` is the place within the tab, 0 to 2, not the place in `_list`. The names
// "SealCheck" and "SealName" are how _render finds these labels again, so they must change in both
// places.
void SealMarket::_card(engine::Control& deck, const std::string& id, int index, bool worn) {
  auto made = std::make_unique<engine::Button>();
  made->set_name("SealCard" + std::to_string(index));
  made->set_custom_minimum_size(CARD_SIZE);
  made->set_clip_children(true);
  const auto frame = ForgeArt::texture(worn ? "legendary" : "rare");
  for (std::string_view state : {"normal", "hover", "pressed", "disabled"}) {
    // Without the frame texture the card falls back to a plain box, where the border colour alone
    // marks the worn seal and hovering changes nothing.
    if (frame) {
      auto box = std::make_shared<engine::TextureBox>(frame);
      box->set_modulate(state == "hover" ? engine::Color(1.08f, 1.08f, 1.08f, 1.0f) : engine::Color::white());
      made->set_style_box_override(state, box);
    } else {
      made->set_style_box_override(state,
                                   UiKit::style(UiKit::INK, worn ? UiKit::SEAL_GOLD : UiKit::LINE, 14, 2));
    }
  }
  auto* card = deck.add_child(std::move(made));
  _cards.push_back(card);
  auto* body = card->add_child(UiKit::vbox(4));
  body->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect, 12);
  body->set_mouse_filter(MouseFilter::ignore);
  auto check = UiKit::label("✓", 22, ICE, engine::HAlign::center);
  check->set_name("SealCheck");
  check->set_mouse_filter(MouseFilter::ignore);
  check->set_style_box_override("normal", UiKit::style(UiKit::INK, ICE, 16, 2, 2));
  // Anchored to the top right corner: the offsets give a 32 by 32 badge, 14 pixels from the top
  // and the right edge.
  check->set_anchors(1, 0, 1, 0);
  check->set_offsets(-46, 14, -14, 46);
  card->add_child(std::move(check));
  if (sharpening) {
    _temper_card(*body, *card, id);
  } else {
    _seal_card(*body, *card, id);
  }
  if (worn) card_line(*body, "Активна", 17, UiKit::SEAL_GOLD, "SealRibbon");
  // The tap passes the place rather than the id, so choose() resolves it against the tab that is
  // open at that moment.
  ShopTouch::bind(*card, [this, index] { choose(index); });
}

// Fills a temper card from the seat's own build entry. An id without an entry still gets a card,
// with rank 0, branch 0 and an empty gain.
void SealMarket::_temper_card(engine::Control& body, engine::Button& card, const std::string& id) {
  const TournamentSeat& p = _game->get_player();
  const auto entry = GameSession::find_build_entry(p, id);
  // The gain is worked out once per id and kept in `_projections`, so going back to a tab does not
  // ask the sources again. With no sources, or no gain for the entry, an empty TemperGain is used.
  if (!_projections.contains(id) && entry) {
    const SheetSources* sources = SheetSources::get();
    _projections[id] = sources != nullptr ? sources->temper_gain(p, _game->active_schools, *entry).value_or(TemperGain{})
                                          : TemperGain{};
  }
  const TemperGain& gain = _projections[id];
  const SkillRecord& skill = GameDatabase::skill(id);
  auto painting = std::make_unique<SkillPainting>();
  painting->in_arch = true;
  painting->configure(skill);
  painting->set_custom_minimum_size({0, 140});
  body.add_child(std::move(painting));
  card_line(body, skill.name, 22, UiKit::MILK_IVORY, "SealName", true);
  const int64_t rank = entry ? entry->temper : 0;
  // The line shows the rank already reached and the tooltip the next one: at rank 2 the card reads
  // "+2" and the tooltip "+3"; at rank 0 the stars stand alone.
  card_line(body, rank > 0 ? "★★★   +" + std::to_string(rank) : "★★★", 18, UiKit::SEAL_GOLD);
  card_line(body, gain.label, 16, UiKit::MUTED);
  card_line(body, gain.numbers, 18, ICE, "SealNumbers");
  card_line(body, GameSession::coins(_game->temper_state(id).cost) + " монет", 18, UiKit::SEAL_GOLD,
            "SealCost");
  const int branch = entry ? entry->branch.value_or(0) : 0;
  card.set_tooltip_text("Путь «" + ForkPaths::option(id, branch).name + "». Заточка +" + std::to_string(rank + 1) +
                        ". Сравните цену и эффект перед оплатой.");
  card.set_accessible_name(skill.name + ". " + gain.label + " " + gain.numbers + ".");
}

// Fills a seal card. The relic id that effect_for writes back decides the extra tag, the gold
// effect text and the added tooltip line, so it must be called before these are built.
void SealMarket::_seal_card(engine::Control& body, engine::Button& card, const std::string& id) {
  const TournamentSeat& p = _game->get_player();
  const SheetSources* sources = SheetSources::get();
  auto window = std::make_unique<engine::Control>("SealPicture");
  window->set_custom_minimum_size({0, 150});
  window->set_clip_children(true);
  window->set_mouse_filter(MouseFilter::ignore);
  auto* holder = body.add_child(std::move(window));
  if (auto* picture = ForgeArt::picture(*holder, id, engine::Rect2(38, 0, 150, 150))) {
    picture->set_mouse_filter(MouseFilter::ignore);
  }
  std::string relic;
  const std::string effect =
      effect_for(sources != nullptr ? sources->seal_effect(id) : std::string(), id, p.relics, &relic);
  if (!relic.empty()) card_line(body, "Реликвия  +40", 16, UiKit::SEAL_GOLD, "SealRelicTag");
  const std::string name(GameDatabase::seal(id).name);
  card_line(body, name, 22, UiKit::MILK_IVORY, "SealName", true);
  card_line(body, effect, 16, relic.empty() ? EFFECT_WHITE : UiKit::SEAL_GOLD, "SealEffect", false, true);
  std::string tooltip(seal_tooltip(id));
  if (!relic.empty()) tooltip += "\nУсилено реликвией «" + GameDatabase::relic(relic).name + "».";
  card.set_tooltip_text(tooltip);
  card.set_accessible_name(name + ". " + blanks_for_breaks(effect));
}

// Brings the page in line with the selection, the locks and the session. It returns at once while
// there is no session or pay button, so it may be called before the page is built.
void SealMarket::_render() {
  if (_game == nullptr || _pay == nullptr) return;
  const bool locked = _ready || _pending;
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    engine::Button* card = _cards[i];
    // The bounds test comes before the read of `_list`. In tab 1 the card at place 2 compares
    // _list[5] with the selection; an empty selection marks no card.
    const bool picked = 3 * static_cast<std::size_t>(_group) + i < _list.size() &&
                        _list[3 * static_cast<std::size_t>(_group) + i] == selected && !selected.empty();
    if (auto* check = card->find_child_as<engine::Label>("SealCheck")) check->set_visible(picked);
    if (auto* name = card->find_child_as<engine::Label>("SealName"))
      name->set_font_color(picked ? ICE : UiKit::MILK_IVORY);
    card->set_self_modulate(picked ? engine::Color(1.06f, 1.1f, 1.12f, 1.0f) : engine::Color::white());
    // Only a pending purchase freezes cards and tabs. Under the ready lock the player can still
    // browse and select, while the pay button stays disabled.
    card->set_disabled(_pending);
  }
  for (auto* tab : _tabs) tab->set_disabled(_pending);
  if (_wallet != nullptr) _wallet->set_text(GameSession::coins(_game->get_player().gold) + " монет");
  if (sharpening) {
    _render_temper();
  } else {
    _render_seal();
  }
  // Must follow the page's own render, which writes `_price` too; the lock message replaces
  // whatever price or refusal stood there.
  if (locked) _price->set_text(_pending ? "Ждём ответ сервера…" : "Снимите готовность для покупки");
}

// Writes the pay area of the temper page for the selected card. The usual texts are set first and
// then replaced when the session refuses the step.
void SealMarket::_render_temper() {
  const TournamentSeat& p = _game->get_player();
  const TemperState state = _game->temper_state(selected);
  const bool locked = _ready || _pending;
  const bool enabled = !locked && state.available && !selected.empty();
  _pay->set_disabled(!enabled);
  const std::string price = GameSession::coins(state.cost);
  // Clamped at zero so that a price above the purse shows no negative remainder: 3 gold against a
  // cost of 5 gives 0.
  _price->set_text("Останется " + GameSession::coins(std::max<int64_t>(0, p.gold - state.cost)) + " монет");
  // Taken from the same state as the price, so the stored ticket and the shown cost belong
  // together.
  _quote = state.value;
  if (_review != nullptr) _review->set_disabled(locked);
  const auto entry = GameSession::find_build_entry(p, selected);
  const int branch = entry ? entry->branch.value_or(0) : 0;
  _change->set_text(ForkPaths::option(selected, branch).name + "   ·   до +" + std::to_string(state.rank + 1));
  // The lookup is guarded because operator[] would store an empty gain for an unknown id, and
  // _temper_card would then take it as already worked out.
  const TemperGain gain = _projections.contains(selected) ? _projections[selected] : TemperGain{};
  _fact->set_text("С учётом сборки    ·    " + (!gain.effect.empty() ? gain.effect : gain.label + "    " + gain.numbers));
  _meeting->set_text("");
  _meeting->hide();
  _pay->set_text("Усилить   ·   " + price);
  if (!selected.empty() && !state.available) {
    _price->set_text("Цена " + price + "   ·   " + state.reason);
    // A lack of gold is named before any other refusal: cost 5 with 3 gold asks for the missing 2.
    _pay->set_text(state.cost > p.gold ? "Не хватает " + GameSession::coins(state.cost - p.gold) : "Недоступно");
  }
}

// Writes the pay area of the seal page. Four cases share it: nothing selected, the worn seal, a
// first seal or change, and a refused purchase, which overwrites the texts of the third.
void SealMarket::_render_seal() {
  const TournamentSeat& p = _game->get_player();
  const SheetSources* sources = SheetSources::get();
  const SealState state = _game->seal_state(selected);
  const std::string worn = _worn();
  const bool same = !selected.empty() && selected == worn;
  const bool locked = _ready || _pending;
  const bool enabled = !locked && state.available && !selected.empty();
  _pay->set_disabled(!enabled);
  const std::string price = GameSession::coins(state.cost);
  _price->set_text("Останется " + GameSession::coins(std::max<int64_t>(0, p.gold - state.cost)) + " монет");

  // On "eclipse" the healer of the last meeting speaks for the seal: its
  // caption takes the meeting line, and in the team mode (where the first
  // target hit may be another enemy) its note takes the fact line.
  const RematchHealing insight = selected == RematchMarks::SEAL ? RematchMarks::encounter(*_game) : RematchHealing{};
  // The healer's caption goes first, then the sources' line on the last meeting; if both are empty
  // the line is hidden.
  const std::string meeting = !insight.empty() ? insight.caption
                              : sources != nullptr ? sources->last_meeting(*_game)
                                                   : std::string();
  _meeting->set_text(meeting);
  _meeting->set_visible(!meeting.empty());
  if (!insight.empty() && p.has_team()) {
    _fact->set_text(insight.note);
  } else {
    _fact->set_text(!selected.empty() && sources != nullptr ? sources->seal_past(*_game, selected)
                                                            : "Одна печать на героя   ·   Действует до замены");
  }
  const std::string name(GameDatabase::seal(selected).name);
  if (selected.empty()) {
    _change->set_text("Выберите печать");
    _price->set_text("Первая — " + GameSession::coins(GameSession::SEAL_FIRST_COST) + " монет. Смена — " +
                     GameSession::coins(GameSession::SEAL_COST) + ".");
    _pay->set_text("Выберите печать");
  } else if (same) {
    _change->set_text("Активна   ·   " + name);
    // A seal set in this very round cannot be changed until the next, so the price line says that
    // instead of the cost of a change.
    _price->set_text(p.seal_round == _game->round
                         ? std::string("Смена доступна в следующем раунде")
                         : "Сохранить бесплатно   ·   Смена за " + GameSession::coins(GameSession::SEAL_COST));
    _pay->set_text("Установлена");
  } else {
    _change->set_text(worn.empty() ? name : std::string(GameDatabase::seal(worn).name) + "   →   " + name);
    _pay->set_text((worn.empty() ? "Надеть   ·   " : "Сменить   ·   ") + price);
  }
  // The worn seal is left out because its own texts already explain why there is nothing to buy.
  if (!selected.empty() && !same && !state.available) {
    _price->set_text("Цена " + price + "   ·   " + state.reason);
    _pay->set_text(state.cost > p.gold ? "Не хватает " + GameSession::coins(state.cost - p.gold) : "Недоступно");
  }
}

}  // namespace velkor
