/*
 * Brings the shop's controls in line with the session: titles, prices, level line, forge tab,
 * awakening badge, coach text and locks. _refresh_all runs the full pass, and its order carries
 * data: _refresh_plan settles `_plan`, _refresh_level reads it and may set `_level_upgrade`, and
 * _sync_locks uses that to decide whether the level button works. _sync_locks can also run by
 * itself, as it does when set_pending reports the start or end of a wait for the server. Optional
 * services come from ShopServices, and a missing one is reported while the rest of the screen is
 * still drawn.
 */
#include <algorithm>
#include <functional>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/flat_box.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/shop_touch.h"
#include "kit/skill_card.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/legendary_glow.h"
#include "shop/market_choices.h"
#include "shop/ports/relic_draft_overlay_port.h"
#include "shop/ports/seal_market_port.h"
#include "shop/quick_hover.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/shop_portrait.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/ports/awakening_picker_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/shop_text.h"
#include "shop/tavern_facts.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Node;
using engine::Vec2;

namespace {

// Nine places at three stars each: 9 x 3 = 27. It has to change along with FULL_BUILD.
constexpr int COMPLETE_STARS = 27;
constexpr int TOAST_Z = 60;
constexpr int FULL_BUILD = 9;
// The x coordinate at which the awakening badge ends, whatever its width.
constexpr int AWAKEN_RIGHT = 370;

std::string coins(int64_t gold) { return GameSession::coins(gold); }

// A three-star card on path 1 or 2 can be tempered.
bool temperable(const Participant& p) {
  return std::any_of(p.build.begin(), p.build.end(),
                     [](const BuildEntry& e) { return e.star >= 3 && (e.branch == 1 || e.branch == 2); });
}

// A sold mystery card does not count, because a refresh can no longer take it from the player.
bool mystery_on_show(const TournamentSeat& p) {
  const std::vector<ShopOffer> offers = p.shop_offers;
  return std::any_of(offers.begin(), offers.end(), [](const ShopOffer& o) { return o.mystery && !o.sold; });
}

// Turns "A\nB" into "A · B" for labels that need a single line. Working byte by byte is fine for
// UTF-8 text, as a newline byte cannot occur inside a longer character.
std::string lines_joined(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += " · ";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Every descendant of `root` with that name.
void each_named(Node& root, std::string_view name, const std::function<void(Control&)>& act) {
  // The walk goes on below a match, so controls of the same name nested in one another are all
  // reached.
  root.visit([&](Node& node) {
    if (node.name() == name) {
      if (Control* control = Control::cast(&node)) act(*control);
    }
    return true;
  });
}

}  // namespace

void ShopScreen::_build_toast() {
  auto box = UiKit::style(Color(0.09f, 0.075f, 0.13f, 0.98f), UiKit::GOLD.with_alpha(0.55f), 8, 1, 6);
  UiKit::with_shadow(box, Color(0, 0, 0, 0.45f), 6);
  auto panel = std::make_unique<engine::PanelContainer>();
  panel->set_name("Toast");
  panel->set_style_box_override("panel", std::move(box));
  // Centred on x = 960: 650 + 620 / 2.
  panel->set_rect(engine::Rect2(Vec2(650, 32), Vec2(620, 48)));
  panel->set_z_index(TOAST_Z);
  // The toast lies above the shop, so both it and its label let the pointer through to the
  // controls underneath.
  panel->set_mouse_filter(MouseFilter::ignore);
  panel->hide();
  auto label = UiKit::label("", 19, UiKit::GOLD_2, engine::HAlign::center);
  label->set_name("ToastText");
  label->set_v_align(engine::VAlign::center);
  label->set_mouse_filter(MouseFilter::ignore);
  _toast_label = panel->add_child(std::move(label));
  _toast_panel = add_child(std::move(panel));
}

void ShopScreen::_refresh_all() {
  // The steps below use the widgets without null checks, so nothing may run until they exist.
  if (!_built) return;
  _load_plan();
  // Has to come before the new hover notes are handed over below.
  _notes->reset();
  const TournamentSeat& player = session->get_player();
  const SchoolCounts counts = GameSession::school_counts(player);
  const std::string recipe = GameDatabase::active_recipe(player.build, counts, player.recipe.value_or(""));
  _portrait->set_recipe(recipe, counts);

  std::string caption = "Нажмите на героя, чтобы повторить атаку";
  if (!recipe.empty()) {
    // The active recipe goes on a line above the standing invitation to replay the attack. With no
    // recipe, that invitation is the whole caption.
    caption = ShopText::fill("В бою  ·  %s  ·  %s",
                             {GameDatabase::recipe_info(recipe).name, GameDatabase::recipe_shape(recipe)}) +
              "\n" + caption;
  }
  // Hover notes are switched off on touch input even when hints are on.
  _notes->enabled = _show_hints && !ShopTouch::active();
  // Cleared first, so that with hints off or the port missing no impact from the previous pass
  // remains.
  _notes->previous_impact.clear();
  if (_show_hints) {
    if (const auto& impact = ShopServices::get().card_impact) {
      _notes->previous_impact = impact->previous(*session);
    } else {
      ShopServices::missing("CardImpactPort");
    }
  }
  _portrait->set_caption(caption, _show_hints);
  if (_show_hints && _portrait->figure != nullptr) _notes->hero(*_portrait->figure, player.hero_id, caption);

  _round_title->set_text(ShopText::fill("Раунд %d", {ShopText::number(session->round)}));
  _gold_label->set_text(coins(player.gold) + " монет");
  const IncomeInfo income = session->last_player_income.value_or(IncomeInfo{});
  _gold_label->set_tooltip_text(ShopText::fill(
      "Доход +%s   ·   База %s    Запас +%s    Серия +%s    Реликвия +%s\nПо 50 за каждые 500 в запасе, максимум 250.",
      {coins(income.total), coins(income.base), coins(income.interest), coins(income.streak), coins(income.relic)}));

  const int owned = static_cast<int>(player.build.size());
  const int slots = GameSession::max_slots(player);
  _build_title_count->set_text(
      ShopText::fill("Мои навыки   %d / %d", {ShopText::number(owned), ShopText::number(slots)}));
  std::string free_line;
  // With no place left, the line mentions replacement if at least one offer can replace an owned
  // skill. After the first such offer the `||` keeps the port from being asked again.
  if (owned >= slots) {
    bool replace = false;
    if (const auto& advice = ShopServices::get().shop_advice) {
      for (int slot = 0; slot < static_cast<int>(player.shop_offers.size()); ++slot) {
        replace = replace || advice->can_replace(*session, slot);
      }
    } else {
      ShopServices::missing("ShopAdvicePort");
    }
    free_line = replace ? "Мест нет · улучшение или замена" : "Мест нет · улучшайте навыки";
  } else if (_show_hints) {
    // For 7 skills in 9 places this shows 2. With hints off the line stays blank while places are
    // free.
    free_line = ShopText::fill("Свободно мест   %d", {ShopText::number(slots - owned)});
  }
  _shop_level_label->set_text(free_line);

  _refresh_plan(player);
  _refresh_header_controls(player, recipe);
  // Sets `_show_seals` and `_tempering`, and runs after the header and before the cards are
  // refreshed.
  _refresh_forge_tab(player);
  _full_seal_button->set_visible(session->round >= session->seal_round());
  _full_seal_button->set_tooltip_text(
      player.seal.empty()
          ? ShopText::fill("Первая печать стоит %s монет.", {coins(GameSession::SEAL_FIRST_COST)})
          : ShopText::fill("Сменить активную печать героя за %s монет.", {coins(GameSession::SEAL_COST)}));

  _refresh_build();
  _refresh_shop();
  _refresh_level(player, static_cast<int>(player.level));
  _refresh_awakening(player);
  _refresh_side(player);
  _refresh_portraits();
  if (_simple->is_visible()) _simple->refresh();
  _legend_glow->observe(*session);
  // Follows the row and level refreshes, because it looks through the rows for the buttons and
  // cards now in them and reads `_level_upgrade`.
  _sync_locks();
  _refresh_tavern_cues(player, recipe);
  _confirm_spending(player);
}

// The button and its tooltip depend on whether free refreshes remain. While they do, the tooltip
// quotes REFRESH_COST as the price of the ones after them, whereas the spending hint is given the
// current price.
void ShopScreen::_refresh_header_controls(const TournamentSeat& player, const std::string& recipe) {
  const int64_t free = GameSession::free_refreshes_left(player);
  const int64_t price = GameSession::refresh_price(player);
  _refresh_button->set_text(free > 0 ? ShopText::fill("Обновить бесплатно ×%d", {ShopText::number(free)})
                                     : "Обновить   ·   " + coins(price));
  std::string tip =
      free > 0 ? ShopText::fill("R   ·   Бесплатных обновлений в этом раунде осталось %d.\nДальше каждое обновление "
                                "стоит %s монет.",
                                {ShopText::number(free), coins(GameSession::REFRESH_COST)})
               : ShopText::fill("R   ·   Обновить витрину за %s монет.", {coins(GameSession::REFRESH_COST)});
  if (_show_hints) tip += TavernFacts::spending(*session, price);
  // Warns only while an unsold mystery card would be lost.
  if (mystery_on_show(player)) tip += "\nТайная карта исчезнет при обновлении.";
  _refresh_button->set_tooltip_text(tip);

  _freeze_button->set_text(player.frozen ? "Разморозить" : "Заморозить");
  _freeze_button->set_color_override("font_color", player.frozen ? UiKit::BLUE : UiKit::GOLD_2);

  const std::string order = player.order.value_or("");
  _order_button->set_text(order.empty() ? "Заказать" : "Заказ  ✓");
  _order_button->set_tooltip_text(order.empty() ? "Заказ на следующий раунд" : GameDatabase::skill(order).name);

  _combo_button->set_text(recipe.empty() ? "Все сочетания   ›"
                                         : "В бою · " + GameDatabase::recipe_info(recipe).name + "  ›");

  const bool team = player.has_team();
  // Team history is a dynamic value that may not be an array at all, so its type is tested before
  // its size. Solo play looks at a separate list.
  const bool no_history =
      team ? !session->team_history.is_array() || session->team_history.empty() : session->history.empty();
  _history_button->set_disabled(no_history);
  _history_button->set_text(no_history ? "История" : "Разбор");
}

// The chosen tab and the completed flag live in the session's named values and so carry over from
// one refresh to the next. The tab is read, corrected and written back before the two view flags
// are derived from it.
void ShopScreen::_refresh_forge_tab(const Participant& player) {
  const bool complete = GameSession::build_stars(player) >= COMPLETE_STARS && temperable(player);
  std::string section = as_string(session->named("shop_forge_tab", "shop"), "shop");
  const bool was_complete = as_bool(session->named("shop_forge_full", false), false);
  // Jumps to tempering only on the change from incomplete to complete. The stored flag keeps later
  // refreshes from pulling the player back after they return to the shop tab.
  if (complete && !was_complete && section == "shop" && _simple->is_visible()) section = "temper";
  // A remembered tab can lose its ground, for instance when the last temperable card is gone; it
  // then falls back to the shop.
  if ((section == "temper" && !temperable(player)) || (section == "seals" && session->round < session->seal_round())) {
    section = "shop";
  }
  // Any unknown stored text is treated as the shop tab.
  if (section != "temper" && section != "seals") section = "shop";
  session->set_named("shop_forge_full", complete);
  session->set_named("shop_forge_tab", section);
  // Both special tabs belong to the large-card view, so they count as open only while it is
  // visible.
  _show_seals = _simple->is_visible() && section != "shop";
  _tempering = section == "temper";
}

void ShopScreen::_refresh_awakening(const Participant& player) {
  if (const auto& awakening = ShopServices::get().awakening) {
    awakening->badge(*_awakening, player, false);
  } else {
    ShopServices::missing("AwakeningPickerPort");
    // Without the port nothing can fill the badge, so it is hidden.
    _awakening->set_visible(false);
  }
  // The size must be settled first, because the position is derived from it: a badge 120 wide goes
  // to x = 370 - 120 = 250, which keeps its right edge in place.
  _awakening->set_size(_awakening->minimum_size());
  _awakening->set_position(Vec2(AWAKEN_RIGHT - _awakening->size().x, 5));
  Control* popup = _popup.get();
  // Closes the picker once the player may no longer awaken, and drops the reference so that the
  // closing popup does not count as the open one.
  if (popup != nullptr && popup->name() == "AwakeningPicker" && !GameSession::may_awaken(player)) {
    popup->queue_free();
    _popup.reset();
  }
}

// A positive price means another level can be bought, and that case returns early. The rest of the
// method reuses the level button at the top level, for a skill upgrade or a closing message.
void ShopScreen::_refresh_level(const Participant& player, int level) {
  const int64_t price = GameSession::promotion_price(player);
  const int64_t path = player.path;
  // Path 0 means none chosen yet; from level 3 the choice is offered free and highlighted in
  // green.
  const bool free_pick = level >= 3 && path == 0;
  const HeroPath branch = GameDatabase::path_info(player.hero_id, static_cast<int>(path));
  if (free_pick) {
    _paths->set_text("Путь · бесплатно");
  } else if (path == 0) {
    _paths->set_text("Ветки с ур. 3  ›");
  } else {
    _paths->set_text("Ветка · " + branch.name + "  ›");
  }
  const auto normal = free_pick ? UiKit::style(UiKit::GREEN, UiKit::GREEN, 9, 1, 7)
                                : UiKit::style(Color::hex(0x123a40ff), Color::hex(0x398782ff), 9, 1, 7);
  // The same box is set for these four states, so the button does not change its look under the
  // pointer.
  for (const char* state : {"normal", "hover", "pressed", "hover_pressed"}) _paths->set_style_box_override(state, normal);
  const Color ink = free_pick ? UiKit::INK : UiKit::GREEN;
  for (const char* state : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"}) {
    _paths->set_color_override(state, ink);
  }
  _paths->set_tooltip_text(
      path != 0 && !branch.empty()
          ? ShopText::fill("Ветка «%s»  ·  %s\nС уровня 5  ·  %s", {branch.name, branch.effect, branch.bond})
          : "С уровня 3 выберите одну ветку бесплатно. Она останется до конца игры.");

  _portrait->set_level_line(ShopText::fill("Ур. %d", {ShopText::number(level)}));
  // Emptied up front, so it holds an id only when the code below offers an upgrade instead of a
  // level.
  _level_upgrade.clear();
  if (price > 0) {
    // The star goal belongs to the next level: at level 3 it is the target for level 4.
    const int target = GameSession::level_target(level + 1);
    std::string text = ShopText::fill("%d/%d ★   +1 место   ·   %s",
                                      {ShopText::number(GameSession::build_stars(player)), ShopText::number(target),
                                       coins(price)});
    std::string tip = ShopText::fill(
        "При %d ★ в сборке уровень вырастет бесплатно.\nL   ·   Открыть место раньше за %s монет. Цена снижается "
        "каждый раунд на 50, минимум до 50.",
        {ShopText::number(target), coins(price)});
    std::string hint = level == 4 ? std::string("Усиление ульты · бонус ветки\nЗаказ легендарных карт")
                                  : GameSession::level_reward(player, level + 1);
    if (player.gold < price) {
      text += "\nНе хватает " + coins(price - player.gold);
      tip += "\nВ следующем раунде · " + coins(std::max<int64_t>(1, price - 1)) + " монет";
    }
    // Only the difference between the two levels counts: bonuses of 300 and 450 would show +150.
    // With no gain, tooltip and hint stay as they are.
    const int gain = GameDatabase::level_health_bonus(level + 1) - GameDatabase::level_health_bonus(level);
    if (gain > 0) {
      tip = ShopText::fill("+%d здоровья героя за уровень.\n", {ShopText::number(gain)}) + tip;
      // The reward text may span lines, so it is flattened before it goes behind the health gain.
      hint = ShopText::fill("+%d здоровья   ·   ", {ShopText::number(gain)}) + lines_joined(hint);
    }
    if (_show_hints) tip += TavernFacts::spending(*session, price);
    _level_button->set_text(text);
    _level_button->set_tooltip_text(tip);
    _level_hint->set_text(hint);
    _level_hint->set_font_size(18);
    return;
  }
  // Default wording for the top level; the branches below overwrite it.
  _level_button->set_text("Максимальный уровень");
  _level_button->set_tooltip_text("Все шесть уровней открыты.");
  _level_hint->set_text("Все таланты открыты");
  const UpgradeSuggestion next = MarketChoices::upgrade(*session, _plan);
  const int owned = static_cast<int>(player.build.size());
  if (!next.empty()) {
    const std::string name = GameDatabase::skill(next.id).name;
    // From here the button stands for this upgrade, and _sync_locks stops tying it to the
    // promotion price.
    _level_upgrade = next.id;
    _level_button->set_text((next.star == 3 ? "Заточить навык" : "Улучшить навык") + std::string("   ·   ") +
                            coins(next.cost));
    _level_hint->set_text(name);
    _level_button->set_tooltip_text(name + "\n" + next.gain);
  } else if (owned >= FULL_BUILD) {
    _level_button->set_text("Все навыки   ★★★");
    _level_hint->set_text("Нажмите на путь навыка для перековки");
  } else {
    _level_button->set_text("Открыты все 9 мест");
    // With 7 skills owned this reads 9 - 7 = 2.
    _level_hint->set_text(ShopText::fill("Свободно   ·   %d", {ShopText::number(FULL_BUILD - owned)}));
  }
}

// Applies one lock to everything that changes the build or spends coins. Locked means that the
// player has declared readiness or that a server answer is awaited.
void ShopScreen::_sync_locks() {
  if (!_built) return;
  const bool locked = _ready_lock || _pending_server;
  if (locked) _reset_preview();
  const TournamentSeat& player = session->get_player();
  const int64_t price = GameSession::promotion_price(player);
  // The price test applies only when the button sells a level. Then a negative price, or less gold
  // than the price, disables it: 120 gold against 200 does, 200 against 200 does not.
  _level_button->set_disabled(locked || (_level_upgrade.empty() && (price < 0 || player.gold < price)));
  _refresh_button->set_disabled(locked || player.gold < GameSession::refresh_price(player));
  _freeze_button->set_disabled(locked);
  _order_button->set_disabled(locked);
  if (_first_move != nullptr) _first_move->set_disabled(locked);
  // The lock affects the badge only while an awakening can still be made; otherwise it stays
  // enabled.
  _awakening->set_disabled(locked && GameSession::may_awaken(player));
  each_named(*_build_row, "Upgrade", [locked](Control& c) {
    if (auto* button = dynamic_cast<Button*>(&c)) button->set_disabled(locked);
  });
  each_named(*_build_row, "PrepareFirst", [locked](Control& c) {
    if (auto* button = dynamic_cast<Button*>(&c)) button->set_disabled(locked);
    // Under a lock this button is also hidden, not merely disabled.
    if (locked) c.hide();
  });

  const bool team = player.has_team();
  if (team) {
    _refresh_support();
  } else {
    _refresh_coach(player);
  }
  _shop_row->visit([locked](Node& node) {
    if (auto* card = dynamic_cast<SkillCard*>(&node)) {
      card->set_buy_locked(locked);
      // Returning false ends the descent at the card, which has been told about the lock as a
      // whole.
      return false;
    }
    return true;
  });
  // `_ready_lock` is left out of this test, so being ready does not disable the fight button. An
  // open relic draft does, and so does solo offline play without an opponent, where the id is
  // negative.
  _fight_button->set_disabled(_pending_server || session->needs_relic_draft() ||
                              (!_online() && !team && session->current_opponent_id < 0));
  _simple->sync();
  if (SealMarketPort* seals = _seals.get(); seals != nullptr && seals->is_inside_tree()) {
    seals->sync(_ready_lock, _pending_server);
  }
  _sync_fork();
}

void ShopScreen::set_pending(bool value) {
  // Repeated reports of the same state stop here, so the locks are not worked through again.
  if (value == _pending_server) return;
  // Stored before the calls below, since both the draft overlay and _sync_locks take the new value
  // from this member.
  _pending_server = value;
  if (!value) mark_purchase(make_dict());
  RelicDraftOverlayPort* draft = _draft.get();
  if (draft != nullptr && !draft->is_queued_for_deletion()) {
    // The draft overlay is updated even if the shop itself is not built yet. With no timer it
    // receives an empty text.
    draft->sync(_pending_server || _ready_lock, _timer != nullptr ? _timer->text() : std::string());
  }
  if (_built) _sync_locks();
}

// Picks one message by priority: waiting for the server, then readiness, then a free branch, then
// help requests, and last the first skill. An earlier case hides the later ones.
void ShopScreen::_refresh_coach(const Participant& p) {
  std::string text;
  const bool requests = _requests_enabled(p);
  if (_pending_server) {
    text = "Ждём ответ сервера…";
  } else if (_ready_lock) {
    text = "Снимите готовность для покупок";
  } else if (p.level >= 3 && p.path == 0) {
    text = "Слева доступна бесплатная ветка";
  } else if (requests && get_bool(p.extra, "support_request", false)) {
    std::string names;
    const int64_t team = get_int(p.extra, "team", -1);
    for (const TournamentSeat& mate : session->participants) {
      // The two defaults differ on purpose of comparison: with no team stored on either side, -1
      // is compared with -2, so two seats without a team do not pass as mates.
      if (mate.id == p.id || mate.eliminated || get_int(mate.extra, "team", -2) != team) continue;
      // A mate is listed only if connected and if their stored intent names this very player.
      if (get_bool(mate.extra, "disconnected", false) || get_int(mate.extra, "support_intent", -1) != p.id) continue;
      if (!names.empty()) names += ", ";
      names += PlayerProfile::display_name(mate, 11);
    }
    text = names.empty() ? std::string("Вы попросили помощи") : "Вас выбрали  ·  " + names;
    text += "\nСнять просьбу  ·  ваш портрет вверху";
  } else if (requests) {
    text = "Нажмите свой портрет вверху,\nчтобы попросить помощи";
  } else if (p.build.empty()) {
    text = "Выберите первый навык";
    if (_show_hints) text += "\nКнопка «Купить» или клавиши 1–3";
  }
  // When no case applies the text is empty, which clears the previous message.
  _coach->set_text(text);
}

}  // namespace velkor
