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
  static void key(std::string& out, std::string_view ascii);
  static void integer(std::string& out, int64_t number);
  static void real(std::string& out, double number);
  static void flag(std::string& out, bool value) { out.push_back(static_cast<char>(value ? 0xc3 : 0xc2)); }
  // Any value, as ValueCodec::encode gives it; false when it cannot be encoded.
  static bool value(std::string& out, const Value& item);
};

}  // namespace velkor
