#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/value.h"
#include "facts/highlight_fact.h"
#include "catalog/game_database.h"
#include "run/game_session.h"

namespace velkor {

// The nine seals a hero can wear and the one highlight of a duel's verdict:
// seal names and effect texts, the line of what a seat's seal did in a battle,
// the facts from earlier rounds that the seal market shows, and the pick of the
// battle's highlight. Stateless; numbers are written as ResultFacts writes them.
class SealFacts {
 public:
  using SealText = std::pair<std::string_view, std::string_view>;

  // The catalog's seal table with the names: one table for the whole program.
  static constexpr const auto& NAMES = GameDatabase::SEALS;
  // What each seal does, in the duel's numbers, one line break per shown line.
  static constexpr std::array<SealText, 9> EFFECTS = {{
      {"eclipse", "Первая цель получает\nна 30% меньше лечения\nВсего до 90 HP"},
      {"banish", "Первый призыв теряет\nдо 100 HP. Спутник\nне считается"},
      {"bastion", "Первый удар сильнее\n20% макс. HP теряет\nдо 100 урона"},
      {"echo", "Первая ульта врага\nдаёт вам 60 щита"},
      {"thorns", "Возвращает 12 урона\nза каждую из первых\n5 обычных атак"},
      {"breath", "При здоровье ниже 30%\nлечит на 50 HP\nодин раз за бой"},
      {"fracture", "Раз за бой снимает\nдо 60 щита врага\nпосле удара"},
      {"antidote", "Поглощает первые\n60 урона ядом\nза бой"},
      {"freedom", "Сокращает первое\nоглушение героя\nвдвое"},
  }};
  static constexpr std::string_view MARKET_DEFAULT = "За раунд можно выбрать одну печать. Она останется до замены.";

  // The seal's Russian name; "" for an id that is no seal.
  static std::string_view name(std::string_view id);
  // The seal's effect text; "" for an id that is no seal.
  static std::string_view effect(std::string_view id);

  // What the side's seal did: "" without a known seal or without `seal_value`.
  static std::string value_line(const Value& side);
  // The first side of the report whose `participant_id` is `pid`; an empty
  // record when none is.
  static Value my_side(const Value& report, int64_t pid);
  // What the player's current rival (in 3 × 3 the other team) did when they
  // last met; "" when there is nothing to say or no tournament is given.
  static std::string last_meeting(const GameSession* game);
  // The seal market's fact for seal `id` from the player's three latest
  // earlier duels, or the market's default sentence.
  static std::string past(const GameSession* game, std::string_view id);
  // The fact that explains who won: `winner` is the winning side, `won` whether
  // it is the viewing player's.
  static HighlightFact highlight(const Value& winner, bool won, std::string_view reason);

 private:
  static bool _team_mode(const GameSession& game);
  // The reports of the player's duels (or team rounds), oldest first.
  static Value _reports(const GameSession& game, bool team_mode);
  static std::string _rival_fact(const Value& report, const Value& rival, std::string_view id);
  static std::string _stun_fact(const Value& report);
  static HighlightFact _top_source(const Value& winner, bool won);
};

}  // namespace velkor
