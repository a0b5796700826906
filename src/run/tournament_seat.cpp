/*
 * Converts a tournament seat between typed members and one flat record. Reading lets Participant
 * parse the record, lifts the three tournament keys out of `extra` into members and remembers the
 * order of all the keys found there. Writing rebuilds that tail from the remembered order, taking
 * tournament values from the members and the rest from `extra`, and passes it to the base to be
 * joined with the duel's fields.
 */
#include "run/tournament_seat.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace velkor {

namespace {

// The order here is the order in which keys absent from the read record are written. A new key
// also needs its own branch in `typed` in to_value, which treats any key but the first two as the
// income.
constexpr std::array<std::string_view, 3> TOURNAMENT_KEYS = {
    TournamentSeat::PROFILE_KEY, TournamentSeat::SHOP_OFFERS_KEY, TournamentSeat::INCOME_INFO_KEY};

bool is_tournament_key(std::string_view key) {
  return std::find(TOURNAMENT_KEYS.begin(), TOURNAMENT_KEYS.end(), key) != TOURNAMENT_KEYS.end();
}

Value offers_value(const std::vector<ShopOffer>& offers) {
  Value list = make_array();
  for (const auto& offer : offers) list.push_back(offer.to_value());
  return list;
}

std::vector<ShopOffer> offers_from_value(const Value& value) {
  std::vector<ShopOffer> offers;
  if (!value.is_array()) return offers;
  offers.reserve(value.size());
  for (const Value& item : value) {
    ShopOffer offer;
    // The empty slot holds the place of an unreadable one, so later offers do not shift.
    if (ShopOffer::from_value(item, offer) != Error::ok) offer = ShopOffer{};
    offers.push_back(std::move(offer));
  }
  return offers;
}

}  // namespace

Value TournamentSeat::to_value() const {
  const auto typed = [this](std::string_view key) -> Value {
    if (key == PROFILE_KEY) return profile.empty() ? make_dict() : profile_to_value(profile);
    if (key == SHOP_OFFERS_KEY) return offers_value(shop_offers);
    return income_info ? income_info->to_value() : make_dict();
  };
  const bool has_extra = extra.is_object();
  Value tail = make_dict();
  // Remembered keys come first, with their current values, and a key since removed from `extra` is
  // skipped. If the order read was `team`, `shop_offers`, `note` and `note` is gone, the tail
  // becomes `team`, `shop_offers`, `profile`, `income_info`.
  for (const std::string& key : _tail_order) {
    if (is_tournament_key(key)) {
      tail[key] = typed(key);
    } else if (has_extra && extra.contains(key)) {
      tail[key] = extra[key];
    }
  }
  for (const std::string_view key : TOURNAMENT_KEYS) {
    if (!tail.contains(key)) tail[std::string(key)] = typed(key);
  }
  if (has_extra) {
    // What remains are keys added to `extra` after the read, or all of its keys for a seat made in
    // code; they go last.
    for (const auto& [key, value] : extra.items()) {
      // A key set in `extra` under a tournament name loses to the member.
      if (!tail.contains(key)) tail[key] = value;
    }
  }
  return to_value_with(tail);
}

Error TournamentSeat::from_value(const Value& value, TournamentSeat& out, std::string* why) {
  TournamentSeat seat;
  // The base fills its own part of the local seat. On an error `out` has not been touched, since
  // it is assigned only at the end.
  if (const Error error = Participant::from_value(value, seat, why); error != Error::ok) return error;
  // The three records must be taken out before `extra` is replaced below, because they are still
  // read from it.
  seat.shop_offers = offers_from_value(member(seat.extra, SHOP_OFFERS_KEY));
  IncomeInfo info;
  if (IncomeInfo::from_value(member(seat.extra, INCOME_INFO_KEY), info) == Error::ok) seat.income_info = info;
  seat.profile = profile_from_value(member(seat.extra, PROFILE_KEY));
  Value others = make_dict();
  for (const auto& [key, item] : seat.extra.items()) {
    // Tournament keys are noted as well, though they leave `extra`, so that to_value can put them
    // back in their old position.
    seat._tail_order.push_back(key);
    if (!is_tournament_key(key)) others[key] = item;
  }
  seat.extra = std::move(others);
  out = std::move(seat);
  return Error::ok;
}

// This must write the same keys as SeatRecords::profile_to_value, since both fill the `profile`
// entry of a seat.
Value TournamentSeat::profile_to_value(const AiProfile& profile) {
  Value record = make_dict();
  record["name"] = profile.name;
  record["title"] = profile.title;
  record["hero"] = profile.hero;
  record["style"] = profile.style;
  Value schools = make_array();
  for (const auto& school : profile.preferred) schools.push_back(school);
  record["preferred"] = std::move(schools);
  record["reserve"] = profile.reserve;
  record["reroll"] = profile.reroll;
  record["synergy_focus"] = profile.synergy_focus;
  record["buys"] = profile.buys;
  return record;
}

// Each key falls back to its own default, and {} gives the default profile, which is how a seat
// without a rival's profile reads back.
AiProfile TournamentSeat::profile_from_value(const Value& value) {
  const AiProfile defaults;
  AiProfile profile;
  profile.name = get_string(value, "name", defaults.name);
  profile.title = get_string(value, "title", defaults.title);
  profile.hero = get_string(value, "hero", defaults.hero);
  profile.style = get_string(value, "style", defaults.style);
  for (const Value& school : get_array(value, "preferred")) {
    // A school that is not a string is left out and the rest of the list is kept.
    if (school.is_string()) profile.preferred.push_back(school.get<std::string>());
  }
  profile.reserve = static_cast<int>(get_int_in(value, "reserve", 0, 1000000, defaults.reserve));
  profile.reroll = get_real(value, "reroll", defaults.reroll);
  profile.synergy_focus = get_real(value, "synergy_focus", defaults.synergy_focus);
  profile.buys = static_cast<int>(get_int_in(value, "buys", 0, 1000, defaults.buys));
  return profile;
}

}  // namespace velkor
