#include "server/launched_table.h"

#include "server/seat_fill.h"

namespace velkor {

namespace {

// What table creation reads of a seat's account: its nick and its hero.
Value seat_profiles(const std::vector<std::string>& users, const AccountBook& accounts) {
  Value profiles = make_dict();
  for (const std::string& key : users) {
    const AccountRecord* account = accounts.find(key);
    Value profile = make_dict();
    if (account != nullptr) {
      profile["nick"] = account->nick;
      if (has_member(account->rest, "hero")) profile["hero"] = member(account->rest, "hero");
    }
    profiles[key] = std::move(profile);
  }
  return profiles;
}

}  // namespace

std::unique_ptr<Table> LaunchedTable::make(const InviteGroup& group, bool teams, const AccountBook& accounts,
                                           int64_t seed, const Clock& clock, Table::KeySource keys,
                                           std::string& refusal) {
  if (teams) {
    refusal = "3 × 3 tables are not available on this server";
    return nullptr;
  }
  auto table = std::make_unique<Table>(clock, std::move(keys));
  if (group.filled) {
    const FillRoster roster = SeatFill::roster(group.to_value(), accounts);
    table->create(group.id, roster.users, roster.profiles, false, seed);
  } else {
    table->create(group.id, group.users, seat_profiles(group.users, accounts), group.cup, seed);
  }
  return table;
}

}  // namespace velkor
