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
  const std::u32string domain = points.substr(at + 1);
  const std::size_t dot = domain.find(U'.');
  // A dot inside the domain, with a label on both of its sides.
  if (dot == std::u32string::npos || dot == 0 || domain.back() == U'.') return std::nullopt;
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
