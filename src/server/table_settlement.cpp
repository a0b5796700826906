/*
 * Closes a round: applies the duel results, gives places to the seats that drop out, fills the
 * round report and appends the duels to the seats' histories. _settle drives it all, and its order
 * matters. Raw health and the pair memory are written first because _rank sorts by them; _rank
 * comes before _place, which writes the placements that _explain_eliminations quotes. _tied, _rank
 * and _placement_rule compare the same first three keys and have to change together.
 */
#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/value_sizing.h"
#include "run/duel_record.h"
#include "server/table.h"

namespace velkor {

namespace {

// The pattern must hold exactly two %lld, matching the casts; text past 159 bytes is cut.
std::string format_pair(const char* pattern, int64_t x, int64_t y) {
  char text[160];
  std::snprintf(text, sizeof(text), pattern, static_cast<long long>(x), static_cast<long long>(y));
  return text;
}

int64_t whole(double value) { return static_cast<int64_t>(value); }

}  // namespace

void Table::_settle() {
  game.round_finished = true;
  game.total_rounds = game.round;
  const int alive_before = game.alive_count();

  _adopt_saved_summaries();
  const BattleSummary none;
  // A pair without a summary gets a default one, so the loop below needs no bound check of its
  // own.
  const auto summary_at = [&](std::size_t slot) -> const BattleSummary& {
    return slot < _summaries.size() ? _summaries[slot] : none;
  };
  std::vector<MatchEntry> entries;
  Value& memory = d["pairs"];
  if (!memory.is_object()) memory = make_dict();
  for (std::size_t slot = 0; slot < game.current_pairs.size(); ++slot) {
    const PairEntry& pair = game.current_pairs[slot];
    const BattleSummary& summary = summary_at(slot);
    const int64_t winner = summary.winner_side == 0 ? pair.a : pair.b;
    const int64_t loser = winner == pair.a ? pair.b : pair.a;
    const std::optional<MatchEntry> entry = game._apply_match_result(winner, loser, summary, false, entries);
    Value& met = memory[std::to_string(_pair_key(pair.a, pair.b))];
    const int64_t count = get_int(met, "count", 0);
    met = Value{{"last", game.round}, {"count", count + 1}, {"winner", winner}};
    // Raw health may fall below zero, which keeps apart seats that are all out: 5 health less 12
    // damage leaves -7.
    if (entry) seat(static_cast<int>(loser))["hp_raw"] = entry->hp_before - static_cast<double>(entry->damage);
  }
  // Seats still above zero take the model's value; a fallen seat keeps the raw one set above.
  for (int i = 0; i < seat_count(); ++i) {
    const Participant& p = participant(i);
    if (!p.eliminated && p.hp > 0.0) seat(i)["hp_raw"] = p.hp;
  }

  // A technical seat counts as out even with health left.
  std::vector<int64_t> out;
  std::vector<int64_t> survivors;
  for (int i = 0; i < seat_count(); ++i) {
    const Participant& p = participant(i);
    if (p.eliminated) continue;
    (p.hp <= 0.0 || get_bool(seat(i), "technical", false) ? out : survivors).push_back(i);
  }
  _rank(out);
  std::vector<int64_t> eliminated;
  for (std::size_t k = 0; k < out.size(); ++k) {
    // Places of the fallen start right behind the survivors: with 5 survivors and 3 out they get
    // 6, 7 and 8. With no survivors they start at 1.
    _place(out[k], static_cast<int64_t>(survivors.size() + k + 1), true);
    eliminated.push_back(out[k]);
  }
  // A seat alone in the list has no neighbour to be compared with, and the comparison would index
  // before the start of the list.
  if (out.size() >= 2) _explain_eliminations(out);
  // With one survivor or at the round limit the survivors are ranked and placed too, and only the
  // first of them stays not eliminated.
  if (survivors.size() == 1 || game.round >= GameSession::ROUND_LIMIT) {
    _rank(survivors);
    for (std::size_t k = 0; k < survivors.size(); ++k) {
      _place(survivors[k], static_cast<int64_t>(k + 1), k > 0);
      if (k > 0) eliminated.push_back(survivors[k]);
    }
  }

  RoundReport report;
  report.round = game.round;
  report.entries = entries;
  report.bye_id = game.bye_id;
  report.eliminated = eliminated;
  report.alive_before = alive_before;
  report.alive_after = game.alive_count();
  game.last_round_report = report;

  // The records take the summary's journal, highlights and sides in the
  // plain form the fight already stored, so the duel is not written out again.
  const Value& plain_summaries = get_array(d, "summaries");
  for (std::size_t slot = 0; slot < game.current_pairs.size() && slot < _summaries.size(); ++slot) {
    const PairEntry& pair = game.current_pairs[slot];
    BattleSummary& summary = _summaries[slot];
    static const Value NO_RECORD = make_dict();
    const Value& plain = slot < plain_summaries.size() ? plain_summaries[slot] : NO_RECORD;
    Value sides = _history_sides(plain, summary);
    // _remember copies the summary it is given, so the long lists are taken out for both calls and
    // put back after them.
    MomentList journal = std::exchange(summary.journal, {});
    MomentList moments = std::exchange(summary.moments, {});
    std::vector<SideSummary> typed_sides;
    if (!sides.is_null()) {
      // The model needs only who stood on each side to make its record.
      typed_sides = std::exchange(summary.sides, std::vector<SideSummary>(2));
      for (std::size_t k = 0; k < 2; ++k) summary.sides[k].participant_id = typed_sides[k].participant_id;
    }
    _remember(static_cast<int>(pair.a), pair.b, summary, 0, plain, sides);
    // This is the last use of sides, so it can be moved; the call before it has to pass a copy.
    _remember(static_cast<int>(pair.b), pair.a, summary, 1, plain, std::move(sides));
    if (!typed_sides.empty()) summary.sides = std::move(typed_sides);
    summary.journal = std::move(journal);
    summary.moments = std::move(moments);
  }
  _phase("results", RESULTS_SECONDS);
}

// A null result tells the caller that the stored form lacks two side records; _remember then keeps
// the sides the model wrote.
Value Table::_history_sides(const Value& plain, const BattleSummary& summary) {
  const Value& stored = get_array(plain, "sides");
  if (summary.sides.size() != 2 || stored.size() != 2 || !stored[0].is_object() || !stored[1].is_object()) {
    return Value();
  }
  // The history keeps the sides without their sources' colours. Each record
  // is copied entry by entry, leaving the colour out, since taking an entry
  // out of a dictionary shifts (copies) every entry after it.
  const auto without_colour = [](const Value& source) {
    if (!source.is_object()) return source;
    Value copy = make_dict(source.size());
    for (const auto& [key, value] : source.items()) {
      if (key != "color") copy.get_ref<Value::object_t&>().emplace_back(key, value);
    }
    return copy;
  };
  Value sides = make_array(2);
  for (const Value& side : stored) {
    Value copy = make_dict(side.size());
    for (const auto& [key, value] : side.items()) {
      if (key != "sources" || !value.is_array()) {
        copy.get_ref<Value::object_t&>().emplace_back(key, value);
        continue;
      }
      Value sources = make_array(value.size());
      for (const Value& source : value) sources.push_back(without_colour(source));
      copy.get_ref<Value::object_t&>().emplace_back(key, std::move(sources));
    }
    sides.push_back(std::move(copy));
  }
  return sides;
}

// The model keeps at most one record per round and reads nothing else of the
// seat's history when it adds one, so it is handed the seat's last round only
// and the new record is appended to the saved list: a settlement costs the
// same in round 30 as in round 1.
void Table::_remember(int i, int64_t opponent, const BattleSummary& summary, int side, const Value& plain,
                      Value sides) {
  _focus(i);
  game.current_opponent_id = opponent;
  game.history.clear();
  Value& saved = seat(i)["history"];
  if (!saved.is_array()) {
    saved = make_array();
    _histories_rewritten();
  }
  if (!saved.empty()) {
    DuelRecord last;
    last.round = static_cast<int>(get_int(saved.back(), "round", 0));
    game.history.push_back(std::move(last));
  }
  game.last_player_summary = summary;
  game.last_player_summary.my_side = side;
  game.remember_duel();
  // Stops when remember_duel added nothing: the history held one entry before the call if saved
  // was not empty, otherwise none.
  if (game.history.size() <= (saved.empty() ? 0u : 1u)) return;
  // The record's plain-value parts move into the saved form rather than being copied.
  DuelRecord& record = game.history.back();
  Value own_sides = std::exchange(record.sides, make_array());
  Value stored = record.to_value();
  // _settle emptied the summary's lists, so journal and moments come from the stored plain form.
  stored["journal"] = get_array(plain, "journal");
  stored["sides"] = sides.is_null() ? std::move(own_sides) : std::move(sides);
  stored["moments"] = get_array(plain, "moments");
  saved.push_back(std::move(stored));
}

void Table::_place(int64_t id, int64_t place, bool out) {
  Participant& p = participant(static_cast<int>(id));
  const bool technical = get_bool(seat(static_cast<int>(id)), "technical", false);
  p.placement = place;
  p.eliminated = out;
  p.elimination_round = out ? game.round : 0;
  p.extra["technical"] = technical;
  // Places 1 to 8 index POINTS as 0 to 7; technical seats, friendly rooms and filled tables score
  // 0.
  const bool scoring = !technical && !friendly() && !filled() && place >= 1 && place <= 8;
  p.extra["points"] = scoring ? POINTS[static_cast<std::size_t>(place - 1)] : 0;
}

// Leaves the lot out, so two seats that only the lot separates count as tied. Being plain
// equality, it lets _rank compare a whole group with its first seat.
bool Table::_tied(int64_t i, int64_t j) const {
  const Value& a = seat(static_cast<int>(i));
  const Value& b = seat(static_cast<int>(j));
  return get_bool(a, "technical", false) == get_bool(b, "technical", false) &&
         get_real(a, "hp_raw", 0.0) == get_real(b, "hp_raw", 0.0) &&
         participant(static_cast<int>(i)).wins == participant(static_cast<int>(j)).wins;
}

// Sorts best first: no technical defeat, more raw health, more wins, lower lot; -3 health stands
// above -8. Then a group of exactly two tied seats is put in the order of their last duel. Larger
// groups keep the lot order, since duel results among three can run in a circle.
std::vector<int64_t>& Table::_rank(std::vector<int64_t>& ids) const {
  std::stable_sort(ids.begin(), ids.end(), [this](int64_t x, int64_t y) {
    const Value& a = seat(static_cast<int>(x));
    const Value& b = seat(static_cast<int>(y));
    const bool ta = get_bool(a, "technical", false);
    const bool tb = get_bool(b, "technical", false);
    if (ta != tb) return !ta;
    const double ha = get_real(a, "hp_raw", 0.0);
    const double hb = get_real(b, "hp_raw", 0.0);
    if (ha != hb) return ha > hb;
    const int64_t wa = participant(static_cast<int>(x)).wins;
    const int64_t wb = participant(static_cast<int>(y)).wins;
    if (wa != wb) return wa > wb;
    return get_int(a, "lot", 0) < get_int(b, "lot", 0);
  });
  const Value& memory = get_dict(d, "pairs");
  std::size_t start = 0;
  while (start < ids.size()) {
    std::size_t end = start + 1;
    while (end < ids.size() && _tied(ids[start], ids[end])) ++end;
    if (end - start == 2) {
      const Value& met = get_dict(memory, std::to_string(_pair_key(ids[start], ids[start + 1])));
      // Swaps only if the lower seat won the last meeting; a pair that never met keeps the lot
      // order.
      if (has_member(met, "winner") && get_int(met, "winner", -1) == ids[start + 1]) {
        std::swap(ids[start], ids[start + 1]);
      }
    }
    start = end;
  }
  return ids;
}

void Table::_explain_eliminations(const std::vector<int64_t>& order) {
  for (std::size_t k = 0; k < order.size(); ++k) {
    const bool has_next = k + 1 < order.size();
    const bool tied_next = has_next && _tied(order[k], order[k + 1]);
    const bool tied_previous = k > 0 && _tied(order[k], order[k - 1]);
    // The first seat is compared with the next and the others with the one before, unless a seat
    // is tied only with the next. With A ahead and B and C tied, B is explained against C rather
    // than A.
    const bool with_next = has_next && (k == 0 || (tied_next && !tied_previous));
    const int64_t other = with_next ? order[k + 1] : order[k - 1];
    const int64_t place = participant(static_cast<int>(other)).placement;
    const char* lead = with_next ? "Выше %lld-го места · " : "Ниже %lld-го места · ";
    char text[96];
    std::snprintf(text, sizeof(text), lead, static_cast<long long>(place));
    participant(static_cast<int>(order[k])).extra["place_reason"] =
        std::string(text) + _placement_rule(order[k], other, order);
  }
}

// Walks the keys in the order _rank uses and names the first that differs, worded from the side of
// seat i.
std::string Table::_placement_rule(int64_t i, int64_t j, const std::vector<int64_t>& order) const {
  const Value& a = seat(static_cast<int>(i));
  const Value& b = seat(static_cast<int>(j));
  const bool ta = get_bool(a, "technical", false);
  const bool tb = get_bool(b, "technical", false);
  if (ta != tb) return ta ? "техническое поражение" : "у соперника техническое поражение";
  const double ha = get_real(a, "hp_raw", 0.0);
  const double hb = get_real(b, "hp_raw", 0.0);
  if (ha != hb) {
    // Negated so that the excess damage reads as a positive number: -7 is shown as 7.
    if (ha <= 0.0 && hb <= 0.0) return format_pair("урон сверх запаса жизней %lld против %lld", whole(-ha), whole(-hb));
    return format_pair("остаток жизней %lld против %lld", whole(ha), whole(hb));
  }
  const int64_t wa = participant(static_cast<int>(i)).wins;
  const int64_t wb = participant(static_cast<int>(j)).wins;
  if (wa != wb) return format_pair("побед %lld против %lld", wa, wb);
  int64_t tied_with = -1;
  int tied_count = 0;
  for (const int64_t other : order) {
    if (other != i && _tied(i, other)) {
      ++tied_count;
      tied_with = other;
    }
  }
  // One tie means a pair that _rank could settle by duel, and tied_with is then j itself. Without
  // a stored winner, or in a larger group, the lot decided.
  if (tied_count == 1) {
    const Value& met = get_dict(get_dict(d, "pairs"), std::to_string(_pair_key(i, tied_with)));
    if (has_member(met, "winner")) {
      return get_int(met, "winner", -1) == i ? "победа в последней личной дуэли" : "поражение в последней личной дуэли";
    }
  }
  return "при равенстве решил жребий";
}

}  // namespace velkor
