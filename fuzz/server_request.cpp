// One client frame given to a connection that has not signed in and to one
// that has, through the server's socket-less connections: the greeting
// checks, the sign-in and every route a signed-in player can reach.
#include <memory>
#include <string>

#include "fuzz_file.h"
#include "net/protocol.h"
#include "net/transport/net_loop.h"
#include "server/server.h"
#include "server/server_assembly.h"

namespace {

using velkor::Server;

Server& server() {
  static velkor::NetLoop loop;
  static std::unique_ptr<Server> made = [] {
    auto built = velkor::ServerAssembly::build(loop, velkor::ServerLog([](std::string_view) {}, [](std::string_view) {}));
    (void)built->start(0, "127.0.0.1", velkor::fuzz::scratch_folder() / "velkor_server.bin");
    return built;
  }();
  return *made;
}

const std::string& hello_frame() {
  static const std::string frame = [] {
    velkor::Value hello = velkor::Protocol::greeting();
    hello["type"] = "hello";
    hello["token"] = std::string(64, 'f');
    hello["nick"] = "Сидер";
    return velkor::Protocol::encode_client_frame(hello);
  }();
  return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Server& host = server();
  const std::string_view frame = velkor::fuzz::as_text(data, size);

  const Server::SocketId stranger = host.adopt_loose_connection();
  host.take_frame(stranger, frame);

  const Server::SocketId player = host.adopt_loose_connection();
  host.take_frame(player, hello_frame());
  host.poll(0.01);
  host.take_frame(player, frame);
  host.poll(0.01);

  host.drop_loose_connection(stranger);
  host.drop_loose_connection(player);
  return 0;
}
