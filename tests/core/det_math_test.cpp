// DetMath must give the same bits everywhere and stay close to the true
// values. Accuracy is checked against the C library on sweeps; the exact bits
// are frozen by golden patterns (also checked against an arbitrary-precision
// reference when they were recorded), so that a change in evaluation order or
// in a constant shows here before it splits the server from its clients.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "core/det_math.h"
#include "core/seeded_rng.h"

namespace velkor {
namespace {

// NAN and INFINITY are inputs and expected answers in the special value tables. Expected NaNs
// there go through same(), because a NaN is unequal even to itself.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// About 45 times the spacing of doubles at 1.0 (2.2e-16). This leaves room for the rounding of
// both sides, as the C library need not be correctly rounded either; the golden tests are the ones
// that pin single bits.
constexpr double MAX_RELATIVE_ERROR = 1e-14;
constexpr int SWEEP_POINTS = 20000;

// Comparing patterns is stricter than ==, which takes 0.0 and -0.0 for equal.
uint64_t bits(double value) { return std::bit_cast<uint64_t>(value); }

// Same value, same sign of zero; any NaN matches a NaN.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || bits(a) == bits(b); }

// 17 significant digits identify a double uniquely, so an input printed by a failure can be typed
// back in to reproduce it. The longest output, such as -1.7976931348623157e+308, is 24 characters
// and fits the buffer.
std::string describe(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

double relative_error(double value, double reference) {
  // Must come before the division: two equal infinities would give INF - INF, and two zeros 0 / 0,
  // both NaN. A nonzero value against a zero reference still divides by zero and gives infinity,
  // which fails the limit.
  if (value == reference) return 0.0;
  return std::fabs(value - reference) / std::fabs(reference);
}

// Draws inputs from the seeded generator so that every platform sweeps the
// same points; tracks the worst relative error against the reference.
class Sweep {
 public:
  // Each test passes its own fixed seed. Adding, removing or reordering draws inside a loop shifts
  // all the inputs that follow it.
  explicit Sweep(int64_t seed) : _rng(seed) {}

  double uniform(double low, double high) { return _rng.randf_range(low, high); }
  // A positive value with a uniformly drawn binary exponent in [low, high].
  double log_uniform(int low_exponent, int high_exponent) {
    // The exponent is drawn before the fraction, in separate statements, so the order of the two
    // draws is fixed. Exponent 3 with fraction 0.5 gives 1.5 * 8 = 12. Below -1022 the result is
    // subnormal and ldexp may round away part of the fraction.
    const auto exponent = static_cast<int>(_rng.randi_range(low_exponent, high_exponent));
    return std::ldexp(1.0 + _rng.randf(), exponent);
  }

  // Only remembers the worst case and never fails by itself; a sweep proves nothing until
  // expect_accurate() is called. Errors that tie keep the first input.
  void check(double value, double reference, const std::string& input) {
    const double error = relative_error(value, reference);
    if (error > _worst) {
      _worst = error;
      _worst_input = input;
    }
  }
  void expect_accurate(const std::string& name) const {
    EXPECT_LE(_worst, MAX_RELATIVE_ERROR) << name << " worst at " << _worst_input;
  }

 private:
  SeededRng _rng;
  double _worst = 0.0;
  std::string _worst_input;
};

TEST(DetMath, ExpAndLogMatchTheLibraryOnSweeps) {
  Sweep sweep(11);
  for (int i = 0; i < SWEEP_POINTS; ++i) {
    // These bounds keep the result finite and normal: exp(709) is about 8.2e307, under the largest
    // double, and exp(-708) about 3.3e-308, above the smallest normal one.
    const double wide = sweep.uniform(-708.0, 709.0);
    sweep.check(DetMath::exp(wide), std::exp(wide), "exp " + describe(wide));
    const double small = sweep.uniform(-1.0, 1.0);
    sweep.check(DetMath::exp(small), std::exp(small), "exp " + describe(small));
    // Reaches from subnormal arguments up to just under 2^1023, so the argument never overflows to
    // infinity.
    const double positive = sweep.log_uniform(-1070, 1022);
    sweep.check(DetMath::log(positive), std::log(positive), "log " + describe(positive));
    // Around 1 the logarithm goes through zero, where a small absolute error becomes a large
    // relative one.
    const double near_one = sweep.uniform(0.5, 2.0);
    sweep.check(DetMath::log(near_one), std::log(near_one), "log " + describe(near_one));
  }
  sweep.expect_accurate("exp/log");
}

TEST(DetMath, PowMatchesTheLibraryOnSweeps) {
  Sweep sweep(12);
  for (int i = 0; i < SWEEP_POINTS; ++i) {
    const double base = sweep.log_uniform(-30, 30);
    // With a base below 2^31 and an exponent of at most 20 in size, the result stays within about
    // 2^620, far from overflow.
    const double exponent = sweep.uniform(-20.0, 20.0);
    sweep.check(DetMath::pow(base, exponent), std::pow(base, exponent),
                "pow " + describe(base) + " " + describe(exponent));
    // Large results: the exponent's share of the error grows with |y log x|.
    const double growth = sweep.uniform(-700.0, 700.0);
    const double near_one = sweep.uniform(1.0001, 1.5);
    // Solves for the exponent that makes the power e^growth. With a base of 1.0001 and a growth of
    // 700 it is about 7,000,350, yet the result is finite. The base starts above 1 so that its
    // logarithm is never zero here.
    const double large = growth / std::log(near_one);
    sweep.check(DetMath::pow(near_one, large), std::pow(near_one, large),
                "pow " + describe(near_one) + " " + describe(large));
    // A negative base has a real power only for an integral exponent, hence the floor; whether the
    // exponent is odd then decides the sign.
    const double integral = std::floor(sweep.uniform(-60.0, 60.0));
    const double negative_base = -sweep.uniform(0.1, 10.0);
    sweep.check(DetMath::pow(negative_base, integral), std::pow(negative_base, integral),
                "pow " + describe(negative_base) + " " + describe(integral));
  }
  sweep.expect_accurate("pow");
}

TEST(DetMath, SinAndCosMatchTheLibraryOnSweeps) {
  Sweep sweep(13);
  for (int i = 0; i < SWEEP_POINTS; ++i) {
    // The four draws cover ordinary angles, angles up to a million, huge ones up to 2^1023 and
    // negative ones from tiny to about 2^61. A braced list is evaluated left to right, so the
    // draws keep their order on every compiler, which function arguments would not guarantee.
    for (const double x : {sweep.uniform(-10.0, 10.0), sweep.uniform(-1e6, 1e6), sweep.log_uniform(20, 1022),
                           -sweep.log_uniform(-30, 60)}) {
      sweep.check(DetMath::sin(x), std::sin(x), "sin " + describe(x));
      sweep.check(DetMath::cos(x), std::cos(x), "cos " + describe(x));
    }
  }
  sweep.expect_accurate("sin/cos");
}

TEST(DetMath, Atan2AndSqrtMatchTheLibraryOnSweeps) {
  Sweep sweep(14);
  for (int i = 0; i < SWEEP_POINTS; ++i) {
    const double y = sweep.uniform(-10.0, 10.0);
    const double x = sweep.uniform(-10.0, 10.0);
    sweep.check(DetMath::atan2(y, x), std::atan2(y, x), "atan2 " + describe(y) + " " + describe(x));
    // The two sign rules reach all four quadrants: i = 0 gives (+, +), 1 gives (-, -), 2 gives (+,
    // -) for y and x, and 3 gives (-, +). The exponents lie so far apart that y / x itself can
    // overflow or underflow.
    const double far_y = sweep.log_uniform(-1000, 1000) * (i % 2 == 0 ? 1 : -1);
    const double far_x = sweep.log_uniform(-1000, 1000) * (i % 3 == 0 ? 1 : -1);
    sweep.check(DetMath::atan2(far_y, far_x), std::atan2(far_y, far_x),
                "atan2 " + describe(far_y) + " " + describe(far_x));
    const double square = sweep.log_uniform(-1074, 1022);
    // IEEE 754 requires a correctly rounded square root, so there is one right pattern and no
    // tolerance. These inputs start at the smallest positive double.
    EXPECT_EQ(bits(DetMath::sqrt(square)), bits(std::sqrt(square)));
  }
  sweep.expect_accurate("atan2");
}

// Arguments close to multiples of π/2, where a short value of π would lose
// every digit of the result.
TEST(DetMath, ReductionNearMultiplesOfHalfPi) {
  // The first four are the doubles nearest to π/2, π, 3π/2 and 2π. 355 is 113π plus about 3e-5, so
  // its sine is only about -3e-5 and its leading digits cancel in the reduction. The last value is
  // the smallest positive double.
  for (const double x : {1.5707963267948966, 3.1415926535897931, 4.7123889803846897, 6.2831853071795862, 355.0,
                         103993.0, 6381956970095103.0 * std::ldexp(1.0, 797), 1e22, 5e-324}) {
    for (const double signed_x : {x, -x}) {
      // The error has to be relative: near a zero of the function, a result with no correct digit
      // would still pass an absolute limit.
      EXPECT_LE(relative_error(DetMath::sin(signed_x), std::sin(signed_x)), MAX_RELATIVE_ERROR) << signed_x;
      EXPECT_LE(relative_error(DetMath::cos(signed_x), std::cos(signed_x)), MAX_RELATIVE_ERROR) << signed_x;
    }
  }
}

TEST(DetMath, GoldenBitsOfOneArgument) {
  struct Case {
    const char* name;
    // A plain function pointer lets one loop run several functions; the name beside it serves only
    // the failure message.
    double (*function)(double);
    double x;
    // The whole 64-bit pattern, so a result one unit off in the last place fails, however accurate
    // it is.
    uint64_t expected;
  };
  const Case cases[] = {
      {"exp", DetMath::exp, 1.0, 0x4005BF0A8B145769},
      {"exp", DetMath::exp, -2.5, 0x3FB50385C094F425},
      {"exp", DetMath::exp, 0.05, 0x3FF0D201A422A433},
      {"exp", DetMath::exp, 700.0, 0x7F0D945DF4F8EC8E},
      {"exp", DetMath::exp, -740.0, 0x0000000000000055},  // subnormal result
      {"log", DetMath::log, 2.0, 0x3FE62E42FEFA39EF},
      {"log", DetMath::log, 10.0, 0x40026BB1BBB55516},
      {"log", DetMath::log, 0.3, 0xBFF34378FCBDA721},
      {"log", DetMath::log, 1e-310, 0xC0864E69394D9508},  // subnormal argument
      {"log", DetMath::log, 1.7976931348623157e308, 0x40862E42FEFA39EF},
      {"sin", DetMath::sin, 1.0, 0x3FEAED548F090CEE},
      {"sin", DetMath::sin, -0.5, 0xBFDEAEE8744B05F0},
      {"sin", DetMath::sin, 100.0, 0xBFE03425B78C4DB8},
      {"sin", DetMath::sin, 1e22, 0xBFEB453AB76BF397},
      {"sin", DetMath::sin, 1.7976931348623157e308, 0x3F7452FC98B34E97},
      {"cos", DetMath::cos, 1.0, 0x3FE14A280FB5068C},
      {"cos", DetMath::cos, 3.0, 0xBFEFAE04BE85E5D2},
      {"cos", DetMath::cos, 12345.678, 0x3FE6B94C3BBE24B8},
      {"cos", DetMath::cos, 1e300, 0xBFE2699022ADC4C1},
      {"sqrt", DetMath::sqrt, 2.0, 0x3FF6A09E667F3BCD},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits(c.function(c.x)), c.expected) << c.name << "(" << describe(c.x) << ")";
  }
}

TEST(DetMath, GoldenBitsOfTwoArguments) {
  struct Case {
    const char* name;
    double (*function)(double, double);
    double a;
    double b;
    uint64_t expected;
  };
  // (-2.5)^3 shows how to read a pattern: -15.625 is -1.953125 * 2^3, so the sign bit and the
  // biased exponent 1023 + 3 make 0xC02, and the fraction 0.953125 is 244/256, or 0xF4. The square
  // root of 2 obtained through pow has the same bits here as the one from sqrt in the table above.
  const Case cases[] = {
      {"pow", DetMath::pow, 2.0, 0.5, 0x3FF6A09E667F3BCD},
      {"pow", DetMath::pow, 10.0, -3.3, 0x3F406C4363887513},
      {"pow", DetMath::pow, 1.1, 37.0, 0x40410081632434E9},
      {"pow", DetMath::pow, -2.5, 3.0, 0xC02F400000000000},
      {"pow", DetMath::pow, 0.75, 1.5, 0x3FE4C8DC2E423980},
      {"pow", DetMath::pow, 1.0001, 123456.5, 0x410C0DBD39BA9BF0},
      {"pow", DetMath::pow, 3.0, -0.25, 0x3FE85092ED86A26B},
      {"atan2", DetMath::atan2, 1.0, 2.0, 0x3FDDAC670561BB4F},
      {"atan2", DetMath::atan2, -3.0, -4.0, 0xC003FC176B7A8560},
      {"atan2", DetMath::atan2, 0.25, -1.0, 0x40072C43F4B1650A},
      {"atan2", DetMath::atan2, -7.0, 0.001, 0xBFF9216588582346},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bits(c.function(c.a, c.b)), c.expected) << c.name << "(" << describe(c.a) << ", " << describe(c.b) << ")";
  }
}

// No tolerance here, as EXPECT_EQ on doubles is plain ==. A general path through exp(y * log(x))
// could miss these by a last bit.
TEST(DetMath, ExactResults) {
  EXPECT_EQ(DetMath::exp(0.0), 1.0);
  EXPECT_EQ(DetMath::log(1.0), 0.0);
  EXPECT_EQ(DetMath::log(std::ldexp(1.0, 1)), std::log(2.0));
  // Integral powers that have an exact double come out exactly.
  EXPECT_EQ(DetMath::pow(3.0, 2.0), 9.0);
  // The largest power of ten that a double holds exactly, because 5^22 still fits in 53 bits and
  // 5^23 does not.
  EXPECT_EQ(DetMath::pow(10.0, 22.0), 1e22);
  EXPECT_EQ(DetMath::pow(1.5, 2.0), 2.25);
  EXPECT_EQ(DetMath::pow(-3.0, 3.0), -27.0);
  EXPECT_EQ(DetMath::pow(2.0, -3.0), 0.125);
  EXPECT_EQ(DetMath::pow(0.5, 10.0), 1.0 / 1024);
  EXPECT_EQ(DetMath::pow(2.0, 1023.0), std::ldexp(1.0, 1023));
  // The smallest positive double. It cannot be reached as 1 / 2^1074, since that divisor overflows
  // to infinity and the quotient would be zero.
  EXPECT_EQ(DetMath::pow(2.0, -1074.0), std::ldexp(1.0, -1074));
  EXPECT_EQ(DetMath::pow(4.0, 0.5), 2.0);
  EXPECT_EQ(DetMath::pow(7.0, 1.0), 7.0);
  // 1/7 has no exact double; the result must equal the single rounded division.
  EXPECT_EQ(DetMath::pow(7.0, -1.0), 1.0 / 7.0);
  EXPECT_EQ(DetMath::sqrt(9.0), 3.0);
}

TEST(DetMath, SpecialValuesOfOneArgument) {
  struct Case {
    const char* name;
    double (*function)(double);
    double x;
    double expected;
  };
  // The exp rows straddle both ends of the range: the logarithm of the largest double is about
  // 709.783, so 709.78 is finite and 709.8 is not, while -745 still rounds to the smallest
  // subnormal and -746 to zero.
  const Case cases[] = {
      {"exp", DetMath::exp, NaN, NaN},
      {"exp", DetMath::exp, INF, INF},
      {"exp", DetMath::exp, -INF, 0.0},
      {"exp", DetMath::exp, -0.0, 1.0},
      {"exp", DetMath::exp, 709.8, INF},
      {"exp", DetMath::exp, -746.0, 0.0},
      {"exp", DetMath::exp, 709.78, 1.7928227943945155e308},
      {"exp", DetMath::exp, -745.0, 5e-324},
      {"exp", DetMath::exp, 1e-300, 1.0},
      {"log", DetMath::log, NaN, NaN},
      {"log", DetMath::log, -1.0, NaN},
      {"log", DetMath::log, -INF, NaN},
      {"log", DetMath::log, 0.0, -INF},
      {"log", DetMath::log, -0.0, -INF},
      {"log", DetMath::log, INF, INF},
      {"log", DetMath::log, 5e-324, -744.44007192138126},
      {"sin", DetMath::sin, NaN, NaN},
      {"sin", DetMath::sin, INF, NaN},
      {"sin", DetMath::sin, -INF, NaN},
      {"sin", DetMath::sin, 0.0, 0.0},
      {"sin", DetMath::sin, -0.0, -0.0},
      {"sin", DetMath::sin, 1e-300, 1e-300},
      {"cos", DetMath::cos, NaN, NaN},
      {"cos", DetMath::cos, INF, NaN},
      {"cos", DetMath::cos, -0.0, 1.0},
      {"sqrt", DetMath::sqrt, -1.0, NaN},
      {"sqrt", DetMath::sqrt, -0.0, -0.0},
      {"sqrt", DetMath::sqrt, INF, INF},
      {"sqrt", DetMath::sqrt, NaN, NaN},
  };
  for (const Case& c : cases) {
    const double result = c.function(c.x);
    EXPECT_TRUE(same(result, c.expected)) << c.name << "(" << describe(c.x) << ") = " << describe(result);
  }
}

TEST(DetMath, SpecialValuesOfPow) {
  struct Case {
    double base;
    double exponent;
    double expected;
  };
  // An exponent of zero or a base of 1 wins even over NaN. For a negative base an odd exponent
  // keeps the sign, also when the result vanishes: (-2)^-1075 is half the smallest double and
  // rounds to -0.0. 2^53 - 1 is odd and 2^53 even, hence the opposite infinities for -1.5.
  const Case cases[] = {
      {NaN, 0.0, 1.0},       {NaN, -0.0, 1.0},      {1.0, NaN, 1.0},       {1.0, INF, 1.0},
      {NaN, 1.0, NaN},       {2.0, NaN, NaN},       {-1.0, INF, 1.0},      {-1.0, -INF, 1.0},
      {0.5, INF, 0.0},       {0.5, -INF, INF},      {2.0, INF, INF},       {2.0, -INF, 0.0},
      {-2.0, INF, INF},      {-0.5, INF, 0.0},      {0.0, -3.0, INF},      {-0.0, -3.0, -INF},
      {-0.0, -2.0, INF},     {-0.0, -0.5, INF},     {-0.0, 3.0, -0.0},     {-0.0, 2.0, 0.0},
      {-0.0, 0.5, 0.0},      {0.0, 3.0, 0.0},       {-INF, 3.0, -INF},     {-INF, 2.0, INF},
      {-INF, 0.5, INF},      {-INF, -3.0, -0.0},    {-INF, -2.0, 0.0},     {INF, -1.0, 0.0},
      {INF, 0.5, INF},       {-8.0, 1.0 / 3, NaN},  {-2.0, 0.5, NaN},      {-2.0, 3.0, -8.0},
      {-2.0, 2.0, 4.0},      {-2.0, 1e300, INF},    {-1.5, 9007199254740992.0, INF},  // from 2^53 on, even
      {-1.5, 9007199254740991.0, -INF},
      {-0.5, 1e300, 0.0},    {-2.0, -1075.0, -0.0}, {-2.0, -1073.0, -std::ldexp(1.0, -1073)},
      {2.0, 1024.0, INF},    {2.0, -1075.0, 0.0},   {10.0, 400.0, INF},    {10.0, -400.0, 0.0},
      {-10.0, 401.0, -INF},  {1e-300, 1e300, 0.0},  {1e300, -1e300, 0.0},  {5e-324, 0.5, std::sqrt(5e-324)},
  };
  for (const Case& c : cases) {
    const double result = DetMath::pow(c.base, c.exponent);
    EXPECT_TRUE(same(result, c.expected)) << "pow(" << describe(c.base) << ", " << describe(c.exponent)
                                          << ") = " << describe(result);
  }
}

TEST(DetMath, SpecialValuesOfAtan2) {
  const double pi = 3.141592653589793;
  const double half_pi = 1.5707963267948966;
  struct Case {
    double y;
    double x;
    double expected;
  };
  // The sign of a zero y chooses between pi and -pi on the negative side, and a zero x counts as
  // that side when it is -0.0. The last rows have quotients that overflow, vanish or turn
  // subnormal, such as -1e-300 / 1e10 = -1e-310.
  const Case cases[] = {
      {0.0, 1.0, 0.0},           {-0.0, 1.0, -0.0},        {0.0, 0.0, 0.0},          {-0.0, 0.0, -0.0},
      {0.0, -0.0, pi},           {-0.0, -0.0, -pi},        {0.0, -1.0, pi},          {-0.0, -1.0, -pi},
      {1.0, 0.0, half_pi},       {-1.0, -0.0, -half_pi},   {INF, 5.0, half_pi},      {-INF, -5.0, -half_pi},
      {INF, INF, pi / 4},        {-INF, INF, -pi / 4},     {INF, -INF, 3 * pi / 4},  {-INF, -INF, -3 * pi / 4},
      {1.0, INF, 0.0},           {-1.0, INF, -0.0},        {1.0, -INF, pi},          {-1.0, -INF, -pi},
      {NaN, 1.0, NaN},           {1.0, NaN, NaN},          {1.0, 1.0, pi / 4},       {1.0, -1.0, 3 * pi / 4},
      {1e300, 1e-300, half_pi},  {1e-300, -1e300, pi},     {1e-300, 1e300, 0.0},     {-1e-300, 1e10, -1e-310},
  };
  for (const Case& c : cases) {
    const double result = DetMath::atan2(c.y, c.x);
    EXPECT_TRUE(same(result, c.expected)) << "atan2(" << describe(c.y) << ", " << describe(c.x)
                                          << ") = " << describe(result);
  }
}

TEST(DetMath, InvalidOperationsAnswerOneNaN) {
  // Hardware NaNs differ in sign between platforms; these must not.
  const uint64_t quiet_nan = bits(NaN);
  // Bits are compared directly because same() would accept any NaN.
  EXPECT_EQ(bits(DetMath::log(-1.0)), quiet_nan);
  EXPECT_EQ(bits(DetMath::sqrt(-4.0)), quiet_nan);
  EXPECT_EQ(bits(DetMath::sin(INF)), quiet_nan);
  EXPECT_EQ(bits(DetMath::cos(-INF)), quiet_nan);
  EXPECT_EQ(bits(DetMath::pow(-8.0, 1.0 / 3)), quiet_nan);
  EXPECT_EQ(bits(DetMath::pow(NaN, 2.0)), quiet_nan);
}

TEST(DetMath, SymmetriesHoldBitForBit) {
  // Serves only as a source of inputs; the comparisons are exact, so no worst error is collected.
  Sweep sweep(15);
  for (int i = 0; i < 2000; ++i) {
    const double x = sweep.uniform(0.0, 50.0);
    // Negating a double flips just its sign bit, so the mirrored results can be compared by
    // pattern. Sine and atan2 in y are odd, cosine is even.
    EXPECT_EQ(bits(DetMath::sin(-x)), bits(-DetMath::sin(x))) << x;
    EXPECT_EQ(bits(DetMath::cos(-x)), bits(DetMath::cos(x))) << x;
    const double y = sweep.uniform(-5.0, 5.0);
    EXPECT_EQ(bits(DetMath::atan2(-y, x)), bits(-DetMath::atan2(y, x))) << y << " " << x;
  }
}

}  // namespace
}  // namespace velkor
