#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "battle/participant.h"
#include "catalog/ai_profile.h"
#include "core/error.h"
#include "core/value.h"
#include "run/income_info.h"
#include "run/shop_offer.h"

namespace velkor {

// One seat as the tournament keeps it: the duel's record of the seat (the
// base, which a duel takes as it is) plus the tournament's own records of it.
// The run save, the server's tables and the team mode keep these.
//
// The record form is the duel record's, with `profile`, `shop_offers` and
// `income_info` among the keys that follow the duel's typed ones. A seat read
// from a record writes those keys back where they came in, so a record reads
// and writes byte for byte; a seat made here writes the three first, in that
// order, before the other keys of `extra`. Offers, the income and a named
// profile are written in their own records' forms, the forms every writer of
// them has always used.
//
// Public inheritance lets every duel reader take the seat as a Participant.
// A copy into a bare Participant drops the typed members below: keep seats as
// seats wherever these are read or the record is written.
struct TournamentSeat : Participant {
  static constexpr const char* PROFILE_KEY = "profile";
  static constexpr const char* SHOP_OFFERS_KEY = "shop_offers";
  static constexpr const char* INCOME_INFO_KEY = "income_info";
  static constexpr const char* TEAM_KEY = "team";

  // The shop row; [] when the seat has none.
  std::vector<ShopOffer> shop_offers;
  // The income of the seat's latest round; nothing before its first income.
  std::optional<IncomeInfo> income_info;
  // The rival's profile; the default profile (no name) for a seat without
  // one, such as the player's.
  AiProfile profile;

  TournamentSeat() = default;
  // A seat from a bare duel record, with no tournament records yet.
  explicit TournamentSeat(Participant duel) : Participant(std::move(duel)) {}

  // The seat plays the team mode (the mode set the key `team`).
  bool has_team() const { return has_member(extra, TEAM_KEY); }

  // An empty profile is written as {}, no income as {}.
  Value to_value() const;
  // Reads the duel record (see Participant::from_value) and the three
  // records, which never refuse: a shop row that is not a list is [], a slot
  // that does not read as an offer an empty slot, an income that does not
  // read none, and a profile key missing or mistyped keeps its default.
  static Error from_value(const Value& value, TournamentSeat& out, std::string* why = nullptr);

  static Value profile_to_value(const AiProfile& profile);
  static AiProfile profile_from_value(const Value& value);

 private:
  // The keys that followed the duel's typed ones in the record read, in that
  // order; empty for a seat made here.
  std::vector<std::string> _tail_order;
};

// The first N seats as bare duel records, side by side, for a duel that
// takes a row of them; the seats must hold at least N.
template <std::size_t N>
std::array<Participant, N> duel_records(const std::vector<TournamentSeat>& seats) {
  std::array<Participant, N> records;
  for (std::size_t i = 0; i < N; ++i) records[i] = seats[i];
  return records;
}

}  // namespace velkor
