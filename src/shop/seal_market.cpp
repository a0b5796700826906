/*
 * Runs a picker that deals its cards three to a page, in one of two modes: the database's seals,
 * or the seat's own skills that can be sharpened. mount() rebuilds the widgets and settles the
 * list, the selection and the open group; later choices and page turns move those and emit the
 * selection. Paying, switching mode and changing path also leave as signals for the owner to act
 * on. While _pending is set, choosing, paging, switching and paying do nothing.
 */
#include "shop/seal_market.h"

#include <algorithm>
#include <utility>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/panel_container.h"
#include "kit/audio_fx.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/forge_skin.h"
#include "shop/sheet_text.h"

namespace velkor {

namespace {

// Indexed by tab number, one title for three seals, so this array and the seal list have to grow
// together: a tenth seal would make a fourth tab.
constexpr std::array<std::string_view, 3> SEAL_TABS = {"Прорыв", "Защита", "Ответ"};

}  // namespace

SealMarket::SealMarket() : SealMarketPort("SealMarket") {
  set_custom_minimum_size({WIDTH, HEIGHT});
  set_size({WIDTH, HEIGHT});
  set_mouse_filter(MouseFilter::stop);
}

std::string_view SealMarket::seal_tooltip(std::string_view id) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> TIPS = {{
      {"fracture", "Первое прямое попадание героя по щиту вражеского героя.\nЛишний урон на здоровье не переносится."},
      {"eclipse", "Снижает получаемое первой целью лечение до исчерпания лимита."},
      {"banish", "Урон получает первый призванный в бою противник."},
      {"bastion", "Учитывается сила удара после снижения урона."},
      {"freedom", "На заморозку не действует."},
      {"antidote", "Запас защиты от яда обновляется в начале боя."},
      {"echo", "Даёт щит перед первым вражеским ультимейтом."},
      {"thorns", "Ответный урон не запускает новые эффекты."},
      {"breath", "Восстанавливает здоровье, если герой остался жив."},
  }};
  for (const auto& [key, tip] : TIPS) {
    if (key == id) return tip;
  }
  // An unknown id gives an empty view. The views returned above point at literals, so they stay
  // valid after the call.
  return {};
}

std::string SealMarket::effect_for(std::string_view effect, std::string_view seal,
                                   const std::vector<std::string>& relics, std::string* relic) {
  std::string_view strengthening;
  // Only these two seals have a strengthening relic; for other ids the name stays empty and the
  // text comes back unchanged.
  if (seal == "echo") strengthening = "moon_mirror";
  if (seal == "antidote") strengthening = "soul_lamp";
  const bool owned = !strengthening.empty() &&
                     std::find(relics.begin(), relics.end(), strengthening) != relics.end();
  // The out parameter is written in both cases, so a caller reusing its string does not keep an
  // earlier relic.
  if (relic != nullptr) *relic = owned ? std::string(strengthening) : std::string();
  std::string out(effect);
  if (!owned) return out;
  // Replaces every "60", not just the first: "60 / 60" becomes "100 / 100". The search resumes
  // after the three characters just written.
  for (std::size_t at = out.find("60"); at != std::string::npos; at = out.find("60", at + 3)) {
    out.replace(at, 2, "100");
  }
  return out;
}

std::string SealMarket::_worn() const { return _game != nullptr ? _game->get_player().seal : std::string(); }

// Returns -1 for an id outside the current list, which is how callers recognise an empty or
// outdated selection.
int SealMarket::_position(std::string_view id) const {
  auto found = std::find(_list.begin(), _list.end(), id);
  return found == _list.end() ? -1 : static_cast<int>(found - _list.begin());
}

// Rounds up, so a part-filled page still gets a tab: 0 cards give 0 tabs, 3 give 1, 4 give 2 and 9
// give 3.
int SealMarket::_tab_count() const { return static_cast<int>((_list.size() + 2) / 3); }

void SealMarket::mount(GameSession& session, std::string choice, bool tempering) {
  _game = &session;
  sharpening = tempering;
  // A repeated mount starts from an empty node. The widget pointers of the previous one are set
  // again or nulled below before _deal() runs.
  UiKit::clear_children(*this);
  const TournamentSeat& p = session.get_player();
  std::vector<std::string> eligible;
  for (const auto& entry : p.build) {
    // A missing branch counts as 0, so a three-star skill without a chosen path is left out.
    const int branch = entry.branch.value_or(0);
    if (entry.star >= 3 && (branch == 1 || branch == 2)) eligible.push_back(entry.id);
  }
  _list.clear();
  if (sharpening) {
    _list = eligible;
  } else {
    for (const auto& seal : GameDatabase::SEALS) _list.emplace_back(seal.id);
  }
  // The caller's choice wins if it is in the list. Otherwise sharpening takes the first skill,
  // while the seal page takes the worn seal or selects nothing.
  if (_position(choice) >= 0) {
    selected = std::move(choice);
  } else if (sharpening) {
    selected = _list.empty() ? std::string() : _list.front();
  } else {
    selected = _position(p.seal) >= 0 ? p.seal : std::string();
  }
  // Opens the page holding the selection: index 7 lies in group 2. With nothing selected the
  // position is -1 and the first page opens.
  _group = std::max(0, _position(selected)) / 3;

  const engine::Color rim = sharpening ? UiKit::SEAL_AMBER : VIOLET;
  auto frame = UiKit::panel(UiKit::PANEL, rim, 18, 18);
  frame->set_name("SealFrame");
  frame->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  frame->set_style_box_override(
      "panel", UiKit::with_shadow(UiKit::style(UiKit::PANEL, rim, 18, 2, 18), UiKit::soft_color(rim, 0.35), 14));
  auto* box = add_child(std::move(frame));
  UiKit::trim(*box, rim);
  auto* column = box->add_child(UiKit::vbox(10));

  auto* top = column->add_child(UiKit::hbox(8));
  _tabs.clear();
  for (int i = 0; i < _tab_count(); ++i) {
    std::string text;
    if (!sharpening) {
      text = std::string(SEAL_TABS[static_cast<std::size_t>(i)]);
    } else if (_tab_count() > 1) {
      // The label counts from 1 and stops at the list's end: with five skills the second tab reads
      // 4–5, not 4–6.
      const int last = std::min<int>(3 * i + 3, static_cast<int>(_list.size()));
      text = "Навыки  " + std::to_string(3 * i + 1) + "–" + std::to_string(last);
    } else {
      text = "Заточка    ★★★";
    }
    auto tab = UiKit::button(text, UiKit::SEAL_GOLD, 44, 17);
    tab->set_name("SealTab" + std::to_string(i));
    auto* placed = top->add_child(std::move(tab));
    ShopTouch::bind(*placed, [this, i] { _page(i); });
    _tabs.push_back(placed);
  }
  top->add_child(UiKit::hsep_spacer());
  _switch_tab = nullptr;
  _title = nullptr;
  // The same test serves both modes, so sharpening is not offered before the seal round or without
  // an eligible skill; the plain title takes the button's place.
  if (session.round >= session.seal_round() && !eligible.empty()) {
    auto tab = UiKit::button(sharpening ? "К печатям  ›" : "Заточка  ›", UiKit::SEAL_GOLD, 44, 17);
    tab->set_name("SealSwitch");
    tab->set_tooltip_text(sharpening ? "Выбрать одну из девяти печатей" : "Усиление навыков ★★★ без смены пути");
    _switch_tab = top->add_child(std::move(tab));
    ShopTouch::bind(*_switch_tab, [this] {
      // Emits the mode to go to and leaves `sharpening` alone; the page changes when mount() is
      // called with the new mode.
      if (!_pending) switch_page.emit(!sharpening);
    });
  } else {
    auto title = UiKit::display(sharpening ? "Заточка" : "Печати", 28, UiKit::SEAL_GOLD);
    title->set_name("SealTitle");
    _title = top->add_child(std::move(title));
  }
  auto wallet = UiKit::label(GameSession::coins(p.gold) + " монет", 20, UiKit::SEAL_GOLD);
  wallet->set_name("SealWallet");
  _wallet = top->add_child(std::move(wallet));

  auto deck = UiKit::hbox(18);
  deck->set_name("SealDeck");
  deck->set_alignment(engine::BoxContainer::Alignment::center);
  deck->set_v_size_flags(engine::SizeFlags::expand_fill);
  _deck = column->add_child(std::move(deck));

  auto* facts = column->add_child(UiKit::hbox(12));
  auto* fact_column = facts->add_child(UiKit::vbox(4));
  fact_column->set_h_size_flags(engine::SizeFlags::expand_fill);
  // Two lines high and bottom-aligned: without a meeting line the fact line
  // moves down into its place.
  fact_column->set_custom_minimum_size({0, 52});
  fact_column->set_alignment(engine::BoxContainer::Alignment::end);
  _fact = &SheetText::add(*fact_column, "", 17, UiKit::MUTED, false, "SealFact", SheetText::PAGE_FLOOR);
  _meeting =
      &SheetText::add(*fact_column, "", 17, UiKit::SEAL_GOLD, false, "SealMeeting", SheetText::PAGE_FLOOR);
  if (!sharpening) _fact->set_h_align(engine::HAlign::center);
  _review = nullptr;
  if (sharpening) {
    auto review = UiKit::button("Сменить путь  ›", UiKit::BLUE, 44, 17);
    review->set_name("SealReview");
    _review = facts->add_child(std::move(review));
    ShopTouch::bind(*_review, [this] {
      // `this->` is needed because the local button `review` hides the signal of that name. The
      // selection is read at the press, so it follows later choices.
      if (!selected.empty() && !_review->is_disabled()) this->review.emit(selected);
    });
  }

  column->add_child(UiKit::rule(UiKit::SEAL_GOLD, 1));
  auto* bottom = column->add_child(UiKit::hbox(16));
  auto* lines = bottom->add_child(UiKit::vbox(4));
  lines->set_h_size_flags(engine::SizeFlags::expand_fill);
  _change = &SheetText::add(*lines, "", 24, UiKit::MILK_IVORY, true, "SealChange", SheetText::PAGE_FLOOR);
  _price = &SheetText::add(*lines, "", 18, UiKit::MUTED, false, "SealPrice", SheetText::PAGE_FLOOR);
  auto pay = UiKit::button("", UiKit::MILK_IVORY, 64, 22, true);
  pay->set_name("SealPay");
  pay->set_custom_minimum_size({330, 64});
  ForgeSkin::dress(*pay);
  _pay = bottom->add_child(std::move(pay));
  ShopTouch::bind(*_pay, [this] { _submit(); });
  _deal();
}

void SealMarket::choose(int i) {
  // Card i of the open tab, never of the first tab whatever tab is open.
  const int index = 3 * _group + i;
  // With group 2 open, card 1 is index 7. The last test covers a short last page: with four
  // skills, card 1 of group 1 would be index 5 and is ignored.
  if (_pending || i < 0 || i > 2 || index >= static_cast<int>(_list.size())) return;
  selected = _list[static_cast<std::size_t>(index)];
  selection.emit(selected);
  AudioFX::play_ui_click();
  _render();
}

void SealMarket::_page(int i) {
  if (_pending || i == _group || i < 0 || i >= _tab_count()) return;
  _group = i;
  const auto first = static_cast<std::size_t>(3 * i);
  if (sharpening) {
    // The tab check above guarantees that this page has at least one card, so the index is in
    // range.
    selected = _list[first];
  } else {
    const int worn = _position(_worn());
    // A page turn drops an unconfirmed seal choice. With the worn seal at index 4, page 1 selects
    // it and the other pages select nothing.
    selected = worn >= 0 && worn / 3 == i ? _worn() : std::string();
  }
  selection.emit(selected);
  _deal();
}

void SealMarket::focus_card(std::string_view id) {
  const int at = _position(id);
  if (_pending || !sharpening || at < 0) return;
  selected = std::string(id);
  selection.emit(selected);
  _group = at / 3;
  _deal();
}

void SealMarket::sync(bool ready_lock, bool pending) {
  // Repeated calls with the same state cost no redraw. The ready lock stops payment but leaves
  // choosing and paging open, unlike pending.
  if (ready_lock == _ready && pending == _pending) return;
  _ready = ready_lock;
  _pending = pending;
  _render();
}

void SealMarket::_submit() {
  if (_game == nullptr || _pending || _ready || _pay == nullptr || _pay->is_disabled()) return;
  // An empty selection has position -1, so nothing is submitted for it.
  if (_position(selected) < 0) return;
  if (sharpening) {
    // Sharpening hands over the quote instead of the bare id, and an empty quote sends nothing.
    // For a seal, the session is asked again at the press whether it is available.
    if (!_quote.empty()) temper.emit(_quote);
  } else if (_game->seal_state(selected).available) {
    equip.emit(selected);
  }
}

}  // namespace velkor
