/*
 * Builds the top right corner of the large-card shop screen, the seal button, and the bottom strip
 * for levelling or improving the build. _rival shows the next opponent or, through _roster_button,
 * a way into the roster, after giving up some width to a healing mark if there is one. _level owns
 * the strip until the level limit, then hands over to _next_action, which picks one of four
 * displays. The methods read session and _suggestion, and clicks go to host. The seal, level and
 * upgrade buttons are also entered in controls with a flag.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "kit/forge_art.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "shop/large_cards.h"
#include "shop/rematch_marks.h"
#include "shop/ports/first_move_port.h"
#include "shop/shop_context.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;

namespace {

// The corner runs from x 1060 to 1430. The support file repeats 1060 and 370 when _paired_aid
// resizes the roster button, so both places must change together.
constexpr double RIVAL_X = 1060;
constexpr double RIVAL_SPAN = 370;
constexpr double STAR_ROOM = 74;
constexpr double HEALING_X = 1353;
// Taking 86 from the span of 370 leaves 284, so the button ends at 1344, 9 short of the healing
// mark at 1353.
constexpr double HEALING_ROOM = 86;
constexpr Color STAR_FILL = Color::hex(0x573919ff);
constexpr Color SHORT_INK = Color::hex(0xffb198ff);
constexpr Color ICE_INK = Color::hex(0xa8d7f0ff);
constexpr std::string_view SOLO_TIP = "За полным столом все встречаются по очереди. Нажмите, чтобы увидеть сборку.";
constexpr std::string_view FRIEND_TIP = "Нажмите, чтобы увидеть сборку друга до начала этого раунда.";
constexpr std::string_view BYE_TIP =
    "В игре втроём вы пропускаете бои по очереди. Магазин доступен, жизни не тратятся.";

// One box for every state of a button.
void skin(Button& button, Color fill, Color edge, int border, int radius) {
  for (const std::string_view state : {"normal", "hover", "pressed", "focus"}) {
    button.set_style_box_override(state, UiKit::style_no_pad(fill, edge, radius, border));
  }
}

// Does not clamp, so callers show the result only when gold is below cost. A cost of 10 with 7
// gold formats 3.
std::string missing_coins(int64_t cost, int64_t gold) { return GameSession::coins(cost - gold); }

}  // namespace

// Picks one figure worth recalling from a past duel. An empty result means that nothing stood out
// or the record did not have the expected shape, and _rival then keeps its general rematch
// wording.
LargeCards::MeetingFact LargeCards::meeting_fact(const DuelRecord& past) {
  // my_side indexes sides and 1 - my_side gives the rival, so there must be exactly two entries.
  // With my_side 1, mine is sides[1] and theirs is sides[0].
  if (!past.sides.is_array() || past.sides.size() != 2 || past.my_side < 0 || past.my_side > 1) return {};
  const Value& mine = past.sides[static_cast<std::size_t>(past.my_side)];
  const Value& theirs = past.sides[static_cast<std::size_t>(1 - past.my_side)];
  if (!mine.is_object() || !theirs.is_object()) return {};
  struct Figure {
    std::string_view key, brief, hint_head, hint_tail;
  };
  static constexpr Figure FIGURES[] = {
      {"shield_absorbed", "Щиты", "Щиты соперника поглотили ", " урона."},
      {"poison_damage", "Яд", "Яд соперника нанёс ", " урона."},
      {"hero_healing", "Лечение", "Герой соперника восстановил ", " HP."},
  };
  MeetingFact out;
  long best = 0;
  for (const Figure& figure : FIGURES) {
    // The largest rounded value wins. Starting from 0 with a strict comparison drops zero and
    // negative figures and lets the earlier row keep a tie: shields 140, poison 140 and healing 90
    // give the shield text.
    const long value = std::lround(get_real(theirs, figure.key, 0.0));
    if (value <= best) continue;
    best = value;
    out.brief = std::string(figure.brief) + " · " + std::to_string(value);
    out.hint = std::string(figure.hint_head) + std::to_string(value) + std::string(figure.hint_tail);
  }
  const std::string ult = get_string(mine, "ult_name", "");
  // The player's ultimate that never fired replaces a figure below 100: shields of 80 give way to
  // it, shields of 100 stay. The has_member test keeps a record without the count from passing as
  // zero casts.
  if (best < 100 && has_member(mine, "ult_casts") && get_int(mine, "ult_casts", -1) == 0 && !ult.empty()) {
    out.brief = "Вы без ульты";
    out.hint = "Ваша ульта «" + ult + "» ни разу не сработала.";
  }
  return out;
}

// The caption is chosen by rising priority: plain rival, rematch, the figure from meeting_fact,
// then the personal score. Each later source overwrites the caption, while the score puts its
// sentence in front of the tip already built. Team play or a negative opponent id leads to the
// roster button before any rival is looked up.
void LargeCards::_rival(const TournamentSeat& p) {
  double span = RIVAL_SPAN;
  // The last meeting's healer takes the corner's right end.
  if (const RematchHealing healer = RematchMarks::encounter(*session); !healer.empty()) {
    std::unique_ptr<Button> made = RematchMarks::healing(
        healer, false, [this](int64_t pid, int round) { host->_preview_eclipse(pid, round); });
    made->set_position(engine::Vec2(HEALING_X, 9));
    Button* mark = add_child(std::move(made));
    if (!_seals) set_detail(*mark, healer.caption, healer.note, healer.price);
    span -= HEALING_ROOM;
  }
  const bool team = p.has_team();
  if (team || session->current_opponent_id < 0) {
    _roster_button(p, span, team);
    return;
  }
  const TournamentSeat& rival = session->get_opponent();
  std::string caption = "Соперник";
  std::string tip(session->friendly ? FRIEND_TIP : SOLO_TIP);
  const std::optional<DuelRecord> past = session->previous_meeting(rival.id);
  if (past) {
    caption = "Реванш";
    tip = "Предыдущая встреча в раунде " + std::to_string(past->round) + ". " +
          (session->alive_count() == 2 ? "Осталось двое. Играете до выбывания."
                                       : "При выбывании игроков состав пар меняется.");
    const MeetingFact fact = meeting_fact(*past);
    if (!fact.empty()) {
      caption = fact.brief;
      tip = "Раунд " + std::to_string(past->round) + ". " + fact.hint + " Нажмите, чтобы увидеть сборку.";
    }
  }
  const RivalScore score = ShopContext::score(*session, rival.id);
  if (!score.empty()) {
    caption = "Счёт   " + std::to_string(score.wins) + "  :  " + std::to_string(score.losses);
    tip = "Личный счёт в этом турнире. Первое число — ваши победы. " + tip;
  }
  // The star's room comes off the button and both of its labels. With a healing mark and a star
  // the labels get 284 - 88 - 74 = 122; with neither they get 282.
  const double room = score.fact.empty() ? 0 : STAR_ROOM;

  // The click handler runs after this method has returned, so it carries a copy of the id instead
  // of the local reference rival.
  const int64_t seat = rival.id;
  auto made = UiKit::quiet_button("", UiKit::LARGE_CARD_GOLD, 78);
  Button* button = _at(*this, std::move(made), RIVAL_X, 9, span - room, 78);
  button->set_name("Opponent");
  button->set_tooltip_text(tip);
  ShopTouch::bind(*button, [this, seat] { host->_open_inspect(seat); });
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(rival.hero_id, 67);
  _at(*button, std::move(icon), 6, 6, 67, 67);
  Label* head = _txt(*button, caption, 80, 3, span - 88 - room, 31, 22,
                     past ? UiKit::LARGE_CARD_GOLD : UiKit::LARGE_CARD_MUTED);
  head->set_name(score.empty() ? "Meeting" : "PersonalScore");
  head->set_ellipsis(true);
  _fit(*head, 22, 16);
  const auto row = std::make_shared<const Value>(PlayerProfile::name_row(rival));
  Label* nick = _txt(*button, "", 80, 34, span - 88 - room, 38, 25, UiKit::GOLD_2);
  nick->set_name("RivalName");
  ProfileLabel::fit_label(*nick, row, "", false);
  button->set_accessible_name(caption + " " + PlayerProfile::display_name(*row) + ". " + tip);

  if (score.fact.empty()) return;
  Button* star = _button(*this, "★", RIVAL_X + span - 70, 14, 65, 68, [this, fact = score.fact] { host->_show_toast(fact); });
  star->set_name("CloseDuel");
  star->set_font_size_override("font_size", 37);
  star->set_color_override("font_color", UiKit::LARGE_CARD_GOLD);
  skin(*star, STAR_FILL, UiKit::LARGE_CARD_GOLD, 2, 30);
  star->set_tooltip_text(score.fact);
  star->set_accessible_name("Близкий бой. " + score.fact);
}

// Outside team play the button gets special wording when the player sits out a friendly round; in
// team play it can also show the allies' opening schools. _paired_aid searches for it by the name
// Roster to adjust its width.
void LargeCards::_roster_button(const Participant& p, double span, bool team) {
  Button* roster = _button(*this, "Участники   ›", RIVAL_X, 17, span, 63, [this] { host->_show_roster(); });
  roster->set_name("Roster");
  if (!team) {
    if (session->friendly && session->bye_id == p.id) {
      roster->set_text("Этот бой вы смотрите   ›");
      roster->set_tooltip_text(std::string(BYE_TIP));
    }
    return;
  }
  const auto& first_move = ShopServices::get().first_move;
  if (!first_move) return;
  Control* strip = _at(*roster, std::make_unique<Control>("OpeningStrip"), 7, 5, 148, 62);
  Label* caption = _txt(*roster, "Участники  ›", 155, 0, span - 160, 63, 21, UiKit::GOLD_2, HAlign::center);
  caption->set_name("OpeningCaption");
  first_move->allies(*strip, p, session->participants, true);
  std::string openings;
  for (const TournamentSeat& ally : session->participants) {
    if (ally.id == p.id || ally.extra.value("team", Value()) != p.extra.value("team", Value())) continue;
    const std::string school = first_move->school_for(ally);
    if (school.empty()) continue;
    openings += (openings.empty() ? "" : "\n") + PlayerProfile::display_name(ally) + "   ·   " +
                (GameDatabase::has_school(school) ? GameDatabase::school(school).name : school);
  }
  // Either the strip and caption show and the button's own text is cleared below, or both are
  // hidden and that text stays. Keeping both would draw two captions over one another.
  strip->set_visible(!openings.empty());
  caption->set_visible(!openings.empty());
  if (openings.empty()) return;
  roster->set_text("");
  roster->set_tooltip_text(openings);
}

// One button serves both directions: it leads to the seals and, while _seals is set, back to the
// cards. Before the seal round it is left out unless host->_show_seals is set, so the way back
// stays available.
void LargeCards::_seal_button(const Participant& p) {
  if (session->round < session->seal_round() && !host->_show_seals) return;
  Button* button = _button(*this, "", 597, 11, 190, 75, [this] { host->_toggle_seals(); });
  button->set_name("SealButton");
  // False whatever the player's gold, because this button switches views and does not buy. _level,
  // by contrast, stores true when the price cannot be paid.
  controls[button] = false;
  if (_seals) {
    button->set_text("‹  К картам");
    button->set_accessible_name("К картам");
    button->set_tooltip_text("Вернуться к картам и заморозке.");
    return;
  }
  // An empty or unknown seal gives the layout without a picture: text starts at 4 instead of 61,
  // and the second line shows the first price instead of a name.
  const bool sealed = !p.seal.empty() && GameDatabase::is_seal(p.seal);
  const double left = sealed ? 61 : 4;
  if (sealed) _img(*button, ForgeArt::texture(p.seal), 5, 9, 57, 57);
  Label* title = _txt(*button, "Печати  ›", left, 6, 186 - left, 34, 23, UiKit::GOLD_2, HAlign::center);
  _fit(*title, 23, 18);
  const std::string second = sealed ? std::string(GameDatabase::seal(p.seal).name)
                                    : GameSession::coins(GameSession::SEAL_FIRST_COST) + " монет";
  Label* below = _txt(*button, second, left, 38, 186 - left, 30, 20, sealed ? UiKit::LARGE_CARD_GOLD : TEAL,
                      HAlign::center);
  _fit(*below, 20, 17);
  button->set_tooltip_text("Выбрать печать героя за " + GameSession::coins(GameSession::SEAL_FIRST_COST) +
                           " монет. Смена — " + GameSession::coins(GameSession::SEAL_COST) + ".");
  button->set_accessible_name("Печати  ›. " + second);
}

// Shows what the next level brings and what it costs to open early. With a cost of zero or less
// the price block is not drawn, the shortage line is left out and the flag in controls is true.
void LargeCards::_level(const TournamentSeat& p, bool full) {
  // This exit also keeps the look-ups of level + 1 below from going past the last level.
  if (p.level >= GameDatabase::MAX_LEVEL) {
    _next_action(p);
    return;
  }
  const int level = static_cast<int>(p.level);
  const int64_t cost = GameSession::promotion_price(p);
  const bool can_pay = cost > 0 && p.gold >= cost;
  const int stars = GameSession::build_stars(p);
  const int target = GameSession::level_target(level + 1);
  // The reward is the step between two bonuses, not the bonus itself: bonuses of 100 and 250 would
  // give 150.
  const int health = GameDatabase::level_health_bonus(level + 1) - GameDatabase::level_health_bonus(level);
  const std::string price = cost > 0 ? GameSession::coins(cost) : std::string();

  Button* button = _button(*this, "", 302, 810, 528, 60, [this] { host->_on_level_up(); });
  button->set_name("Level");
  const Color fill = full ? Color::hex(0x226454ff) : Color::hex(0x523926ff);
  button->set_style_box_override("normal",
                                 UiKit::style_no_pad(fill, full ? TEAL : UiKit::LARGE_CARD_GOLD, 11, 2));
  button->set_style_box_override("hover", UiKit::style_no_pad(Color::hex(0x287360ff), TEAL, 11, 2));
  button->set_style_box_override("disabled",
                                 UiKit::style_no_pad(Color::hex(0x25212aff), Color::hex(0x74614cff), 11, 1));
  _sign(*button, "level", 8, 10, 38);
  const std::string reward = std::to_string(stars) + "/" + std::to_string(target) + " ★   ·   +1 место";
  Label* line_one = _txt(*button, reward, 56, 2, 280, 32, 22, UiKit::GOLD_2);
  line_one->set_name("Reward");
  _fit(*line_one, 22, 18);
  _txt(*button, "+" + std::to_string(health) + " здоровья", 56, 32, 280, 26, 19, TEAL);
  if (cost > 0) {
    _txt(*button, "Досрочно", 340, 0, 100, 60, 20, can_pay ? UiKit::LARGE_CARD_GOLD : UiKit::LARGE_CARD_MUTED,
         HAlign::right);
    _sign(*button, "coin", 446, 17, 26);
    Label* amount = _txt(*button, price, 476, 0, 48, 60, 23, can_pay ? UiKit::LARGE_CARD_GOLD : SHORT_INK);
    _fit(*amount, 23, 17);
  }
  std::string tip = "Повышение уровня открывает место и даёт герою +" + std::to_string(health) + " здоровья.";
  if (target > 0) {
    tip += "\nПри " + std::to_string(target) + " ★ уровень вырастет автоматически. Открыть раньше стоит " + price +
           " монет.";
  }
  if (!can_pay && cost > 0) tip = "Не хватает " + missing_coins(cost, p.gold) + " монет.\n" + tip;
  button->set_tooltip_text(tip);
  button->set_accessible_name(reward + " " + price + ". " + tip);
  set_detail(*button,
             "Уровень " + std::to_string(level) + " → " + std::to_string(level + 1) + "    ·    +1 место    ·    +" +
                 std::to_string(health) + " здоровья",
             "Уровень вырастет сам при " + std::to_string(target) + " ★ в сборке. Можно открыть место за " + price +
                 " монет.");
  controls[button] = !can_pay;
}

// Takes the place of the level button at the level limit. The order of checks matters: the freeze
// button comes first, and a suggestion beats the count of free places, so 7 entries in the build
// show 2 free places only when nothing is suggested.
void LargeCards::_next_action(const TournamentSeat& p) {
  if (_seals && host->_tempering) {
    _freeze_aside(p);
    return;
  }
  const int owned = static_cast<int>(p.build.size());
  if (_suggestion.empty() && owned < 9) {
    _txt(*this, "Свободных мест   ·   " + std::to_string(9 - owned), 299, 810, 535, 60, 24, TEAL, HAlign::center)
        ->set_name("FreeSlots");
    return;
  }
  if (_suggestion.empty()) {
    // A reforge_round equal to the current round means this round's reforge is used up. Otherwise
    // the second line names the missing coins or tells the player where to click.
    const bool ready = p.reforge_round != session->round;
    Label* first =
        _txt(*this,
             ready ? "Сменить путь   ·   " + GameSession::coins(GameSession::REFORGE_COST)
                   : std::string("Путь изменён   ·   27/27 ★"),
             299, 806, 535, 36, 23, ready ? UiKit::FORK_SKY : UiKit::LARGE_CARD_GOLD, HAlign::center);
    first->set_name("Reforge");
    _fit(*first, 23, 18);
    const std::string second = !ready ? "Следующая перековка в новом раунде."
                               : p.gold < GameSession::REFORGE_COST
                                   ? "Не хватает " + missing_coins(GameSession::REFORGE_COST, p.gold) + " монет."
                                   : "Для сравнения нажмите на путь под навыком.";
    Label* note = _txt(*this, second, 299, 842, 535, 30, 19, UiKit::LARGE_CARD_MUTED, HAlign::center);
    note->set_name("ReforgeNote");
    _fit(*note, 19, 16);
    return;
  }
  _upgrade_button(p);
}

void LargeCards::_freeze_aside(const TournamentSeat& p) {
  bool open = false;
  for (const ShopOffer& offer : p.shop_offers) open = open || offer.live();
  // The last argument is true only when no offer is live and the shop is not frozen, that is, with
  // nothing to keep and nothing to thaw. The leading spaces in the caption leave room for the ice
  // sign drawn at x 16.
  Button* freeze = _option(std::string("       ") + (p.frozen ? "Разморозить" : "Заморозить"), 296, 241,
                           [this] { host->_on_freeze(); }, "Оставить карты витрины на следующий раунд. Клавиша F.",
                           !open && !p.frozen);
  freeze->set_name("Freeze");
  freeze->set_position(engine::Vec2(296, 810));
  _sign(*freeze, "ice", 16, 12, 36);
  Label* state = _txt(*this, p.frozen ? "Витрина заморожена" : "Карты на витрине", 542, 810, 292, 60, 21, ICE_INK);
  _fit(*state, 21, 17);
}

// A click asks host for a preview, not a purchase, so the flag in controls stays false when gold
// is short, and the shortage changes just the wording and colours.
void LargeCards::_upgrade_button(const Participant& p) {
  const UpgradeSuggestion& next = _suggestion;
  const bool affordable = next.cost <= p.gold;
  const std::string name = GameDatabase::has_skill(next.id) ? GameDatabase::skill(next.id).name : next.id;
  const std::string school = GameDatabase::has_skill(next.id) ? GameDatabase::skill(next.id).school : "";
  const std::string missing = missing_coins(next.cost, p.gold);
  // An affordable step names the action and its price, otherwise the title names the shortage. At
  // a cost of 12, 12 gold is enough and 9 gold falls short by 3.
  const std::string title = affordable ? std::string(next.star >= 3 ? "Заточить" : "Улучшить") + "   ·   " + name +
                                             "   ·   " + GameSession::coins(next.cost)
                                       : name + "   ·   Не хватает " + missing;
  // The handler keeps its own copy of the id, so a later change of _suggestion cannot redirect a
  // click on a button already built.
  const std::string id = next.id;
  Button* button = _button(*this, "", 296, 807, 540, 65, [this, id] { host->_preview_skill(id); });
  button->set_name("NextUpgrade");
  if (affordable) {
    button->set_style_box_override("normal", UiKit::style_no_pad(Color::hex(0x16473eff), TEAL, 11, 2));
    button->set_style_box_override("hover", UiKit::style_no_pad(Color::hex(0x245c4aff), TEAL, 11, 2));
  }
  Label* head = _txt(*button, title, 14, 2, 512, 34, 23, affordable ? TEAL : UiKit::LARGE_CARD_GOLD);
  head->set_name("Title");
  _fit(*head, 23, 17);
  Label* gain = _txt(*button, next.gain, 14, 34, 512, 28, 20, UiKit::GOLD_2);
  gain->set_name("Gain");
  _fit(*gain, 20, 15);
  set_detail(*button, title, next.gain);
  button->set_meta("skill", id);
  button->set_meta("school", school);
  button->set_meta("echo", next.echo);
  std::string tip = "Цена " + GameSession::coins(next.cost) + " монет. Нажмите, чтобы сравнить перед оплатой.";
  if (!affordable) tip += " Не хватает " + missing + ".";
  button->set_tooltip_text(tip);
  controls[button] = false;
}

}  // namespace velkor
