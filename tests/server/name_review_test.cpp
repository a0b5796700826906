/*
 * Tests name review without a server: first the check of a name by itself, then reports against a
 * small account book. Time is passed in as plain seconds, so waits, daily limits and expiry are
 * tested without a clock. A report returns an empty text when it is accepted and the reason when
 * it is refused; accepted ones become the pending tickets that prune and restore work on.
 */
#include <gtest/gtest.h>

#include "server/account_book.h"
#include "server/name_review.h"

namespace velkor {
namespace {

TEST(NameReview, AllowedFoldsSeparatorsLookAlikesAndYo) {
  struct Case {
    const char* name;
    bool allowed;
  };
  const Case cases[] = {
      {"Астра", true},
      {"Ёжик", true},
      {"Командир", true},
      {"admin", false},
      {"ADMIN42", false},
      {"adm1n", true},  // not followed by digits only: another name
      {"a.d-m_i n", false},
      {"аdmin", false},  // a Cyrillic "а"
      {"Администратор", false},
      {"модератор7", false},
      {"Поддержка", false},
      {"VELKOR", false},
      {"velkorfan", true},
      {"supporter", true},
      {"xуй", false},     // a Latin "x"
      {"Х.у.Й", false},
      {"суперхуёвый", false},  // "ё" read as "е"
      {"FuCk_you", false},
      {"sh-i-t", false},
      {"---", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NameReview::allowed(c.name), c.allowed);
  }
}

Value report(const char* kind, const char* name, const char* ref = "r") {
  Value msg = make_dict();
  msg["type"] = "report_name";
  msg["kind"] = kind;
  msg["name"] = name;
  msg["ref"] = ref;
  return msg;
}

class NameReportTest : public testing::Test {
 protected:
  NameReportTest() {
    // The first pair names its type, which lets the others be plain braces. The twins differ only
    // in case, so a report on either spelling matches both.
    for (const auto& [key, nick] : {std::pair{"me", "Репортёр"}, {"bad", "Грубиян"}, {"twin1", "Близнец"},
                                    {"twin2", "близнец"}, {"other", "Другой"}}) {
      AccountRecord account;
      account.nick = nick;
      accounts.put(key, account);
    }
    clans["C1"]["name"] = "Стая";
  }
  AccountBook accounts;
  Value clans = make_dict();
  NameReview review;
};

TEST_F(NameReportTest, EachRefusalHasItsText) {
  EXPECT_EQ(review.report("me", report("guild", "Грубиян"), accounts, clans, 1000.0), NameReview::TEXT_KIND);
  // Nothing but separators: no letters remain to search for.
  EXPECT_EQ(review.report("me", report("player", " . "), accounts, clans, 1000.0), NameReview::TEXT_SPELLING);
  EXPECT_EQ(review.report("me", report("player", "Никто"), accounts, clans, 1000.0), NameReview::TEXT_NO_TARGET);
  // The reporter's own nick, in another case, is answered as if nobody had it.
  EXPECT_EQ(review.report("me", report("player", "репортёр"), accounts, clans, 1000.0), NameReview::TEXT_NO_TARGET);
  EXPECT_EQ(review.report("me", report("player", "Близнец"), accounts, clans, 1000.0), NameReview::TEXT_AMBIGUOUS);
  // Accepted at the same second as the five refusals before it, so a refused report does not start
  // the wait.
  EXPECT_EQ(review.report("me", report("player", "грубиян"), accounts, clans, 1000.0), "");
  EXPECT_EQ(review.report("me", report("clan", "Стая"), accounts, clans, 1003.0), NameReview::TEXT_TOO_SOON);
  // Three seconds after the accepted report was too soon, but after four the wait is over and the
  // next check, for a repeated target, answers.
  EXPECT_EQ(review.report("me", report("player", "Грубиян"), accounts, clans, 1004.0), NameReview::TEXT_DUPLICATE);
  EXPECT_EQ(review.report("me", report("clan", "стая"), accounts, clans, 1008.0), "");
  // Same target and same second as other reports, but another reporter: both the wait and the
  // duplicate check are kept per reporter.
  EXPECT_EQ(review.report("other", report("player", "Грубиян"), accounts, clans, 1008.0), "");

  ASSERT_EQ(review.pending().size(), 3u);
  const Value& ticket = review.pending().begin().value();
  for (const char* field : {"kind", "name", "target", "reporter", "at", "ref"}) EXPECT_TRUE(ticket.contains(field));
}

TEST_F(NameReportTest, FiveADayAndTheListHasRoom) {
  for (int i = 0; i < 5; ++i) {
    std::string key = "target";
    key.append(std::to_string(i));
    AccountRecord account;
    account.nick = std::string("Цель").append(std::to_string(i));
    // Passed as a copy, because the nick is read again on the next line.
    accounts.put(key, account);
    EXPECT_EQ(review.report("me", report("player", account.nick.c_str()), accounts, clans, 10.0 * i), "");
  }
  // Five reports were accepted at 0 to 40 s, so the sixth is over the limit, though the last one
  // was 60 s ago. The next call comes one second more than a day after the first report and
  // passes.
  EXPECT_EQ(review.report("me", report("player", "Грубиян"), accounts, clans, 100.0), NameReview::TEXT_DAILY);
  EXPECT_EQ(review.report("me", report("player", "Грубиян"), accounts, clans, 86400.0 + 1.0), "");

  Value full = make_dict();
  for (std::size_t i = 0; i < NameReview::MAX_PENDING; ++i) {
    full[std::string("t").append(std::to_string(i))] = Value{{"kind", "player"}, {"target", "x"}, {"reporter", "r"}, {"at", 1.0}};
  }
  // Replaces the pending list with one at its limit. Its tickets name another target and reporter,
  // so the refusal comes from the size and not from a duplicate.
  review.restore(full);
  EXPECT_EQ(review.report("me", report("player", "Грубиян"), accounts, clans, 1000.0), NameReview::TEXT_FULL);
}

TEST_F(NameReportTest, PruneRemovesReportsThirtyDaysOld) {
  ASSERT_EQ(review.report("me", report("player", "Грубиян"), accounts, clans, 0.0), "");
  // Reported 100 s later, which clears the wait between reports and gives the two tickets
  // different ages.
  ASSERT_EQ(review.report("me", report("player", "Другой"), accounts, clans, 100.0), "");
  EXPECT_FALSE(review.prune(NameReview::RETENTION - 1.0));
  // The first ticket is now exactly as old as the limit and goes, so the limit itself counts as
  // expired. The second is 100 s younger and stays. The result tells whether anything was removed.
  EXPECT_TRUE(review.prune(NameReview::RETENTION));
  ASSERT_EQ(review.pending().size(), 1u);
  EXPECT_EQ(get_string(review.pending().begin().value(), "target", ""), "other");
}

TEST_F(NameReportTest, RestoreKeepsOnlyWellFormedTickets) {
  Value saved = make_dict();
  saved["good"] = Value{{"kind", "player"}, {"target", "bad"}, {"reporter", "me"}, {"at", 5.0}};
  // Without its time a ticket could never be aged, so it is dropped, as is the bare number below.
  saved["no_at"] = Value{{"kind", "player"}, {"target", "bad"}, {"reporter", "me"}};
  saved["not_a_ticket"] = 7;
  review.restore(saved);
  EXPECT_EQ(review.pending().size(), 1u);
  EXPECT_TRUE(review.pending().contains("good"));
}

}  // namespace
}  // namespace velkor
