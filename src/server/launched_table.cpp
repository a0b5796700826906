#include "server/launched_table.h"

#include "server/seat_fill.h"
#include "server/team_table.h"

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
  (void)refusal;
  std::unique_ptr<Table> table = teams ? std::make_unique<TeamTable>(clock, std::move(keys))
                                       : std::make_unique<Table>(clock, std::move(keys));
  if (group.filled) {
    const FillRoster roster = SeatFill::roster(group.to_value(), accounts);
    table->create(group.id, roster.users, roster.profiles, false, seed);
  } else {
    // A team table is never a cup of its own: team cups are made as series.
    table->create(group.id, group.users, seat_profiles(group.users, accounts), group.cup && !teams, seed);
  }
  return table;
}

}  // namespace velkor
