#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

// Appends MessagePack items to a text buffer byte for byte as
// ValueCodec::encode writes the same values: integers in their smallest
// form, reals always as float64, strings with invalid UTF-8 replaced. For
// small records that are sent often and built straight from typed fields,
// where building a Value first would cost more than the encoding itself.
class MsgpackWriter {
 public:
  static void map_header(std::string& out, std::size_t entries);
  static void array_header(std::string& out, std::size_t entries);
  static void string(std::string& out, std::string_view text);
  // A string known to be ASCII and at most 31 bytes long, such as a
  // record's key: written without the checks.
  static void key(std::string& out, std::string_view ascii) {
    out.push_back(static_cast<char>(0xa0 | ascii.size()));
    out.append(ascii);
  }
  static void integer(std::string& out, int64_t number);
  static void real(std::string& out, double number);
  static void flag(std::string& out, bool value) { out.push_back(static_cast<char>(value ? 0xc3 : 0xc2)); }
  // Any value, as ValueCodec::encode gives it; false when it cannot be encoded.
  static bool value(std::string& out, const Value& item);

  // The same items written into memory the caller has room in, for a record
  // put together on the stack and appended at once: each answers the end of
  // what it wrote. A number takes at most 9 bytes, a key one more than its
  // length, a small map header one.
  static char* put_key(char* at, std::string_view ascii) {
    *at++ = static_cast<char>(0xa0 | ascii.size());
    for (const char c : ascii) *at++ = c;
    return at;
  }
  static char* put_integer(char* at, int64_t number);
  static char* put_real(char* at, double number);
  static char* put_flag(char* at, bool value) {
    *at = static_cast<char>(value ? 0xc3 : 0xc2);
    return at + 1;
  }
  // An array header of fewer than 16 entries.
  static char* put_small_array(char* at, std::size_t entries) {
    *at = static_cast<char>(0x90 | entries);
    return at + 1;
  }
  // The "paused" entry every pulse clock ends with.
  static void paused(std::string& out, bool value) {
    char entry[8];
    out.append(entry, static_cast<std::size_t>(put_flag(put_key(entry, "paused"), value) - entry));
  }
};

}  // namespace velkor
