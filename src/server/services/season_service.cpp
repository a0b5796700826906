/*
 * Ties the season books and the clans to the server's saved state and accounts. Methods that need
 * every account wrap the book in a roster made for that call, for writing at the roll-over and for
 * reading elsewhere. The clans live in `_clans`; the state holds their rows, renewed by
 * `_store_clans` whenever the revision has moved past `_stored_clans`.
 */
#include "server/services/season_service.h"

#include <cmath>

#include "server/account_book_roster.h"
#include "server/clan_accounts.h"
#include "server/services/queue_service.h"
#include "server/services/server_host.h"

namespace velkor {

bool SeasonService::sync_seasons() {
  AccountBook& accounts = host().state().accounts;
  // Free while no period boundary was crossed: the roster is walked only at a roll-over.
  const auto unix = static_cast<int64_t>(std::floor(host().unix_time()));
  AccountBookRoster roster(accounts, AccountBookRoster::Use::writing);
  return _seasons.sync(roster, unix);
}

bool SeasonService::restored() {
  ServerState& state = host().state();
  ClanAccountBook accounts(state.accounts);
  // Both outcomes record the current revision, because the state's rows then match `_clans` and
  // need no rewrite. On failure the empty clans replace the stored rows, and true asks for a
  // checkpoint.
  if (_clans.restore(state.clans, accounts)) {
    _stored_clans = _clans.revision();
    return false;
  }
  _clans = Clans();
  state.clans = _clans.rows();
  _stored_clans = _clans.revision();
  return true;
}

std::string SeasonService::clan_request(const std::string& key, const Value& message) {
  ServerState& state = host().state();
  // Only whether the sender is searching matters to the clans: its own ticket stands for the queue.
  Value queues = make_dict();
  Value ticket = _links->queue.ticket(key);
  if (!ticket.is_null()) queues[key] = std::move(ticket);
  ClanAccountBook accounts(state.accounts);
  std::string refusal = _clans.request(key, message, accounts, queues, month());
  // Runs after a refusal too; the revision check makes it free when the clans did not change.
  _store_clans();
  return refusal;
}

Value SeasonService::guild(const std::string& key) {
  ClanAccountBook accounts(host().state().accounts);
  Value guild = _clans.profile(key, accounts, month(), revision()).to_value();
  _store_clans();  // showing it may have begun the clans' new month
  return guild;
}

void SeasonService::_store_clans() {
  // Equal revisions mean that the state's rows are current, so repeated calls neither rebuild them
  // nor mark the state modified.
  if (_clans.revision() == _stored_clans) return;
  _stored_clans = _clans.revision();
  host().state().clans = _clans.rows();
  host().mark_modified();
}

void SeasonService::add_figures(ServiceFigures& figures) const { figures.predictions = _seasons.accuracy().to_value(); }

void SeasonService::enroll(const std::string& key) {
  AccountRecord* account = host().state().accounts.edit(key);
  // An unknown key enrolls nobody.
  if (account != nullptr) _seasons.enroll(AccountRoster::view(*account, &key));
}

int64_t SeasonService::month() const {
  const std::optional<SeasonCalendar>& calendar = _seasons.calendar();
  return calendar ? calendar->month.start : 0;
}

Value SeasonService::summary(const std::string& key, bool with_modes) {
  AccountBookRoster roster(host().state().accounts, AccountBookRoster::Use::reading);
  return _seasons.summary(roster, key, with_modes).to_value();
}

void SeasonService::prepare_boards() {
  AccountBookRoster roster(host().state().accounts, AccountBookRoster::Use::reading);
  _seasons.prepare_boards(roster);
}

Value SeasonService::match_ranks(const std::string& key) {
  AccountBookRoster roster(host().state().accounts, AccountBookRoster::Use::reading);
  return _seasons.match_ranks(roster, key).to_value();
}

}  // namespace velkor
