/*
 * Encodes typed fields straight into MessagePack, choosing the type code by size and leaving the
 * rest to put_tagged(). The appending calls for numbers build the item in a small stack buffer
 * first, so that the output string grows once per item. Text that is not plain ASCII and whole
 * Values go through ValueCodec, which keeps the bytes the same as its own.
 */
#include "server/msgpack_writer.h"

#include <bit>

#include "base/value_codec.h"
#include "server/encoding_cache.h"

namespace velkor {

namespace {

// A type code followed by the low `width` bytes of `bits`, big-endian.
char* put_tagged(char* at, uint8_t code, uint64_t bits, int width) {
  *at++ = static_cast<char>(code);
  // Highest byte first: bits 0x1234 with width 2 give 0x12, then 0x34. For negative numbers these
  // are the low bytes of the two's complement.
  for (int i = 0; i < width; ++i) *at++ = static_cast<char>(bits >> (8 * (width - 1 - i)));
  return at;
}

// The same, appended at once.
void tagged(std::string& out, uint8_t code, uint64_t bits, int width) {
  // Room for the largest item, one type code and eight bytes, so `width` must not exceed 8.
  char item[9];
  out.append(item, static_cast<std::size_t>(put_tagged(item, code, bits, width) - item));
}

bool plain_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

void MsgpackWriter::map_header(std::string& out, std::size_t entries) { EncodingCache::append_map_header(out, entries); }

void MsgpackWriter::array_header(std::string& out, std::size_t entries) {
  EncodingCache::append_array_header(out, entries);
}

void MsgpackWriter::string(std::string& out, std::string_view text) {
  if (!plain_ascii(text)) {
    // The codec's own check and replacement of invalid sequences.
    (void)value(out, Value(std::string(text)));
    return;
  }
  const std::size_t length = text.size();
  if (length <= 31) {
    // Up to 31 bytes the length sits in the type code itself: five characters give 0xa5.
    out.push_back(static_cast<char>(0xa0 | length));
  } else if (length <= 0xff) {
    tagged(out, 0xd9, length, 1);
  } else if (length <= 0xffff) {
    tagged(out, 0xda, length, 2);
  } else {
    tagged(out, 0xdb, length, 4);
  }
  out.append(text);
}

void MsgpackWriter::integer(std::string& out, int64_t number) {
  char item[9];
  out.append(item, static_cast<std::size_t>(put_integer(item, number) - item));
}

void MsgpackWriter::real(std::string& out, double number) {
  tagged(out, 0xcb, std::bit_cast<uint64_t>(number), 8);
}

char* MsgpackWriter::put_integer(char* at, int64_t number) {
  const auto bits = static_cast<uint64_t>(number);
  // Non-negative numbers take the unsigned codes, so 200 is 0xcc 0xc8 and needs no wider signed
  // form.
  if (number >= 0) {
    if (bits < 0x80) {
      *at = static_cast<char>(bits);
      return at + 1;
    }
    if (bits <= 0xff) return put_tagged(at, 0xcc, bits, 1);
    if (bits <= 0xffff) return put_tagged(at, 0xcd, bits, 2);
    if (bits <= 0xffffffff) return put_tagged(at, 0xce, bits, 4);
    return put_tagged(at, 0xcf, bits, 8);
  }
  // From -32 to -1 the low byte is the whole item: -1 is 0xff and -32 is 0xe0.
  if (number >= -32) {
    *at = static_cast<char>(bits);
    return at + 1;
  }
  if (number >= INT8_MIN) return put_tagged(at, 0xd0, bits, 1);
  if (number >= INT16_MIN) return put_tagged(at, 0xd1, bits, 2);
  if (number >= INT32_MIN) return put_tagged(at, 0xd2, bits, 4);
  return put_tagged(at, 0xd3, bits, 8);
}

char* MsgpackWriter::put_real(char* at, double number) {
  return put_tagged(at, 0xcb, std::bit_cast<uint64_t>(number), 8);
}

bool MsgpackWriter::value(std::string& out, const Value& item) {
  const Bytes bytes = ValueCodec::encode(item);
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // An encoded value has at least one byte, so an empty result means failure, and then nothing was
  // appended.
  return !bytes.empty();
}

}  // namespace velkor
