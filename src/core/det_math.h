#pragma once

namespace velkor {

// Elementary functions that give the same bits on every IEEE-754 platform, for
// the rules that the server and every client must compute alike. The C
// library's exp, sin and the rest differ between systems in the last bits; the
// ones here use only + − × ÷, comparisons, floor and sqrt (all exactly
// rounded) and exact powers of two, evaluated in one fixed order, and are
// compiled with -ffp-contract=off so that no fused multiply-add changes a
// rounding.
//
// Accuracy is within about one ulp of the true result (results are not always
// correctly rounded, so they may differ from a given C library in the last
// bit: what matters is that they never differ from each other). Special values
// follow the C standard's Annex F: NaN in, NaN out; exp(−inf) = 0; log(0) =
// −inf; log of a negative number is NaN; pow(x, ±0) = 1 and pow(1, y) = 1 even
// for NaN; a negative base takes an integral exponent only.
//
// The exact results are frozen by golden bit patterns in the tests: a change
// here changes duels and breaks online play against other builds.
class DetMath {
 public:
  static double exp(double x);
  static double log(double x);
  static double pow(double base, double exponent);
  static double sin(double x);
  static double cos(double x);
  // The angle of the point (x, y) in (−π, π], with the signs of zeros and
  // infinities as Annex F gives them.
  static double atan2(double y, double x);
  // std::sqrt is exactly rounded everywhere; here for completeness of the set.
  static double sqrt(double x);
};

}  // namespace velkor
