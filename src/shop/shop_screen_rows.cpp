/*
 * Rebuilds the shop's rows from the session: the offers for sale, the skills already owned, the
 * relic slots and the school counts, along with the hint line that prices a hovered offer. A
 * refresh clears its container and builds new cards from the player's seat, so nothing on a card
 * is patched in place. Offer cards pass through _attach_offer, which ties hover and focus to
 * _preview_purchase and _end_preview; those two share _hovered and the _hint label. Optional ports
 * supply advice, readouts and notes, and the rows are still built when a port is absent. The goal
 * in _plan colours footers, hover text, the build note and the list of schools.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/flat_box.h"
#include "engine/font.h"
#include "engine/grid_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/audio_fx.h"
#include "kit/relic_sigil.h"
#include "kit/school_sigil.h"
#include "kit/skill_card.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/fork_panel.h"
#include "shop/mystery_card.h"
#include "shop/ports/card_growth_port.h"
#include "shop/ports/card_impact_port.h"
#include "shop/ports/first_move_port.h"
#include "shop/ports/shop_advice_port.h"
#include "shop/ports/skill_guide_port.h"
#include "shop/quick_buys.h"
#include "shop/quick_hover.h"
#include "shop/school_row.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/shop_text.h"
#include "shop/tavern_facts.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Label;
using engine::NodeRef;
using engine::SizeFlags;
using engine::Vec2;

namespace {

constexpr std::string_view PREVIEW_REST = "★★  Улучшение     ·     ★★★  Выбор пути";
constexpr std::string_view PREVIEW_REST_TIP =
    "Улучшение за монеты не занимает место. На третьей звезде выберите один из двух путей.";
constexpr std::string_view PREVIEW_GAP = "   ·   ";
// Width limit for the hint line, measured with the label's own font at PREVIEW_FONT size; a wider
// line is rebuilt from short_description.
constexpr double PREVIEW_WIDTH = 830.0;
constexpr int PREVIEW_FONT = 18;
// Up to four schools get full-size rows; a fifth switches the whole list to small rows in a
// two-column grid.
constexpr int FULL_SCHOOL_ROWS = 4;

std::string coins(int64_t gold) { return GameSession::coins(gold); }

// Returns a pointer into player.build, or null when the skill isn't owned. It is valid only while
// that build isn't changed, so use it at once and don't store it.
const BuildEntry* owned_entry(const Participant& player, std::string_view id) {
  for (const BuildEntry& entry : player.build) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

bool contains(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The parts are views into text, so text must outlive them. The gap must not be empty, because the
// search would then never advance. Text without a gap gives one part, and empty text gives one
// empty part, so the result always has a front().
std::vector<std::string_view> split(std::string_view text, std::string_view gap) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    const size_t next = text.find(gap, at);
    parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + gap.size();
  }
  return parts;
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The card's purchase description when the whole line is too wide: the
// goal's title and count when the third part is "…/6", else the school change.
std::string short_description(std::string_view desc) {
  const std::vector<std::string_view> parts = split(desc, PREVIEW_GAP);
  if (parts.size() > 2 && ends_with(parts[2], "/6")) {
    return std::string(parts[1]).append(" · ").append(parts[2]);
  }
  return std::string(parts.front());
}

}  // namespace

// Computes a skill's headline figure at most once between two calls of _refresh_shop, which
// empties the cache. An empty result is cached as well, so neither a skill without a headline nor
// an absent port is asked about again until then.
HeadlineMetric ShopScreen::card_readout(const std::string& id) {
  if (id.empty()) return {};
  if (const auto cached = _readouts.find(id); cached != _readouts.end()) return cached->second;
  HeadlineMetric made;
  if (const auto& growth = ShopServices::get().card_growth) {
    made = growth->headline(*session, id).value_or(HeadlineMetric{});
  } else {
    ShopServices::missing("CardGrowthPort");
  }
  return _readouts.emplace(id, std::move(made)).first->second;
}

// ---- offer row

void ShopScreen::_refresh_shop() {
  // Readouts are computed from the session, so a rebuild has to drop them or cards would show
  // figures from before the last change.
  _readouts.clear();
  // Remembers which slot was still sealed at the last rebuild, but only within the same round. If
  // slot 2 was sealed in round 3 and is bought, the next rebuild finds previous_sealed == 2 and
  // plays the seal. That rebuild leaves _sealed_slot at -1 for a sold card, so the one after it
  // stays quiet.
  const int previous_sealed = _sealed_round == session->round ? _sealed_slot : -1;
  _sealed_round = static_cast<int>(session->round);
  _sealed_slot = -1;
  // Runs before the old cards are removed, so the hint line and _hovered no longer refer to a card
  // that is about to go.
  _reset_preview();
  UiKit::clear_children(*_shop_row);
  const TournamentSeat& player = session->get_player();
  const std::vector<ShopOffer> offers = player.shop_offers;
  for (int slot = 0; slot < static_cast<int>(offers.size()); ++slot) {
    const ShopOffer& offer = offers[static_cast<size_t>(slot)];
    // A normal offer whose skill isn't in the catalog is shown as an empty slot, since _add_offer
    // looks the record up without checking again. A mystery offer skips the catalog test.
    if (offer.is_empty() || (!offer.mystery && !GameDatabase::has_skill(offer.skill_id))) {
      auto empty = _empty_shop_slot("ПУСТО");
      empty->set_h_size_flags(SizeFlags::expand_fill);
      _shop_row->add_child(std::move(empty));
    } else if (offer.mystery) {
      _add_mystery(slot, player, slot == previous_sealed);
    } else {
      _add_offer(slot, player);
    }
  }
}

void ShopScreen::_add_offer(int slot, const TournamentSeat& player) {
  const ShopOffer offer = player.shop_offers[static_cast<size_t>(slot)];
  const std::string& id = offer.skill_id;
  const OfferState state = session->offer_state(slot);
  const BuildEntry* owned = owned_entry(player, id);
  // An unavailable offer without a reason gets a fallback text, so an empty reason means exactly
  // "available". The call to _attach_offer at the end relies on that.
  const std::string reason = state.available ? "" : (state.reason.empty() ? "НЕДОСТУПНО" : state.reason);
  const bool for_goal = std::find(_plan.picks.begin(), _plan.picks.end(), slot) != _plan.picks.end();
  const auto& advice = ShopServices::get().shop_advice;
  if (!advice) ShopServices::missing("ShopAdvicePort");

  auto card = std::make_unique<SkillCard>();
  card->set_name("Offer" + std::to_string(slot));
  // Branch 0 stands for "no path chosen", both for a skill that isn't owned and for one owned
  // without a branch.
  card->branch = owned != nullptr ? owned->branch.value_or(0) : 0;
  card->for_goal = for_goal;
  card->in_plan = contains(_planned, id);
  const OfferAdvice preview = advice ? advice->preview(*session, id, _plan.id, _plan) : OfferAdvice{};

  // The footer is built in rising priority: the advice tag, then the order note, then the school
  // threshold, then the goal this card completes. A later step overwrites an earlier one, so their
  // order matters. With hints off the tag still appears on cards picked for the goal.
  std::string footer = _show_hints || for_goal ? preview.tag : "";
  // The order note is used only when nothing stronger applies: the skill is new to the player,
  // isn't a goal pick and brings no school bonus.
  if (offer.is_ordered() && owned == nullptr && !for_goal && !preview.bonus) footer = "Ваш заказ";
  card->school_bonus = preview.bonus;
  if (preview.bonus && state.available) {
    std::string threshold;
    if (const auto& guide = ShopServices::get().skill_guide) threshold = guide->tip(*session, slot);
    // Keeps the part of the guide's tip before the first " · ", so "A · B" becomes "A". Without a
    // separator find gives npos and the whole tip stays; an empty tip leaves the earlier footer
    // alone.
    threshold = threshold.substr(0, threshold.find(" · "));
    if (!threshold.empty()) footer = (for_goal ? "✦ " : "") + threshold;
  }
  const GoalClose finishing = advice ? advice->finishing_card(*session, _plan, slot) : GoalClose{};
  if (!finishing.empty()) {
    Value record = make_dict();
    record["title"] = finishing.title;
    record["step"] = finishing.step;
    record["other"] = finishing.other;
    // _preview_purchase reads this record back from the card and shows its title and step in place
    // of the usual advice text.
    card->set_meta("finish_goal", record);
    footer = "✦ Цель   " + finishing.step;
  }

  card->slot_number = slot + 1;
  card->shop_balance = player.gold;
  card->can_replace = advice && advice->can_replace(*session, slot);
  card->readout = card_readout(id);
  // The callbacks copy id and slot, because id refers to the local offer, which is gone by the
  // time a button is pressed.
  card->replace_requested.connect(*this, [this, id, slot] { _open_guide("replace", id, slot); });
  card->details_requested.connect(*this, [this, id, slot] { _open_guide("detail", id, slot); });
  card->configure(GameDatabase::skill(id), owned != nullptr ? owned->star : 1, "shop", offer.cost,
                  owned != nullptr ? 1 : 0, reason, footer);
  if (!finishing.empty()) {
    // Appended after configure, so the suffix extends the name the configured card already has.
    card->set_accessible_name(card->accessible_name() +
                              ShopText::fill(" Откроется «%s». %s", {finishing.title, finishing.step}));
  }
  // _tag_offer reads the skill from card.data, so the card must be configured first.
  _tag_offer(*card, preview, finishing, state.available);
  // The reference is taken before the move. The row then owns the card, but the object stays at
  // the same address, so _attach_offer can still use it.
  SkillCard& shown = *card;
  _shop_row->add_child(std::move(card));
  _attach_offer(shown, slot, id, reason.empty(), player.gold - offer.cost);
}

// The offer's hover note: the plan's next segment for a goal card, and the
// reason to buy it now (a combo switch, the goal it closes, or an answer to
// the last meeting with this rival).
void ShopScreen::_tag_offer(SkillCard& card, const OfferAdvice& preview, const GoalClose& finishing, bool available) {
  const std::string& school = card.data.skill.school;
  Control* marker = nullptr;
  // Only an offer that can be bought and counts towards the goal points at a plan segment. A
  // school without a next segment leaves the marker null.
  if (available && card.for_goal) {
    if (const auto found = _next_segments.find(school); found != _next_segments.end()) marker = found->second.get();
  }
  std::string context = available ? preview.switch_hint : std::string();
  // Closing a goal replaces the combo hint, even on an offer that can't be bought now. The rematch
  // answer is used only if neither of them gave any text.
  if (!finishing.empty()) {
    context = ShopText::fill("Откроется «%s».", {finishing.title});
    if (!finishing.other.empty()) context += ShopText::fill(" В бою «%s».", {finishing.other});
  }
  if (context.empty() && available) context = TavernFacts::response(_rematch, card.data.skill);
  _notes->skill(card, card.data.skill.id, session->get_player(), marker, context);
}

// A mystery offer shows sealed until bought, then the skill it turned into;
// the first rebuild after the purchase, in the same round, plays the seal.
void ShopScreen::_add_mystery(int slot, const TournamentSeat& player, bool was_sealed) {
  const ShopOffer offer = player.shop_offers[static_cast<size_t>(slot)];
  const bool sold = offer.sold;
  // The id stays empty until the card is sold, so nothing built from it, the hover preview
  // included, can reveal the hidden skill.
  const std::string id = sold ? offer.skill_id : "";
  const BuildEntry* owned = sold ? owned_entry(player, id) : nullptr;
  const OfferState state = session->offer_state(slot);
  const std::string reason = state.available ? "" : state.reason;

  auto card = std::make_unique<MysteryCard>();
  card->set_name("Offer" + std::to_string(slot));
  card->branch = owned != nullptr ? owned->branch.value_or(0) : 0;
  card->in_plan = sold && contains(_planned, id);
  card->slot_number = slot + 1;
  card->shop_balance = player.gold;
  if (sold) card->readout = card_readout(id);
  card->configure_offer(offer, owned != nullptr ? owned->star : 1, owned != nullptr ? 1 : 0, reason,
                        sold && was_sealed);
  if (sold) {
    card->details_requested.connect(*this, [this, id, slot] { _open_guide("detail", id, slot); });
    _notes->skill(*card, id, player);
    if (was_sealed) AudioFX::play_accent("seal");
  } else {
    // Read by the next _refresh_shop as previous_sealed, to tell a fresh purchase from a card that
    // was already open.
    _sealed_slot = slot;
    _notes->mystery(*card, offer, player);
  }
  SkillCard& shown = *card;
  _shop_row->add_child(std::move(card));
  // Passes the availability itself, not reason.empty(): here the reason gets no fallback text and
  // may be empty for an offer that can't be bought.
  _attach_offer(shown, slot, id, state.available, player.gold - offer.cost);
}

// An unavailable offer gets no buy, preview or focus connection at all.
void ShopScreen::_attach_offer(SkillCard& card, int slot, const std::string& id, bool available, int64_t balance) {
  card.set_h_size_flags(SizeFlags::expand_fill);
  card.set_v_size_flags(SizeFlags::expand_fill);
  if (!available) return;
  // The stamp is taken when the button is pressed, not when the row is built, so it describes the
  // session at the moment of the request.
  card.buy_requested.connect(*this, [this, slot] { _on_buy(slot, QuickBuys::stamp(*session, slot)); });
  Control* shown = &card;
  // Mouse and keyboard focus share the same two handlers. The balance is fixed when the row is
  // built: with 10 coins and a cost of 3, the preview gets 7.
  const auto start = [this, shown, id, balance] { _preview_purchase(*shown, id, balance); };
  const auto end = [this, shown] { _end_preview(*shown); };
  card.mouse_entered.connect(*this, start);
  card.focus_entered.connect(*this, start);
  card.mouse_exited.connect(*this, end);
  card.focus_exited.connect(*this, end);
}

// ---- purchase preview

void ShopScreen::_preview_purchase(Control& card, const std::string& id, int64_t balance) {
  // Leaves the hint line as it is while a purchase or the ready state blocks the shop, or when the
  // player has turned hints off.
  if (_pending_server || _ready_lock || !_show_hints) return;
  _hovered = NodeRef<Control>(&card);
  // The first-move control is hidden while a preview is shown; _reset_preview brings it back, so a
  // preview must end through that method.
  if (_first_move != nullptr) _first_move->hide();
  const TournamentSeat& player = session->get_player();
  std::string desc = "Тайная карта";
  // An empty id means a sealed mystery card, which keeps the generic text and is never sent to the
  // advice port.
  if (!id.empty()) {
    if (const auto& advice = ShopServices::get().shop_advice) desc = advice->preview(*session, id, _plan.id, _plan).hover;
  }
  const Value finish = card.get_meta("finish_goal");
  if (finish.is_object()) {
    desc = ShopText::fill("«%s»   %s", {get_string(finish, "title", ""), get_string(finish, "step", "")});
  }
  // Gold minus the balance after purchase gives back the cost: 10 - 7 = 3. The savings text is
  // then worked out for that amount.
  const std::string change = TavernFacts::savings(*session, player.gold - balance);
  std::string line = ShopText::fill("%s   ·   Останется %s монет", {desc, coins(balance)});
  if (!change.empty()) {
    line += std::string(PREVIEW_GAP) + change;
    const auto font = _hint->theme_font();
    // Only a line that carries the savings part is measured. If it is too wide, just the
    // description is shortened; the remaining coins and the savings are kept in full.
    if (font && font->width(line, PREVIEW_FONT) > PREVIEW_WIDTH) {
      line = ShopText::fill("%s   ·   Останется %s монет   ·   %s", {short_description(desc), coins(balance), change});
    }
  }
  _hint->set_text(line);
  _hint->set_tooltip_text("");
  _hint->set_font_color(UiKit::GOLD_2);
}

void ShopScreen::_end_preview(Control& card) {
  // Resets only if this card still owns the preview. When focus moves to card B while the mouse is
  // leaving card A, A's late exit must not wipe B's text.
  if (_hovered.get() == &card) _reset_preview();
}

void ShopScreen::_reset_preview() {
  // Forgets the hovered card even when there is no hint label yet, so the early return below never
  // leaves a stale reference behind.
  _hovered = {};
  if (_hint == nullptr) return;
  if (_first_move != nullptr) _first_move->show();
  _hint->set_text(std::string(PREVIEW_REST));
  _hint->set_font_color(UiKit::MUTED);
  _hint->set_tooltip_text(std::string(PREVIEW_REST_TIP));
}

// ---- owned cards

void ShopScreen::_refresh_build() {
  _owned_skills.clear();
  const TournamentSeat& player = session->get_player();
  const auto& first_move = ShopServices::get().first_move;
  if (_first_move != nullptr && first_move) {
    first_move->refresh(*_first_move, player.first_move);
    std::string tip = _first_move->tooltip_text();
    // The opening note and the ritual line are added to the tooltip as it stands after the port's
    // refresh, so refresh has to run first. The ritual line needs at least two rituals, as there
    // is nothing to choose with fewer.
    const std::string note = first_move->opening_note(player, static_cast<int>(session->round));
    if (!note.empty()) tip += (tip.empty() ? "" : "\n") + note;
    if (GameSession::ritual_ids(player).size() >= 2) tip += "\nЗдесь же можно выбрать первый ритуал.";
    _first_move->set_tooltip_text(tip);
  }
  const int count = static_cast<int>(player.build.size());
  UiKit::clear_children(*_build_row);
  // An empty build shows the note even with hints off, one to four skills show it only with hints
  // on, and from five the cards take the row alone.
  _build_note->set_visible(count <= 4 && (_show_hints || count == 0));
  _build_note->set_text(_build_note_text(player, count));
  for (const BuildEntry& entry : player.build) _add_owned(entry, player, count);
}

// Picks the first text that applies: how to start the chosen goal, then a school bonus already
// reached, then the way to a first bonus, then the general advice. A goal with no matching text
// falls through to the general advice.
std::string ShopScreen::_build_note_text(const Participant& player, int count) const {
  if (count == 0 && !_plan.empty() && _show_hints) {
    std::string text;
    if (_plan.id == "balance") {
      text = "Выберите любые две школы и соберите по три очка каждой.";
    } else if (_plan.id == "prism") {
      text = "Выберите любые три школы и соберите по два очка каждой.";
    } else if (_plan.id == "mastery") {
      text = "Наберите шесть очков одной школы.";
    } else if (_plan.pair.size() >= 2) {
      text = ShopText::fill("Для бонуса наберите 4 очка школы «%s» и 2 очка школы «%s» или наоборот.",
                            {GameDatabase::school_name(_plan.pair[0]), GameDatabase::school_name(_plan.pair[1])});
    }
    if (!text.empty()) return text + "\nС 3-го уровня у вас 6 мест. Можно играть и без сочетания.";
  }
  if (count >= 1 && count <= 4) {
    for (const auto& [school, points] : GameSession::school_counts(player).entries) {
      if (points < 2) continue;
      // Points are mapped down to the tier they reach: 2 or 3 points give tier 2, and 4 or more
      // give tier 4. The first school in the counts with at least 2 points wins, even if a later
      // one has more.
      const SchoolTier& tier = GameDatabase::school(school).tier(points >= 4 ? 4 : 2);
      return ShopText::fill("Бонус школы «%s»   ·   %s\n%s", {GameDatabase::school_name(school), tier.title, tier.desc});
    }
    return "Два навыка одной школы откроют первый бонус.\n«Улучшить» покажет прибавку до оплаты.";
  }
  return "Нажмите «Купить» на карте. Навыки срабатывают сами.\nСочетание даёт дополнительный бонус. Играть можно и без "
         "него.";
}

void ShopScreen::_add_owned(const BuildEntry& entry, const Participant& player, int count) {
  const std::string id = entry.id;
  auto card = std::make_unique<SkillCard>();
  card->set_name("Owned_" + id);
  card->branch = entry.branch.value_or(0);
  card->temper = static_cast<int>(entry.temper);

  card->configure(GameDatabase::skill(id), entry.star, "owned", GameSession::skill_price(player, id), 1);
  // Shares 1401 units among the cards with gaps of 10, then limits the result to 136–208. Seven
  // cards get (1401 - 60) / 7, about 191.6; one card would get 1401 and is cut to 208; ten would
  // get 131.1 and are raised to 136.
  const double width = std::clamp((1401.0 - 10.0 * (count - 1)) / std::max(1, count), 136.0, 208.0);
  card->set_custom_minimum_size(Vec2(width, 0));
  card->set_v_size_flags(SizeFlags::expand_fill);
  card->pressed.connect(*this, [this, id, star = entry.star, branch = entry.branch.value_or(0)] {
    // A press opens the fork sheet only when the card has three stars and a path is already
    // chosen; otherwise it opens the skill's details.
    if (star >= 3 && branch > 0) {
      _show_fork(id);
    } else {
      _open_guide("detail", id);
    }
  });
  const SkillRecord& record = GameDatabase::skill(id);
  if (BattleEngine::can_prepare_first(record)) {
    if (const auto& first_move = ShopServices::get().first_move) {
      const bool active = player.first_move == id;
      // The button is a toggle: pressing it on the active skill sends an empty id, which clears
      // the choice. The state is captured at build time, so the row must be rebuilt after the
      // choice changes.
      Button* prepare = first_move->attach(*card, active, [this, id, active] { _select_first_move(active ? "" : id); });
      if (prepare != nullptr) {
        prepare->set_offset(engine::Side::top, 3);
        prepare->set_offset(engine::Side::bottom, 32);
      }
    }
  } else if (player.first_ritual == id) {
    auto badge = UiKit::label("1", 19, UiKit::INK, HAlign::center);
    badge->set_name("FirstRitual");
    badge->set_v_align(engine::VAlign::center);
    badge->set_style_box_override("normal", UiKit::style(FirstMovePort::RITUAL, UiKit::INK, 7, 1, 0));
    badge->set_rect(engine::Rect2(Vec2(4, 3), Vec2(27, 29)));
    // The badge lies over the card's corner and must not take the mouse, or a press there would
    // miss the card.
    badge->set_mouse_filter(MouseFilter::ignore);
    card->add_child(std::move(badge));
    card->set_accessible_name(card->accessible_name() + ". Первый ритуал.");
  }
  if (Control* counter = Control::cast(card->find_child("Count", true))) counter->hide();
  ForkPanel::attach(*card, player, entry, [this](const std::string& chosen) { _show_fork(chosen); });
  if (_show_hints) {
    if (const auto& impact = ShopServices::get().card_impact) {
      const std::string trace = impact->trace(*session, id);
      if (!trace.empty()) card->set_meta("battle_record", trace);
    }
  }
  _notes->skill(*card, id, player, nullptr, TavernFacts::response(_rematch, record));
  // Stored before the move on the next line, since card.get() would be null afterwards.
  _owned_skills[id] = NodeRef<Control>(card.get());
  _build_row->add_child(std::move(card));
}

// ---- side column: relics and school rows

void ShopScreen::_refresh_side(const Participant& player) {
  _refresh_relics(player);
  _refresh_school_rows(player);
}

void ShopScreen::_refresh_relics(const Participant& player) {
  UiKit::clear_children(*_relic_box);
  for (size_t k = 0; k < GameDatabase::RELIC_ROUNDS.size(); ++k) {
    // Relics fill the slots in order. With one relic held, slot 0 shows it and the later slots
    // show the round in which their choice comes.
    const bool held = k < player.relics.size();
    const std::string relic = held ? player.relics[k] : std::string();
    // Needs all three conditions: the empty fallback for an unset tactical relic must not match an
    // empty slot, and the relic must still be a tactical one in the catalog.
    const bool tactical = held && player.tactical_relic.value_or("") == relic && GameDatabase::is_tactical_relic(relic);
    auto holder = std::make_unique<engine::PanelContainer>();
    holder->set_name("RelicSlot" + std::to_string(k));
    holder->set_custom_minimum_size(Vec2(70, 70));
    auto box = tactical ? UiKit::style(UiKit::GREEN.with_alpha(0.12f), UiKit::GREEN, 34, 3, 4)
                        : UiKit::style(UiKit::GOLD.with_alpha(0.06f), UiKit::GOLD.with_alpha(0.24f), 34, 1, 4);
    holder->set_style_box_override("panel", std::move(box));
    if (held) {
      auto sigil = std::make_unique<RelicSigil>();
      sigil->configure(relic, 60);
      RelicSigil* shown = holder->add_child(std::move(sigil));
      if (const auto& note = ShopServices::get().relic_note) note(*shown, *this, relic, Vec2(456, 761));
    } else {
      const int round = GameDatabase::RELIC_ROUNDS[k];
      holder->add_child(UiKit::label(std::to_string(round), 24, UiKit::GOLD, HAlign::center))
          ->set_v_align(engine::VAlign::center);
      holder->set_tooltip_text(ShopText::fill("Выбор реликвии в раунде %d", {ShopText::number(round)}));
    }
    _relic_box->add_child(std::move(holder));
  }
}

// Lists the hero's own schools first and then the rest in catalog order. A school met twice is
// kept at its first place, and one not active in this session is left out even if the hero prefers
// it.
std::vector<std::string> ShopScreen::_shown_schools(const Participant& player) const {
  const SchoolCounts counts = GameSession::school_counts(player);
  const std::vector<std::string>& preferred = GameDatabase::hero_presentation(player.hero_id).schools;
  // The three named goals accept any schools, so only a goal with a fixed pair adds its schools
  // here before the player has points in them.
  const bool recipe_goal = !_plan.empty() && _plan.id != "balance" && _plan.id != "prism" && _plan.id != "mastery";
  std::vector<std::string> walk(preferred.begin(), preferred.end());
  for (const std::string_view school : GameDatabase::SCHOOL_ORDER) walk.emplace_back(school);
  std::vector<std::string> shown;
  for (const std::string& school : walk) {
    if (contains(shown, school) || !contains(session->active_schools, school)) continue;
    if (contains(preferred, school) || counts.of(school) > 0 || (recipe_goal && contains(_plan.pair, school))) {
      shown.push_back(school);
    }
  }
  return shown;
}

void ShopScreen::_refresh_school_rows(const Participant& player) {
  UiKit::clear_children(*_synergy_box);
  const std::vector<std::string> schools = _shown_schools(player);
  if (schools.empty()) {
    _synergy_box->add_child(UiKit::label("Наберите два очка одной школы. Откроется первый бонус.", 20, UiKit::MUTED,
                                         HAlign::left, true));
    return;
  }
  const SchoolCounts counts = GameSession::school_counts(player);
  const bool small = schools.size() > FULL_SCHOOL_ROWS;
  // Rows go either straight into the box or into the grid. add_child returns a plain pointer to
  // the grid, which the box owns from then on.
  Control* parent = _synergy_box;
  if (small) {
    auto grid = std::make_unique<engine::GridContainer>();
    grid->set_columns(2);
    grid->set_separation(7, 4);
    grid->set_v_size_flags(SizeFlags::expand_fill);
    parent = _synergy_box->add_child(std::move(grid));
  }
  for (const std::string& school : schools) {
    auto row = std::make_unique<SchoolRow>(school, counts.of(school), small);
    std::string tip = _school_tooltip(school);
    // The stock line appears only in offline play; online the tooltip ends with the school's own
    // text.
    if (!_online()) tip += ShopText::fill("\nВ общем запасе   %d / 40", {ShopText::number(session->school_pool(school))});
    row->set_tooltip_text(tip);
    row->pressed.connect(*this, [this, school] { _open_guide("book", school); });
    parent->add_child(std::move(row));
  }
}

}  // namespace velkor
