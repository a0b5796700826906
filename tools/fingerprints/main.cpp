// Prints the fingerprints of a fixed corpus of duels, one line per duel, so
// that builds with different compilers, optimisations and platforms can be
// compared byte for byte, and checks them against a committed golden file.
//
//   velkor_fingerprints [--count N]          the duel corpus (and, without
//                                            --count, the team corpus after it)
//   velkor_fingerprints --check FILE         exit 1 when FILE differs
//   velkor_fingerprints --write FILE         replace FILE with the corpus
//   velkor_fingerprints --check-team FILE    the same for the team corpus
//   velkor_fingerprints --write-team FILE
//
// Needs only core, catalog and battle, so it builds with any C++20 compiler
// for any target.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/duel_fingerprint.h"
#include "battle/team_sim.h"
#include "battle/random_seat.h"
#include "catalog/game_database.h"
#include "core/duel_seed.h"
#include "core/seeded_rng.h"

namespace {

using velkor::BattleEngine;
using velkor::DuelFingerprint;
using velkor::GameDatabase;
using velkor::Participant;
using velkor::RandomSeat;
using velkor::SeededRng;

// The corpus is a pure function of these two numbers; changing either is a
// change of the golden file.
constexpr int64_t CORPUS_SEED = 6006;
constexpr int DEFAULT_COUNT = 1200;
// Every fifth duel fields a first seat with everything its level allows, a
// quarter of the second seats too.
constexpr int FULL_EVERY = 5;
constexpr double FULL_SECOND = 0.25;
constexpr int ROUND_LIMIT = 30;
constexpr int SEAT_COUNT = 8;

std::string seat_label(const Participant& seat) {
  return seat.hero_id + "/" + std::to_string(seat.level) + "/" + std::to_string(seat.build.size());
}

// One duel of the corpus: the first seat walks every hero at every level in
// turn, everything else comes from the corpus generator.
std::string duel_line(int index, SeededRng& rng) {
  const std::vector<std::string> schools = RandomSeat::active_schools(rng);
  const int round = static_cast<int>(rng.randi_range(1, ROUND_LIMIT));
  const auto hero_count = static_cast<int>(GameDatabase::HERO_ORDER.size());

  RandomSeat::Plan first;
  first.id = rng.randi_range(0, SEAT_COUNT - 1);
  first.hero_id = GameDatabase::HERO_ORDER[static_cast<std::size_t>(index % hero_count)];
  first.level = 1 + (index / hero_count) % GameDatabase::MAX_LEVEL;
  first.round = round;
  first.full = index % FULL_EVERY == FULL_EVERY - 1;

  RandomSeat::Plan second;
  second.id = (first.id + rng.randi_range(1, SEAT_COUNT - 1)) % SEAT_COUNT;
  second.round = round;
  second.full = rng.randf() < FULL_SECOND;

  const Participant a = RandomSeat::make(rng, first, schools);
  const Participant b = RandomSeat::make(rng, second, schools);
  const int64_t seed = velkor::DuelSeed::nonzero(rng.randi());

  BattleEngine engine;
  engine.configure(a, b, schools, seed, round);
  engine.simulate_to_end();
  const std::vector<velkor::BattleEvent> events = engine.drain_events();
  const uint64_t fingerprint = DuelFingerprint::of_duel(events, engine);

  std::ostringstream line;
  line << index << ' ' << seed << ' ' << round << ' ' << seat_label(a) << ' ' << seat_label(b) << ' '
       << events.size() << ' ' << DuelFingerprint::hex(fingerprint);
  return line.str();
}

// The header, one line per item from `line_of` over a generator seeded with
// `seed`, and a closing line with the fingerprint of all lines.
template <typename LineOf>
std::string lines_corpus(std::string_view header, int64_t seed, int count, std::string_view closing, LineOf line_of) {
  std::ostringstream text;
  text << header;
  SeededRng rng(seed);
  DuelFingerprint whole;
  for (int index = 0; index < count; ++index) {
    const std::string line = line_of(index, rng);
    whole.add_text(line);
    text << line << '\n';
  }
  text << closing << count << ' ' << DuelFingerprint::hex(whole.value()) << '\n';
  return text.str();
}

std::string corpus(int count) {
  return lines_corpus(
      "# Duel fingerprints: index seed round hero/level/cards (first seat) hero/level/cards (second seat)"
      " events fingerprint\n"
      "# Regenerate: cmake --build --preset ci --target duel_golden_update\n",
      CORPUS_SEED, count, "corpus ", duel_line);
}

// The team corpus: three-versus-three battles of random seats, now and then
// with a seat out and chosen bond targets.
constexpr int64_t TEAM_CORPUS_SEED = 3003;
constexpr int TEAM_COUNT = 120;
constexpr int TEAM_ABSENT_EVERY = 7;

std::string team_line(int index, SeededRng& rng) {
  const std::vector<std::string> schools = RandomSeat::active_schools(rng);
  const int round = static_cast<int>(rng.randi_range(1, ROUND_LIMIT));
  std::array<Participant, velkor::TeamSim::SIDE_COUNT> seats;
  std::array<int, velkor::TeamSim::SIDE_COUNT> support{};
  for (int seat = 0; seat < velkor::TeamSim::SIDE_COUNT; ++seat) {
    RandomSeat::Plan plan;
    plan.id = seat;
    plan.round = round;
    plan.full = rng.randf() < FULL_SECOND;
    seats[static_cast<std::size_t>(seat)] = RandomSeat::make(rng, plan, schools);
    const int mate = (seat / 3) * 3 + static_cast<int>(rng.randi_range(0, 2));
    support[static_cast<std::size_t>(seat)] = mate == seat ? -1 : mate;
  }
  if (index % TEAM_ABSENT_EVERY == TEAM_ABSENT_EVERY - 1) seats[4].eliminated = true;
  const int64_t seed = velkor::DuelSeed::nonzero(rng.randi());

  velkor::TeamSim sim;
  sim.configure_team(seats, support, schools, seed, round);
  sim.simulate_to_end();
  const std::vector<velkor::BattleEvent> events = sim.drain_events();
  DuelFingerprint fingerprint;
  fingerprint.add_unsigned(DuelFingerprint::of_duel(events, sim));
  fingerprint.add_value(sim.get_team_summary().to_value());

  std::ostringstream line;
  line << index << ' ' << seed << ' ' << round << ' ' << sim.winner_team << ' ' << sim.falls.size() << ' '
       << events.size() << ' ' << DuelFingerprint::hex(fingerprint.value());
  return line.str();
}

std::string team_corpus() {
  return lines_corpus(
      "# Team battle fingerprints: index seed round winner_team falls events fingerprint\n"
      "# Regenerate: cmake --build --preset ci --target team_golden_update\n",
      TEAM_CORPUS_SEED, TEAM_COUNT, "team corpus ", team_line);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int check(const std::string& path, const std::string& now) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "cannot read " << path << '\n';
    return 2;
  }
  std::ostringstream stored;
  stored << file.rdbuf();
  const std::vector<std::string> expected = lines_of(stored.str());
  const std::vector<std::string> actual = lines_of(now);
  int differences = 0;
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    const std::string want = i < expected.size() ? expected[i] : "<none>";
    const std::string got = i < actual.size() ? actual[i] : "<none>";
    if (want == got) continue;
    if (++differences <= 10) std::cerr << "line " << i + 1 << "\n  golden: " << want << "\n  now:    " << got << '\n';
  }
  if (differences == 0) {
    std::cout << actual.size() << " lines equal to " << path << '\n';
    return 0;
  }
  std::cerr << differences << " lines differ from " << path
            << ". A change that alters duels regenerates the golden file in its own commit that says why:\n"
               "  cmake --build --preset ci --target duel_golden_update (team battles: team_golden_update)\n";
  return 1;
}

int write(const std::string& path, const std::string& now) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << now;
    if (!file.flush()) {
      std::cerr << "cannot write " << temporary << '\n';
      return 2;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::cerr << "cannot replace " << path << ": " << error.message() << '\n';
    return 2;
  }
  std::cout << "wrote " << path << '\n';
  return 0;
}

int usage() {
  std::cerr << "usage: velkor_fingerprints [--count N] | --check FILE | --write FILE | --check-team FILE |"
               " --write-team FILE\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    // Both corpora: the cross builds compare this whole output.
    std::cout << corpus(DEFAULT_COUNT) << team_corpus();
    return 0;
  }
  if (args.size() != 2) return usage();
  if (args[0] == "--check") return check(std::string(args[1]), corpus(DEFAULT_COUNT));
  if (args[0] == "--write") return write(std::string(args[1]), corpus(DEFAULT_COUNT));
  if (args[0] == "--check-team") return check(std::string(args[1]), team_corpus());
  if (args[0] == "--write-team") return write(std::string(args[1]), team_corpus());
  if (args[0] == "--count") {
    const std::string text(args[1]);
    char* end = nullptr;
    const long count = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || count < 1 || count > 1000000) return usage();
    std::cout << corpus(static_cast<int>(count));
    return 0;
  }
  return usage();
}
