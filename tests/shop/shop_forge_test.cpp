/*
 * Opens a real shop screen through ShopFixture, puts the player and the run into a chosen state,
 * calls the screen's own handlers and reads back what they left. The results show in `_popup`,
 * `_modal`, the toast, the run itself, the fakes' logs and `sent`, the list of verb and value
 * pairs. Offline the handlers change the run; opened with `open(true)` the card and guide commands
 * go into `sent`. Closing a sheet takes effect over a frame, so a `driver.step()` comes between a
 * close and the check or the next opening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "fakes/fake_sheet_sources.h"
#include "shop/fork_panel.h"
#include "shop/ports/path_dialog_port.h"
#include "shop/seal_market.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

// The shop's entries into the fork sheet, the forge pages and the guide,
// over a real run with the sheets' figures faked.
class ShopForgeTest : public ShopFixture {
 protected:

  // Gives the player an owned card of the first active school.
  std::string own(int star = 1, int branch = 0) {
    // The card goes straight into the build, with no price or slot check, so a test can own it
    // whatever the gold. `branch` is stored from star 3 on: own(3, 1) keeps branch 1, while own(1,
    // 2) would drop the 2. Two calls without a clear between them append the same id twice.
    BuildEntry entry;
    entry.id = GameDatabase::skills_for_school(game.active_schools.front()).front();
    entry.star = star;
    if (star >= 3) entry.branch = branch;
    player().build.push_back(entry);
    return entry.id;
  }
  engine::Label* heading() const {
    // Null stands for two cases, no open popup and a popup without a label of that name, so assert
    // on the pointer before reading its text.
    return screen->_popup.get() ? dynamic_cast<engine::Label*>(screen->_popup->find_child("Heading")) : nullptr;
  }
  std::vector<std::string> verbs() const {
    // Keeps the order of sending, so comparing the whole list checks the number and order of
    // messages as well as their content.
    std::vector<std::string> out;
    for (const auto& [verb, value] : sent) out.push_back(verb + " " + as_string(value, ""));
    return out;
  }

  // Must stay above `sheets`: members are built in declaration order, and the scope takes this
  // pointer. On destruction the scope ends first, while the fake is still held here.
  std::shared_ptr<FakeSheetSources> sources = std::make_shared<FakeSheetSources>();
  SheetSources::Scope sheets{sources};
};

TEST_F(ShopForgeTest, TheForkSheetOpensForAnOwnedCardAndImprovesIt) {
  ShopScreen& shop = open();
  const std::string id = own();
  player().gold = 5000;

  // An id missing from the build is turned away before any sheet is made.
  shop._show_fork("no_such_card");
  EXPECT_EQ(shop._popup.get(), nullptr);

  shop._show_fork(id);
  driver.step();
  ASSERT_TRUE(shop._fork_open());
  EXPECT_EQ(shop._popup->name(), "SkillFork");
  ASSERT_NE(heading(), nullptr);
  EXPECT_EQ(heading()->text(), "Развилка");
  EXPECT_EQ(shop._popup->z_index(), 135);
  EXPECT_EQ(shop._fork->skill_id, id);

  // The spy and the cleared log come after the sheet has opened, so the one signal and the one
  // sound below belong to the improvement alone.
  SignalSpy changed(shop.shop_changed);
  clear_log();
  shop._improve(id + ":0");
  EXPECT_EQ(GameSession::find_build_entry(player(), id)->star, 2);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(round_card->cards, std::vector<std::string>{id});
  EXPECT_EQ(sounds(), std::vector<std::string>{"merge -3 1"});
  // Improving leaves the sheet up, which the next step relies on: it needs an open sheet whose
  // card has gone.
  EXPECT_TRUE(shop._fork_open());

  // A card that left the build closes its sheet at the next sync.
  player().build.clear();
  shop._sync_fork();
  driver.step();
  EXPECT_FALSE(shop._fork_open());
}

TEST_F(ShopForgeTest, TheForkSheetRefusesSilentlyUnderEveryLock) {
  // Each row raises a single lock, so a failure names the lock that let the sheet through.
  struct Case {
    const char* name;
    bool ready;
    bool pending;
    bool overlay;
  };
  for (const Case& c : {Case{"ready", true, false, false}, Case{"pending", false, true, false},
                        Case{"overlay", false, false, true}}) {
    ShopScreen& shop = open();
    const std::string id = own();
    shop._ready_lock = c.ready;
    shop._pending_server = c.pending;
    // A plain child control is enough to count as an overlay.
    if (c.overlay) shop.add_child(std::make_unique<engine::Control>("Other"));
    shop._show_fork(id);
    EXPECT_EQ(shop._popup.get(), nullptr) << c.name;
    EXPECT_EQ(toast(), "") << c.name;
    // Both the screen and the card go before the next pass, since own() would otherwise add a
    // second copy of the same id.
    app.root().detach_child(shop);
    player().build.clear();
  }
}

TEST_F(ShopForgeTest, OnlineTheForkSendsItsVerbAndKeepsTheRunUntouched) {
  ShopScreen& shop = open(true);
  const std::string id = own();
  shop._show_fork(id);
  shop._improve(id + ":0");
  // The flag picks the verb: left out, the message is "improve", set to true it is "reforge". The
  // value after the verb is passed on as given.
  shop._improve(id + ":2", true);
  EXPECT_EQ(verbs(), (std::vector<std::string>{"improve " + id + ":0", "reforge " + id + ":2"}));
  // Sending does not raise the star locally; it stays at the 1 that own() gave.
  EXPECT_EQ(GameSession::find_build_entry(player(), id)->star, 1);
}

TEST_F(ShopForgeTest, TwoTemperPressesWithin300MsTemperOnce) {
  ShopScreen& shop = open(true);
  const std::string id = own(3, 1);
  player().gold = 50000;
  // Read once and reused for three presses. Online the presses leave the run as it was, so the
  // same ticket still carries the current rank.
  const TemperState state = game.temper_state(id);
  ASSERT_TRUE(state.available);
  shop._show_fork(id);
  shop._temper(state.value);
  driver.run_for(0.1);
  shop._temper(state.value);
  EXPECT_EQ(sent.size(), 1u);
  // Together with the 0.1 s before, this is 0.45 s after the accepted press and 0.35 s after the
  // ignored one, so the next press is outside 300 ms from either.
  driver.run_for(0.35);
  shop._temper(state.value);
  EXPECT_EQ(sent.size(), 2u);
  // A ticket of another rank is refused at once.
  driver.run_for(0.35);
  // The wait before this press rules out the time window, leaving the wrong rank as the reason
  // nothing is sent.
  shop._temper(id + ":" + std::to_string(state.rank + 1));
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(ShopForgeTest, TheSealToggleFollowsTheViewItWasOpenedFrom) {
  ShopScreen& shop = open();
  // Before the seal round the toggle only closes an open page.
  shop._toggle_seals();
  EXPECT_FALSE(shop._show_seals);
  EXPECT_FALSE(shop._simple->is_visible());

  // The first round in which the toggle opens the page; one round earlier, as the end of this test
  // shows, it can only close it.
  game.round = game.seal_round();
  // From the full layout the seal page opens in the large-card view...
  shop._toggle_seals();
  EXPECT_TRUE(shop._simple->is_visible());
  EXPECT_TRUE(shop._show_seals);
  // Remembers the layout the page was opened from. Closing reads it to decide between going back
  // to the full layout and staying with the large cards.
  EXPECT_TRUE(shop._seal_from_full);
  EXPECT_EQ(as_string(game.named("shop_forge_tab"), ""), "seals");
  EXPECT_NE(dynamic_cast<SealMarket*>(shop._seals.get()), nullptr);
  // ...and closing it returns there.
  shop._toggle_seals();
  EXPECT_FALSE(shop._simple->is_visible());
  EXPECT_FALSE(shop._show_seals);
  EXPECT_EQ(as_string(game.named("shop_forge_tab"), ""), "shop");

  // Opened in the large-card view, closing stays in it.
  shop._set_compact(true);
  shop._toggle_seals();
  EXPECT_TRUE(shop._show_seals);
  EXPECT_FALSE(shop._seal_from_full);
  shop._toggle_seals();
  EXPECT_FALSE(shop._show_seals);
  EXPECT_TRUE(shop._simple->is_visible());

  // Before the seal round an open page is closed.
  shop._toggle_seals();
  ASSERT_TRUE(shop._show_seals);
  // Turning the round back while the page is open reaches the case where the toggle must still
  // close what it would no longer open.
  game.round = game.seal_round() - 1;
  shop._toggle_seals();
  EXPECT_FALSE(shop._show_seals);
  EXPECT_TRUE(shop._simple->is_visible());
}

TEST_F(ShopForgeTest, TheGuideWhileReadyOffersNoCommandAndWhilePendingDoesNotOpen) {
  ShopScreen& shop = open(true);
  shop._pending_server = true;
  shop._open_guide("book", "fire");
  EXPECT_TRUE(guide->pages.empty());
  EXPECT_EQ(toast(), "Ждём ответ сервера");

  shop._pending_server = false;
  shop._ready_lock = true;
  shop._open_guide("detail", "ice", 2);
  ASSERT_NE(guide->shown, nullptr);
  EXPECT_EQ(guide->pages, std::vector<std::string>{"detail ice 2"});
  EXPECT_EQ(guide->shown->action_block_reason, "Снимите готовность, чтобы изменить сборку.");
  // The block reason is text for the page; the command itself must also be dropped by the shop, so
  // it is fired here despite the reason.
  guide->shown->action.emit("buy", "0");
  EXPECT_TRUE(sent.empty());
  // The old page is freed and a frame run, so that `shown` below can only be the new page.
  guide->shown->queue_free();
  driver.step();

  shop._ready_lock = false;
  shop._open_guide("combos");
  ASSERT_NE(guide->shown, nullptr);
  EXPECT_EQ(guide->shown->action_block_reason, "");
  EXPECT_EQ(guide->shown->suggested_recipe, shop._plan.id);
  guide->shown->action.emit("buy", "0");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, "buy");
}

TEST_F(ShopForgeTest, TheFirstMoveSheetChoosesAndClosesAndRefusesUnderTheLocks) {
  ShopScreen& shop = open();
  const std::string id = own();
  shop._ready_lock = true;
  shop._show_first_move();
  // The fill count shows that the refusal comes before the sheet's content is built.
  EXPECT_EQ(first_move->fills, 0);
  shop._ready_lock = false;

  shop._show_first_move();
  ASSERT_EQ(first_move->fills, 1);
  EXPECT_EQ(shop._popup->name(), "FirstMovePicker");
  auto* title = dynamic_cast<engine::Label*>(shop._popup->find_child("FirstMoveTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Первый ход");
  EXPECT_EQ(shop._popup->find_child("TavernClock"), nullptr);
  EXPECT_FALSE(first_move->share) << "help requests are off offline";

  // Choosing through the picker's callback does two things, storing the card as the first move and
  // closing the sheet; the frame lets the closing finish.
  first_move->choose(id);
  driver.step();
  EXPECT_EQ(player().first_move, id);
  EXPECT_EQ(shop._popup.get(), nullptr);
}

TEST_F(ShopForgeTest, OnlineTheFirstMoveTitleCarriesTheClock) {
  ShopScreen& shop = open(true);
  shop.update_online(9, false, false, false, 90);
  shop._show_first_move();
  auto* title = dynamic_cast<engine::Label*>(shop._popup->find_child("FirstMoveTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Первый ход    ·    9 с");
  // The label found before the update is read again, so the clock has to rewrite its text in
  // place, not rebuild the sheet.
  shop.update_online(8, false, false, false, 80);
  EXPECT_EQ(title->text(), "Первый ход    ·    8 с");
}

TEST_F(ShopForgeTest, TheBranchDialogOpenedWhileLockedIsAPreviewAndShowsTheClock) {
  ShopScreen& shop = open(true);
  // The second argument makes the difference here: with true the dialog opens as a preview, with
  // false further down it opens as a choice.
  shop.update_online(30, true, false, false, 300);
  shop._show_paths();
  shop._show_paths();
  const std::string hero = player().hero_id;
  EXPECT_EQ(paths->opened, std::vector<std::string>{hero + " 1 0 preview"}) << "a second press while open does nothing";
  shop.update_online(29, true, false, false, 290);
  ASSERT_NE(shop._modal.get(), nullptr);
  EXPECT_EQ(shop._modal->clock->text(), "29 с");

  // An open dialog swallows the press, as shown above, so it has to be gone before the choice can
  // be opened.
  shop._modal->queue_free();
  driver.step();
  shop.update_online(28, false, false, false, 280);
  shop._show_paths();
  EXPECT_EQ(paths->opened.back(), hero + " 1 0 choice");
}

}  // namespace
}  // namespace velkor
