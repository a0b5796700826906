// The awakening picker headless over a real run: its cards, choosing, the
// locks and clock, leaving; the evolution button's badge; and the shop's
// entry that opens the picker and awakens the hero.
#include "shop/awakening_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/ultimate_paths.h"
#include "engine/testing/signal_spy.h"
#include "engine/texture_rect.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

// The stage owns the picker, and the fixture keeps a plain pointer that is good until the picker
// closes. The spy belongs to the fixture, so its count can still be read after that.
class AwakeningPickerTest : public ShopFixture {
 protected:
  // The seat starts at the lowest level that may awaken; tests that need another level set it
  // themselves.
  AwakeningPickerTest() {
    player().level = GameSession::AWAKEN_LEVEL;
    stage = app.root().add_new<engine::Control>("Stage");
    stage->set_size(engine::Vec2(1920, 1080));
  }

  // Each call replaces the spy, so picks counts from zero for the picker just opened. The spy is
  // connected before the step, ahead of any input a test sends.
  AwakeningPicker& open_picker(std::string_view seconds = "") {
    picker = stage->add_child(std::make_unique<AwakeningPicker>());
    picker->open(player(), seconds, game.active_schools);
    picks = std::make_unique<engine::testing::SignalSpy<int>>(picker->confirmed);
    driver.step();
    return *picker;
  }
  std::string label_in(engine::Node& node, std::string_view name) const {
    const auto* label = node.find_child_as<engine::Label>(name);
    return label != nullptr ? label->text() : "<none>";
  }

  engine::Control* stage = nullptr;
  AwakeningPicker* picker = nullptr;
  std::unique_ptr<engine::testing::SignalSpy<int>> picks;
};

TEST_F(AwakeningPickerTest, OpensWithBothEvolutionsTheFirstFocusedAndNothingToConfirm) {
  AwakeningPicker& shown = open_picker();
  EXPECT_EQ(shown.name(), "AwakeningPicker");
  EXPECT_EQ(shown.z_index(), AwakeningPicker::Z);
  EXPECT_EQ(shown.mouse_filter(), engine::Control::MouseFilter::stop);
  // Choices count from 1 and cards from 0, so choice 2 is cards[1]. The same offset holds for
  // status and totals.
  for (int choice = 1; choice <= 2; ++choice) {
    engine::Button* card = shown.cards[static_cast<std::size_t>(choice - 1)];
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Option" + std::to_string(choice));
    const UltimateInfo info = UltimatePaths::info("ignis", choice);
    EXPECT_EQ(label_in(*card, "Name"), info.name);
    EXPECT_EQ(label_in(*card, "Improvement"), info.desc);
    EXPECT_EQ(card->accessible_name(), info.name + ". " + info.desc);
  }
  EXPECT_EQ(label_in(*shown.cards[0], "Tag"), "Одна цель");
  EXPECT_EQ(label_in(*shown.cards[1], "Tag"), "По всем");
  EXPECT_TRUE(shown.cards[0]->has_focus());
  EXPECT_EQ(shown.status[0]->text(), "Выбрать");
  EXPECT_EQ(shown.status[1]->text(), "");
  EXPECT_EQ(shown.confirm_button->name(), "ConfirmEvolution");
  EXPECT_EQ(shown.confirm_button->text(), "Выберите карту");
  // Focus on the first card is not a choice, so there is nothing to confirm until select() is
  // called.
  EXPECT_TRUE(shown.confirm_button->is_disabled());
  EXPECT_EQ(shown.hint->name(), "ChosenEffect");
  EXPECT_EQ(shown.hint->text(), AwakeningPicker::FIRST_HINT);
  EXPECT_EQ(shown.later_button->text(), "Позже   Esc");
  EXPECT_EQ(shown.totals()[0], "Итог 1") << "totals come from copies of the seat with each awakening";
  EXPECT_EQ(shown.totals()[1], "Итог 2");
  EXPECT_EQ(player().awakening, 0) << "the seat itself is untouched";
}

TEST_F(AwakeningPickerTest, CardTwoThenOneChoosesOneAndDimsTwo) {
  AwakeningPicker& shown = open_picker();
  // Choosing 2 first shows that a choice can be changed until it is confirmed, and that the mark
  // and the dimming move with it.
  shown.select(2);
  shown.select(1);
  EXPECT_EQ(shown.choice(), 1);
  EXPECT_EQ(shown.status[0]->text(), "✓  Выбрано");
  EXPECT_EQ(shown.status[1]->text(), "");
  EXPECT_EQ(shown.cards[0]->modulate(), engine::Color::white());
  EXPECT_EQ(shown.cards[1]->modulate(), engine::Color::hex(0xbfbfcdff));
  // The hint joins a fixed opening with the chosen card's total, here totals()[0].
  EXPECT_EQ(shown.hint->text(), "С учётом бонусов   ·   Итог 1");
  EXPECT_EQ(shown.confirm_button->text(), "Закрепить на матч");
  EXPECT_FALSE(shown.confirm_button->is_disabled());
  EXPECT_GE(shown.hint->font_size(), 20);
  EXPECT_LE(shown.hint->font_size(), 26);
}

TEST_F(AwakeningPickerTest, ALockDisablesEverythingEvenWithAChoiceAndUnlockingRestores) {
  AwakeningPicker& shown = open_picker("20 с");
  shown.select(2);
  shown.sync(true, "19 с");
  EXPECT_TRUE(shown.confirm_button->is_disabled());
  EXPECT_TRUE(shown.cards[0]->is_disabled());
  // These direct calls go past the disabled buttons, so the picker itself has to check the lock in
  // select() and confirm().
  shown.select(1);
  shown.confirm();
  EXPECT_EQ(shown.choice(), 2) << "a locked picker takes no choice";
  EXPECT_EQ(picks->count(), 0);
  shown.sync(false, "18 с");
  // The choice of 2 survived the lock, which is why the confirm button comes back at once; with no
  // choice it would stay disabled.
  EXPECT_FALSE(shown.confirm_button->is_disabled());
  EXPECT_FALSE(shown.cards[1]->is_disabled());
}

TEST_F(AwakeningPickerTest, TheClockTurnsRedAtFiveSecondsAndBelow) {
  AwakeningPicker& shown = open_picker("30 с");
  EXPECT_EQ(shown.clock->name(), "TavernClock");
  struct Case {
    std::string_view text;
    bool red;
  };
  // The edge lies between 6 and 5 seconds. Fractions are written with a comma, and "0,9" must
  // count as less than one second. An empty text means no clock and not zero seconds, so it keeps
  // the normal colour. One picker runs through all the cases, so the last one also shows the
  // colour going back from red.
  for (const Case& c :
       {Case{"6 с", false}, Case{"5 с", true}, Case{"0,9 с", true}, Case{"0,1 с", true}, Case{"", false}}) {
    shown.sync(false, c.text);
    EXPECT_EQ(shown.clock->text(), c.text);
    EXPECT_EQ(shown.clock->font_color(), c.red ? UiKit::RED : AwakeningPicker::ICE) << c.text;
  }
}

TEST_F(AwakeningPickerTest, LaterAndEscapeLeaveWithoutAChoiceAndTwoConfirmsEmitOnce) {
  open_picker();
  EXPECT_EQ(driver.click(*picker->later_button), "");
  // The step has to come before the search, as a closing picker is looked for only after the next
  // frame has run.
  driver.step();
  EXPECT_EQ(driver.find("AwakeningPicker"), nullptr);
  EXPECT_EQ(picks->count(), 0);

  open_picker();
  driver.key(engine::Key::escape);
  driver.step();
  EXPECT_EQ(driver.find("AwakeningPicker"), nullptr);
  EXPECT_EQ(picks->count(), 0);

  open_picker();
  picker->select(2);
  picker->confirm();
  // No step runs between the two calls, so the picker still exists for the second one, which must
  // emit nothing.
  picker->confirm();
  driver.step();
  ASSERT_EQ(picks->count(), 1);
  EXPECT_EQ(std::get<0>(picks->last()), 2);
  EXPECT_EQ(driver.find("AwakeningPicker"), nullptr);
}

// The badge is dressed again on the same button as the seat changes, so these steps depend on
// their order: hidden, first prompt, repeated prompt, then awakened.
TEST_F(AwakeningPickerTest, TheBadgeByLevelAndAwakening) {
  auto* button = app.root().add_child(std::make_unique<engine::Button>());
  player().level = 4;
  AwakeningPicker::badge(*button, player(), false);
  EXPECT_FALSE(button->is_visible()) << "hidden below level 5";

  player().level = 5;
  AwakeningPicker::badge(*button, player(), false);
  EXPECT_TRUE(button->is_visible());
  EXPECT_EQ(button->text(), AwakeningPicker::PROMPT);
  EXPECT_EQ(button->tooltip_text(), AwakeningPicker::PROMPT_TIP);
  EXPECT_EQ(button->accessible_name(), AwakeningPicker::PROMPT_TIP);
  EXPECT_EQ(button->size(), engine::Vec2(205, 48));
  auto* gem = button->find_child_as<engine::TextureRect>("Gem");
  ASSERT_NE(gem, nullptr);
  // The gem's place already suits the narrow awakened size: 7 + 36 + 7 is 50 wide and 6 + 36 + 6
  // is 48 high.
  EXPECT_EQ(gem->position(), engine::Vec2(7, 6));
  EXPECT_EQ(gem->size(), engine::Vec2(36, 36));
  // One PULSE_SECONDS takes the gem from white to its peak. Two pulses are four such legs, up and
  // down twice, so three more and a small margin of 0.1 end on white.
  driver.run_for(AwakeningPicker::PULSE_SECONDS);
  const engine::Color peak = gem->modulate();
  EXPECT_GT(peak.r, 1.5f) << "the first prompt pulses";
  driver.run_for(AwakeningPicker::PULSE_SECONDS * 3 + 0.1);
  EXPECT_EQ(gem->modulate(), engine::Color::white()) << "twice, then white";
  // Dressing the button again for the same prompt must not restart the pulse.
  AwakeningPicker::badge(*button, player(), false);
  driver.run_for(AwakeningPicker::PULSE_SECONDS);
  EXPECT_EQ(gem->modulate(), engine::Color::white()) << "only the first time";

  auto* compact = app.root().add_child(std::make_unique<engine::Button>());
  // The setting is shared by the whole program, so it is switched back right after the call. The
  // pulse is decided inside badge(): the gem stays white below although effects are on again by
  // then.
  AudioFX::set_reduced_effects(true);
  AwakeningPicker::badge(*compact, player(), true);
  AudioFX::set_reduced_effects(false);
  EXPECT_EQ(compact->text(), std::string(AwakeningPicker::PROMPT) + "   ›");
  EXPECT_EQ(compact->size(), engine::Vec2(314, 60));
  driver.run_for(AwakeningPicker::PULSE_SECONDS);
  EXPECT_EQ(compact->find_child_as<engine::TextureRect>("Gem")->modulate(), engine::Color::white())
      << "no pulse under reduced effects";

  player().level = 6;
  player().awakening = 2;
  AwakeningPicker::badge(*button, player(), false);
  AwakeningPicker::badge(*compact, player(), true);
  // The tooltip takes the name from the chosen evolution and the description from its form at the
  // seat's level, here choice 2 at level 6.
  const std::string tip =
      UltimatePaths::info("ignis", 2).name + "\n" + UltimatePaths::at_level("ignis", 2, 6).desc;
  EXPECT_EQ(button->text(), "");
  EXPECT_EQ(button->tooltip_text(), tip);
  EXPECT_EQ(button->size(), engine::Vec2(50, 48));
  EXPECT_EQ(compact->size(), engine::Vec2(62, 60));
  EXPECT_EQ(compact->find_child_as<engine::TextureRect>("Gem")->size(), engine::Vec2(48, 48));
}

TEST_F(AwakeningPickerTest, TheShopOpensThePickerAndAwakensOffline) {
  ShopScreen& shop = open();
  shop._show_awakening();
  driver.step();
  // The cast gives null if the shop opened some other popup.
  auto* shown = dynamic_cast<AwakeningPicker*>(shop._popup.get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->clock->text(), "") << "offline there is no clock";
  shown->select(1);
  // Clearing the log after the choice leaves just the sounds of confirming and what follows.
  clear_log();
  shown->confirm();
  driver.step();
  // Offline the shop writes the awakening to the seat itself, without waiting for an answer.
  EXPECT_EQ(player().awakening, 1);
  EXPECT_EQ(toast(), "Ульта усилена");
  const std::vector<std::string> played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), "level -5 1"), played.end())
      << ::testing::PrintToString(played);
  EXPECT_EQ(driver.find("AwakeningPicker"), nullptr);
  shop._show_awakening();
  driver.step();
  EXPECT_EQ(driver.find("AwakeningPicker"), nullptr) << "an awakened hero gets the abilities sheet instead";
}

TEST_F(AwakeningPickerTest, TheShopRefusesUnderItsLocksAndOnlineSendsTheVerb) {
  ShopScreen& offline = open();
  // Each refusal is tried alone: first the ready lock at a sufficient level, then a low level with
  // the lock off.
  offline._ready_lock = true;
  offline._show_awakening();
  EXPECT_EQ(driver.find("AwakeningPicker"), nullptr) << "ready";
  offline._ready_lock = false;
  player().level = 4;
  offline._show_awakening();
  EXPECT_EQ(driver.find("AwakeningPicker"), nullptr) << "below the awakening level";
  // The level goes back to 5 so that the online shop below may open the picker.
  player().level = 5;
  // queue_free takes effect in a later step, so the driver runs once before the second shop is
  // opened.
  offline.queue_free();
  driver.step();

  ShopScreen& shop = open(true);
  shop._show_awakening();
  driver.step();
  auto* shown = dynamic_cast<AwakeningPicker*>(shop._popup.get());
  ASSERT_NE(shown, nullptr);
  // The last argument marks an answer as pending and locks the picker. The first is the seconds
  // left, and 4 is within the red range of 5 and below.
  shop.update_online(4, false, false, true);
  EXPECT_TRUE(shown->locked()) << "a pending answer locks the picker";
  EXPECT_EQ(shown->clock->font_color(), UiKit::RED);
  // The lock has to be lifted before select(), because a locked picker ignores it.
  shop.update_online(20, false, false, false);
  EXPECT_FALSE(shown->locked());
  shown->select(2);
  shown->confirm();
  driver.step();
  ASSERT_EQ(sent.size(), 1u);
  // Online, confirming sends one "awaken" message whose first argument is the choice, counted from
  // 1.
  EXPECT_EQ(sent[0].first, "awaken");
  EXPECT_EQ(as_int(sent[0].second, 0), 2);
  EXPECT_EQ(player().awakening, 0) << "online the server decides";
}

}  // namespace
}  // namespace velkor
