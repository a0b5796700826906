#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/participant.h"
#include "catalog/game_database.h"
#include "core/seeded_rng.h"

namespace velkor {

// One owned card as the tournament writes it: a branch on every entry (0
// below three stars), temper and echo only at three stars.
inline BuildEntry owned(const std::string& id, int star = 3, int branch = 1, int64_t temper = 0,
                        const std::string& echo = "") {
  BuildEntry entry;
  entry.id = id;
  entry.star = star;
  entry.branch = star == 3 ? branch : 0;
  entry.temper = star == 3 ? temper : 0;
  entry.echo = star == 3 ? echo : "";
  return entry;
}

// A level-6 seat with its build, relics and choices.
inline Participant full_seat(int64_t id, const std::string& hero_id, std::vector<BuildEntry> build,
                             std::vector<std::string> relics = {}) {
  Participant seat;
  seat.id = id;
  seat.name = "Игрок " + std::to_string(id);
  seat.hero_id = hero_id;
  seat.level = 6;
  seat.path = 1;
  seat.awakening = 1;
  seat.build = std::move(build);
  seat.relics = std::move(relics);
  return seat;
}

// Poison and necro: summons, rituals, a first move and ritual, event relics.
inline Participant plague_seat(int64_t id) {
  Participant seat = full_seat(id, "morwen",
                               {owned("poison_dart", 3, 1, 2, "necro"), owned("poison_plague_bomb", 3, 2, 1),
                                owned("poison_acid_rain", 3, 1), owned("poison_plague_reap", 3, 2, 3),
                                owned("necro_skeleton", 3, 2), owned("necro_siphon", 3, 1, 0, "blood"),
                                owned("necro_legion", 3, 2, 1), owned("necro_lich", 3, 1),
                                owned("poison_decay", 3, 2, 2)},
                               {"soul_thread", "griffin_egg", "phoenix_heart", "poison_flask", "clover", "ember_bell"});
  seat.tactical_relic = "phoenix_heart";
  seat.seal = "banish";
  seat.first_move = "poison_plague_reap";
  seat.first_ritual = "necro_legion";
  seat.recipe = "garden";
  return seat;
}

// Lightning and velkor: chains, echoes, rituals, a tactical storm seed.
inline Participant storm_seat(int64_t id) {
  Participant seat = full_seat(id, "volt",
                               {owned("storm_spark", 3, 1, 1), owned("storm_static", 3, 2), owned("storm_orb", 3, 1),
                                owned("storm_chain", 3, 2, 2, "velkor"), owned("storm_tempest", 3, 1),
                                owned("velkor_bolt", 3, 2), owned("velkor_rewind", 3, 1),
                                owned("velkor_mirror", 3, 2, 1), owned("velkor_grand", 3, 1, 4)},
                               {"storm_seed", "paired_grimoire", "hourglass", "sunset_shard", "tuning_fork",
                                "moon_mirror"});
  seat.path = 2;
  seat.awakening = 2;
  seat.tactical_relic = "storm_seed";
  seat.seal = "echo";
  seat.first_move = "storm_chain";
  seat.first_ritual = "velkor_mirror";
  seat.recipe = "balance";
  return seat;
}

// A seat drawn at random: any hero, level, path and evolution, up to nine
// cards at any stars, forks and temper, relics, a tactical relic, a seal, a
// recipe, a first move and a first ritual (valid or not).
inline Participant random_seat(int64_t id, int64_t seed) {
  SeededRng rng(seed);
  const auto pick = [&rng](std::size_t count) { return static_cast<std::size_t>(rng.randi_range(0, count - 1)); };
  Participant seat;
  seat.id = id;
  seat.name = "Игрок " + std::to_string(id);
  seat.hero_id = GameDatabase::HERO_ORDER[pick(GameDatabase::HERO_ORDER.size())];
  seat.level = rng.randf() < 0.7 ? 6 : rng.randi_range(1, 6);
  seat.path = rng.randi_range(0, 2);
  seat.awakening = rng.randi_range(0, 2);

  const auto& skills = GameDatabase::skills();
  const auto cards = static_cast<std::size_t>(rng.randi_range(3, 9));
  std::vector<std::string> actives;
  std::vector<std::string> rituals;
  while (seat.build.size() < cards) {
    const SkillRecord& skill = skills[pick(skills.size())];
    const auto same = [&skill](const BuildEntry& entry) { return entry.id == skill.id; };
    if (std::any_of(seat.build.begin(), seat.build.end(), same)) continue;
    // One draw per statement: the order of a call's arguments is the compiler's.
    const int star = rng.randf() < 0.75 ? 3 : static_cast<int>(rng.randi_range(1, 2));
    const std::string echo =
        rng.randf() < 0.5 ? std::string(GameDatabase::SCHOOL_ORDER[pick(GameDatabase::SCHOOL_ORDER.size())]) : "";
    const auto branch = static_cast<int>(rng.randi_range(1, 2));
    const int64_t temper = rng.randi_range(0, 4);
    seat.build.push_back(owned(skill.id, star, branch, temper, echo));
    if (skill.is_ritual()) {
      rituals.push_back(skill.id);
    } else if (skill.is_active()) {
      actives.push_back(skill.id);
    }
  }
  const auto& relics = GameDatabase::relics();
  const auto relic_count = static_cast<std::size_t>(rng.randi_range(0, 6));
  while (seat.relics.size() < relic_count) {
    const std::string& relic = relics[pick(relics.size())].id;
    if (std::find(seat.relics.begin(), seat.relics.end(), relic) == seat.relics.end()) seat.relics.push_back(relic);
  }
  for (const auto& relic : seat.relics) {
    if (GameDatabase::is_tactical_relic(relic) && rng.randf() < 0.6) {
      seat.tactical_relic = relic;
      break;
    }
  }
  static const char* const SEALS[] = {"",      "fracture", "eclipse", "banish", "bastion",
                                      "freedom", "antidote", "echo",    "thorns", "breath"};
  seat.seal = SEALS[pick(10)];
  const std::vector<std::string> recipes = GameDatabase::recipe_ids();
  seat.recipe = recipes[pick(recipes.size())];
  if (!actives.empty()) seat.first_move = actives[pick(actives.size())];
  if (!rituals.empty()) seat.first_ritual = rituals[pick(rituals.size())];
  return seat;
}

}  // namespace velkor
