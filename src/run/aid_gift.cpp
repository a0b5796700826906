/*
 * Converts an aid gift to and from its keyed record; reading fills a local gift first, both texts
 * before the giver, and moves it to the caller only once all three parts have passed.
 */
#include "run/aid_gift.h"

#include "battle/field_reader.h"

namespace velkor {

Value AidGift::to_value() const {
  Value record = make_dict();
  record["giver"] = giver.to_value();
  record["short"] = short_text;
  record["full"] = full;
  return record;
}

Error AidGift::from_value(const Value& value, AidGift& out, std::string* why) {
  AidGift gift;
  FieldReader reader(value, "aid gift");
  reader.read("short", gift.short_text).read("full", gift.full);
  if (!reader.ok()) return reader.result(why);
  if (Participant::from_value(member(value, "giver"), gift.giver) != Error::ok) {
    return refuse_read(why, "aid gift: giver is no seat record");
  }
  out = std::move(gift);
  return Error::ok;
}

}  // namespace velkor
