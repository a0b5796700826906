// The game's client link after a welcome: up to eight server frames, cut
// from the input at each "\xff\xfe", handled as the socket would hand them
// over. No socket is open, so whatever the link answers goes nowhere.
#include <string_view>

#include "fuzz_file.h"
#include "net/client.h"
#include "net/protocol.h"
#include "net/transport/net_loop.h"

namespace {

constexpr std::string_view SEPARATOR = "\xff\xfe";
constexpr int MAX_FRAMES = 8;

const std::string& welcome_frame() {
  static const std::string frame = [] {
    velkor::Value welcome = velkor::Protocol::greeting();
    welcome["type"] = "welcome";
    welcome["resume"] = std::string(64, 'e');
    return velkor::Protocol::encode_server_frame(welcome);
  }();
  return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  static NetLoop loop;
  Client client(loop, [] { return int64_t(0); });
  client.take_frame(welcome_frame());
  std::string_view rest = fuzz::as_text(data, size);
  for (int i = 0; i < MAX_FRAMES && !rest.empty(); ++i) {
    const std::size_t cut = rest.find(SEPARATOR);
    client.take_frame(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + SEPARATOR.size());
  }
  client.poll(0.1);
  return 0;
}
