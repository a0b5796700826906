/*
 * Moves the tournament's records between a seat's `extra` dictionary and typed values. Getters
 * parse the stored entry on each call and fall back to an empty or default result instead of
 * failing. Setters replace the whole entry and first make sure `extra` is a dictionary. Nothing is
 * cached, so a change to a returned value reaches the seat only through the matching setter.
 */
#include "run/seat_records.h"

namespace velkor {

namespace {

constexpr const char* SHOP_OFFERS = "shop_offers";
constexpr const char* INCOME_INFO = "income_info";
constexpr const char* PROFILE = "profile";
constexpr const char* TEAM = "team";

// `extra` is a dictionary by contract; a seat built by hand may hold null.
Value& extra_of(Participant& seat) {
  // Anything that is not a dictionary is replaced, not just null, because the setters index the
  // result by key.
  if (!seat.extra.is_object()) seat.extra = make_dict();
  return seat.extra;
}

}  // namespace

std::vector<ShopOffer> SeatRecords::shop_offers(const Participant& seat) {
  std::vector<ShopOffer> offers;
  for (const Value& item : get_array(seat.extra, SHOP_OFFERS)) {
    ShopOffer offer;
    // An unreadable slot is kept as an empty one rather than skipped, so the offers after it keep
    // their index in the row.
    if (ShopOffer::from_value(item, offer) != Error::ok) offer = ShopOffer{};
    offers.push_back(std::move(offer));
  }
  return offers;
}

void SeatRecords::set_shop_offers(Participant& seat, const std::vector<ShopOffer>& offers) {
  Value list = make_array();
  for (const auto& offer : offers) list.push_back(offer.to_value());
  extra_of(seat)[SHOP_OFFERS] = std::move(list);
}

std::optional<IncomeInfo> SeatRecords::income_info(const Participant& seat) {
  IncomeInfo info;
  // An entry that does not read is reported as no income, so the caller gets no error to handle.
  if (IncomeInfo::from_value(member(seat.extra, INCOME_INFO), info) != Error::ok) return std::nullopt;
  return info;
}

void SeatRecords::set_income_info(Participant& seat, const IncomeInfo& info) {
  extra_of(seat)[INCOME_INFO] = info.to_value();
}

AiProfile SeatRecords::profile(const Participant& seat) { return profile_from_value(member(seat.extra, PROFILE)); }

void SeatRecords::set_profile(Participant& seat, const AiProfile& profile) {
  // Only the name decides whether a profile is empty, so the other fields of a nameless profile
  // are not stored. The {} reads back as the defaults.
  extra_of(seat)[PROFILE] = profile.empty() ? make_dict() : profile_to_value(profile);
}

// The keys must match those in profile_from_value. TournamentSeat has its own pair of functions
// for the same record, so a new field has to be added there too.
Value SeatRecords::profile_to_value(const AiProfile& profile) {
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

AiProfile SeatRecords::profile_from_value(const Value& value) {
  // A fresh profile supplies the fallback for each key separately, so one bad key does not cost
  // the others.
  const AiProfile defaults;
  AiProfile profile;
  profile.name = get_string(value, "name", defaults.name);
  profile.title = get_string(value, "title", defaults.title);
  profile.hero = get_string(value, "hero", defaults.hero);
  profile.style = get_string(value, "style", defaults.style);
  for (const Value& school : get_array(value, "preferred")) {
    // Entries that are not strings are dropped: ["a", 3, "b"] gives two schools.
    if (school.is_string()) profile.preferred.push_back(school.get<std::string>());
  }
  // Both this range and the one for `buys` fit in an int, so the cast loses nothing.
  profile.reserve = static_cast<int>(get_int_in(value, "reserve", 0, 1000000, defaults.reserve));
  profile.reroll = get_real(value, "reroll", defaults.reroll);
  profile.synergy_focus = get_real(value, "synergy_focus", defaults.synergy_focus);
  profile.buys = static_cast<int>(get_int_in(value, "buys", 0, 1000, defaults.buys));
  return profile;
}

// Only the presence of the key is tested; its value is not read here.
bool SeatRecords::has_team(const Participant& seat) { return has_member(seat.extra, TEAM); }

}  // namespace velkor
