// The skill detail page: the card's cover (painting, school, effect, timing,
// the purchase or owned-card block, the school's tiers) and its growth page.
// Every press checks the offer again: an online seat can change between frames.
#include <algorithm>
#include <memory>

#include "base/unicode_case.h"
#include "battle/battle_engine.h"
#include "catalog/fork_paths.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/button_group.h"
#include "engine/label.h"
#include "guide/card_growth.h"
#include "guide/card_impact.h"
#include "guide/card_readout.h"
#include "guide/grimoire.h"
#include "guide/guide.h"
#include "guide/shop_advice.h"
#include "guide/skill_guide.h"
#include "guide/skill_notes.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/refusal_texts.h"
#include "run/plans_file.h"
#include "run/tournament_seat.h"
#include "guide/guide_shop_port.h"

namespace velkor {

namespace {

// Lays out the page of one skill and answers its buttons. _detail_page reads the seat, the owned
// entry and the current offer, then puts at most one block under the effect text: purchase, owned
// card, catalogue price or a note that the offer is gone. _tier_strip closes the cover, and a
// growth table stands beside it when one can be had. The session may be null, and the page then
// serves as a plain catalogue. Presses leave through _decision, _page or _browse, and _buy_press
// checks the price once more before it buys.
constexpr engine::Color GREEN = engine::Color(0.49f, 0.86f, 0.55f);
constexpr engine::Color BLUE = engine::Color(0.55f, 0.73f, 0.98f);
constexpr engine::Color RED = engine::Color(0.94f, 0.45f, 0.40f);
constexpr std::string_view SEALED = "Тайной карте нужно свободное место. Выбрать её для замены нельзя.";
constexpr std::string_view REPLACE_TIP = "Цена новой карты не изменится. Перед оплатой можно сравнить навыки.";
constexpr std::string_view FIRST_TIP =
    "Этот навык получит самое раннее время старта и при равной готовности сработает первым.";

std::string repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

engine::Color tint(std::string_view html) { return engine::Color::from_html(html).value_or(UiKit::GOLD); }

// The rarity name with only its first letter capital.
std::string first_capital(std::string_view name) {
  const std::string lower = UnicodeCase::lower(name);
  if (lower.empty()) return lower;
  // Names are UTF-8, where bytes of the form 10xxxxxx continue a letter. A Cyrillic letter takes
  // two bytes, so `first` stops at 2; cutting after one byte would split the letter.
  std::size_t first = 1;
  while (first < lower.size() && (static_cast<unsigned char>(lower[first]) & 0xC0) == 0x80) ++first;
  return UnicodeCase::upper(lower.substr(0, first)) + lower.substr(first);
}

// True only for a mystery offer that is not yet sold. No session, a negative slot or a slot past
// the last offer all give false, and the negative test has to come before the cast to an unsigned
// index.
bool sealed_in(const GameSession* game, int slot) {
  if (game == nullptr || slot < 0) return false;
  const std::vector<ShopOffer> offers = game->get_player().shop_offers;
  if (static_cast<std::size_t>(slot) >= offers.size()) return false;
  const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
  return offer.mystery && !offer.sold;
}

}  // namespace

// The type is tested before the trigger, so a passive skill never shows a mana or cooldown text. A
// missing cooldown is written as 0.
std::string Guide::timing_line(const SkillRecord& card) {
  if (card.type != "active") return "Пассивный навык";
  if (card.trigger == "mana") return "За 100 маны навыков   ·   Отдельно от ульты";
  std::string seconds = UiKit::fmt_float(card.cooldown.value_or(0.0), 2);
  // Russian text uses a decimal comma, so 1.25 is shown as 1,25.
  std::replace(seconds.begin(), seconds.end(), '.', ',');
  return "Каждые " + seconds + " с";
}

// Gives the next tier to work for, capped at the last: counts 0 and 1 give 2, counts 2 and 3 give
// 4, and from 4 on it is 6. A negative count is treated as 0.
int Guide::start_tier(int count) { return std::min(6, 2 + 2 * (std::max(count, 0) / 2)); }

void Guide::_unavailable(std::string_view text) {
  title->set_text("Замена недоступна");
  _text(*body, text, 20);
  _button(*body, "Вернуться в магазин", [this] { close(); });
}

void Guide::_detail_page() {
  // This comes before the title and the painting, either of which would reveal a card that is
  // still hidden.
  if (sealed_in(session, _slot)) return _unavailable(SEALED);
  if (!GameDatabase::has_skill(_key)) return;
  const SkillRecord& card = GameDatabase::skill(_key);
  title->set_text(card.name);

  const TournamentSeat* seat = session != nullptr ? &session->get_player() : nullptr;
  const std::optional<BuildEntry> owned =
      seat != nullptr ? GameSession::find_build_entry(*seat, _key) : std::optional<BuildEntry>();
  const std::optional<ShopOffer> offer = SwapSnapshot::current_offer(session, _slot, _key);
  // A sold offer is not pending, so the page falls through to the owned block or to the notice
  // that the offer is gone.
  const bool pending = offer && !offer->sold;
  const std::optional<HeadlineMetric> headline = CardReadout::describe(session, _key);

  engine::BoxContainer* row = body->add_child(UiKit::hbox(18));
  row->set_h_size_flags(engine::SizeFlags::expand_fill);
  engine::BoxContainer* cover = _box(*row, tint(GameDatabase::school_color(card.school)));
  cover->set_custom_minimum_size(engine::Vec2(520, 0));
  // The painting is lowest when a purchase block has to fit below it, and tallest in the catalogue
  // without a session.
  const double painting_h = pending ? 220 : (session == nullptr ? 340 : 280);
  // The width follows from the height at a ratio of 267 to 185, so a height of 220 gives a width
  // of about 317.5.
  _miniature(*cover, _key, engine::Vec2(painting_h * 267.0 / 185.0, painting_h));

  engine::BoxContainer* heading = cover->add_child(UiKit::hbox(10));
  _icon(*heading, card.school, 30);
  heading->add_child(UiKit::label(UnicodeCase::upper(GameDatabase::school(card.school).name), 18,
                                  tint(GameDatabase::school_light(card.school))));
  heading->add_child(UiKit::label(first_capital(GameDatabase::rarity_name(card.rarity)), 18,
                                  tint(GameDatabase::rarity_color(card.rarity))));
  const std::string school = card.school;
  _button(*heading, "Все навыки школы", [this, school] { _browse(school); });

  // An owned card is described with its own star, path and temper, any other card by its base
  // record. The timing line and the first-move test both use this result.
  const ForkedSkill forked = owned ? ForkPaths::skill(_key, owned->star, owned->branch.value_or(0), owned->temper)
                                   : ForkedSkill(card);
  // The span makes a build of one out of the owned entry, so the text is worked out from this card
  // alone and not from the rest of the build.
  const std::string effect = owned ? SkillNotes::describe(_key, std::span<const BuildEntry>(&*owned, 1), false).effect
                                   : SkillGuide::summary(_key).effect;
  _text(*cover, effect, 18);
  _text(*cover, timing_line(forked), 17, BLUE);

  // A pending offer outranks ownership: a skill that is both owned and on offer shows the purchase
  // block, which explains why it can't be bought if the session refuses it.
  if (pending) {
    _purchase_block(*cover, *offer);
  } else if (owned) {
    _owned_block(*cover, *owned, forked);
  } else if (session == nullptr) {
    // The clamp keeps the price index within 0 to 4, so a rarity of 7 would read entry 4.
    _text(*cover, "Цена   ·   " + GameSession::coins(GameDatabase::RARITY_PRICES[static_cast<std::size_t>(
                                       std::clamp(card.rarity, 0, 4))]) + " монет");
  } else if (_slot >= 0) {
    // Reached with a session and a shop slot when the card is neither pending nor owned. Without a
    // slot nothing is printed.
    _text(*cover, "Предложение уже недоступно.");
  }
  cover->add_child(UiKit::rule(UiKit::LINE, 1));
  _tier_strip(*cover, card.school);

  std::optional<GrowthTable> table;
  // The table that comes with the headline is preferred, and CardGrowth is asked only when there
  // is none.
  if (headline && !headline->empty()) table = headline->data;
  if (!table) {
    // These stand in for the seat and the schools when there is no session. The span looks into
    // `none`, so both are declared outside the call.
    const Participant empty;
    std::vector<std::string> none;
    table = CardGrowth::describe(seat != nullptr ? *seat : empty,
                                 session != nullptr ? std::span<const std::string>(session->active_schools)
                                                    : std::span<const std::string>(none),
                                 _key);
  }
  // The session is asked about the slot only once an offer is known to be pending.
  const bool buying = pending && session->offer_state(_slot).available;
  if (table) Grimoire::present(*row, session, _key, *table, buying);
}

void Guide::_owned_block(engine::BoxContainer& cover, const BuildEntry& entry, const SkillRecord& forked) {
  const TournamentSeat& seat = session->get_player();
  std::string line = "Ваш навык   ·   " + repeat("★", entry.star);
  if (entry.temper > 0) line += " +" + std::to_string(entry.temper);
  line += "   ·   ";
  const int branch = entry.branch.value_or(0);
  line += branch > 0 ? ForkPaths::option(_key, branch).name : std::string("Улучшить в своей сборке");
  _text(cover, line, 18, GREEN);

  // Sharpening is previewed only from the third star on and with a path chosen. The line names the
  // next step, so a card at +2 shows the gain of +3.
  if (entry.star >= 3 && branch > 0) {
    if (auto gain = CardGrowth::temper_gain(seat, session->active_schools, entry)) {
      _text(cover, "Заточка +" + std::to_string(entry.temper + 1) + "   ·   " + gain->label + "   " + gain->numbers +
                       "   ·   " + GameSession::coins(session->temper_state(_key).cost) + " монет", 17);
      // The effect is left out when its text already contains the numbers printed just above.
      if (!gain->effect.empty() && gain->effect.find(gain->numbers) == std::string::npos)
        _text(cover, "С учётом сборки   ·   " + gain->effect, 16);
    }
  }
  const std::string trace = CardImpact::trace(session, _key);
  if (!trace.empty()) _text(cover, trace, 16);

  if (_interactive() && BattleEngine::can_prepare_first(forked)) {
    const bool marked = seat.first_move == _key;
    const std::string id = _key;
    // One button serves both ways: on a marked skill it sends an empty id, which clears the mark,
    // and otherwise it sends this skill's id.
    engine::Button* mark = _button(cover, marked ? "Снять флажок" : "Подготовить первым",
                                   [this, marked, id] { _decision("first_move", marked ? "" : id); });
    mark->set_tooltip_text(std::string(FIRST_TIP));
  }
}

// Needs a session and an unsold offer, which _detail_page has settled before the call. A block
// reason ends the method at once, so no price or button appears under it.
void Guide::_purchase_block(engine::BoxContainer& cover, const ShopOffer& offer) {
  if (!action_block_reason.empty()) {
    _text(cover, action_block_reason, 18, RED);
    return;
  }
  const TournamentSeat& seat = session->get_player();
  const int64_t cost = offer.cost;
  const OfferState state = session->offer_state(_slot);
  const ReplacementState swap = session->replacement_state(_slot);
  const std::string left = GameSession::coins(seat.gold - cost);
  engine::BoxContainer* buttons = nullptr;
  if (state.available) {
    // A suggested combo goes before the pinned one. Both may be empty, and the advice is then
    // asked for without a combo.
    const std::string combo = !suggested_recipe.empty() ? suggested_recipe : _pin;
    const std::string advice = ShopAdvice::preview(*session, _key, combo).summary;
    if (!advice.empty()) _text(cover, advice, 16);
    // A page that can't take actions still shows the advice, but gets no buttons.
    if (!_interactive()) return;
    buttons = cover.add_child(UiKit::hbox(12));
    engine::Button* buy = buttons->add_child(
        UiKit::button("Купить за " + GameSession::coins(cost) + "   ·   Останется " + left, GREEN));
    buy->set_name("BuyButton");
    if (PlansFile::hints(_prefs) && _shop != nullptr) buy->set_tooltip_text(_shop->savings(*session, cost));
    // The price written on the button travels with the press, so _buy_press can tell whether it
    // still holds.
    ShopTouch::bind(*buy, [this, cost] { _buy_press(cost); });
    if (swap.available && _shop != nullptr) _replace_button(*buttons, "Заменить свой навык  ›");
    return;
  }
  std::string reason = state.reason;
  // Known refusals get a text that tells the player what to do next. For every other code the
  // session's own reason stands.
  switch (state.code) {
    case Refusal::offer_no_slot: {
      // The text is put together in parts: the lack of room, then either the hint to replace a
      // skill or the reason why that is impossible, and the price of another place only when it is
      // above 0.
      reason = "Все места заняты.";
      reason += swap.available ? std::string(" Выберите навык для замены.") : " " + swap.reason;
      const int64_t extra = GameSession::promotion_price(seat);
      if (extra > 0) reason += " Дополнительное место стоит " + GameSession::coins(extra) + " монет.";
      break;
    }
    case Refusal::offer_no_gold:
      // The player is told the shortfall and not the price: a cost of 30 with 12 coins in hand
      // reports 18.
      reason = RefusalTexts::text(Refusal::missing_coins, GameSession::coins(cost - seat.gold));
      break;
    case Refusal::offer_pool_empty: reason = RefusalTexts::text(Refusal::school_stock_empty); break;
    case Refusal::offer_owned: reason = RefusalTexts::text(Refusal::skill_owned_upgrade_it); break;
    default: break;
  }
  _text(cover, "Цена " + GameSession::coins(cost) + "   ·   " + reason, 17);
  // Replacing can be open although buying is refused, as with a full build, so the offer of a swap
  // is tested on its own.
  if (_interactive() && swap.available && _shop != nullptr)
    _replace_button(cover, "Выбрать замену за " + GameSession::coins(cost) + "   ·   Останется " + left);
}

void Guide::_replace_button(engine::BoxContainer& parent, const std::string& caption) {
  engine::Button* button = parent.add_child(UiKit::button(caption));
  button->set_name("ReplaceButton");
  button->set_tooltip_text(std::string(REPLACE_TIP));
  ShopTouch::bind(*button, [this] { _page("replace"); });
}

// Buys only if the offer is still there at the price on the button. If 30 was quoted and the offer
// now costs 35, nothing is bought and the page is drawn again with the new price.
void Guide::_buy_press(int64_t quoted) {
  const std::optional<ShopOffer> offer = SwapSnapshot::current_offer(session, _slot, _key);
  if (_interactive() && offer && offer->cost == quoted && session->offer_state(_slot).available)
    return _decision("buy", std::to_string(_slot));
  _page("detail");
}

void Guide::_tier_strip(engine::BoxContainer& cover, const std::string& school) {
  const int count = _counts().of(school);
  const SchoolRecord& record = GameDatabase::school(school);
  auto group = std::make_shared<engine::ButtonGroup>();
  engine::BoxContainer* strip = cover.add_child(UiKit::hbox(8));
  // The legend is made before the buttons because their handlers write into it. Being added after
  // the strip, it still stands below it.
  engine::Label* legend = _text(cover, "", 16);
  legend->set_name("TierLegend");
  const int start = start_tier(count);
  for (int i = 0; i < 3; ++i) {
    const int n = 2 + 2 * i;
    const SchoolTier& tier = record.tiers[static_cast<std::size_t>(i)];
    const bool reached = count >= n;
    std::string caption = reached ? "✓ " : "";
    // The smaller number keeps passed tiers from overshooting: a count of 5 reads 2/2, 4/4 and
    // 5/6.
    caption += tier.title + "  " + std::to_string(std::min(n, count)) + "/" + std::to_string(n);
    std::string tip = reached ? std::string("Действует   ·   ")
                              : (n < 6 ? "За " + std::to_string(n) + " очка   ·   " : std::string("За 6 очков   ·   "));
    tip += tier.desc;
    engine::Button* toggle = strip->add_child(UiKit::button(caption, reached ? GREEN : BLUE));
    toggle->set_name("Tier" + std::to_string(n));
    toggle->set_button_group(group);
    toggle->set_tooltip_text(tip);
    toggle->pressed.connect(*toggle, [legend, tip] { legend->set_text(tip); });
    // The strip opens on the next tier to reach, or on the last one. The button is set without a
    // signal, so its handler doesn't run and the legend has to be filled here.
    if (n == start) {
      toggle->set_pressed_no_signal(true);
      legend->set_text(tip);
    }
  }
}

}  // namespace velkor
