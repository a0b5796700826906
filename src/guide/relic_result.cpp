/*
 * Attaches a hidden note to a relic's icon and shows or hides it on hover or tap. attach stores
 * the icon and the shop callbacks, then lets build write the text once, so later changes in the
 * session do not reach an existing note. The benefit line starts in benefit, which answers for two
 * relics from the player's seat and sends the battle relics through duel_benefit to _fight, where
 * one reader per relic turns a side summary into a sentence. An empty string anywhere on that path
 * means no line. While visible, the note checks each frame for an overlay.
 */
#include "guide/relic_result.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "catalog/game_database.h"
#include "engine/input_event.h"
#include "engine/panel_container.h"
#include "facts/result_facts.h"
#include "guide/card_impact.h"
#include "guide/book_text.h"
#include "guide/grimoire.h"
#include "kit/relic_sigil.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

using engine::Vec2;

namespace {

constexpr std::string_view JOINER = "   ·   ";
constexpr double SIGIL = 76;
constexpr int NOTE_Z = 40;
// benefit sends these ids to duel_benefit. An id added here also needs its own branch in _fight,
// which reads any unmatched id as a sunset_shard record.
constexpr std::string_view BATTLE_RELICS[] = {"tuning_fork", "sunset_shard", "clover", "paired_grimoire",
                                              "hunter_boots"};

// The result points into game.participants, so it must not be kept past a change to that list. It
// is null when no seat carries the player's id, and both callers test for that.
const TournamentSeat* player_of(const GameSession& game) {
  for (const TournamentSeat& seat : game.participants) {
    if (seat.id == game.player_id) return &seat;
  }
  return nullptr;
}

bool is_battle_relic(std::string_view id) {
  return std::find(std::begin(BATTLE_RELICS), std::end(BATTLE_RELICS), id) != std::end(BATTLE_RELICS);
}

// The record of one relic on a side, when it has every key asked for.
std::optional<Value> record_of(const Value& side, std::string_view key, std::initializer_list<std::string_view> keys) {
  const Value& record = member(side, key);
  if (!record.is_object()) return std::nullopt;
  // One missing key discards the whole record, so the zero defaults used by the readers are not
  // shown as if they were results.
  for (std::string_view wanted : keys) {
    if (!record.contains(wanted)) return std::nullopt;
  }
  return record;
}

std::string amount_of(const Value& record, std::string_view key) {
  return ResultFacts::amount(get_real(record, key, 0.0));
}

// No record gives an empty string and so no line, while a record with zero pairs gives a sentence
// of its own. When no spell can be named, the line falls back to the number of pairs out of 2.
std::string grimoire_fact(const Value& side) {
  const std::optional<Value> record = record_of(side, "grimoire_result", {"pairs", "saved"});
  if (!record) return "";
  const int64_t pairs = get_int(*record, "pairs", 0);
  if (pairs == 0) return "Пара не сработала";
  const std::string seconds = RelicResult::_seconds(get_real(*record, "saved", 0.0));
  std::string spells;
  for (const Value& spell : get_array(*record, "spells")) {
    const std::string card = get_string(spell, "id", "");
    // The id is checked first because the name is taken from the database record a few lines
    // below.
    if (!GameDatabase::has_skill(card)) continue;
    if (!spells.empty()) spells.append(JOINER);
    const std::string& name = GameDatabase::skill(card).name;
    spells += get_bool(spell, "again", false) ? "Снова «" + name + "»" : "Без повтора «" + name + "»";
  }
  if (!spells.empty()) return "−" + seconds + " с" + std::string(JOINER) + spells;
  return BookText::printed("Пар %d из 2   ·   перезарядка −%s с", static_cast<int>(pairs), seconds.c_str());
}

std::string hunter_fact(const Value& side) {
  const std::optional<Value> record = record_of(side, "hunter_result", {"hits", "healed"});
  if (!record) return "";
  const int64_t hits = get_int(*record, "hits", 0);
  // Six hits make one trigger: 5 hits are shown as progress, 5 из 6, while 6 to 11 hits count as
  // one trigger and 12 as two through the integer division below.
  if (hits < 6) return BookText::printed("До лечения   ·   попаданий %d из 6", static_cast<int>(hits));
  return BookText::printed("Срабатываний %d из 2   ·   восстановлено %s HP", static_cast<int>(hits / 6),
                 amount_of(*record, "healed").c_str());
}

std::string clover_fact(const Value& side) {
  const std::optional<Value> record = record_of(side, "clover_result", {"schools", "pulses", "healed"});
  if (!record) return "";
  const int64_t pulses = get_int(*record, "pulses", 0);
  // Before the first pulse the line reports progress in schools used; from the first pulse on it
  // reports pulses and health restored instead.
  if (pulses == 0) return BookText::printed("Применено школ   %d из 3", static_cast<int>(get_int(*record, "schools", 0)));
  return BookText::printed("Волн %d из 3   ·   восстановлено %s HP", static_cast<int>(pulses),
                 amount_of(*record, "healed").c_str());
}

std::string tuning_fact(const Value& side) {
  const std::optional<Value> record = record_of(side, "tuning_result", {"count", "absorbed"});
  if (!record) return "";
  const int64_t count = get_int(*record, "count", 0);
  if (count == 0) return "Щит не появился";
  return BookText::printed("Щитов %d   ·   поглощено %s урона", static_cast<int>(count), amount_of(*record, "absorbed").c_str());
}

std::string sunset_fact(const Value& side) {
  const std::optional<Value> record = record_of(side, "sunset_result", {"hits", "pending", "bonus"});
  if (!record) return "";
  const int64_t hits = get_int(*record, "hits", 0);
  const bool pending = get_bool(*record, "pending", false);
  // With no hits, pending decides between a charge that was left over and none at all. After hits
  // it merely adds a remark to the end of the line.
  if (hits == 0) return pending ? "Заряд остался" : "Щит не дал заряда";
  std::string line = BookText::printed("Усилено атак %d   ·   +%s урона до учёта брони", static_cast<int>(hits),
                             amount_of(*record, "bonus").c_str());
  if (pending) line += "   ·   заряд остался";
  return line;
}

// The seat's last report: the team list for a team seat, else its duels.
std::optional<Value> last_report(const GameSession& game, const Participant& seat) {
  // A seat with a team key reads team_history alone. If that is empty or its last entry is not an
  // object there is no report, and the duel history is not tried instead.
  if (seat.extra.is_object() && seat.extra.contains("team")) {
    if (!game.team_history.is_array() || game.team_history.empty()) return std::nullopt;
    const Value& last = game.team_history.back();
    if (!last.is_object()) return std::nullopt;
    return last;
  }
  if (game.history.empty()) return std::nullopt;
  return game.history.back().to_value();
}

std::string duel_benefit(const GameSession& game, const Participant& seat, std::string_view id) {
  const std::optional<Value> report = last_report(game, seat);
  if (!report) return "";
  const int64_t round = get_int(*report, "round", 0);
  // With game.round at 5, a report of round 4 passes, one of round 5 passes once the round has
  // finished, and those of rounds 0 and 6 are refused.
  if (round < 1 || round > game.round || (round == game.round && !game.round_finished)) return "";
  if (!member(*report, "sides").is_array() || !get_bool(*report, "finished", true)) return "";
  const Value side = CardImpact::_own_side(*report, seat);
  if (!side.is_object() || get_bool(side, "absent", false)) return "";
  // A summary without hero_id takes the seat's own and passes. A different hero means the numbers
  // were not earned by the seat's present one, so they are dropped.
  if (get_string(side, "hero_id", seat.hero_id) != seat.hero_id) return "";
  const std::string fact = RelicResult::_fight(side, id);
  if (fact.empty()) return "";
  return BookText::printed("Бой %d   ·   %s", static_cast<int>(round), fact.c_str());
}

}  // namespace

RelicResult::RelicResult() : Control("RelicNote") {}

// Works in whole hundredths so that rounding happens once: 4.75 becomes 475 and prints as 4,75,
// 2.5 becomes 250 and prints as 2,5, and 5.05 keeps its inner zero through the two-digit format.
// Infinite and NaN input counts as zero, and a negative value that rounds to zero, such as -0.004,
// loses its sign.
std::string RelicResult::_seconds(double value) {
  if (!std::isfinite(value)) value = 0.0;
  const long long hundredths = std::llround(std::fabs(value) * 100.0);
  const long long whole = hundredths / 100;
  const long long rest = hundredths % 100;
  const char* sign = value < 0 && hundredths != 0 ? "−" : "";
  if (rest % 10 == 0) return BookText::printed("%s%lld,%lld", sign, whole, rest / 10);
  return BookText::printed("%s%lld,%02lld", sign, whole, rest);
}

// Expects an id from BATTLE_RELICS, which benefit checks before it gets here.
std::string RelicResult::_fight(const Value& side, std::string_view id) {
  if (id == "paired_grimoire") return grimoire_fact(side);
  if (id == "hunter_boots") return hunter_fact(side);
  if (id == "clover") return clover_fact(side);
  if (id == "tuning_fork") return tuning_fact(side);
  return sunset_fact(side);
}

std::string RelicResult::benefit(const GameSession& game, std::string_view id) {
  const TournamentSeat* seat = player_of(game);
  if (seat == nullptr || std::find(seat->relics.begin(), seat->relics.end(), id) == seat->relics.end()) return "";
  if (id == "golden_idol") {
    const std::optional<IncomeInfo> income = seat->income_info;
    const int64_t bonus = income ? income->relic : 0;
    if (bonus <= 0) return "";
    return BookText::printed("В начале раунда   +%s монет", GameSession::coins(bonus).c_str());
  }
  if (id == "star_forge") {
    // A saving of zero still earns a line when there is an earlier amount to show beside it.
    if (!seat->forge_saved || (*seat->forge_saved == 0 && !seat->forge_previous)) return "";
    std::string line = BookText::printed("За раунд сэкономлено   %s монет", GameSession::coins(*seat->forge_saved).c_str());
    if (seat->forge_previous) line += "   ·   в прошлом раунде   " + GameSession::coins(*seat->forge_previous);
    return line;
  }
  if (is_battle_relic(id)) return duel_benefit(game, *seat, id);
  return "";
}

// ---- the note

RelicResult& RelicResult::attach(engine::Control& icon, ShopView shop, const GameSession& game, std::string_view id,
                                 Vec2 corner) {
  // The icon owns the note, and the note keeps a plain pointer back to it. That pointer must be
  // set before build runs, because build writes the icon's accessible name through it.
  RelicResult& note = *icon.add_child(std::make_unique<RelicResult>());
  note._icon = &icon;
  note._shop = std::move(shop);
  note._corner = corner;
  note._touch = ShopTouch::active();
  note.build(game, id);

  icon.set_mouse_filter(MouseFilter::stop);
  // In touch mode one callback does both jobs: _show hides a note that is already visible, so a
  // second tap closes it.
  if (note._touch) {
    ShopTouch::face(icon, [&note] { note._show(); });
  } else {
    icon.mouse_entered.connect(note, [&note] { note._show(); });
    icon.mouse_exited.connect(note, [&note] { note._hide(); });
  }
  return note;
}

void RelicResult::build(const GameSession& game, std::string_view id) {
  set_visible(false);
  set_mouse_filter(MouseFilter::ignore);
  set_z_index(NOTE_Z);
  set_size(Vec2(WIDTH, HEIGHT));
  auto plate = std::make_unique<engine::PanelContainer>("Plate");
  plate->set_style_box_override("panel", UiKit::style_no_pad(UiKit::BG_2, UiKit::GOLD, 12, 2));
  _plate = Grimoire::_add(*this, std::move(plate), 0, 0, WIDTH, HEIGHT);

  const RelicRecord& relic = GameDatabase::relic(id);
  const Participant* seat = player_of(game);
  std::string desc = relic.desc;
  // For the seat's tactical relic the condition text replaces the catalogue description, both on
  // the plate and in the accessible name.
  if (seat != nullptr && seat->tactical_relic.value_or("") == id && GameDatabase::is_tactical_relic(id)) {
    desc = "По условию   ·   " + std::string(GameDatabase::tactical_text(id));
  }
  const std::string line = benefit(game, id);

  auto sigil = std::make_unique<RelicSigil>();
  sigil->configure(id, SIGIL);
  Grimoire::_add(*this, std::move(sigil), 12, (HEIGHT - SIGIL) / 2, SIGIL, SIGIL);
  const double x = 104;
  const double w = WIDTH - x - 16;
  // With a benefit line the three lines sit closer together.
  const double step = line.empty() ? 40 : 29;
  const double top = line.empty() ? 10 : 6;
  Grimoire::_word(*this, relic.name, x, top, w, 36, 26, UiKit::GOLD, Grimoire::L, true)->set_name("Name");
  Grimoire::_word(*this, desc, x, top + step, w, 32, 19, UiKit::TEXT, Grimoire::L)->set_name("Description");
  if (!line.empty()) {
    Grimoire::_word(*this, line, x, top + 2 * step, w, 30, 18, UiKit::GREEN, Grimoire::L)->set_name("Benefit");
  }
  _icon->set_accessible_name(BookText::printed("%s. %s %s", relic.name.c_str(), desc.c_str(), line.c_str()));
}

// Any difference from the base child count is taken for an overlay, so a permanent child added to
// the shop must also be counted by base_children. Without a screen or that callback, the answer is
// that nothing is open.
bool RelicResult::overlay_open() const {
  if (_shop.screen == nullptr || !_shop.base_children) return false;
  return _shop.screen->child_count() != _shop.base_children();
}

void RelicResult::_show() {
  if (overlay_open()) return;
  if (is_visible()) return _hide();
  const bool large = _shop.simple_visible && _shop.simple_visible();
  // The heading is reset before show_seals is asked, so that the corner and height chosen below
  // fit the view as it stands after the reset.
  if (_touch && large && _shop.reset_heading) _shop.reset_heading();
  const bool seals = large && _shop.show_seals && _shop.show_seals();
  const Vec2 from = seals ? SEALS_CORNER : _corner;
  const Vec2 origin = _shop.screen != nullptr ? _shop.screen->global_position() : Vec2();
  const Vec2 icon_at = _icon != nullptr ? _icon->global_position() : Vec2();
  // The position is relative to the icon, the note's parent, while the corner is measured from the
  // shop. With the shop at (0, 0), the corner at (456, 761) and the icon at (500, 600), the note
  // is placed at (-44, 161).
  set_position(origin + from - icon_at);
  set_size(Vec2(WIDTH, seals ? SEALS_HEIGHT : HEIGHT));
  _plate->set_size(size());
  set_visible(true);
  set_process(true);
  if (_touch) set_process_input(true);
}

// Switches off the frame and input callbacks together with visibility; _show turns them on again,
// input in touch mode alone.
void RelicResult::_hide() {
  set_visible(false);
  set_process(false);
  set_process_input(false);
}

void RelicResult::process(double /*delta*/) {
  if (overlay_open()) _hide();
}

void RelicResult::input(engine::InputEvent& event) {
  if (!is_visible() || event.kind != engine::InputEvent::Kind::mouse_button || !event.pressed) return;
  // A press on the note closes it too, and does not reach what lies beneath.
  if (global_rect().has_point(event.position)) event.accept();
  // A press on the icon is left to the icon's own callback. Hiding the note here as well would let
  // that callback find it hidden and open it again.
  if (_icon == nullptr || !_icon->global_rect().has_point(event.position)) _hide();
}

}  // namespace velkor
