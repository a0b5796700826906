// The skill card: its states and signals, the lock, right presses, the
// rectangles of its faces and its buy button's drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/signal_spy.h"
#include "kit/skill_card.h"
#include "painted_fixture.h"
#include "run/game_session.h"

namespace velkor {
namespace {

using engine::DrawKind;
using engine::MouseButton;
using engine::Rect2;
using engine::Vec2;

// Built by hand so that edits to the catalogue's texts and numbers do not reach these tests. The
// cost is not part of it and goes to configure() instead.
SkillRecord ember() {
  SkillRecord r;
  r.id = "fire_ember";
  r.name = "Искра";
  r.school = "fire";
  r.rarity = 2;
  r.type = "active";
  r.cooldown = 3.0;
  r.desc = "Наносит 30 урона в сек.";
  return r;
}

// Puts real cards on screen and observes them through their signals, the names of their children
// and the audio log.
class SkillCardTest : public PaintedFixture {
 protected:
  SkillCard* card(Vec2 size = Vec2(222, 372)) { return put(std::make_unique<SkillCard>(), Rect2(Vec2(), size)); }
  // Balance, replacement flag and slot number are set before configure(), which builds the face.
  // One frame then runs before the card is handed out.
  SkillCard* offer(std::string reason, int64_t cost = 3, int64_t balance = 10, bool can_replace = false) {
    SkillCard* made = card();
    made->shop_balance = balance;
    made->can_replace = can_replace;
    made->slot_number = 2;
    made->configure(ember(), 1, "shop", cost, 0, std::move(reason));
    app.step();
    return made;
  }
  static Rect2 rect_of(const SkillCard& owner, std::string_view name) {
    const auto* node = owner.find_child_as<engine::Control>(name);
    // A missing child gives an empty rectangle, so the comparison fails with a readable message
    // instead of reading through null. Positions are relative to the card.
    return node == nullptr ? Rect2() : Rect2(node->position(), node->size());
  }
  // Counts over the whole log, so a test that needs the clicks of one step clears the log first.
  int clicks() const { return static_cast<int>(std::count(audio->log->begin(), audio->log->end(), "click")); }
};

TEST_F(SkillCardTest, TheBuyActionFollowsTheReasonTable) {
  struct Case {
    std::string reason;
    bool can_replace;
    bool listener;
    int buys, replaces, details, clicks;
  };
  // A purchase and the fallback to details each sound one click, a replacement sounds none, and a
  // refused press is silent and sends no signal.
  const Case cases[] = {
      {"", false, false, 1, 0, 0, 1},
      {"НЕТ СЛОТА", true, true, 0, 1, 0, 0},
      {"НЕТ СЛОТА", true, false, 0, 0, 1, 1},
      {"НЕТ СЛОТА", false, true, 0, 0, 0, 0},
      {"ПРОДАНО", false, false, 0, 0, 0, 0},
      {"НЕ ХВАТАЕТ ЗОЛОТА", false, false, 0, 0, 0, 0},
      {"УЖЕ ИЗУЧЕНО", false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    audio->log->clear();
    SkillCard* shop = offer(c.reason, 3, 10, c.can_replace);
    int buys = 0, replaces = 0, details = 0;
    shop->buy_requested.connect([&] { ++buys; });
    shop->details_requested.connect([&] { ++details; });
    // Being connected is itself the input here: with the same reason and flag, a listener gets the
    // replacement, and without one the details open.
    if (c.listener) shop->replace_requested.connect([&] { ++replaces; });
    shop->request_buy();
    EXPECT_EQ(buys, c.buys) << c.reason;
    EXPECT_EQ(replaces, c.replaces) << c.reason;
    EXPECT_EQ(details, c.details) << c.reason;
    EXPECT_EQ(clicks(), c.clicks) << c.reason;
    // The card is released in the next frame, so the step below clears it away before the next
    // case puts its own card in the same place.
    shop->queue_free();
    app.step();
  }
}

TEST_F(SkillCardTest, TheLockDisablesBuyingWhateverTheReasonAndSurvivesConfigure) {
  SkillCard* shop = offer("");
  auto* buy = shop->find_child_as<engine::Button>("Buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_FALSE(buy->is_disabled());
  int buys = 0;
  shop->buy_requested.connect([&] { ++buys; });
  shop->set_buy_locked(true);
  EXPECT_TRUE(buy->is_disabled());
  shop->request_buy();
  EXPECT_EQ(buys, 0);
  shop->configure(ember(), 1, "shop", 3);
  // configure() builds a new button, so the old pointer must not be used again.
  buy = shop->find_child_as<engine::Button>("Buy");
  EXPECT_TRUE(buy->is_disabled()) << "the new button keeps the lock";
  shop->set_buy_locked(false);
  EXPECT_FALSE(buy->is_disabled());
  shop->request_buy();
  // Still 1: the attempt made under the lock was dropped, not kept for later.
  EXPECT_EQ(buys, 1);
}

TEST_F(SkillCardTest, RightPressesActAsAFacePressOnlyInTheShop) {
  SkillCard* shop = offer("");
  int details = 0;
  shop->details_requested.connect([&] { ++details; });
  bool consumed = false;
  // Connected from outside, the handler sees the event after the card has dealt with it. The flag
  // gathers press and release, so one handled event is enough.
  shop->gui_input.connect([&](engine::InputEvent& event) { consumed = consumed || event.is_handled(); });
  driver.click(Vec2(100, 200), MouseButton::right);
  EXPECT_EQ(details, 1);
  EXPECT_TRUE(consumed);

  // Starts at x = 300, clear of the 222 px shop card, so the clicks at x = 350 can reach this card
  // alone.
  SkillCard* owned = put(std::make_unique<SkillCard>(), Rect2(Vec2(300, 0), Vec2(108, 96)));
  owned->configure(ember(), 2, "owned");
  app.step();
  int presses = 0;
  owned->pressed.connect([&] { ++presses; });
  int buys = 0;
  owned->buy_requested.connect([&] { ++buys; });
  owned->request_buy();
  EXPECT_EQ(buys, 0);
  bool seen_unhandled = false;
  owned->gui_input.connect([&](engine::InputEvent& event) {
    // Looks at the press only; the release that follows must not overwrite the result.
    if (event.is_button_press(MouseButton::right)) seen_unhandled = !event.is_handled();
  });
  // Leaves out the sounds of the shop card, so the counts below belong to the owned card.
  audio->log->clear();
  driver.click(Vec2(350, 50), MouseButton::right);
  EXPECT_TRUE(seen_unhandled) << "an owned card lets right presses through";
  EXPECT_EQ(clicks(), 0);
  driver.click(Vec2(350, 50));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks(), 1);
}

TEST_F(SkillCardTest, OutcomeLinesAndCaptions) {
  // A balance equal to the cost is enough: the offer stays buyable and 0 coins remain.
  SkillCard* even = offer("", 5, 5);
  EXPECT_EQ(even->find_child_as<engine::Label>("Outcome")->text(),
            std::string("Останется ").append(GameSession::coins(0)));
  // Cost and reason disagree on purpose. 3 - 10 is negative, and the text must show 0 instead.
  SkillCard* short_of = offer("НЕ ХВАТАЕТ ЗОЛОТА", 3, 10);
  EXPECT_EQ(short_of->find_child_as<engine::Label>("Outcome")->text(),
            std::string("Не хватает ").append(GameSession::coins(0)).append(" монет"));
  SkillCard* learnt = offer("УЖЕ ИЗУЧЕНО");
  EXPECT_EQ(learnt->state().caption(), "Уже Изучено");
  EXPECT_FALSE(learnt->state().shows_price());
}

TEST_F(SkillCardTest, ThePlainFaceAt222By372) {
  SkillCard* shop = offer("");
  EXPECT_FALSE(shop->split_face());
  // The same numbers as in the layout test, now read from the nodes. They also show that positions
  // are rounded and sizes rounded down on the way there.
  EXPECT_EQ(rect_of(*shop, "Illustration"), Rect2(4, 4, 214, 152));
  const Rect2 effect = rect_of(*shop, "Effect");
  EXPECT_EQ(effect.position.y, 212);
  EXPECT_EQ(effect.size, Vec2(192, 67));
  EXPECT_EQ(rect_of(*shop, "PurchaseArea"), Rect2(12, 313, 198, 47));
  EXPECT_EQ(rect_of(*shop, "Details"), Rect2(179, 11, 30, 30));
  EXPECT_EQ(rect_of(*shop, "Inlay"), Rect2(0, 0, 222, 372));
  // Drawing order: the frame layer covers everything added before it.
  EXPECT_EQ(shop->child(shop->child_count() - 1)->name(), "Inlay");
}

TEST_F(SkillCardTest, TheOwnedFaceLeavesRoomForTheFirstMoveFlag) {
  SkillCard* owned = card(Vec2(108, 96));
  owned->temper = 12;
  owned->configure(ember(), 1, "owned");
  auto flag = std::make_unique<engine::Control>();
  flag->set_name("FirstFlag");
  // The flag is found by its name, and the card gives way to it although it was added after
  // configure().
  owned->add_child(std::move(flag));
  // The height goes to 97 and back because setting the present size again would change nothing.
  // The changes make the card lay out its face with the flag in place.
  owned->set_size(Vec2(108, 97));
  owned->set_size(Vec2(108, 96));
  app.step();
  const Rect2 stars = rect_of(*owned, "Stars");
  // One star with a temper of 12 is 16 + 2 + 17 + 18 = 53 wide. Taking the flag's 24 and a margin
  // of 7 as well puts the left edge at 24.
  EXPECT_EQ(stars.position.x, 108 - 53 - 24 - 7) << "16 + 2, + 17 + 2 x 9 for the temper, 24 for the flag";
  EXPECT_EQ(stars.size.x, 53);
  EXPECT_EQ(rect_of(*owned, "Count"), Rect2(5, 61, 98, 30));
  EXPECT_EQ(owned->find_child_as<engine::Label>("Count")->text(), "Улучшение");
  EXPECT_EQ(owned->find_child_as<engine::Label>("Stars")->text(), "★ +12");
}

TEST_F(SkillCardTest, TheBuyButtonDrawsItsCoinAndHotkeyBox) {
  SkillCard* shop = offer("");
  auto* buy = shop->find_child_as<SkillCard::BuyButton>("Buy");
  ASSERT_NE(buy, nullptr);
  const auto& list = paint(*buy);
  std::vector<double> radii;
  for (const auto* disc : list.of_kind(DrawKind::circle)) radii.push_back(disc->radius);
  // Drawn from the largest to the smallest, so that each disc of the coin lies on top of the one
  // before. The radii are compared exactly, in drawing order.
  EXPECT_EQ(radii, (std::vector<double>{10, 8.6, 6.6}));
  // 20 is the starting size for widths below 233 and the caption may shrink from there to fit,
  // hence an upper limit and not an equality.
  EXPECT_LE(buy->caption_size(), 20) << "a 198 px button starts at 20";

  shop->set_buy_locked(true);
  // The three discs of the coin stand for the price: the lock stops the purchase but does not hide
  // what it costs.
  EXPECT_TRUE(paint(*buy).of_kind(DrawKind::circle).size() == 3u) << "the price stays";
  EXPECT_EQ(shop->state().hotkey(2), 0) << "no digit while locked";
}

TEST_F(SkillCardTest, ThePlanBookmarkSitsAt68PercentAndNamesTheCopies) {
  SkillCard* shop = card();
  // Set before configure() so that the bookmark is there when the face is built.
  shop->in_plan = true;
  // The last argument is the number of copies already owned; 1 brings the second half of the
  // caption.
  shop->configure(ember(), 1, "shop", 3, 1);
  app.step();
  // 0.68 * 222 is 150.96, which rounds to 151.
  EXPECT_EQ(rect_of(*shop, "PlanBookmark"), Rect2(151, 0, 30, 46));
  EXPECT_EQ(shop->plan_caption(), "Из вашего плана  ·  Уже есть");
  EXPECT_EQ(shop->tooltip_text(), "Из вашего плана  ·  Уже есть");
}

}  // namespace
}  // namespace velkor
