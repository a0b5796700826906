/*
 * Checks that one refused link yields a single reject, whether the reject frame or just the close
 * reaches the latch. The order of the on_reject and on_close calls is what matters here.
 */
#include "net/refusal_latch.h"

#include <gtest/gtest.h>

#include "net/protocol.h"

namespace velkor {
namespace {

TEST(RefusalLatch, RejectFrameThenItsCloseGiveOneReject) {
  RefusalLatch latch;
  const auto reject = latch.on_reject(Protocol::make_reject("busy", "Этот профиль уже подключён."));
  ASSERT_TRUE(reject.has_value());
  EXPECT_EQ((*reject)["code"], "busy");
  // The frame has already used up the reject, so neither its own close nor a repeated frame gives
  // a second one.
  EXPECT_FALSE(latch.on_close(4002, "Этот профиль уже подключён.").has_value());
  EXPECT_FALSE(latch.on_reject(Protocol::make_reject("busy", "again")).has_value());
  EXPECT_TRUE(latch.refused());
}

TEST(RefusalLatch, CloseWithoutTheFrameIsTheReject) {
  RefusalLatch latch;
  const auto reject = latch.on_close(4005, "Для игры подтвердите почту.");
  ASSERT_TRUE(reject.has_value());
  EXPECT_EQ(*reject, Protocol::make_reject("email", "Для игры подтвердите почту."));
  EXPECT_FALSE(latch.on_close(4005, "Для игры подтвердите почту.").has_value());
}

TEST(RefusalLatch, OtherStatusesAreALostLinkAndNewLinksStartClean) {
  RefusalLatch latch;
  EXPECT_FALSE(latch.on_close(1001, "Restart").has_value());
  EXPECT_FALSE(latch.refused());
  EXPECT_FALSE(latch.on_close(1000, "").has_value());
  EXPECT_FALSE(latch.refused());

  latch.on_reject(Protocol::make_reject("version", Protocol::text_update()));
  latch.reset();
  // Without the reset, the version reject above would still hold the latch and this close would
  // give nothing.
  EXPECT_TRUE(latch.on_close(1008, "").has_value());
}

}  // namespace
}  // namespace velkor
