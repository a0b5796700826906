/*
 * Checks hashing, keyed hashing, random bytes, comparison and hex conversion. Digests and MACs are
 * compared with fixed expected values through both the hex-returning call and the byte-span call,
 * so the two forms cannot drift apart. Random output has no expected value, so its size, alphabet
 * and lack of repeats are tested instead.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/crypto.h"

namespace velkor {
namespace {

std::string repeated(char c, size_t count) { return std::string(count, c); }

struct DigestCase {
  std::string input;
  std::string hex;
};

TEST(CryptoSha256, MatchesPublishedVectors) {
  const DigestCase cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Crypto::sha256_hex(c.input), c.hex);
    EXPECT_EQ(Crypto::to_hex(Crypto::sha256(as_bytes(c.input))), c.hex);
  }
}

// The name labels a failure, because keys here may hold unprintable bytes.
struct MacCase {
  const char* name;
  std::string key;
  std::string data;
  std::string hex;
};

TEST(CryptoHmac, MatchesPublishedVectors) {
  // SHA-256 works on 64-byte blocks, and HMAC hashes a longer key before using it. The 131-byte
  // keys reach that branch, while the short and empty ones are padded instead.
  const MacCase cases[] = {
      {"case 1", repeated('\x0b', 20), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"case 2", "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"case 6: key longer than a block", repeated('\xaa', 131),
       "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"case 7: key and data longer than a block", repeated('\xaa', 131),
       "This is a test using a larger than block-size key and a larger than block-size data. The key "
       "needs to be hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
      {"empty key and data", "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Crypto::hmac_sha256_hex(c.key, c.data), c.hex);
    EXPECT_EQ(Crypto::to_hex(Crypto::hmac_sha256(as_bytes(c.key), as_bytes(c.data))), c.hex);
  }
}

TEST(CryptoRandom, DeliversTheRequestedAmountOfFreshBytes) {
  EXPECT_TRUE(Crypto::random_bytes(0).empty());
  EXPECT_EQ(Crypto::random_bytes(1000).size(), 1000u);

  std::set<std::string> drawn;
  for (int i = 0; i < 20; ++i) {
    const std::string hex = Crypto::random_hex(16);
    // The argument counts bytes, not digits: 16 bytes become 32 hex characters.
    ASSERT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
    drawn.insert(hex);
  }
  // A set drops duplicates, so 20 entries mean that no draw repeated. With 16 random bytes a
  // chance repeat is too unlikely to make the test flaky.
  EXPECT_EQ(drawn.size(), 20u);
}

TEST(CryptoCompare, EqualOnlyForSameLengthAndContent) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  // The differences sit at the last byte, at the first byte and in the length. Each prefix case
  // runs in both directions, so stopping at the end of the shorter text would be noticed whichever
  // side it is on.
  const Case cases[] = {
      {"", "", true},
      {"secret", "secret", true},
      {"secret", "secreT", false},
      {"Secret", "secret", false},
      {"secret", "secret2", false},
      {"secret2", "secret", false},
      {"", "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(Crypto::constant_time_equal(c.a, c.b), c.equal);
    EXPECT_EQ(Crypto::constant_time_equal(as_bytes(c.a), as_bytes(c.b)), c.equal);
  }
}

TEST(CryptoHex, RoundTripsEveryByteValue) {
  // Byte i holds the value i, so the text must start with 00 01 02 03 and end with fe ff.
  Bytes all(256);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
  const std::string hex = Crypto::to_hex(all);
  EXPECT_EQ(hex.substr(0, 8), "00010203");
  EXPECT_EQ(hex.substr(hex.size() - 4), "feff");

  Bytes back;
  ASSERT_EQ(Crypto::from_hex(hex, back), Error::ok);
  EXPECT_EQ(back, all);
}

TEST(CryptoHex, ReadsEitherCaseAndRefusesMalformedText) {
  Bytes out;
  ASSERT_EQ(Crypto::from_hex("ABcd0F", out), Error::ok);
  EXPECT_EQ(out, (Bytes{0xab, 0xcd, 0x0f}));
  // Empty text is valid and must clear the three bytes left by the call before.
  ASSERT_EQ(Crypto::from_hex("", out), Error::ok);
  EXPECT_TRUE(out.empty());

  const Bytes kept{1, 2, 3};
  // Odd lengths such as "abc" fail for want of a second digit. " 0", "0x12" and the "1" with a NUL
  // have even lengths, so only a check of every character refuses them.
  const std::string_view malformed[] = {"abc", "0g", "zz", " 0", "0x12", "12\n", std::string_view("1\0", 2)};
  for (std::string_view bad : malformed) {
    SCOPED_TRACE(bad);
    // Refilled for each case, so that a refused call which touched the output shows up in that
    // very case.
    out = kept;
    EXPECT_EQ(Crypto::from_hex(bad, out), Error::invalid_data);
    EXPECT_EQ(out, kept);
  }
}

}  // namespace
}  // namespace velkor
