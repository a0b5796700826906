#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// An e-mail address as the mail link takes it: trimmed and case-folded,
// with one "@", a local part of 1 to 64 characters, a domain that holds a
// dot, at most 254 characters in all and no blanks or control characters.
// The address itself is never stored: accounts keep its digest and a mask.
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
