/*
 * Makes shop slots from the catalog and carries them to and from records. The two factories fill
 * just the fields their form needs and leave the rest at their defaults. Writing tests for an
 * empty slot first, then for a mystery card, and treats the rest as card offers. Reading makes the
 * same choice from the keys, works on a local offer and asks the catalog for a price only when the
 * record has none.
 */
#include "run/shop_offer.h"

#include "catalog/game_database.h"

namespace velkor {

namespace {

// The three readers share one convention: a missing key succeeds and leaves `out` alone, and a
// present key of the wrong type fails. An optional that is still unset afterwards therefore means
// the key was missing.
bool read_optional_bool(const Value& record, std::string_view key, std::optional<bool>& out) {
  if (!has_member(record, key)) return true;
  const Value& item = member(record, key);
  if (!item.is_boolean()) return false;
  out = item.get<bool>();
  return true;
}

bool read_optional_int(const Value& record, std::string_view key, std::optional<int64_t>& out) {
  if (!has_member(record, key)) return true;
  const auto number = to_int(member(record, key));
  if (!number) return false;
  out = *number;
  return true;
}

bool read_string(const Value& record, std::string_view key, std::string& out) {
  if (!has_member(record, key)) return true;
  const Value& item = member(record, key);
  if (!item.is_string()) return false;
  out = item.get<std::string>();
  return true;
}

}  // namespace

// The card's rarity goes only into the price. `rarity` stays 0, as it does when from_value reads a
// card offer.
ShopOffer ShopOffer::card(std::string_view skill_id) {
  const SkillRecord& skill = GameDatabase::skill(skill_id);
  if (skill.empty()) return {};
  ShopOffer offer;
  offer.skill_id = skill.id;
  offer.school = skill.school;
  offer.cost = GameDatabase::rarity_price(skill.rarity);
  return offer;
}

ShopOffer ShopOffer::hidden(std::string_view school, int rarity, int64_t cost) {
  ShopOffer offer;
  // With no `skill_id` yet, this flag alone keeps is_empty() false and the slot live.
  offer.mystery = true;
  offer.school = std::string(school);
  offer.rarity = rarity;
  offer.cost = cost;
  return offer;
}

Value ShopOffer::to_value() const {
  Value record = make_dict();
  if (is_empty()) return record;
  // A mystery card has its own key order and is written without `ordered` and `replaced`.
  if (mystery) {
    record["mystery"] = true;
    record["skill_id"] = skill_id;
    record["sold"] = sold;
    record["school"] = school;
    record["rarity"] = rarity;
    record["cost"] = cost;
    if (sold_for) record["sold_for"] = *sold_for;
    return record;
  }
  record["skill_id"] = skill_id;
  record["school"] = school;
  record["cost"] = cost;
  record["sold"] = sold;
  // The optional fields are written only when set, so an absent flag and an explicit false stay
  // distinct after a write and a read.
  if (sold_for) record["sold_for"] = *sold_for;
  if (ordered) record["ordered"] = *ordered;
  if (replaced) record["replaced"] = *replaced;
  return record;
}

Error ShopOffer::from_value(const Value& value, ShopOffer& out, std::string* why) {
  if (!value.is_object()) return refuse_read(why, "not a record");
  ShopOffer offer;
  // This has to come before the `skill_id` check below, which would refuse {} for lacking an id.
  if (value.empty()) {
    out = offer;
    return Error::ok;
  }
  std::optional<bool> mystery;
  if (!read_optional_bool(value, "mystery", mystery)) return refuse_read(why, "mystery out of shape");
  offer.mystery = mystery.value_or(false);
  std::optional<bool> sold;
  std::optional<int64_t> cost;
  std::optional<int64_t> rarity;
  if (!read_string(value, "skill_id", offer.skill_id) || !read_string(value, "school", offer.school) ||
      !read_optional_bool(value, "sold", sold) || !read_optional_int(value, "cost", cost) ||
      !read_optional_int(value, "sold_for", offer.sold_for) || !read_optional_bool(value, "ordered", offer.ordered) ||
      !read_optional_bool(value, "replaced", offer.replaced) || !read_optional_int(value, "rarity", rarity)) {
    return refuse_read(why, "a field of the wrong type");
  }
  // read_string lets a missing id pass, which suits a mystery card, so a card offer needs this
  // second check.
  if (!offer.mystery && !member(value, "skill_id").is_string())
    return refuse_read(why, "skill_id out of shape");
  // The range is checked for card offers too, although their rarity is then set to 0: a card with
  // rarity 5 is refused, and one with rarity 2 reads as 0.
  if (rarity && (*rarity < 0 || *rarity > 4)) return refuse_read(why, "rarity out of range");
  offer.sold = sold.value_or(false);
  offer.rarity = offer.mystery ? static_cast<int>(rarity.value_or(0)) : 0;
  if (cost) {
    offer.cost = *cost;
  } else if (offer.mystery) {
    // Without a stored cost, a mystery card is priced one below its shown rarity, so a rarity
    // price of 3 gives 2. `offer.rarity` must already be set here.
    offer.cost = GameDatabase::rarity_price(offer.rarity) - 1;
  } else {
    offer.cost = GameDatabase::rarity_price(GameDatabase::skill(offer.skill_id).rarity);
  }
  out = std::move(offer);
  return Error::ok;
}

}  // namespace velkor
