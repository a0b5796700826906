/*
 * Handles the shop's main commands (buy, reroll, freeze, level up, fight) and builds the overlays
 * opened from it. Most commands go to _send first; when it returns true the handler stops,
 * otherwise the session is changed locally, the screen is redrawn and shop_changed is emitted on
 * success. Overlay objects come from factories in ShopServices, and an absent factory is reported
 * while nothing opens. The rules sheet is built in place, its text chosen by round, team play and
 * touch input.
 */
#include <cmath>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/shop_touch.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/quick_buys.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/ports/build_overlay_port.h"
#include "shop/ports/relic_draft_overlay_port.h"
#include "shop/ports/round_card_port.h"
#include "shop/shop_text.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::Label;
using engine::Vec2;

namespace {

// These values set the stacking: the rules draw above the relic draft, and the draft above the
// build overlay.
constexpr int BUILD_OVERLAY_Z = 120;
constexpr int RELIC_DRAFT_Z = 130;
constexpr int RULES_Z = 140;
constexpr double FLASH_SECONDS = 0.45;
// Red and green above 1 make the modulated row brighter and warmer than its own colours.
constexpr Color FLASH_TINT(1.35f, 1.22f, 1.0f, 1.0f);
constexpr Color RITUAL_TINT(0.35f, 0.9f, 0.85f, 1.0f);
constexpr Color RITUAL_BORDER(0.25f, 0.9f, 0.82f, 1.0f);

// One box of the rules sheet. The caption colour and the border colour are separate fields, though
// they differ only for the ritual mana section.
struct RulesSection {
  std::string caption;
  Color color;
  std::string text;
  Color border;
};

// Returns the boxes in display order: seven in team play, six otherwise. The loss figures are
// worked out from the round at the moment of the call, so a sheet that is already open does not
// follow a later round.
std::vector<RulesSection> rules_sections(const GameSession& game, bool team) {
  const bool touch = ShopTouch::active();
  std::vector<RulesSection> sections;
  sections.push_back(
      {"ПОКУПКА", UiKit::GREEN,
       touch ? "Касание карты показывает сравнение, второе касание открывает подробности. Платит только кнопка с "
               "ценой. Заморозка бесплатно сохраняет карты до следующего раунда, обновление снимает её."
             : ShopText::fill("Нажмите на карту, чтобы открыть описание. Купить — кнопкой «Купить» или клавишами "
                              "1–3. R обновляет витрину: первый раз бесплатно, дальше по %s монет. F замораживает "
                              "витрину. Звёзды навыков поднимают уровень, L открывает место досрочно.",
                              {GameSession::coins(GameSession::REFRESH_COST)}),
       UiKit::GREEN});
  // These income figures are typed into the text, unlike the reroll price above, which comes from
  // REFRESH_COST. A change to the income rules needs an edit here as well.
  sections.push_back({"ЭКОНОМИКА", UiKit::GOLD,
                      "Каждый раунд приносит 250 монет, ещё 50 за каждые 500 в запасе (до 250) и от 50 до 100 за "
                      "серию. Бонус за запас считается по остатку до выплаты.",
                      UiKit::GOLD});
  sections.push_back(
      {"ЗВЁЗДЫ", UiKit::BLUE,
       touch ? "Касание своего навыка сравнивает эффекты. Вторая звезда усиливает навык, на третьей выбирается один "
               "из двух путей и навык даёт очко второй школе."
             : "Кнопка «Улучшить» под навыком показывает прибавку и цену. Вторая звезда усиливает навык. Третья "
               "открывает один из двух путей и даёт очко второй школе, пока навык не заменён.",
       UiKit::BLUE});
  sections.push_back({"СОЧЕТАНИЯ", UiKit::PURPLE,
                      "Сочетанию нужно 4 + 2 очка подходящих школ, 3 + 3 или 2 + 2 + 2 очка любых школ либо 6 очков "
                      "одной школы. В бою действует одно сочетание, сменить его можно в книге.",
                      UiKit::PURPLE});
  if (team) {
    // The figure grows by one each round: in round 5 the text shows 13, and with the extra 4 for
    // three surviving opponents the loss is 17.
    sections.push_back(
        {"КОМАНДНЫЙ БОЙ", UiKit::BLUE,
         ShopText::fill("У каждой команды 100 жизней. Поражение в этом раунде отнимает %d и ещё 4, если уцелели все "
                        "три противника. Перед боем здоровье героев восстанавливается. Если выбранный союзник пал, "
                        "помощь переходит к другому.",
                        {ShopText::number(8 + game.round)}),
         UiKit::BLUE});
    std::string pairs;
    for (const TeamLink& link : TeamSim::LINKS) {
      // The separator goes in front of every pair but the first, so the line neither starts nor
      // ends with a dot.
      if (!pairs.empty()) pairs += "   •   ";
      pairs += GameDatabase::school_name(link.first) + " + " + GameDatabase::school_name(link.second);
    }
    sections.push_back({"СОВМЕСТНЫЙ УДАР", UiKit::GREEN,
                        "Два разных союзника, попавшие в одного героя за 2,5 с, наносят совместный удар: 46 "
                        "магического урона до защиты. Другие удары ему не мешают. Перезарядка на цели — 4 с.\n" +
                            pairs,
                        UiKit::GREEN});
  } else {
    // The text charges 2 for each surviving fighter separately, so the 2 is taken off here to
    // leave the base loss. Without that the first survivor would be counted twice.
    const int64_t loss = GameSession::damage_for_loss(game.round, 1) - 2;
    sections.push_back(
        {"ЖИЗНИ В МАТЧЕ", UiKit::RED,
         ShopText::fill("В каждом бою у героя полное здоровье. Из 100 жизней поражение в этом раунде отнимает %d и ещё "
                        "2 за каждого уцелевшего бойца победителя. Без жизней игрок выбывает.",
                        {ShopText::number(loss)}),
         UiKit::RED});
  }
  sections.push_back({"РИТУАЛЬНАЯ МАНА", RITUAL_TINT,
                      "Навыки «За 100 маны» тратят общий запас. Его пополняют автоатаки и полученный урон. У главного "
                      "умения героя своя шкала.",
                      RITUAL_BORDER});
  return sections;
}

}  // namespace

// Checks run in a fixed order: stale card, repeated click, waiting server reply, then the request
// or the local purchase. A click stopped by an earlier check leaves the later state, including the
// slot's click time, untouched.
void ShopScreen::_on_buy(int index, const OfferStamp& shown) {
  if (!_built) return;
  // The stamp describes the offer the player saw. If the slot now holds something else, or the
  // offer can no longer be bought, the click is refused, so a card that has just replaced another
  // is not bought by accident. An empty stamp skips this test.
  if (!shown.empty() &&
      (shown != QuickBuys::stamp(*session, index) || !session->offer_state(index).available)) {
    _show_toast("Карта изменилась. Выберите заново", false);
    return;
  }
  const int64_t now = _now_ms();
  const auto last = _buy_at.find(index);
  // The delay is kept per slot, so buying from slot 0 does not hold back a click on slot 1. A slot
  // without a recorded time falls back to NEVER_MS.
  if (now - (last == _buy_at.end() ? NEVER_MS : last->second) < BUY_DEBOUNCE_MS) return;
  // While a reply is awaited the purchase is queued rather than sent. The click time is stored
  // only when the queue accepts it, so a refused click can be repeated at once.
  if (_pending_server) {
    if (can_queue_buy(index) && _quick->enqueue(*session, index)) {
      _buy_at[index] = now;
      _simple->sync();
    }
    return;
  }
  // A refused click on an unavailable offer is not debounced.
  if (!_ready_lock && session->offer_state(index).available) _buy_at[index] = now;
  // When the command has been sent, the local purchase below must not run too, or it would be
  // applied here on top of the request.
  if (_send("buy", index)) return;

  // Taken before the purchase and the redraw, so the choices further down use the slot as it was
  // when clicked.
  const bool mystery = index == _sealed_slot;
  const CommandResult result = session->buy_offer(index);
  if (result.ok) {
    if (const auto& round_card = ShopServices::get().round_card) {
      round_card->remember(*session, result.skill_id.value_or(""));
    } else {
      ShopServices::missing("RoundCardPort");
    }
  }
  // Called for failed results as well, since confirmed_card drops those itself. With the
  // large-card view showing, a success also renews the slot's click time.
  confirmed_card(result, index);
  _refresh_all();
  // A successful purchase from the sealed slot gets neither the toast nor the row flash. A failed
  // one still shows its message.
  if (!(result.ok && mystery)) _show_toast(result.message.value_or("Готово"), result.ok);
  if (!result.ok) {
    AudioFX::play_sfx("deny", -7.0);
    return;
  }
  shop_changed.emit();
  if (!mystery) _flash_build();
}

// A refused reroll still redraws the screen and shows its message, but shop_changed is emitted
// only after a success, so listeners are not told of a change that did not happen.
void ShopScreen::_on_refresh() {
  if (!_built || _send("reroll", 0)) return;
  const CommandResult result = session->refresh_shop();
  _refresh_all();
  if (result.ok) shop_changed.emit();
  _show_toast(result.message.value_or(""), result.ok);
  AudioFX::play_sfx(result.ok ? "refresh" : "deny", -8.0);
}

void ShopScreen::_on_freeze(bool force) {
  if (!_built) return;
  // A player with an order is asked first. The confirmation calls this method again with force
  // set, which skips the question; without the flag it would be asked again each time.
  if (!force && !session->get_player().order.value_or("").empty()) {
    _ask("Заморозка отменит ваш заказ. Сохранить витрину?", "Заморозить", [this] { _on_freeze(true); });
    return;
  }
  if (_send("freeze", 0)) return;
  session->toggle_freeze();
  shop_changed.emit();
  _refresh_all();
  // Read after the toggle, so the message names the new state.
  _show_toast(session->get_player().frozen ? "Витрина заморожена до следующего раунда" : "Заморозка снята", true);
  AudioFX::play_sfx("cast", -11.0, 1.15);
}

void ShopScreen::_on_level_up() {
  if (!_built) return;
  // The button has two uses. While _level_upgrade names a skill it opens that skill's fork and
  // spends nothing; only with an empty name does it raise the player's level.
  if (!_level_upgrade.empty()) {
    _show_fork(_level_upgrade);
    return;
  }
  if (_send("level", 0)) return;
  const CommandResult result = session->upgrade_player_level();
  _refresh_all();
  if (result.ok) shop_changed.emit();
  _show_toast(result.message.value_or(""), result.ok);
  if (!result.ok) AudioFX::play_sfx("deny", -4.0);
}

void ShopScreen::_on_fight() {
  if (!_built) return;
  // An open relic draft blocks the fight before anything else is checked, so neither the warning
  // nor the request can get past it.
  if (session->needs_relic_draft()) {
    _show_toast("Сначала выберите реликвию", false);
    AudioFX::play_sfx("deny", -6.0);
    return;
  }
  const TournamentSeat& player = session->get_player();
  // The warning about an empty build is given only when there is someone to fight, either a
  // current opponent or a team.
  const bool opponent = session->current_opponent_id >= 0 || player.has_team();
  if (!_warned && player.build.empty() && !_ready_lock && opponent) {
    // Set before the question is asked, because the confirmation runs _on_fight again and has to
    // get past this branch. Pressing the button again after declining gets past it too.
    _warned = true;
    _ask("Начать без навыков?", "Готов", [this] { _on_fight(); });
    return;
  }
  if (_send("ready", 0)) return;
  // Disabled before the signal goes out, so a second press cannot request the same fight again.
  _fight_button->set_disabled(true);
  AudioFX::play_sfx("start", -4.0);
  fight_requested.emit();
}

void ShopScreen::_open_inspect(int64_t pid) {
  // The session answers an unknown pid with a participant whose id is NO_ID, and in that case no
  // overlay is opened.
  if (!_built || session->get_participant(pid).id == Participant::NO_ID) return;
  const auto& make = ShopServices::get().make_build_overlay;
  std::unique_ptr<BuildOverlayPort> overlay = make ? make() : nullptr;
  if (!overlay) {
    ShopServices::missing("BuildOverlayPort");
    return;
  }
  // All settings are made while the local pointer still owns the overlay; add_child takes it over
  // and leaves that pointer empty.
  overlay->allow_challenge = true;
  overlay->challenge_changed.connect(*this, [this] { _challenge_changed(); });
  overlay->open(*session, pid);
  overlay->set_z_index(BUILD_OVERLAY_Z);
  add_child(std::move(overlay));
}

void ShopScreen::_maybe_show_relic_draft() {
  if (!_built || !session->needs_relic_draft()) return;
  const auto& make = ShopServices::get().make_relic_draft;
  std::unique_ptr<RelicDraftOverlayPort> draft = make ? make() : nullptr;
  if (!draft) {
    ShopServices::missing("RelicDraftOverlayPort");
    return;
  }
  draft->online_action = online_action;
  draft->open(*session);
  draft->set_z_index(RELIC_DRAFT_Z);
  draft->relic_chosen.connect(*this, [this](const std::string& relic_id) { _on_relic_chosen(relic_id); });
  draft->relics_refreshed.connect(*this, [this] { _on_relics_refreshed(); });
  // Ownership passes to the screen here, so _draft keeps only the plain pointer returned by
  // add_child.
  RelicDraftOverlayPort* shown = add_child(std::move(draft));
  _draft = shown;
  // The draft starts locked if a reply is awaited or the player is ready. The timer text is passed
  // only online and is empty otherwise.
  shown->sync(_pending_server || _ready_lock, _online() ? _timer->text() : std::string());
}

void ShopScreen::_on_relics_refreshed() {
  shop_changed.emit();
  _refresh_all();
  AudioFX::play_ui_click();
}

// The handler makes no change to the session itself. It announces the choice the draft reports,
// redraws and plays the feedback, so the id is not needed.
void ShopScreen::_on_relic_chosen(const std::string& /*relic_id*/) {
  shop_changed.emit();
  _refresh_all();
  AudioFX::play_sfx("relic", -3.0);
  _show_toast("Реликвия добавлена в вашу сборку", true);
}

void ShopScreen::_flash_build() {
  // There may be no build row in the current view, and then the flash is skipped.
  if (_build_row == nullptr) return;
  engine::BoxContainer* row = _build_row;
  row->set_modulate(FLASH_TINT);
  auto tween = row->create_tween();
  // White is the neutral modulate, so the row ends in its own colours; stopping at another value
  // would leave it tinted.
  tween->tween_property(*row, &Control::modulate, &Control::set_modulate, Color::white(), FLASH_SECONDS);
}

// Builds a detached placeholder that belongs to the caller until it is added to a parent. The
// reason is shown beneath a faint star.
std::unique_ptr<engine::PanelContainer> ShopScreen::_empty_shop_slot(std::string_view reason) const {
  auto panel = std::make_unique<engine::PanelContainer>();
  panel->set_name("EmptySlot");
  panel->set_style_box_override(
      "panel", UiKit::style(Color(0.04f, 0.032f, 0.072f, 0.75f), Color(1, 1, 1, 0.065f), 11, 1, 10));
  auto column = UiKit::vbox(8);
  column->set_alignment(engine::BoxContainer::Alignment::center);
  column->add_child(UiKit::label("✦", 34, Color(1, 1, 1, 0.11f), engine::HAlign::center));
  column->add_child(UiKit::label(reason, 16, UiKit::DIM, engine::HAlign::center));
  panel->add_child(std::move(column));
  return panel;
}

std::string ShopScreen::_school_tooltip(std::string_view school) {
  const SchoolRecord& record = GameDatabase::school(school);
  std::string text = GameDatabase::school_name(school) + " · " + record.tagline;
  // Each tier begins with its own line break, so the text is a heading followed by the lines for
  // 2, 4 and 6 points, with no empty line at the end.
  for (const int threshold : {2, 4, 6}) {
    const SchoolTier& tier = record.tier(threshold);
    text.push_back('\n');
    text.append(ShopText::fill("%d · %s — %s", {ShopText::number(threshold), tier.title, tier.desc}));
  }
  return text;
}

void ShopScreen::_show_rules() {
  if (!_built) return;
  auto overlay = std::make_unique<Control>("ShopRules");
  overlay->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The overlay covers the whole screen and stops the mouse, so clicks beside the panel do not
  // reach the shop beneath.
  overlay->set_mouse_filter(MouseFilter::stop);
  overlay->set_z_index(RULES_Z);
  auto dim = std::make_unique<engine::ColorRect>();
  dim->set_color(Color(0.01f, 0.008f, 0.02f, 0.9f));
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Added before the centred panel, because later siblings draw on top; in the other order the
  // panel would be dimmed as well.
  overlay->add_child(std::move(dim));

  auto center = std::make_unique<engine::CenterContainer>();
  center->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = std::make_unique<engine::PanelContainer>();
  panel->set_custom_minimum_size(Vec2(1000, 580));
  panel->set_style_box_override("panel",
                                UiKit::style(Color(0.06f, 0.048f, 0.1f, 0.99f), UiKit::GOLD.with_alpha(0.35f), 18, 1, 22));
  auto column = UiKit::vbox(10);

  auto head = UiKit::hbox(8);
  head->add_child(UiKit::title("КАК ПОБЕДИТЬ", 30, UiKit::GOLD_2));
  head->add_child(UiKit::hsep_spacer());
  // The plain pointer is taken while the overlay is still held locally, since the unique pointer
  // is moved away at the end and the close button needs the node later.
  Control* shown_overlay = overlay.get();
  auto close = UiKit::quiet_button("ЗАКРЫТЬ ✕", UiKit::MUTED, 46, 18);
  close->set_name("CloseRules");
  // queue_free puts off the deletion, so the button is not destroyed while its own pressed signal
  // is still running.
  close->pressed.connect(*shown_overlay, [shown_overlay] { shown_overlay->queue_free(); });
  head->add_child(std::move(close));
  column->add_child(std::move(head));
  column->add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.2f)));

  for (const RulesSection& section : rules_sections(*session, session->get_player().has_team())) {
    auto box = UiKit::panel(Color(0, 0, 0, 0.14f), section.border.with_alpha(0.17f), 8, 9);
    box->set_name("Rules_" + section.caption);
    auto lines = UiKit::vbox(4);
    lines->add_child(UiKit::caption(section.caption, section.color));
    lines->add_child(UiKit::label(section.text, 19, UiKit::TEXT, engine::HAlign::left, true));
    box->add_child(std::move(lines));
    column->add_child(std::move(box));
  }
  // The spacer takes up the spare height and keeps the closing hint at the foot of the panel.
  column->add_child(UiKit::vsep_spacer());
  column->add_child(UiKit::label("Нажмите на портрет участника вверху, чтобы увидеть его таланты, навыки и реликвии.",
                                 18, UiKit::MUTED, engine::HAlign::left, true));
  panel->add_child(std::move(column));
  center->add_child(std::move(panel));
  overlay->add_child(std::move(center));
  add_child(std::move(overlay));
}

}  // namespace velkor
