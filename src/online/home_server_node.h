#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "engine/node.h"

namespace velkor {

class NetLoop;
class Server;

// A game server running inside the game for friends on the same network.
// It lives directly under the root of the tree (so it outlives every screen)
// under the name "VelkorHomeServer", and is polled once per frame on the
// game's network loop. It keeps its own checkpoint, watches no drain marker
// and prints no status line. Leaving the tree, which happens when the game
// quits, stops it: a final checkpoint and every client closed with 1001.
class HomeServerNode : public engine::Node {
 public:
  static constexpr std::string_view NODE = "VelkorHomeServer";

  // A started server on `ip`:`port` (0 picks a free port) keeping
  // `checkpoint`; null with `error` set when it could not start, and then
  // nothing keeps running.
  static std::unique_ptr<HomeServerNode> launch(NetLoop& loop, std::string_view ip, uint16_t port,
                                                const std::filesystem::path& checkpoint, Error* error = nullptr);
  ~HomeServerNode() override;
  std::string_view class_name() const override { return "HomeServerNode"; }

  // "ws://", the IP address, ":" and the port the server listens on.
  const std::string& address() const { return _address; }
  Server& server() { return *_server; }

  void process(double delta) override;

 protected:
  void on_exit_tree() override;

 private:
  HomeServerNode(std::unique_ptr<Server> server, std::string address);
  void _stop();

  std::unique_ptr<Server> _server;
  std::string _address;
};

}  // namespace velkor
