/*
 * Builds chronicle items for the archive tests and the page pictures. `item` wraps a player row, a
 * log made of `entry` rows and duel records made by `duel`, which in turn takes its two sides from
 * `side`. Callers overwrite single fields of the result when they need broken data.
 */
#pragma once

#include <string>

#include "core/value.h"

namespace velkor::test {

// Chronicle items as the server keeps them: the player's final row, the
// command log and the duel records.
struct ChronicleSamples {
  // Only "ignis" is named "Эмбер"; any other id gets "Хальвор".
  static Value side(const std::string& nick, const std::string& hero, double damage) {
    return Value{{"name", nick},     {"player_nickname", nick},
                 {"hero_id", hero},  {"hero_name", hero == "ignis" ? "Эмбер" : "Хальвор"},
                 {"damage", damage}, {"sources", make_array()}};
  }
  // Damage belongs to the position and not to the player: side 0 has 410 and side 1 has 380. With
  // `my_side` 1 the player therefore has 380.
  static Value duel(int round, bool won, int my_side = 0) {
    Value sides = make_array();
    sides.push_back(side(my_side == 0 ? "Астра" : "Соперник", my_side == 0 ? "ignis" : "slyva", 410.0));
    sides.push_back(side(my_side == 0 ? "Соперник" : "Астра", my_side == 0 ? "slyva" : "ignis", 380.0));
    return Value{
        {"round", round},   {"my_side", my_side}, {"opponent", 4},         {"won", won},
        {"duration", 23.5}, {"sides", sides},     {"build", make_array()}, {"enemy_build", make_array()},
        {"hp", 80.0}};
  }
  static Value player(int placement = 2, int wins = 6) {
    return Value{{"id", 3},
                 {"name", "Астра"},
                 {"player_nickname", "Астра"},
                 {"hero_id", "ignis"},
                 {"hero_name", "Эмбер"},
                 {"placement", placement},
                 {"wins", wins}};
  }
  // The order of the items is what the page reads by: round, verb, value, skill, coins.
  static Value entry(int round, const std::string& verb, const Value& value, const std::string& skill = "",
                     int gold = 7) {
    return Value::array({round, verb, value, skill, gold});
  }
  static Value item(const Value& duels, const Value& log, bool cup = false) {
    return Value{{"id", "t-17"}, {"cup", cup},     {"player", player()},
                 {"log", log},   {"duels", duels}, {"schools", Value::array({"fire", "frost"})}};
  }
};

}  // namespace velkor::test
