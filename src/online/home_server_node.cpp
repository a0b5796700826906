/*
 * Wraps a game server in a scene node: `launch` starts the server before the node exists,
 * `process` polls it, and leaving the tree or destruction stops it.
 */
#include "online/home_server_node.h"

#include <utility>

#include "server/server.h"
#include "server/server_assembly.h"

namespace velkor {

std::unique_ptr<HomeServerNode> HomeServerNode::launch(NetLoop& loop, std::string_view ip, uint16_t port,
                                                       const std::filesystem::path& checkpoint, Error* error) {
  std::unique_ptr<Server> server = ServerAssembly::build(loop);
  const Error started = server->start(port, ip, checkpoint);
  // Written on success too, so a caller's old value never remains.
  if (error != nullptr) *error = started;
  if (started != Error::ok) return nullptr;
  // The port is read back from the server, because a requested 0 is replaced by the one picked.
  std::string address = "ws://" + std::string(ip) + ":" + std::to_string(server->port());
  // The constructor is private, so `make_unique` cannot call it.
  return std::unique_ptr<HomeServerNode>(new HomeServerNode(std::move(server), std::move(address)));
}

HomeServerNode::HomeServerNode(std::unique_ptr<Server> server, std::string address)
    : engine::Node(std::string(NODE)), _server(std::move(server)), _address(std::move(address)) {
  set_process(true);
}

// A node freed without leaving a tree still ends its server cleanly.
HomeServerNode::~HomeServerNode() { _stop(); }

void HomeServerNode::process(double delta) { _server->poll(delta); }

void HomeServerNode::on_exit_tree() { _stop(); }

void HomeServerNode::_stop() {
  // Both the tree exit and the destructor come here; a server that is not listening is left alone.
  if (_server != nullptr && _server->listening()) _server->stop();
}

}  // namespace velkor
