/*
 * Runs the relic draft overlay on a real GameSession and checks its texts, its card marks and what
 * its buttons do to the run. The constructor plays up to the first draft, open() mounts and syncs
 * the overlay, and the tests then press buttons by node name or call select. Offline, a press
 * changes the session and is reported through relic_chosen or relics_refreshed; with online_action
 * set it only sends a verb with a ticket or relic id. The overlay remembers the draft it has
 * shown, and while that differs from game.pending_relics it ignores presses until the next sync.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_summary.h"
#include "catalog/game_database.h"
#include "engine/gui_fixture.h"
#include "kit/asset_loader.h"
#include "kit/fake_audio_service.h"
#include "kit/relic_sigil.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/relic_draft_overlay.h"

namespace velkor {
namespace {

// A relic draft over a real run that has reached round 3, where the
// tournament opens the player's first draft; every sound is recorded.
class RelicDraftOverlayTest : public engine::GuiFixture {
 protected:
  using Sent = std::vector<std::pair<std::string, Value>>;

  RelicDraftOverlayTest() {
    audio = app.root().add_child(std::make_unique<FakeAudioService>());
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    // Two rounds are finished with empty summaries, which takes the run from round 1 to round 3.
    for (int r = 1; r < 3; ++r) {
      game.finish_round(BattleSummary{});
      EXPECT_TRUE(game.advance_round());
    }
    EXPECT_TRUE(game.needs_relic_draft());
    // Gold is counted in units of 50 coins. The second refresh costs 2 gold, shown as 100 coins,
    // so a purse of 10 leaves 8.
    player().gold = 10;
  }

  // The seat is looked up at every call, so no test holds a reference into the participants
  // container while the session changes it.
  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }

  // The online callback and both signal handlers are attached before the overlay enters the tree,
  // so nothing it emits from then on is missed. The root takes ownership in add_child; the overlay
  // field is a plain pointer and is valid only until the overlay is freed. The first argument of
  // sync is the waiting state, which locks the overlay when true.
  RelicDraftOverlay& open(bool online = false) {
    auto made = std::make_unique<RelicDraftOverlay>();
    if (online) {
      made->online_action = [this](const std::string& verb, const Value& value) {
        sent.emplace_back(verb, value);
      };
    }
    made->open(game);
    made->relic_chosen.connect([this](const std::string& id) { chosen.push_back(id); });
    made->relics_refreshed.connect([this] { ++refreshed; });
    overlay = app.root().add_child(std::move(made));
    overlay->sync(false, "");
    driver.step();
    return *overlay;
  }
  // The name must belong to a live button, because the cast result is dereferenced unchecked.
  // Where a node may be absent, the tests ask driver.find and compare with nullptr.
  engine::Button& button(std::string_view name) { return *dynamic_cast<engine::Button*>(driver.find(name)); }
  engine::Label& label(std::string_view name) { return *dynamic_cast<engine::Label*>(driver.find(name)); }
  std::string mark(int i) { return overlay->_marks[static_cast<std::size_t>(i)]->text(); }
  void press(std::string_view name) {
    // The signal is emitted directly, so pointer position and hit area play no part in these
    // tests. The step lets the overlay catch up before anything is read.
    button(name).pressed.emit();
    driver.step();
  }
  // The free refresh, then past its cooldown.
  void free_refresh() {
    // A second press inside the cooldown is dropped, so tests that go on to the paid refresh need
    // the 0.4 s that follow.
    press("RefreshRelics");
    driver.run_for(0.4);
  }

  FakeAudioService* audio = nullptr;
  GameSession game;
  RelicDraftOverlay* overlay = nullptr;
  Sent sent;
  std::vector<std::string> chosen;
  int refreshed = 0;
};

TEST_F(RelicDraftOverlayTest, ANewDraftOffersTheFreeRefreshAndWaitsForAChoice) {
  open();
  // _shown is the overlay's own record of the draft on screen; the check for a stale draft depends
  // on it matching the session here.
  EXPECT_EQ(overlay->_shown, game.pending_relics);
  EXPECT_EQ(label("RelicHint").text(), "Реликвия останется с героем до конца турнира.");
  EXPECT_EQ(label("RelicWallet").text(), "У вас   " + GameSession::coins(10) + " монет");
  EXPECT_EQ(button("RefreshRelics").text(), "Обновить все   ·   бесплатно");
  EXPECT_FALSE(button("RefreshRelics").is_disabled());
  EXPECT_EQ(label("RefreshRemaining").text(),
            "Обновлений осталось   2 из 2     ·     Первое бесплатно, второе за 100 монет.");
  EXPECT_EQ(button("ConfirmRelic").text(), "Взять бесплатно");
  EXPECT_TRUE(button("ConfirmRelic").is_disabled());
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    const RelicRecord& relic = GameDatabase::relic(game.pending_relics[static_cast<std::size_t>(i)]);
    ASSERT_NE(driver.find("RelicCard" + n), nullptr);
    EXPECT_EQ(label("Effect" + n).text(), relic.desc);
    EXPECT_EQ(button("SelectRelic" + n).accessible_name(), relic.name + ". " + relic.desc);
    // In a draft that has not been refreshed the cards are neither new nor kept, so the marks stay
    // empty.
    EXPECT_EQ(mark(i), "");
  }
  // The select button reaches 20 px beyond its card on every side.
  const auto* card = dynamic_cast<engine::Control*>(driver.find("RelicCard1"));
  EXPECT_DOUBLE_EQ(button("SelectRelic1").size().x, card->size().x + 40.0);
  EXPECT_DOUBLE_EQ(button("SelectRelic1").size().y, card->size().y + 40.0);
}

TEST_F(RelicDraftOverlayTest, RefreshStatesDriveTheMarksTheHintAndTheRefreshLine) {
  open();
  const std::vector<std::string> first = game.pending_relics;
  free_refresh();
  EXPECT_EQ(refreshed, 1);
  EXPECT_NE(game.pending_relics, first);
  EXPECT_EQ(overlay->_shown, game.pending_relics);
  EXPECT_EQ(button("RefreshRelics").text(), "Обновить все   ·   100 монет");
  EXPECT_EQ(label("RelicHint").text(), "Выделите карту, чтобы взять её или оставить при обновлении.");
  // The line looks ahead: with 10 gold and a price of 2 it names the 8 that would remain, although
  // nothing has been paid yet.
  EXPECT_EQ(
      label("RefreshRemaining").text(),
      "Обновлений осталось   1 из 2     ·     После оплаты останется " + GameSession::coins(8) + " монет.");

  // A selection changes what the paid refresh means: the selected card stays and two are replaced
  // instead of three. The price is the same.
  overlay->select(1);
  EXPECT_EQ(button("RefreshRelics").text(), "Обновить две   ·   100 монет");
  EXPECT_EQ(label("RelicHint").text(), "При обновлении карта останется. Нажмите ещё раз, чтобы снять выбор.");
  EXPECT_TRUE(mark(1) == "🔒  Останется" || mark(1) == "✓  Останется") << mark(1);
  EXPECT_EQ(mark(0), "Сменится");
  EXPECT_EQ(mark(2), "Сменится");

  // The keep refresh keeps card 1 where it was and replaces the others.
  const std::string kept = game.pending_relics[1];
  press("RefreshRelics");
  EXPECT_EQ(refreshed, 2);
  EXPECT_EQ(game.pending_relics[1], kept);
  EXPECT_EQ(player().gold, 8);
  // The refresh uses up the selection, yet the overlay still knows which card was kept. The marks
  // now come from that memory and not from a selection.
  EXPECT_EQ(overlay->_selection, -1);
  EXPECT_EQ(mark(1), "Осталась");
  EXPECT_EQ(mark(0), "Новая");
  EXPECT_EQ(mark(2), "Новая");
  // While a card is selected its own mark takes over and the mark of the kept card is blank.
  // Deselecting brings the old marks back, so selecting must hide the memory of the kept card and
  // not erase it.
  overlay->select(0);
  EXPECT_EQ(mark(0), "✓  Выбрана");
  EXPECT_EQ(mark(1), "");
  overlay->select(0);
  EXPECT_EQ(mark(1), "Осталась");

  // Both refreshes are spent.
  driver.run_for(0.4);
  // The cooldown has passed by now, so the button is disabled because no refresh is left.
  EXPECT_EQ(button("RefreshRelics").text(), "Обновления закончились");
  EXPECT_TRUE(button("RefreshRelics").is_disabled());
  EXPECT_EQ(label("RefreshRemaining").text(), "Обновлений осталось   0 из 2");
  EXPECT_EQ(label("RefreshRemaining").theme_color("font_color"), UiKit::MUTED);
}

TEST_F(RelicDraftOverlayTest, APaidRefreshOfAllThreeLeavesNoKeepMarks) {
  open();
  free_refresh();
  press("RefreshRelics");
  EXPECT_EQ(refreshed, 2);
  // With no card selected all three are replaced, so none counts as kept. The marks then stay
  // empty instead of calling every card new.
  EXPECT_EQ(overlay->_kept, -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mark(i), "");
}

TEST_F(RelicDraftOverlayTest, ShortOfGoldTheRefreshIsClosedWithTheReasonInRed) {
  // The price is 2 gold: a purse of 1 lacks 1, which is 50 coins, and an empty one lacks 2, which
  // is 100. The map is walked in key order, so the empty purse comes first.
  const std::map<int64_t, std::string> missing = {{1, "50"}, {0, "100"}};
  for (const auto& [gold, coins] : missing) {
    SCOPED_TRACE(gold);
    // The purse is refilled before the free refresh and lowered only afterwards, so the shortage
    // concerns the paid one.
    player().gold = 10;
    open();
    free_refresh();
    player().gold = gold;
    // Writing to the seat does not notify the overlay; the sync makes it read the purse again.
    overlay->sync(false);
    EXPECT_TRUE(button("RefreshRelics").is_disabled());
    EXPECT_EQ(label("RefreshRemaining").text(),
              "Обновлений осталось   1 из 2     ·     Не хватает " + coins + " монет.");
    EXPECT_EQ(label("RefreshRemaining").theme_color("font_color"), UiKit::RED);
    // The step completes the removal, so that the next case does not find nodes of the old overlay
    // under the same names.
    overlay->queue_free();
    driver.step();
    // A fresh draft for the next case.
    game.pending_relics.clear();
    // Without this reset the next case would start with the free refresh already used, and its
    // refresh line would not read 1 of 2.
    player().relic_refreshes.reset();
    ASSERT_TRUE(game._generate_player_relic_choices());
  }
}

TEST_F(RelicDraftOverlayTest, SelectingAndDeselectingSwitchTheConfirmAndTheFooter) {
  open();
  const RelicRecord& relic = GameDatabase::relic(game.pending_relics[0]);
  overlay->select(0);
  EXPECT_FALSE(button("ConfirmRelic").is_disabled());
  EXPECT_EQ(button("ConfirmRelic").text(), "Взять бесплатно  ·  " + relic.name);
  EXPECT_EQ(mark(0), "✓  Выбрана");
  // With a card selected the footer explains that relic; without one it falls back to the text for
  // the current build.
  EXPECT_NE(label("RelicPreview").text(), overlay->build_text());
  overlay->select(0);
  EXPECT_TRUE(button("ConfirmRelic").is_disabled());
  EXPECT_EQ(button("ConfirmRelic").text(), "Взять бесплатно");
  EXPECT_EQ(label("RelicPreview").text(), overlay->build_text());
}

TEST_F(RelicDraftOverlayTest, AnEmptyBuildShowsAnEmptyFooterUntilACardIsSelected) {
  ASSERT_TRUE(player().build.empty());
  open();
  // The fallback text for a build without skills is empty, so a selection is the only thing that
  // fills the footer here.
  EXPECT_EQ(label("RelicPreview").text(), "");
  overlay->select(2);
  EXPECT_FALSE(label("RelicPreview").text().empty());
}

TEST_F(RelicDraftOverlayTest, TheFooterExplainsTheSelectedRelic) {
  // The draft is replaced before open(), so the overlay builds its cards from these three and no
  // extra sync is needed.
  game.pending_relics = {"clover", "paired_grimoire", "familiar_echo"};
  open();
  overlay->select(0);
  EXPECT_EQ(label("RelicPreview").text(),
            "Считаются основные школы активных навыков. Ульта и бонусы ★★★ не входят.");
  overlay->select(1);
  EXPECT_EQ(label("RelicPreview").text(), "Пара не собрана.  Без ритуалов, оглушения и заморозки.");
  overlay->select(2);
  player().level = 1;
  // The new level reaches the footer only when the text is built again. Card 2 is already
  // selected, so this call clears it and the next one selects it anew.
  overlay->select(2);
  overlay->select(2);
  EXPECT_EQ(label("RelicPreview").text(), "Сначала нужен уровень 2. Тогда к герою присоединится спутник.");
}

TEST_F(RelicDraftOverlayTest, ASharedPaintedPictureShowsOnlyTheSymbolOnTheLaterCard) {
  std::map<int, std::vector<std::string>> by_picture;
  // Picture 0 is left out, so relics that carry it are never grouped as sharing a painting. Ids
  // unknown to the database are dropped, since they could not be drafted.
  for (const auto& [id, picture] : AssetLoader::RELIC_ART_INDEX) {
    if (picture != 0 && GameDatabase::has_relic(id)) by_picture[picture].push_back(id);
  }
  std::vector<std::string> pair;
  for (const auto& [picture, ids] : by_picture) {
    if (ids.size() >= 2) pair = ids;
  }
  ASSERT_GE(pair.size(), 2u);
  std::string other;
  for (const RelicRecord& relic : GameDatabase::relics()) {
    const auto found = AssetLoader::RELIC_ART_INDEX.find(relic.id);
    // A fitting middle relic has no entry in the index or is the only one with its picture. One
    // with picture 0 finds an empty list in the map and is passed over, because its size is 0 and
    // not 1.
    if (found == AssetLoader::RELIC_ART_INDEX.end() || by_picture[found->second].size() == 1)
      other = relic.id;
  }
  // The relics that share a picture stand at both ends, so the overlay has to compare against
  // every earlier card and not just the neighbour.
  game.pending_relics = {pair[0], other, pair[1]};
  open();
  auto sigil = [this](std::string_view name) { return dynamic_cast<RelicSigil*>(driver.find(name)); };
  EXPECT_FALSE(sigil("RelicArt0")->symbol_only);
  EXPECT_FALSE(sigil("RelicArt1")->symbol_only);
  EXPECT_TRUE(sigil("RelicArt2")->symbol_only);
  EXPECT_TRUE(sigil("RelicArt2")->draft);
}

TEST_F(RelicDraftOverlayTest, DigitKeysSelectAndFocusTheConfirm) {
  open();
  driver.key_press(engine::Key::digit_2, {}, false, engine::Key::digit_2);
  // Digit keys count from 1 and cards from 0, so digit 2 selects card 1.
  EXPECT_EQ(overlay->_selection, 1);
  EXPECT_TRUE(button("ConfirmRelic").has_focus());
  driver.key_release(engine::Key::digit_2, {}, engine::Key::digit_2);
  // A repeat and a chord do nothing; a fresh press clears the selection.
  driver.key_press(engine::Key::digit_2, {}, true, engine::Key::digit_2);
  // The third argument marks a repeat, as in the press before this one; here it is false and Ctrl
  // makes the chord. Had the repeat counted, it would have toggled the selection off.
  driver.key_press(engine::Key::digit_3, {.ctrl = true}, false, engine::Key::digit_3);
  EXPECT_EQ(overlay->_selection, 1);
  driver.key_press(engine::Key::digit_2, {}, false, engine::Key::digit_2);
  EXPECT_EQ(overlay->_selection, -1);
  // While the overlay waits for the server, digit keys, card buttons and the refresh line must all
  // reflect the lock.
  overlay->sync(true);
  driver.key_press(engine::Key::digit_1, {}, false, engine::Key::digit_1);
  EXPECT_EQ(overlay->_selection, -1);
  EXPECT_EQ(label("RefreshRemaining").text(), "Ждём ответ сервера…");
  EXPECT_TRUE(button("SelectRelic0").is_disabled());
}

TEST_F(RelicDraftOverlayTest, ASecondRefreshWithinTheCooldownDoesNothing) {
  open();
  press("RefreshRelics");
  const std::vector<std::string> after_first = game.pending_relics;
  EXPECT_TRUE(button("RefreshRelics").is_disabled());
  // The signal is emitted on a button that is already disabled. The press must still change
  // nothing, so the cooldown cannot rest on the button's look alone.
  overlay->_refresh->pressed.emit();
  EXPECT_EQ(game.pending_relics, after_first);
  EXPECT_EQ(refreshed, 1);
  driver.run_for(0.4);
  EXPECT_FALSE(button("RefreshRelics").is_disabled());
}

TEST_F(RelicDraftOverlayTest, AStaleDraftIgnoresEveryPressAndSendsNothing) {
  open(true);
  // A card is selected first, so that confirm would have something to send if the stale draft were
  // not noticed.
  overlay->select(0);
  engine::Button* refresh = overlay->_refresh;
  engine::Button* confirm = overlay->_confirm;
  // The draft changes under the overlay before the next snapshot reaches it.
  ASSERT_TRUE(game.refresh_relics(game.relic_refresh_state().ticket).ok);
  refresh->pressed.emit();
  confirm->pressed.emit();
  overlay->select(1);
  EXPECT_TRUE(sent.empty());
  // The ignored select(1) leaves the earlier choice in place.
  EXPECT_EQ(overlay->_selection, 0);
  // The snapshot's sync rebuilds; now the presses are sent, and nothing changes here.
  overlay->sync(false, "0:12");
  EXPECT_EQ(overlay->time_label->text(), "0:12");
  driver.run_for(0.4);
  // This copy is compared with the session at the end, since online presses must leave the draft
  // as it was.
  const std::vector<std::string> shown = game.pending_relics;
  press("RefreshRelics");
  overlay->select(2);
  press("ConfirmRelic");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, "relic_refresh");
  // The refresh was only sent, so the session still holds the same ticket and it can be read after
  // the press.
  EXPECT_EQ(sent[0].second, game.relic_refresh_state().ticket);
  EXPECT_EQ(sent[1].first, "relic");
  EXPECT_EQ(sent[1].second, shown[2]);
  EXPECT_EQ(game.pending_relics, shown);
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(refreshed, 0);
}

TEST_F(RelicDraftOverlayTest, OnlineAPaidRefreshWithASelectionSendsThatCardsKeepTicket) {
  // The free refresh is spent directly on the session before the overlay opens, so the next one is
  // the paid one that can keep a card.
  ASSERT_TRUE(game.refresh_relics(game.relic_refresh_state().ticket).ok);
  open(true);
  overlay->select(1);
  press("RefreshRelics");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, "relic_refresh");
  // Each card has its own keep ticket, looked up by index. The ticket alone tells the receiver
  // which card stays, as no index is sent with it.
  EXPECT_EQ(sent[0].second, game.relic_refresh_state().keep.at(1));
  // The purse is untouched because the online press does not charge the seat locally.
  EXPECT_EQ(player().gold, 10);
}

TEST_F(RelicDraftOverlayTest, ClaimingTakesTheRelicAndARefusalIsShownInTheFooter) {
  open();
  const std::string wanted = game.pending_relics[1];
  // The seat already holds the relic: the tournament refuses the claim.
  player().relics.push_back(wanted);
  overlay->select(1);
  press("ConfirmRelic");
  EXPECT_EQ(label("RelicPreview").text(), "Выберите реликвию из текущего набора.");
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(game.needs_relic_draft());
  // A refused claim must leave the overlay open and the draft pending, so the player can choose
  // again.
  EXPECT_EQ(driver.find("RelicDraftOverlay"), overlay);

  player().relics.clear();
  // The selection survived the refusal, so confirm works without another select. The single entry
  // in chosen shows that the refused press reported nothing.
  press("ConfirmRelic");
  EXPECT_EQ(chosen, std::vector<std::string>{wanted});
  EXPECT_EQ(player().relics, std::vector<std::string>{wanted});
  EXPECT_FALSE(game.needs_relic_draft());
  driver.step();
  EXPECT_EQ(driver.find("RelicDraftOverlay"), nullptr);
}

}  // namespace
}  // namespace velkor
