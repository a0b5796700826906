/*
 * Chooses each round's pairs and remembers them by round. choose first brings its memory up to the
 * previous round, from duel records and the last report, then takes the given order, the round
 * robin or the best-scored pairing, and stores the result. A draw is a flat list: seats 0 and 1 of
 * it fight, then 2 and 3, and a seat left over at the end has the bye.
 */
#include "run/pair_rotation.h"

#include <algorithm>
#include <array>
#include <map>

namespace velkor {

namespace {

constexpr std::size_t FULL_TABLE = 8;
constexpr int ROBIN_ROUNDS = 7;
constexpr int64_t MAX_SEAT = 7;

// Wraps a draw as a Value so that _valid_draw can check it.
Value draw_value(const DrawOrder& draw) {
  Value list = make_array();
  for (const int64_t seat : draw) list.push_back(seat);
  return list;
}

// The meetings and byes of the stored rounds.
struct Tallies {
  std::map<int64_t, int> meetings;  // pair key → times met
  std::map<int64_t, int> last_met;  // pair key → last round met
  std::map<int64_t, int> byes;      // seat → byes had
  std::map<int64_t, int> last_bye;  // seat → last round with a bye

  // 0 can stand for never in the last-round tables too, because rounds count from 1.
  static int of(const std::map<int64_t, int>& table, int64_t key) {
    const auto found = table.find(key);
    return found == table.end() ? 0 : found->second;
  }
};

// Seven counts compared in order, lower being better.
using Score = std::array<int, 7>;

// Declared ahead because it and append_even_options call each other.
void append_options(const DrawOrder& ids, std::vector<DrawOrder>& out);

// Every pairing of an even number of seats: the first seat with each other
// seat in turn, followed by every pairing of the rest.
void append_even_options(const DrawOrder& ids, std::vector<DrawOrder>& out) {
  if (ids.size() <= 2) {
    out.push_back(ids);
    return;
  }
  for (std::size_t other = 1; other < ids.size(); ++other) {
    DrawOrder rest;
    for (std::size_t index = 1; index < ids.size(); ++index) {
      if (index != other) rest.push_back(ids[index]);
    }
    // Two seats fewer are left, so the rest is even again: four seats give 3 pairings, six give 5
    // x 3 = 15 and eight give 7 x 15 = 105.
    std::vector<DrawOrder> tails;
    append_options(rest, tails);
    for (const auto& tail : tails) {
      DrawOrder option = {ids[0], ids[other]};
      option.insert(option.end(), tail.begin(), tail.end());
      out.push_back(std::move(option));
    }
  }
}

// With an odd number, each seat after the first sits out in turn, last.
void append_odd_options(const DrawOrder& ids, std::vector<DrawOrder>& out) {
  // Starting at 1 keeps the first seat, the player, from ever sitting out. Seven seats give 6 byes
  // x 15 pairings = 90.
  for (std::size_t bye = 1; bye < ids.size(); ++bye) {
    DrawOrder others;
    for (std::size_t index = 0; index < ids.size(); ++index) {
      if (index != bye) others.push_back(ids[index]);
    }
    std::vector<DrawOrder> pairings;
    append_even_options(others, pairings);
    for (auto& option : pairings) {
      option.push_back(ids[bye]);
      out.push_back(std::move(option));
    }
  }
}

void append_options(const DrawOrder& ids, std::vector<DrawOrder>& out) {
  if (ids.size() <= 2) {
    out.push_back(ids);
  } else if (ids.size() % 2 == 0) {
    append_even_options(ids, out);
  } else {
    append_odd_options(ids, out);
  }
}

}  // namespace

DrawOrder PairRotation::choose(const DrawOrder& ids, int turn, std::vector<DuelRecord>& history,
                               const RoundReport& report) {
  const int64_t player = ids.empty() ? 0 : ids.front();
  // A first round forgets the draws of an earlier tournament.
  if (turn <= 1) _draws.clear();
  if (_draws.empty()) _rebuild_from_history(player, turn, history);
  // Runs after the rebuild, so the report's full draw replaces whatever the records gave for that
  // round.
  if (turn > 1 && report.round == turn - 1) _learn_from_report(turn, history, report);
  // Leaves exactly one slot per earlier round, dropping later ones and padding unknown ones with
  // empty draws. _survivors relies on this to take the last slot for the previous round.
  _draws.resize(static_cast<std::size_t>(std::max(0, turn - 1)));

  DrawOrder draw;
  if (turn <= 1 || ids.size() <= 2) {
    // The round robin also needs the opening draw with all eight seats. If only the player's own
    // pair could be restored for round 1, the scored pairing is used instead.
    draw = ids;
  } else if (ids.size() == FULL_TABLE && _draws.front().size() == FULL_TABLE) {
    draw = _circle(_draws.front(), turn);
  } else {
    draw = _survivors(ids);
  }
  _store(turn, draw);
  return draw;
}

void PairRotation::_rebuild_from_history(int64_t player, int turn, const std::vector<DuelRecord>& history) {
  for (const auto& record : history) {
    if (record.round < 1 || record.round >= turn) continue;
    DrawOrder draw = record.draw ? _valid_draw(draw_value(*record.draw), player) : DrawOrder{};
    // Without a usable full draw, the player's own pair is still worth remembering; if that is
    // invalid too, an empty draw is stored.
    if (draw.empty()) draw = _valid_draw(draw_value({player, record.opponent}), player);
    _store(record.round, draw);
  }
}

void PairRotation::_learn_from_report(int turn, std::vector<DuelRecord>& history, const RoundReport& report) {
  DrawOrder draw;
  for (const auto& entry : report.entries) {
    // Puts side 0 first again, as the draw had it: winner 3 and loser 5 with winner_side 1 are
    // stored as 5, 3.
    if (entry.winner_side == 0) {
      draw.push_back(entry.winner_id);
      draw.push_back(entry.loser_id);
    } else {
      draw.push_back(entry.loser_id);
      draw.push_back(entry.winner_id);
    }
  }
  if (report.bye_id >= 0) draw.push_back(report.bye_id);
  _store(turn - 1, draw);
  // Writing the draw into the duel record is what lets a fresh rotation rebuild it later.
  if (!history.empty() && history.back().round == turn - 1) history.back().draw = draw;
}

void PairRotation::_store(int turn, const DrawOrder& order) {
  if (turn < 1) return;
  const auto index = static_cast<std::size_t>(turn - 1);
  if (_draws.size() <= index) _draws.resize(index + 1);
  _draws[index] = order;
}

DrawOrder PairRotation::_valid_draw(const Value& value, int64_t player) {
  if (!value.is_array() || value.size() < 2 || value.size() > FULL_TABLE) return {};
  DrawOrder draw;
  for (const Value& item : value) {
    const auto seat = to_int(item);
    if (!seat || *seat < 0 || *seat > MAX_SEAT) return {};
    if (std::find(draw.begin(), draw.end(), *seat) != draw.end()) return {};
    draw.push_back(*seat);
  }
  if (draw.front() != player) return {};
  return draw;
}

DrawOrder PairRotation::_circle(const DrawOrder& opening, int turn) {
  if (opening.size() != FULL_TABLE) return opening;
  // The mask runs from 1 to 7 and is never 0, so no seat meets itself. Turn 1 gives 1, turn 7
  // gives 7 and turn 8 starts again at 1.
  const int mask = ((turn - 1) % ROBIN_ROUNDS + ROBIN_ROUNDS) % ROBIN_ROUNDS + 1;
  DrawOrder draw;
  for (int low = 0; low < static_cast<int>(FULL_TABLE); ++low) {
    const int high = low ^ mask;
    // Each pair turns up from both ends; only the lower one adds it. With mask 5 the positions
    // become 0-5, 1-4, 7-2 and 3-6, where 2 and 7 are swapped because they lie 5 apart.
    if (high < low) continue;
    // Away from the player's pair, the far seat takes side 0.
    const bool swap = low != 0 && high - low > 3;
    draw.push_back(opening[static_cast<std::size_t>(swap ? high : low)]);
    draw.push_back(opening[static_cast<std::size_t>(swap ? low : high)]);
  }
  return draw;
}

// Unique as long as seats stay within 0 to 7: seats 5 and 2 give 2 x 8 + 5 = 21 in either order.
int64_t PairRotation::_key(int64_t a, int64_t b) { return std::min(a, b) * 8 + std::max(a, b); }

std::vector<DrawOrder> PairRotation::_options(const DrawOrder& ids) {
  std::vector<DrawOrder> options;
  append_options(ids, options);
  return options;
}

DrawOrder PairRotation::_survivors(const DrawOrder& ids) const {
  Tallies tallies;
  const int last_round = static_cast<int>(_draws.size());
  for (int round = 1; round <= last_round; ++round) {
    const DrawOrder& draw = _draws[static_cast<std::size_t>(round - 1)];
    for (std::size_t index = 0; index + 1 < draw.size(); index += 2) {
      const int64_t key = _key(draw[index], draw[index + 1]);
      ++tallies.meetings[key];
      tallies.last_met[key] = round;
    }
    // An odd length means the last seat had the bye.
    if (draw.size() % 2 == 1) {
      ++tallies.byes[draw.back()];
      tallies.last_bye[draw.back()] = round;
    }
  }

  const bool odd = ids.size() % 2 == 1;
  const std::vector<DrawOrder> options = _options(ids);
  const DrawOrder* best = nullptr;
  Score best_score{};
  for (const auto& option : options) {
    // Earlier places outweigh all later ones. In order they count pairs repeated from the last
    // round, byes the resting seat already had, the player's meetings with the rival, the player's
    // meetings with the resting seat plus the rival's byes, all past meetings, the round of the
    // resting seat's last bye, and the sum of last-met rounds. An even table leaves the three bye
    // places at 0.
    Score score{};
    for (std::size_t index = 0; index + 1 < option.size(); index += 2) {
      const int64_t key = _key(option[index], option[index + 1]);
      const int last = Tallies::of(tallies.last_met, key);
      if (last_round > 0 && last == last_round) ++score[0];
      score[4] += Tallies::of(tallies.meetings, key);
      score[6] += last;
    }
    const int64_t player = option[0];
    const int64_t rival = option.size() > 1 ? option[1] : player;
    score[2] = Tallies::of(tallies.meetings, _key(player, rival));
    if (odd && option.size() > 1) {
      const int64_t bye = option.back();
      score[1] = Tallies::of(tallies.byes, bye);
      score[3] = Tallies::of(tallies.meetings, _key(player, bye)) + Tallies::of(tallies.byes, rival);
      score[5] = Tallies::of(tallies.last_bye, bye);
    }
    // The strict comparison keeps the first of equal options. For seats 0, 1, 2 after a draw of 0,
    // 1, 2, the option 0, 2, 1 wins, since the other repeats the last round's pair.
    if (best == nullptr || score < best_score) {
      best = &option;
      best_score = score;
    }
  }
  return best == nullptr ? ids : *best;
}

}  // namespace velkor
