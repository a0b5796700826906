/*
 * Checks the short Russian texts SealFacts makes about seals, about the fact that best explains a
 * win, and about earlier duels with the current opponent. The first tests are lookups on small
 * JSON values. SealHistoryTest adds a GameSession whose history, round and opponent are edited
 * between calls to past and last_meeting, so the order of statements inside those tests matters.
 * Where there is nothing to say the answer is an empty text, or MARKET_DEFAULT in the case of
 * past.
 */
#include "facts/seal_facts.h"

#include <gtest/gtest.h>

#include "battle/battle_engine.h"
#include "core/utf8.h"

namespace velkor {
namespace {

Value json(const char* text) { return Value::parse(text); }

TEST(SealFactsTest, TablesCoverTheNineSealsOfTheDuel) {
  // Together with the loop below, this catches a surplus name as well as a missing one.
  ASSERT_EQ(SealFacts::NAMES.size(), GameSession::SEALS.size());
  for (const SealRecord& seal : GameSession::SEALS) {
    EXPECT_FALSE(SealFacts::name(seal.id).empty()) << seal.id;
    EXPECT_FALSE(SealFacts::effect(seal.id).empty()) << seal.id;
  }
  EXPECT_EQ(SealFacts::name("echo"), "Отзвук");
  EXPECT_EQ(SealFacts::effect("echo"), "Первая ульта врага\nдаёт вам 60 щита");
  EXPECT_EQ(SealFacts::name("nothing"), "");
  // The effect texts name the duel's limit where it is the shared one.
  EXPECT_NE(SealFacts::effect("fracture").find("60"), std::string_view::npos);
  // Tied to the 60 looked for in the fracture text: changing the limit without rewriting that text
  // fails here.
  EXPECT_EQ(BattleEngine::SEAL_LIMIT, 60.0);
}

TEST(SealFactsTest, ValueLineOfEverySeal) {
  // A seal_value of zero, or one as tiny as 0.00001, reads as not activated, while a missing
  // value, an unknown seal or an empty one gives no line at all. Amounts are whole numbers with <1
  // for 0.3, but freedom counts seconds with two decimals and speaks of the stun instead of its
  // own name.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"seal": "fracture", "seal_value": 60})", "Раскол · снято 60 щита"},
      {R"({"seal": "antidote", "seal_value": 42.4})", "Антидот · поглощено 42"},
      {R"({"seal": "eclipse", "seal_value": 90})", "Затмение · −90 лечения"},
      {R"({"seal": "banish", "seal_value": 100})", "Изгнание · 100 урона"},
      {R"({"seal": "bastion", "seal_value": 1500})", "Бастион · блок 1 500"},
      {R"({"seal": "echo", "seal_value": 60})", "Отзвук · +60 щита"},
      {R"({"seal": "thorns", "seal_value": 0.3})", "Шипы · <1 урона"},
      {R"({"seal": "breath", "seal_value": 50})", "Второе дыхание · +50 HP"},
      {R"({"seal": "freedom", "seal_value": 1.25})", "Оглушение −1,25 с"},
      {R"({"seal": "breath", "seal_value": 0})", "Второе дыхание · без активации"},
      {R"({"seal": "freedom", "seal_value": 0.00001})", "Свобода · без активации"},
      {R"({"seal": "breath"})", ""},
      {R"({"seal": "crown", "seal_value": 5})", ""},
      {R"({"seal": "", "seal_value": 5})", ""},
  };
  for (const auto& [side, line] : cases) EXPECT_EQ(SealFacts::value_line(json(side)), line) << side;
}

TEST(SealFactsTest, MySideFindsTheSeatsSide) {
  // The 7 lies between the two sides, so the search has to pass over an entry that is not an
  // object.
  const Value report = json(R"({"sides": [{"participant_id": 4, "n": 0}, 7, {"participant_id": 2, "n": 2}]})");
  EXPECT_EQ(SealFacts::my_side(report, 2)["n"], 2);
  EXPECT_TRUE(SealFacts::my_side(report, 3).empty());
  // A report that is an array has no sides; the answer is empty, as for a seat that is not found.
  EXPECT_TRUE(SealFacts::my_side(json("[]"), 3).empty());
}

TEST(SealFactsTest, HighlightPicksTheFactThatExplainsTheWin) {
  // 108 is exactly 12% of 900, so reaching the threshold is enough, and shields win the tie
  // against equal healing.
  const auto shield_tie = SealFacts::highlight(
      json(R"({"hero_max_hp": 900, "shield_absorbed": 108, "healing": 108, "poison_damage": 0})"), true, "death");
  EXPECT_EQ(shield_tie.text, "Ваши щиты   108");
  EXPECT_EQ(shield_tie.icon, "tactics");
  EXPECT_EQ(shield_tie.detail, "Урона поглощено щитами героя и его спутников");

  // The larger fact is told, healing of 200 over poison of 150, and a lost duel words it as the
  // enemy's.
  EXPECT_EQ(SealFacts::highlight(json(R"({"healing": 200, "poison_damage": 150})"), false, "death").text,
            "Лечение врага   +200");
  EXPECT_EQ(SealFacts::highlight(json(R"({"poison_damage": 150})"), true, "death").icon, "poison");

  // With no fact to tell, the reason decides: a timeout or a tie still gets a highlight, while a
  // death gets an empty one.
  const auto timeout = SealFacts::highlight(json("{}"), false, "timeout");
  EXPECT_EQ(timeout.text, "По доле здоровья");
  EXPECT_EQ(timeout.icon, "light");
  EXPECT_FALSE(timeout.detail.has_value());
  EXPECT_EQ(SealFacts::highlight(json("{}"), false, "tie").icon, "velkor");
  EXPECT_TRUE(SealFacts::highlight(json("{}"), true, "death").empty());
}

TEST(SealFactsTest, HighlightOfTheTopSourceCutsLongNamesByLetters) {
  // Below the 12% threshold the top source speaks; a later source must be strictly higher.
  const auto pick = [](const std::string& name, bool won = true) {
    const Value winner = json((R"({"shield_absorbed": 10, "sources": [
        {"key": "a", "name": ")" + name + R"(", "school": "ice", "damage": 300},
        {"key": "b", "name": "Второй", "school": "fire", "damage": 300}]})")
                                  .c_str());
    return SealFacts::highlight(winner, won, "death");
  };
  const std::string twenty = "Ледяная буря севераа";  // 20 Cyrillic letters
  // Guards the sample itself: Cyrillic letters take two bytes each in UTF-8, so the byte size
  // would say nothing about the limit tested below.
  ASSERT_EQ(Utf8::length(twenty), 20u);
  EXPECT_EQ(pick(twenty).text, twenty + "   ·   300 урона");
  EXPECT_EQ(pick(twenty + "б").text, twenty + "б   ·   300 урона");
  // 21 letters still fit. At 22 the name is cut to 20 and the ellipsis takes the 21st place, while
  // detail keeps the full name.
  EXPECT_EQ(pick(twenty + "бв").text, twenty + "…   ·   300 урона");
  EXPECT_EQ(pick(twenty + "бв").detail, "Ваш главный источник урона   ·   " + twenty + "бв");
  EXPECT_EQ(pick(twenty).icon, "ice");
  EXPECT_EQ(pick(twenty, false).detail, "Главный источник урона врага   ·   " + twenty);

  const auto basic = SealFacts::highlight(json(R"({"sources": [{"key": "_basic", "damage": 10}]})"), false, "death");
  EXPECT_EQ(basic.text, "Атаки врага   ·   10 урона");
  EXPECT_EQ(basic.icon, "tactics");
  EXPECT_TRUE(SealFacts::highlight(json(R"({"sources": [{"key": "x", "damage": 0}]})"), true, "death").empty());
}

// A run in round 6 whose player met seat 3 in rounds 1 to 5.
class SealHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.setup_new_run(7, "Тестер");
    game.start_run("ignis");
    game.round = 6;
    game.current_opponent_id = 3;
    // history[i] holds round i + 1, which the tests rely on when they replace entries by index.
    // The empty arguments give sides without facts.
    for (int round = 1; round <= 5; ++round) game.history.push_back(duel(round, {}, {}));
  }

  DuelRecord duel(int round, const Value& mine, const Value& rival) {
    DuelRecord record;
    record.round = round;
    record.my_side = 0;
    record.opponent = 3;
    // An argument of {} arrives as a null Value. It becomes an empty object here, so that
    // participant_id can be written into it.
    Value own = mine.is_object() ? mine : make_dict();
    own["participant_id"] = game.player_id;
    Value other = rival.is_object() ? rival : make_dict();
    other["participant_id"] = 3;
    // The player's side goes first to agree with my_side 0.
    record.sides = Value::array({own, other});
    return record;
  }

  GameSession game;
};

TEST_F(SealHistoryTest, PastLooksAtTheThreeLatestEarlierDuels) {
  EXPECT_EQ(SealFacts::past(&game, "bastion"), SealFacts::MARKET_DEFAULT);
  EXPECT_EQ(SealFacts::past(nullptr, "bastion"), SealFacts::MARKET_DEFAULT);

  // From round 6 the duels in reach are rounds 5, 4 and 3; index 1 is round 2 and stays out.
  game.history[1] = duel(2, json(R"({"seal": "bastion", "seal_value": 80})"), {});  // fourth latest
  EXPECT_EQ(SealFacts::past(&game, "bastion"), SealFacts::MARKET_DEFAULT);
  game.history[2] = duel(3, json(R"({"seal": "bastion", "seal_value": 80})"), {});
  EXPECT_EQ(SealFacts::past(&game, "bastion"), "Раунд 3    ·    Бастион · блок 80");

  // The player has not used eclipse in these duels, so the rival's healing is told instead.
  // Antidote does the same with the rival's poison below.
  game.history[4] = duel(5, {}, json(R"({"healing": 33})"));
  EXPECT_EQ(SealFacts::past(&game, "eclipse"), "Раунд 5    ·    Соперник восстановил 33 HP");
  game.history[3] = duel(4, {}, json(R"({"poison_damage": 12})"));
  EXPECT_EQ(SealFacts::past(&game, "antidote"), "Раунд 4    ·    Урон ядом от соперника   12");
  EXPECT_EQ(SealFacts::past(&game, "fracture"), SealFacts::MARKET_DEFAULT);

  // Just the last entry counts for freedom: the first is the player's own stun and the second is a
  // freeze, so neither 1 nor 2 seconds enters the total.
  game.history[4].journal = json(R"([{"type": "control", "side": 0, "text": "Лёд · оглушение, +1,00 с", "amount": 1},
      {"type": "control", "side": 1, "text": "Удар · заморозка, +2,00 с", "amount": 2},
      {"type": "control", "side": 1, "text": "Удар · оглушение, +1,50 с", "amount": 1.5}])");
  EXPECT_EQ(SealFacts::past(&game, "freedom"), "Раунд 5    ·    Оглушение от соперника   1,50 с");

  // A duel of this round or later does not count.
  game.round = 5;
  // Rounds 4, 3 and 2 are in reach now, so the stun of round 5 is no longer found.
  EXPECT_EQ(SealFacts::past(&game, "freedom"), SealFacts::MARKET_DEFAULT.data());
}

TEST_F(SealHistoryTest, LastMeetingSumsWhatTheRivalDid) {
  EXPECT_EQ(SealFacts::last_meeting(&game), "");
  // The 500 belongs to the player and not the rival, and the rival's 0.4 is too small to be
  // listed.
  game.history[4] = duel(5, json(R"({"shield_absorbed": 500})"), json(R"({"shield_absorbed": 0.4})"));
  EXPECT_EQ(SealFacts::last_meeting(&game), "");
  game.history[4] = duel(5, {}, json(R"({"shield_absorbed": 120, "healing": 90, "hero_healing": 40, "poison_damage": 7})"));
  // When hero_healing is present it is preferred, so 40 is shown and not 90.
  EXPECT_EQ(SealFacts::last_meeting(&game), "Соперник в раунде 5    ·    щиты 120    ·    лечение 40    ·    яд 7");
  game.current_opponent_id = -1;
  EXPECT_EQ(SealFacts::last_meeting(&game), "");
  EXPECT_EQ(SealFacts::last_meeting(nullptr), "");
}

// In 3 × 3 the reports are the team rounds and the rivals are the other team.
TEST_F(SealHistoryTest, TeamRoundsSpeakOfTheOtherTeam) {
  game.participants[static_cast<std::size_t>(game.player_id)].extra["team"] = 0;
  game.team_history = json(R"([
      {"round": 4, "sides": [{"participant_id": 0, "team": 0, "seal": "echo", "seal_value": 60},
                             {"participant_id": 4, "team": 1, "shield_absorbed": 70}]},
      {"round": 5, "sides": [{"participant_id": 0, "team": 0, "shield_absorbed": 999},
                             {"participant_id": 4, "team": 1, "shield_absorbed": 30},
                             {"participant_id": 5, "team": 1, "healing": 20, "absent": true},
                             {"participant_id": 6, "team": 1, "poison_damage": 11}]},
      {"round": 6, "sides": [{"participant_id": 4, "team": 1, "poison_damage": 500}]}])");
  // The seat number in the JSON is fixed text, so the real player_id is written over it; otherwise
  // the player's side might not be found.
  game.team_history[0]["sides"][0]["participant_id"] = game.player_id;
  game.team_history[1]["sides"][0]["participant_id"] = game.player_id;
  // Round 5 is the latest one before round 6. The 999 is the player's own team and the healing of
  // 20 belongs to an absent member, which leaves 30 from seat 4 and 11 from seat 6.
  EXPECT_EQ(SealFacts::last_meeting(&game), "Враги в раунде 5    ·    щиты 30    ·    яд 11");
  // The player's side in round 5 has no seal, so the search goes on to round 4.
  EXPECT_EQ(SealFacts::past(&game, "echo"), "Раунд 4    ·    Отзвук · +60 щита");
  // No rival facts in team mode.
  EXPECT_EQ(SealFacts::past(&game, "fracture"), SealFacts::MARKET_DEFAULT);
}

}  // namespace
}  // namespace velkor
