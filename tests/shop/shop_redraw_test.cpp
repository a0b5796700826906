/*
 * Opens the shop over a run whose level, gold, build and locks are set by hand, asks for a redraw
 * and reads the texts, tooltips, positions and disabled states it leaves. Changing the seat does
 * not redraw by itself: `_refresh_all()` has to follow, or `_sync_locks()` when only the locks and
 * the coach line matter. Expected prices and names mostly come from GameSession and GameDatabase,
 * so the tests pin the wording around them. The forge page also depends on two values stored in
 * the run, `shop_forge_tab` and `shop_forge_full`, which outlast a single redraw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/data_folder.h"
#include "base/settings_file.h"
#include "catalog/game_database.h"
#include "run/player_profile.h"
#include "shop/tavern_facts.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Rect2;
using engine::Vec2;
using engine::testing::UiDriver;

class ShopRedrawTest : public ShopFixture {
 protected:
  engine::Button& button(std::string_view name) {
    auto* found = driver.find_as<engine::Button>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  Rect2 rect_of(std::string_view name) {
    auto* control = engine::Control::cast(driver.find(name));
    EXPECT_NE(control, nullptr) << name;
    // A missing control gives an empty rectangle, so the loop over the areas goes on and reports
    // the others as well.
    return control != nullptr ? control->rect() : Rect2();
  }
  static BuildEntry entry(const std::string& id, int star = 1, int branch = 0) {
    BuildEntry made;
    made.id = id;
    made.star = star;
    // Stored whatever the star is, so a caller can give a branch to a card of any star.
    made.branch = branch;
    return made;
  }
  // Nine different cards, two per school of the run.
  std::vector<std::string> nine_cards() {
    // Takes the first two cards of each school in turn and stops at nine, so five schools give
    // 2+2+2+2+1. Every listed school needs at least two cards. For the same run the list comes out
    // the same each time, which lets a test remove the last card and put it back.
    std::vector<std::string> ids;
    for (const std::string& school : game.active_schools) {
      const std::vector<std::string> cards = GameDatabase::skills_for_school(school);
      for (std::size_t i = 0; i < 2 && ids.size() < 9; ++i) ids.push_back(cards[i]);
    }
    return ids;
  }
};

TEST_F(ShopRedrawTest, TheFullLayoutPlacesEveryAreaWithItsFixedTexts) {
  open();
  // The areas form two columns, x from 32 to 433 and from 457 to 1888. The bottom row splits the
  // right one: 457 to 755, 773 to 1420 and 1440 to 1888. Both columns end at y 1064, for example
  // 614+450 and 874+190, so moving one edge means checking its neighbours.
  const struct {
    const char* name;
    Rect2 rect;
  } areas[] = {
      {"TopBar", Rect2(Vec2(457, 7), Vec2(1431, 90))},        {"HeroPanel", Rect2(Vec2(32, 107), Vec2(401, 495))},
      {"SchoolsPanel", Rect2(Vec2(32, 614), Vec2(401, 450))}, {"OfferHeader", Rect2(Vec2(457, 99), Vec2(1431, 64))},
      {"ShopRow", Rect2(Vec2(457, 167), Vec2(1431, 433))},    {"BuildPanel", Rect2(Vec2(457, 716), Vec2(1431, 152))},
      {"RelicPanel", Rect2(Vec2(457, 874), Vec2(298, 190))},  {"OpponentPanel", Rect2(Vec2(773, 874), Vec2(647, 190))},
      {"FightColumn", Rect2(Vec2(1440, 874), Vec2(448, 190))},
  };
  for (const auto& area : areas) EXPECT_EQ(rect_of(area.name), area.rect) << area.name;

  EXPECT_EQ(screen->_round_title->text(), "Раунд 1");
  EXPECT_EQ(screen->_timer->text(), "Тренировка");
  for (const char* text : {"Игроки", "Правила", "Меню", "Крупные карты", "Шансы", "Заказать", "Заморозить",
                           "Мои школы", "Все школы  ›", "Бонус за 2, 4 и 6 очков школы", "Реликвии  ›", "В бой!",
                           "Таланты", "Характеристики  ›"}) {
    EXPECT_NE(driver.find_text(text), nullptr) << text;
  }
  EXPECT_EQ(button("LargeView").tooltip_text(), "Вернуться к простому виду магазина");
  EXPECT_EQ(button("RelicPage").tooltip_text(), "Выбор в раундах 3, 6 и 9. Условия срабатывания можно менять.");
  EXPECT_EQ(button("History").text(), "История");  // no duel yet
  EXPECT_TRUE(button("History").is_disabled());
  EXPECT_FALSE(button("OpenSeals").is_visible());  // before the seal round
  EXPECT_EQ(button("OpenSeals").tooltip_text(), "Первая печать стоит 150 монет.");
  const TournamentSeat& rival = game.get_opponent();
  EXPECT_EQ(button("Opponent").text(), "Соперник  ·  " + PlayerProfile::display_name(rival) + "   ›");
  EXPECT_NE(driver.find_text(rival.hero_name + "   ·   Ур. " + std::to_string(rival.level) + "   ·   Жизни 100/100"),
            nullptr);

  EXPECT_EQ(screen->_gold_label->text(), GameSession::coins(player().gold) + " монет");
  // Only the start of the tooltip is pinned; the income after the plus sign may change with the
  // run.
  EXPECT_EQ(screen->_gold_label->tooltip_text().rfind("Доход +", 0), 0u);
  EXPECT_NE(screen->_gold_label->tooltip_text().find("\nПо 50 за каждые 500 в запасе, максимум 250."),
            std::string::npos);
  // No card is owned and four places are open, so this count and the free places below must agree.
  EXPECT_EQ(screen->_build_title_count->text(), "Мои навыки   0 / 4");
  EXPECT_EQ(screen->_shop_level_label->text(), "Свободно мест   4");
  EXPECT_EQ(screen->_coach->text(), "Выберите первый навык\nКнопка «Купить» или клавиши 1–3");
  EXPECT_EQ(screen->_fight_button->text(), "В бой!");
  // An empty build does not keep the player from the fight.
  EXPECT_FALSE(screen->_fight_button->is_disabled());
}

TEST_F(ShopRedrawTest, ALongNameShrinksStepByStepButNotBelowFifteen) {
  struct Case {
    std::size_t letters;
    int size;
  };
  // The test font draws a letter half its size wide; the name has 300 px.
  const Case cases[] = {{14, 20}, {32, 18}, {40, 15}, {80, 15}};
  for (const Case& c : cases) {
    // No screen exists on the first pass. Later ones free the old screen, so that the label found
    // below belongs to the new name.
    if (screen != nullptr) screen->queue_free();
    driver.step();
    std::string name;
    // The letter takes more than one byte, so the name is built by appending strings, not from a
    // count and a char.
    for (std::size_t i = 0; i < c.letters; ++i) name += "Ж";
    player().player_nickname = name;
    player().name = name;
    open();
    driver.step();
    auto* label = driver.find_as<engine::Label>("PlayerName");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->effective_font_size(), c.size) << c.letters;
  }
}

TEST_F(ShopRedrawTest, ThePreviousMeetingButtonTellsTheFactOnlyWithHints) {
  game.round = 3;
  DuelRecord prior;
  prior.round = 2;
  // The record must name the rival of the coming duel, or it would not count as a previous
  // meeting.
  prior.opponent = game.current_opponent_id;
  prior.won = true;
  prior.my_side = 0;
  Value rival = make_dict();
  rival["shield_absorbed"] = 200.0;
  rival["hero_max_hp"] = 1000.0;
  // `my_side` is 0, so the empty first entry is the player's and the rival's figures stand at
  // index 1. Swapping the two would turn the shield fact around.
  prior.sides = make_array();
  prior.sides.push_back(make_dict());
  prior.sides.push_back(rival);
  game.history.push_back(prior);

  ShopScreen& shop = open();
  EXPECT_EQ(shop._rematch.kind, "shield");
  EXPECT_EQ(button("PriorDuel").text(), "Бой 2   ·   Щиты врага поглотили 200 урона");
  EXPECT_EQ(button("PriorDuel").tooltip_text(), "Бой 2");
  EXPECT_EQ(button("History").text(), "Разбор");

  // The setting is written to the plans file and the shop opened anew, so the second screen starts
  // with hints off. The run still holds the same duel; only the wording falls back to the plain
  // result.
  SettingsFile plans;
  plans.set("guide", "hints", false);
  ASSERT_EQ(plans.save(DataFolder::file("velkor_plans.cfg")), Error::ok);
  screen->queue_free();
  driver.step();
  open();
  EXPECT_EQ(button("PriorDuel").text(), "Прошлый бой   ·   Вы выиграли");
}

TEST_F(ShopRedrawTest, OnlineTheClockReadsPreparationAndAByeKeepsTheFight) {
  // -1 stands for no opponent. It is set before opening, and the fight button must stay usable
  // without a rival.
  game.current_opponent_id = -1;
  ShopScreen& shop = open(true);
  EXPECT_EQ(shop._timer->text(), "Подготовка");
  EXPECT_FALSE(shop._fight_button->is_disabled());
}

TEST_F(ShopRedrawTest, HeaderControlsFollowTheSeat) {
  ShopScreen& shop = open();
  player().free_reroll_used = false;
  // Less than the price of 50, so the button's offer can only come from the free reroll.
  player().gold = 25;
  shop._refresh_all();
  EXPECT_EQ(shop._refresh_button->text(), "Обновить бесплатно ×1");
  EXPECT_EQ(shop._refresh_button->tooltip_text(),
            "R   ·   Бесплатных обновлений в этом раунде осталось 1.\nДальше каждое обновление стоит 50 монет.");

  player().free_reroll_used = true;
  // The offers are copied, changed and stored back. The hidden card in the second place is what
  // adds the warning about the secret card to the tooltip.
  std::vector<ShopOffer> offers = player().shop_offers;
  offers[1] = ShopOffer::hidden(game.active_schools.front(), 1, 1);
  player().shop_offers = offers;
  player().frozen = true;
  player().order = GameDatabase::skills_for_school(game.active_schools.front()).front();
  shop._refresh_all();
  EXPECT_EQ(shop._refresh_button->text(), "Обновить   ·   50");
  // The middle part is taken from TavernFacts, so this pins the price before it, the warning after
  // it and their order.
  EXPECT_EQ(shop._refresh_button->tooltip_text(), "R   ·   Обновить витрину за 50 монет." +
                                                       TavernFacts::spending(game, 1) +
                                                       "\nТайная карта исчезнет при обновлении.");
  EXPECT_EQ(shop._freeze_button->text(), "Разморозить");
  EXPECT_EQ(shop._order_button->text(), "Заказ  ✓");
  EXPECT_EQ(shop._order_button->tooltip_text(), GameDatabase::skill(*player().order).name);
  EXPECT_EQ(shop._combo_button->text(), "Все сочетания   ›");

  player().gold = 0;
  shop._refresh_all();
  // With the free reroll used and no gold, neither way to pay is left.
  EXPECT_TRUE(shop._refresh_button->is_disabled());
}

TEST_F(ShopRedrawTest, TheLevelButtonTellsPriceRewardAndShortfallBelowTheTop) {
  ShopScreen& shop = open();
  // Levels 1 to 5 have a next one to buy; level 6 is the top and has its own test.
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    player().level = level;
    // Progress towards the next level is cleared, so the text starts at 0 and the price is for the
    // whole step.
    player().study = 0;
    const int64_t price = GameSession::promotion_price(player());
    // 100 gold covers the price at each of these levels and 0 covers none of it, so with 0 the
    // shortfall equals the full price.
    for (const int64_t gold : {int64_t{100}, int64_t{0}}) {
      player().gold = gold;
      shop._refresh_all();
      // The bonus table is cumulative, so the gain of one level is the difference between two
      // neighbouring entries.
      const int gain = GameDatabase::level_health_bonus(level + 1) - GameDatabase::level_health_bonus(level);
      std::string text = "0/" + std::to_string(GameSession::level_target(level + 1)) + " ★   +1 место   ·   " +
                         GameSession::coins(price);
      if (gold == 0) text += "\nНе хватает " + GameSession::coins(price);
      EXPECT_EQ(shop._level_button->text(), text);
      const std::string tip = shop._level_button->tooltip_text();
      const std::string gain_text = std::to_string(gain);
      std::string tip_start = "+";
      tip_start.append(gain_text).append(" здоровья героя за уровень.\nПри ");
      EXPECT_EQ(tip.rfind(tip_start, 0), 0u) << tip;
      // The line about the next round belongs to the unaffordable case alone; the comparison fails
      // if it is missing at 0 gold or present at 100.
      EXPECT_EQ(tip.find("\nВ следующем раунде · ") != std::string::npos, gold == 0) << tip;
      EXPECT_EQ(shop._level_button->is_disabled(), gold == 0);
      std::string reward = GameSession::level_reward(player(), level + 1);
      // The step from 4 to 5 is spelled out because the hint there differs from what
      // `level_reward` is used for at the other levels.
      if (level == 4) reward = "Усиление ульты · бонус ветки · Заказ легендарных карт";
      std::string hint = "+";
      hint.append(gain_text).append(" здоровья   ·   ").append(reward);
      EXPECT_EQ(shop._level_hint->text(), hint);
    }
  }
  // A price of one gold is one gold next round as well.
  player().level = 1;
  player().study = 10;
  player().gold = 0;
  shop._refresh_all();
  EXPECT_NE(shop._level_button->tooltip_text().find("\nВ следующем раунде · 50 монет"), std::string::npos);
}

TEST_F(ShopRedrawTest, AtTheTopTheLevelButtonOffersTheNextUpgradeOrSaysAllIsOpen) {
  ShopScreen& shop = open();
  // At the top with an empty build there is no level to buy and no card to improve, so the button
  // is disabled and `_level_upgrade` stays empty.
  player().level = 6;
  player().gold = 30;
  shop._refresh_all();
  EXPECT_EQ(shop._level_button->text(), "Открыты все 9 мест");
  EXPECT_EQ(shop._level_hint->text(), "Свободно   ·   9");
  EXPECT_EQ(shop._level_button->tooltip_text(), "Все шесть уровней открыты.");
  EXPECT_TRUE(shop._level_button->is_disabled());
  EXPECT_EQ(shop._level_upgrade, "");

  const std::string id = GameDatabase::skills_for_school(game.active_schools.front()).front();
  player().build = {entry(id)};
  shop._refresh_all();
  // The redraw stores the suggested card here; its price goes on the button and its name into the
  // hint below.
  EXPECT_EQ(shop._level_upgrade, id);
  EXPECT_EQ(shop._level_button->text(),
            "Улучшить навык   ·   " + GameSession::coins(GameSession::skill_price(player(), id)));
  EXPECT_EQ(shop._level_hint->text(), GameDatabase::skill(id).name);
  EXPECT_FALSE(shop._level_button->is_disabled());
  player().gold = 0;  // unpaid, the suggestion still opens the card
  shop._refresh_all();
  EXPECT_FALSE(shop._level_button->is_disabled());

  // Online the top-level button opens the card and sends nothing.
  screen->queue_free();
  driver.step();
  // The build still holds the one card, so the press has a suggestion to act on and the empty
  // `sent` means something.
  ShopScreen& online = open(true);
  online._on_level_up();
  EXPECT_TRUE(sent.empty());

  player().build.clear();
  // With nine cards at three stars no improvement is left to suggest, and the hint turns to
  // reforging instead.
  for (const std::string& card : nine_cards()) player().build.push_back(entry(card, 3, 0));
  ASSERT_EQ(player().build.size(), 9u);
  online._refresh_all();
  EXPECT_EQ(online._level_button->text(), "Все навыки   ★★★");
  EXPECT_EQ(online._level_hint->text(), "Нажмите на путь навыка для перековки");
}

TEST_F(ShopRedrawTest, TheHeroBranchButtonReadsTheBranchState) {
  ShopScreen& shop = open();
  struct Case {
    int level;
    int path;
    std::string text;
  };
  const HeroPath one = GameDatabase::path_info(player().hero_id, 1);
  // The rows cover a level too low for a branch, a free choice not yet made, and a branch already
  // chosen, which is shown by its name.
  const Case cases[] = {
      {2, 0, "Ветки с ур. 3  ›"}, {3, 0, "Путь · бесплатно"}, {4, 1, "Ветка · " + one.name + "  ›"}};
  for (const Case& c : cases) {
    player().level = c.level;
    player().path = c.path;
    shop._refresh_all();
    EXPECT_EQ(shop._paths->text(), c.text);
  }
  // Runs after the loop, so it reads the tooltip of the last row, level 4 with path 1; the bond is
  // announced there for level 5.
  EXPECT_EQ(shop._paths->tooltip_text(), "Ветка «" + one.name + "»  ·  " + one.effect + "\nС уровня 5  ·  " + one.bond);
}

TEST_F(ShopRedrawTest, ACompleteBuildOpensTheTemperPageOnceInTheLargeView) {
  // With no user arguments the shop opens in the large-card view; the next test leaves them alone
  // and gets the full layout.
  UserArgs::set(std::vector<std::string>{});
  ShopScreen& shop = open();
  player().level = 6;
  player().build.clear();
  for (const std::string& card : nine_cards()) player().build.push_back(entry(card, 3, 0));
  // One card has a branch and the other eight stay at 0; the build still counts as complete.
  player().build[0].branch = 1;
  shop._refresh_all();
  EXPECT_TRUE(shop._show_seals);
  EXPECT_TRUE(shop._tempering);
  EXPECT_EQ(game.named("shop_forge_tab"), Value("temper"));

  game.set_named("shop_forge_tab", "shop");  // the player went back to the shop page
  shop._refresh_all();
  // The redraw follows the stored tab. The build is as complete as before, but that was already
  // recorded, so the page is not forced open again.
  EXPECT_FALSE(shop._show_seals);
  EXPECT_EQ(game.named("shop_forge_tab"), Value("shop"));

  player().build.pop_back();  // no longer complete, then complete again
  shop._refresh_all();
  // Dropping to eight cards clears the record, which is what allows the page to open by itself
  // once more.
  EXPECT_EQ(game.named("shop_forge_full"), Value(false));
  // The last card of the list is the one just removed, so the build is whole again without a
  // duplicate.
  player().build.push_back(entry(nine_cards().back(), 3, 0));
  shop._refresh_all();
  EXPECT_TRUE(shop._tempering);
}

TEST_F(ShopRedrawTest, ARedrawInTheFullLayoutRecordsTheCompleteBuild) {
  ShopScreen& shop = open();
  player().level = 6;
  for (const std::string& card : nine_cards()) player().build.push_back(entry(card, 3, 0));
  player().build[0].branch = 2;
  shop._refresh_all();
  EXPECT_FALSE(shop._show_seals);
  // The complete build is recorded although no page opens here. Switching to the large cards later
  // therefore finds nothing new and does not jump to the temper page.
  EXPECT_EQ(game.named("shop_forge_full"), Value(true));
  shop._set_compact(true);
  shop._refresh_all();
  EXPECT_FALSE(shop._tempering);
}

TEST_F(ShopRedrawTest, PendingLocksOnceAndTheCoachSaysWhy) {
  // Set before opening, so the relic draft is there from the first draw and gets its first sync
  // then.
  game.pending_relics = {"clover", "sun_dial", "hourglass"};
  ShopScreen& shop = open(true);
  ASSERT_EQ(draft->syncs.size(), 1u);
  EXPECT_TRUE(draft->online);
  shop.set_pending(true);
  shop.set_pending(true);
  // Two calls with the same value give one "locked" entry: the second changes nothing and must not
  // sync again. Releasing the lock below adds the third.
  EXPECT_EQ(draft->syncs, (std::vector<std::string>{"open|Подготовка", "locked|Подготовка"}));
  EXPECT_EQ(shop._coach->text(), "Ждём ответ сервера…");
  EXPECT_TRUE(shop._fight_button->is_disabled());
  EXPECT_TRUE(shop._freeze_button->is_disabled());
  EXPECT_TRUE(shop._level_button->is_disabled());
  shop.set_pending(false);
  EXPECT_EQ(draft->syncs.size(), 3u);
  EXPECT_FALSE(shop._freeze_button->is_disabled());
}

TEST_F(ShopRedrawTest, TheCoachLineTakesTheFirstRuleThatHolds) {
  ShopScreen& shop = open(true);
  const std::string card = GameDatabase::skills_for_school(game.active_schools.front()).front();
  struct Case {
    bool pending;
    bool ready;
    int level;
    bool owns;
    std::string line;
  };
  // In the first row all four conditions hold, and each later row drops the one that has just won.
  // The order is therefore pending, ready, free branch, first card; with none left the line is
  // empty. Moving a rule up would fail an earlier row.
  const Case cases[] = {
      {true, true, 3, false, "Ждём ответ сервера…"},
      {false, true, 3, false, "Снимите готовность для покупок"},
      {false, false, 3, false, "Слева доступна бесплатная ветка"},
      {false, false, 1, false, "Выберите первый навык\nКнопка «Купить» или клавиши 1–3"},
      {false, false, 1, true, ""},
  };
  for (const Case& c : cases) {
    shop._pending_server = c.pending;
    shop._ready_lock = c.ready;
    player().level = c.level;
    player().build.clear();
    if (c.owns) player().build.push_back(entry(card));
    // Only the locks are synced, without a full redraw, so the coach line has to be worked out
    // anew in this call as well.
    shop._sync_locks();
    EXPECT_EQ(shop._coach->text(), c.line);
  }
}

TEST_F(ShopRedrawTest, TheAwakeningButtonSitsInThePortraitAndStaysOpenOnceAwakened) {
  ShopScreen& shop = open(true);
  player().level = 5;
  shop._refresh_all();
  EXPECT_TRUE(shop._awakening->is_visible());
  // Before awakening the button starts 205 px from the right edge, at x 165; afterwards it stands
  // 50 px from it, at x 320.
  EXPECT_EQ(shop._awakening->position(), Vec2(370 - 205, 5));
  shop._ready_lock = true;
  shop._sync_locks();
  EXPECT_TRUE(shop._awakening->is_disabled());
  player().awakening = 1;
  shop._refresh_all();
  EXPECT_EQ(shop._awakening->position(), Vec2(370 - 50, 5));
  // The ready lock is still set from above, so this shows that awakening lifts the button out of
  // the lock.
  EXPECT_FALSE(shop._awakening->is_disabled());
}

TEST_F(ShopRedrawTest, AFullBuildSaysWhetherAReplacementIsPossible) {
  ShopScreen& shop = open();
  for (const std::string& card : nine_cards()) {
    // Fills the build up to the slots of the present level, which may be fewer than nine, so the
    // shop is full without going past its limit.
    if (static_cast<int>(player().build.size()) < GameSession::max_slots(player())) player().build.push_back(entry(card));
  }
  shop._refresh_all();
  EXPECT_EQ(shop._shop_level_label->text(), "Мест нет · улучшайте навыки");
  // The advice comes from the fixture's fake. The build is unchanged, so a non-empty list of
  // replaceable cards is what switches the text.
  advice->replaceable = {2};
  shop._refresh_all();
  EXPECT_EQ(shop._shop_level_label->text(), "Мест нет · улучшение или замена");
}

}  // namespace
}  // namespace velkor
