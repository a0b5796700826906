// The steps that sign-in, routing, lobby, tables, cups, mail and the store
// editions fill. Each does nothing yet; the poll around them is complete.
#include "server/server.h"

namespace velkor {

void Server::sign_in(SocketId, const Value&) {}
void Server::request(SocketId, const Value&) {}
bool Server::prune_reviews(double) { return false; }
void Server::release_table(const std::string&) {}
void Server::advance_table(const std::string&, double) {}
void Server::tick_mail(double) {}
void Server::pulse_player(const std::string&) {}
void Server::player_dropped(const std::string&) {}
void Server::prepare_table_duels(const std::string&, int64_t) {}
// No store sign-in is built in yet, so an edition server cannot be configured.
bool Server::configure_playtest(std::string&) { return false; }

}  // namespace velkor
