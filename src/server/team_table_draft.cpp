// The hero draft of a team table: one pick per turn in the order of
// `draft.order`, hero swaps between team-mates once both have picked.
#include <algorithm>

#include "catalog/game_database.h"
#include "net/protocol.h"
#include "server/team_table.h"

namespace velkor {

namespace {

constexpr std::string_view NOT_YOUR_TURN = "Сейчас не ваша очередь выбора.";
constexpr std::string_view HERO_TAKEN = "Этот герой уже выбран.";
constexpr std::string_view ALLIES_ONLY = "Обмен возможен только с союзником.";
constexpr std::string_view ALLY_UNPICKED = "Союзник ещё не выбрал героя.";
constexpr std::string_view UNSUPPORTED = "Команда не поддерживается";

// Being known to the database is not enough: a hero outside HERO_ORDER, the list auto_hero draws
// from, is refused as well.
bool draftable(const std::string& hero) {
  return GameDatabase::has_hero(hero) &&
         std::find(GameDatabase::HERO_ORDER.begin(), GameDatabase::HERO_ORDER.end(), hero) !=
             GameDatabase::HERO_ORDER.end();
}

// A hero id, or "" for none.
bool hero_or_none(const Value& value) {
  // The empty string passes so that a seat can clear its wish. The type is tested first because
  // get_ref needs a string.
  return value.is_string() && (value.get_ref<const std::string&>().empty() || draftable(value.get<std::string>()));
}

// An offer is a pair [sender, receiver]. A malformed entry reads as -1, which matches no seat.
bool involves(const Value& offer, int64_t seat) { return as_int(offer[0], -1) == seat || as_int(offer[1], -1) == seat; }

}  // namespace

// One bit derived from the table seed names the opening team, so the same seed gives the same
// order. PICKS holds (side, index) pairs, with side 0 the opening team. With first = 1, the pair
// (0, 2) becomes seat TEAM_SIZE + 2 and (1, 2) becomes seat 2.
void TeamTable::_open_draft() {
  const int first = static_cast<int>(_seeds.derive(Value::array({seed(), "draft"})) & 1);
  Value order = make_array();
  for (const auto& [which, index] : PICKS) {
    const int team = which == 0 ? first : 1 - first;
    order.push_back(static_cast<int64_t>(team * TEAM_SIZE + index));
  }
  d["draft"] = Value{{"order", std::move(order)}, {"at", 0}, {"auto", make_array()}, {"offers", make_array()}};
  // Computer seats at the head of the order pick at once. This must precede the line that sets the
  // clock, which depends on whether a seat still has to pick.
  _computer_picks();
  d["left"] = draft_seat() < 0 ? DRAFT_TAIL : TURN_SECONDS;
}

// Gives the seat whose turn it is, or -1 once `at` has run past the order or while the order is
// empty.
int TeamTable::draft_seat() const {
  const Value& draft = get_dict(d, "draft");
  const Value& order = get_array(draft, "order");
  const int64_t at = get_int(draft, "at", 0);
  if (at < 0 || at >= static_cast<int64_t>(order.size())) return -1;
  return static_cast<int>(as_int(order[static_cast<std::size_t>(at)], -1));
}

// A seat has picked when it stands in the order before `at`; no separate flag is kept. With order
// [0, 3, 4] and at = 2, seats 0 and 3 have picked and seat 4 has not.
bool TeamTable::picked(int seat) const {
  const Value& draft = get_dict(d, "draft");
  const Value& order = get_array(draft, "order");
  const int64_t at = get_int(draft, "at", 0);
  for (int64_t k = 0; k < at && k < static_cast<int64_t>(order.size()); ++k) {
    if (as_int(order[static_cast<std::size_t>(k)], -1) == seat) return true;
  }
  return false;
}

// Looks at both teams, but a hero_id held by a seat that has not picked yet does not block anyone.
bool TeamTable::hero_taken(std::string_view hero) const {
  for (int i = 0; i < seat_count(); ++i) {
    if (picked(i) && participant(i).hero_id == hero) return true;
  }
  return false;
}

// The seat's own preference wins while it is free. Otherwise the seed and the seat number fix the
// draw: a draw of 17 over 5 free heroes takes index 2.
std::string TeamTable::auto_hero(int seat) const {
  const std::string prefer = get_string(this->seat(seat), "prefer", "");
  if (!prefer.empty() && draftable(prefer) && !hero_taken(prefer)) return prefer;
  std::vector<std::string> free;
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    if (!hero_taken(hero)) free.emplace_back(hero);
  }
  // With every hero taken the seat keeps the one it has, and the remainder below is never taken by
  // zero.
  if (free.empty()) return participant(seat).hero_id;
  const int64_t draw = _seeds.derive(Value::array({this->seed(), "auto", seat}));
  return free[static_cast<std::size_t>(draw % static_cast<int64_t>(free.size()))];
}

// Moves `at` on by one whatever seat is passed, so callers must pass draft_seat(); another seat
// would get the hero while the seat on turn counted as picked.
void TeamTable::_take(int seat, const std::string& hero) {
  Participant& p = participant(seat);
  p.hero_id = hero;
  p.hero_name = GameDatabase::hero(hero).name;
  this->seat(seat)["ready"] = true;
  Value& draft = d["draft"];
  draft["at"] = get_int(draft, "at", 0) + 1;
}

// Each _take advances the draft, so the seat is read again every time. The loop stops at the first
// human seat or at the end of the order.
void TeamTable::_computer_picks() {
  for (int seat = draft_seat(); seat >= 0 && is_bot(seat); seat = draft_seat()) _take(seat, auto_hero(seat));
}

void TeamTable::_next_turn() {
  _computer_picks();
  _phase("hero", draft_seat() < 0 ? DRAFT_TAIL : TURN_SECONDS);
}

// Once the order is finished the deadline belongs to the base table. Before that it means the seat
// on turn ran out of time, so a hero is chosen for it.
void TeamTable::_hero_deadline() {
  const int seat = draft_seat();
  if (seat < 0) {
    Table::_hero_deadline();
    return;
  }
  // Only seats that let their time run out are listed here; computer picks go straight through
  // _take.
  d["draft"]["auto"].push_back(static_cast<int64_t>(seat));
  if (get_bool(this->seat(seat), "dropped", false)) this->seat(seat)["intercepted"] = true;
  _take(seat, auto_hero(seat));
  _next_turn();
}

// Drops the offers the seat sent as well as those it received, and marks the table dirty only if
// one was really removed.
void TeamTable::cancel_exchanges(int seat) {
  Value& offers = d["draft"]["offers"];
  if (!offers.is_array()) return;
  Value kept = make_array();
  for (const Value& offer : offers) {
    if (!involves(offer, seat)) kept.push_back(offer);
  }
  if (kept.size() != offers.size()) dirty = true;
  offers = std::move(kept);
}

// _execute lets just four verbs through, so "prefer" and "pledge" remain after the first two
// tests. "swap" has to branch off before the hero check because its value is a seat number.
Value TeamTable::_draft_verb(int i, std::string_view verb, const Value& value) {
  if (verb == "hero") return _pick(i, value);
  if (verb == "swap") return _swap(i, value);
  if (!hero_or_none(value)) return reject(UNSUPPORTED);
  seat(i)[verb == "prefer" ? "prefer" : "pledge"] = value;
  return Value{{"ok", true}};
}

// A refusal by any of the checks leaves the turn where it is. The base command judges the hero
// itself, and _take then reads hero_id back from the participant.
Value TeamTable::_pick(int i, const Value& value) {
  if (draft_seat() != i) return reject(NOT_YOUR_TURN);
  if (value.is_string() && hero_taken(value.get_ref<const std::string&>())) return reject(HERO_TAKEN);
  Value result = Table::_execute(i, "hero", value);
  if (!get_bool(result, "ok", false)) return result;
  _take(i, participant(i).hero_id);
  _next_turn();
  return result;
}

// An exchange needs an offer from both sides. Seat 0 naming seat 1 stores [0, 1]; when seat 1 then
// names seat 0, that entry is found and the heroes change hands.
Value TeamTable::_swap(int i, const Value& value) {
  const std::optional<int64_t> ally = value.is_number() ? Protocol::client_int(value) : std::nullopt;
  if (!ally || *ally < 0 || *ally >= seat_count() || *ally == i || team_of(static_cast<int>(*ally)) != team_of(i)) {
    return reject(ALLIES_ONLY);
  }
  const int mate = static_cast<int>(*ally);
  if (!picked(mate) || !picked(i)) return reject(ALLY_UNPICKED);
  Value& offers = d["draft"]["offers"];
  const bool answered = std::any_of(offers.begin(), offers.end(), [&](const Value& offer) {
    return as_int(offer[0], -1) == mate && as_int(offer[1], -1) == i;
  });
  Value reply{{"ok", true}, {"ally", mate}};
  if (answered) {
    Participant& own = participant(i);
    Participant& other = participant(mate);
    std::swap(own.hero_id, other.hero_id);
    std::swap(own.hero_name, other.hero_name);
    // Other offers of either seat were made for heroes they no longer hold, so they go too.
    cancel_exchanges(i);
    cancel_exchanges(mate);
    reply["exchanged"] = true;
    return reply;
  }
  // A seat offers one swap at a time: a new offer replaces its last.
  Value kept = make_array();
  for (const Value& offer : offers) {
    if (as_int(offer[0], -1) != i) kept.push_back(offer);
  }
  kept.push_back(Value::array({static_cast<int64_t>(i), static_cast<int64_t>(mate)}));
  offers = std::move(kept);
  return reply;
}

// Picked heroes are shown to both teams, pledges and offers only to the viewer's own, and `prefer`
// only for the viewer's seat.
Value TeamTable::_draft_view(int i) const {
  const Value& draft = get_dict(d, "draft");
  Value heroes = make_array();
  Value pledges = make_array();
  for (int j = 0; j < seat_count(); ++j) {
    heroes.push_back(picked(j) ? participant(j).hero_id : std::string());
    pledges.push_back(team_of(j) == team_of(i) ? get_string(seat(j), "pledge", "") : std::string());
  }
  Value offers = make_array();
  for (const Value& offer : get_array(draft, "offers")) {
    // Testing the sender is enough, since _swap accepts offers between team-mates only.
    if (team_of(static_cast<int>(as_int(offer[0], 0))) == team_of(i)) offers.push_back(offer);
  }
  Value view = make_dict();
  view["order"] = get_array(draft, "order");
  view["at"] = get_int(draft, "at", 0);
  view["seat"] = draft_seat();
  view["auto"] = get_array(draft, "auto");
  view["heroes"] = std::move(heroes);
  view["pledges"] = std::move(pledges);
  view["offers"] = std::move(offers);
  view["prefer"] = get_string(seat(i), "prefer", "");
  return view;
}

}  // namespace velkor
