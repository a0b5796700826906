#pragma once

#include <string_view>

namespace velkor {

// A floater's text, a format whose "%d" takes the number when it has one,
// and the size it is drawn at before its pop.
struct FloaterText {
  std::string_view text;
  int size = 0;
};

// Every text a floater shows: the places that add floaters take their text
// from here, and the view readies them all when a duel is set up.
namespace floater_texts {

inline constexpr FloaterText HIT{"−%d", 32};
inline constexpr FloaterText CRIT{"КРИТ −%d!", 34};
inline constexpr FloaterText CRIT_POISON{"КРИТ · Яд −%d!", 27};
inline constexpr FloaterText POISON{"Яд −%d", 23};
inline constexpr FloaterText BURN{"Огонь −%d", 23};
inline constexpr FloaterText SHIELD_BROKEN_BY{"Щит разбит  −%d", 23};
inline constexpr FloaterText SHIELD_BROKEN{"Щит разбит", 23};
inline constexpr FloaterText CRIT_BLOCK{"КРИТ · Щит −%d", 23};
inline constexpr FloaterText BLOCK{"Щит −%d", 20};
inline constexpr FloaterText HEAL{"+%d", 26};
inline constexpr FloaterText SHIELD_GAIN{"Щит +%d", 20};
inline constexpr FloaterText DODGE{"УКЛОН!", 24};
inline constexpr FloaterText REVIVE{"ВОЗРОЖДЕНИЕ", 24};
inline constexpr FloaterText SPIRIT_BACK{"ДУХ ВЕРНУЛСЯ", 18};
inline constexpr FloaterText SUMMON{"ПРИЗЫВ", 13};
inline constexpr FloaterText FROZEN{"ЗАМОРОЗКА", 19};
inline constexpr FloaterText STUNNED{"ОГЛУШЕНИЕ", 19};
inline constexpr FloaterText CATALYST{"ЛЕЧЕНИЕ −20%", 19};

inline constexpr FloaterText ALL[] = {HIT,     CRIT,        CRIT_POISON, POISON, BURN,   SHIELD_BROKEN_BY,
                                      SHIELD_BROKEN, CRIT_BLOCK, BLOCK,  HEAL,   SHIELD_GAIN, DODGE,
                                      REVIVE,  SPIRIT_BACK, SUMMON,      FROZEN, STUNNED, CATALYST};

}  // namespace floater_texts

}  // namespace velkor
