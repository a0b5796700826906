// The three-versus-three battle: its constant tables, the set-up of its six
// sides, its targets and its end.
#include "battle/team_sim.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "battle/rich_seats.h"
#include "battle/team_probe.h"
#include "catalog/game_database.h"
#include "core/value_hash.h"

namespace velkor {
namespace {

// Checks the battle from its constant tables to its result. The table tests compare names, texts
// and lookups with values spelled out here; the set-up tests configure six seeded seats and look
// at sides, units and hostility. Whole battles are then run twice from the same seats and seed,
// once in one go and once partly by frames, and must give equal summaries. The last test skips the
// fighting: finish_at sets health by hand and calls the timeout rule directly.
const std::vector<std::string>& NO_SCHOOLS = TeamProbe::NO_SCHOOLS;
constexpr const std::array<int, 6>& AUTO = TeamProbe::AUTO;

// Multiplying by 11 keeps the seat seeds of different battles apart: seed 1 uses 11 to 16, seed 2
// uses 22 to 27.
std::array<Participant, 6> six_seats(int64_t seed) {
  std::array<Participant, 6> seats;
  for (int i = 0; i < 6; ++i) seats[static_cast<std::size_t>(i)] = random_seat(i, seed * 11 + i);
  return seats;
}

// The text a bond of this kind and these numbers must show.
std::string expected_text(const TeamBond& bond) {
  // Rounds before the cast, because a product such as 0.29 * 100.0 comes out just under 29 and a
  // bare cast would print 28.
  const auto whole = [](double value) { return std::to_string(static_cast<int>(std::lround(value))); };
  const std::string percent = whole(bond.amount * 100.0);
  const std::string kind(bond.kind);
  if (kind == "shield") return std::string("Даёт щит ").append(whole(bond.amount)).append(" на ").append(whole(bond.duration)).append(" с");
  if (kind == "heal") return std::string("Лечит на ").append(whole(bond.amount));
  if (kind == "mana") return std::string("Даёт ").append(whole(bond.amount)).append(" маны");
  if (kind == "haste") return std::string("Ускоряет атаки на ").append(percent).append("% на ").append(whole(bond.duration)).append(" с");
  if (kind == "power") return std::string("Усиливает урон на ").append(percent).append("% на ").append(whole(bond.duration)).append(" с");
  if (kind == "ward") {
    return std::string("Снижает получаемый урон на ").append(percent).append("% на ").append(whole(bond.duration)).append(" с");
  }
  // The one kind whose text shows no number, so amount and duration go unchecked here.
  if (kind == "cleanse") return "Снимает весь периодический урон";
  // A kind with no branch above yields a text that should match no bond, so a newly added kind
  // fails the table test until its wording is added here.
  return "unknown kind " + kind;
}

TEST(TeamSimTablesTest, ConstantsAreAsTheRulesSheetShowsThem) {
  EXPECT_EQ(TeamSim::LINK_WINDOW, 2.5);
  EXPECT_EQ(TeamSim::LINK_COOLDOWN, 4.0);
  EXPECT_EQ(TeamSim::TEAM_NAMES[0], "Лазурь");
  EXPECT_EQ(TeamSim::TEAM_NAMES[1], "Янтарь");
  EXPECT_EQ(TeamSim::COLORS[0], "#65cfff");
  EXPECT_EQ(TeamSim::COLORS[1], "#ffb465");
  // Sides 0 to 2 form team 0 and sides 3 to 5 team 1; the four calls test both ends of each range.
  EXPECT_EQ(TeamSim::team_of(0), 0);
  EXPECT_EQ(TeamSim::team_of(2), 0);
  EXPECT_EQ(TeamSim::team_of(3), 1);
  EXPECT_EQ(TeamSim::team_of(5), 1);
}

TEST(TeamSimTablesTest, ComboNameTakesEitherOrder) {
  struct Case {
    std::string_view a, b, name;
  };
  // Each of the five pairs stands in both orders. The rest must give an empty name: a school with
  // itself, two schools that do not pair, and a missing school on one or both sides.
  const Case cases[] = {
      {"fire", "lightning", "Огненный разряд"}, {"lightning", "fire", "Огненный разряд"},
      {"ice", "tactics", "Ледяной раскол"},     {"tactics", "ice", "Ледяной раскол"},
      {"blood", "shadow", "Багровая охота"},    {"shadow", "blood", "Багровая охота"},
      {"light", "velkor", "Звёздный свет"},     {"velkor", "light", "Звёздный свет"},
      {"necro", "poison", "Гнилая поросль"},    {"poison", "necro", "Гнилая поросль"},
      {"fire", "fire", ""},                     {"fire", "ice", ""},
      {"", "", ""},                             {"fire", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TeamSim::combo_name(c.a, c.b), c.name) << c.a << " + " << c.b;
}

TEST(TeamSimTablesTest, EveryHeroHasOneBondInHeroOrderThatSaysWhatItDoes) {
  // Must hold before the loop, which uses one index for both tables.
  ASSERT_EQ(TeamSim::BONDS.size(), GameDatabase::HERO_ORDER.size());
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < TeamSim::BONDS.size(); ++i) {
    const TeamBond& bond = TeamSim::BONDS[i];
    EXPECT_EQ(bond.hero_id, GameDatabase::HERO_ORDER[i]);
    // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
    EXPECT_EQ(TeamSim::bond(bond.hero_id), &bond);
    // insert reports false for a name already in the set, so two bonds sharing a name fail here.
    EXPECT_TRUE(names.insert(bond.name).second) << bond.name;
    EXPECT_EQ(bond.text, expected_text(bond)) << bond.hero_id;
    EXPECT_GT(bond.first, 0.0) << bond.hero_id;
    // Strictly longer, so a timed effect such as solan's 5 s shield runs out before a full period
    // has passed.
    EXPECT_GT(bond.period, bond.duration) << bond.hero_id;
  }
  const TeamBond* solan = TeamSim::bond("solan");
  ASSERT_NE(solan, nullptr);
  EXPECT_EQ(solan->name, "Солнечная стража");
  EXPECT_EQ(solan->text, "Даёт щит 90 на 5 с");
  EXPECT_EQ(TeamSim::bond("nobody"), nullptr);
}

TEST(TeamSimSetUpTest, SixSidesShareTheStarBonusAndTeamsDecideHostility) {
  std::array<Participant, 6> seats = six_seats(3);
  // Stars are added up over all six seats, both teams together, because every side is expected to
  // get the bonus of that one total.
  int stars = 0;
  for (const Participant& seat : seats) {
    for (const BuildEntry& entry : seat.build) stars += entry.star;
  }
  TeamProbe sim;
  sim.configure_team(seats, AUTO, NO_SCHOOLS, 4242);
  ASSERT_EQ(sim.sides.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const BattleSide& side = sim.sides[static_cast<std::size_t>(i)];
    EXPECT_EQ(side.index, i);
    EXPECT_EQ(side.team_health_bonus, BattleEngine::team_health_bonus(stars));
    ASSERT_NE(side.hero_unit, nullptr);
    // The first six units are the heroes in side order, so a side's index also finds its hero in
    // units.
    EXPECT_EQ(sim.units[static_cast<std::size_t>(i)], side.hero_unit);
    EXPECT_TRUE(side.hero_unit->field_pos.has_value());
    // The loop includes j equal to i, so a side must not be hostile to itself either.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(sim._hostile(i, j), TeamSim::team_of(i) != TeamSim::team_of(j));
    EXPECT_NE(TeamSim::team_of(sim._enemy_of(i)), TeamSim::team_of(i));
  }
  EXPECT_TRUE(sim.field.team());
}

TEST(TeamSimSetUpTest, AbsentHeroIsNeverTargetedAndNeverActs) {
  std::array<Participant, 6> seats = six_seats(5);
  // With seats 3 and 4 out, side 5 is the one enemy left for team 0, which is why all three sides
  // must target it.
  seats[3].eliminated = true;
  seats[4].eliminated = true;
  TeamProbe sim;
  sim.silent = true;
  sim.configure_team(seats, AUTO, NO_SCHOOLS, 77);
  const BattleUnit* absent = sim.get_side_hero(3);
  // An eliminated seat still gets a hero unit, marked absent and not alive, so the side numbering
  // stays whole.
  ASSERT_NE(absent, nullptr);
  EXPECT_TRUE(absent->absent);
  EXPECT_FALSE(absent->alive);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sim._enemy_of(i), 5);
  // Noted before the battle, to be compared after it.
  const double absent_hp = absent->hp;
  sim.simulate_to_end();
  EXPECT_TRUE(sim.finished);
  EXPECT_EQ(absent->hp, absent_hp);  // nothing ever struck it
  EXPECT_EQ(sim.get_summary().sides[3].damage, 0.0);
}

TEST(TeamSimBattleTest, WholeBattlesEndWithAWinningTeamAndRepeatForTheSameSeed) {
  for (int64_t seed = 1; seed <= 6; ++seed) {
    const std::array<Participant, 6> seats = six_seats(seed);
    TeamSim first;
    first.silent = true;
    first.configure_team(seats, AUTO, NO_SCHOOLS, seed * 1000 + 7);
    const BattleSummary a = first.simulate_to_end();
    ASSERT_TRUE(first.finished);
    ASSERT_TRUE(first.winner_team == 0 || first.winner_team == 1);
    EXPECT_EQ(TeamSim::team_of(first.winner_side), first.winner_team);
    // Applies to a win by death alone; after a timeout the losing team may still have living
    // heroes.
    if (first.reason() == "death") {
      EXPECT_EQ(first.living_heroes(1 - first.winner_team), 0);
    }
    // The survivors are the teams' living heroes; the right side is team 1's first seat.
    EXPECT_EQ(a.winner_survivors, first.living_heroes(first.winner_team));
    EXPECT_EQ(a.loser_survivors, first.living_heroes(1 - first.winner_team));
    EXPECT_EQ(a.left, first.sides[0].name);
    EXPECT_EQ(a.right, first.sides[3].name);

    // Stepped by frames and then run to the end: the same battle.
    TeamSim stepped;
    stepped.configure_team(seats, AUTO, NO_SCHOOLS, seed * 1000 + 7);
    // Each frame is 7/60 s, about 0.117 s, so 40 of them cover roughly 4.7 s before
    // simulate_to_end takes over. The way time is cut into frames must not change the outcome.
    for (int frame = 0; frame < 40 && !stepped.finished; ++frame) stepped.update(1.0 / 60.0 * 7.0);
    stepped.drain_events();
    const BattleSummary b = stepped.simulate_to_end();
    // Compares the whole summaries as values, so a difference in any figure they carry shows up,
    // not just a different winner.
    EXPECT_EQ(a.to_value(), b.to_value()) << "seed " << seed;
    EXPECT_EQ(first.winner_team, stepped.winner_team);
  }
}

// Sets the heroes' health shares (0: fallen) and lets the time limit decide.
void finish_at(TeamProbe& probe, std::array<double, 6> shares) {
  // Health and the alive flag are set together, since the timeout rule weighs both shares and
  // living heroes.
  for (int i = 0; i < 6; ++i) {
    BattleUnit* hero = probe.get_side_hero(i);
    hero->hp = shares[static_cast<std::size_t>(i)] * hero->max_hp;
    hero->alive = hero->hp > 0.0;
  }
  probe._finish_by_timeout();
}

TEST(TeamSimEndTest, TimeoutGoesToTheLargerHealthShareThenLivingHeroesThenTheHash) {
  struct Case {
    std::array<double, 6> shares;
    int winner;
    std::string_view reason;
  };
  // The first row adds up to 1.3 against 1.2. In the second, 0.9 beats 0.3 although one hero faces
  // three, so share comes before numbers. In the third both teams have 0.6, and two living heroes
  // beat one.
  const Case cases[] = {
      {{0.5, 0.5, 0.3, 0.4, 0.4, 0.4}, 0, "timeout"},
      {{0.1, 0.1, 0.1, 0.9, 0.0, 0.0}, 1, "timeout"},
      {{0.6, 0.0, 0.0, 0.3, 0.3, 0.0}, 1, "tie"},  // equal shares: more living heroes
  };
  for (const Case& c : cases) {
    // A fresh battle for each row, as the timeout leaves the sim finished.
    TeamProbe sim;
    sim.silent = true;
    sim.configure_team(six_seats(9), AUTO, NO_SCHOOLS, 555);
    finish_at(sim, c.shares);
    EXPECT_TRUE(sim.finished);
    EXPECT_EQ(sim.winner_team, c.winner);
    EXPECT_EQ(sim.reason(), c.reason);
  }
  // Equal shares and living heroes: the seed's hash, both ways over the seeds.
  std::set<int> winners;
  // Twenty seeds with the same seats, so the battle seed is all that varies.
  for (int64_t seed = 555; seed < 575; ++seed) {
    TeamProbe tied;
    tied.silent = true;
    tied.configure_team(six_seats(9), AUTO, NO_SCHOOLS, seed);
    finish_at(tied, {0.5, 0.5, 0.0, 0.5, 0.5, 0.0});
    // The lowest bit of the hash picks the team, 0 or 1. It is taken from seed_used, the seed the
    // sim recorded, so a replay settles the tie the same way.
    EXPECT_EQ(tied.winner_team, static_cast<int>(ValueHash::of({tied.seed_used, "team_tie"}) & 1)) << seed;
    EXPECT_EQ(tied.reason(), "tie");
    winners.insert(tied.winner_team);
  }
  // Both teams must have won at least once; a tie rule that favoured one side would leave a single
  // entry.
  EXPECT_EQ(winners.size(), 2u);
}

}  // namespace
}  // namespace velkor
