/*
 * Builds the relic choice as a tree of controls and keeps it in step with the session. _build
 * copies the session's pending relics and refresh ticket into _shown and _ticket; sync compares
 * them with the session and either rebuilds everything under _content or lets _sync_controls
 * update the existing controls. Card clicks and digit keys both end in select, which changes only
 * _selection and the looks that depend on it. Refresh and confirm act on that selection, through
 * online_action when it is set and otherwise directly on the session. A session must be given
 * through open before anything is built.
 */
#include "shop/relic_draft_overlay.h"

#include <algorithm>
#include <utility>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/empty_box.h"
#include "engine/font_library.h"
#include "engine/style_box.h"
#include "engine/text_layout.h"
#include "kit/asset_loader.h"
#include "kit/card_frame.h"
#include "kit/emblem_paint.h"
#include "kit/relic_sigil.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/relic_draft_texts.h"
#include "shop/sheet_text.h"

namespace velkor {

namespace {

using engine::Color;

Color relic_color(const RelicRecord& relic) {
  return EmblemPaint::parse(relic.color, RelicSigil::UNKNOWN_COLOR);
}

std::shared_ptr<engine::FlatBox> card_box(Color fill, Color border, int width, Color shadow) {
  return UiKit::with_shadow(UiKit::style(fill, border, 14, width, 14), shadow, 12);
}

// The painted picture of a relic, 0 when it has none.
int picture_of(std::string_view relic_id) {
  const auto found = AssetLoader::RELIC_ART_INDEX.find(relic_id);
  return found == AssetLoader::RELIC_ART_INDEX.end() ? 0 : found->second;
}

}  // namespace

// Makes only the cooldown timer and an empty content node. The cards need a session and wait for
// _build.
RelicDraftOverlay::RelicDraftOverlay() : RelicDraftOverlayPort("RelicDraftOverlay") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::stop);
  set_process_input(true);
  auto timer = std::make_unique<engine::Timer>("RefreshCooldown");
  timer->set_one_shot(true);
  timer->set_wait_time(COOLDOWN_SECONDS);
  // Clears the flag before syncing, because _sync_refresh keeps the button disabled while it is
  // set. If the draft has ended meanwhile, only the flag changes.
  timer->timeout.connect(*this, [this] {
    _cooldown = false;
    if (session != nullptr && session->needs_relic_draft()) _sync_controls();
  });
  _cooldown_timer = add_child(std::move(timer));
  auto content = std::make_unique<engine::Control>("RelicDraftContent");
  content->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  content->set_mouse_filter(MouseFilter::pass);
  _content = add_child(std::move(content));
}

// Works before or after the node enters the tree: inside it the draft is built at once, otherwise
// on_enter_tree builds it from the stored session.
void RelicDraftOverlay::open(GameSession& run) {
  session = &run;
  if (is_inside_tree()) _build();
}

void RelicDraftOverlay::on_enter_tree() {
  RelicDraftOverlayPort::on_enter_tree();
  // Cards left from an earlier build are kept, so entering the tree again does not drop the
  // selection.
  if (session != nullptr && _buttons.empty()) _build();
}

// The lock is stored before the early return, so a build that comes later already starts with the
// right state.
void RelicDraftOverlay::sync(bool locked, const std::string& clock_text) {
  _locked = locked;
  if (!is_inside_tree() || session == nullptr || !session->needs_relic_draft()) return;
  // A new ticket needs a rebuild even when the relics are the same, because the refresh and
  // confirm handlers hold the ticket they were built with. The rebuild also clears the selection.
  if (session->pending_relics != _shown || session->relic_refresh_state().ticket != _ticket) {
    _build();
  } else {
    _sync_controls();
  }
  // Set last, since _build replaces the label that time_label points to.
  if (time_label != nullptr) time_label->set_text(clock_text);
}

// Compares ids and their order, so an index into _shown also fits pending_relics whenever this
// holds.
bool RelicDraftOverlay::_draft_is_shown() const {
  return session != nullptr && session->pending_relics == _shown;
}

// Made on first use and then reused. The theme's own family comes first so the words match the
// other labels; the symbol and emoji families follow for the check mark and the lock.
const std::shared_ptr<const engine::Font>& RelicDraftOverlay::_mark_font() {
  if (_font == nullptr) {
    const std::shared_ptr<const engine::Font> label = UiKit::build_theme()->default_font();
    _font = engine::FontLibrary::shared().font(
        {label != nullptr ? std::string_view(label->family()) : engine::FontLibrary::BODY_FAMILY,
         "Segoe UI Symbol", "Noto Emoji", "Noto Color Emoji", "Segoe UI Emoji"});
  }
  return _font;
}

// Finds the card that survived the last refresh by comparing old and new relics place by place.
// With no refreshes left, {a, b, c} followed by {d, b, e} gives 1. A first build, an unchanged
// draft or no match gives -1, and so no "kept" marks.
void RelicDraftOverlay::_find_kept(const RelicRefreshState& state) {
  _kept = -1;
  const std::vector<std::string>& next = session->pending_relics;
  if (state.left != 0 || _shown.size() != 3 || next == _shown) return;
  for (std::size_t i = 0; i < std::min(next.size(), _shown.size()); ++i) {
    if (next[i] == _shown[i]) _kept = static_cast<int>(i);
  }
}

void RelicDraftOverlay::_build() {
  _selection = -1;
  const RelicRefreshState state = session->relic_refresh_state();
  // Must run before _shown is overwritten, as it needs the previous draft for its comparison.
  _find_kept(state);
  _shown = session->pending_relics;
  _ticket = state.ticket;
  // These lists hold plain pointers to nodes under _content, so they are emptied together with it.
  // _make_card fills them again in card order.
  _buttons.clear();
  _frames.clear();
  _marks.clear();
  UiKit::clear_children(*_content);

  auto dim = std::make_unique<engine::ColorRect>(DIM_LAYER, "DimLayer");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  dim->set_mouse_filter(MouseFilter::stop);
  _content->add_child(std::move(dim));

  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto* holder = _content->add_child(std::move(centre));
  auto* panel = holder->add_child(UiKit::glass_panel(UiKit::GOLD, 24));
  auto* column = panel->add_child(UiKit::vbox(14));
  const TournamentSeat& player = session->get_player();

  auto* title_row = column->add_child(UiKit::hbox(14));
  title_row->add_child(UiKit::medallion("season", 56));
  auto* titles = title_row->add_child(UiKit::vbox(2));
  titles->set_h_size_flags(engine::SizeFlags::expand_fill);
  titles->add_child(UiKit::display("Выберите реликвию", 32, UiKit::GOLD_2));
  auto hint = UiKit::label("", 16, UiKit::MUTED);
  hint->set_name("RelicHint");
  _hint = titles->add_child(std::move(hint));
  auto wallet = UiKit::label("", 18, UiKit::GOLD_2);
  wallet->set_name("RelicWallet");
  _wallet = title_row->add_child(std::move(wallet));
  title_row->add_child(UiKit::badge("РАУНД   " + std::to_string(session->round), UiKit::GOLD, 14));
  auto clock = UiKit::label("", 18, UiKit::BLUE);
  clock->set_name("RelicClock");
  time_label = title_row->add_child(std::move(clock));
  column->add_child(UiKit::rule(UiKit::soft_color(UiKit::GOLD, 0.4), 1));

  auto* cards = column->add_child(UiKit::hbox(28));
  cards->set_alignment(engine::BoxContainer::Alignment::center);
  for (std::size_t i = 0; i < _shown.size(); ++i) {
    const int own = picture_of(_shown[i]);
    // True when an earlier card already uses the same painted picture: pictures 4, 7, 4 mark only
    // the third. Zero means no picture and never counts as a repeat.
    const bool repeated =
        own != 0 && std::any_of(_shown.begin(), _shown.begin() + static_cast<std::ptrdiff_t>(i),
                                [own](const std::string& id) { return picture_of(id) == own; });
    _make_card(*cards, static_cast<int>(i), repeated);
  }
  column->add_child(UiKit::rule(UiKit::soft_color(UiKit::GOLD, 0.4), 1));

  auto* refresh_row = column->add_child(UiKit::hbox(16));
  auto refresh = UiKit::quiet_button("", UiKit::BLUE, 44, 17);
  refresh->set_name("RefreshRelics");
  _refresh = refresh_row->add_child(std::move(refresh));
  // The ticket is captured by value, so this handler keeps the one it was built with even after
  // _ticket moves on.
  ShopTouch::bind(*_refresh, [this, bound = _ticket] { _refresh_pressed(bound); });
  auto remaining = UiKit::label("", 16, UiKit::MUTED);
  remaining->set_name("RefreshRemaining");
  remaining->set_h_size_flags(engine::SizeFlags::expand_fill);
  _refresh_label = refresh_row->add_child(std::move(remaining));
  column->add_child(UiKit::rule(UiKit::soft_color(UiKit::GOLD, 0.4), 1));

  // Stays empty for a player without skills, and the footer is then blank until a card is
  // selected.
  _build_text.clear();
  if (!player.build.empty()) {
    std::string names;
    for (const BuildEntry& entry : player.build) {
      if (!names.empty()) names += ", ";
      names += GameDatabase::skill(entry.id).name;
    }
    _build_text = "Ваша сборка   ·   " + names;
  }
  auto* footer = column->add_child(UiKit::hbox(18));
  auto preview = UiKit::label(_build_text, 17, UiKit::GOLD_2);
  preview->set_name("RelicPreview");
  preview->set_autowrap(true);
  preview->set_h_size_flags(engine::SizeFlags::expand_fill);
  _footer = footer->add_child(std::move(preview));
  auto confirm = UiKit::button("Взять бесплатно", UiKit::GREEN, 56, CONFIRM_PX, true);
  confirm->set_name("ConfirmRelic");
  confirm->set_custom_minimum_size({430, 56});
  confirm->set_disabled(true);
  _confirm = footer->add_child(std::move(confirm));
  ShopTouch::bind(*_confirm, [this, bound = _ticket] { _confirm_pressed(bound); });

  // Runs last because it writes to the labels and buttons made above.
  _sync_controls();
}

// Stacks three layers in one slot: the styled panel with the texts, the painted frame, and a
// toggle button over both. The first two ignore the mouse, so the button takes the clicks. The
// index must equal the card's place in _buttons, _frames and _marks, which the pushes below rely
// on.
void RelicDraftOverlay::_make_card(engine::Control& row, int index, bool symbol_only) {
  const RelicRecord& relic = GameDatabase::relic(_shown[static_cast<std::size_t>(index)]);
  const Color tint = relic_color(relic);
  const std::string n = std::to_string(index);

  auto slot = std::make_unique<engine::Control>("RelicSlot" + n);
  slot->set_custom_minimum_size({300, 420});
  auto* holder = row.add_child(std::move(slot));

  auto frame = std::make_unique<engine::PanelContainer>();
  frame->set_name("RelicCard" + n);
  frame->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  frame->set_mouse_filter(MouseFilter::ignore);
  frame->set_style_box_override(
      "panel", card_box(CARD_FILL, UiKit::soft_color(tint, 0.52), 2, UiKit::soft_color(tint, 0.12)));
  auto* card = holder->add_child(std::move(frame));
  auto* body = card->add_child(UiKit::vbox(8));

  auto* top = body->add_child(UiKit::hbox(6));
  auto number = UiKit::label("Реликвия   ·   " + std::to_string(index + 1), 14, UiKit::MUTED);
  number->set_h_size_flags(engine::SizeFlags::expand_fill);
  top->add_child(std::move(number));
  auto mark = UiKit::label("", 14, UiKit::MUTED, engine::HAlign::right);
  mark->set_name("RelicMark" + n);
  mark->set_font(_mark_font());
  _marks.push_back(top->add_child(std::move(mark)));

  auto sigil = std::make_unique<RelicSigil>();
  sigil->set_name("RelicArt" + n);
  sigil->configure(relic.id, 120);
  sigil->draft = true;
  sigil->symbol_only = symbol_only;
  sigil->set_custom_minimum_size({120, 120});
  sigil->set_h_size_flags(engine::SizeFlags::shrink_center);
  body->add_child(std::move(sigil));

  body->add_child(UiKit::filigree(220, 18));
  auto name = UiKit::display(relic.name, 24, UiKit::GOLD_2, engine::HAlign::center);
  name->set_autowrap(true);
  body->add_child(std::move(name));
  body->add_child(UiKit::label(RelicDraftTexts::tag_caption(relic.tag), 13, tint, engine::HAlign::center));
  auto effect = UiKit::label(relic.desc, 16, UiKit::TEXT, engine::HAlign::center);
  effect->set_name("Effect" + n);
  effect->set_autowrap(true);
  effect->set_v_size_flags(engine::SizeFlags::expand_fill);
  body->add_child(std::move(effect));

  auto painted = std::make_unique<CardFrame>();
  painted->border = 12;
  painted->texture = AssetLoader::card_frame();
  painted->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  painted->set_mouse_filter(MouseFilter::ignore);
  holder->add_child(std::move(painted));

  auto toggle = std::make_unique<engine::Button>("", "SelectRelic" + n);
  toggle->set_toggle_mode(true);
  toggle->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Widens the click area past the card on each side: a slot of 300 by 420 gets a button of 340 by
  // 460.
  toggle->set_offset(engine::Side::left, -SELECT_REACH);
  toggle->set_offset(engine::Side::top, -SELECT_REACH);
  toggle->set_offset(engine::Side::right, SELECT_REACH);
  toggle->set_offset(engine::Side::bottom, SELECT_REACH);
  const auto none = std::make_shared<engine::EmptyBox>();
  // Empty boxes keep the button from covering the card. Only hover and focus draw something; the
  // selected look comes from _restyle_cards.
  for (std::string_view look : {"normal", "disabled", "pressed", "hover_pressed"})
    toggle->set_style_box_override(look, none);
  toggle->set_style_box_override("hover",
                                 UiKit::style(UiKit::soft_color(UiKit::GOLD, 0.06), UiKit::GOLD, 16, 2, 0));
  toggle->set_style_box_override("focus", UiKit::style(Color::transparent(), UiKit::GOLD_2, 16, 2, 0));
  // The button has no caption of its own, so the relic's name and effect are given for assistive
  // tools.
  toggle->set_accessible_name(relic.name + ". " + relic.desc);
  auto* button = holder->add_child(std::move(toggle));
  ShopTouch::bind(*button, [this, index] { select(index); });
  _buttons.push_back(button);
  _frames.push_back(card);
}

// Brings the controls in line with the session, the lock and the selection without making nodes.
// _confirm is the last control _build creates, so once it is set the others exist too. The footer
// is left alone, which lets a refusal message stay through later syncs.
void RelicDraftOverlay::_sync_controls() {
  if (session == nullptr || _confirm == nullptr) return;
  const RelicRefreshState state = session->relic_refresh_state();
  const bool paid = _paid(state);
  const bool hold = paid && _selection >= 0;
  // Having a paid refresh is not enough for the hint about keeping a card: the session must also
  // report it as available.
  const bool open_paid = paid && state.available;
  if (open_paid && _selection >= 0) {
    _hint->set_text("При обновлении карта останется. Нажмите ещё раз, чтобы снять выбор.");
  } else if (open_paid) {
    _hint->set_text("Выделите карту, чтобы взять её или оставить при обновлении.");
  } else {
    _hint->set_text("Реликвия останется с героем до конца турнира.");
  }
  _wallet->set_text("У вас   " + GameSession::coins(session->get_player().gold) + " монет");
  _confirm->set_disabled(_locked || _selection < 0);
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    _buttons[i]->set_disabled(_locked);
    // A toggle button flips itself when clicked, so its state is set again from _selection,
    // without a signal that would count as another click.
    _buttons[i]->set_pressed_no_signal(static_cast<int>(i) == _selection);
  }
  _sync_marks(state, hold);
  _sync_refresh(state, paid);
}

// Writes each card's corner mark. With a selection, the chosen card reads as staying if a paid
// refresh is available and as merely chosen otherwise; the others are marked as changing only in
// the first case. With no selection, _kept = 1 gives "Новая", "Осталась", "Новая".
void RelicDraftOverlay::_sync_marks(const RelicRefreshState& state, bool hold) {
  const bool keeping = hold && state.available;
  // Falls back to a check mark when the font has no lock glyph, so no missing-glyph box is drawn.
  const bool lock_drawn = _mark_font()->has_glyph(U'\U0001F512');
  for (std::size_t i = 0; i < _marks.size(); ++i) {
    const int at = static_cast<int>(i);
    std::string text;
    Color colour = UiKit::MUTED;
    if (at == _selection && keeping) {
      text = std::string(lock_drawn ? LOCK : "✓") + "  Останется";
      colour = UiKit::GREEN;
    } else if (at == _selection) {
      text = "✓  Выбрана";
      colour = UiKit::GOLD_2;
    } else if (_selection >= 0 && keeping) {
      text = "Сменится";
    } else if (_selection < 0 && _kept >= 0) {
      text = at == _kept ? "Осталась" : "Новая";
      if (at == _kept) colour = UiKit::GREEN;
    }
    _marks[i]->set_text(text);
    _marks[i]->set_font_color(colour);
  }
}

// The price stays on the button even when the paid refresh cannot be used; the line beside it then
// gives the session's reason.
void RelicDraftOverlay::_sync_refresh(const RelicRefreshState& state, bool paid) {
  _refresh->set_disabled(_locked || _cooldown || !state.available);
  std::string text = state.cost == 0 ? "Обновить все   ·   бесплатно" : "Обновления закончились";
  if (paid) {
    text = std::string(_selection >= 0 ? "Обновить две" : "Обновить все") + "   ·   " +
           GameSession::coins(state.cost) + " монет";
  }
  _refresh->set_text(text);
  // While locked, the waiting text replaces the count, and the early return keeps the lines below
  // from overwriting it.
  if (_locked) {
    _refresh_label->set_text("Ждём ответ сервера…");
    _refresh_label->set_font_color(UiKit::MUTED);
    return;
  }
  std::string line =
      "Обновлений осталось   " + std::to_string(state.left) + " из " + std::to_string(REFRESHES_PER_DRAFT);
  // The detail depends on what is left. Two refreshes show the price of the second, one shows the
  // gold after paying (10 gold at cost 3 leaves 7), and none shows only the count. An unavailable
  // refresh shows its reason instead.
  if (state.left > 0) {
    std::string detail =
        "Первое бесплатно, второе за " + GameSession::coins(GameSession::RELIC_REFRESH_COSTS[1]) + " монет.";
    if (!state.available) {
      detail = state.reason;
    } else if (state.left == 1) {
      detail =
          "После оплаты останется " + GameSession::coins(session->get_player().gold - state.cost) + " монет.";
    }
    line += "     ·     " + detail;
  }
  _refresh_label->set_text(line);
  // Red is kept for a refresh that remains but cannot be used now; having none left is a normal
  // end and stays muted.
  _refresh_label->set_font_color(state.left > 0 && !state.available ? UiKit::RED : UiKit::MUTED);
}

// Choosing the selected card again clears it: from 1, select(1) gives -1 and select(2) gives 2. A
// locked overlay, an index out of range or an outdated draft changes nothing.
void RelicDraftOverlay::select(int index) {
  if (_locked || index < 0 || index >= static_cast<int>(_buttons.size()) || !_draft_is_shown()) return;
  _selection = _selection == index ? -1 : index;
  const RelicRefreshState state = session->relic_refresh_state();
  // Green tells the player that the selected card would stay through the paid refresh; gold means
  // it is only chosen.
  _restyle_cards(_paid(state) && state.available);
  _sync_controls();
  _fit_confirm();
  _show_footer();
}

// Goes over all frames because the card selected before must get its plain look back. That look
// repeats the values in _make_card, so change both together.
void RelicDraftOverlay::_restyle_cards(bool green) {
  const Color highlight = green ? UiKit::GREEN : UiKit::GOLD_2;
  for (std::size_t i = 0; i < _frames.size(); ++i) {
    if (static_cast<int>(i) == _selection) {
      _frames[i]->set_style_box_override("panel", card_box(green ? GREEN_FILL : GOLD_FILL, highlight, 4,
                                                           UiKit::soft_color(highlight, 0.35)));
    } else {
      const Color tint = relic_color(GameDatabase::relic(_shown[i]));
      _frames[i]->set_style_box_override(
          "panel", card_box(CARD_FILL, UiKit::soft_color(tint, 0.52), 2, UiKit::soft_color(tint, 0.12)));
    }
  }
}

// Puts the chosen relic's name on the button and shrinks the text, from 23 down to 18 at the
// least, to fit 396 of the button's 430 width. The size is set on each call, so a short name after
// a long one grows back.
void RelicDraftOverlay::_fit_confirm() {
  std::string text = "Взять бесплатно";
  if (_selection >= 0)
    text += "  ·  " + GameDatabase::relic(_shown[static_cast<std::size_t>(_selection)]).name;
  _confirm->set_text(text);
  const std::shared_ptr<const engine::Font> font = _confirm->theme_font();
  int px = CONFIRM_PX;
  if (font != nullptr) px = engine::TextLayout::fit_size(*font, text, px, CONFIRM_FLOOR_PX, CONFIRM_TEXT_WIDTH);
  _confirm->set_font_size_override("font_size", px);
}

// Prefers the text about this player's situation, then the note for a tactical relic, then a
// general prompt, so a selected card always has a footer.
void RelicDraftOverlay::_show_footer() {
  if (_selection < 0) {
    _footer->set_text(_build_text);
    return;
  }
  const RelicRecord& relic = GameDatabase::relic(_shown[static_cast<std::size_t>(_selection)]);
  std::string text = RelicDraftTexts::context(relic.id, session->get_player());
  if (text.empty() && GameDatabase::is_tactical_relic(relic.id)) {
    text = "Можно сменить эффект в магазине   ·   " + std::string(GameDatabase::tactical_text(relic.id));
  }
  if (text.empty())
    text = "Выбрано   ·   " + relic.name + ". Подтвердите выбор или нажмите на другую реликвию.";
  _footer->set_text(text);
}

// Digits 1 to 3 act as clicks on the cards. Echoes are ignored, since a held key would otherwise
// switch the selection on and off. Combinations with ctrl, meta or alt are left to others.
void RelicDraftOverlay::input(engine::InputEvent& event) {
  if (event.kind != engine::InputEvent::Kind::key || !event.pressed || event.echo) return;
  if (!is_visible_in_tree() || _locked || _cooldown) return;
  const engine::KeyModifiers& mods = event.modifiers;
  if (mods.ctrl || mods.meta || mods.alt) return;
  // Uses the physical key, so the digit row works under any keyboard layout. Digit 2 gives index
  // 1; other keys fall outside 0 to 2.
  const int index = static_cast<int>(event.physical) - static_cast<int>(engine::Key::digit_1);
  if (index < 0 || index > 2 || index >= static_cast<int>(_buttons.size()) ||
      _buttons[static_cast<std::size_t>(index)]->is_disabled())
    return;
  select(index);
  event.accept();
  // select has already updated the confirm button, so it is disabled here if the key cleared the
  // selection, and focus then stays where it was.
  if (_confirm != nullptr && !_confirm->is_disabled()) _confirm->grab_focus();
}

// The pressed button's ticket must match both the one on screen and the session's current one,
// which is read again here because it may have moved on since the last sync.
void RelicDraftOverlay::_refresh_pressed(const std::string& bound) {
  if (_locked || _cooldown || bound != _ticket || !_draft_is_shown()) return;
  const RelicRefreshState state = session->relic_refresh_state();
  if (!state.available || bound != state.ticket) return;
  std::string ticket = state.ticket;
  // For a paid refresh, keep holds one ticket per card that may stay, so selection 2 sends
  // keep[2]. A free refresh has an empty keep and sends the plain ticket, whatever is selected.
  if (_selection >= 0 && static_cast<std::size_t>(_selection) < state.keep.size()) {
    ticket = state.keep[static_cast<std::size_t>(_selection)];
  }
  // Set before either path runs, so a second press within the cooldown stops at the first check.
  // The timer's callback enables the button again, also after a refusal.
  _cooldown = true;
  _refresh->set_disabled(true);
  _cooldown_timer->start();
  if (online_action) {
    online_action("relic_refresh", Value(ticket));
    return;
  }
  const CommandResult result = session->refresh_relics(ticket);
  // The new button is built while _cooldown is still set, so it starts disabled until the timer
  // ends. Online there is no rebuild here; sync does it once the session's draft changes.
  if (result.ok) {
    _build();
    relics_refreshed.emit();
  } else {
    _footer->set_text(result.message.value_or(""));
  }
}

// Checks only what belongs to the button, its ticket and a selection; _choose checks the lock and
// the draft.
void RelicDraftOverlay::_confirm_pressed(const std::string& bound) {
  if (bound != _ticket || _selection < 0) return;
  _choose(_selection);
}

void RelicDraftOverlay::_choose(int index) {
  if (_locked || !_draft_is_shown() || index < 0 || index >= static_cast<int>(session->pending_relics.size()))
    return;
  // Taken as a copy, so the id stays valid for the signal even if _shown is replaced during the
  // claim.
  const std::string relic_id = _shown[static_cast<std::size_t>(index)];
  if (session->pending_relics[static_cast<std::size_t>(index)] != relic_id) return;
  if (online_action) {
    online_action("relic", Value(relic_id));
    return;
  }
  const CommandResult result = session->claim_relic(index, relic_id);
  if (!result.ok) {
    // The refusal is said, not swallowed: the button would otherwise look dead.
    _footer->set_text(result.message.value_or(""));
    return;
  }
  // Sent before the node asks to be freed, so listeners still find the overlay in place. After a
  // refusal neither happens and the player can choose again.
  relic_chosen.emit(relic_id);
  queue_free();
}

}  // namespace velkor
