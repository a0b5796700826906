/*
 * Converts Values to and from JSON text and MessagePack bytes. For JSON, the size and nesting
 * limits are checked before the library's parser runs. For MessagePack, Encoder and Decoder walk
 * the tree with their own stacks instead of recursion, and the decoder enforces the depth limit as
 * it goes. The two treat text differently: the encoder repairs malformed UTF-8, while the decoder
 * refuses it. Both reading paths build into a local Value and move it to the caller's only on
 * success, so a failed read leaves `out` as it was.
 */
#include "base/value_codec.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>
#include <new>
#include <vector>

namespace velkor {

namespace {

// ---------------------------------------------------------------- UTF-8

bool is_continuation(uint8_t byte) { return (byte & 0xc0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `at`, 0 when there is none
// (overlong forms, surrogates and code points above U+10FFFF are not well formed).
size_t utf8_sequence_length(const uint8_t* at, size_t left) {
  // Reads the first byte unconditionally, so callers must have at least one byte left.
  const uint8_t lead = at[0];
  if (lead < 0x80) return 1;
  // 0x80 to 0xbf are continuation bytes, and 0xc0 and 0xc1 could only begin overlong forms of
  // ASCII.
  if (lead < 0xc2) return 0;
  if (lead < 0xe0) return left >= 2 && is_continuation(at[1]) ? 2 : 0;
  if (lead < 0xf0) {
    if (left < 3 || !is_continuation(at[2])) return 0;
    // The second byte alone decides the special cases: after e0 it starts at a0, because e0 a0 80
    // is U+0800, the first code point that needs three bytes; after ed it ends at 9f, because ed
    // 9f bf is U+D7FF, the last before the surrogates.
    const uint8_t low = lead == 0xe0 ? 0xa0 : 0x80;
    const uint8_t high = lead == 0xed ? 0x9f : 0xbf;
    return at[1] >= low && at[1] <= high ? 3 : 0;
  }
  if (lead < 0xf5) {
    if (left < 4 || !is_continuation(at[2]) || !is_continuation(at[3])) return 0;
    // The same narrowing for four bytes: f0 90 80 80 is U+10000, the first that needs them, and f4
    // 8f bf bf is U+10FFFF, the last code point there is.
    const uint8_t low = lead == 0xf0 ? 0x90 : 0x80;
    const uint8_t high = lead == 0xf4 ? 0x8f : 0xbf;
    return at[1] >= low && at[1] <= high ? 4 : 0;
  }
  return 0;
}

bool is_valid_utf8(std::string_view text) {
  const auto* at = reinterpret_cast<const uint8_t*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    const size_t length = utf8_sequence_length(at, left);
    if (length == 0) return false;
    at += length;
    left -= length;
  }
  return true;
}

// The text with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string replace_invalid_utf8(std::string_view text) {
  static constexpr std::string_view REPLACEMENT = "\xef\xbf\xbd";
  std::string clean;
  // Only a starting size: each replaced byte grows to three, so the result can be longer than the
  // input.
  clean.reserve(text.size());
  const auto* at = reinterpret_cast<const uint8_t*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    const size_t length = utf8_sequence_length(at, left);
    if (length == 0) {
      clean += REPLACEMENT;
      // Skips a single byte, so the scan resumes at the very next one and no valid character after
      // a bad byte is lost. A cut-off e2 82 at the end therefore becomes two replacement
      // characters.
      ++at;
      --left;
    } else {
      clean.append(reinterpret_cast<const char*>(at), length);
      at += length;
      left -= length;
    }
  }
  return clean;
}

// ---------------------------------------------------------------- JSON

// Finds nesting deeper than `max_depth` before the parser builds anything.
// Brackets inside strings do not count; on malformed text the answer does not
// matter because the parser refuses it anyway.
bool json_nesting_exceeds(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // A backslash covers exactly one following character, so in "a\"[" the escaped quote does
      // not end the string and the bracket is not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[" passes and the third open bracket answers true at once.
      if (++depth > max_depth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// ---------------------------------------------------------------- MessagePack format

namespace mp {
// Type codes. Not listed, and refused on reading: 0xc1 (never used) and the
// extension types 0xc7..0xc9 and 0xd4..0xd8.
constexpr uint8_t FIXMAP = 0x80, FIXARRAY = 0x90, FIXSTR = 0xa0, NIL = 0xc0, FALSE = 0xc2, TRUE = 0xc3,
                  BIN8 = 0xc4, BIN16 = 0xc5, BIN32 = 0xc6, FLOAT32 = 0xca, FLOAT64 = 0xcb, UINT8 = 0xcc,
                  UINT16 = 0xcd, UINT32 = 0xce, UINT64 = 0xcf, INT8 = 0xd0, INT16 = 0xd1, INT32 = 0xd2,
                  INT64 = 0xd3, STR8 = 0xd9, STR16 = 0xda, STR32 = 0xdb, ARRAY16 = 0xdc, ARRAY32 = 0xdd,
                  MAP16 = 0xde, MAP32 = 0xdf, NEGATIVE_FIXINT = 0xe0;
// The widest length field of the format has 32 bits; longer strings, byte arrays and containers
// cannot be written.
constexpr uint64_t MAX_LENGTH = std::numeric_limits<uint32_t>::max();
}  // namespace mp

// ---------------------------------------------------------------- encoder

class Encoder {
 public:
  explicit Encoder(Bytes& out) : _out(out) {}

  // Walks the value with an explicit stack, so any nesting depth is safe.
  bool encode(const Value& root) {
    struct Frame {
      // Frames point into the value being encoded, which must stay unchanged until encode()
      // returns.
      const Value* container;
      Value::const_iterator next;
    };
    std::vector<Frame> stack;
    const Value* item = &root;
    for (;;) {
      if (!write_item(*item)) return false;
      // An empty container is complete with its header, so it needs no frame. For {"a":[1]} the
      // output is 81 (map of one), a1 61 (the key), 91 (array of one), 01.
      if (item->is_structured() && !item->empty()) stack.push_back({item, item->cbegin()});
      item = nullptr;
      while (item == nullptr) {
        if (stack.empty()) return true;
        Frame& top = stack.back();
        if (top.next == top.container->cend()) {
          stack.pop_back();
          continue;
        }
        // The key goes out just before its value: the value itself is written on the next round of
        // the outer loop.
        if (top.container->is_object() && !write_string(top.next.key())) return false;
        item = &*top.next;
        // Advanced before the child is written, so that the frame already stands at the next
        // sibling when the walk returns to it. `item` points into the value, not the stack, and
        // stays good when the stack grows.
        ++top.next;
      }
    }
  }

 private:
  // A scalar whole, or the header of a container.
  bool write_item(const Value& value) {
    switch (value.type()) {
      case Value::value_t::null: byte(mp::NIL); return true;
      case Value::value_t::boolean: byte(value.get<bool>() ? mp::TRUE : mp::FALSE); return true;
      case Value::value_t::number_integer: write_signed(value.get<int64_t>()); return true;
      case Value::value_t::number_unsigned: write_unsigned(value.get<uint64_t>()); return true;
      case Value::value_t::number_float:
        // Reals are written in eight bytes even when whole, so 1.0 comes back as a real and not as
        // an integer.
        byte(mp::FLOAT64);
        big_endian(std::bit_cast<uint64_t>(value.get<double>()), 8);
        return true;
      case Value::value_t::string: return write_string(value.get_ref<const Value::string_t&>());
      case Value::value_t::binary: return write_binary(value.get_binary());
      case Value::value_t::array: return write_container_header(mp::FIXARRAY, mp::ARRAY16, mp::ARRAY32, value.size());
      case Value::value_t::object: return write_container_header(mp::FIXMAP, mp::MAP16, mp::MAP32, value.size());
      case Value::value_t::discarded: return false;
    }
    return false;
  }

  void write_unsigned(uint64_t number) {
    // Picks the shortest form: 100 is the single byte 64, 200 becomes cc c8 and 300 becomes cd 01
    // 2c.
    if (number < 0x80) return byte(static_cast<uint8_t>(number));
    if (number <= 0xff) return tagged(mp::UINT8, number, 1);
    if (number <= 0xffff) return tagged(mp::UINT16, number, 2);
    if (number <= 0xffffffff) return tagged(mp::UINT32, number, 4);
    tagged(mp::UINT64, number, 8);
  }

  void write_signed(int64_t number) {
    // Non-negative numbers share the unsigned forms, so a number has the same bytes whichever
    // integer type held it.
    if (number >= 0) return write_unsigned(static_cast<uint64_t>(number));
    // The conversion keeps the two's complement pattern, whose low bytes are the right field at
    // each width: -1 is the single byte ff, and -33 becomes d0 df.
    const auto bits = static_cast<uint64_t>(number);
    if (number >= -32) return byte(static_cast<uint8_t>(bits));
    if (number >= std::numeric_limits<int8_t>::min()) return tagged(mp::INT8, bits, 1);
    if (number >= std::numeric_limits<int16_t>::min()) return tagged(mp::INT16, bits, 2);
    if (number >= std::numeric_limits<int32_t>::min()) return tagged(mp::INT32, bits, 4);
    tagged(mp::INT64, bits, 8);
  }

  bool write_string(const std::string& text) {
    // The repaired copy is a temporary that lives until the call returns, long enough for the view
    // taken of it. The length written is that of the repaired text, not of the original.
    if (!is_valid_utf8(text)) return write_valid_string(replace_invalid_utf8(text));
    return write_valid_string(text);
  }

  bool write_valid_string(std::string_view text) {
    const size_t length = text.size();
    if (length > mp::MAX_LENGTH) return false;
    if (length <= 31) {
      // The length shares the byte with the type code; five bits hold at most 31.
      byte(static_cast<uint8_t>(mp::FIXSTR | length));
    } else if (length <= 0xff) {
      tagged(mp::STR8, length, 1);
    } else if (length <= 0xffff) {
      tagged(mp::STR16, length, 2);
    } else {
      tagged(mp::STR32, length, 4);
    }
    _out.insert(_out.end(), text.begin(), text.end());
    return true;
  }

  bool write_binary(const Value::binary_t& bytes) {
    const size_t length = bytes.size();
    if (length > mp::MAX_LENGTH) return false;
    // Byte arrays have no short form that packs the length into the type code, so even an empty
    // one takes two bytes.
    if (length <= 0xff) {
      tagged(mp::BIN8, length, 1);
    } else if (length <= 0xffff) {
      tagged(mp::BIN16, length, 2);
    } else {
      tagged(mp::BIN32, length, 4);
    }
    _out.insert(_out.end(), bytes.begin(), bytes.end());
    return true;
  }

  bool write_container_header(uint8_t fix, uint8_t code16, uint8_t code32, size_t count) {
    if (count > mp::MAX_LENGTH) return false;
    if (count <= 15) {
      // The low four bits carry the count: an array of three elements starts with 93.
      byte(static_cast<uint8_t>(fix | count));
    } else if (count <= 0xffff) {
      tagged(code16, count, 2);
    } else {
      tagged(code32, count, 4);
    }
    return true;
  }

  void byte(uint8_t value) { _out.push_back(value); }

  // A type code followed by the low `width` bytes of `value`, big-endian.
  void tagged(uint8_t code, uint64_t value, int width) {
    byte(code);
    big_endian(value, width);
  }

  void big_endian(uint64_t value, int width) {
    // Goes from the highest byte of the field to the lowest: 300 at width 2 is shifted by 8 and
    // then by 0, giving 01 2c.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) byte(static_cast<uint8_t>(value >> shift));
  }

  Bytes& _out;
};

// ---------------------------------------------------------------- decoder

// Reads exactly one value. Nesting is followed with an explicit stack, and
// every declared length is checked against the bytes that are really left
// before anything is built from it.
class Decoder {
 public:
  Decoder(std::span<const uint8_t> data, int max_depth)
      : _at(data.data()), _left(data.size()), _max_depth(static_cast<size_t>(std::max(max_depth, 0))) {}

  Error decode(Value& root) {
    std::vector<Frame> stack;
    // `slot` is where the next value goes: first the root, then the place that open_child() made
    // in the innermost open container.
    Value* slot = &root;
    for (;;) {
      uint32_t children = 0;
      if (const Error error = read_item(*slot, children); error != Error::ok) return error;
      if (slot->is_structured()) {
        // Counts this container on top of the open ones, and does so before the test for children,
        // so an empty container counts too: with a limit of 1, [[]] is refused.
        if (stack.size() + 1 > _max_depth) return Error::too_large;
        if (children > 0) stack.push_back({slot, children});
      }
      slot = nullptr;
      while (slot == nullptr) {
        // The root is complete here, and bytes left after it make the whole input invalid.
        if (stack.empty()) return _left == 0 ? Error::ok : Error::invalid_data;
        Frame& top = stack.back();
        if (top.remaining == 0) {
          // Checked once, when the last entry is complete. A dictionary inside another is
          // therefore checked before the outer one.
          if (top.container->is_object() && has_duplicate_keys(top.container->get_ref<Value::object_t&>())) {
            return Error::invalid_data;
          }
          stack.pop_back();
          continue;
        }
        // Counted down before the child is read, and `top` is not used after this round: opening
        // the child may push a frame and move the stack's storage.
        --top.remaining;
        if (const Error error = open_child(*top.container, slot); error != Error::ok) return error;
      }
    }
  }

 private:
  struct Frame {
    // A container gains its next element only after the frame of the previous child has been
    // popped, so the growth moves finished siblings and never one that an open frame points to.
    Value* container;  // its storage does not move while the frame is open
    uint32_t remaining;
  };

  // Adds the next element (with its key, for a dictionary) and answers where its value goes.
  Error open_child(Value& container, Value*& slot) {
    if (container.is_array()) {
      auto& elements = container.get_ref<Value::array_t&>();
      elements.emplace_back();
      slot = &elements.back();
      return Error::ok;
    }
    std::string key;
    // The key is read in full before the entry is added, so `slot` is handed out only for an entry
    // that has its name.
    if (const Error error = read_key(key); error != Error::ok) return error;
    // Appended directly: the ordered map's own insert searches every key, which
    // makes large dictionaries quadratic; duplicates are checked once it is complete.
    auto& entries = container.get_ref<Value::object_t&>();
    entries.emplace_back(std::move(key), Value());
    slot = &entries.back().second;
    return Error::ok;
  }

  Error read_key(std::string& key) {
    Value item;
    uint32_t children = 0;
    if (const Error error = read_item(item, children); error != Error::ok) return error;
    if (item.is_string()) {
      key = std::move(item.get_ref<Value::string_t&>());
    } else if (item.is_number_unsigned()) {
      key = std::to_string(item.get<uint64_t>());
    } else if (item.is_number_integer()) {
      key = std::to_string(item.get<int64_t>());
    } else {
      // Other keys are refused, a container among them: its header was read, but its elements
      // never are.
      return Error::invalid_data;
    }
    return Error::ok;
  }

  static bool has_duplicate_keys(const Value::object_t& entries) {
    // Up to eight entries are compared pair by pair, at most 28 comparisons and no allocation.
    // Larger dictionaries sort views of their keys, which puts equal ones side by side and avoids
    // quadratic time.
    if (entries.size() <= 8) {
      for (auto first = entries.begin(); first != entries.end(); ++first) {
        for (auto second = std::next(first); second != entries.end(); ++second) {
          if (first->first == second->first) return true;
        }
      }
      return false;
    }
    std::vector<std::string_view> keys;
    keys.reserve(entries.size());
    for (const auto& entry : entries) keys.emplace_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
  }

  // A scalar into `slot`, or an empty container and the number of its elements.
  Error read_item(Value& slot, uint32_t& children) {
    uint8_t head = 0;
    if (!read_byte(head)) return Error::invalid_data;
    // The ranges are tested in order, and each test below relies on the earlier ones having taken
    // the lower codes and everything from e0 up.
    if (head < mp::FIXMAP) {
      slot = static_cast<int64_t>(head);
      return Error::ok;
    }
    if (head >= mp::NEGATIVE_FIXINT) {
      // The byte itself is the number in two's complement: ff is -1 and e0 is -32.
      slot = static_cast<int64_t>(static_cast<int8_t>(head));
      return Error::ok;
    }
    // The low bits are the count: 83 opens a dictionary of three entries. In the string range
    // below, five bits are the length, so a5 is followed by five bytes of text.
    if (head < mp::FIXARRAY) return open_container(slot, Value::object(), head & 0x0f, children);
    if (head < mp::FIXSTR) return open_container(slot, Value::array(), head & 0x0f, children);
    if (head < mp::NIL) return read_string(slot, head & 0x1f);
    switch (head) {
      case mp::NIL: slot = nullptr; return Error::ok;
      case mp::FALSE: slot = false; return Error::ok;
      case mp::TRUE: slot = true; return Error::ok;
      case mp::BIN8: return read_sized(slot, 1, &Decoder::read_binary);
      case mp::BIN16: return read_sized(slot, 2, &Decoder::read_binary);
      case mp::BIN32: return read_sized(slot, 4, &Decoder::read_binary);
      case mp::FLOAT32: return read_float32(slot);
      case mp::FLOAT64: return read_float64(slot);
      case mp::UINT8: return read_unsigned(slot, 1);
      case mp::UINT16: return read_unsigned(slot, 2);
      case mp::UINT32: return read_unsigned(slot, 4);
      case mp::UINT64: return read_unsigned(slot, 8);
      case mp::INT8: return read_signed(slot, 1);
      case mp::INT16: return read_signed(slot, 2);
      case mp::INT32: return read_signed(slot, 4);
      case mp::INT64: return read_signed(slot, 8);
      case mp::STR8: return read_sized(slot, 1, &Decoder::read_string);
      case mp::STR16: return read_sized(slot, 2, &Decoder::read_string);
      case mp::STR32: return read_sized(slot, 4, &Decoder::read_string);
      case mp::ARRAY16: return read_container(slot, Value::array(), 2, children);
      case mp::ARRAY32: return read_container(slot, Value::array(), 4, children);
      case mp::MAP16: return read_container(slot, Value::object(), 2, children);
      case mp::MAP32: return read_container(slot, Value::object(), 4, children);
      default: return Error::invalid_data;  // extension types and the unused code
    }
  }

  Error read_sized(Value& slot, int width, Error (Decoder::*read_body)(Value&, uint64_t)) {
    uint64_t length = 0;
    if (!read_big_endian(width, length)) return Error::invalid_data;
    // String and byte-array forms differ only in what follows the length, so the body reader is
    // passed in as a member pointer.
    return (this->*read_body)(slot, length);
  }

  Error read_string(Value& slot, uint64_t length) {
    const uint8_t* body = nullptr;
    // Once take() succeeds, the length is no larger than the bytes that were left, so the
    // narrowing to size_t below loses nothing.
    if (!take(length, body)) return Error::invalid_data;
    const std::string_view text(reinterpret_cast<const char*>(body), static_cast<size_t>(length));
    if (!is_valid_utf8(text)) return Error::invalid_data;
    slot = std::string(text);
    return Error::ok;
  }

  Error read_binary(Value& slot, uint64_t length) {
    const uint8_t* body = nullptr;
    if (!take(length, body)) return Error::invalid_data;
    slot = Value::binary(Bytes(body, body + length));
    return Error::ok;
  }

  Error read_container(Value& slot, Value empty, int width, uint32_t& children) {
    uint64_t count = 0;
    if (!read_big_endian(width, count)) return Error::invalid_data;
    return open_container(slot, std::move(empty), count, children);
  }

  Error open_container(Value& slot, Value empty, uint64_t count, uint32_t& children) {
    // Every element takes at least one byte, every entry two: a count the data
    // cannot hold is refused before anything is built.
    const uint64_t min_bytes = empty.is_object() ? 2 * count : count;
    // The count comes from at most 32 bits, so doubling it in 64 bits cannot overflow. Five bytes
    // dd ff ff ff ff with nothing after them declare over four billion elements and are refused
    // here.
    if (min_bytes > _left) return Error::invalid_data;
    slot = std::move(empty);
    children = static_cast<uint32_t>(count);
    return Error::ok;
  }

  Error read_unsigned(Value& slot, int width) {
    uint64_t number = 0;
    if (!read_big_endian(width, number)) return Error::invalid_data;
    // Whatever fits is stored as a signed integer, as the one-byte forms are, so a number gets the
    // same type however many bytes it was written in. Only larger ones stay unsigned.
    if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      slot = number;
    } else {
      slot = static_cast<int64_t>(number);
    }
    return Error::ok;
  }

  Error read_signed(Value& slot, int width) {
    uint64_t bits = 0;
    if (!read_big_endian(width, bits)) return Error::invalid_data;
    // For d0 df the field is 8 bits wide and 56 are unused: df moves to the top byte, and the
    // arithmetic shift back fills in the sign, giving -33. At width 8 both shifts are by 0.
    const int unused = 64 - 8 * width;
    // Sign extension through the top bit of the field.
    slot = static_cast<int64_t>(bits << unused) >> unused;
    return Error::ok;
  }

  Error read_float32(Value& slot) {
    uint64_t bits = 0;
    if (!read_big_endian(4, bits)) return Error::invalid_data;
    // Each finite float has an exact double, so widening does not change the number; writing it
    // again takes eight bytes.
    slot = static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    return Error::ok;
  }

  Error read_float64(Value& slot) {
    uint64_t bits = 0;
    if (!read_big_endian(8, bits)) return Error::invalid_data;
    slot = std::bit_cast<double>(bits);
    return Error::ok;
  }

  bool take(uint64_t count, const uint8_t*& body) {
    // All reading goes through this comparison, which comes before the pointer moves. A refused
    // call consumes nothing and leaves `body` alone.
    if (count > _left) return false;
    body = _at;
    _at += count;
    _left -= static_cast<size_t>(count);
    return true;
  }

  bool read_byte(uint8_t& value) {
    const uint8_t* body = nullptr;
    if (!take(1, body)) return false;
    value = *body;
    return true;
  }

  bool read_big_endian(int width, uint64_t& value) {
    const uint8_t* body = nullptr;
    if (!take(static_cast<uint64_t>(width), body)) return false;
    value = 0;
    // The first byte ends up highest: 01 2c gives 1 and then 1 * 256 + 44 = 300.
    for (int i = 0; i < width; ++i) value = value << 8 | body[i];
    return true;
  }

  const uint8_t* _at;
  size_t _left;
  size_t _max_depth;
};

}  // namespace

// ---------------------------------------------------------------- ValueCodec

Error ValueCodec::parse_json(std::string_view text, Value& out) { return parse_json(text, out, JsonLimits{}); }

Error ValueCodec::parse_json(std::string_view text, Value& out, const JsonLimits& limits) {
  // The size is checked first, so the nesting scan never runs over more than `max_bytes`.
  if (text.size() > limits.max_bytes) return Error::too_large;
  if (json_nesting_exceeds(text, limits.max_depth)) return Error::too_large;
  try {
    // With exceptions turned off, a syntax error comes back as a discarded value. The handlers
    // below are for what can still be thrown, such as a failed allocation.
    Value parsed = Value::parse(text.data(), text.data() + text.size(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return Error::invalid_data;
    out = std::move(parsed);
    return Error::ok;
  } catch (const std::bad_alloc&) {
    return Error::too_large;
  } catch (const std::exception&) {
    return Error::invalid_data;
  }
}

std::string ValueCodec::to_json(const Value& value) {
  // The `replace` handler puts U+FFFD in place of malformed UTF-8, where the default handler would
  // throw. An indent of -1 prints everything on one line.
  return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::string ValueCodec::to_json_pretty(const Value& value) {
  return value.dump(2, ' ', false, Value::error_handler_t::replace);
}

Bytes ValueCodec::encode(const Value& value) {
  Bytes out;
  // An empty result means failure and nothing else, since even null encodes to one byte. Bytes
  // written before the failure are dropped.
  if (!Encoder(out).encode(value)) return {};
  return out;
}

Error ValueCodec::decode(std::span<const uint8_t> data, Value& out) { return decode(data, out, BinaryLimits{}); }

Error ValueCodec::decode(std::span<const uint8_t> data, Value& out, const BinaryLimits& limits) {
  if (data.size() > limits.max_bytes) return Error::too_large;
  try {
    Value decoded;
    if (const Error error = Decoder(data, limits.max_depth).decode(decoded); error != Error::ok) return error;
    out = std::move(decoded);
    return Error::ok;
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported like a broken limit, so the caller gets an Error and not
    // an exception.
    return Error::too_large;
  }
}

}  // namespace velkor
