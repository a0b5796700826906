/*
 * Carries out the steps of a rated finish by handing each to the service or helper that owns the
 * data. Season and clan code reaches accounts through short-lived adapters built per call over the
 * host's books, so nothing is cached here between steps. One `ClanBatch`, owned by the caller,
 * runs through the `clan_record` calls and is closed by `finish_table`, which therefore comes last
 * of these.
 */
#include "server/services/rated_finish_steps.h"

#include "net/return_state.h"
#include "run/seasons.h"
#include "server/account_book_roster.h"
#include "server/clan_accounts.h"
#include "server/journey.h"
#include "server/match_metrics.h"
#include "server/services/queue_service.h"
#include "server/services/reunion_service.h"
#include "server/services/season_service.h"
#include "server/services/server_host.h"
#include "server/table.h"

namespace velkor {

bool RatedFinishSteps::inactive(const Table& table, int seat) { return table.inactive(seat); }

void RatedFinishSteps::measure(const Value& table) { Journey::measure(host().state().hero_totals, table); }

void RatedFinishSteps::settled(const Value& d) {
  MatchMetrics::settled(host().metrics().matchmaking, d, host().state().accounts);
}

void RatedFinishSteps::sync(int64_t unix) {
  AccountBookRoster roster(host().state().accounts, AccountBookRoster::Use::writing);
  _links.seasons.seasons().sync(roster, unix);
}

std::map<std::string, RatingEstimate> RatedFinishSteps::shadow_match(const std::vector<std::string>& users,
                                                                     const Value& participants, bool teams) {
  AccountBookRoster roster(host().state().accounts, AccountBookRoster::Use::writing);
  return _links.seasons.seasons().shadow_match(roster, users, participants, teams);
}

Value RatedFinishSteps::contribution(const Value& reports, int seat, bool teams) {
  return Seasons::contribution(reports, seat, teams);
}

bool RatedFinishSteps::record(const std::string& key, AccountRecord& account, Value& result,
                              const std::optional<RatingEstimate>& estimate) {
  // The seasons get a view of this one account, not the whole book. `result` is passed as
  // modifiable, so callers should not assume it comes back unchanged.
  return _links.seasons.seasons().record(AccountRoster::view(account, &key), result, estimate);
}

void RatedFinishSteps::clan_record(const std::string& key, Value& record, ClanBatch& batch) {
  SeasonService& seasons = _links.seasons;
  ClanAccountBook accounts(host().state().accounts);
  // The month comes from the season service, not from the record.
  seasons.clans().record(key, accounts, record, seasons.month(), batch);
}

MatchReward RatedFinishSteps::settle(AccountRecord& account, const Value& table, int seat, int64_t date) {
  return Journey::settle(account, table, seat, date);
}

void RatedFinishSteps::finish_table(ClanBatch& batch) {
  Clans& clans = _links.seasons.clans();
  // The batch must be finished before `rows` is read, or the state would receive clans without
  // this table's results.
  clans.finish_table(batch);
  // The clans' month changed: the state's clans follow for the checkpoint.
  host().state().clans = clans.rows();
}

void RatedFinishSteps::finish_match(const std::vector<std::string>& users) {
  // Rooms are released first, so the friendly rooms are marked for storing in their new state. The
  // mark is set even if no friendly room took part.
  _links.queue.parties().finish_match(users, host().now());
  _links.queue.friendly_rooms_changed();
}

void RatedFinishSteps::propose(const std::vector<std::string>& trio, const std::string& match_id,
                               const Value& friend_rooms) {
  _links.reunion.propose(trio, match_id, friend_rooms, false);
}

void RatedFinishSteps::remember(AccountRecord& account, const Value& result, const Value& reward,
                                const Value& record) {
  // The unread result is kept in the account's `rest`, so it is stored along with the account.
  ReturnState::remember(account.rest, result, reward, record);
}

}  // namespace velkor
