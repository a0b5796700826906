#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// An e-mail address as the mail link takes it: trimmed and case-folded, at
// most 254 characters, one "@". The local part (1 to 64 characters) is a
// dot-atom: letters, digits and !#$%&'*+-/=?^_`{|}~ in pieces joined by
// single dots; the host is two or more dot-separated labels of letters,
// digits and inner hyphens. Quotes, commas, angle brackets, blanks and
// control characters never pass, so the address cannot name a second
// recipient or break the mail header it is written into. Letters beyond
// ASCII are taken. The address itself is never stored: accounts keep its
// digest and a mask.
class MailAddress {
 public:
  static constexpr std::size_t MAX_LENGTH = 254;
  static constexpr std::size_t MAX_LOCAL = 64;
  static constexpr std::size_t MAX_MASK = 80;

  // The normalised address, or nothing when the text is not an address.
  static std::optional<std::string> normalise(std::string_view raw);
  // SHA-256 hex of "velkor.mail.v1:" and the normalised address.
  static std::string digest(std::string_view normalised);
  // "a•••@g•••.com": the first character of the local part and of the
  // domain, and the final dot label; at most MAX_MASK characters.
  static std::string mask(std::string_view normalised);
};

}  // namespace velkor
