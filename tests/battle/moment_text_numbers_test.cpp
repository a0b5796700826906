// The numbers in a moment's text: rounded as the amount is written, halves
// away from zero, also where the double lies just below or above the half.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/battle_moment.h"

namespace velkor {
namespace {

BattleMoment moment_of(MomentType type, double amount) {
  BattleMoment moment;
  moment.type = type;
  moment.subject = "Игрок 1";
  moment.source = "Уголёк";
  moment.detail = "оглушение";
  moment.amount = amount;
  return moment;
}

TEST(MomentTextNumbers, AmountsRoundAsWrittenWithHalvesAwayFromZero) {
  const struct {
    double amount;
    const char* heal_text;
  } heals[] = {
      {63.74, "Игрок 1 · Уголёк, +63,7 HP"},
      {63.75, "Игрок 1 · Уголёк, +63,8 HP"},
      {0.15, "Игрок 1 · Уголёк, +0,2 HP"},   // the double is a little below the half
      {1.05, "Игрок 1 · Уголёк, +1,1 HP"},   // and this one a little above
      {2.25, "Игрок 1 · Уголёк, +2,3 HP"},   // an exact half
      {std::nextafter(2.25, 0.0), "Игрок 1 · Уголёк, +2,2 HP"},
      {99.96, "Игрок 1 · Уголёк, +100,0 HP"},
      {0.04, "Игрок 1 · Уголёк, +0,0 HP"},
      {214748365.25, "Игрок 1 · Уголёк, +214748365,3 HP"},  // a half beyond 2^31 tenths
      {123.45678901234567, "Игрок 1 · Уголёк, +123,5 HP"},
  };
  for (const auto& heal : heals) {
    EXPECT_EQ(moment_of(MomentType::heal, heal.amount).text(), heal.heal_text) << heal.amount;
  }
  const struct {
    double seconds;
    const char* control_text;
  } controls[] = {
      {1.005, "Уголёк · оглушение, +1,01 с"},  // written 1.005, the double just below
      {0.125, "Уголёк · оглушение, +0,13 с"},
      {2.0 / 3.0, "Уголёк · оглушение, +0,67 с"},
  };
  for (const auto& control : controls) {
    EXPECT_EQ(moment_of(MomentType::control, control.seconds).text(), control.control_text) << control.seconds;
  }
}

}  // namespace
}  // namespace velkor
