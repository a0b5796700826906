/*
 * Tests the page that sells hero seals and, in its second mode, tempers three-star cards. A real
 * game run is moved to the seal round, and the page is opened on it with faked sheet texts and
 * recorded sounds. The page only announces what the player wants through signals, which the
 * fixture writes down as strings. A test that needs the purchase to happen calls the game session
 * itself. Seals and cards are laid out in tabs of up to three, so choose() takes a position within
 * the open tab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/gui_fixture.h"
#include "fakes/fake_sheet_sources.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/seal_market.h"

namespace velkor {
namespace {

// A forge page over a real run that has reached the seal round, with the
// sheets' sources faked and every sound recorded.
class SealMarketTest : public engine::GuiFixture {
 protected:
  // The sheet fakes and the audio node are in place before a page is opened, so the page finds
  // them from its first frame.
  SealMarketTest() {
    sheets.emplace(sources);
    audio = app.root().add_child(std::make_unique<FakeAudioService>());
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    // The seal round, without playing nine rounds of duels first.
    game.round = GameSession::SEAL_ROUND;
    player().gold = 40;
  }

  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }

  // Replaces the page of an earlier call, so a test can reopen after changing the game. Signals
  // are connected after mounting, and the selection log then holds what the test itself causes.
  // The two flags of sync() are ready and pending, in that order, and both start off.
  SealMarket& open(const std::string& choice = "", bool tempering = false) {
    if (market != nullptr) market->queue_free();
    market = app.root().add_child(std::make_unique<SealMarket>());
    market->mount(game, choice, tempering);
    // Equip, temper and page requests share one log, so comparing it whole also proves that no
    // other request was sent.
    market->equip.connect([this](const std::string& v) { sent.push_back("equip " + v); });
    market->temper.connect([this](const std::string& v) { sent.push_back("temper " + v); });
    market->selection.connect([this](const std::string& v) { selections.push_back(v); });
    market->switch_page.connect([this](bool v) { sent.push_back(v ? "page temper" : "page seals"); });
    market->sync(false, false);
    driver.step();
    return *market;
  }
  // Buys cards and raises `count` of them to three stars on fork 1.
  void three_star_cards(int count) {
    // Buys whatever the shop lets through and refreshes it only when a whole pass over the offers
    // bought nothing. After a pass that did buy, the offers are read again first.
    for (int made = 0; made < count;) {
      player().gold = 100;
      // A copy, because buying may change the seat's offers while the loop walks over them.
      const auto offers = player().shop_offers;
      bool bought = false;
      for (std::size_t i = 0; i < offers.size() && made < count; ++i) {
        const std::string id = offers[i].skill_id;
        if (!game.buy_offer(static_cast<int>(i)).ok) continue;
        player().gold = 100;
        // A bought card has one star, so two improvements bring it to three. Gold is topped up
        // before them so that the purchase cannot leave too little.
        EXPECT_TRUE(game.improve_skill(id + ":0").ok);
        EXPECT_TRUE(game.improve_skill(id + ":1").ok);
        ++made;
        bought = true;
      }
      if (!bought) game.refresh_shop();
    }
    player().gold = 40;
  }
  // These two read the current page, so open() must have been called first.
  std::string price() const { return market->_price->text(); }
  std::string pay_text() const { return market->_pay->text(); }

  std::shared_ptr<FakeSheetSources> sources = std::make_shared<FakeSheetSources>();
  FakeAudioService* audio = nullptr;
  GameSession game;
  SealMarket* market = nullptr;
  std::vector<std::string> sent;
  std::vector<std::string> selections;
  std::optional<SheetSources::Scope> sheets;
};

// Nine seals are listed and none is selected, so the button stays off until a card is chosen. The
// first seal costs 150 whichever card of the tab is picked.
TEST_F(SealMarketTest, AHeroWithoutASealIsOfferedEverySealForOneHundredFifty) {
  open();
  EXPECT_DOUBLE_EQ(market->size().x, SealMarket::WIDTH);
  EXPECT_DOUBLE_EQ(market->size().y, SealMarket::HEIGHT);
  ASSERT_EQ(market->_list.size(), 9u);
  EXPECT_EQ(market->selected, "");
  EXPECT_EQ(market->_change->text(), "Выберите печать");
  EXPECT_EQ(price(), "Первая — 150 монет. Смена — 100.");
  EXPECT_EQ(pay_text(), "Выберите печать");
  EXPECT_TRUE(market->_pay->is_disabled());
  for (int i = 0; i < 3; ++i) {
    market->choose(i);
    EXPECT_EQ(pay_text(), "Надеть   ·   150");
    EXPECT_FALSE(market->_pay->is_disabled());
  }
  EXPECT_EQ(market->selected, "banish");
  // The loop ended on the third card, so the request names that one. The game is not changed by
  // it.
  market->_pay->pressed.emit();
  EXPECT_EQ(sent, std::vector<std::string>{"equip banish"});
}

TEST_F(SealMarketTest, AWornSealMakesChangesCostOneHundredAndShowsInstalled) {
  // Gold is counted in larger units than the coins on screen: 3 is enough for the first seal,
  // shown as 150.
  player().gold = 3;
  ASSERT_TRUE(game.set_seal("bastion").ok);
  game.round += 1;  // a later round: changing is allowed again
  player().gold = 40;
  open();
  // With no choice passed, the page opens on the worn seal and on its tab. Keeping it is free, so
  // there is nothing to pay for.
  EXPECT_EQ(market->selected, "bastion");
  EXPECT_EQ(market->_group, 1);
  EXPECT_EQ(market->_change->text(), "Активна   ·   Бастион");
  EXPECT_EQ(pay_text(), "Установлена");
  EXPECT_TRUE(market->_pay->is_disabled());
  EXPECT_EQ(price(), "Сохранить бесплатно   ·   Смена за 100");
  EXPECT_NE(market->find_child("SealRibbon"), nullptr);
  market->choose(1);
  EXPECT_EQ(market->_change->text(), "Бастион   →   Свобода");
  EXPECT_EQ(pay_text(), "Сменить   ·   100");
}

// The round is not advanced here, so the change is locked although the player has the gold. With
// the worn seal selected the page tells when a change is possible, and with another one it gives
// the price and the reason.
TEST_F(SealMarketTest, AfterASealThisRoundEveryOtherSealIsRefused) {
  ASSERT_TRUE(game.set_seal("echo").ok);
  open();
  EXPECT_EQ(price(), "Смена доступна в следующем раунде");
  market->choose(1);
  EXPECT_EQ(price(), "Цена 100   ·   Печать уже выбрана в этом раунде.");
  EXPECT_EQ(pay_text(), "Недоступно");
  EXPECT_TRUE(market->_pay->is_disabled());
}

TEST_F(SealMarketTest, TurningATabSelectsOnlyTheWornSealOfThatTab) {
  player().gold = 3;
  ASSERT_TRUE(game.set_seal("thorns").ok);
  open();
  ASSERT_EQ(market->_group, 2);
  // The worn seal lives in the third tab, so turning to the first clears the selection instead of
  // picking a card there.
  market->_tabs.at(0)->pressed.emit();
  EXPECT_EQ(market->_group, 0);
  EXPECT_EQ(market->selected, "");
  EXPECT_EQ(pay_text(), "Выберите печать");
  market->_tabs.at(2)->pressed.emit();
  EXPECT_EQ(market->selected, "thorns");
  // Each turn reports its selection, the empty one included. Opening the page adds no entry.
  EXPECT_EQ(selections, (std::vector<std::string>{"", "thorns"}));
}

TEST_F(SealMarketTest, ChooseTakesTheCardOfTheOpenTab) {
  open();
  market->_tabs.at(1)->pressed.emit();
  // Drops the sound of turning the tab, so what is found below comes from choosing the card.
  audio->log->clear();
  market->choose(0);
  EXPECT_EQ(market->selected, "bastion");
  EXPECT_FALSE(audio->log->empty());
  // The tab has positions 0 to 2. One past the end and a negative one are both ignored and leave
  // the selection as it was.
  market->choose(3);
  market->choose(-1);
  EXPECT_EQ(market->selected, "bastion");
}

TEST_F(SealMarketTest, TheMoonMirrorTurnsTheEchoSixtyIntoOneHundred) {
  // The source still says 60, and the page must put in 100 while keeping the other two lines of
  // the text. This is set before opening because the cards are built then.
  sources->effects["echo"] = "Щит 60\nперед ультой\nодин раз";
  player().relics.push_back("moon_mirror");
  open("echo");
  ASSERT_EQ(market->_group, 2);
  auto* effect = market->_cards.at(0)->find_child_as<engine::Label>("SealEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->text(), "Щит 100\nперед ультой\nодин раз");
  EXPECT_EQ(effect->font_color(), UiKit::SEAL_GOLD);
  EXPECT_NE(market->_cards.at(0)->find_child("SealRelicTag"), nullptr);
  EXPECT_EQ(market->_cards.at(0)->tooltip_text(),
            "Даёт щит перед первым вражеским ультимейтом.\nУсилено реликвией «" +
                GameDatabase::relic("moon_mirror").name + "».");
  // The spoken name joins the effect's lines with spaces, so it reads as one sentence.
  EXPECT_EQ(market->_cards.at(0)->accessible_name(), "Отзвук. Щит 100 перед ультой один раз");
  EXPECT_EQ(market->_cards.at(1)->find_child("SealRelicTag"), nullptr);
  // Asked without a seat, the tooltip has no relic line.
  EXPECT_EQ(SealMarket::seal_tooltip("fracture"),
            "Первое прямое попадание героя по щиту вражеского героя.\nЛишний урон на здоровье не переносится.");
}

// An empty meeting text hides its line. When a seal is selected the fact line tells its past, and
// with none selected it falls back to the general rule.
TEST_F(SealMarketTest, TheMeetingLineShowsOnlyWhenTheRivalDidSomething) {
  open("fracture");
  EXPECT_FALSE(market->_meeting->is_visible());
  EXPECT_EQ(market->_fact->text(), "Прошлое fracture");
  sources->meeting = "Соперник в раунде 9    ·    щиты 120";
  open("");
  EXPECT_TRUE(market->_meeting->is_visible());
  EXPECT_EQ(market->_meeting->text(), "Соперник в раунде 9    ·    щиты 120");
  EXPECT_EQ(market->_fact->text(), "Одна печать на героя   ·   Действует до замены");
}

TEST_F(SealMarketTest, PendingAndReadyTexts) {
  open("fracture");
  // While an answer is pending the page is frozen: neither a card nor a tab may change what was
  // asked for.
  market->sync(false, true);
  EXPECT_EQ(price(), "Ждём ответ сервера…");
  market->choose(1);
  market->_tabs.at(1)->pressed.emit();
  EXPECT_EQ(market->selected, "fracture");
  EXPECT_EQ(market->_group, 0);
  // Being ready blocks paying but not browsing, so a card can still be chosen. The press is
  // emitted past the disabled button to show that the page refuses it too.
  market->sync(true, false);
  EXPECT_EQ(price(), "Снимите готовность для покупки");
  EXPECT_TRUE(market->_pay->is_disabled());
  market->choose(1);
  EXPECT_EQ(market->selected, "eclipse");
  market->_pay->pressed.emit();
  EXPECT_TRUE(sent.empty());
}

TEST_F(SealMarketTest, NoSwitchTabBeforeTheSealRound) {
  // A three-star card gives the temper page something to list.
  three_star_cards(1);
  game.round = GameSession::SEAL_ROUND - 1;
  open("", true);
  EXPECT_EQ(market->_switch_tab, nullptr);
  ASSERT_NE(market->_title, nullptr);
  EXPECT_EQ(market->_title->text(), "Заточка");
  // The page is opened again because the switch is decided when it is built. Before the seal round
  // a plain title stands in its place.
  game.round = GameSession::SEAL_ROUND;
  open("", true);
  ASSERT_NE(market->_switch_tab, nullptr);
  EXPECT_EQ(market->_switch_tab->text(), "К печатям  ›");
  market->_switch_tab->pressed.emit();
  EXPECT_EQ(sent, std::vector<std::string>{"page seals"});
}

TEST_F(SealMarketTest, TemperTabsAndTheTicket) {
  // Three cards fit a tab, so four make two tabs, and the second is labelled 4–4 because it holds
  // a single card.
  three_star_cards(4);
  open("", true);
  ASSERT_EQ(market->_list.size(), 4u);
  ASSERT_EQ(market->_tabs.size(), 2u);
  EXPECT_EQ(market->_tabs[0]->text(), "Навыки  1–3");
  EXPECT_EQ(market->_tabs[1]->text(), "Навыки  4–4");
  EXPECT_EQ(market->selected, market->_list[0]);
  EXPECT_EQ(pay_text(), "Усилить   ·   100");
  market->_pay->pressed.emit();
  // The request carries a string that the game's temper_skill() takes unchanged, as the next call
  // shows.
  ASSERT_EQ(sent, std::vector<std::string>{"temper " + market->_list[0] + ":0"});
  EXPECT_TRUE(game.temper_skill(market->_list[0] + ":0").ok);

  // Focusing a card by id also turns to its tab.
  market->focus_card(market->_list[3]);
  EXPECT_EQ(market->_group, 1);
  EXPECT_EQ(market->selected, market->_list[3]);
  // Position 0 in the second tab is entry 1 × 3 + 0 = 3 of the whole list, so the selection stays
  // on the fourth card.
  market->choose(0);
  EXPECT_EQ(market->selected, market->_list[3]);
}

// With one tab there is no range to tell apart, so its label names the page and the star level
// instead of card numbers.
TEST_F(SealMarketTest, ASingleTemperTabIsTitledByTheStars) {
  three_star_cards(1);
  open("", true);
  ASSERT_EQ(market->_tabs.size(), 1u);
  EXPECT_EQ(market->_tabs[0]->text(), "Заточка    ★★★");
}

}  // namespace
}  // namespace velkor
