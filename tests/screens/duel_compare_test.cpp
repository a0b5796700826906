/*
 * Plays real duels to their end and opens the comparison window over them, which fights the same
 * duel again with one thing changed and sets both results side by side. The build decides what is
 * changed: with no recipe a card is taken out, with one the recipe is switched off, with several
 * another recipe is tried. The fixture holds the session, the fought duel and a host whose button
 * has the focus. A test first shapes the player's seat, then fights, then opens the window, since
 * the duel takes its participants from the session. The later tests check that the health figures
 * agree between the columns, the difference line and the debrief.
 */
#include "screens/duel_compare.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "facts/result_facts.h"
#include "screens/duel_debrief.h"
#include "screens/finish_replay.h"
#include "screens/round_emblems.h"
#include "screens/trial.h"
#include "seat_marks_fixture.h"

namespace velkor {
namespace {

using engine::Key;

// The player's duel of a played round with a build the test chooses, fought
// to its end, and a plain host holding the control that had the focus.
class DuelCompareTest : public SeatMarksFixture {
 protected:
  static constexpr int64_t SEED = 4242;

  // The button takes the focus before any window opens, so a test can check that closing the
  // window gives the focus back to it.
  DuelCompareTest() : model(played_session(3)) {
    host = add<engine::Control>("Host");
    opener = add_to<engine::Button>(*host, "А если иначе?");
    opener->set_focus_mode(engine::Control::FocusMode::all);
    opener->grab_focus();
  }

  // Looks the seat up on every call, because a reference kept from an earlier call would not
  // outlast changes to `participants`, such as a test assigning a new session to `model`.
  TournamentSeat& player() { return model.participants[static_cast<std::size_t>(model.player_id)]; }

  // `count` cards of each school in turn, at one star.
  void give_cards(const std::vector<std::pair<std::string, int>>& schools, std::optional<std::string> recipe = {}) {
    // Everything that could add a bonus of its own is cleared, so only the listed cards and the
    // given recipe shape the duel. Without a recipe argument an earlier choice is reset to none.
    TournamentSeat& seat = player();
    seat.level = 6;
    seat.build.clear();
    seat.relics.clear();
    seat.seal.clear();
    seat.recipe = std::move(recipe);
    for (const auto& [school, count] : schools) {
      const std::vector<std::string> ids = GameDatabase::skills_for_school(school);
      // Takes the first `count` skills of the school without a bounds check, so `count` must not
      // exceed the number of skills the school has.
      for (int i = 0; i < count; ++i) {
        BuildEntry entry;
        entry.id = ids[static_cast<std::size_t>(i)];
        seat.build.push_back(entry);
      }
    }
  }

  DuelCompare* open() {
    // The seat must be ready before this point, as the duel is fought here with whatever build it
    // has now. The player is passed first and so fights on side 0. The result is null when the
    // window refuses to open.
    fought.configure(model.get_player(), model.get_opponent(), model.active_schools, SEED,
                     static_cast<int>(model.round));
    fought.simulate_to_end(90.0);
    return DuelCompare::open_duel(*host, model, fought);
  }

  GameSession model;
  // A member and not a local of `open`, so the duel is still there for the tests to compare with
  // after the window has opened.
  BattleEngine fought;
  engine::Control* host = nullptr;
  engine::Button* opener = nullptr;
};

using Shape = std::vector<std::pair<std::string, int>>;

// A build of the run's schools that qualifies for `wanted` recipes (exactly,
// or at least when `at_least`): 4 + 2, 3 + 3 or 4 + 2 + 2 cards.
Shape recipe_build(const GameSession& model, std::size_t wanted, bool at_least) {
  const std::vector<std::string>& run = model.active_schools;
  // Collects every candidate before testing one. With three schools there are 6 ordered pairs,
  // each giving 4 + 2, 3 + 3 and one 4 + 2 + 2 build, 18 in all. Order matters for 4 + 2, since
  // the larger half can be either school.
  std::vector<Shape> shapes;
  for (const std::string& a : run) {
    for (const std::string& b : run) {
      if (a == b) continue;
      shapes.push_back({{a, 4}, {b, 2}});
      shapes.push_back({{a, 3}, {b, 3}});
      for (const std::string& c : run) {
        if (c != a && c != b) shapes.push_back({{a, 4}, {b, 2}, {c, 2}});
      }
    }
  }
  for (const Shape& shape : shapes) {
    std::vector<BuildEntry> build;
    for (const auto& [school, count] : shape) {
      const std::vector<std::string> ids = GameDatabase::skills_for_school(school);
      for (int i = 0; i < count; ++i) {
        BuildEntry entry;
        entry.id = ids[static_cast<std::size_t>(i)];
        build.push_back(entry);
      }
    }
    const std::size_t found = GameDatabase::available_recipes(build).size();
    // The first shape that fits wins, so the result depends on the order of the run's schools. The
    // exact form is needed where a second recipe would put the window into another mode.
    if (at_least ? found >= wanted : found == wanted) return shape;
  }
  // An empty shape means that nothing qualified. Callers assert on it, because `give_cards` would
  // otherwise quietly leave the player without cards.
  return {};
}

TEST_F(DuelCompareTest, OpensOnlyOverAFinishedOfflineDuelOfThePlayer) {
  give_cards({{model.active_schools[0], 1}});
  BattleEngine running;
  running.configure(model.get_player(), model.get_opponent(), model.active_schools, SEED, 3);
  // The duel is configured but not yet fought, so there is no result to compare. The same duel is
  // accepted once it has run to its end.
  EXPECT_FALSE(DuelCompare::available(&model, &running));
  EXPECT_FALSE(DuelCompare::available(nullptr, &running));
  running.simulate_to_end(90.0);
  EXPECT_TRUE(DuelCompare::available(&model, &running));
  model.online = true;
  EXPECT_FALSE(DuelCompare::available(&model, &running));
  model.online = false;
  // Each condition is broken alone and then put back, so a refusal can only come from the one
  // under test.
  player().extra["team"] = 0;
  EXPECT_FALSE(DuelCompare::available(&model, &running)) << "the team mode";
  player().extra.erase("team");
  player().build.clear();
  // A separate duel fought with the empty build, so the session and the duel agree and the lack of
  // cards is the only reason to refuse.
  BattleEngine bare;
  bare.configure(model.get_player(), model.get_opponent(), model.active_schools, SEED, 3);
  bare.simulate_to_end(90.0);
  EXPECT_FALSE(DuelCompare::available(&model, &bare)) << "no card";

  give_cards({{model.active_schools[0], 1}});
  // A plain control carrying the replay's name is enough to block the window, so the check goes by
  // the name of a child of the host.
  host->add_child(std::make_unique<engine::Control>(std::string(FinishReplay::NAME)));
  EXPECT_EQ(open(), nullptr) << "not over a finish replay";
}

TEST_F(DuelCompareTest, TrialWithoutAChangeFromTheRosterIsTheFoughtDuel) {
  const auto build = recipe_build(model, 1, true);
  ASSERT_FALSE(build.empty());
  give_cards(build);
  DuelCompare* window = open();
  ASSERT_NE(window, nullptr);
  const std::vector<Participant>& roster = window->roster();
  ASSERT_EQ(roster.size(), 2u);
  Trial same;
  same.silent = true;
  // Same participants, schools, seed, round and time limit, so the result must match in every
  // field. A difference would mean that the roster had been altered, or that a trial does not
  // follow the rules of a real duel, and each comparison would then show more than the one change.
  same.configure(roster[0], roster[1], model.active_schools, fought.rng.seed(), static_cast<int>(model.round));
  EXPECT_EQ(same.simulate_to_end(fought.time_limit).to_value(), fought.get_summary().to_value());
  EXPECT_EQ(window->actual().to_value(), fought.get_summary().to_value());
}

TEST_F(DuelCompareTest, CardsWithoutARecipeAreTakenOutOneByOneLastFirst) {
  const std::string a = model.active_schools[0];
  const std::string b = model.active_schools[1];
  give_cards({{a, 2}, {b, 1}});
  // The mode under test applies only to a build with no recipe, so this is checked before the
  // window opens.
  ASSERT_TRUE(GameDatabase::available_recipes(player().build).empty());
  const std::vector<BuildEntry> build = player().build;
  DuelCompare* window = open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->mode(), DuelCompare::Mode::NO_CARD);
  // The card added last is tried first. With builds numbered 0, 1, 2 the choices are 2, 1, 0, so
  // `selected()` counts along this reversed list and not along the build.
  EXPECT_EQ(window->choices(), (std::vector<std::string>{build[2].id, build[1].id, build[0].id}));
  EXPECT_EQ(window->counter()->text(), "Убрать навык     1 из 3");
  EXPECT_TRUE(window->next_button()->is_visible());
  EXPECT_TRUE(window->close_button()->has_focus());
  const std::string& card = GameDatabase::skill(build[2].id).name;
  EXPECT_TRUE(has_text(*window->fought_column(), "«" + card + "»   ★"));
  EXPECT_TRUE(has_text(*window->trial_column(), "Без навыка «" + card + "»"));
  // The last card is the only one of school `b`, so losing it breaks no bonus.
  EXPECT_TRUE(has_text(*window->trial_column(), "Бонусы школ не изменились."));
  EXPECT_TRUE(has_text(*window->fought_column(), "Ваш урон"));

  driver.key_press(Key::right);
  driver.step();
  EXPECT_EQ(window->selected(), 1);
  // Choice 1 is the second card of school `a`. Two cards held tier 2, and taking one leaves 1 of
  // 2, so the column must name the lost tier.
  ASSERT_EQ(window->actual().sides[0].synergy_tiers.of(a), 2);
  const std::string line = "Потеря бонуса\n" + GameDatabase::school_name(a) + " 2/2 → 1/2 · " +
                           GameDatabase::school(a).tier(2).title;
  EXPECT_TRUE(has_text(*window->trial_column(), line));
  driver.key_press(Key::right, {}, true);
  EXPECT_EQ(window->selected(), 1) << "a key repeat does nothing";
  // From 1 the two presses go to 2 and then wrap to 0, and the left key wraps back to 2.
  driver.key_press(Key::right);
  driver.key_press(Key::right);
  EXPECT_EQ(window->selected(), 0) << "past the last comes the first";
  driver.key_press(Key::left);
  EXPECT_EQ(window->selected(), 2) << "before the first comes the last";
  // Five views were shown, 0, 1, 2, 0 and 2, but only three different ones, so only three trials
  // were fought.
  EXPECT_EQ(window->trials_run(), 3) << "a choice seen before comes from the cache";

  driver.key_press(Key::escape);
  driver.step();
  EXPECT_EQ(host->find_child(DuelCompare::NAME, false), nullptr);
  EXPECT_TRUE(opener->has_focus());
}

TEST_F(DuelCompareTest, OneRecipeIsSwitchedOff) {
  const auto build = recipe_build(model, 1, false);
  ASSERT_FALSE(build.empty());
  give_cards(build);
  DuelCompare* window = open();
  ASSERT_NE(window, nullptr);
  // `give_cards` chose no recipe, yet the duel used the one the build qualifies for. Without it
  // there would be nothing to switch off.
  ASSERT_FALSE(fought.sides[0].recipe.empty());
  EXPECT_EQ(window->mode(), DuelCompare::Mode::NO_RECIPE);
  EXPECT_EQ(window->choices(), std::vector<std::string>{""});
  EXPECT_EQ(window->counter()->text(), "Те же карты");
  // A single choice leaves nothing to step through, so both arrows are hidden and the counter has
  // no "1 из" part.
  EXPECT_FALSE(window->previous_button()->is_visible());
  EXPECT_FALSE(window->next_button()->is_visible());
  EXPECT_EQ(window->trial().sides[0].recipe, "");
  EXPECT_TRUE(has_text(*window->trial_column(), "Без личного сочетания"));
  EXPECT_TRUE(has_text(*window->trial_column(), "—"));
  const std::string recipe = fought.sides[0].recipe;
  EXPECT_TRUE(has_text(*window->fought_column(), GameDatabase::recipe_info(recipe).desc));
}

TEST_F(DuelCompareTest, OtherRecipesAreTriedInCatalogOrder) {
  const auto build = recipe_build(model, 3, true);
  ASSERT_FALSE(build.empty());
  give_cards(build);
  const std::vector<std::string> recipes = GameDatabase::available_recipes(player().build);
  // Picks the second recipe, so the ones left to try lie on both sides of it. From r0, r1, r2 the
  // expected choices are r0, r2, which shows that catalog order is kept around the gap.
  player().recipe = recipes[1];
  DuelCompare* window = open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->mode(), DuelCompare::Mode::SWAP);
  std::vector<std::string> expected = recipes;
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(window->choices(), expected);
  EXPECT_EQ(window->counter()->text(), expected.size() > 1
                                           ? "Другое сочетание     1 из " + std::to_string(expected.size())
                                           : std::string("Другое сочетание"));
  EXPECT_EQ(window->trial().sides[0].recipe, expected[0]);
  EXPECT_TRUE(has_text(*window->fought_column(), "Срабатывания"));
}

// A blade hero against a shield hero, four light cards each, neither falling:
// the draw decides, and the fought column says so before the length.
TEST_F(DuelCompareTest, TieIsNamedBeforeTheLengthAndEachColumnShowsItsOwnResult) {
  const std::vector<std::string> light = GameDatabase::skills_for_school("light");
  TournamentSeat& rival = model.participants[static_cast<std::size_t>(model.current_opponent_id)];
  for (auto [seat, hero] : {std::pair{&player(), "slyva"}, std::pair{&rival, "solan"}}) {
    // A new seat replaces the old one, keeping only id and name, so nothing gained in the played
    // rounds can tip the duel away from a draw.
    TournamentSeat fresh;
    fresh.id = seat->id;
    fresh.name = seat->name;
    *seat = fresh;
    seat->hero_id = hero;
    seat->level = 3;
    for (std::size_t i = 0; i < 4; ++i) {
      BuildEntry entry;
      entry.id = light[i];
      entry.star = 3;
      seat->build.push_back(entry);
    }
  }
  fought.configure(model.get_player(), rival, model.active_schools, 8080, static_cast<int>(model.round));
  const BattleSummary summary = fought.simulate_to_end(90.0);
  // The outcome depends on the heroes, cards and seed above. If a balance change ends this duel
  // another way, it stops here, before the column texts are checked.
  ASSERT_EQ(summary.reason, "tie");
  DuelCompare* window = DuelCompare::open_duel(*host, model, fought);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(has_text(*window->fought_column(), "Жребий  ·  " + ResultFacts::seconds(summary.duration)));
  for (auto [column, report] : {std::pair{window->fought_column(), &window->actual()},
                                std::pair{window->trial_column(), &window->trial()}}) {
    // Each column is judged by its own report, since the trial may have a different winner from
    // the fought duel. The player is on side 0.
    const bool won = report->winner_side == 0;
    EXPECT_TRUE(has_text(*column, won ? "Победа" : "Поражение"));
    RoundEmblems* emblem = nullptr;
    column->visit([&](engine::Node& node) {
      // The callback goes on returning true, so the null check is what keeps the first emblem
      // found.
      if (!emblem) emblem = dynamic_cast<RoundEmblems*>(&node);
      return true;
    });
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->kind(), won ? "crown" : "broken");
  }
}

// Fills only the winner, the reason and the two healths, which is all the difference line cases
// vary.
BattleSummary report(int winner, double hp0, double hp1, std::string reason = "death") {
  BattleSummary out;
  out.winner_side = winner;
  out.reason = std::move(reason);
  out.sides.resize(2);
  out.sides[0].hero_hp = hp0;
  out.sides[1].hero_hp = hp1;
  return out;
}

TEST(DuelCompareLines, HealthReadsAsTheDebriefAndTheReplayShowIt) {
  struct Case {
    double hp, max_hp;
    std::string line;
  };
  // Both figures are rounded up, 537.4 to 538 and 999.5 to 1000, while a whole 537.0 stays. A hero
  // with 0.3 left therefore shows 1 and not 0, and health below zero is shown as 0.
  for (const Case& c : std::vector<Case>{{537.4, 1200.0, "538 / 1200 HP"},
                                         {537.0, 1200.0, "537 / 1200 HP"},
                                         {0.3, 999.5, "1 / 1000 HP"},
                                         {-12.0, 800.0, "0 / 800 HP"}}) {
    SideSummary side;
    side.hero_hp = c.hp;
    side.hero_max_hp = c.max_hp;
    EXPECT_EQ(DuelCompare::health_line(side), c.line) << c.hp;
  }
}

TEST(DuelCompareLines, DifferenceLineSubtractsTheFiguresTheColumnsShow) {
  // Each column writes its hero's health rounded up; the line subtracts those
  // figures, so 412.4 beside 411.6 (shown 413 and 412) is 1 HP less, not "less than 1".
  struct Case {
    // The winner's health is what gets compared. 430 beside 413 is 17 more, and 250.4 shown as 251
    // beside 300 is 49 less. When both round to the same figure but differ underneath, such as
    // 537.4 and 537.9, the line says less than 1. Once the winner changes, health is not
    // mentioned.
    BattleSummary actual, trial;
    // The side the player fought on. It decides whether a line speaks of "you" or the rival, and
    // the last case sets it to 1 to cover the second seat.
    int me;
    std::string line;
  } cases[] = {
      {report(0, 412.4, 0), report(0, 412.1, 0), 0, "Победитель тот же. Разница в его здоровье меньше 1 HP."},
      {report(0, 412.4, 0), report(0, 411.6, 0), 0, "У вас в пробном бою осталось на 1 HP меньше"},
      {report(0, 412.4, 0), report(0, 430.0, 0), 0, "У вас в пробном бою осталось на 17 HP больше"},
      {report(1, 0, 300.0), report(1, 0, 250.4), 0, "У соперника в пробном бою осталось на 49 HP меньше"},
      {report(0, 537.4, 0), report(0, 537.9, 0), 0, "Победитель тот же. Разница в его здоровье меньше 1 HP."},
      {report(0, 412.4, 0), report(0, 412.4, 0), 0, "Победитель и запас его здоровья не изменились"},
      {report(0, 412.4, 0), report(1, 0, 20.0), 0, "В пробном бою победил соперник"},
      {report(0, 0, 100.0), report(1, 50.0, 0), 1, "В пробном бою вы победили"},
  };
  for (const Case& c : cases) EXPECT_EQ(DuelCompare::difference_line(c.actual, c.trial, c.me), c.line);
}

// The whole number a text holds before `tail` ("538 / 1200 HP", "Игнис    ·    538 здоровья").
long long figure_before(const std::string& text, std::string_view tail) {
  // Steps back over the digits that stand right before the first `tail`, so "538 / 1200 HP" with "
  // / " gives 538. The result is -1 when the tail is missing or has no digit before it, which no
  // shown health can equal.
  const std::size_t end = text.find(tail);
  if (end == std::string::npos) return -1;
  std::size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  return start == end ? -1 : std::stoll(text.substr(start, end - start));
}

// The health figures a column shows, the player's fighter row first.
std::vector<long long> column_health(engine::Node& column) {
  std::vector<long long> out;
  for (const std::string& text : label_texts(column)) {
    // Both tests are needed: the slash finds the current figure, and the " HP" ending keeps out
    // other texts written as a pair of numbers.
    if (const long long hp = figure_before(text, " / "); hp >= 0 && text.ends_with(" HP")) out.push_back(hp);
  }
  return out;
}

// Returns an empty string when no label of that name has a text, which `figure_before` then turns
// into -1, so a missing label fails the comparison.
std::string label_named(engine::Node& root, std::string_view name) {
  std::string found;
  root.visit([&](engine::Node& node) {
    if (node.name() == name && node.class_name() == "Label") found = static_cast<engine::Label&>(node).text();
    return found.empty();
  });
  return found;
}

// Real duels of several seeds and builds: the fought column shows both heroes' health as the
// debrief of the same duel does, and the difference line says what the two columns' figures say.
TEST_F(DuelCompareTest, HealthAgreesWithTheDebriefAndTheLineWithTheColumns) {
  // The schools are positions in the run's list. The highest used is 6, so the run must have at
  // least seven active schools.
  struct Case {
    int64_t seed;
    std::size_t first_school, second_school;
  };
  int compared_lines = 0;
  for (const Case& c : {Case{4242, 0, 1}, Case{17, 2, 3}, Case{909, 1, 4}, Case{31337, 5, 0}, Case{2027, 3, 6}}) {
    SCOPED_TRACE(c.seed);
    // Each case starts from a new session, because `finish_round` below changes the model.
    model = played_session(3);
    give_cards({{model.active_schools[c.first_school], 3}, {model.active_schools[c.second_school], 2}});
    BattleEngine duel;
    duel.configure(model.get_player(), model.get_opponent(), model.active_schools, c.seed,
                   static_cast<int>(model.round));
    const BattleSummary summary = duel.simulate_to_end(90.0);
    DuelCompare* window = DuelCompare::open_duel(*host, model, duel);
    ASSERT_NE(window, nullptr);
    // The figures are read before `finish_round` moves the session on, so they show the window as
    // it was opened over the duel.
    const std::vector<long long> fought_hp = column_health(*window->fought_column());
    const std::vector<long long> trial_hp = column_health(*window->trial_column());
    ASSERT_EQ(fought_hp.size(), 2u);
    ASSERT_EQ(trial_hp.size(), 2u);

    model.finish_round(summary);
    ASSERT_FALSE(model.history.empty());
    auto* debrief = add<DuelDebrief>();
    debrief->setup(model, model.history.back());
    EXPECT_EQ(figure_before(label_named(*debrief, "OwnHealth"), " здоровья"), fought_hp[0]);
    EXPECT_EQ(figure_before(label_named(*debrief, "RivalHealth"), " здоровья"), fought_hp[1]);

    const BattleSummary& trial = window->trial();
    const int winner = trial.winner_side;
    // With another winner the line names that winner and gives no number, so there is nothing to
    // compare.
    if (winner == window->actual().winner_side) {
      const std::size_t row = winner == 0 ? 0 : 1;  // the player fights on side 0 offline
      // Subtracts the figures as shown, already rounded. A fought 413 and a trial 412 give -1,
      // which the line writes as 1 with the word for "less".
      const long long d = trial_hp[row] - fought_hp[row];
      const std::string line = window->difference()->text();
      if (d == 0) {
        EXPECT_NE(line.find("меньше 1 HP"), std::string::npos) << line;
      } else if (line.find("запас его здоровья не изменились") == std::string::npos) {
        // The line holds no minus sign: the number is the size of the difference, and the word
        // checked next carries its direction.
        EXPECT_EQ(figure_before(line, " HP "), std::llabs(d)) << line;
        EXPECT_NE(line.find(d > 0 ? "больше" : "меньше"), std::string::npos) << line;
        ++compared_lines;
      }
    }
    // The window is closed and the step taken before `duel` goes out of scope, and before the next
    // case opens a window over the same host.
    window->close();
    debrief->queue_free();
    driver.step();
  }
  // Every case might change its winner or keep the same health, and then no number would have been
  // checked. At least one must have been.
  EXPECT_GT(compared_lines, 0) << "no duel of the table kept its winner with a different health";
}

}  // namespace
}  // namespace velkor
