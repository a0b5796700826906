#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "core/error.h"
#include "core/value.h"

namespace velkor {

// Values to and from JSON text and MessagePack bytes.
//
// MessagePack is written and read by our own small codec so that hostile
// input (truncated data, lying lengths, deep nesting) is refused cleanly:
// - integers take the smallest integer form; reals are always float64, so a
//   real such as 3.0 comes back as a real. float32 input reads as a real;
// - integers read back as signed, except those above INT64_MAX (unsigned);
// - byte arrays (`Value::binary`) are bin 8/16/32; their subtype is not kept;
// - strings must be valid UTF-8; on writing, invalid sequences become U+FFFD
//   (as in `to_json`), so everything written can be read back;
// - dictionary keys keep their order; integer keys are read as their decimal
//   text ({1: x} reads as {"1": x}); keys of other types, duplicate keys,
//   extension types and bytes after the value are refused.
class ValueCodec {
 public:
  struct JsonLimits {
    size_t max_bytes = 8 * 1024 * 1024;
    int max_depth = 64;  // nested arrays and dictionaries; a scalar has depth 0
  };
  struct BinaryLimits {
    size_t max_bytes = 64 * 1024 * 1024;
    int max_depth = 64;
  };

  // Over max_bytes or nested deeper than max_depth: too_large; malformed text
  // (invalid UTF-8 and numbers out of range included): invalid_data. `out` is
  // changed only on success.
  static Error parse_json(std::string_view text, Value& out);
  static Error parse_json(std::string_view text, Value& out, const JsonLimits& limits);
  // Compact text, UTF-8 kept; invalid UTF-8 inside strings becomes U+FFFD.
  static std::string to_json(const Value& value);
  // As to_json, indented by two spaces.
  static std::string to_json_pretty(const Value& value);

  // Empty only when the value cannot be encoded (a discarded value, or a
  // string, byte array or container of 2^32 entries or more); no valid
  // encoding is empty.
  static Bytes encode(const Value& value);
  // Over max_bytes or nested deeper than max_depth: too_large; anything that
  // is not exactly one valid value: invalid_data. `out` is changed only on success.
  static Error decode(std::span<const uint8_t> data, Value& out);
  static Error decode(std::span<const uint8_t> data, Value& out, const BinaryLimits& limits);
};

}  // namespace velkor
