/*
 * Checks the rules for mail addresses and for the codes mailed to them: which addresses are
 * accepted, how they are digested and masked, how long a code lives and how often one may be
 * requested. Times are passed in as plain seconds, so expiry and daily limits need no waiting. The
 * fixture gives MailCodes a comparison that counts its calls, which lets a test see that codes are
 * compared through it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/crypto.h"
#include "core/utf8.h"
#include "server/mail_address.h"
#include "server/mail_codes.h"

namespace velkor {
namespace {

TEST(MailAddress, NormalisesOrRefusesAddresses) {
  struct Case {
    const char* raw;
    const char* normalised;  // nullptr: refused
  };
  // These strings sit on both sides of the limits: 64 characters pass in the local part and 65 do
  // not, 63 pass in a host label and 64 do not. The table below borrows their buffers through
  // c_str, so they must outlive it.
  const std::string long_local = std::string(65, 'a') + "@mail.ru";
  const std::string longest_local = std::string(64, 'a') + "@mail.ru";
  // 255 characters in all, and its 250-character label also breaks the label limit.
  const std::string too_long = "a@" + std::string(250, 'b') + ".ru";
  const std::string longest_label = "a@" + std::string(63, 'b') + ".ru";
  const std::string long_label = "a@" + std::string(64, 'b') + ".ru";
  const Case cases[] = {
      {"  Ivan.Petrov@Mail.RU \t", "ivan.petrov@mail.ru"},
      {"Ёлка@Почта.рф", "ёлка@почта.рф"},
      {"ivan@mail", nullptr},
      {"ivan@@mail.ru", nullptr},
      {"iv@an@mail.ru", nullptr},
      {"@mail.ru", nullptr},
      {"ivan@.ru", nullptr},
      {"ivan@mail.", nullptr},
      {"iv an@mail.ru", nullptr},
      {"ivan@mail.ru\r\nBcc: x@y.z", nullptr},
      {"", nullptr},
      {longest_local.c_str(), longest_local.c_str()},
      {long_local.c_str(), nullptr},
      {too_long.c_str(), nullptr},
      // A dot-atom local part and a host of labels: nothing that names a
      // second recipient or breaks the header the relay writes it into.
      {"a!#$%&'*+-/=?^_`{|}~z@x.y", "a!#$%&'*+-/=?^_`{|}~z@x.y"},
      {"User+Tag@Sub-Domain.Example.com", "user+tag@sub-domain.example.com"},
      {longest_label.c_str(), longest_label.c_str()},
      {long_label.c_str(), nullptr},
      {"a,b@x.y", nullptr},
      {"a;b@x.y", nullptr},
      {"\"a b\"@x.y", nullptr},
      {"\"ab\"@x.y", nullptr},
      {"<a@x.y>", nullptr},
      {"a@x.y>", nullptr},
      {"a(b)@x.y", nullptr},
      {"a:b@x.y", nullptr},
      {"a\\b@x.y", nullptr},
      {"a[b]@x.y", nullptr},
      {".a@x.y", nullptr},
      {"a.@x.y", nullptr},
      {"a..b@x.y", nullptr},
      {"a@x..y", nullptr},
      {"a@-x.y", nullptr},
      {"a@x-.y", nullptr},
      {"a@x_y.z", nullptr},
      {"a@x,y.z", nullptr},
      {"a@[192.0.2.1]", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const auto got = MailAddress::normalise(c.raw);
    if (c.normalised == nullptr) {
      EXPECT_FALSE(got.has_value());
    } else {
      // Fatal, because the next line dereferences the optional.
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.normalised);
    }
  }
}

TEST(MailAddress, DigestIsPrefixedAndMaskHidesTheAddress) {
  // The digest covers the fixed prefix plus the normalised address. Accounts store this value, so
  // another prefix would stop them from being found by their address.
  EXPECT_EQ(MailAddress::digest("ivan@mail.ru"), Crypto::sha256_hex("velkor.mail.v1:ivan@mail.ru"));
  // The mask keeps the first letter of the local part, the first letter of the host and the last
  // label. The dots do not reveal the length: a two-letter name gets three as well, and a middle
  // label such as "сайт" vanishes.
  EXPECT_EQ(MailAddress::mask("ivan@mail.ru"), "i•••@m•••.ru");
  EXPECT_EQ(MailAddress::mask("ёж@почта.сайт.рф"), "ё•••@п•••.рф");
  const std::string long_label = "a@b." + std::string(200, 'c');
  // The limit counts characters, not bytes; the dots alone take several bytes each in UTF-8.
  EXPECT_EQ(Utf8::length(MailAddress::mask(long_label)), MailAddress::MAX_MASK);
}

class MailCodesTest : public testing::Test {
 protected:
  // The comparison captures this to reach the counter, which is declared before codes and
  // therefore initialised first.
  MailCodesTest()
      : codes([this](std::string_view a, std::string_view b) {
          ++comparisons;
          return Crypto::constant_time_equal(a, b);
        }) {}

  // Callers copy the code out of the returned reference at once and do not hold it across later
  // check or forget calls.
  const MailCodes::Pending& issue(double now, const std::string& who = "player") {
    const MailCodes::Pending* pending = codes.issue(who, {"send", "ivan@mail.ru", "d", "", {}, 0.0, 0}, now);
    EXPECT_NE(pending, nullptr);
    return *pending;
  }
  // Gives a well-formed code that is sure to differ, even when the random one is 000000.
  static std::string other_than(const std::string& code) { return code == "000000" ? "000001" : "000000"; }

  int comparisons = 0;
  MailCodes codes;
  MailCodes::Pending out;
};

TEST_F(MailCodesTest, CodesAreSixDigitsConsumedOnSuccessAndComparedInConstantTime) {
  const std::string code = issue(0.0).code;
  ASSERT_EQ(code.size(), 6u);
  EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }));
  // A wrong try leaves the code pending, so the right one still works a second later.
  EXPECT_EQ(codes.check("player", other_than(code), 1.0, out), MailCodes::Check::wrong);
  EXPECT_EQ(codes.check("player", code, 2.0, out), MailCodes::Check::ok);
  EXPECT_EQ(out.address, "ivan@mail.ru");
  // One comparison for the wrong try and one for the right try.
  EXPECT_EQ(comparisons, 2);
  EXPECT_EQ(codes.check("player", code, 3.0, out), MailCodes::Check::stale);  // consumed
  EXPECT_EQ(codes.check("stranger", code, 3.0, out), MailCodes::Check::stale);
}

TEST_F(MailCodesTest, TheSixthTryAndAnExpiredCodeNeedANewCode) {
  struct Case {
    const char* name;
    int wrong_tries;
    double typed_at;
    MailCodes::Check expected;
  };
  // Five tries are allowed: after four wrong ones the right code passes, after five it is stale
  // although correct. The lifetime excludes its end, so 599 seconds pass and 600 do not.
  const Case cases[] = {
      {"right at the fifth try", 4, 10.0, MailCodes::Check::ok},
      {"the sixth try", 5, 10.0, MailCodes::Check::stale},
      {"just before ten minutes", 0, 599.0, MailCodes::Check::ok},
      {"at ten minutes", 0, 600.0, MailCodes::Check::stale},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string code = issue(0.0).code;
    for (int i = 0; i < c.wrong_tries; ++i) {
      EXPECT_EQ(codes.check("player", other_than(code), 1.0, out), MailCodes::Check::wrong);
    }
    EXPECT_EQ(codes.check("player", code, c.typed_at, out), c.expected);
    // Clears what a stale row leaves behind, so the next row starts with no pending code.
    codes.forget("player");
  }
}

TEST_F(MailCodesTest, MailsToOneAddressAreLimitedPerMinuteAndPerDay) {
  EXPECT_TRUE(codes.allow("addr", "player", false, 0.0));
  EXPECT_FALSE(codes.allow("addr", "player", false, 59.0));  // one per minute
  EXPECT_TRUE(codes.allow("other", "player", false, 59.0));
  // 60 is one minute after the accepted mail at 0 but one second after the refused try at 59, so a
  // refusal does not restart the minute. The loop brings the address to five mails.
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(codes.allow("addr", "player", false, 60.0 * i));
  EXPECT_FALSE(codes.allow("addr", "player", false, 3600.0));  // the sixth of the day
  // The mail at 0 is now more than a day old and no longer counts.
  EXPECT_TRUE(codes.allow("addr", "player", false, 86400.0 + 1.0));
}

TEST_F(MailCodesTest, AMailLessSocketAsksAtMostThreeTimesInTenMinutes) {
  // Different addresses keep the one-minute address limit out of play, so the fourth refusal comes
  // from the visitor's own limit. The flag switches that limit on: in the test above, with false,
  // one player asks six times within 240 seconds.
  EXPECT_TRUE(codes.allow("a", "visitor", true, 0.0));
  EXPECT_TRUE(codes.allow("b", "visitor", true, 1.0));
  EXPECT_TRUE(codes.allow("c", "visitor", true, 2.0));
  EXPECT_FALSE(codes.allow("d", "visitor", true, 3.0));
  // The refusal just before did not use up the address "d" for others.
  EXPECT_TRUE(codes.allow("d", "another visitor", true, 3.0));
  // The request at 0.0 has left the ten-minute window, while those at 1.0 and 2.0 are still inside
  // it.
  EXPECT_TRUE(codes.allow("d", "visitor", true, 600.5));
}

}  // namespace
}  // namespace velkor
