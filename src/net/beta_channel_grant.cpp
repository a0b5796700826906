// The store grant's form, in a file of its own: the server checks grants and
// its lists of store user ids with it, without the edition tests that read
// the build's feature tags.
#include <algorithm>

#include "net/beta_channel.h"

namespace velkor {

namespace {

bool printable_token(std::string_view text) {
  if (text.empty() || text.size() > 512) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 33 && code <= 126;
  });
}

}  // namespace

bool BetaChannel::valid(const Value& uid, const Value& otp) {
  if (!uid.is_string() || !otp.is_string()) return false;
  const auto& id = uid.get_ref<const std::string&>();
  if (id.empty() || id.size() > 20 || id.front() == '0') return false;
  if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return printable_token(otp.get_ref<const std::string&>());
}

}  // namespace velkor
