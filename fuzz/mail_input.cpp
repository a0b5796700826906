// The mail link's readers of outside text: an address as a player typed it,
// a name as it is checked and reported, and a request as the mail relay
// reads it from the mailbox.
#include <string>

#include "fuzz_file.h"
#include "server/mail_address.h"
#include "server/mailbox_relay.h"
#include "server/name_review.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = velkor::fuzz::as_text(data, size);

  if (const auto address = velkor::MailAddress::normalise(text)) {
    // A normalised address is stable and its mask stays short.
    if (velkor::MailAddress::normalise(*address) != *address) __builtin_trap();
    if (velkor::MailAddress::mask(*address).size() > 4 * velkor::MailAddress::MAX_MASK) __builtin_trap();
  }
  (void)velkor::NameReview::allowed(text);

  const velkor::Value request = velkor::Value::parse(text, nullptr, false);
  if (!request.is_discarded()) (void)velkor::MailboxRelay::message(request);
  return 0;
}
