/*
 * Checks the sheet's cards, rituals, texts and focus, then the helpers around it: the opening
 * note, the header button and the toggle attached to a card. A sheet test fills the build with
 * own(), may set first_move or first_ritual on the seat, calls open(), and reads what presses left
 * in chosen or rituals. Since those callbacks do not change the seat, successive presses all act
 * on the state that was drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flat_box.h"
#include "first_move_fixture.h"
#include "shop/first_move_flag.h"

namespace velkor {
namespace {

using FirstMoveSheetTest = FirstMoveFixture;

TEST_F(FirstMoveSheetTest, OneTimedCardIsAlreadyFirstAndCanStillBeChosen) {
  // No first move is set, so the title says auto even though the only timed card already leads.
  // Pressing the card still reports its id.
  own({"fire_ember"});
  open();
  EXPECT_EQ(label("FirstTitle").text(), "Первым   ·   Авто");
  EXPECT_EQ(label("FirstSubtext").text(), "Это ваш единственный активный навык с перезарядкой. Он уже первый.");
  EXPECT_EQ(button("FirstAuto").text(), "Авто");
  // Role and effect come from the fixture's words, which ties the card's caption, tooltip and
  // accessible name to the same two sources.
  EXPECT_EQ(text_in("First_fire_ember", "OpeningRole"), "Разгон");
  EXPECT_EQ(button("First_fire_ember").tooltip_text(),
            GameDatabase::school_name("fire") + "   ·   " + GameDatabase::skill("fire_ember").name +
                "\nЭффект fire_ember");
  EXPECT_EQ(button("First_fire_ember").accessible_name(),
            GameDatabase::skill("fire_ember").name + " · поставить первым. Разгон. Эффект fire_ember");
  press("First_fire_ember");
  EXPECT_EQ(chosen, std::vector<std::string>{"fire_ember"});
  EXPECT_EQ(label("FirstHint").text(),
            "Выбранный навык получает самый ранний старт. Нажмите ещё раз, чтобы снять флажок.");
}

TEST_F(FirstMoveSheetTest, ChosenCardIsMarkedAndAPressClearsIt) {
  own({"fire_ember", "ice_shard"});
  player().first_move = "ice_shard";
  open();
  engine::Button& card = button("First_ice_shard");
  EXPECT_NE(card.find_child("FirstFlag"), nullptr);
  // A chosen card takes the initial focus; without a choice the auto button has it.
  EXPECT_TRUE(card.has_focus());
  EXPECT_NE(card.tooltip_text().find("\nНажмите ещё раз, чтобы снять флажок."), std::string::npos);
  EXPECT_EQ(button("FirstAuto").text(), "Вернуть «Авто»");
  EXPECT_EQ(button("First_fire_ember").find_child("FirstFlag"), nullptr);
  EXPECT_EQ(label("FirstSubtext").text(), "Выберите, с чего начать бой. При равной готовности флажок даёт приоритет.");
  // Pressing the chosen card and pressing auto mean the same thing, so each reports an empty id.
  // The second press still finds the card chosen because the seat was not changed.
  press("First_ice_shard");
  press("FirstAuto");
  EXPECT_EQ(chosen, (std::vector<std::string>{"", ""}));
}

TEST_F(FirstMoveSheetTest, CardsRunInRowsOfThreeAndOnlyASingleShortRowIsCentred) {
  own({"fire_ember", "ice_shard", "poison_dart", "storm_spark"});
  open();
  const engine::Button& first = button("First_fire_ember");
  const engine::Button& fourth = button("First_storm_spark");
  // Three cards fill the first row, so the fourth starts a new one: same x as the first card,
  // larger y. A short row under a full one is not centred.
  EXPECT_DOUBLE_EQ(fourth.position().x, first.position().x);
  EXPECT_GT(fourth.position().y, first.position().y);
  EXPECT_DOUBLE_EQ(button("First_poison_dart").position().y, first.position().y);

  // Reopening replaces the buttons, so first and fourth are not used past this point.
  own({"fire_ember", "ice_shard"});
  open();
  const double left = button("First_fire_ember").position().x;
  const double right = button("First_ice_shard").position().x + button("First_ice_shard").size().x;
  // Centred means equal margins: the gap left of the first card matches the gap between the last
  // card and PAGE_WIDTH, within half a unit for rounding.
  EXPECT_NEAR(left, FirstMove::PAGE_WIDTH - right, 0.5);
}

TEST_F(FirstMoveSheetTest, OnlyRitualsTurnTheLeadStripToTheRitualChoice) {
  // With no timed card in the build, the lead strip serves the rituals, and no second ritual title
  // is shown.
  own({"fire_blast", "ice_absolute_zero"});
  open();
  EXPECT_EQ(label("FirstTitle").text(), "Первый ритуал   ·   Авто");
  EXPECT_EQ(label("FirstSubtext").text(), "Выберите, с чего начать круг при полном заряде. Повторно — «Авто».");
  EXPECT_EQ(driver.find("RitualTitle"), nullptr);
  EXPECT_EQ(text_in("Ritual_fire_blast", "RitualNumberText"), "№ 1");
  EXPECT_EQ(text_in("Ritual_ice_absolute_zero", "RitualNumberText"), "№ 2");
  // The auto button follows the strip's purpose: here it reports to the ritual callback and leaves
  // chosen empty.
  press("FirstAuto");
  EXPECT_EQ(rituals, std::vector<std::string>{""});
  EXPECT_TRUE(chosen.empty());
}

TEST_F(FirstMoveSheetTest, RitualsAreNumberedFromTheChosenOneInBuildOrder) {
  // The timed card at the front takes no number; only the three rituals are counted.
  own({"fire_ember", "fire_blast", "ice_absolute_zero", "poison_acid_rain"});
  player().first_ritual = "ice_absolute_zero";
  open();
  EXPECT_EQ(label("RitualTitle").text(), "Первый ритуал   ·   " + GameDatabase::skill("ice_absolute_zero").name);
  // Counting starts at the chosen ritual and wraps round: the second is № 1, the third № 2, and
  // the first comes last as № 3.
  EXPECT_EQ(text_in("Ritual_fire_blast", "RitualNumberText"), "№ 3");
  EXPECT_EQ(text_in("Ritual_ice_absolute_zero", "RitualNumberText"), "№ 1");
  EXPECT_EQ(text_in("Ritual_poison_acid_rain", "RitualNumberText"), "№ 2");
  EXPECT_EQ(button("Ritual_ice_absolute_zero").tooltip_text(),
            "Ритуал 1. " + GameDatabase::skill("ice_absolute_zero").name + ". Вернуть автоматический порядок");
  EXPECT_NE(driver.find_text("✓  Выбран"), nullptr);
  // The chosen ritual reports an empty id to restore the automatic order; another ritual reports
  // its own id.
  press("Ritual_ice_absolute_zero");
  press("Ritual_fire_blast");
  EXPECT_EQ(rituals, (std::vector<std::string>{"", "fire_blast"}));
  // Index 0 with index 2 chosen out of 3: the chosen one is number 1, then the count wraps to
  // index 0, which gives 2.
  EXPECT_EQ(FirstMove::ritual_number(0, 2, 3), 2);
}

TEST_F(FirstMoveSheetTest, OneRitualShowsNoRitualRow) {
  // A single ritual has no order to choose, so neither its title nor its card is drawn, while the
  // hint for timed cards remains.
  own({"fire_ember", "fire_blast"});
  open();
  EXPECT_EQ(driver.find("RitualTitle"), nullptr);
  EXPECT_EQ(driver.find("Ritual_fire_blast"), nullptr);
  EXPECT_NE(driver.find("FirstHint"), nullptr);
}

TEST_F(FirstMoveSheetTest, AnEmptyBuildAsksForACard) {
  own({});
  open();
  EXPECT_EQ(label("FirstSubtext").text(), "Для выбора нужен активный навык с перезарядкой.");
  EXPECT_NE(driver.find_text("Купите навык в магазине"), nullptr);
  EXPECT_NE(driver.find_text("Его можно отметить и правой кнопкой на своей карте."), nullptr);
}

TEST_F(FirstMoveSheetTest, TheLichWaitsForAPlace) {
  own({"necro_lich", "fire_ember"});
  player().first_move = "necro_lich";
  open();
  // The fixture gives this card no role, so the caption about waiting for a place comes from the
  // sheet.
  EXPECT_EQ(text_in("First_necro_lich", "OpeningRole"), "При 4/4 ждёт места");
  EXPECT_EQ(label("FirstSubtext").text(),
            "Если все 4 места заняты, призыв подождёт. Остальные навыки сработают в свой срок.");
  EXPECT_EQ(label("FirstHint").text(), "Спутник тоже занимает место. Нажмите ещё раз, чтобы снять флажок.");
}

TEST_F(FirstMoveSheetTest, FocusRingWrapsOverEveryButton) {
  own({"fire_ember", "ice_shard"});
  open();
  engine::Button& automatic = button("FirstAuto");
  // Focus starts on the auto button because no first move is set. It is also where the ring
  // closes: forward from the last card, and backward to it.
  EXPECT_TRUE(automatic.has_focus());
  EXPECT_EQ(button("First_ice_shard").focus_next(), &automatic);
  EXPECT_EQ(automatic.focus_previous(), &button("First_ice_shard"));
}

TEST_F(FirstMoveSheetTest, OpeningNoteNeedsFullProtectionAndMoreThanFourStrikes) {
  own({"fire_ember", "fire_inferno_orb", "fire_meteor", "ice_shard", "ice_freeze", "poison_dart"});
  // Six strikes are enough in number, so the empty answer at 9 and the note at 10 show the round
  // limit by itself.
  EXPECT_EQ(FirstMove::opening_note(player(), 9), "");
  EXPECT_EQ(FirstMove::opening_note(player(), 10),
            "\nВ первом залпе 6 атакующих навыков. С пятого интервал от 0,45 с.\n"
            "Выбранный навык меняется временем старта с самым быстрым.");
  own({"fire_ember", "fire_inferno_orb", "fire_meteor", "ice_shard"});
  // Exactly four strikes give no note even at round 10, as the count must exceed four.
  EXPECT_EQ(FirstMove::opening_note(player(), 10), "");
  // Shields and summons do not open the volley.
  own({"fire_ember", "fire_inferno_orb", "fire_meteor", "ice_shard", "ice_bulwark", "necro_skeleton"});
  // Six cards are owned, but without the shield and the summon four strikes remain, one too few
  // even at round 12.
  EXPECT_EQ(FirstMove::opening_note(player(), 12), "");
}

TEST_F(FirstMoveSheetTest, TeamOpeningNoteCountsFourStrikesInAnyRound) {
  make_teams();
  own({"fire_ember", "fire_inferno_orb", "fire_meteor", "ice_shard"});
  // In a team four strikes are enough and round 2 is no obstacle. The 115 ★ condition is part of
  // the text; own() sets no stars here.
  EXPECT_EQ(FirstMove::opening_note(player(), 2),
            "\nПри суммарных 115 ★ на арене и выше в первом залпе из 4+ атакующих навыков с третьего интервал от 1,2 с.");
  own({"fire_ember", "fire_inferno_orb", "fire_meteor", "ice_bulwark"});
  // The shield does not count, which leaves three strikes, and a late round does not make up for
  // the missing one.
  EXPECT_EQ(FirstMove::opening_note(player(), 12), "");
}

TEST_F(FirstMoveSheetTest, HeaderShowsTheChosenCardAndDimsTheFlagForAuto) {
  auto header = FirstMove::header();
  EXPECT_EQ(header->name(), "FirstMove");
  FirstMove::refresh(*header, "");
  EXPECT_EQ(header->text(), "Первый ход   ·   Авто   ›");
  // refresh() updates the header in place, so this pointer stays good for the second refresh
  // below, where only its opacity changes.
  auto* flag = header->find_child_as<FirstMoveFlag>("FirstFlag");
  ASSERT_NE(flag, nullptr);
  EXPECT_FLOAT_EQ(flag->modulate().a, 0.56f);
  EXPECT_EQ(header->tooltip_text(),
            "Выберите первый навык здесь или правой кнопкой на карте. Повторно — «Авто».");
  FirstMove::refresh(*header, "fire_ember");
  EXPECT_EQ(header->text(), "Первый ход   ·   " + GameDatabase::skill("fire_ember").name + "   ›");
  EXPECT_FLOAT_EQ(flag->modulate().a, 1.0f);
}

TEST_F(FirstMoveSheetTest, AttachedToggleShowsOnHoverAndTakesTheRightButton) {
  // The card gets a known place so that the points used below are plainly inside it, like 150, or
  // outside it, like 600.
  auto* card = place<engine::Button>(app.root(), "Card", {{100, 100}, {300, 200}});
  int toggles = 0;
  // The true argument attaches the toggle as already chosen, hence the flag, the clearing caption
  // and the gold border. Both ways of toggling run the same callback, so one counter covers them.
  engine::Button* prepare = FirstMove::attach(*card, true, [&toggles] { ++toggles; });
  driver.step();
  EXPECT_EQ(prepare->name(), "PrepareFirst");
  EXPECT_EQ(prepare->text(), "Снять флажок");
  EXPECT_EQ(prepare->focus_mode(), engine::Control::FocusMode::none);
  EXPECT_NE(card->find_child("FirstFlag"), nullptr);
  EXPECT_NE(card->accessible_name().find(". Первый ход."), std::string::npos);
  // The border colour can be read only from a flat box, so the style is cast and checked first.
  const auto* border = dynamic_cast<const engine::FlatBox*>(&card->theme_style_box("normal"));
  ASSERT_NE(border, nullptr);
  EXPECT_EQ(border->border_color(), UiKit::GOLD_2);
  EXPECT_FALSE(prepare->is_visible());
  driver.move({150, 150});
  EXPECT_TRUE(prepare->is_visible());
  driver.click({150, 150}, engine::MouseButton::right);
  EXPECT_EQ(toggles, 1);
  // The pointer is still over the card, so the button is visible and can take an ordinary click at
  // its centre.
  driver.click(prepare->global_position() + prepare->size() * 0.5);
  EXPECT_EQ(toggles, 2);
  // Disabling the button also switches off the right-click path on the card, so the count stays at
  // 2.
  prepare->set_disabled(true);
  driver.click({150, 150}, engine::MouseButton::right);
  EXPECT_EQ(toggles, 2);
  driver.move({600, 600});
  // Hiding is checked after one more driver step, whereas showing was checked right after the
  // move.
  driver.step();
  EXPECT_FALSE(prepare->is_visible());
}

}  // namespace
}  // namespace velkor
