#include "server/mail_address.h"

#include <algorithm>

#include "base/crypto.h"
#include "base/unicode_case.h"
#include "core/text_trim.h"
#include "core/utf8.h"

namespace velkor {

namespace {

constexpr std::string_view DIGEST_PREFIX = "velkor.mail.v1:";
constexpr std::string_view HIDDEN = "•••";

bool blank_or_control(char32_t c) {
  return c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0xA0 || c == 0x2028 || c == 0x2029 ||
         (c >= 0x2000 && c <= 0x200B) || c == 0x3000 || c == 0xFEFF || c == Utf8::REPLACEMENT;
}

// Letters and digits; every character beyond ASCII that is no blank or
// control counts as a letter (internationalised addresses). None of them
// means anything to a mail header.
bool letter_or_digit(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c >= 0x80;
}

// The characters of a dot-atom besides the dots.
bool atom_character(char32_t c) {
  return letter_or_digit(c) || std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
}

// Pieces between dots, each at least one character: no leading, trailing
// or doubled dot.
template <class Piece>
bool dotted(std::u32string_view text, Piece piece) {
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find(U'.', start);
    const std::u32string_view part = text.substr(start, dot == std::u32string_view::npos ? dot : dot - start);
    if (part.empty() || !piece(part)) return false;
    if (dot == std::u32string_view::npos) return true;
    start = dot + 1;
  }
}

bool local_part(std::u32string_view local) {
  return dotted(local, [](std::u32string_view atom) { return std::all_of(atom.begin(), atom.end(), atom_character); });
}

// Labels of letters, digits and inner hyphens, at most 63 characters each,
// at least two of them.
bool host(std::u32string_view domain) {
  const auto label = [](std::u32string_view part) {
    return part.size() <= 63 && part.front() != U'-' && part.back() != U'-' &&
           std::all_of(part.begin(), part.end(), [](char32_t c) { return letter_or_digit(c) || c == U'-'; });
  };
  return domain.find(U'.') != std::u32string_view::npos && dotted(domain, label);
}

}  // namespace

std::optional<std::string> MailAddress::normalise(std::string_view raw) {
  if (!Utf8::is_valid(raw)) return std::nullopt;
  const std::string folded = UnicodeCase::fold(TextTrim::edges(raw));
  const std::u32string points = Utf8::decode(folded);
  if (points.empty() || points.size() > MAX_LENGTH) return std::nullopt;
  if (std::any_of(points.begin(), points.end(), blank_or_control)) return std::nullopt;
  const std::size_t at = points.find(U'@');
  if (at == std::u32string::npos || points.find(U'@', at + 1) != std::u32string::npos) return std::nullopt;
  if (at == 0 || at > MAX_LOCAL) return std::nullopt;
  const std::u32string_view whole(points);
  if (!local_part(whole.substr(0, at)) || !host(whole.substr(at + 1))) return std::nullopt;
  return folded;
}

std::string MailAddress::digest(std::string_view normalised) {
  std::string text(DIGEST_PREFIX);
  text.append(normalised);
  return Crypto::sha256_hex(text);
}

std::string MailAddress::mask(std::string_view normalised) {
  const std::u32string points = Utf8::decode(normalised);
  const std::size_t at = points.find(U'@');
  if (at == std::u32string::npos || at == 0 || at + 1 >= points.size()) return std::string();
  const std::u32string domain = points.substr(at + 1);
  const std::size_t last_dot = domain.rfind(U'.');
  std::string out;
  Utf8::append(out, points[0]);
  out.append(HIDDEN).append("@");
  Utf8::append(out, domain[0]);
  out.append(HIDDEN);
  if (last_dot != std::u32string::npos) out.append(Utf8::encode(domain.substr(last_dot)));
  return Utf8::truncate(out, MAX_MASK);
}

}  // namespace velkor
