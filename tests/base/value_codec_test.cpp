/*
 * Tests the conversion of values to and from MessagePack and JSON, with attention to what a plain
 * equality check would miss: integer against real, the sign of zero and the order of keys.
 * same_value does that stricter comparison, and round_trip feeds it with a value encoded and
 * decoded again. Fixed byte sequences pin the binary format itself, since an encoder and decoder
 * that share a mistake would still agree with each other. The remaining tests cover input that is
 * malformed, cut short, too deep or too large, with an error code for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/value_codec.h"

namespace velkor {
namespace {

// Equality that also tells integers from reals (nlohmann's == says 3 == 3.0)
// and compares dictionaries in order.
testing::AssertionResult same_value(const Value& a, const Value& b, const std::string& path = "$") {
  // The path grows with the recursion, so a failure names the exact place, such as
  // $.tables.t1.users[0].
  const auto fail = [&](const std::string& why) {
    return testing::AssertionFailure() << path << ": " << why << " (" << a.dump() << " vs " << b.dump() << ")";
  };
  // Integers are handled before the type check because the library has separate types for signed
  // and unsigned. A 5 stored as unsigned and decoded as signed is still the same value here.
  if (a.is_number_integer() || b.is_number_integer()) {
    if (!a.is_number_integer() || !b.is_number_integer()) return fail("integer against non-integer");
    return a == b ? testing::AssertionSuccess() : fail("different integers");
  }
  if (a.type() != b.type()) return fail("different types");
  if (a.is_number_float()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    // A NaN never equals itself, and its bits may vary, so any two are taken as the same.
    if (std::isnan(x) && std::isnan(y)) return testing::AssertionSuccess();
    // Comparing bits tells -0.0 from 0.0, which == would accept as equal.
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y) ? testing::AssertionSuccess() : fail("different reals");
  }
  if (!a.is_structured()) return a == b ? testing::AssertionSuccess() : fail("different values");
  if (a.size() != b.size()) return fail("different sizes");
  // Both sides are walked in step; the size check above keeps the right iterator from running past
  // its end.
  auto left = a.begin();
  auto right = b.begin();
  for (size_t index = 0; left != a.end(); ++left, ++right, ++index) {
    std::string child = path + "[" + std::to_string(index) + "]";
    if (a.is_object()) {
      // Keys are compared position by position, so the same entries in another order count as
      // different.
      if (left.key() != right.key()) return fail("key " + left.key() + " against " + right.key());
      child = path + "." + left.key();
    }
    if (auto result = same_value(*left, *right, child); !result) return result;
  }
  return testing::AssertionSuccess();
}

Bytes bytes_of(std::initializer_list<int> values) {
  // Takes ints so that byte codes and character literals can stand in one list; each is then cut
  // to a byte.
  Bytes bytes;
  for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

Value round_trip(const Value& value) {
  const Bytes encoded = ValueCodec::encode(value);
  Value decoded;
  // EXPECT records a failed decode but does not stop, so the caller still gets whatever is in
  // decoded.
  EXPECT_EQ(ValueCodec::decode(encoded, decoded), Error::ok);
  return decoded;
}

Value sample_checkpoint() {
  // Gathers the kinds of value and the edge cases that a lossy conversion would change: a whole
  // real, the smallest positive double, both integer extremes, and empty text, bytes, list and
  // dictionary. The keys are not in alphabetical order.
  Value value = make_dict();
  value["version"] = "1.9.9";
  value["zeta"] = 1;
  value["alpha"] = 3.0;
  value["negative_real"] = -0.5;
  value["huge_real"] = 1e300;
  value["tiny_real"] = 5e-324;
  value["smallest"] = std::numeric_limits<int64_t>::min();
  value["largest_unsigned"] = std::numeric_limits<uint64_t>::max();
  value["name"] = "Велькор Кворв Торман";
  value["empty_text"] = "";
  value["flags"] = {true, false, nullptr};
  value["empty_list"] = make_array();
  value["empty_dict"] = make_dict();
  value["key"] = Value::binary({0x00, 0xff, 0x10, 0x80});
  value["empty_key"] = Value::binary({});
  value["tables"]["t1"]["users"] = {"a", "b", "c"};
  // The inner pairs begin with text, so the library builds a dictionary from the braces. "12" is a
  // text key that looks like a number and has to stay text.
  value["tables"]["t1"]["pairs"]["12"] = {{"n", 7}, {"rate", 0.25}};
  // These braces begin with numbers and therefore become nested arrays, not dictionaries.
  value["nested"] = {{1, {2, {3, make_dict()}}}, "end"};
  return value;
}

// ---------------------------------------------------------------- MessagePack

TEST(ValueCodecBinary, RoundTripKeepsTypesAndKeyOrder) {
  const Value original = sample_checkpoint();
  const Value decoded = round_trip(original);
  EXPECT_TRUE(same_value(decoded, original));
  EXPECT_TRUE(decoded["alpha"].is_number_float());
  EXPECT_TRUE(decoded["zeta"].is_number_integer());
  EXPECT_TRUE(decoded["largest_unsigned"].is_number_unsigned());
  EXPECT_TRUE(decoded["key"].is_binary());
  // If the keys were sorted, "alpha" would come first.
  EXPECT_EQ(decoded.begin().key(), "version");
}

TEST(ValueCodecBinary, FreezesTheEncodingOfASmallValue) {
  // Compares the complete output, so a change of the byte format is noticed even while encoder and
  // decoder still understand each other.
  Value value = make_dict();
  value["n"] = 300;
  value["r"] = 3.0;
  value["s"] = "ок";
  value["b"] = Value::binary({1, 2});
  value["x"] = -33;
  value["l"] = {nullptr, true};
  const Bytes expected = bytes_of({
      0x86,                                                        // map of 6
      0xa1, 'n', 0xcd, 0x01, 0x2c,                                 // uint16 300
      0xa1, 'r', 0xcb, 0x40, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // float64 3.0
      0xa1, 's', 0xa4, 0xd0, 0xbe, 0xd0, 0xba,                     // "ок"
      0xa1, 'b', 0xc4, 0x02, 0x01, 0x02,                           // bin8
      0xa1, 'x', 0xd0, 0xdf,                                       // int8 -33
      0xa1, 'l', 0x92, 0xc0, 0xc3,                                 // [nil, true]
  });
  EXPECT_EQ(ValueCodec::encode(value), expected);
}

// One integer with the first byte of its encoded form and the total size, first byte included.
struct IntegerCase {
  Value value;
  uint8_t first_byte;
  size_t size;
};

TEST(ValueCodecBinary, IntegersTakeTheSmallestFormAndStayIntegers) {
  // The values sit on both sides of each change of form: 127 fits into the first byte itself, 128
  // needs one more. Integers from zero up use the unsigned forms, even when they are stored as
  // signed.
  const IntegerCase cases[] = {
      {0, 0x00, 1},
      {127, 0x7f, 1},
      {128, 0xcc, 2},
      {255, 0xcc, 2},
      {256, 0xcd, 3},
      {65535, 0xcd, 3},
      {65536, 0xce, 5},
      {int64_t{4294967295}, 0xce, 5},
      {int64_t{4294967296}, 0xcf, 9},
      {std::numeric_limits<int64_t>::max(), 0xcf, 9},
      {uint64_t{9223372036854775808u}, 0xcf, 9},
      {std::numeric_limits<uint64_t>::max(), 0xcf, 9},
      {uint64_t{5}, 0x05, 1},
      {-1, 0xff, 1},
      {-32, 0xe0, 1},
      {-33, 0xd0, 2},
      {-128, 0xd0, 2},
      {-129, 0xd1, 3},
      {-32768, 0xd1, 3},
      {-32769, 0xd2, 5},
      {int64_t{std::numeric_limits<int32_t>::min()}, 0xd2, 5},
      {int64_t{std::numeric_limits<int32_t>::min()} - 1, 0xd3, 9},
      {std::numeric_limits<int64_t>::min(), 0xd3, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    const Bytes encoded = ValueCodec::encode(c.value);
    // ASSERT, because the next line reads the first byte and needs one to be there.
    ASSERT_EQ(encoded.size(), c.size);
    EXPECT_EQ(encoded[0], c.first_byte);
    Value decoded;
    ASSERT_EQ(ValueCodec::decode(encoded, decoded), Error::ok);
    EXPECT_TRUE(same_value(decoded, c.value));
    // Only what a signed integer cannot hold comes back unsigned.
    const bool above_signed = c.value.is_number_unsigned() &&
                              c.value.get<uint64_t>() > uint64_t{std::numeric_limits<int64_t>::max()};
    // Signedness follows the value, not the type it had before: an unsigned 5 returns as signed,
    // and 9223372036854775808, one above the signed maximum, is the first to return unsigned.
    EXPECT_EQ(decoded.is_number_unsigned(), above_signed);
  }
}

TEST(ValueCodecBinary, RealsAreAlwaysFloat64AndStayReals) {
  for (const double real : {3.0, 0.0, -0.0, 1.0e15, 0.1, -2.5, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(real);
    const Bytes encoded = ValueCodec::encode(real);
    // One type byte and eight bytes of data, even for 3.0, which a shorter form could hold
    // exactly.
    ASSERT_EQ(encoded.size(), 9u);
    EXPECT_EQ(encoded[0], 0xcb);
    EXPECT_TRUE(same_value(round_trip(real), real));
  }
}

// The header counts the bytes before the content, first byte included. A string of 256 bytes has a
// header of 3 and 259 bytes in all.
struct LengthCase {
  size_t length;
  uint8_t first_byte;
  size_t header;
};

TEST(ValueCodecBinary, LengthsTakeTheSmallestHeader) {
  // The short form keeps the length in the first byte: 0xa0 plus 31 gives 0xbf. From 32 on, the
  // length follows in one, two or four bytes.
  const LengthCase strings[] = {{0, 0xa0, 1},   {31, 0xbf, 1},    {32, 0xd9, 2},   {255, 0xd9, 2},
                                {256, 0xda, 3}, {65535, 0xda, 3}, {65536, 0xdb, 5}};
  for (const auto& c : strings) {
    SCOPED_TRACE("string of " + std::to_string(c.length));
    const Value value = std::string(c.length, 'x');
    const Bytes encoded = ValueCodec::encode(value);
    EXPECT_EQ(encoded[0], c.first_byte);
    EXPECT_EQ(encoded.size(), c.header + c.length);
    EXPECT_TRUE(same_value(round_trip(value), value));
  }
  // Bytes have no such short form, so even an empty value takes two: the type and a length of 0.
  const LengthCase binaries[] = {{0, 0xc4, 2}, {255, 0xc4, 2}, {256, 0xc5, 3}, {65535, 0xc5, 3}, {65536, 0xc6, 5}};
  for (const auto& c : binaries) {
    SCOPED_TRACE("bytes of " + std::to_string(c.length));
    const Value value = Value::binary(Bytes(c.length, 0xab));
    const Bytes encoded = ValueCodec::encode(value);
    EXPECT_EQ(encoded[0], c.first_byte);
    EXPECT_EQ(encoded.size(), c.header + c.length);
    EXPECT_TRUE(same_value(round_trip(value), value));
  }
  const LengthCase arrays[] = {{0, 0x90, 1}, {15, 0x9f, 1}, {16, 0xdc, 3}, {65535, 0xdc, 3}, {65536, 0xdd, 5}};
  for (const auto& c : arrays) {
    SCOPED_TRACE("array of " + std::to_string(c.length));
    Value value = make_array();
    // The number 1 encodes to a single byte, so the size check below can treat the element count
    // as a byte count.
    for (size_t i = 0; i < c.length; ++i) value.push_back(1);
    const Bytes encoded = ValueCodec::encode(value);
    EXPECT_EQ(encoded[0], c.first_byte);
    EXPECT_EQ(encoded.size(), c.header + c.length);
    EXPECT_TRUE(same_value(round_trip(value), value));
  }
  const LengthCase maps[] = {{0, 0x80, 1}, {15, 0x8f, 1}, {16, 0xde, 3}, {70000, 0xdf, 5}};
  for (const auto& c : maps) {
    SCOPED_TRACE("map of " + std::to_string(c.length));
    Value value = make_dict();
    auto& entries = value.get_ref<Value::object_t&>();
    // Appends straight to the underlying list. The usual access by key first searches the existing
    // entries, which adds up badly over 70000 of them. Nothing checks for duplicates this way, so
    // the keys have to differ, as they do here.
    for (size_t i = 0; i < c.length; ++i) entries.emplace_back(std::string("k").append(std::to_string(i)), 0);
    // The total size is not checked for maps because the keys differ in length, as in "k9" and
    // "k10".
    EXPECT_EQ(ValueCodec::encode(value)[0], c.first_byte);
    EXPECT_TRUE(same_value(round_trip(value), value));
  }
}

TEST(ValueCodecBinary, ReadsFormsThatOtherWritersUse) {
  // float32, a small number in a wide form, and integer keys.
  Value decoded;
  ASSERT_EQ(ValueCodec::decode(bytes_of({0xca, 0x3f, 0xc0, 0x00, 0x00}), decoded), Error::ok);
  EXPECT_TRUE(same_value(decoded, 1.5));
  ASSERT_EQ(ValueCodec::decode(bytes_of({0xcf, 0, 0, 0, 0, 0, 0, 0, 7}), decoded), Error::ok);
  EXPECT_TRUE(same_value(decoded, 7));
  // The wide unsigned form leaves no trace: 7 comes back as an ordinary signed integer.
  EXPECT_FALSE(decoded.is_number_unsigned());
  // The three keys are the integers 1, -1 (0xff) and 300 (0xcd 0x01 0x2c). Dictionaries hold text
  // keys only, so they arrive as decimal text.
  ASSERT_EQ(ValueCodec::decode(bytes_of({0x83, 0x01, 0xa1, 'x', 0xff, 0xa1, 'y', 0xcd, 0x01, 0x2c, 0xc0}), decoded),
            Error::ok);
  EXPECT_TRUE(same_value(decoded, Value::parse(R"({"1": "x", "-1": "y", "300": null})")));

  // The library's own writer (float32 where exact) reads back as the same value.
  const Value original = sample_checkpoint();
  ASSERT_EQ(ValueCodec::decode(Value::to_msgpack(original), decoded), Error::ok);
  EXPECT_TRUE(same_value(decoded, original));
}

TEST(ValueCodecBinary, InvalidUtf8IsReplacedOnWritingSoItReadsBack) {
  Value value = make_dict();
  value["bad\xff"] = "a\xc3(b\xed\xa0\x80";
  const Value decoded = round_trip(value);
  ASSERT_TRUE(decoded.is_object());
  EXPECT_EQ(decoded.begin().key(), "bad\xef\xbf\xbd");
  // The stray 0xc3 becomes one replacement character and the "(" after it survives. The encoded
  // surrogate becomes three, one for each of its bytes.
  EXPECT_EQ(decoded.begin().value(), "a\xef\xbf\xbd(b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(ValueCodecBinary, ValuesThatCannotBeWrittenEncodeEmpty) {
  // An empty result is a clear sign of failure, since even null encodes to one byte.
  EXPECT_TRUE(ValueCodec::encode(Value(Value::value_t::discarded)).empty());
  Value holder = {1, Value(Value::value_t::discarded)};
  // One element that cannot be written empties the whole result; no partial encoding is returned.
  EXPECT_TRUE(ValueCodec::encode(holder).empty());
}

struct HostileCase {
  const char* name;
  Bytes data;
  Error expected;
};

TEST(ValueCodecBinary, RefusesHostileInput) {
  // The first cases declare about four billion bytes or elements in five bytes of input, so memory
  // must not be reserved on the declared length alone. Extension types are refused at the top
  // level and inside containers. In the last case the integer key 7 turns into the text "7" and
  // collides with the text key that follows.
  const HostileCase cases[] = {
      {"empty", {}, Error::invalid_data},
      {"str32 of 4 GiB without data", bytes_of({0xdb, 0xff, 0xff, 0xff, 0xff}), Error::invalid_data},
      {"bin32 of 4 GiB without data", bytes_of({0xc6, 0xff, 0xff, 0xff, 0xff}), Error::invalid_data},
      {"array32 of 4 billion without data", bytes_of({0xdd, 0xff, 0xff, 0xff, 0xff}), Error::invalid_data},
      {"map32 of 4 billion without data", bytes_of({0xdf, 0xff, 0xff, 0xff, 0xff}), Error::invalid_data},
      {"map16 longer than its data", bytes_of({0xde, 0x00, 0x02, 0xa1, 'a', 0x01, 0xa1}), Error::invalid_data},
      {"fixarray missing an element", bytes_of({0x92, 0x01}), Error::invalid_data},
      {"trailing byte", bytes_of({0x91, 0x01, 0x00}), Error::invalid_data},
      {"two values", bytes_of({0xc0, 0xc0}), Error::invalid_data},
      {"never-used code", bytes_of({0xc1}), Error::invalid_data},
      {"fixext 1", bytes_of({0xd4, 0x01, 0x00}), Error::invalid_data},
      {"fixext 16", bytes_of({0xd8, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Error::invalid_data},
      {"ext 8", bytes_of({0xc7, 0x01, 0x05, 0x00}), Error::invalid_data},
      {"ext 32", bytes_of({0xc9, 0, 0, 0, 1, 0x05, 0x00}), Error::invalid_data},
      {"ext inside an array", bytes_of({0x91, 0xd4, 0x01, 0x00}), Error::invalid_data},
      {"lone continuation byte", bytes_of({0xa1, 0x80}), Error::invalid_data},
      {"truncated two-byte sequence", bytes_of({0xa2, 0xc3, 0x28}), Error::invalid_data},
      {"overlong slash", bytes_of({0xa2, 0xc0, 0xaf}), Error::invalid_data},
      {"surrogate", bytes_of({0xa3, 0xed, 0xa0, 0x80}), Error::invalid_data},
      {"above U+10FFFF", bytes_of({0xa4, 0xf4, 0x90, 0x80, 0x80}), Error::invalid_data},
      {"invalid UTF-8 in a key", bytes_of({0x81, 0xa1, 0xff, 0x01}), Error::invalid_data},
      {"float key", bytes_of({0x81, 0xca, 0x3f, 0x80, 0x00, 0x00, 0x01}), Error::invalid_data},
      {"nil key", bytes_of({0x81, 0xc0, 0x01}), Error::invalid_data},
      {"boolean key", bytes_of({0x81, 0xc3, 0x01}), Error::invalid_data},
      {"bytes key", bytes_of({0x81, 0xc4, 0x01, 'a', 0x01}), Error::invalid_data},
      {"array key", bytes_of({0x81, 0x90, 0x01}), Error::invalid_data},
      {"duplicate key", bytes_of({0x82, 0xa1, 'a', 0x01, 0xa1, 'a', 0x02}), Error::invalid_data},
      {"integer key equal to a text key", bytes_of({0x82, 0x07, 0x01, 0xa1, '7', 0x02}), Error::invalid_data},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value out = "untouched";
    EXPECT_EQ(ValueCodec::decode(c.data, out), c.expected);
    // The output is written only on success, so a caller's earlier value survives refused input.
    EXPECT_EQ(out, "untouched");
  }
}

TEST(ValueCodecBinary, RefusesDuplicateKeysInLargeDictionaries) {
  // Forty entries put the two equal keys, at positions 10 and 39, far apart, so comparing
  // neighbours would not find them.
  Value value = make_dict();
  for (int i = 0; i < 40; ++i) value[std::string("k").append(std::to_string(i))] = i;
  Bytes encoded = ValueCodec::encode(value);
  Value decoded;
  ASSERT_EQ(ValueCodec::decode(encoded, decoded), Error::ok);
  // Rename the last key ("k39") into an earlier one ("k10") of the same length.
  const std::string last = "k39";
  auto at = std::search(encoded.begin(), encoded.end(), last.begin(), last.end());
  ASSERT_NE(at, encoded.end());
  at[1] = '1';
  at[2] = '0';
  EXPECT_EQ(ValueCodec::decode(encoded, decoded), Error::invalid_data);
}

TEST(ValueCodecBinary, EveryTruncationFailsCleanly) {
  const Bytes encoded = ValueCodec::encode(sample_checkpoint());
  // Starts at length 0 and stops one byte short of the whole. The value is a single dictionary
  // with a declared entry count, so no shorter piece of it is complete.
  for (size_t length = 0; length < encoded.size(); ++length) {
    Value out;
    ASSERT_EQ(ValueCodec::decode(std::span(encoded.data(), length), out), Error::invalid_data) << length;
  }
}

Bytes nested_arrays(size_t depth) {
  // 0x91 opens an array with one element and 0x90 is an empty array, so the result has depth + 1
  // levels.
  Bytes data(depth, 0x91);
  data.push_back(0x90);
  return data;
}

TEST(ValueCodecBinary, RefusesNestingBeyondTheDepthLimit) {
  Value out;
  EXPECT_EQ(ValueCodec::decode(nested_arrays(100000), out), Error::too_large);
  // The empty innermost array is a level of its own.
  EXPECT_EQ(ValueCodec::decode(nested_arrays(63), out), Error::ok);
  // 64 outer arrays and the empty one make 65 levels, one more than the default limit allows.
  EXPECT_EQ(ValueCodec::decode(nested_arrays(64), out), Error::too_large);
  // Dictionaries count like arrays: two arrays and an empty dictionary are three levels against a
  // limit of 2.
  EXPECT_EQ(ValueCodec::decode(bytes_of({0x91, 0x91, 0x80}), out, {.max_depth = 2}), Error::too_large);
  EXPECT_EQ(ValueCodec::decode(bytes_of({0x91, 0x80}), out, {.max_depth = 2}), Error::ok);
  // A plain number opens no level, so it passes even with a limit of 0.
  EXPECT_EQ(ValueCodec::decode(bytes_of({0x07}), out, {.max_depth = 0}), Error::ok);
}

TEST(ValueCodecBinary, HandlesVeryDeepNestingWithoutRecursion) {
  const Bytes data = nested_arrays(100000);
  Value deep;
  ASSERT_EQ(ValueCodec::decode(data, deep, {.max_depth = 200000}), Error::ok);
  // Compares the bytes instead of calling same_value, which calls itself once per level and could
  // exhaust the stack at this depth.
  EXPECT_EQ(ValueCodec::encode(deep), data);
}

TEST(ValueCodecBinary, RefusesInputOverTheSizeLimit) {
  const Bytes encoded = ValueCodec::encode(sample_checkpoint());
  Value out;
  // The limit is inclusive: input of exactly max_bytes is accepted, one byte more is not. The same
  // bytes are used for both calls, so only the limit decides.
  EXPECT_EQ(ValueCodec::decode(encoded, out, {.max_bytes = encoded.size() - 1}), Error::too_large);
  EXPECT_EQ(ValueCodec::decode(encoded, out, {.max_bytes = encoded.size()}), Error::ok);
}

// ---------------------------------------------------------------- JSON

TEST(ValueCodecJson, KeepsIntegersApartFromRealsAndKeyOrder) {
  Value value;
  ASSERT_EQ(ValueCodec::parse_json(R"({"z": 3, "a": 3.0, "имя": "Торман", "list": [1, -2.5, null, true]})", value),
            Error::ok);
  EXPECT_TRUE(value["z"].is_number_integer());
  EXPECT_TRUE(value["a"].is_number_float());
  EXPECT_EQ(value.begin().key(), "z");
  EXPECT_EQ(ValueCodec::to_json(value), R"({"z":3,"a":3.0,"имя":"Торман","list":[1,-2.5,null,true]})");

  Value again;
  ASSERT_EQ(ValueCodec::parse_json(ValueCodec::to_json_pretty(value), again), Error::ok);
  EXPECT_TRUE(same_value(again, value));
  // Pins the two-space indent and the space after the colon, and shows that 3.0 stays a real in
  // this form too.
  EXPECT_NE(ValueCodec::to_json_pretty(value).find("\n  \"a\": 3.0"), std::string::npos);
}

TEST(ValueCodecJson, WritesInvalidUtf8AsReplacementCharacters) {
  // A pair that begins with text makes this a dictionary with one entry, so a key and a value are
  // both tested.
  const Value value = {{"k\xff", "a\xc3(z"}};
  EXPECT_EQ(ValueCodec::to_json(value), "{\"k\xef\xbf\xbd\":\"a\xef\xbf\xbd(z\"}");
}

TEST(ValueCodecJson, RefusesMalformedText) {
  // The last entry states its length of 1, because a zero byte would otherwise end the text and
  // repeat the empty case. 1e400 is well-formed but too large for a double.
  const std::string_view malformed[] = {
      "",          "   ",         "{",         "[1,]",          "nul",           "{\"a\":1} x", "{'a':1}",
      "[1] // c",  "NaN",         "1e400",     "\"\xff\"",      "\"a\xc3(\"",    "[\"\\u12\"]", "{\"a\" 1}",
      "\"open",    "[1 2]",       "]",         "}{",            std::string_view("\0", 1),
  };
  for (const auto text : malformed) {
    SCOPED_TRACE(text);
    Value out = "untouched";
    EXPECT_EQ(ValueCodec::parse_json(text, out), Error::invalid_data);
    EXPECT_EQ(out, "untouched");
  }
}

TEST(ValueCodecJson, RefusesNestingBeyondTheDepthLimit) {
  const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  Value out;
  // 64 levels are the default limit here as well, counted with the innermost empty array.
  EXPECT_EQ(ValueCodec::parse_json(nested(64), out), Error::ok);
  EXPECT_EQ(ValueCodec::parse_json(nested(65), out), Error::too_large);
  EXPECT_EQ(ValueCodec::parse_json(std::string(100000, '['), out), Error::too_large);
  // A second opening brace is already a syntax error, yet too_large is expected, so the depth has
  // to be judged apart from the grammar.
  EXPECT_EQ(ValueCodec::parse_json(std::string(100000, '{'), out), Error::too_large);
  EXPECT_EQ(ValueCodec::parse_json(R"({"a":{"b":1}})", out, {.max_depth = 1}), Error::too_large);

  // Brackets inside strings, escaped quotes included, are text.
  const std::string inside = "[\"\\\"" + std::string(100, '[') + "\\\\\", \"" + std::string(100, '{') + "\"]";
  // The first string starts with an escaped quote and ends with an escaped backslash, so the quote
  // after that backslash really closes it. Misreading either one would count the 100 brackets as
  // nesting and exceed the limit of 64.
  ASSERT_EQ(ValueCodec::parse_json(inside, out), Error::ok);
  EXPECT_EQ(out.size(), 2u);
}

TEST(ValueCodecJson, RefusesTextOverTheSizeLimit) {
  Value out;
  // The text is 13 characters long, so a limit of 12 refuses it and 13 just lets it through.
  EXPECT_EQ(ValueCodec::parse_json("[1,2,3,4,5,6]", out, {.max_bytes = 12}), Error::too_large);
  EXPECT_EQ(ValueCodec::parse_json("[1,2,3,4,5,6]", out, {.max_bytes = 13}), Error::ok);
  std::string big(8 * 1024 * 1024 + 2, 'a');  // a JSON string of 8 MiB
  big.front() = big.back() = '"';
  // The text is valid JSON, and its two quotes take it 2 bytes past 8 MiB, so the default size
  // limit alone refuses it.
  EXPECT_EQ(ValueCodec::parse_json(big, out), Error::too_large);
}

}  // namespace
}  // namespace velkor
