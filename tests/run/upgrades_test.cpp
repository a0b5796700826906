/*
 * Checks what the player's gold buys besides shop offers: stars, seals, temper, reforging and
 * levels, along with the free hero branch and awakening. Most tests start a session, write the
 * player's build, gold or round directly, then call a command and compare its result with the seat
 * afterwards. State queries such as seal_state and temper_state give the price and the refusal
 * that the matching command is expected to repeat. Refusal texts are compared literally, so the
 * order in which a command makes its checks is part of what is tested.
 */
#include <gtest/gtest.h>

#include "run/tournament_seat.h"
#include "run/session_fixture.h"
#include "run/shop_helpers.h"

namespace velkor {
namespace {

using test::entry;
using test::player;

// ---- Prices --------------------------------------------------------------

struct PriceCase {
  int rarity;
  bool forge;
  bool saving;
  // Price of going from one star to two. This is the only step a replacement saving lowers.
  int64_t second;
  // Price of going from two stars to three, which the forge lowers but a saving does not.
  int64_t third;
};

class UpgradePrice : public testing::TestWithParam<PriceCase> {};

TEST_P(UpgradePrice, FollowsRarityForgeAndReplacementSaving) {
  const PriceCase& c = GetParam();
  // The session only supplies a card of the wanted rarity. The seat being priced stands outside
  // it, since skill_price works from the seat it is given.
  GameSession session = test::started_session();
  Participant seat;
  const std::string id = test::card_of_rarity(session, c.rarity);
  ASSERT_FALSE(id.empty());
  seat.build = {entry(id)};
  if (c.forge) seat.relics = {"star_forge"};
  if (c.saving) seat.swap_savings = std::vector<std::string>{id};
  EXPECT_EQ(GameSession::skill_price(seat, id), c.second);
  seat.build[0].star = 2;
  EXPECT_EQ(GameSession::skill_price(seat, id), c.third);
  seat.build[0].star = 3;
  // A card at three stars has no next price, and -1 says so. A card the seat does not own gets the
  // same -1, so callers cannot tell the two apart by the number.
  EXPECT_EQ(GameSession::skill_price(seat, id), -1);
}

// Without savings the second star costs rarity + 1 and the third rarity + 2. The forge takes 1 off
// both and a saving 1 off the second. Rarity 4 with both gives 5 - 1 - 1 = 3, then 6 - 1 = 5.
// Rarity 1 with both would reach 0 for the second star and is held at 1.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradePrice,
    testing::Values(PriceCase{1, false, false, 2, 3}, PriceCase{2, false, false, 3, 4},
                    PriceCase{3, false, false, 4, 5}, PriceCase{4, false, false, 5, 6},
                    PriceCase{1, true, false, 1, 2}, PriceCase{2, true, false, 2, 3}, PriceCase{3, true, false, 3, 4},
                    PriceCase{4, true, false, 4, 5}, PriceCase{1, false, true, 1, 3}, PriceCase{3, false, true, 3, 5},
                    // Never below 1 gold, whatever saves.
                    PriceCase{1, true, true, 1, 2}, PriceCase{4, true, true, 3, 5}));

TEST(UpgradePrice, QuoteSavingFromAReplacedRankAndUnknownCards) {
  GameSession session = test::started_session();
  Participant seat;
  const std::string id = test::card_of_rarity(session, 2);
  EXPECT_FALSE(GameSession::second_star_quote(seat, "no_such_card").has_value());
  EXPECT_EQ(GameSession::skill_price(seat, id), -1);  // not owned
  // The last argument is the star rank of the card being replaced. Giving up one star saves
  // nothing, while giving up two saves 1, so this rarity 2 card drops from its regular 3 to 2. The
  // seat need not own the card to get a quote.
  const auto one = GameSession::second_star_quote(seat, id, 1);
  const auto two = GameSession::second_star_quote(seat, id, 2);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->cost, 3);
  EXPECT_EQ(one->saved, 0);
  EXPECT_EQ(two->regular, 3);
  EXPECT_EQ(two->cost, 2);
  EXPECT_EQ(two->saved, 1);
}

// ---- Raising a card ---------------------------------------------------------

TEST(ImproveSkill, RefusalsInOrderChangeNothing) {
  GameSession session = test::started_session();
  const std::string id = test::card_of_rarity(session, 1, true);
  const std::string other = test::card_of_rarity(session, 2);
  TournamentSeat& p = player(session);
  p.build = {entry(id), entry(other, 3, 1)};
  p.gold = 50;
  // A full copy of the seat, compared at the end to show that no refused command changed it.
  const TournamentSeat before = p;
  // A value is a card id, a colon and a choice: 0 for the second star, 1 or 2 for a fork at the
  // third. The first four rows fail as malformed, out of range or unknown. The rest name real
  // cards and fail on the build: not owned, already at three stars, or still at one star when a
  // fork is asked for.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "Выберите навык и улучшение."},
      {id, "Выберите навык и улучшение."},
      {id + ":3", "Выберите навык и улучшение."},
      {"no_such:0", "Выберите навык и улучшение."},
      {test::card_of_rarity(session, 4) + ":0", "Сначала купите навык."},
      {other + ":0", "Путь уже выбран."},
      {id + ":1", "Сначала улучшите до ★★."},
  };
  for (const auto& [value, message] : cases) {
    const CommandResult result = session.improve_skill(value);
    EXPECT_FALSE(result.ok) << value;
    EXPECT_EQ(result.message, message) << value;
  }
  p.build[0].star = 2;
  EXPECT_EQ(session.improve_skill(id + ":0").message, "Выберите один из двух путей.");
  // The third star of a rarity 1 card costs 3, so with 1 gold the shortage is 2. The message gives
  // the shortage, not the price.
  p.gold = 1;
  EXPECT_EQ(session.improve_skill(id + ":1").message, "Не хватает " + GameSession::coins(2) + " монет.");
  // Gold is still too low here, so the answer shows that the closed shop is checked before the
  // price.
  session.round_finished = true;
  EXPECT_EQ(session.improve_skill(id + ":1").message, "Магазин закрыт.");
  // Undoes the test's own edits, so that any difference left in the comparison would come from a
  // refused command.
  p.build[0].star = 1;
  p.gold = before.gold;
  session.round_finished = false;
  EXPECT_EQ(p.to_value(), before.to_value());
}

TEST(ImproveSkill, RaisesToTwoThenThreeStarsOnAForkWithItsEchoSchool) {
  GameSession session = test::started_session();
  const std::string id = test::card_of_rarity(session, 3, true);
  TournamentSeat& p = player(session);
  p.build = {entry(id)};
  p.gold = 20;
  p.relics = {"star_forge"};
  // Starts the tally from a known value; each star bought under the forge then adds the 1 gold it
  // saved.
  p.forge_saved = 0;
  p.level = 2;  // three stars raise no level

  CommandResult second = session.improve_skill(id + ":0");
  ASSERT_TRUE(second.ok) << second.message.value_or("");
  EXPECT_EQ(second.cost, 3);
  EXPECT_EQ(second.star, 2);
  EXPECT_EQ(second.branch, 0);
  EXPECT_EQ(second.message, GameDatabase::skill(id).name + "   ★★");
  EXPECT_EQ(p.forge_saved, 1);

  CommandResult third = session.improve_skill(id + ":2");
  ASSERT_TRUE(third.ok);
  EXPECT_EQ(third.cost, 4);
  // The forge brings the rarity 3 prices of 4 and 5 down to 3 and 4, so 20 - 3 - 4 leaves 13.
  EXPECT_EQ(p.gold, 13);
  EXPECT_EQ(p.forge_saved, 2);
  EXPECT_EQ(p.build[0].star, 3);
  EXPECT_EQ(p.build[0].branch, 2);
  // The echo school is stored on the card when the fork is taken, and must match what path_school
  // gives for that fork.
  EXPECT_EQ(p.build[0].echo, session.path_school(id, 2));
  EXPECT_EQ(third.message, GameDatabase::skill(id).name + "   ·   " + ForkPaths::option(id, 2).name + "   ★★★");
  EXPECT_EQ(third.to_value()["skill_id"], id);
}

TEST(ImproveSkill, ASavingIsUsedOnceAndTheLevelUpTextWins) {
  GameSession session = test::started_session();
  const std::string a = test::card_of_rarity(session, 1);
  const std::string b = test::card_of_rarity(session, 2);
  TournamentSeat& p = player(session);
  p.build = {entry(a), entry(b)};
  p.relics = {"star_forge"};
  p.swap_savings = std::vector<std::string>{a};
  p.gold = 10;
  const CommandResult result = session.improve_skill(a + ":0");
  ASSERT_TRUE(result.ok);
  // The regular price of 2 loses 1 to the forge and 1 to the saving, and the floor lifts the
  // resulting 0 back to 1.
  EXPECT_EQ(result.cost, 1);
  // Using the last saved id empties the optional itself instead of leaving an empty list behind.
  EXPECT_FALSE(p.swap_savings.has_value());
  // Three stars in the build: level 2, and the message is the level-up text.
  EXPECT_EQ(p.level, 2);
  EXPECT_FALSE(result.level_up->empty());
  EXPECT_EQ(result.message, result.level_up);
}

// ---- Echo schools -----------------------------------------------------------

TEST(EchoSchool, TakesTheForkthAffineSchoolInPlay) {
  const std::string fire = GameDatabase::skills_for_school("fire").front();
  const std::vector<std::string> all = {"lightning", "blood", "velkor", "shadow"};
  EXPECT_EQ(GameSession::extra_school(fire, 1, all), "lightning");
  EXPECT_EQ(GameSession::extra_school(fire, 2, all), "blood");
  // The list passed in says only which schools are in play. Shadow comes first in it, yet fork 1
  // gets velkor, so the order is set by the card's own school.
  EXPECT_EQ(GameSession::extra_school(fire, 1, {"shadow", "velkor"}), "velkor");
  // A fork with too few matching schools gets an empty string and does not fall back to the other
  // fork's school.
  EXPECT_EQ(GameSession::extra_school(fire, 2, {"shadow"}), "");
  EXPECT_EQ(GameSession::extra_school(fire, 0, all), "");
  EXPECT_EQ(GameSession::extra_school("no_such", 1, all), "");
}

// Runs every skill against twenty seeds, because the result depends on the schools a session has
// in play. A session short of matching schools would leave a fork with an empty string, and two
// forks sharing one school would offer no real choice.
TEST(EchoSchool, BothForksHaveOneInEveryRun) {
  for (int64_t seed = 0; seed < 20; ++seed) {
    GameSession session = test::started_session(seed);
    for (const auto& skill : GameDatabase::skills()) {
      EXPECT_FALSE(session.path_school(skill.id, 1).empty());
      EXPECT_FALSE(session.path_school(skill.id, 2).empty());
      EXPECT_NE(session.path_school(skill.id, 1), session.path_school(skill.id, 2));
    }
  }
}

// ---- Seals --------------------------------------------------------------------

struct SealCase {
  int round;
  bool team;
  std::string current;
  // Round in which the current seal was set. If it equals the session's round, another change is
  // refused.
  int64_t seal_round;
  std::string id;
  int64_t gold;
  Refusal code;        // none when it may be set
  std::string reason;  // the code's text
  // Expected even when the seal is refused: 3 for a first seal, 2 for replacing one, and 0 for the
  // seal already worn.
  int64_t cost;
};

class Seals : public testing::TestWithParam<SealCase> {};

TEST_P(Seals, UnlockRoundPriceAndOncePerRound) {
  const SealCase& c = GetParam();
  GameSession session = test::started_session();
  session.round = c.round;
  TournamentSeat& p = player(session);
  // A team seat is marked by this extra key, which moves the unlock from round 10 to round 5.
  if (c.team) p.extra["team"] = 1;
  p.seal = c.current;
  p.seal_round = c.seal_round;
  p.gold = c.gold;
  // Asked before set_seal, because a successful command changes the seat and the same question
  // would then be refused.
  const SealState state = session.seal_state(c.id);
  EXPECT_EQ(state.code, c.code);
  EXPECT_EQ(state.reason, c.reason);
  EXPECT_EQ(state.available, c.code == Refusal::none);
  EXPECT_EQ(state.cost, c.cost);
  const CommandResult result = session.set_seal(c.id);
  EXPECT_EQ(result.ok, c.code == Refusal::none);
  EXPECT_EQ(result.code, c.code);
  if (result.ok) {
    EXPECT_EQ(p.seal, c.id);
    EXPECT_EQ(p.seal_round, c.round);
    EXPECT_EQ(p.gold, c.gold - c.cost);
    EXPECT_EQ(result.cost, c.cost);
  } else {
    EXPECT_EQ(p.seal, c.current);
    EXPECT_EQ(p.gold, c.gold);
  }
}

// Each refusal sits beside a row that passes: round 9 against 10, team round 4 against 5, a seal
// set in round 11 against one set in round 12. In the last row 2 gold against a price of 3 leaves
// 1 missing, which the text shows as 50 coins.
INSTANTIATE_TEST_SUITE_P(
    Table, Seals,
    testing::Values(
        SealCase{9, false, "", 0, "echo", 10, Refusal::seals_locked, "Печати откроются в 10-м раунде.", 3},
        SealCase{10, false, "", 0, "echo", 10, Refusal::none, "", 3},
        SealCase{4, true, "", 0, "echo", 10, Refusal::seals_locked, "Печати откроются в 5-м раунде.", 3},
        SealCase{5, true, "", 0, "thorns", 10, Refusal::none, "", 3},
        SealCase{10, false, "", 0, "nonsense", 10, Refusal::choose_seal, "Выберите печать.", 3},
        SealCase{12, false, "echo", 11, "thorns", 10, Refusal::none, "", 2},
        SealCase{12, false, "echo", 12, "thorns", 10, Refusal::seal_this_round,
                 "Печать уже выбрана в этом раунде.", 2},
        SealCase{12, false, "echo", 11, "echo", 10, Refusal::seal_already_set, "Эта печать уже установлена.",
                 0},
        SealCase{10, false, "", 0, "echo", 2, Refusal::missing_coins, "Не хватает 50 монет.", 3}));

TEST(Seals, EmptyIdAsksWhetherAnySealCanBeSet) {
  GameSession session = test::started_session();
  session.round = 10;
  player(session).gold = 5;
  EXPECT_TRUE(session.seal_state().available);
  EXPECT_EQ(session.set_seal("").message, "Выберите печать.");
  const CommandResult result = session.set_seal("breath");
  EXPECT_EQ(result.message, "Установлена печать «Второе дыхание»");
  EXPECT_EQ(result.to_value()["seal"], "breath");
  // Paying 3 of the 5 gold leaves 2, enough for a replacement, so the refusal comes from the
  // once-per-round rule and not from the price.
  EXPECT_EQ(session.seal_state().reason, "Печать уже выбрана в этом раунде.");
}

TEST(Seals, ForgeCommandsWaitForAnOpenDraft) {
  GameSession session = test::started_session();
  session.round = 10;
  const std::string id = test::card_of_rarity(session, 1, true);
  TournamentSeat& p = player(session);
  p.gold = 30;
  p.build = {entry(id, 3, 1)};
  // A non-empty list is what makes the draft open. It is set directly, without going through the
  // rounds that would offer it.
  session.pending_relics = {"golden_idol", "oracle_eye", "star_forge"};
  EXPECT_EQ(session.set_seal("echo").message, "Сначала выберите реликвию.");
  EXPECT_EQ(session.temper_skill(id + ":0").message, "Сначала выберите реликвию.");
  EXPECT_EQ(session.reforge_state(id).reason, "Сначала выберите реликвию.");
  // The level is checked before the draft, so a player below level 5 hears about the level first.
  EXPECT_EQ(session.awaken(1).message, "Ульту можно усилить один раз с 5-го уровня.");
  p.level = 5;
  EXPECT_EQ(session.awaken(1).message, "Сначала выберите реликвию.");
  // Raising a star does not wait for the draft.
  EXPECT_EQ(session.improve_skill(id + ":0").message, "Путь уже выбран.");
}

// ---- Temper ------------------------------------------------------------------

TEST(Temper, EachRankCostsOneMoreAndStaleTicketsAreRefused) {
  GameSession session = test::started_session();
  const std::string id = test::card_of_rarity(session, 2, true);
  TournamentSeat& p = player(session);
  p.build = {entry(id, 3, 1, 4)};
  p.gold = 20;
  const TemperState state = session.temper_state(id);
  EXPECT_TRUE(state.available);
  // The price is the current rank plus 2, so going from 4 to 5 costs 6.
  EXPECT_EQ(state.cost, 6);
  EXPECT_EQ(state.rank, 4);
  // The ticket carries the rank the price was quoted for. The command compares it with the card's
  // rank, so an old quote or a repeated send is refused without taking gold.
  EXPECT_EQ(state.value, id + ":4");
  EXPECT_EQ(session.temper_skill(id + ":3").message, "Ранг изменился. Проверьте цену заточки.");
  EXPECT_EQ(p.gold, 20);
  const CommandResult result = session.temper_skill(id + ":4");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, GameDatabase::skill(id).name + "  +5");
  EXPECT_EQ(result.temper, 5);
  EXPECT_EQ(result.cost, 6);
  EXPECT_EQ(p.gold, 14);
  // The same sheet sent twice: the second ticket is stale.
  EXPECT_EQ(session.temper_skill(id + ":4").message, "Ранг изменился. Проверьте цену заточки.");
  EXPECT_EQ(p.build[0].temper, 5);
}

TEST(Temper, Refusals) {
  GameSession session = test::started_session();
  const std::string id = test::card_of_rarity(session, 2, true);
  TournamentSeat& p = player(session);
  p.gold = 20;
  EXPECT_EQ(session.temper_skill("no_such:0").message, "Выберите купленный навык.");
  // A real card that is not owned gets the three-star text, while an unknown id gets a text of its
  // own.
  EXPECT_EQ(session.temper_skill(id + ":0").message, "Сначала выберите ветку ★★★.");
  p.build = {entry(id, 2)};
  EXPECT_EQ(session.temper_skill(id + ":0").message, "Сначала выберите ветку ★★★.");
  // The ticket matches the stored rank here, so it is the negative rank itself that gets refused.
  p.build = {entry(id, 3, 1, -1)};
  EXPECT_EQ(session.temper_skill(id + ":-1").message, "Заточка недоступна.");
  // One more rank would overflow int64_t, so the largest value is refused before any price or next
  // rank is worked out.
  p.build = {entry(id, 3, 1, std::numeric_limits<int64_t>::max())};
  EXPECT_EQ(session.temper_state(id).reason, "Заточка недоступна.");
  // Rank 0 costs 2. With 1 gold, 1 is missing, shown as 50 coins.
  p.build = {entry(id, 3, 2, 0)};
  p.gold = 1;
  EXPECT_EQ(session.temper_skill(id + ":0").message, "Не хватает 50 монет.");
}

// ---- Reforge -----------------------------------------------------------------

TEST(Reforge, SwitchesForkOncePerRoundKeepingTheTemper) {
  GameSession session = test::started_session();
  const std::string a = test::card_of_rarity(session, 2, true);
  const std::string b = test::card_of_rarity(session, 3, true);
  TournamentSeat& p = player(session);
  p.build = {entry(a, 3, 1, 2), entry(b, 3, 2)};
  p.build[0].echo = session.path_school(a, 1);
  p.gold = 10;
  EXPECT_EQ(session.reforge_state(a, 1).reason, "Эта ветка уже выбрана.");
  // With no fork named, the query answers for the other one, here 2. The command is stricter and
  // refuses a value without a fork.
  const ReforgeState state = session.reforge_state(a);
  EXPECT_TRUE(state.available);
  EXPECT_EQ(state.branch, 2);
  EXPECT_EQ(state.cost, 2);
  EXPECT_EQ(session.reforge_skill(a + ":3").message, "Выберите другую ветку.");
  EXPECT_EQ(session.reforge_skill(a).message, "Выберите другую ветку.");
  const CommandResult result = session.reforge_skill(a + ":2");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, "Новая ветка «" + ForkPaths::option(a, 2).name + "»");
  EXPECT_EQ(p.build[0].branch, 2);
  EXPECT_EQ(p.build[0].echo, session.path_school(a, 2));
  EXPECT_EQ(p.build[0].temper, 2);
  EXPECT_EQ(p.gold, 8);
  // The limit is one reforge a round for the seat, not for each card: b was never reforged and is
  // still refused.
  EXPECT_EQ(session.reforge_skill(b + ":1").message, "Уже перековано в этом раунде.");
  session.round += 1;
  EXPECT_TRUE(session.reforge_skill(b + ":1").ok);
}

TEST(Reforge, NeedsAThreeStarCardAndGold) {
  GameSession session = test::started_session();
  const std::string a = test::card_of_rarity(session, 2, true);
  TournamentSeat& p = player(session);
  EXPECT_EQ(session.reforge_state(a).reason, "Для перековки нужен навык ★★★.");
  p.build = {entry(a, 2)};
  EXPECT_EQ(session.reforge_state(a).reason, "Для перековки нужен навык ★★★.");
  p.build = {entry(a, 3, 1)};
  // One short of the price of 2.
  p.gold = 1;
  EXPECT_EQ(session.reforge_state(a).reason, "Не хватает 50 монет.");
}

// ---- Levels, branch, awakening ---------------------------------------------

TEST(PaidLevel, CostsTheStudiedPriceAndResetsStudy) {
  GameSession session = test::started_session();
  TournamentSeat& p = player(session);
  p.study = 4;  // level 1 idle until round 5
  // Exactly the price after four points of study, so the gold ends at 0 and the next attempt fails
  // for lack of money.
  p.gold = 1;
  const CommandResult result = session.upgrade_player_level();
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(p.level, 2);
  EXPECT_EQ(p.study, 0);
  EXPECT_EQ(p.gold, 0);
  EXPECT_EQ(result.level, 2);
  // The bonuses are totals per level, so the message shows the difference between two of them.
  const int health = GameDatabase::level_health_bonus(2) - GameDatabase::level_health_bonus(1);
  EXPECT_EQ(result.message, "Ур. 2  ·  +1 место  ·  +" + std::to_string(health) + " здоровья  ·  " +
                                GameSession::level_reward(p, 2));
  EXPECT_EQ(session.upgrade_player_level().message, "Недостаточно золота для повышения уровня.");
  p.level = 6;
  // Plenty of gold, so the refusal can only come from the level cap.
  p.gold = 100;
  EXPECT_EQ(session.upgrade_player_level().message, "Уровень уже максимальный.");
}

TEST(HeroBranch, FromLevelThreeOnceAndFree) {
  Participant p;
  p.hero_id = "ignis";
  p.level = 2;
  EXPECT_FALSE(GameSession::choose_path(p, 1));
  p.level = 3;
  // Only branches 1 and 2 exist. The number is checked even when the level is high enough.
  EXPECT_FALSE(GameSession::choose_path(p, 3));
  EXPECT_TRUE(GameSession::choose_path(p, 2));
  EXPECT_EQ(p.path, 2);
  EXPECT_FALSE(GameSession::choose_path(p, 1));
  EXPECT_EQ(p.path, 2);
  Participant unknown;
  // A hero missing from the catalogue has no branches to choose, whatever the level.
  unknown.hero_id = "nobody";
  unknown.level = 4;
  EXPECT_FALSE(GameSession::choose_path(unknown, 1));
}

TEST(Awakening, OnceFromLevelFive) {
  GameSession session = test::started_session();
  TournamentSeat& p = player(session);
  p.level = 4;
  EXPECT_EQ(session.awaken(1).message, "Ульту можно усилить один раз с 5-го уровня.");
  p.level = 5;
  // An out-of-range choice gets the same text as a level that is too low, and it does not use up
  // the single awakening.
  EXPECT_EQ(session.awaken(3).message, "Ульту можно усилить один раз с 5-го уровня.");
  const CommandResult result = session.awaken(2);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.message, "Ульта усилена");
  EXPECT_EQ(p.awakening, 2);
  EXPECT_FALSE(session.awaken(1).ok);
  EXPECT_EQ(p.awakening, 2);
}

}  // namespace
}  // namespace velkor
