/*
 * Drives a fork panel over a real game session and checks what it shows, what it sends and when it
 * rebuilds. A button press emits one of three signals and the fixture records it as text; nothing
 * is bought until run_sent hands the latest record to the session and syncs the panel again. Tests
 * also change the session directly, and such a change shows on the panel after the next sync. The
 * sheets' data comes from fakes installed for the lifetime of the fixture. Derived fixtures
 * prepare cards at three stars or cards bought through a swap, and some tests call the static
 * strip and clock functions without mounting a panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "fakes/fake_sheet_sources.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/fork_panel.h"

namespace velkor {
namespace {

// A fork panel mounted in a stand-in sheet column ("Header" ending in
// "Закрыть") over a real run, with the sheets' sources faked.
class ForkPanelTest : public engine::GuiFixture {
 protected:
  // The schools are left as the run sets them, so tests take whatever card buy() finds and refer
  // to it by the returned id.
  ForkPanelTest() {
    sheets.emplace(sources);
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    player().gold = 60;
  }

  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }

  // Buys the first offer of a given rarity price (any when 0) and returns its id.
  std::string buy(int price = 0) {
    // A copy, so the loop does not depend on what a purchase does to the shop's own list.
    const auto offers = player().shop_offers;
    for (std::size_t i = 0; i < offers.size(); ++i) {
      const SkillRecord& skill = GameDatabase::skill(offers[i].skill_id);
      if (price != 0 && GameDatabase::rarity_price(skill.rarity) != price) continue;
      const std::string id = offers[i].skill_id;
      // A refused purchase just moves on to the next offer. The id was copied beforehand and is
      // returned on the first success.
      if (game.buy_offer(static_cast<int>(i)).ok) return id;
    }
    // An empty id means that no offer matched or could be bought; callers that depend on the card
    // assert on it.
    return {};
  }

  // The build must already hold the card, since this mounts the panel without changing the build.
  // The signals are connected before the first sync and only recorded, so a test can count the
  // commands and decide when one takes effect.
  ForkPanel& open(const std::string& id) {
    column = app.root().add_child(UiKit::vbox(8));
    auto header = UiKit::hbox(8);
    header->set_name("Header");
    header->add_child(UiKit::label("Развилка"))->set_name("Heading");
    header->add_child(UiKit::button("Закрыть"))->set_name("Закрыть");
    column->add_child(std::move(header));
    panel = &ForkPanel::open(*column, game, id);
    panel->improve.connect([this](const std::string& v) { sent.push_back("improve " + v); });
    panel->reforge.connect([this](const std::string& v) { sent.push_back("reforge " + v); });
    panel->temper.connect([this](const std::string& v) { sent.push_back("temper " + v); });
    sync();
    return *panel;
  }
  void sync(bool ready = false, bool pending = false, const std::string& timer = "") {
    panel->sync(ready, pending, timer);
    driver.step();
  }
  // Runs a sent command the way the shop does offline, then syncs again.
  void run_sent() {
    // A failed ASSERT in this helper ends the helper and not the calling test, which goes on with
    // its own checks.
    ASSERT_FALSE(sent.empty());
    const std::string last = sent.back();
    // Splits at the first space: "improve some_card:0" gives the verb "improve" and the value
    // "some_card:0", which is passed to the session unchanged.
    const auto space = last.find(' ');
    const std::string verb = last.substr(0, space);
    const std::string value = last.substr(space + 1);
    // Any verb other than the first two is run as a temper, which works because open() connects
    // just three signals. A fourth would need its own branch here.
    CommandResult result = verb == "improve"   ? game.improve_skill(value)
                           : verb == "reforge" ? game.reforge_skill(value)
                                               : game.temper_skill(value);
    ASSERT_TRUE(result.ok) << result.message.value_or("");
    sync();
  }
  // The panel may have no status label; that reads as an empty string.
  std::string status() const { return panel->_status != nullptr ? panel->_status->text() : std::string(); }
  // `at` throws when the view has no such pay control, so a fully upgraded card is checked through
  // _pay itself.
  engine::Button& pay(std::size_t i = 0) { return *panel->_pay.at(i); }
  // Emits the signal directly, without hit testing or a look at the disabled flag. A press on a
  // disabled button therefore reaches the panel's handler, and the handler itself has to refuse
  // it.
  void press(engine::Button& button) { button.pressed.emit(); }

  std::shared_ptr<FakeSheetSources> sources = std::make_shared<FakeSheetSources>();
  GameSession game;
  engine::Control* column = nullptr;
  ForkPanel* panel = nullptr;
  std::vector<std::string> sent;
  std::optional<SheetSources::Scope> sheets;
};

TEST_F(ForkPanelTest, MountKeepsTheCloseButtonLastAndShowsTheWallet) {
  const std::string id = buy();
  ASSERT_FALSE(id.empty());
  open(id);
  engine::Node* header = column->child(0);
  EXPECT_EQ(header->child(0)->name(), "ForkGlyph");
  EXPECT_EQ(header->child(header->child_count() - 1)->name(), "Закрыть");
  EXPECT_EQ(panel->_wallet->text(), GameSession::coins(player().gold));
  EXPECT_EQ(panel->parent(), column);
}

TEST_F(ForkPanelTest, SecondStarPaysOnceWithTheExactValueAndRewardsTheGain) {
  const std::string id = buy();
  open(id);
  const int64_t price = GameSession::skill_price(player(), id);
  EXPECT_EQ(pay().text(), "Улучшить за " + GameSession::coins(price) + " монет");
  EXPECT_EQ(status(), "Останется " + GameSession::coins(player().gold - price) + " монет");
  press(pay());
  // The second press comes before any sync and must send nothing, or a double click would pay
  // twice.
  press(pay());
  // The value is the card id, a colon and the fork number. The second star involves no fork, so it
  // sends 0; the third star sends 1 or 2.
  ASSERT_EQ(sent, std::vector<std::string>{"improve " + id + ":0"});
  EXPECT_TRUE(pay().is_disabled());

  sync(false, true);
  EXPECT_EQ(status(), "Проверяем покупку…");
  EXPECT_EQ(panel->_status->font_color(), UiKit::FORK_GOLD);
  // The pending state ends before the purchase is run, so the reward line below comes from the
  // star that was gained.
  sync(false, false);
  run_sent();
  // Two stars now: the fork choice, its head right after the paid star, and the reward line.
  ASSERT_NE(panel->_head, nullptr);
  EXPECT_TRUE(panel->_head->text().starts_with("Готово  ★★    ·    Далее  ★★★  за "));
  EXPECT_EQ(panel->_picked, 0);
  EXPECT_EQ(status(), "★★  ·  Урон  40 → 55");
  // The reward line is still there after 1.3 s and gone 0.3 s later, when the panel's regular
  // message takes its place.
  driver.run_for(1.3);
  EXPECT_EQ(status(), "★★  ·  Урон  40 → 55");
  driver.run_for(0.3);
  EXPECT_EQ(status(), panel->_message);
  // Once the reward has expired the panel must stop processing frames.
  EXPECT_FALSE(panel->is_processing());
}

TEST_F(ForkPanelTest, TheFlashFollowsAPaidSecondStar) {
  const std::string id = buy();
  open(id);
  press(pay());
  run_sent();
  // A colour factor above 1 brightens the whole panel; 0.35 s later it has to be back at exactly
  // 1.
  EXPECT_GT(panel->modulate().r, 1.0f);
  driver.run_for(0.35);
  EXPECT_FLOAT_EQ(panel->modulate().r, 1.0f);
}

TEST_F(ForkPanelTest, NoFlashUnderReducedEffectsNorAtThreeStars) {
  auto* audio = app.root().add_child(std::make_unique<FakeAudioService>());
  // Switched on before the panel opens, so the second star is paid for entirely under reduced
  // effects.
  audio->reduced = true;
  const std::string id = buy();
  player().gold = 100;
  open(id);
  press(pay());
  run_sent();
  EXPECT_FLOAT_EQ(panel->modulate().r, 1.0f);
  // Effects are allowed again for the second half, so the missing flash there is due to the third
  // star and not to the setting.
  audio->reduced = false;
  press(*panel->_cells.at(0));
  press(*panel->_confirm);
  run_sent();
  EXPECT_EQ(GameSession::find_build_entry(player(), id)->star, 3);
  EXPECT_FLOAT_EQ(panel->modulate().r, 1.0f);
}

TEST_F(ForkPanelTest, ForkConfirmWaitsForAPickAndSendsThePickedFork) {
  const std::string id = buy();
  player().gold = 60;
  // The second star is bought straight from the session, so the panel opens on the fork choice
  // with `sent` still empty.
  ASSERT_TRUE(game.improve_skill(id + ":0").ok);
  open(id);
  ASSERT_NE(panel->_confirm, nullptr);
  EXPECT_EQ(panel->_confirm->text(), "Выберите путь");
  EXPECT_TRUE(panel->_confirm->is_disabled());
  press(*panel->_confirm);
  EXPECT_TRUE(sent.empty());

  // Cells count from 0 and forks from 1: cell 1 sets _picked to 2, and the command later ends in
  // ":2".
  press(*panel->_cells.at(1));
  EXPECT_EQ(panel->_picked, 2);
  EXPECT_EQ(panel->_confirm->text(),
            "Выбрать   ·   " + GameSession::coins(GameSession::skill_price(player(), id)));
  EXPECT_FALSE(panel->_confirm->is_disabled());
  // A clock tick keeps the pick and does not rebuild.
  const int renders = panel->_renders;
  // The countdown text changes every tick, so it must stay out of what triggers a rebuild;
  // otherwise the pick could be lost while the player decides.
  sync(false, false, "12 с");
  EXPECT_EQ(panel->_renders, renders);
  EXPECT_EQ(panel->_picked, 2);
  // Locked: the pick cannot change and nothing can be paid.
  sync(true, false);
  press(*panel->_cells.at(0));
  EXPECT_EQ(panel->_picked, 2);
  EXPECT_TRUE(panel->_confirm->is_disabled());
  EXPECT_EQ(status(), "Снимите готовность, чтобы улучшить навык.");
  sync(false, false);
  press(*panel->_confirm);
  ASSERT_EQ(sent, std::vector<std::string>{"improve " + id + ":2"});
  run_sent();
  EXPECT_EQ(GameSession::find_build_entry(player(), id)->star, 3);
  EXPECT_EQ(status(), ForkPaths::option(id, 2).name + "  ·  Урон  55 → 700");
}

TEST_F(ForkPanelTest, RefusalSurvivesClockTicksUntilTheCardChanges) {
  const std::string id = buy();
  open(id);
  panel->reject("Магазин закрыт.");
  EXPECT_EQ(status(), "Магазин закрыт.");
  EXPECT_EQ(panel->_status->font_color(), UiKit::FORK_RED);
  sync(false, false, "9 с");
  sync(false, false, "8 с");
  EXPECT_EQ(status(), "Магазин закрыт.");
  // A change in gold alters the card's signature, and the rebuild that follows drops the refusal.
  player().gold += 1;
  sync();
  EXPECT_NE(status(), "Магазин закрыт.");
}

TEST_F(ForkPanelTest, ClockColours) {
  const std::string id = buy();
  open(id);
  struct Case {
    std::string text;
    bool red;
  };
  // The whole number decides, not its first digit: "42 с" stays blue although 4 is below 5. A
  // comma marks tenths, so "0,7 с" is urgent.
  for (const Case& c : {Case{"6 с", false}, Case{"5 с", true}, Case{"0,7 с", true}, Case{"42 с", false}}) {
    sync(false, false, c.text);
    EXPECT_TRUE(panel->_clock->is_visible()) << c.text;
    EXPECT_EQ(panel->_clock->font_color(), c.red ? UiKit::FORK_RED : UiKit::FORK_SKY) << c.text;
  }
  sync(false, false, "");
  EXPECT_FALSE(panel->_clock->is_visible());
}

TEST_F(ForkPanelTest, AnUnchangedSignatureDoesNotRebuild) {
  const std::string id = buy();
  open(id);
  // Each rebuild asks the sources for one description, so this counter shows whether the panel was
  // built again.
  const int describes = sources->describes;
  for (int i = 0; i < 5; ++i) sync(false, false, std::to_string(20 - i) + " с");
  // Ready and pending change the buttons and the status line, yet they must not cause a rebuild
  // either.
  sync(true, false);
  sync(false, true);
  EXPECT_EQ(sources->describes, describes);
  player().gold += 2;
  sync();
  // Exactly one more: the changed gold rebuilds the panel once, not once per frame.
  EXPECT_EQ(sources->describes, describes + 1);
}

TEST_F(ForkPanelTest, ACardThatLeftTheBuildHidesThePanel) {
  const std::string id = buy();
  open(id);
  player().build.clear();
  // The panel has to cope with a card that is no longer in the build. It hides itself and stays in
  // the tree.
  sync();
  EXPECT_FALSE(panel->is_visible());
}

class ForkPanelThreeStars : public ForkPanelTest {
 protected:
  // Buys the stars in their required order, second and then third, and takes fork 1. The other
  // fork, 2, is therefore the one a reforge offers.
  std::string three_star() {
    const std::string id = buy();
    player().gold = 100;
    EXPECT_TRUE(game.improve_skill(id + ":0").ok);
    EXPECT_TRUE(game.improve_skill(id + ":1").ok);
    return id;
  }
};

TEST_F(ForkPanelThreeStars, TemperCostsOneHundredThenFiftyMorePerRank) {
  const std::string id = three_star();
  open(id);
  // Rank r costs 2 + r gold, and one gold is shown as 50 coins. The four steps cost 2, 3, 4 and 5
  // gold, shown as 100, 150, 200 and 250, or 14 gold together.
  for (int64_t rank = 0; rank < 4; ++rank) {
    const std::string price = GameSession::coins(GameSession::TEMPER_BASE_COST + rank);
    EXPECT_EQ(price, GameSession::coins(2 + rank));
    EXPECT_EQ(pay().text(), "Усилить   ·   " + price) << rank;
    EXPECT_EQ(ForkPanel::strip(player(), *GameSession::find_build_entry(player(), id)).title, "Усилить · " + price);
    press(pay());
    // The command carries the rank held before the payment: the first temper sends 0 and raises
    // the card to +1.
    ASSERT_EQ(sent.back(), "temper " + id + ":" + std::to_string(rank));
    run_sent();
    EXPECT_TRUE(status().starts_with("Заточка +" + std::to_string(rank + 1))) << status();
  }
  EXPECT_EQ(GameSession::coins(2), "100");
  EXPECT_EQ(GameSession::coins(5), "250");
}

TEST_F(ForkPanelThreeStars, TemperWithTooLittleGoldShowsPriceAndReason) {
  const std::string id = three_star();
  // Set after the stars are paid for. One gold is below the first temper's price of two.
  player().gold = 1;
  open(id);
  const TemperState state = game.temper_state(id);
  ASSERT_FALSE(state.available);
  // The reason is taken from the session's own answer, so the panel and the rule cannot word it
  // differently.
  EXPECT_EQ(status(), "Цена " + GameSession::coins(state.cost) + "   ·   " + state.reason);
  EXPECT_TRUE(pay().is_disabled());
}

TEST_F(ForkPanelThreeStars, ReforgeRefusedAfterAPathChangeWhileTemperStillPays) {
  const std::string id = three_star();
  open(id);
  panel->_switch();
  driver.step();
  ASSERT_TRUE(panel->_compare);
  EXPECT_EQ(panel->_level_line->text(), "ПЕРЕКОВКА");
  // In the compare view the first pay control is the reforge. The reference serves until the
  // command is run; after that pay() is asked again, because the panel may have rebuilt its
  // buttons.
  engine::Button& reforge = pay();
  EXPECT_EQ(reforge.text(), "Перековать за " + GameSession::coins(GameSession::REFORGE_COST) + " монет");
  press(reforge);
  press(reforge);
  ASSERT_EQ(sent, std::vector<std::string>{"reforge " + id + ":2"});
  run_sent();
  // Paying for a reforge must leave the player in the compare view instead of jumping back.
  EXPECT_TRUE(panel->_compare);
  EXPECT_EQ(status().substr(0, ForkPaths::option(id, 2).name.size()), ForkPaths::option(id, 2).name);
  // Waits out the reward line, which covers the reason why a second reforge is refused.
  driver.run_for(1.5);
  EXPECT_EQ(status(), "Уже перековано в этом раунде.");
  EXPECT_TRUE(pay().is_disabled());
  panel->_switch();
  driver.step();
  EXPECT_FALSE(panel->_compare);
  // The limit of one reforge per round does not touch the temper, so its button is enabled again.
  EXPECT_FALSE(pay().is_disabled());
}

TEST_F(ForkPanelThreeStars, SwitchingWhileLockedDoesNothing) {
  const std::string id = three_star();
  open(id);
  // Either flag alone has to block the switch, so each is tried without the other.
  for (auto [ready, pending] : {std::pair{true, false}, std::pair{false, true}}) {
    sync(ready, pending);
    panel->_switch();
    EXPECT_FALSE(panel->_compare);
    EXPECT_TRUE(panel->_mode->is_disabled());
  }
}

TEST_F(ForkPanelThreeStars, AForkLessCardIsFullyUpgraded) {
  const std::string id = three_star();
  // Three stars without a fork cannot be reached by paying, so the fork is removed by hand before
  // the panel opens.
  for (auto& entry : player().build) {
    if (entry.id == id) entry.branch = 0;
  }
  open(id);
  EXPECT_NE(column->find_child("ForkMaxed"), nullptr);
  EXPECT_TRUE(panel->_pay.empty());
  EXPECT_EQ(ForkPanel::strip(player(), *GameSession::find_build_entry(player(), id)).title, "Мой путь  ›");
}

TEST_F(ForkPanelTest, LevelLineAnnouncesLevelFourAndASlotAtNineOfTenStars) {
  // Two cards at three stars, one at two and one at one: nine stars, level 3.
  std::vector<std::string> ids;
  // Gold is topped up for every card, so the purchases never hinge on what the previous stars
  // cost.
  for (int star : {3, 3, 2, 1}) {
    player().gold = 100;
    const std::string id = buy();
    ASSERT_FALSE(id.empty());
    if (star >= 2) {
      ASSERT_TRUE(game.improve_skill(id + ":0").ok);
    }
    if (star >= 3) {
      ASSERT_TRUE(game.improve_skill(id + ":1").ok);
    }
    ids.push_back(id);
  }
  // The expected line depends on standing one star short of ten, so the setup is asserted first: 3
  // + 3 + 2 + 1 = 9.
  ASSERT_EQ(GameSession::build_stars(player()), 9);
  ASSERT_EQ(player().level, 3);
  // Both cards can still gain a star, and that tenth star brings level 4 and one more place.
  for (const std::string& id : {ids[2], ids[3]}) {
    open(id);
    EXPECT_EQ(panel->_level_line->text(), "Ур. 4   ·   +1 место") << id;
    EXPECT_EQ(panel->_level_line->font_color(), UiKit::FORK_GOLD);
    column->queue_free();
    driver.step();
  }
  // A card already at three stars has no star left to add, so the line announces no new level.
  open(ids[0]);
  EXPECT_EQ(panel->_level_line->text(), "С УЧЁТОМ СБОРКИ");
  EXPECT_EQ(panel->_level_line->font_color(), UiKit::FORK_MUTED);
}

TEST(ForkPanelClock, UrgentAtFiveSecondsAndInTenths) {
  EXPECT_FALSE(ForkPanel::clock_urgent("6 с"));
  EXPECT_TRUE(ForkPanel::clock_urgent("5 с"));
  EXPECT_TRUE(ForkPanel::clock_urgent("0,3 с"));
  EXPECT_FALSE(ForkPanel::clock_urgent(""));
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

// A one-star card of price 2 bought in the place of a two-star card.
class ForkPanelSaving : public ForkPanelTest {
 protected:
  // Sells a two-star card straight into an offer priced at 2 gold, which is what grants the
  // saving. The shop is refreshed until such an offer turns up, at most 40 times; an empty id
  // means none did.
  std::string swapped() {
    const std::string old_id = buy();
    player().gold = 100;
    EXPECT_TRUE(game.improve_skill(old_id + ":0").ok);
    for (int tries = 0; tries < 40; ++tries) {
      const auto offers = player().shop_offers;
      for (std::size_t i = 0; i < offers.size(); ++i) {
        const SkillRecord& skill = GameDatabase::skill(offers[i].skill_id);
        // Slots without a card that can be seen and bought are skipped before the price is looked
        // at.
        if (offers[i].is_empty() || offers[i].sold || offers[i].mystery || skill.empty()) continue;
        if (GameDatabase::rarity_price(skill.rarity) != 2) continue;
        const std::string id = offers[i].skill_id;
        // The value names the card to sell and the index of the offer that takes its place. If the
        // swap is refused, the next offer is tried.
        if (game.sell_skill(old_id + ":" + std::to_string(i)).ok) return id;
      }
      // Refilled before each refresh so that the search does not run out of gold.
      player().gold = 100;
      game.refresh_shop();
    }
    return {};
  }
};

TEST_F(ForkPanelSaving, TheSwapSavingShowsOnTheStripAndThePayButtonButNotWithTheStarForge) {
  const std::string id = swapped();
  ASSERT_FALSE(id.empty());
  player().gold = 20;
  // A copy, so it stays usable while the session's build is read and changed below.
  const BuildEntry entry = *GameSession::find_build_entry(player(), id);
  ForkPanel::Strip strip = ForkPanel::strip(player(), entry);
  // The regular price is 2 gold, shown as 100, and the saving takes one gold off, which leaves 50.
  EXPECT_EQ(strip.title, "Улучшить · 100 → 50");
  EXPECT_EQ(strip.tooltip, "После замены   ·   Улучшить · 100 → 50 монет до боя");
  EXPECT_TRUE(strip.accessible.ends_with(". Скидка действует до боя."));
  open(id);
  EXPECT_EQ(pay().text(), "Улучшить   ·   100 → 50 монет");
  EXPECT_NE(column->find_child("ForkHint"), nullptr);
  EXPECT_EQ(column->find_child_as<engine::Label>("ForkHint")->text(),
            "Скидка за замену действует до начала боя. Следующая звезда — по обычной цене.");

  // The star forge already takes one gold off: no saving is left to show.
  player().relics.push_back("star_forge");
  strip = ForkPanel::strip(player(), entry);
  EXPECT_EQ(strip.title, "Улучшить · 50");
  // Gold belongs to the signature, so this change makes sure the panel rebuilds before the button
  // is read.
  player().gold += 1;
  sync();
  EXPECT_EQ(pay().text(), "Улучшить за 50 монет");
}

TEST_F(ForkPanelSaving, TheStripIsCardWideAndTapSafe) {
  const std::string id = buy();
  engine::Control* card = app.root().add_child(std::make_unique<engine::Control>("Card"));
  card->set_size({240, 320});
  std::vector<std::string> opened;
  // Returns the button it adds to the card. The callback receives the card's id, so one handler
  // can serve many strips.
  engine::Button* strip = ForkPanel::attach(*card, player(), *GameSession::find_build_entry(player(), id),
                                            [&opened](const std::string& v) { opened.push_back(v); });
  driver.step();
  EXPECT_EQ(strip->name(), "Upgrade");
  EXPECT_DOUBLE_EQ(strip->size().y, ForkPanel::STRIP_HEIGHT);
  EXPECT_DOUBLE_EQ(strip->position().x, 3.0);
  strip->pressed.emit();
  EXPECT_EQ(opened, std::vector<std::string>{id});
  // A narrow card lowers the title's font, never under 13 px.
  const int wide = strip->theme_font_size("font_size");
  card->set_size({60, 320});
  // The font follows the card's new width during this frame, so it cannot be read before the step.
  driver.step();
  EXPECT_LT(strip->theme_font_size("font_size"), wide);
  EXPECT_GE(strip->theme_font_size("font_size"), 13);
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

TEST_F(ForkPanelTest, AForkWithoutASecondSchoolShowsNoCountAndTheReforgeHint) {
  const std::string id = buy();
  player().gold = 60;
  ASSERT_TRUE(game.improve_skill(id + ":0").ok);
  const std::string school = GameDatabase::skill(id).school;
  const std::string echo = game.path_school(id, 1);
  // The first fork may bring no second school in this run; this half is then skipped and the test
  // goes on with the case below.
  if (!echo.empty()) {
    open(id);
    auto* count = panel->_cells.at(0)->find_child_as<engine::Label>("ForkSchoolCount");
    ASSERT_NE(count, nullptr);
    // The label previews the pick: with two cards of that school in the build it reads 2 → 3.
    const int n = GameSession::school_counts(player()).of(echo);
    EXPECT_EQ(count->text(), GameDatabase::school_name(echo) + "   " + std::to_string(n) + " → " +
                                 std::to_string(n + 1));
    column->queue_free();
    driver.step();
  }
  // Only the card's own school in play: neither fork brings a second one.
  game.active_schools = {school};
  // Opened anew, because the forks' second schools depend on the schools in play, which have just
  // been cut down to one.
  open(id);
  for (std::size_t b = 0; b < 2; ++b) {
    EXPECT_EQ(panel->_cells.at(b)->find_child("ForkSchoolCount"), nullptr) << b;
  }
  EXPECT_EQ(column->find_child_as<engine::Label>("ForkHint1")->text(), "Путь можно изменить перековкой");
  EXPECT_EQ(column->find_child_as<engine::Label>("ForkHint2")->text(), "Путь можно изменить перековкой");
}

}  // namespace
}  // namespace velkor
