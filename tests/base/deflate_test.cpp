/*
 * Packs data into zlib streams and unpacks it under a caller-given output cap. Valid streams must
 * return the exact input; damaged, cut or extended ones are refused as invalid, and those that
 * outgrow the cap as too large. A refused call must leave the caller's output as it was, which the
 * tests show by filling it beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/crypto.h"
#include "base/deflate.h"

namespace velkor {
namespace {

Bytes sample_text(size_t repeats) {
  Bytes data;
  const std::string line = "Велькор: раунд 3, урон 12.5, щит 4; ";
  for (size_t i = 0; i < repeats; ++i) data.insert(data.end(), line.begin(), line.end());
  return data;
}

TEST(Deflate, RoundTripsAtEveryLevel) {
  const Bytes text = sample_text(2000);
  // Random bytes hardly compress, so this covers streams that come out no smaller than their
  // input.
  const Bytes noise = Crypto::random_bytes(100000);
  ASSERT_EQ(noise.size(), 100000u);
  for (const Bytes* data : {&text, &noise}) {
    // The last two lie outside 0 to 9 and must still yield a readable stream.
    for (const int level : {0, 1, 6, 9, -1, 42}) {
      SCOPED_TRACE(level);
      const Bytes packed = Deflate::compress(*data, level);
      ASSERT_FALSE(packed.empty());
      EXPECT_EQ(packed[0], 0x78);  // zlib header: DEFLATE with a 32 KiB window
      Bytes unpacked;
      // The cap equals the exact size, so each round trip also tests that boundary.
      ASSERT_EQ(Deflate::decompress(packed, data->size(), unpacked), Error::ok);
      EXPECT_EQ(unpacked, *data);
    }
  }
  EXPECT_LT(Deflate::compress(text).size(), text.size() / 10);
}

TEST(Deflate, EmptyInputMakesAValidStream) {
  const Bytes packed = Deflate::compress({});
  ASSERT_FALSE(packed.empty());
  // Filled beforehand to show that success replaces old content even when the result is empty.
  Bytes unpacked{1, 2, 3};
  ASSERT_EQ(Deflate::decompress(packed, 0, unpacked), Error::ok);
  EXPECT_TRUE(unpacked.empty());
}

TEST(Deflate, RefusesCorruptTruncatedOrExtendedInput) {
  const Bytes packed = Deflate::compress(sample_text(200));
  Bytes flipped_body = packed;
  flipped_body[flipped_body.size() / 2] ^= 0x5a;
  Bytes flipped_check(packed.begin(), packed.end() - 1);  // the check's last byte flipped
  flipped_check.push_back(static_cast<uint8_t>(packed.back() ^ 0x01));
  Bytes bad_header = packed;
  // The two header bytes, read as one big-endian number, must be a multiple of 31; changing the
  // lowest bit always breaks that.
  bad_header[1] ^= 0x01;
  Bytes trailing = packed;
  trailing.push_back(0x00);
  // Input must hold exactly one stream, so even a valid second one counts as invalid.
  Bytes two_streams = packed;
  two_streams.insert(two_streams.end(), packed.begin(), packed.end());

  struct Case {
    const char* name;
    Bytes data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"garbage", {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'}},
      {"changed byte in the body", flipped_body},
      {"changed check value", flipped_check},
      {"changed header", bad_header},
      {"trailing byte", trailing},
      {"two streams", two_streams},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out{7};
    EXPECT_EQ(Deflate::decompress(c.data, 1 << 20, out), Error::invalid_data);
    EXPECT_EQ(out, Bytes{7});
  }
  // Tries each proper prefix from 0 bytes up to one byte short, so a stream missing only the end
  // of its check value is refused too. The 1 MiB cap is far above the real size and cannot be the
  // cause.
  for (size_t length = 0; length < packed.size(); ++length) {
    Bytes out;
    ASSERT_EQ(Deflate::decompress(std::span(packed.data(), length), 1 << 20, out), Error::invalid_data) << length;
  }
}

TEST(Deflate, RefusesOutputOverTheCap) {
  // 64 MiB of zeros packs into about 64 KiB: a bomb for a 1 MiB cap.
  const Bytes bomb = Deflate::compress(Bytes(64 << 20, 0), 9);
  ASSERT_LT(bomb.size(), 100u << 10);
  Bytes out{7};
  // A separate error tells an oversized result from a damaged stream.
  EXPECT_EQ(Deflate::decompress(bomb, 1 << 20, out), Error::too_large);
  EXPECT_EQ(out, Bytes{7});

  // The cap itself is allowed; one byte less is not.
  const Bytes text = sample_text(100);
  const Bytes packed = Deflate::compress(text);
  EXPECT_EQ(Deflate::decompress(packed, text.size(), out), Error::ok);
  EXPECT_EQ(out, text);
  EXPECT_EQ(Deflate::decompress(packed, text.size() - 1, out), Error::too_large);
  // A cap of 0 means no output is allowed, not that the size is unlimited.
  EXPECT_EQ(Deflate::decompress(packed, 0, out), Error::too_large);
}

}  // namespace
}  // namespace velkor
