// The first frame of a connection that has not signed in: the frame limits and
// the greeting checks every server runs before a sign-in.
#include "fuzz_file.h"
#include "net/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  const std::optional<Value> message = Protocol::decode_client_frame(fuzz::as_text(data, size));
  if (!message) return 0;
  (void)Protocol::hello_refusal_code(*message);
  (void)Protocol::compatible(*message);
  const std::string build = get_string(*message, "build", "");
  (void)Protocol::build_can_sign_in_with_email(build);
  (void)Protocol::build_has_friendly_rooms(build);
  (void)Protocol::forced_preview(get_string(*message, "platform", ""), build);
  for (const auto& [key, item] : message->items()) (void)Protocol::client_int(item);
  (void)Protocol::reject_for_owner(*message);
  return 0;
}
