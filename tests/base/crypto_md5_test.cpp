/*
 * Compares MD5 hex digests with published values, and checks that input holding a NUL and a high
 * byte still gives 32 digits.
 */
#include <gtest/gtest.h>

#include "base/crypto.h"

namespace velkor {
namespace {

// RFC 1321's test suite.
TEST(CryptoMd5, MatchesPublishedVectors) {
  EXPECT_EQ(Crypto::md5_hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Crypto::md5_hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Crypto::md5_hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  const std::string bytes("\x00\xff", 2);
  EXPECT_EQ(Crypto::md5_hex(bytes).size(), 32u);
}

}  // namespace
}  // namespace velkor
