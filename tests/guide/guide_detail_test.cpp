// The skill detail page headless over a real tournament: the cover's lines,
// the purchase and owned-card blocks, the tier strip and the stale buy press.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "guide/guide.h"
#include "shop/guide_shop_panels.h"
#include "shop/replacement_choices.h"
#include "books_fixture.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;
using Match = engine::testing::UiDriver::TextMatch;

// The guide over a real tournament, opened on a card with a shop slot.
class GuideDetailTest : public test::BooksFixture {
 protected:
  // Replaces a guide still on screen before adding the next. With `run` false the page opens on a
  // null game, and with `listen` false nothing is connected to `action`, which the replace page
  // treats as a view-only guide. What the guide emits is collected in `actions` as "op=value".
  Guide& open_on(std::string_view page, std::string_view key, int slot, bool run = true, bool listen = true) {
    if (guide != nullptr && !guide->is_queued_for_deletion()) guide->queue_free();
    // Runs a frame so the guide queued above is gone before a second one is added. Tests look up
    // the guide and its buttons by name, and a leftover page could answer those lookups.
    driver.step();
    guide = screen->add_new<Guide>(&shop_panels);
    if (listen) guide->action.connect(*screen, [this](std::string op, std::string value) {
      actions.push_back(op + "=" + value);
    });
    // The listener is connected before this call, so it is already in place when the first page is
    // built.
    guide->open(page, run ? &game : nullptr, key, slot);
    return *guide;
  }
  Guide& open_detail(std::string_view key, int slot, bool run = true, bool listen = true) {
    return open_on("detail", key, slot, run, listen);
  }
  Guide& open_replace(std::string_view key, bool listen = true) { return open_on("replace", key, 0, true, listen); }
  // Fills every place of the build at `level` with cards of several schools.
  void fill(int level) {
    // The slot count follows from the level, so the level is set first. Cards are dealt in rounds:
    // i modulo the number of schools picks the school and i divided by it the card's index. With N
    // schools, i = 0 gives the first school's first card and i = N its second, so no card is dealt
    // twice. The loop ends through own(), which lengthens the build.
    seat().level = level;
    seat().build.clear();
    const std::size_t slots = static_cast<std::size_t>(GameDatabase::slots_for_level(level));
    for (std::size_t i = 0; seat().build.size() < slots; ++i) {
      own(cards(GameDatabase::SCHOOL_ORDER[i % GameDatabase::SCHOOL_ORDER.size()], 1,
                static_cast<int>(i / GameDatabase::SCHOOL_ORDER.size())));
    }
  }
  bool shows(std::string_view text, Match match = Match::exact) const { return driver.find_text(text, match) != nullptr; }
  GuideShopPanels shop_panels;
};

TEST(GuideDetailRules, StartTierAndTimingLine) {
  // The strip starts on the first tier not yet reached: a count of 2 has completed tier 2 and
  // moves on to 4, while 3 is still heading for 4. From 6 upward there is no further tier, so the
  // answer stays 6.
  const std::vector<std::pair<int, int>> cases = {{0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 6}, {5, 6}, {6, 6}, {7, 6}};
  for (const auto& [count, tier] : cases) EXPECT_EQ(Guide::start_tier(count), tier) << count;

  SkillRecord card;
  card.type = "passive";
  EXPECT_EQ(Guide::timing_line(card), "Пассивный навык");
  card.type = "active";
  card.trigger = "mana";
  EXPECT_EQ(Guide::timing_line(card), "За 100 маны навыков   ·   Отдельно от ульты");
  // With the "mana" trigger cleared, the cooldown decides the line. 2.25 is printed with a decimal
  // comma, and 3.0 loses its decimals altogether.
  card.trigger = "";
  card.cooldown = 2.25;
  EXPECT_EQ(Guide::timing_line(card), "Каждые 2,25 с");
  card.cooldown = 3.0;
  EXPECT_EQ(Guide::timing_line(card), "Каждые 3 с");
}

TEST_F(GuideDetailTest, OutsideARunTheRarityPriceAndNoPurchase) {
  const std::string id = cards("fire", 1)[0];
  const SkillRecord& card = GameDatabase::skill(id);
  // Slot -1 stands for a card opened without an offer. Here there is no run and no listener
  // either, so the price has to come from the rarity table instead of a shop row.
  open_detail(id, -1, false, false);
  EXPECT_EQ(guide->title->text(), card.name);
  const std::string price =
      "Цена   ·   " + GameSession::coins(GameDatabase::RARITY_PRICES[static_cast<std::size_t>(card.rarity)]) + " монет";
  EXPECT_TRUE(shows(price)) << price;
  EXPECT_EQ(find("BuyButton"), nullptr);
  EXPECT_NE(find("CalculationNote"), nullptr) << "the growth page stands on the right";
}

TEST_F(GuideDetailTest, AnAffordableOfferBuysAndOffersTheReplacement) {
  own(cards("fire", 1));
  const std::string id = cards("fire", 1, 1)[0];
  offer({id});
  open_detail(id, 0);
  auto* buy = find<Button>("BuyButton");
  ASSERT_NE(buy, nullptr);
  // The cost is read from the offer and the remainder worked out from the seat's gold, so the
  // expected label follows the catalog's prices and needs no change when they do.
  const int64_t cost = seat().shop_offers[0].cost;
  EXPECT_EQ(buy->text(),
            "Купить за " + GameSession::coins(cost) + "   ·   Останется " + GameSession::coins(seat().gold - cost));
  auto* replace = find<Button>("ReplaceButton");
  ASSERT_NE(replace, nullptr);
  EXPECT_EQ(replace->text(), "Заменить свой навык  ›");
  buy->pressed.emit();
  driver.step();
  // The value after "buy=" is the slot in the shop row, not the card's id.
  EXPECT_EQ(actions, std::vector<std::string>{"buy=0"});
}

// A guide opened without the shop's panels takes the purchase but offers no
// way to a replacement it could not show.
TEST_F(GuideDetailTest, WithoutTheShopsPanelsTheOfferLeadsToNoReplacement) {
  own(cards("fire", 1));
  const std::string id = cards("fire", 1, 1)[0];
  offer({id});
  // Built by hand because open_detail() passes the shop panels to each guide it creates, and this
  // case depends on their absence.
  guide = screen->add_new<Guide>();
  guide->action.connect(*screen, [this](std::string op, std::string value) { actions.push_back(op + "=" + value); });
  guide->open("detail", &game, id, 0);
  ASSERT_NE(find<Button>("BuyButton"), nullptr);
  EXPECT_EQ(find<Button>("ReplaceButton"), nullptr);
  // No button leads to the replace page here, so the test turns to it directly. The page itself
  // must still refuse, not merely be hard to reach.
  guide->_page("replace");
  EXPECT_EQ(guide->title->text(), "Замена недоступна");
  EXPECT_TRUE(shows("Здесь доступен только просмотр навыков."));
}

TEST_F(GuideDetailTest, AStaleBuyPressRebuildsAndEmitsNothing) {
  const std::string id = cards("fire", 1)[0];
  offer({id});
  open_detail(id, 0);
  auto* buy = find<Button>("BuyButton");
  ASSERT_NE(buy, nullptr);
  seat().gold = 0;  // the seat changed after the page was built
  // The button was built while the card was affordable, so its press has to check the seat as it
  // is now. With 0 gold the handler must rebuild the page and emit no "buy", otherwise the owner
  // would receive a purchase the seat can't pay for.
  buy->pressed.emit();
  driver.step();
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(find("BuyButton"), nullptr);
  EXPECT_TRUE(shows("Не хватает", Match::contains)) << "rebuilt from the current state";
}

TEST_F(GuideDetailTest, ThePriceLineWordsTheOfferRefusalByItsCode) {
  const std::string id = cards("fire", 1)[0];
  struct Case {
    // An empty `reason` marks the gold case, whose sentence contains an amount and is put together
    // in the loop. The other cases give their full sentence.
    std::string_view what;
    std::function<void()> arrange;
    std::string reason;
  };
  const Case cases[] = {
      {"gold short", [this] { seat().gold = 0; }, ""},
      {"already owned", [this, id] { own({id}); }, "Уже изучено. Улучшите навык в своей сборке."},
      {"pool empty", [this] {
         game.online = false;  // offline the school's shared pool counts
         game.shared_pool.set("fire", 0);
       }, "В запасе школы нет карт."},
  };
  for (const Case& c : cases) {
    // Undoes what the previous case changed in the mode, the build and the gold. The fire pool
    // emptied by the last case is not refilled, so a new offline case placed after it would also
    // meet an empty pool.
    game.online = true;
    seat().build.clear();
    seat().gold = 30;
    offer({id});
    c.arrange();
    const int64_t cost = seat().shop_offers[0].cost;
    // Computed after arrange(), because the shortage depends on the gold that case leaves. With 0
    // gold the missing amount equals the whole cost.
    const std::string reason = c.reason.empty() ? "Не хватает " + GameSession::coins(cost - seat().gold) + " монет."
                                                : c.reason;
    open_detail(id, 0);
    const std::string line = "Цена " + GameSession::coins(cost) + "   ·   " + reason;
    EXPECT_TRUE(shows(line)) << c.what << ": " << line;
    EXPECT_EQ(find("BuyButton"), nullptr) << c.what;
  }
}

TEST_F(GuideDetailTest, AViewOnlyGuideShowsTheBlockReason) {
  const std::string id = cards("fire", 1)[0];
  offer({id});
  guide = screen->add_new<Guide>(&shop_panels);
  // The reason has to be set between creating the guide and open(), which builds the page from it.
  // open_detail() does both in one go, so it can't be used here.
  guide->action_block_reason = "Снимите готовность, чтобы изменить сборку.";
  guide->open("detail", &game, id, 0);
  EXPECT_TRUE(shows("Снимите готовность, чтобы изменить сборку."));
  EXPECT_EQ(find("BuyButton"), nullptr);
}

TEST_F(GuideDetailTest, AGoneOfferSaysSoAndASealedOneIsRefused) {
  const std::string id = cards("fire", 1)[0];
  // Slot 0 holds the third fire card while the page is asked for the first. The mismatch between
  // key and slot is what makes the offer count as gone.
  offer({cards("fire", 1, 2)[0]});
  open_detail(id, 0);
  EXPECT_TRUE(shows("Предложение уже недоступно."));
  guide->queue_free();
  driver.step();

  // A sealed offer shows no card that could be compared or swapped in. Even though the "detail"
  // page is requested, the guide answers with the replacement refusal and a way back to the shop.
  seat().shop_offers = {ShopOffer::hidden("fire", 2, 3)};
  open_detail(id, 0);
  EXPECT_EQ(guide->title->text(), "Замена недоступна");
  EXPECT_TRUE(shows("Тайной карте нужно свободное место. Выбрать её для замены нельзя."));
  auto* back = dynamic_cast<Button*>(driver.find_text("Вернуться в магазин"));
  ASSERT_NE(back, nullptr);
  back->pressed.emit();
  driver.step();
  EXPECT_EQ(driver.find("Guide"), nullptr);
}

TEST_F(GuideDetailTest, TheTierStripPressesTheNextTierAndShowsTheCount) {
  // Three points complete tier 2 and leave tier 4 at 3/4. The count shown is capped at the tier's
  // own need, hence 2/2 and not 3/2. Tier 4 starts out pressed because start_tier(3) is 4.
  own(cards("fire", 3));
  const std::string id = cards("fire", 1)[0];
  open_detail(id, -1);
  auto* tier2 = find<Button>("Tier2");
  auto* tier4 = find<Button>("Tier4");
  auto* tier6 = find<Button>("Tier6");
  ASSERT_NE(tier4, nullptr);
  const SchoolRecord& school = GameDatabase::school("fire");
  EXPECT_EQ(tier2->text(), "✓ " + school.tiers[0].title + "  2/2");
  EXPECT_EQ(tier4->text(), school.tiers[1].title + "  3/4");
  EXPECT_TRUE(tier4->is_pressed());
  EXPECT_EQ(find<Label>("TierLegend")->text(), "За 4 очка   ·   " + school.tiers[1].desc);
  // The test supplies both halves of a press itself: the toggled state first, then the signal.
  // Releasing tier 4 and rewriting the legend are left to the guide.
  tier6->set_pressed(true);
  tier6->pressed.emit();
  EXPECT_FALSE(tier4->is_pressed()) << "one tier pressed at a time";
  EXPECT_EQ(find<Label>("TierLegend")->text(), "За 6 очков   ·   " + school.tiers[2].desc);
  EXPECT_EQ(tier2->tooltip_text(), "Действует   ·   " + school.tiers[0].desc);
}

TEST_F(GuideDetailTest, AnOwnedCardShowsItsStarsAndTheFirstMoveMark) {
  own(cards("fire", 1));
  const std::string id = cards("fire", 1)[0];
  open_detail(id, -1);
  EXPECT_TRUE(shows("Ваш навык   ·   ★   ·   Улучшить в своей сборке"));
  // Which card comes first in the fire table is catalog data, and not every card can be prepared
  // first. The mark is therefore checked only when the engine's own rule allows it for this card.
  if (BattleEngine::can_prepare_first(GameDatabase::skill(id))) {
    auto* mark = dynamic_cast<Button*>(driver.find_text("Подготовить первым"));
    ASSERT_NE(mark, nullptr);
    mark->pressed.emit();
    driver.step();
    EXPECT_EQ(actions, std::vector<std::string>{"first_move=" + id});
  }
}

TEST_F(GuideDetailTest, AFullBuildNamesTheReplacementAndTheExtraPlaceBelowTheTop) {
  for (const int level : {GameDatabase::MAX_LEVEL, GameDatabase::MAX_LEVEL - 1}) {
    SCOPED_TRACE(level);
    fill(level);
    // The fifth fire card. fill() deals each school from index 0 upward, so the offer is not among
    // the owned cards as long as the build takes no more than four rounds.
    const std::string id = cards("fire", 1, 4)[0];
    offer({id});
    open_detail(id, 0);
    const auto* line = dynamic_cast<Label*>(driver.find_text("Все места заняты. Выберите навык для замены.", Match::contains));
    ASSERT_NE(line, nullptr);
    const int64_t extra = GameSession::promotion_price(seat());
    // Checks both directions at once: the sentence about an extra place must appear when
    // promotion_price() is above 0 and must be missing when it is 0. The loop runs the top level
    // and the one below it to cover a change of price.
    EXPECT_EQ(line->text().find("Дополнительное место стоит") != std::string::npos, extra > 0) << line->text();
    auto* replace = find<Button>("ReplaceButton");
    ASSERT_NE(replace, nullptr);
    // rfind with position 0 can match only at the start of the text, so this is a prefix test. The
    // price that follows is left unchecked.
    EXPECT_EQ(replace->text().rfind("Выбрать замену за ", 0), 0u);
    EXPECT_EQ(find("BuyButton"), nullptr);
  }
}

TEST_F(GuideDetailTest, TheReplacePageRefusesAViewOnlyGuideAndAClosedSchool) {
  fill(GameDatabase::MAX_LEVEL);
  const std::string id = cards("fire", 1, 4)[0];
  offer({id});
  // Without a listener there is nobody to carry out a swap, so the page refuses and holds no
  // quote.
  open_replace(id, false);
  EXPECT_EQ(guide->title->text(), "Замена недоступна");
  EXPECT_TRUE(shows("Здесь доступен только просмотр навыков."));
  EXPECT_FALSE(guide->_swap_quote.held);
  guide->queue_free();
  driver.step();

  guide = screen->add_new<Guide>(&shop_panels);
  // An empty listener is enough to make the guide more than view-only. The block reason is then
  // the one thing left that can cause the refusal.
  guide->action.connect(*screen, [](std::string, std::string) {});
  guide->action_block_reason = "Снимите готовность, чтобы изменить сборку.";
  guide->open("replace", &game, id, 0);
  EXPECT_TRUE(shows("Снимите готовность, чтобы изменить сборку."));
  guide->queue_free();
  driver.step();

  // The offer stays in the row while its school leaves play. Such a card must not be quoted, even
  // though slot and key still match.
  std::erase(game.active_schools, std::string("fire"));
  open_replace(id);
  EXPECT_EQ(guide->title->text(), "Замена недоступна");
  EXPECT_FALSE(guide->_swap_quote.held);
}

TEST_F(GuideDetailTest, TheConfirmEmitsSellOnceAndFreesTheGuide) {
  fill(GameDatabase::MAX_LEVEL);
  const std::string id = cards("fire", 1, 4)[0];
  offer({id});
  open_replace(id);
  EXPECT_EQ(guide->title->text(), "Замена навыка");
  ASSERT_TRUE(guide->_swap_quote.held);
  const std::string old_id = seat().build[0].id;
  guide->_pay_choice(old_id);
  // No frame runs between the two calls, so the guide still exists when the second arrives. It
  // must be ignored, or the owner would receive two sales for one swap. The emitted value is the
  // id given up, a colon and the slot of the new card.
  guide->_pay_choice(old_id);
  driver.step();
  EXPECT_EQ(actions, std::vector<std::string>{"sell=" + old_id + ":0"});
  EXPECT_EQ(driver.find("Guide"), nullptr);
}

TEST_F(GuideDetailTest, AChangedSeatRetriesAndALockBlocks) {
  fill(GameDatabase::MAX_LEVEL);
  const std::string id = cards("fire", 1, 4)[0];
  offer({id});
  open_replace(id);
  const std::string old_id = seat().build[0].id;
  seat().gold -= 1;  // an online refresh between two frames
  // The quote taken when the page opened records the gold, and a difference of one coin is enough
  // to refuse. The page is then rebuilt with a new quote, so the player chooses again under
  // current terms.
  guide->_pay_choice(old_id);
  EXPECT_TRUE(actions.empty()) << "nothing is paid";
  EXPECT_NE(find("RetryLine"), nullptr);
  EXPECT_TRUE(shows("Условия изменились. Монеты не списаны. Выберите навык ещё раз."));

  guide->sync_quote(false);  // nothing changed since the rebuild
  driver.step();
  // The chosen first move belongs to the quote as well, so changing it makes the next sync_quote()
  // take a fresh one. The comparison with SwapSnapshot::take() below proves the held quote matches
  // the seat again.
  seat().first_move = old_id;
  guide->sync_quote(false);
  driver.step();
  EXPECT_NE(find("RetryLine"), nullptr) << "the tick rebuilt the page with a fresh quote";
  EXPECT_TRUE(guide->_swap_quote == SwapSnapshot::take(game, 0, id));

  // Passing true locks the page: it stays on "replace" but gives up its quote. Without a held
  // quote _pay_choice() has nothing to pay against and emits nothing.
  guide->sync_quote(true);
  driver.step();
  EXPECT_EQ(guide->_active, "replace");
  EXPECT_FALSE(guide->_swap_quote.held);
  EXPECT_TRUE(shows("Состояние партии изменилось. Вернитесь в магазин и дождитесь подтверждения сервера."));
  guide->_pay_choice(old_id);
  EXPECT_TRUE(actions.empty());
}

TEST_F(GuideDetailTest, ThePickersCardButtonOpensTheDetailAndCancelReturns) {
  fill(GameDatabase::MAX_LEVEL);
  const std::string id = cards("fire", 1, 4)[0];
  offer({id});
  open_replace(id);
  guide->_show_offer();
  EXPECT_EQ(guide->_active, "detail");
  // Escape on a detail page reached from the picker steps back one page instead of closing the
  // guide, and a quote is held again on return, so the swap can go on.
  driver.key(engine::Key::escape);
  EXPECT_EQ(guide->_active, "replace");
  EXPECT_TRUE(guide->_swap_quote.held);
}

// ---- the picker on the replace page and the comparison

// Cards of a school by kind, in table order.
std::vector<std::string> of_kind(std::string_view school, bool active) {
  // Rituals are left out of both kinds, so a test asking for active cards can't receive one by
  // accident. They are fetched through rituals_of().
  std::vector<std::string> ids;
  for (const std::string& id : GameDatabase::skills_for_school(school)) {
    const SkillRecord& card = GameDatabase::skill(id);
    if (card.is_active() == active && !card.is_ritual()) ids.push_back(id);
  }
  return ids;
}

std::vector<std::string> rituals_of(std::string_view school) {
  std::vector<std::string> ids;
  for (const std::string& id : GameDatabase::skills_for_school(school)) {
    if (GameDatabase::skill(id).is_ritual()) ids.push_back(id);
  }
  return ids;
}

BuildEntry bare(const std::string& id) {
  BuildEntry entry;
  entry.id = id;
  entry.branch = 0;
  return entry;
}

TEST_F(GuideDetailTest, ThePickerOnTheReplacePageSellsTheChosenCardOnce) {
  fill(GameDatabase::MAX_LEVEL);
  const std::string id = cards("fire", 1, 4)[0];
  offer({id});
  open_replace(id);
  auto* panel = find<ReplacementChoices>("ReplacementPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->tiles.size(), seat().build.size());
  // The second card is chosen on purpose: a panel that sold the first tile whatever was picked
  // would fail here. Confirming twice before a frame runs must still give one sale.
  const std::string old_id = seat().build[1].id;
  panel->choose(old_id);
  panel->press_confirm();
  panel->press_confirm();
  driver.step();
  EXPECT_EQ(actions, std::vector<std::string>{"sell=" + old_id + ":0"});
  EXPECT_EQ(driver.find("Guide"), nullptr);
}

TEST_F(GuideDetailTest, TheComparisonListsTheSwapAndGoesBackToThePicker) {
  fill(GameDatabase::MAX_LEVEL);
  const std::string id = cards("fire", 1, 4)[0];
  offer({id});
  open_replace(id);
  // A copy, not a reference, so the expected texts don't depend on what happens to the build later
  // in the test.
  const BuildEntry old = seat().build[0];
  auto* panel = find<ReplacementChoices>("ReplacementPanel");
  ASSERT_NE(panel, nullptr);
  panel->choose(old.id);
  driver.step();
  // click() returns a text, and an empty one is taken to mean that the press reached the button.
  EXPECT_EQ(driver.click(*panel->inspect_button), "");
  driver.step();
  ASSERT_EQ(guide->_active, "compare");
  EXPECT_EQ(guide->title->text(), "Подтвердите замену");
  EXPECT_EQ(label("SwapWarning"), "Старый навык и все его улучшения исчезнут без возврата монет.");
  const std::string old_school = GameDatabase::school_name(GameDatabase::skill(old.id).school);
  EXPECT_TRUE(shows("Потеряете   ·   " + old_school + "   ·   ★"));
  EXPECT_TRUE(shows("Получите   ·   " + GameDatabase::school_name("fire") + "   ·   ★"));
  EXPECT_TRUE(shows("Что изменится"));
  EXPECT_NE(find("SchoolRow_fire"), nullptr);
  auto* pay = find<Button>("ConfirmSwap");
  ASSERT_NE(pay, nullptr);
  const int64_t cost = guide->_swap_quote.offer->cost;
  EXPECT_EQ(pay->text(), "Заменить за " + GameSession::coins(cost));
  EXPECT_TRUE(shows("Баланс    " + GameSession::coins(seat().gold) + " → " + GameSession::coins(seat().gold - cost)));

  // Escape leaves the comparison for the picker, not for the shop, and nothing is emitted on the
  // way.
  driver.key(engine::Key::escape);
  EXPECT_EQ(guide->_active, "replace");
  EXPECT_NE(find("ReplacementPanel"), nullptr);
  EXPECT_TRUE(actions.empty());
}

TEST_F(GuideDetailTest, TheComparisonsConfirmChecksTheSeatAgain) {
  fill(GameDatabase::MAX_LEVEL);
  const std::string id = cards("fire", 1, 4)[0];
  offer({id});
  open_replace(id);
  const std::string old_id = seat().build[0].id;
  seat().gold -= 1;  // changed before the comparison was asked for
  // The seat is compared with the quote before the page changes. The refusal also renews the
  // quote, which is why the same call succeeds right after it without reopening the guide.
  guide->_compare(old_id);
  EXPECT_EQ(guide->_active, "replace");
  EXPECT_NE(find("RetryLine"), nullptr);

  guide->_compare(old_id);
  ASSERT_EQ(guide->_active, "compare");
  seat().gold -= 1;  // changed while comparing
  driver.step();
  // Confirming checks the quote once more, because the seat can change while the comparison is
  // open. The player lands back on the picker with nothing emitted, and the third round, on an
  // unchanged seat, goes through.
  EXPECT_EQ(driver.click(*find<Button>("ConfirmSwap")), "");
  driver.step();
  EXPECT_TRUE(actions.empty()) << "nothing is paid";
  EXPECT_EQ(guide->_active, "replace");
  EXPECT_NE(find("RetryLine"), nullptr);

  guide->_compare(old_id);
  ASSERT_EQ(guide->_active, "compare");
  driver.step();
  EXPECT_EQ(driver.click(*find<Button>("ConfirmSwap")), "");
  driver.step();
  EXPECT_EQ(actions, std::vector<std::string>{"sell=" + old_id + ":0"});
  EXPECT_EQ(driver.find("Guide"), nullptr);
}

TEST_F(GuideDetailTest, TheSchoolRowsNameTheTierLostOpenedOrKept) {
  fill(GameDatabase::MAX_LEVEL);
  // Two fire cards reach fire's first tier; swapping one for a frost card loses it.
  seat().build[0] = bare(cards("fire", 1, 0)[0]);
  seat().build[1] = bare(cards("fire", 1, 1)[0]);
  const std::string id = cards("ice", 1, 4)[0];
  offer({id});
  open_replace(id);
  guide->_compare(seat().build[0].id);
  ASSERT_EQ(guide->_active, "compare");
  const std::string fire_tier = GameDatabase::school("fire").tiers[0].title;
  EXPECT_TRUE(shows("    ·    Потеряете бонус «" + fire_tier + "»"));
  // Counted after the first two places were overwritten, since either may have held an ice card
  // dealt by fill(). The swap brings in one ice card, so the row must end one higher.
  const int ice_now = GameSession::school_counts(seat()).of("ice");
  const std::string ice_line = GameDatabase::school_name("ice") + "    " + std::to_string(ice_now) + " → " +
                               std::to_string(ice_now + 1) + " из 6";
  EXPECT_TRUE(shows(ice_line));
}

TEST(GuideSwapWarning, FirstMoveRitualAndRelicSentences) {
  const std::vector<std::string> fire = of_kind("fire", true);
  const std::vector<std::string> frost = of_kind("ice", true);
  const std::vector<std::string> nature = of_kind("poison", true);
  const std::vector<std::string> rituals = rituals_of("fire");
  ASSERT_GE(rituals.size(), 1u);
  const std::string plain = "Старый навык и все его улучшения исчезнут без возврата монет.";

  Participant seat;
  seat.build = {bare(fire[0]), bare(frost[0]), bare(nature[0])};
  seat.first_move = fire[0];
  // The swap is played out on a copy: the new card takes the old one's position, and the first
  // move is cleared because its card has left. `seat` keeps the old build, which the later calls
  // rely on when they swap fire[0] again.
  Participant after = Guide::seat_after_swap(seat, fire[0], fire[1]);
  EXPECT_EQ(after.build[0].id, fire[1]);
  Guide::SwapWarning warning = Guide::swap_warning(seat, after, fire[0]);
  EXPECT_EQ(warning.text, plain + "   Первый ход переключится на «Авто».");
  EXPECT_FALSE(warning.red);
  EXPECT_EQ(after.first_move, "");

  // Replacing the one ritual of a seat with a first ritual.
  seat.first_move.clear();
  // The swap below trades fire[0], so this ritual stays in the build. The first-ritual mark is
  // still reset, because with a single ritual left there is no order to choose.
  seat.build.push_back(bare(rituals[0]));
  seat.first_ritual = rituals[0];
  after = Guide::seat_after_swap(seat, fire[0], fire[1]);
  EXPECT_EQ(Guide::swap_warning(seat, after, fire[0]).text, plain + "   Первый ритуал переключится на «Авто».")
      << "fewer than two rituals remain";

  // The clover: active cards of exactly three schools.
  seat.first_ritual.clear();
  seat.build = {bare(fire[0]), bare(frost[0]), bare(nature[0])};
  seat.relics = {"clover"};
  const std::string passive = of_kind("tactics", false).at(0);
  // A passive card doesn't count towards the active schools, so fire, ice and poison shrink to
  // fire and ice, 2 of 3. The relic's sentence is red and comes before the plain one. An active
  // tactics card would restore the count to three.
  after = Guide::seat_after_swap(seat, nature[0], passive);
  warning = Guide::swap_warning(seat, after, nature[0]);
  EXPECT_TRUE(warning.red);
  EXPECT_EQ(warning.text, "Трилистник перестанет лечить. Останется 2 из 3 школ активных навыков.   " + plain);
  const std::string fourth = of_kind("tactics", true).at(0);
  after = Guide::seat_after_swap(seat, nature[0], fourth);
  EXPECT_FALSE(Guide::swap_warning(seat, after, nature[0]).red) << "an active card of a fourth school keeps three";
}

TEST(GuideSwapWarning, ABrokenGrimoirePairLeadsInRed) {
  std::vector<std::string> pair;
  for (const std::string& id : of_kind("fire", true)) {
    // Takes the first two active fire cards that have a grimoire school. Replacing one of them
    // with a passive card leaves the other without a partner.
    if (!GameDatabase::grimoire_school(id).empty() && pair.size() < 2) pair.push_back(id);
  }
  ASSERT_EQ(pair.size(), 2u);
  Participant seat;
  seat.build = {bare(pair[0]), bare(pair[1]), bare(of_kind("ice", true).at(0))};
  seat.relics = {"paired_grimoire"};
  seat.first_move = pair[0];
  Participant after = Guide::seat_after_swap(seat, pair[0], of_kind("tactics", false).at(0));
  const Guide::SwapWarning warning = Guide::swap_warning(seat, after, pair[0]);
  EXPECT_TRUE(warning.red);
  EXPECT_EQ(warning.text,
            "Гримуар останется без пары.   Старый навык и все его улучшения исчезнут без возврата монет."
            "   Первый ход переключится на «Авто».");
  // The relic is taken from `seat` alone and `after` is reused as it was, so ownership is read
  // from the seat before the swap.
  seat.relics.clear();
  EXPECT_FALSE(Guide::swap_warning(seat, after, pair[0]).red) << "only an owned relic breaks";
}

}  // namespace
}  // namespace velkor
