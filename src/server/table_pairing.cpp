/*
 * Chooses the pairs of a round and, when an odd number of seats is still in play, the seat that
 * gets a bye. _pair orders the seats and removes the bye; _best_pairs then searches the rest for
 * the pairing with the cheapest past meetings. That history is d["pairs"], which _settle updates
 * under the same _pair_key.
 */
#include <algorithm>

#include "server/table.h"

namespace velkor {

namespace {

constexpr int64_t REMATCH_COST = 200;  // extra cost of meeting the previous round's rival again
constexpr int64_t NO_OPTION = 100000;

}  // namespace

// The smaller id goes first, so both orders share one key: seats 5 and 2 give 2 * 8 + 5 = 21.
int64_t Table::_pair_key(int64_t a, int64_t b) { return std::min(a, b) * 8 + std::max(a, b); }

void Table::_pair() {
  std::vector<int64_t> order;
  for (int i = 0; i < seat_count(); ++i) {
    if (!participant(i).eliminated) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [this](int64_t x, int64_t y) {
    const Value& a = seat(static_cast<int>(x));
    const Value& b = seat(static_cast<int>(y));
    const auto rank = [](const Value& s) {
      return std::make_tuple(get_int(s, "byes", 0), get_int(s, "last_bye", -1), get_int(s, "lot", 0));
    };
    return rank(a) < rank(b);
  });
  // The sort puts fewest byes first, then the oldest bye (-1 for none), then the lowest lot, so
  // the front seat gets the bye.
  game.bye_id = -1;
  if (order.size() % 2 == 1) {
    const int64_t bye = order.front();
    order.erase(order.begin());
    Value& s = seat(static_cast<int>(bye));
    s["byes"] = get_int(s, "byes", 0) + 1;
    s["last_bye"] = game.round;
    game.bye_id = bye;
  }
  game.current_pairs = _best_pairs(order).list;
}

Table::Pairing Table::_best_pairs(const std::vector<int64_t>& ids) const {
  if (ids.empty()) return {};
  const Value& memory = get_dict(d, "pairs");
  Pairing best;
  best.cost = NO_OPTION;
  // The first seat must meet somebody, so trying each partner for it and recursing on the rest
  // covers every pairing once: 15 for six seats.
  const int64_t a = ids.front();
  for (std::size_t k = 1; k < ids.size(); ++k) {
    const int64_t b = ids[k];
    std::vector<int64_t> rest;
    rest.reserve(ids.size() - 2);
    for (std::size_t r = 1; r < ids.size(); ++r) {
      if (r != k) rest.push_back(ids[r]);
    }
    Pairing option = _best_pairs(rest);
    const Value& met = get_dict(memory, std::to_string(_pair_key(a, b)));
    option.cost += get_int(met, "count", 0);
    if (has_member(met, "last") && get_int(met, "last", -1) == game.round - 1) option.cost += REMATCH_COST;
    // The strict comparison keeps the earlier option at equal cost.
    if (option.cost < best.cost) {
      PairEntry pair;
      pair.a = a;
      pair.b = b;
      option.list.push_back(pair);
      best = std::move(option);
    }
  }
  return best;
}

}  // namespace velkor
