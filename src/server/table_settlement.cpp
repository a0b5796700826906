#include <algorithm>
#include <cstdio>

#include "run/duel_record.h"
#include "server/table.h"

namespace velkor {

namespace {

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

  std::vector<MatchEntry> entries;
  Value& memory = d["pairs"];
  if (!memory.is_object()) memory = make_dict();
  for (std::size_t slot = 0; slot < game.current_pairs.size(); ++slot) {
    const PairEntry& pair = game.current_pairs[slot];
    const BattleSummary summary = _summary_at(slot);
    const int64_t winner = summary.winner_side == 0 ? pair.a : pair.b;
    const int64_t loser = winner == pair.a ? pair.b : pair.a;
    const std::optional<MatchEntry> entry = game._apply_match_result(winner, loser, summary, false, entries);
    Value& met = memory[std::to_string(_pair_key(pair.a, pair.b))];
    const int64_t count = get_int(met, "count", 0);
    met = Value{{"last", game.round}, {"count", count + 1}, {"winner", winner}};
    if (entry) seat(static_cast<int>(loser))["hp_raw"] = entry->hp_before - static_cast<double>(entry->damage);
  }
  for (int i = 0; i < seat_count(); ++i) {
    const Participant& p = participant(i);
    if (!p.eliminated && p.hp > 0.0) seat(i)["hp_raw"] = p.hp;
  }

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
    _place(out[k], static_cast<int64_t>(survivors.size() + k + 1), true);
    eliminated.push_back(out[k]);
  }
  if (out.size() >= 2) _explain_eliminations(out);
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

  for (std::size_t slot = 0; slot < game.current_pairs.size(); ++slot) {
    const PairEntry& pair = game.current_pairs[slot];
    const BattleSummary summary = _summary_at(slot);
    for (const int64_t who : {pair.a, pair.b}) {
      const int i = static_cast<int>(who);
      _focus(i);
      game.current_opponent_id = who == pair.a ? pair.b : pair.a;
      game.history.clear();
      for (const Value& record : get_array(seat(i), "history")) {
        DuelRecord duel;
        if (DuelRecord::from_value(record, duel) == Error::ok) game.history.push_back(std::move(duel));
      }
      game.last_player_summary = summary;
      game.last_player_summary.my_side = who == pair.a ? 0 : 1;
      game.remember_duel();
      Value history = make_array();
      for (const DuelRecord& duel : game.history) history.push_back(duel.to_value());
      seat(i)["history"] = std::move(history);
    }
  }
  _phase("results", RESULTS_SECONDS);
}

void Table::_place(int64_t id, int64_t place, bool out) {
  Participant& p = participant(static_cast<int>(id));
  const bool technical = get_bool(seat(static_cast<int>(id)), "technical", false);
  p.placement = place;
  p.eliminated = out;
  p.elimination_round = out ? game.round : 0;
  p.extra["technical"] = technical;
  const bool scoring = !technical && !friendly() && !filled() && place >= 1 && place <= 8;
  p.extra["points"] = scoring ? POINTS[static_cast<std::size_t>(place - 1)] : 0;
}

bool Table::_tied(int64_t i, int64_t j) const {
  const Value& a = seat(static_cast<int>(i));
  const Value& b = seat(static_cast<int>(j));
  return get_bool(a, "technical", false) == get_bool(b, "technical", false) &&
         get_real(a, "hp_raw", 0.0) == get_real(b, "hp_raw", 0.0) &&
         participant(static_cast<int>(i)).wins == participant(static_cast<int>(j)).wins;
}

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

std::string Table::_placement_rule(int64_t i, int64_t j, const std::vector<int64_t>& order) const {
  const Value& a = seat(static_cast<int>(i));
  const Value& b = seat(static_cast<int>(j));
  const bool ta = get_bool(a, "technical", false);
  const bool tb = get_bool(b, "technical", false);
  if (ta != tb) return ta ? "техническое поражение" : "у соперника техническое поражение";
  const double ha = get_real(a, "hp_raw", 0.0);
  const double hb = get_real(b, "hp_raw", 0.0);
  if (ha != hb) {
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
  if (tied_count == 1) {
    const Value& met = get_dict(get_dict(d, "pairs"), std::to_string(_pair_key(i, tied_with)));
    if (has_member(met, "winner")) {
      return get_int(met, "winner", -1) == i ? "победа в последней личной дуэли" : "поражение в последней личной дуэли";
    }
  }
  return "при равенстве решил жребий";
}

}  // namespace velkor
