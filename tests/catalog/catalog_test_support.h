/*
 * Supplies reference sets of action type and target names, and helpers that make build entries.
 * build_of takes card ids from GameDatabase and passes each one through entry, which gives a
 * one-star card unless told otherwise.
 */
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalog/build_entry.h"
#include "catalog/game_database.h"

namespace velkor::catalog_test {

inline const std::set<std::string> ACTION_TYPES = {
    "damage", "execute", "delay_attack", "chain",   "heal",   "shield", "buff",           "status",
    "slow",   "freeze",  "stun",         "brittle", "summon", "mana",   "cooldown_reset", "rewind"};
inline const std::set<std::string> TARGETS = {"enemy", "all_enemies", "self",         "all_allies",
                                              "hit",   "attacker",    "second_enemy", "enemy_summons"};

inline BuildEntry entry(std::string id, int star = 1, std::string echo = "") {
  BuildEntry card;
  card.id = std::move(id);
  card.star = star;
  // Three-star cards get fork 1 here, while other stars get branch 0.
  card.branch = star == 3 ? 1 : 0;
  card.echo = std::move(echo);
  return card;
}

// A build of the first `count` cards of each school, in the order given.
inline std::vector<BuildEntry> build_of(const std::vector<std::pair<std::string, int>>& counts) {
  std::vector<BuildEntry> build;
  for (const auto& [school, count] : counts) {
    const auto ids = GameDatabase::skills_for_school(school);
    // A count above the number of cards in the school fails in at().
    for (int i = 0; i < count; ++i) build.push_back(entry(ids.at(i)));
  }
  return build;
}

}  // namespace velkor::catalog_test
