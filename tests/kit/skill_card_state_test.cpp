// What a skill card shows for each offer state, what its buy action does,
// and its hint and assistive texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "kit/skill_card_state.h"
#include "run/game_session.h"

namespace velkor {
namespace {

using engine::Color;
using Action = SkillCardState::BuyAction;
using Facts = SkillCardState::Facts;

// One offer and what the card must show for it. Facts left out of a row keep their defaults, so a
// row names just what matters to it.
struct Row {
  const char* what;
  Facts facts;
  std::string caption;
  std::string outcome;
  // Compared only when the row expects an outcome text.
  Color colour;
  // Empty means that no ribbon is drawn, which differs from a ribbon in some neutral colour.
  std::optional<Color> ribbon;
  bool price;
  bool enabled;
  bool mint;
};

TEST(SkillCardStateTest, TheReasonTable) {
  // The amounts go through GameSession::coins, so the expected wording follows the same number
  // format as the game. 7 is the balance of 10 less the cost of 3.
  const std::string left_7 = std::string("Останется ").append(GameSession::coins(7));
  const std::string short_0 = std::string("Не хватает ").append(GameSession::coins(0)).append(" монет");
  // Cost 9 less balance 5 leaves 4 missing. With cost 3 and balance 9 the difference is -6, and
  // the text says 0 instead.
  const std::string short_4 = std::string("Не хватает ").append(GameSession::coins(4)).append(" монет");
  // The reason decides, not the money: with an empty reason, a cost of 12 against 10 still leaves
  // the button enabled and merely drops the outcome line and its ribbon. A footer takes the place
  // of the remaining coins, and a rune footer changes the ribbon colour alone. For a missing slot,
  // can_replace turns a disabled button into an enabled mint one. A sold, learnt or exhausted
  // offer hides its price, while a mystery without variants keeps it.
  const Row rows[] = {
      {"buyable", {.cost = 3, .balance = 10}, "Купить", left_7, Color::hex(0xc1d0e3ff), Color::hex(0x432619ff), true,
       true, false},
      {"buyable, short of gold", {.cost = 12, .balance = 10}, "Купить", "", Color::hex(0xc1d0e3ff), std::nullopt, true,
       true, false},
      {"buyable with a footer", {.footer = "Бонус школы", .cost = 3}, "Купить", "Бонус школы", Color::hex(0x63e4caff),
       Color::hex(0x006b59ff), true, true, false},
      {"rune footer", {.footer = "✦ руна", .cost = 3}, "Купить", "✦ руна", Color::hex(0x63e4caff),
       Color::hex(0x753390ff), true, true, false},
      {"for the goal", {.cost = 1, .balance = 1, .for_goal = true}, "Купить",
       std::string("Останется ").append(GameSession::coins(0)), Color::hex(0xc1d0e3ff), Color::hex(0x006b59ff), true,
       true, false},
      {"sold", {.reason = "ПРОДАНО", .cost = 3}, "Куплено", "Куплено", Color::hex(0xc1d0e3ff), Color::hex(0x473029ff),
       false, false, false},
      {"short of gold", {.reason = "НЕ ХВАТАЕТ ЗОЛОТА", .cost = 9, .balance = 5}, "Цена", short_4,
       Color::hex(0xffb099ff), Color::hex(0x842e21ff), true, false, false},
      {"short of gold, never below 0", {.reason = "НЕ ХВАТАЕТ ЗОЛОТА", .cost = 3, .balance = 9}, "Цена", short_0,
       Color::hex(0xffb099ff), Color::hex(0x842e21ff), true, false, false},
      {"replacement due", {.reason = "НЕТ СЛОТА", .cost = 3, .can_replace = true}, "Заменить", "Выберите, что убрать",
       Color::hex(0xefc579ff), Color::hex(0x005d58ff), true, true, true},
      {"no slot", {.reason = "НЕТ СЛОТА", .cost = 3}, "Нет места", "Все места заняты", Color::hex(0xffb099ff),
       Color::hex(0x842e21ff), true, false, false},
      {"pool spent", {.reason = "ПУЛ ШКОЛЫ ИСЧЕРПАН", .footer = "x"}, "Нет в запасе", "", Color::hex(0x63e4caff),
       std::nullopt, false, false, false},
      {"learnt, with a footer", {.reason = "УЖЕ ИЗУЧЕНО", .footer = "В сборке"}, "Уже Изучено", "В сборке",
       Color::hex(0x63e4caff), Color::hex(0x473029ff), false, false, false},
      {"mystery without variants", {.reason = "НЕТ ВАРИАНТОВ", .mystery = true}, "Нет Вариантов", "",
       Color::hex(0x63e4caff), std::nullopt, true, false, false},
  };
  for (const Row& row : rows) {
    const SkillCardState state(row.facts);
    EXPECT_EQ(state.caption(), row.caption) << row.what;
    EXPECT_EQ(state.outcome(), row.outcome) << row.what;
    // Without a text the colour is never seen, so rows with an empty outcome carry one that is not
    // checked.
    if (!row.outcome.empty()) {
      EXPECT_EQ(state.outcome_color(), row.colour) << row.what;
    }
    EXPECT_EQ(state.ribbon(), row.ribbon) << row.what;
    EXPECT_EQ(state.shows_price(), row.price) << row.what;
    EXPECT_EQ(state.buy_enabled(), row.enabled) << row.what;
    EXPECT_EQ(state.mint_button(), row.mint) << row.what;
  }
}

TEST(SkillCardStateTest, TheBuyActionAndTheLock) {
  const SkillCardState buyable({.cost = 3, .balance = 9});
  // The arguments say, in order, whether the card is disabled, whether it has a buy button and
  // whether someone listens for replacements.
  EXPECT_EQ(buyable.buy_action(false, true, false), Action::buy);
  EXPECT_EQ(buyable.buy_action(true, true, false), Action::nothing) << "the card itself disabled";
  EXPECT_EQ(buyable.buy_action(false, false, false), Action::nothing) << "no buy button";
  // An unlocked buyable offer passes its slot number through as the digit, and 0 stays 0, meaning
  // no digit.
  EXPECT_EQ(buyable.hotkey(3), 3);
  EXPECT_EQ(buyable.hotkey(0), 0);

  const SkillCardState replace({.reason = "НЕТ СЛОТА", .can_replace = true});
  EXPECT_EQ(replace.buy_action(false, true, true), Action::replace);
  // With no listener a replacement would go nowhere, so the press opens the details instead.
  EXPECT_EQ(replace.buy_action(false, true, false), Action::details) << "nobody listens for replacements";

  // can_replace is set and a listener is present, so the empty reason and the missing slot would
  // both lead to an action if the lock did not come first.
  for (const char* reason : {"", "НЕТ СЛОТА", "ПРОДАНО"}) {
    const SkillCardState locked({.reason = reason, .can_replace = true, .locked = true});
    EXPECT_FALSE(locked.buy_enabled()) << reason;
    EXPECT_EQ(locked.hotkey(2), 0) << reason;
    EXPECT_EQ(locked.buy_action(false, true, true), Action::nothing) << reason;
  }
  // The balance covers the cost and a button is claimed, so shop = false is the one thing that
  // stops the purchase.
  const SkillCardState owned({.shop = false, .cost = 1, .balance = 5});
  EXPECT_EQ(owned.buy_action(false, true, true), Action::nothing) << "an owned card ignores the buy action";
  EXPECT_EQ(SkillCardState({.reason = "УЖЕ ИЗУЧЕНО"}).buy_action(false, true, true), Action::nothing);
}

TEST(SkillCardStateTest, HintsAndAssistiveTexts) {
  // Lowers the rest of each word as well as raising its first letter, for Cyrillic and Latin
  // alike.
  EXPECT_EQ(SkillCardState::capitalised_words("УЖЕ ИЗУЧЕНО"), "Уже Изучено");
  EXPECT_EQ(SkillCardState::capitalised_words("ok CODE"), "Ok Code");
  // The number is that of copies already owned; above 0 it adds the second part.
  EXPECT_EQ(SkillCardState::plan_caption(0), "Из вашего плана");
  EXPECT_EQ(SkillCardState::plan_caption(2), "Из вашего плана  ·  Уже есть");

  // The hint depends on the rank: 1 promises an improvement, 2 a choice of path, and 3 names the
  // path already chosen, here number 1.
  EXPECT_EQ(SkillCardState::rank_hint(1, "fire_ember", 0, 0), "Улучшение");
  EXPECT_EQ(SkillCardState::rank_hint(2, "fire_ember", 0, 0), "Выбор пути");
  EXPECT_EQ(SkillCardState::rank_hint(3, "fire_ember", 1, 0), ForkPaths::option("fire_ember", 1).name);
  // Guards the line above, which would also pass if both names were empty.
  EXPECT_FALSE(ForkPaths::option("fire_ember", 1).name.empty());
  // The last argument is a price. The same call with 0 gives a hint, so anything shown there gives
  // way to the price.
  EXPECT_EQ(SkillCardState::rank_hint(1, "fire_ember", 0, 4), "") << "hidden behind a price";

  const std::string school = GameDatabase::school_name("fire");
  EXPECT_EQ(SkillCardState::card_name_text("Искра", "fire", true, SkillCardState::plan_caption(0)),
            std::string("Подробнее. Искра. ").append(school).append(". Подходит для сочетания.. Из вашего плана"));
  // Rank 5 still shows three stars, so the row of stars stops at three.
  EXPECT_EQ(SkillCardState::owned_tooltip("Искра", 5, "Путь"), "Искра   ★★★\nПуть");
}

}  // namespace
}  // namespace velkor
