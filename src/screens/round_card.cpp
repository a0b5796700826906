/*
 * Shows what one remembered skill did in the round's duel, and confirms shop actions with a short
 * receipt. remember() stores the skill id with the current round; fact() later checks that mark
 * against the player's build and the last duel summary, and result() turns the line it returns
 * into a button. An empty line at any check means no card. notice() works apart from that path: it
 * reads just the reply it is given and puts a receipt on a layer of its own.
 */
#include "screens/round_card.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "engine/display.h"
#include "engine/draw_layer.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/tween.h"
#include "facts/result_facts.h"
#include "facts/seal_facts.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/tournament_seat.h"
#include "screens/guide_link.h"
#include "screens/seal_fact_rows.h"
#include "screens/result_layout.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Rect2;

constexpr Color BUTTON_FILL = Color::hex(0x101e30ff);
constexpr Color RECEIPT_FILL = Color::hex(0x0c1a29ff);
constexpr double RECEIPT_WIDTH = 454.0;
constexpr double RECEIPT_HEIGHT = 72.0;


// One centred line that shrinks a point at a time down to 17, then ends in an ellipsis.
engine::Label* text_box(Control& parent, std::string_view text, Rect2 box, int px, Color color) {
  auto label = UiKit::label(text, px, color, HAlign::center);
  label->set_v_align(engine::VAlign::center);
  label->set_fit_to_width(true, RoundCard::SMALLEST_PX);
  label->set_clip_text(true);
  label->set_ellipsis(true);
  label->set_mouse_filter(Control::MouseFilter::ignore);
  return ResultLayout::place(parent, std::move(label), box);
}

void painting(Control& parent, std::string_view id, Rect2 box) {
  auto picture = std::make_unique<SkillPainting>();
  picture->configure(GameDatabase::skill(id));
  picture->set_mouse_filter(Control::MouseFilter::ignore);
  ResultLayout::place(parent, std::move(picture), box);
}

// A missing flag counts as false. fact() applies this to the player, the summary and the player's
// side alike, and any of the three drops the card.
bool technical(const Value& record) { return get_bool(record, "technical", false); }

// The star of an answer or record: its own, else that of its `add` record.
int star_of(const Value& record) {
  // Presence decides, not value: a record's own star of 0 still wins over the star in its add
  // record. With neither present the result is 0.
  if (has_member(record, "star")) return static_cast<int>(get_int(record, "star", 0));
  return static_cast<int>(get_int(get_dict(record, "add"), "star", 0));
}

// An unknown or empty verb falls through to the word for a plain purchase.
std::string verb_word(std::string_view verb) {
  if (verb == "improve") return "Улучшено";
  if (verb == "temper") return "Заточено";
  if (verb == "reforge") return "Перековано";
  if (verb == "sell") return "Заменено";
  return "Куплено";
}

// An id counts as a seal only if it has a name, so the receipt's icon, node name and price line
// all make the same choice.
bool is_seal(std::string_view id) { return !id.empty() && !SealFacts::name(id).empty(); }

}  // namespace

// An unknown id is dropped and leaves the earlier mark in place. A known one overwrites it, so the
// round has one mark, the latest.
void RoundCard::remember(GameSession& game, std::string_view id) {
  if (!GameDatabase::has_skill(id)) return;
  game.set_named(RoundCardMark::KEY, RoundCardMark{game.round, std::string(id)}.to_value());
}

// Returns a suffix for the skill's name with its own leading spaces: star 2 with temper 1 gives "
// II +1". Stars outside 0 to 3 are clamped, so 5 reads III, and star 0 without temper comes back
// empty.
std::string RoundCard::level_mark(int star, int64_t temper) {
  static constexpr std::string_view NUMERALS[] = {"", "I", "II", "III"};
  std::string mark = "   ";
  mark += NUMERALS[std::clamp(star, 0, 3)];
  if (temper > 0) mark += " +" + std::to_string(temper);
  while (!mark.empty() && mark.back() == ' ') mark.pop_back();
  return mark;
}

// Picks one figure by a fixed priority: spirits summoned, shield absorbed, damage, healing, shield
// granted, then the number of casts. An empty result makes fact() drop the card.
std::string RoundCard::detail(const Value& side, std::string_view id) {
  const int64_t summoned = ResultFacts::summoned(side, id);
  // Zero is a real count and is shown; a negative one means that summoning does not apply to this
  // skill.
  if (summoned >= 0) return "Призвано духов  " + std::to_string(summoned);
  for (const Value& source : get_array(side, "sources")) {
    if (get_string(source, "key", "") != id) continue;
    const double granted = get_real(source, "shield_granted", 0.0);
    // With 40 granted and 25 absorbed the text names 25. If the record has no absorbed figure,
    // damage and healing are tried first and the 40 is used last.
    if (granted > 0.0 && has_member(source, "shield_absorbed")) {
      return "Щит поглотил " + ResultFacts::amount(get_real(source, "shield_absorbed", 0.0));
    }
    const double applied = ResultFacts::applied_damage(source);
    if (applied > 0.0 && (has_member(source, "hp_loss") || has_member(source, "overkill"))) {
      return "Урон " + ResultFacts::amount(applied);
    }
    const double healing = get_real(source, "healing", 0.0);
    if (healing > 0.0) return "Лечение +" + ResultFacts::amount(healing);
    if (granted > 0.0) return "Выдано щита " + ResultFacts::amount(granted);
    break;  // later sources with the same key are not looked at
  }
  const Value& uses = member(side, "card_uses");
  // Without a table of uses nothing is known about casts, so no text may claim that the skill
  // failed to fire. With a table, zero casts are reported for active skills only.
  if (!uses.is_object()) return "";
  const int64_t casts = get_int(get_dict(uses, id), "casts", 0);
  if (casts > 0) return "Применений  " + std::to_string(casts);
  if (GameDatabase::skill(id).type == "active") return "Не успел сработать";
  return "";
}

// Each check guards against pairing the skill with the wrong duel: a mark from another round, a
// team game, a skill no longer in the build, or a summary of another round, unfinished or
// technical. The round, finished and hero fields are compared only when present, so a record
// without them still passes.
RoundCard::Line RoundCard::fact(const GameSession& game, const GuideLink* guide) {
  const std::optional<RoundCardMark> mark = RoundCardMark::from_value(game.named(RoundCardMark::KEY));
  if (!mark || mark->round != game.round) return {};
  const TournamentSeat& player = game.get_player();
  if (player.has_team() || technical(player.extra)) return {};
  const std::optional<BuildEntry> entry = GameSession::find_build_entry(player, mark->id);
  if (!entry) return {};
  const Value summary = game.last_player_summary.to_value();
  if (has_member(summary, "round") && get_int(summary, "round", -1) != game.round) return {};
  if (has_member(summary, "finished") && !get_bool(summary, "finished", false)) return {};
  if (technical(summary)) return {};
  // The guide link, when given, decides which side is the player's; otherwise the side is looked
  // up by the player's id.
  const Value side = guide != nullptr ? guide->own_side(summary, player) : SealFacts::my_side(summary, player.id);
  if (!side.is_object() || side.empty() || get_bool(side, "absent", false) || technical(side)) return {};
  if (has_member(side, "hero_id") && get_string(side, "hero_id", "") != player.hero_id) return {};
  std::string what = detail(side, mark->id);
  if (what.empty()) return {};
  return {mark->id, GameDatabase::skill(mark->id).name + level_mark(entry->star, entry->temper), std::move(what)};
}

// Returns null when there is nothing to show. Otherwise the parent owns the button and the caller
// gets a plain pointer to it.
engine::Button* RoundCard::result(Control& parent, const GameSession& game, std::function<void()> open,
                                  const GuideLink* guide) {
  const Line line = fact(game, guide);
  if (line.empty()) return nullptr;
  auto button = std::make_unique<engine::Button>("", "RoundCard");
  button->set_tooltip_text("За весь бой   ·   Открыть разбор");
  // The button's own text is empty and its words sit in child labels, so the accessible name has
  // to spell them out.
  button->set_accessible_name(line.name + ". " + line.detail + ". Открыть разбор боя");
  button->set_cursor_shape(engine::CursorShape::pointing_hand);
  button->set_style_box_override("normal", UiKit::style(BUTTON_FILL.with_alpha(0.97f),
                                                        UiKit::ROUND_CARD_GOLD.with_alpha(0.61f), 13, 2, 0));
  for (const char* state : {"hover", "pressed", "focus"}) {
    button->set_style_box_override(state, UiKit::style(BUTTON_FILL.with_alpha(0.97f), MINT, 13, 2, 0));
  }
  // 583 + 754 / 2 = 960 centres the card on the 1920 wide page. Inside, the text ends at 700, just
  // before the arrow at 704.
  engine::Button* shown = ResultLayout::place(parent, std::move(button), Rect2({583, 178}, {754, 72}));
  painting(*shown, line.id, Rect2({9, 8}, {82, 56}));
  text_box(*shown, line.name + "   ·   " + line.detail, Rect2({100, 5}, {600, 62}), 26,
           UiKit::ROUND_CARD_GOLD)
      ->set_name("RoundCardText");
  text_box(*shown, "›", Rect2({704, 1}, {39, 66}), 41, MINT);
  if (open) shown->pressed.connect(*shown, std::move(open));
  return shown;
}

double RoundCard::receipt_x(double center_x) {
  // Keeps the 454 wide receipt 24 from both page edges, as 1442 + 454 = 1896. A centre of 960
  // gives 733, 100 is held at 24 and 1900 at 1442.
  return std::clamp(center_x - RECEIPT_WIDTH / 2, 24.0, 1442.0);
}

Control* RoundCard::notice(Control& parent, const Value& reply, double center_x, double y) {
  for (int i = parent.child_count() - 1; i >= 0; --i) {
    engine::Node* old = parent.child(i);
    // Only a pending receipt is replaced; an earlier purchase receipt stays until its own fade
    // ends.
    if (old->name() != "CheckingReceipt") continue;
    if (auto* item = dynamic_cast<engine::CanvasItem*>(old)) item->hide();
    old->queue_free();
  }
  const bool checking = get_bool(reply, "checking", false);
  const bool ok = get_bool(reply, "ok", false);
  const Color edge = checking ? UiKit::ROUND_CARD_GOLD : ok ? MINT : UiKit::RED;
  auto layer = std::make_unique<engine::DrawLayer>(RECEIPT_LAYER, checking ? "CheckingReceipt" : "PurchaseReceipt");
  engine::DrawLayer* receipt = parent.add_child(std::move(layer));
  auto panel = std::make_unique<engine::PanelContainer>("ReceiptPanel");
  panel->set_style_box_override("panel", UiKit::style(RECEIPT_FILL.with_alpha(0.97f), edge, 12, 2, 0));
  panel->set_mouse_filter(Control::MouseFilter::ignore);
  Control* box = ResultLayout::place(*receipt, std::move(panel), Rect2({receipt_x(center_x), y}, {RECEIPT_WIDTH, RECEIPT_HEIGHT}));
  auto content = std::make_unique<Control>("ReceiptContent");
  content->set_mouse_filter(Control::MouseFilter::ignore);
  Control& inside = *box->add_child(std::move(content));

  const std::string skill_id = get_string(reply, "skill_id", "");
  const std::string verb = get_string(reply, "verb", "");
  const int64_t cost = get_int(reply, "cost", 0);
  // A successful reply with a known skill comes first, ahead of the pending, seal and relic cases.
  // Anything left over shows its message in the last branch.
  if (ok && GameDatabase::has_skill(skill_id)) {
    painting(inside, skill_id, Rect2({9, 8}, {82, 56}));
    text_box(inside,
             GameDatabase::skill(skill_id).name + level_mark(star_of(reply), get_int(reply, "temper", 0)),
             Rect2({100, 3}, {342, 35}), 24, UiKit::ROUND_CARD_GOLD)
        ->set_name("ReceiptTitle");
    std::string action = verb_word(verb);
    // The price is added only if the reply carries one, so a missing cost is not shown as zero.
    if (has_member(reply, "cost")) action += "   ·   −" + GameSession::coins(cost);
    text_box(inside, action, Rect2({100, 36}, {342, 31}), 21, MINT)->set_name("ReceiptDetail");
  } else if (checking) {
    text_box(inside, "Проверяем покупку…", Rect2({12, 4}, {430, 64}), 25, UiKit::ROUND_CARD_GOLD)
        ->set_name("ReceiptTitle");
  } else if (ok && (verb == "seal" || verb == "relic_refresh")) {
    const std::string seal = get_string(reply, "seal", "");
    std::unique_ptr<engine::TextureRect> icon =
        is_seal(seal) ? SealFactRows::icon(seal, 56) : UiKit::medallion("season", 56);
    icon->set_name(is_seal(seal) ? "SealIcon" : "SeasonIcon");
    ResultLayout::place(inside, std::move(icon), Rect2({15, 8}, {56, 56}));
    text_box(inside, verb == "seal" ? "Печать надета" : "Реликвии обновлены", Rect2({79, 2}, {362, 36}), 25,
             UiKit::ROUND_CARD_GOLD)
        ->set_name("ReceiptTitle");
    // Here a cost of zero and a missing one both read as free.
    std::string price = cost > 0 ? "−" + GameSession::coins(cost) + " монет" : "Бесплатно";
    if (is_seal(seal)) price = std::string(SealFacts::name(seal)) + "   ·   " + price;
    text_box(inside, price, Rect2({79, 37}, {362, 31}), 22, MINT)->set_name("ReceiptDetail");
  } else {
    const std::string message = get_string(reply, "message", "");
    text_box(inside, message.empty() ? "Покупка не подтверждена" : message, Rect2({12, 4}, {430, 64}), 22,
             ok ? MINT : UiKit::RED)
        ->set_name("ReceiptTitle");
  }
  // A pending receipt has no timer and stays until the next notice() on the same parent removes
  // it. Other receipts hold, fade the panel and then free the whole layer, after which the
  // returned pointer must not be used.
  if (!checking) {
    auto fade = box->create_tween();
    fade->tween_interval(RECEIPT_HOLD);
    fade->tween_property(*box, &Control::modulate, &Control::set_modulate, Color(1, 1, 1, 0), RECEIPT_FADE);
    fade->tween_callback(*receipt, [receipt] { receipt->queue_free(); });
  }
  return box;
}

}  // namespace velkor
