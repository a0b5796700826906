/*
 * Stores the chosen frame in the account only after its type, name and ownership have been
 * checked, so a refusal leaves the old one.
 */
#include "server/cosmetics.h"

#include <algorithm>

#include "run/seasons.h"

namespace velkor {

std::string Cosmetics::equip(AccountRecord& account, const Value& id) {
  if (!id.is_string()) return NOT_A_FRAME;
  const std::string frame = id.get<std::string>();
  // Wearing none needs no earning, so it skips both checks below.
  if (frame == Seasons::NO_FRAME) {
    account.rest["frame"] = frame;
    return "";
  }
  if (std::find(Seasons::FRAMES.begin(), Seasons::FRAMES.end(), frame) == Seasons::FRAMES.end()) return NOT_A_FRAME;
  if (!Seasons::has_frame(account.rest, frame)) return NOT_EARNED;
  account.rest["frame"] = frame;
  return "";
}

}  // namespace velkor
