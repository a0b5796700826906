/*
 * Tests the top row of the large-card shop and its next-action area: the rival's button with its
 * caption, the roster that stands in for it, the seal and level buttons, and the upgrade advice.
 * Most tests edit game or player fields, call rebuild(), and then look controls up by name. A
 * rebuild replaces controls, so pointers are fetched again after it. Past duels are appended to
 * game.history, and the meeting fact, personal score, close-duel star and healer's mark are
 * derived from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "shop/rematch_marks.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;
using engine::Rect2;

// Index 0 of sides is the player and index 1 the rival; meeting_fact() relies on that order
// together with the record's my_side.
DuelRecord past_meeting(const Value& mine, const Value& theirs, int round = 3) {
  DuelRecord record;
  record.round = round;
  record.sides = Value::array({mine, theirs});
  return record;
}

TEST(MeetingFactTest, TheLargestFigureOrTheSilentUltimateTellsTheMeeting) {
  // Row by row: healing 250.4 beats shields 120 and prints as 250; at 120 each, shields win over
  // poison; 90.6 rounds to 91; an ultimate with zero casts beats shields of 80 but loses to
  // healing of 100; one cast leaves the shields to speak; and a missing ult_casts is not read as
  // zero, so the last row gives no fact.
  const struct {
    Value mine, theirs;
    std::string brief, hint;
  } cases[] = {
      {{}, {{"shield_absorbed", 120.0}, {"hero_healing", 250.4}}, "Лечение · 250", "Герой соперника восстановил 250 HP."},
      {{}, {{"shield_absorbed", 120.0}, {"poison_damage", 120.0}}, "Щиты · 120", "Щиты соперника поглотили 120 урона."},
      {{}, {{"poison_damage", 90.6}}, "Яд · 91", "Яд соперника нанёс 91 урона."},
      {{{"ult_casts", 0}, {"ult_name", "Пламя"}}, {{"shield_absorbed", 80.0}}, "Вы без ульты",
       "Ваша ульта «Пламя» ни разу не сработала."},
      {{{"ult_casts", 0}, {"ult_name", "Пламя"}}, {{"hero_healing", 100.0}}, "Лечение · 100",
       "Герой соперника восстановил 100 HP."},
      {{{"ult_casts", 1}, {"ult_name", "Пламя"}}, {{"shield_absorbed", 80.0}}, "Щиты · 80",
       "Щиты соперника поглотили 80 урона."},
      {{{"ult_name", "Пламя"}}, Value::object(), "", ""},
  };
  for (const auto& c : cases) {
    // The first three rows leave mine as {}, a null Value, which is replaced by an empty object so
    // that both sides have the same shape.
    const Value mine = c.mine.is_null() ? Value::object() : c.mine;
    const LargeCards::MeetingFact fact = LargeCards::meeting_fact(past_meeting(mine, c.theirs));
    EXPECT_EQ(fact.brief, c.brief) << c.theirs.dump();
    EXPECT_EQ(fact.hint, c.hint) << c.theirs.dump();
  }
  DuelRecord odd = past_meeting(Value::object(), {{"hero_healing", 250.0}});
  // Side 2 does not exist in a two-entry array, and below, a single entry leaves no rival to read.
  // Both records must give an empty fact instead of an access out of range.
  odd.my_side = 2;
  EXPECT_TRUE(LargeCards::meeting_fact(odd).empty());
  odd.my_side = 0;
  odd.sides = Value::array({Value::object()});
  EXPECT_TRUE(LargeCards::meeting_fact(odd).empty());
}

class LargeCardsRivalTest : public ShopFixture {
 protected:
  // Serves as participant id and, in the healer test, also as the index into game.participants.
  static constexpr int64_t RIVAL = 2;
  LargeCardsRivalTest() { UserArgs::set(std::vector<std::string>{}); }

  LargeCards& view() { return *screen->_simple; }
  template <typename T = engine::Control>
  T* named(std::string_view name) {
    // A missing name and a control of another type both come back as null, so a null result from a
    // typed lookup can mean either.
    return dynamic_cast<T*>(view().find_child(name, true));
  }
  void rebuild() {
    view().refresh();
    // One frame runs after the refresh, so lookups and rectangles are taken from a settled tree.
    driver.step();
  }
  // An earlier meeting with the rival, won or lost by a death.
  void met(int round, bool won, double my_hp, Value theirs = Value::object()) {
    DuelRecord record;
    record.round = round;
    record.opponent = RIVAL;
    record.won = won;
    // The id and HP are written into the by-value copy, so figures passed by the caller, such as
    // hero_healing, stay beside them. met(5, true, 12) gives the player 12 of 100 HP and the rival
    // 0; a lost meeting leaves the rival at 50.
    theirs["participant_id"] = RIVAL;
    theirs["hero_hp"] = won ? 0.0 : 50.0;
    theirs["hero_max_hp"] = 100.0;
    record.sides = Value::array({Value{{"participant_id", game.player_id}, {"hero_hp", my_hp}, {"hero_max_hp", 100.0}},
                                 theirs});
    game.history.push_back(record);
  }
};

TEST_F(LargeCardsRivalTest, TheCaptionGivesWayToTheFactAndTheFactToTheScore) {
  open();
  game.round = 6;
  game.current_opponent_id = RIVAL;
  rebuild();
  ASSERT_NE(named<Button>("Opponent"), nullptr);
  EXPECT_EQ(named<Label>("Meeting")->text(), "Соперник");
  EXPECT_EQ(named<Button>("Opponent")->global_rect(), Rect2(1060, 9, 370, 78));
  EXPECT_EQ(view().controls.count(named("Opponent")), 0u) << "the rival stays usable under the locks";

  met(4, false, 0, {{"hero_healing", 250.0}, {"shield_absorbed", 120.0}});
  game.history.back().reason = "tie";  // the meeting stands, the score stays empty
  rebuild();
  EXPECT_EQ(named<Label>("Meeting")->text(), "Лечение · 250");
  EXPECT_EQ(named<Label>("Meeting")->font_color(), UiKit::LARGE_CARD_GOLD);
  EXPECT_EQ(named<Button>("Opponent")->tooltip_text(),
            "Раунд 4. Герой соперника восстановил 250 HP. Нажмите, чтобы увидеть сборку.");

  // The same record now counts as a loss, so the score 0 : 1 takes the label's place and the fact
  // survives only in the tooltip.
  game.history.back().reason = "death";
  rebuild();
  EXPECT_EQ(named("Meeting"), nullptr);
  EXPECT_EQ(named<Label>("PersonalScore")->text(), "Счёт   0  :  1");
  EXPECT_EQ(named<Button>("Opponent")->tooltip_text(),
            "Личный счёт в этом турнире. Первое число — ваши победы. Раунд 4. Герой соперника восстановил 250 HP. "
            "Нажмите, чтобы увидеть сборку.");
  // The lost meeting earns no star; the narrow win added next, with 12 HP left, does.
  EXPECT_EQ(named("CloseDuel"), nullptr);

  met(5, true, 12);
  rebuild();
  EXPECT_EQ(named<Label>("PersonalScore")->text(), "Счёт   1  :  1");
  auto* star = named<Button>("CloseDuel");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->tooltip_text(), "В раунде 5 у вашего героя осталось 12 HP.");
  // The star starts at 1060 + 370 - 70 = 1360 and ends at 1425, inside the corner's right edge at
  // 1430. The rival's button shrinks to 370 - 74 = 296, so from 1060 it ends at 1356, four short
  // of the star, and the two don't overlap.
  EXPECT_EQ(star->global_rect(), Rect2(1060 + 370 - 70, 14, 65, 68));
  EXPECT_EQ(named<Button>("Opponent")->size().x, 370 - 74);
  driver.click(*star);
  driver.step();
  EXPECT_EQ(toast(), "В раунде 5 у вашего героя осталось 12 HP.");
}

TEST_F(LargeCardsRivalTest, WithoutARivalTheRosterTakesItsPlace) {
  open();
  // An id of -1 stands for no opponent this round.
  game.current_opponent_id = -1;
  rebuild();
  EXPECT_EQ(named("Opponent"), nullptr);
  ASSERT_NE(named<Button>("Roster"), nullptr);
  EXPECT_EQ(named<Button>("Roster")->text(), "Участники   ›");
  game.friendly = true;
  // In a friendly game the player holds the bye here, so the roster button says that this fight is
  // only watched.
  game.bye_id = game.player_id;
  rebuild();
  EXPECT_EQ(named<Button>("Roster")->text(), "Этот бой вы смотрите   ›");
}

TEST_F(LargeCardsRivalTest, TheSealButtonOpensFromTheSealRound) {
  open();
  // One round early there is no button, and the nickname gets the full 438 width.
  game.round = game.seal_round() - 1;
  rebuild();
  EXPECT_EQ(named("SealButton"), nullptr);
  EXPECT_EQ(named("Nickname")->size().x, 438);
  game.round = game.seal_round();
  rebuild();
  auto* seal = named<Button>("SealButton");
  ASSERT_NE(seal, nullptr);
  EXPECT_EQ(seal->global_rect(), Rect2(597, 11, 190, 75));
  EXPECT_EQ(seal->accessible_name(), "Печати  ›. " + GameSession::coins(GameSession::SEAL_FIRST_COST) + " монет");
  ASSERT_EQ(view().controls.count(seal), 1u);
  // The value stored in controls is the control's own blocked flag. False means the button is
  // registered, and so subject to the screen's locks, but not blocked for itself.
  EXPECT_FALSE(view().controls.at(seal));
  driver.click(*seal);
  driver.step();
  EXPECT_TRUE(screen->_show_seals);
  EXPECT_EQ(named<Button>("SealButton")->text(), "‹  К картам");
}

TEST_F(LargeCardsRivalTest, TheLevelButtonFollowsTheGoldAndGivesWayAtTheTop) {
  open();
  player().level = 5;
  const int64_t price = GameSession::promotion_price(player());
  ASSERT_GT(price, 0);
  // Gold equal to the price is enough. One coin less blocks the button, and the tooltip then names
  // exactly one missing coin.
  player().gold = price;
  rebuild();
  auto* level = named<Button>("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(view().controls.at(level));
  EXPECT_FALSE(level->is_disabled());
  // rfind with start position 0 can match only at the beginning, so this is a prefix test that
  // leaves the rest of the tooltip open.
  EXPECT_EQ(level->tooltip_text().rfind("Повышение уровня открывает место", 0), 0u);

  player().gold = price - 1;
  rebuild();
  level = named<Button>("Level");
  EXPECT_TRUE(view().controls.at(level));
  EXPECT_TRUE(level->is_disabled());
  EXPECT_EQ(level->tooltip_text().rfind("Не хватает " + GameSession::coins(1) + " монет.\n", 0), 0u);

  // Level 6 is the top, with nothing left to buy, so the button is absent rather than disabled.
  player().level = 6;
  rebuild();
  EXPECT_EQ(named("Level"), nullptr);
}

TEST_F(LargeCardsRivalTest, TheNextActionAtTheTopLevel) {
  open();
  player().level = 6;
  player().build.clear();
  rebuild();
  ASSERT_TRUE(view()._suggestion.empty());
  EXPECT_EQ(named<Label>("FreeSlots")->text(), "Свободных мест   ·   9");

  for (const std::string& school : game.active_schools) {
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      // The break leaves only the inner loop; later schools stop at their first skill by the same
      // check.
      if (player().build.size() >= 9) break;
      BuildEntry entry;
      entry.id = id;
      // Nine cards with three stars each give the 27/27 expected further down.
      entry.star = 3;
      entry.branch = 1;
      player().build.push_back(entry);
    }
  }
  ASSERT_EQ(player().build.size(), 9u);
  // The next action alone, on whatever suggestion is set.
  const auto act = [this](UpgradeSuggestion suggestion) {
    // Old controls go first, so a name lookup can't find a label from the previous call. The
    // controls map is cleared with them because its keys point to the removed controls.
    UiKit::clear_children(view());
    view().controls.clear();
    driver.step();
    view()._suggestion = std::move(suggestion);
    view()._next_action(player());
  };
  // With no gold the whole reforge cost is missing. With 10 the note turns to comparing paths, and
  // a reforge_round equal to the current round closes the action until the next one.
  player().gold = 0;
  act({});
  EXPECT_EQ(named<Label>("Reforge")->text(), "Сменить путь   ·   " + GameSession::coins(GameSession::REFORGE_COST));
  EXPECT_EQ(named<Label>("ReforgeNote")->text(),
            "Не хватает " + GameSession::coins(GameSession::REFORGE_COST) + " монет.");
  player().gold = 10;
  act({});
  EXPECT_EQ(named<Label>("ReforgeNote")->text(), "Для сравнения нажмите на путь под навыком.");
  player().reforge_round = game.round;
  act({});
  EXPECT_EQ(named<Label>("Reforge")->text(), "Путь изменён   ·   27/27 ★");
  EXPECT_EQ(named<Label>("ReforgeNote")->text(), "Следующая перековка в новом раунде.");

  const std::string id = player().build[0].id;
  const std::string name = GameDatabase::skill(id).name;
  player().gold = 1;
  // The suggestion costs 4 and the player has 1, so title and tooltip both name 3 missing coins.
  act({id, 4, 1, 3, "", "Урон +10%"});
  auto* next = named<Button>("NextUpgrade");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->find_child_as<Label>("Title", false)->text(), name + "   ·   Не хватает " + GameSession::coins(3));
  EXPECT_EQ(next->tooltip_text(), "Цена " + GameSession::coins(4) +
                                      " монет. Нажмите, чтобы сравнить перед оплатой. Не хватает " +
                                      GameSession::coins(3) + ".");
  // Lack of gold doesn't block this button, because pressing it opens the comparison that comes
  // before payment.
  EXPECT_FALSE(view().controls.at(next));
  player().gold = 10;
  act({id, 4, 1, 3, "", "Урон +10%"});
  EXPECT_EQ(named<Button>("NextUpgrade")->find_child_as<Label>("Title", false)->text(),
            "Заточить   ·   " + name + "   ·   " + GameSession::coins(4));
  // Only the third and fourth values differ from the call above, and the verb changes from
  // «Заточить» to «Улучшить».
  act({id, 4, 0, 2, "", "Урон +10%"});
  EXPECT_EQ(named<Button>("NextUpgrade")->find_child_as<Label>("Title", false)->text(),
            "Улучшить   ·   " + name + "   ·   " + GameSession::coins(4));
  EXPECT_EQ(as_string(named("NextUpgrade")->get_meta("skill"), ""), id);

  // With both flags set, the Freeze button appears at y 810 and the upgrade is left out, although
  // a suggestion is present.
  screen->_tempering = true;
  view()._seals = true;
  act({id, 4, 0, 2, "", "Урон +10%"});
  ASSERT_NE(named<Button>("Freeze"), nullptr);
  EXPECT_EQ(named<Button>("Freeze")->position().y, 810);
  EXPECT_EQ(named("NextUpgrade"), nullptr);
}

// The healer of the last meeting takes the corner's right end, and the
// rival's button gives it room.
TEST_F(LargeCardsRivalTest, TheLastMeetingsHealerTakesTheCornersEnd) {
  open();
  game.round = 3;
  game.current_opponent_id = RIVAL;
  const auto side = [this](int64_t pid, double healing) {
    // Hero and name are taken from the real seat, so the record agrees with the participants it
    // refers to.
    const TournamentSeat& seat = game.participants[static_cast<size_t>(pid)];
    return Value{{"participant_id", pid}, {"hero_id", seat.hero_id}, {"name", seat.name}, {"hero_healing", healing}};
  };
  DuelRecord record;
  record.round = 2;
  record.opponent = RIVAL;
  record.sides = Value::array({side(game.player_id, 10), side(RIVAL, 180)});
  game.history.push_back(record);
  // Stops the test early if the record isn't recognised as a rematch; the mark's absence below
  // would otherwise be hard to explain.
  ASSERT_FALSE(RematchMarks::encounter(game).empty());
  rebuild();
  auto* mark = named<Button>("RematchHealing");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->global_rect().position, engine::Vec2(1353, 9));
  ASSERT_NE(named<Button>("Opponent"), nullptr);
  // The button narrows from 370 to 284, so with its left edge at 1060 it ends at 1344, nine short
  // of the healer's mark at 1353.
  EXPECT_EQ(named<Button>("Opponent")->global_rect().size.x, 284);
}

}  // namespace
}  // namespace velkor
