/*
 * Runs name review through a live server: nicks arrive in the hello, reports as client requests,
 * and the results are read from the server's state or the client's answers. The restart test
 * reports once with success, once too early, then crashes the server and looks for the single
 * stored ticket.
 */
#include <gtest/gtest.h>

#include "live_rig.h"
#include "server/name_review.h"

namespace velkor {
namespace {

using test::answered;
using test::last_of;
using test::LiveRig;
using test::request;
using test::TestClient;

TEST(NameReviewServer, ARefusedHelloNickBecomesTheWanderer) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.sign_in(LiveRig::hello(TestClient::token('a'), "Админ"));
  rig.sign_in(LiveRig::hello(TestClient::token('b'), "Astra"));
  EXPECT_EQ(rig.server->state().accounts.at(TestClient::key_of('a')).nick, "Странник");
  EXPECT_EQ(rig.server->state().accounts.at(TestClient::key_of('b')).nick, "Astra");
}

TEST(NameReviewServer, AReportIsAnsweredAndKeptAcrossARestart) {
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  TestClient& reporter = rig.sign_in(LiveRig::hello(TestClient::token('a'), "Жалобщик"));
  rig.sign_in(LiveRig::hello(TestClient::token('b'), "Грубиян"));
  // The name is in lower case while the account has a capital, so the target is found by its
  // folded form.
  const Value complaint = request("report_name", Value{{"kind", "player"}, {"name", "грубиян"}, {"ref", "r1"}});
  ASSERT_TRUE(answered(rig, reporter, complaint, "review_reply"));
  EXPECT_EQ(*last_of(reporter, "review_reply"), (Value{{"type", "review_reply"}, {"message", ""}, {"ref", "r1"}}));
  // Sent again at once, it is refused and must leave no second ticket.
  ASSERT_TRUE(answered(rig, reporter, complaint, "review_reply"));
  EXPECT_EQ(get_string(*last_of(reporter, "review_reply"), "message", ""), NameReview::TEXT_TOO_SOON);
  rig.pump_frames(3);

  rig.crash();
  ASSERT_EQ(rig.start(), Error::ok);
  // Taken after the restart, since the state of the crashed server is gone.
  const Value& reviews = rig.server->state().reviews;
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(get_string(reviews.begin().value(), "target", ""), TestClient::key_of('b'));
  EXPECT_EQ(get_string(reviews.begin().value(), "reporter", ""), TestClient::key_of('a'));
}

}  // namespace
}  // namespace velkor
