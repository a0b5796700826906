/*
 * Connects the mail link and the name reports to the server's saved state. The two helpers do the
 * work, and after a change to the reports their pending list is copied back into ServerState, from
 * which the checkpoint is written. Mail requests also go through the links given at assembly.
 */
#include "server/services/account_service.h"

#include "server/services/server_host.h"
#include "server/services/server_return_view.h"

namespace velkor {

// Returns true when restoring changed the saved reports. A mailbox folder that cannot be created
// is only logged, and the restore goes on.
bool AccountService::restored() {
  ServerHost& server = host();
  const std::filesystem::path folder = server.storage_folder() / "mailbox";
  if (!_mail.configure(server.flags().mail_enabled, folder)) {
    server.log().error("Cannot create the mailbox folder " + folder.string());
  }
  _mail.index(server.state().accounts);
  _reviews.restore(server.state().reviews);
  // Malformed saved tickets are dropped from the next checkpoint too.
  if (server.state().reviews == _reviews.pending()) return false;
  server.state().reviews = _reviews.pending();
  return true;
}

bool AccountService::prune_reviews(double unix_time) {
  if (!_reviews.prune(unix_time)) return false;
  host().state().reviews = _reviews.pending();
  return true;
}

void AccountService::run(PollStep step, double dt) {
  if (step == PollStep::tick_mail) _mail.tick(host(), dt);
  if (step == PollStep::serve_store_queues) serve_store_queues();
}

std::string AccountService::profile_key(const std::string& digest) const {
  return _mail.profile_key(host().state().accounts, digest);
}

void AccountService::mail_request(SocketId socket, const std::string& key, const Value& request) {
  // Dereferences _links unchecked, so link must have been called before the first request. The
  // store binding follows because the request may change the account the socket acts for.
  _mail.request(host(), ServerReturnView(host(), _links->tables, _links->queue), socket, key, request);
  bind_store_identity(socket);
}

std::string AccountService::report_name(const std::string& key, const Value& request) {
  ServerState& state = host().state();
  std::string refusal = _reviews.report(key, request, state.accounts, state.clans, host().unix_time());
  // A refused report leaves the saved list as it was.
  if (refusal.empty()) state.reviews = _reviews.pending();
  return refusal;
}

bool AccountService::name_allowed(std::string_view nick) const { return NameReview::allowed(nick); }

Value AccountService::mail_status(const std::string& key) const { return _mail.status(host(), key); }

bool AccountService::mail_linked(const std::string& key) const {
  return MailLink::is_linked(host().state().accounts.find(key));
}

}  // namespace velkor
