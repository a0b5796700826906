#include "core/det_math.h"

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// Every operation below must round exactly once, in double precision. A target
// that evaluates in wider registers (x87) would round differently.
#if defined(FLT_EVAL_METHOD)
static_assert(FLT_EVAL_METHOD == 0, "DetMath needs double arithmetic evaluated in double precision");
#endif
static_assert(std::numeric_limits<double>::is_iec559, "DetMath needs IEEE-754 doubles");

namespace velkor {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// One NaN for every invalid operation: hardware NaNs differ between platforms.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// Double-double arithmetic: hi + lo carries about 106 bits. Only + − × of
// doubles, so the results are the same everywhere.

struct DoubleDouble {
  double hi;
  double lo;
};

DoubleDouble negate(DoubleDouble a) { return {-a.hi, -a.lo}; }

// a + b = hi + lo exactly (Knuth), whatever the magnitudes.
DoubleDouble two_sum(double a, double b) {
  const double sum = a + b;
  const double b_part = sum - a;
  const double a_part = sum - b_part;
  return {sum, (a - a_part) + (b - b_part)};
}

// As two_sum, for |a| ≥ |b|.
DoubleDouble fast_two_sum(double a, double b) {
  const double sum = a + b;
  return {sum, b - (sum - a)};
}

// Veltkamp's split of a (|a| < 2^996) into two halves of at most 26 bits.
DoubleDouble split(double a) {
  const double scaled = 134217729.0 * a;  // 2^27 + 1
  const double high = scaled - (scaled - a);
  return {high, a - high};
}

// a × b = hi + lo exactly (Dekker), while the product stays in the normal range.
DoubleDouble two_product(double a, double b) {
  const double product = a * b;
  const DoubleDouble x = split(a);
  const DoubleDouble y = split(b);
  const double error = ((x.hi * y.hi - product) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {product, error};
}

DoubleDouble add(DoubleDouble a, double b) {
  const DoubleDouble sum = two_sum(a.hi, b);
  return fast_two_sum(sum.hi, sum.lo + a.lo);
}

DoubleDouble add(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble high = two_sum(a.hi, b.hi);
  const DoubleDouble low = two_sum(a.lo, b.lo);
  const DoubleDouble partial = fast_two_sum(high.hi, high.lo + low.hi);
  return fast_two_sum(partial.hi, partial.lo + low.lo);
}

DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble product = two_product(a.hi, b.hi);
  return fast_two_sum(product.hi, product.lo + (a.hi * b.lo + a.lo * b.hi));
}

DoubleDouble multiply(DoubleDouble a, double b) {
  const DoubleDouble product = two_product(a.hi, b);
  return fast_two_sum(product.hi, product.lo + a.lo * b);
}

DoubleDouble reciprocal(DoubleDouble a) {
  const double quotient = 1.0 / a.hi;
  const DoubleDouble back = two_product(quotient, a.hi);
  const double remainder = ((1.0 - back.hi) - back.lo) - quotient * a.lo;
  return fast_two_sum(quotient, remainder * quotient);
}

// ---------------------------------------------------------------------------
// Powers of two, built from their bits.

// 2^k for k in [−1022, 1023].
double power_of_two(int k) { return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52); }

// y × 2^k for y near 1 and k in [−1100, 1100], rounded once: the first factor
// keeps the value normal and exact, only the second may overflow or round
// into the subnormal range.
double scale(double y, int k) {
  if (k > 1023) return (y * power_of_two(k - 1023)) * power_of_two(1023);
  if (k < -1022) return (y * power_of_two(k + 1022)) * power_of_two(-1022);
  return y * power_of_two(k);
}

// ---------------------------------------------------------------------------
// exp: x = (64k + j) ln2/64 + r with |r| ≤ ln2/128, e^x = 2^k 2^(j/64) e^r,
// the powers 2^(j/64) from a double-double table and e^r − 1 from its Taylor
// series. The sum is rounded once, so the result is within about 0.52 ulp.

// ln 2 split for Cody–Waite reduction: LN2_HI has 32 significant bits, so
// n × LN2_HI / 64 is exact for every |n| < 2^21.
constexpr double LN2_HI = 6.93147180369123816490e-01;  // 0x3FE62E42FEE00000
constexpr double LN2_LO = 1.90821492927058770002e-10;  // 0x3DEA39EF35793C76
constexpr double LN2_64_HI = LN2_HI / 64;
constexpr double LN2_64_LO = LN2_LO / 64;
constexpr double INV_LN2_64 = 92.33248261689366;  // 64 / ln 2
// exp overflows above the first and rounds to zero below the second.
constexpr double EXP_OVERFLOW = 7.09782712893383973096e+02;
constexpr double EXP_UNDERFLOW = -7.45133219101941108420e+02;

constexpr int EXP_TABLE_SIZE = 64;
// 2^(j/64) = hi + lo.
constexpr std::array<DoubleDouble, EXP_TABLE_SIZE> EXP2_TABLE = {{
    {1.0, 0.0}, {1.0108892860517005, -1.5234778603368577e-17},
    {1.0218971486541166, 5.109225028973444e-17}, {1.0330248790212284, 7.600838874027088e-18},
    {1.0442737824274138, 8.551889705537965e-17}, {1.0556451783605572, 1.759325738772092e-18},
    {1.0671404006768237, -7.899853966841582e-17}, {1.0787607977571199, -6.656660436056593e-17},
    {1.0905077326652577, -3.046782079812471e-17}, {1.102382583307841, 5.2660368715706944e-17},
    {1.1143867425958924, 1.0410278456845571e-16}, {1.1265216186082418, 5.165856758795457e-17},
    {1.1387886347566916, 8.912812676025408e-17}, {1.1511892299529827, 3.250710218863827e-17},
    {1.1637248587775775, 3.8292048369240935e-17}, {1.1763969916502812, 5.554203254218079e-17},
    {1.189207115002721, 3.982015231465646e-17}, {1.202156731452703, 6.644981499252301e-17},
    {1.215247359980469, -7.712630692681488e-17}, {1.22848053610687, -1.89878163130253e-17},
    {1.241857812073484, 4.658027591836937e-17}, {1.255380757024691, -6.7113898212968784e-18},
    {1.2690509571917332, 2.667932131342186e-18}, {1.2828700160787783, 1.713594918243561e-17},
    {1.2968395546510096, 2.5382502794888315e-17}, {1.3109612115247644, -7.181536135519454e-17},
    {1.3252366431597413, -2.8587312100388614e-17}, {1.339667524053303, 8.927282594831732e-17},
    {1.3542555469368927, 7.70094837980299e-17}, {1.3690024229745905, 9.593797919118849e-17},
    {1.383909881963832, -6.770511658794786e-17}, {1.3989796725383112, -9.614213209051323e-17},
    {1.4142135623730951, -9.667293313452913e-17}, {1.42961333839197, -1.2031642489053655e-17},
    {1.4451808069770467, -3.0237581349939873e-17}, {1.460917794180647, -5.600377186075216e-17},
    {1.4768261459394993, -3.483994556892796e-17}, {1.4929077282912648, 1.4192920154284036e-17},
    {1.5091644275934228, -1.016455327754295e-16}, {1.5255981507445384, -1.1024941712342561e-16},
    {1.5422108254079407, 7.949834809697621e-17}, {1.559004400237837, 3.7812070533575275e-17},
    {1.5759808451078865, -1.0136916471278304e-17}, {1.593142151342267, -1.0094406542311964e-16},
    {1.6104903319492543, 2.4707192569797888e-17}, {1.6280274218573478, -6.712955084707084e-17},
    {1.645755478153965, -1.0125679913674773e-16}, {1.6636765803267364, 5.8909926967131e-17},
    {1.681792830507429, 8.199010020581497e-17}, {1.7001063537185235, -8.0237193703977e-18},
    {1.718619298122478, -1.851380418263111e-17}, {1.7373338352737062, 3.164389299292957e-17},
    {1.7562521603732995, 2.960140695448873e-17}, {1.7753764925265212, 6.429731796556572e-17},
    {1.7947090750031072, 1.8227458427912087e-17}, {1.8142521755003989, -9.969531538920349e-17},
    {1.8340080864093424, 3.283107224245627e-17}, {1.8539791250833855, 9.761887490727594e-17},
    {1.8741676341103, -6.122763413004143e-17}, {1.8945759815869656, 3.4034035352165297e-17},
    {1.9152065613971474, -1.0619946056195963e-16}, {1.9360617934922943, 1.0332385960676326e-16},
    {1.9571441241754002, 8.960767791036668e-17}, {1.978456026387951, 4.0388753109278167e-17},
}};

// e^(x + tail) for EXP_UNDERFLOW ≤ x ≤ EXP_OVERFLOW and |tail| about ulp(x)
// or less: the tail carries the low part of a double-double exponent (pow).
double exp_with_tail(double x, double tail) {
  const double n = std::floor(x * INV_LN2_64 + 0.5);
  const int steps = static_cast<int>(n);
  const int j = steps & (EXP_TABLE_SIZE - 1);
  const int k = (steps - j) / EXP_TABLE_SIZE;
  // x − n LN2_64_HI cancels exactly; the small terms join the tail.
  const double r = (x - n * LN2_64_HI) + (tail - n * LN2_64_LO);
  const double expm1 = r + r * r * (1.0 / 2 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
  const DoubleDouble power = EXP2_TABLE[static_cast<size_t>(j)];
  const double y = power.hi + (power.lo + power.hi * expm1);
  return scale(y, k);
}

// e^(v.hi + v.lo) for a double-double exponent.
double exp_extended(DoubleDouble v) {
  if (v.hi > EXP_OVERFLOW) return INF;
  if (v.hi < EXP_UNDERFLOW) return 0.0;
  return exp_with_tail(v.hi, v.lo);
}

// ---------------------------------------------------------------------------
// log, in double-double so that pow keeps its precision; log itself rounds
// the sum once.

// log(1.5) and 2/3 in double-double.
constexpr DoubleDouble LOG_THREE_HALVES = {0.4054651081081644, -2.8811380259626426e-18};
constexpr DoubleDouble TWO_THIRDS = {0.6666666666666666, 3.700743415417188e-17};
constexpr double SQRT_THREE_HALVES = 1.224744871391589;
constexpr double SQRT_THREE = 1.7320508075688772;
// 2/5, 2/7, …, 2/23: the series of 2 atanh(s) from its s⁵ term on.
constexpr std::array<double, 10> ATANH_TAIL = {2.0 / 5,  2.0 / 7,  2.0 / 9,  2.0 / 11, 2.0 / 13,
                                               2.0 / 15, 2.0 / 17, 2.0 / 19, 2.0 / 21, 2.0 / 23};

// log(x) in double-double (about 2^-68 relative) for positive finite x
// (subnormals included). x = 2^k m with m near 1 or near 1.5, then
// log m = log c + 2 atanh(s), s = (m − c)/(m + c), |s| ≤ 0.102.
DoubleDouble log_extended(double x) {
  int exponent = 0;
  double m = std::frexp(x, &exponent) * 2.0;  // [1, 2)
  --exponent;
  double center = 1.0;
  DoubleDouble log_center = {0.0, 0.0};
  if (m >= SQRT_THREE) {
    m *= 0.5;
    ++exponent;
  } else if (m > SQRT_THREE_HALVES) {
    center = 1.5;
    log_center = LOG_THREE_HALVES;
  }
  const double numerator = m - center;  // exact: m and center lie within a factor of 2
  const DoubleDouble denominator = two_sum(m, center);
  const double s_hi = numerator / denominator.hi;
  const DoubleDouble back = two_product(s_hi, denominator.hi);
  const double s_lo = (((numerator - back.hi) - back.lo) - s_hi * denominator.lo) / denominator.hi;
  const DoubleDouble s = {s_hi, s_lo};

  // 2s and (2/3)s³ in double-double; the rest is below 2^-15 of the sum.
  const DoubleDouble s2 = multiply(s, s);
  const DoubleDouble s3 = multiply(s2, s);
  const double z = s2.hi;
  double tail = ATANH_TAIL.back();
  for (auto coefficient = ATANH_TAIL.rbegin() + 1; coefficient != ATANH_TAIL.rend(); ++coefficient) {
    tail = *coefficient + z * tail;
  }
  DoubleDouble series = add(multiply(s3, TWO_THIRDS), (s3.hi * z) * tail);
  series = add(series, DoubleDouble{2.0 * s.hi, 2.0 * s.lo});

  const double k = exponent;
  const DoubleDouble scaled_ln2 = {k * LN2_HI, k * LN2_LO};
  return add(add(scaled_ln2, log_center), series);
}

// ---------------------------------------------------------------------------
// pow.

bool is_integer(double y) { return std::floor(y) == y; }  // y finite

bool is_odd_integer(double y) {
  if (!is_integer(y) || std::fabs(y) >= 0x1p53) return false;  // from 2^53 on every double is even
  const double half = y * 0.5;
  return std::floor(half) != half;
}

// Range in which double-double products stay exact (no overflow of the split,
// no underflow of the error term).
bool in_product_range(double v) { return v >= 0x1p-960 && v <= 0x1p990; }

// Integral exponents up to this size go through exact repeated squaring, so
// that pow(3, 2) is exactly 9 and pow(1.5, -2) is 1 / 2.25 correctly rounded.
constexpr double MAX_SQUARING_EXPONENT = 1024.0;

// x^n for positive x by squaring in double-double; false when an intermediate
// value leaves the exact range (the caller then takes the logarithmic road).
bool power_by_squaring(double x, int n, double& result) {
  if (!in_product_range(x)) return false;
  unsigned remaining = static_cast<unsigned>(n < 0 ? -n : n);
  DoubleDouble power = {1.0, 0.0};
  DoubleDouble square = {x, 0.0};
  for (;;) {
    if ((remaining & 1u) != 0) {
      power = multiply(power, square);
      if (!in_product_range(power.hi)) return false;
    }
    remaining >>= 1u;
    if (remaining == 0) break;
    square = multiply(square, square);
    if (!in_product_range(square.hi)) return false;
  }
  if (n < 0) power = reciprocal(power);
  result = power.hi + power.lo;
  return true;
}

// x^y for finite positive x ≠ 1 and finite non-zero y.
double pow_positive(double x, double y) {
  if (is_integer(y) && std::fabs(y) <= MAX_SQUARING_EXPONENT) {
    double result = 0.0;
    if (power_by_squaring(x, static_cast<int>(y), result)) return result;
  }
  const DoubleDouble logarithm = log_extended(x);
  // Decided on the rounded product, with a margin beyond the true limits
  // (this also keeps |y| small enough for an exact split below).
  const double estimate = y * logarithm.hi;
  if (estimate > 710.0) return INF;
  if (estimate < -746.0) return 0.0;
  return exp_extended(multiply(logarithm, y));
}

// ---------------------------------------------------------------------------
// sin and cos: reduction to r in [−π/4, π/4] and a quadrant, then the
// polynomial kernels (fdlibm's minimax coefficients).

struct Reduction {
  int quadrant;        // the multiple of π/2 taken off, modulo 4
  DoubleDouble angle;  // what is left, in double-double
};

constexpr double PI_4 = 0.7853981633974483;
constexpr double INV_PIO2 = 6.36619772367581382433e-01;  // 0x3FE45F306DC9C883
// π/2 split for Cody–Waite reduction: the first three parts have 33 bits, so
// n × part is exact for |n| < 2^20; the last part is the rest, rounded.
constexpr double PIO2_1 = 1.57079632673412561417e+00;   // 0x3FF921FB54400000
constexpr double PIO2_2 = 6.07710050630396597660e-11;   // 0x3DD0B4611A600000
constexpr double PIO2_3 = 2.02226624871116645580e-21;   // 0x3BA3198A2E000000
constexpr double PIO2_3T = 8.47842766036889956997e-32;  // 0x397B839A252049C1
constexpr DoubleDouble PIO2 = {1.57079632679489655800e+00, 6.12323399573676603587e-17};
// Beyond this the quadrant count would no longer fit the exact products above.
constexpr double CODY_WAITE_LIMIT = 0x1p20;

Reduction reduce_medium(double x) {
  const double n = std::floor(x * INV_PIO2 + 0.5);
  // x − n PIO2_1 is exact (the two lie within a factor of 2, or n = 0).
  DoubleDouble angle = two_sum(x - n * PIO2_1, -(n * PIO2_2));
  angle = add(angle, -(n * PIO2_3));
  angle = add(angle, -(n * PIO2_3T));
  return {static_cast<int>(n) & 3, angle};
}

// 2/π in 32-bit words, most significant first: 2/π = Σ w[k] 2^(−32(k+1)).
// The largest doubles read up to word 36 (seven words from word 30).
constexpr std::array<uint32_t, 40> TWO_OVER_PI = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};

// Words of 2/π multiplied by the 53-bit mantissa of x.
constexpr int REDUCTION_WORDS = 7;
using ReductionProduct = std::array<uint32_t, REDUCTION_WORDS + 2>;

// The 32 bits of the product from bit `low` up (bits below 0 read as zero).
uint32_t bits_at(const ReductionProduct& product, int low) {
  const auto word = [&](int index) -> uint64_t {
    return index >= 0 && index < static_cast<int>(product.size()) ? product[static_cast<size_t>(index)] : 0;
  };
  const int index = low >= 0 ? low / 32 : -((-low + 31) / 32);
  const int shift = low - 32 * index;
  const uint64_t combined = word(index) | (word(index + 1) << 32u);
  return static_cast<uint32_t>(combined >> static_cast<unsigned>(shift));
}

// Payne–Hanek reduction for |x| ≥ 2^20: x × 2/π computed exactly from the
// bits of 2/π that matter (those whose products are not multiples of 4), so
// the remainder is right even for the largest doubles.
Reduction reduce_large(double x) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1075;  // |x| = mantissa × 2^exponent
  // Word k contributes multiples of 4 when exponent − 32(k + 1) ≥ 2.
  const int first = exponent >= 2 ? (exponent - 2) / 32 : 0;

  ReductionProduct product{};
  const std::array<uint64_t, 2> mantissa_words = {mantissa & 0xFFFFFFFFu, mantissa >> 32u};
  for (size_t j = 0; j < mantissa_words.size(); ++j) {
    uint64_t carry = 0;
    for (size_t i = 0; i < REDUCTION_WORDS; ++i) {
      const uint64_t word = TWO_OVER_PI[static_cast<size_t>(first + REDUCTION_WORDS - 1) - i];
      const uint64_t sum = mantissa_words[j] * word + product[i + j] + carry;
      product[i + j] = static_cast<uint32_t>(sum);
      carry = sum >> 32u;
    }
    product[REDUCTION_WORDS + j] = static_cast<uint32_t>(carry);
  }
  // The product's bits below `point` are the fraction of x × 2/π, the two
  // above it the quadrant.
  const int point = 32 * (first + REDUCTION_WORDS) - exponent;
  int quadrant = static_cast<int>(bits_at(product, point) & 3u);
  std::array<uint32_t, 6> fraction{};  // most significant first
  for (size_t i = 0; i < fraction.size(); ++i) fraction[i] = bits_at(product, point - 32 * static_cast<int>(i + 1));

  // A fraction of one half or more becomes the next quadrant minus the rest.
  const bool past_half = (fraction[0] >> 31u) != 0;
  if (past_half) {
    quadrant = (quadrant + 1) & 3;
    uint64_t carry = 1;
    for (size_t i = fraction.size(); i-- > 0;) {
      const uint64_t negated = static_cast<uint64_t>(static_cast<uint32_t>(~fraction[i])) + carry;
      fraction[i] = static_cast<uint32_t>(negated);
      carry = negated >> 32u;
    }
  }
  DoubleDouble turns = {0.0, 0.0};
  for (size_t i = fraction.size(); i-- > 0;) {
    turns = add(turns, static_cast<double>(fraction[i]) * power_of_two(-32 * static_cast<int>(i + 1)));
  }
  DoubleDouble angle = multiply(turns, PIO2);
  if (past_half) angle = negate(angle);
  if (x < 0) return {(4 - quadrant) & 3, negate(angle)};
  return {quadrant, angle};
}

Reduction reduce(double x) {
  if (std::fabs(x) <= PI_4) return {0, {x, 0.0}};
  if (std::fabs(x) < CODY_WAITE_LIMIT) return reduce_medium(x);
  return reduce_large(x);
}

constexpr double SIN_S1 = -1.66666666666666324348e-01;
constexpr double SIN_S2 = 8.33333333332248946124e-03;
constexpr double SIN_S3 = -1.98412698298579493134e-04;
constexpr double SIN_S4 = 2.75573137070700676789e-06;
constexpr double SIN_S5 = -2.50507602534068634195e-08;
constexpr double SIN_S6 = 1.58969099521155010221e-10;

constexpr double COS_C1 = 4.16666666666666019037e-02;
constexpr double COS_C2 = -1.38888888888741095749e-03;
constexpr double COS_C3 = 2.48015872894767294178e-05;
constexpr double COS_C4 = -2.75573143513906633035e-07;
constexpr double COS_C5 = 2.08757232129817482790e-09;
constexpr double COS_C6 = -1.13596475577881948265e-11;

// sin(x + y) for |x + y| ≤ π/4 + ε, y a small correction of x.
double sin_kernel(DoubleDouble angle) {
  const double x = angle.hi;
  const double y = angle.lo;
  const double z = x * x;
  const double w = z * z;
  const double r = SIN_S2 + z * (SIN_S3 + z * SIN_S4) + z * w * (SIN_S5 + z * SIN_S6);
  const double v = z * x;
  return x - ((z * (0.5 * y - v * r) - y) - v * SIN_S1);
}

// cos(x + y) on the same range.
double cos_kernel(DoubleDouble angle) {
  const double x = angle.hi;
  const double y = angle.lo;
  const double z = x * x;
  const double w = z * z;
  const double r = z * (COS_C1 + z * (COS_C2 + z * COS_C3)) + w * w * (COS_C4 + z * (COS_C5 + z * COS_C6));
  const double half_z = 0.5 * z;
  const double one_minus = 1.0 - half_z;
  return one_minus + (((1.0 - one_minus) - half_z) + (z * r - x * y));
}

// Below this, sin x rounds to x and cos x to 1.
constexpr double TINY_ANGLE = 0x1p-27;

// ---------------------------------------------------------------------------
// atan2: atan reduced around 0, 1/2, 1, 3/2 and infinity, then fdlibm's
// minimax polynomial.

constexpr std::array<double, 4> ATAN_HI = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                           9.82793723247329054082e-01, 1.57079632679489655800e+00};
constexpr std::array<double, 4> ATAN_LO = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                           1.39033110312309984516e-17, 6.12323399573676603587e-17};
constexpr std::array<double, 11> ATAN_T = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02,
};
constexpr double PI = 3.1415926535897931160e+00;
constexpr double PI_LO = 1.2246467991473531772e-16;
constexpr double THREE_PI_4 = 2.356194490192345;

// atan(q + q_lo) for finite q ≥ 0 and a small correction q_lo, as an
// unevaluated sum (the caller rounds once at the end).
DoubleDouble atan_nonnegative(double q, double q_lo) {
  // d atan(q) / dq = 1 / (1 + q²): the correction's share of the angle.
  const double correction = q_lo / (1.0 + q * q);
  if (q >= 0x1p66) return {ATAN_HI[3], ATAN_LO[3]};
  int id = -1;
  double x = q;
  if (q < 0.4375) {
    if (q < TINY_ANGLE) return {q, correction};
  } else if (q < 0.6875) {
    id = 0;
    x = (2.0 * q - 1.0) / (2.0 + q);
  } else if (q < 1.1875) {
    id = 1;
    x = (q - 1.0) / (q + 1.0);
  } else if (q < 2.4375) {
    id = 2;
    x = (q - 1.5) / (1.0 + 1.5 * q);
  } else {
    id = 3;
    x = -1.0 / q;
  }
  const double z = x * x;
  const double w = z * z;
  const auto& t = ATAN_T;
  const double odd = z * (t[0] + w * (t[2] + w * (t[4] + w * (t[6] + w * (t[8] + w * t[10])))));
  const double even = w * (t[1] + w * (t[3] + w * (t[5] + w * (t[7] + w * t[9]))));
  if (id < 0) return {x, correction - x * (odd + even)};
  const auto index = static_cast<size_t>(id);
  return {ATAN_HI[index], (x - (x * (odd + even) - ATAN_LO[index])) + correction};
}

}  // namespace

double DetMath::exp(double x) {
  if (std::isnan(x)) return x;
  if (x > EXP_OVERFLOW) return INF;
  if (x < EXP_UNDERFLOW) return 0.0;
  return exp_with_tail(x, 0.0);
}

double DetMath::log(double x) {
  if (std::isnan(x)) return x;
  if (x < 0.0) return NOT_A_NUMBER;
  if (x == 0.0) return -INF;
  if (std::isinf(x)) return x;
  const DoubleDouble logarithm = log_extended(x);
  return logarithm.hi + logarithm.lo;
}

double DetMath::pow(double base, double exponent) {
  if (exponent == 0.0 || base == 1.0) return 1.0;
  if (std::isnan(base) || std::isnan(exponent)) return NOT_A_NUMBER;
  const double magnitude = std::fabs(base);
  if (std::isinf(exponent)) {
    if (magnitude == 1.0) return 1.0;  // pow(−1, ±inf)
    return (magnitude > 1.0) == (exponent > 0.0) ? INF : 0.0;
  }
  const bool odd = is_odd_integer(exponent);
  if (base == 0.0 || std::isinf(base)) {
    // |base|^exponent is 0 or infinity; an odd integral exponent keeps the sign.
    const double result = (base == 0.0) == (exponent < 0.0) ? INF : 0.0;
    return odd && std::signbit(base) ? -result : result;
  }
  if (base < 0.0 && !is_integer(exponent)) return NOT_A_NUMBER;
  const double result = pow_positive(magnitude, exponent);
  return base < 0.0 && odd ? -result : result;
}

double DetMath::sin(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return NOT_A_NUMBER;
  if (std::fabs(x) < TINY_ANGLE) return x;  // keeps the sign of a zero
  const Reduction reduced = reduce(x);
  switch (reduced.quadrant) {
    case 0:
      return sin_kernel(reduced.angle);
    case 1:
      return cos_kernel(reduced.angle);
    case 2:
      return -sin_kernel(reduced.angle);
    default:
      return -cos_kernel(reduced.angle);
  }
}

double DetMath::cos(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return NOT_A_NUMBER;
  if (std::fabs(x) < TINY_ANGLE) return 1.0;
  const Reduction reduced = reduce(x);
  switch (reduced.quadrant) {
    case 0:
      return cos_kernel(reduced.angle);
    case 1:
      return -sin_kernel(reduced.angle);
    case 2:
      return -cos_kernel(reduced.angle);
    default:
      return sin_kernel(reduced.angle);
  }
}

double DetMath::atan2(double y, double x) {
  if (std::isnan(x)) return x;
  if (std::isnan(y)) return y;
  const bool x_negative = std::signbit(x);
  const auto with_sign_of_y = [&](double angle) { return std::signbit(y) ? -angle : angle; };
  if (y == 0.0) return x_negative ? with_sign_of_y(PI) : y;
  if (x == 0.0) return with_sign_of_y(PIO2.hi);
  if (std::isinf(x)) {
    if (std::isinf(y)) return with_sign_of_y(x_negative ? THREE_PI_4 : PI_4);
    return with_sign_of_y(x_negative ? PI : 0.0);
  }
  if (std::isinf(y)) return with_sign_of_y(PIO2.hi);
  int y_exponent = 0;
  int x_exponent = 0;
  std::frexp(y, &y_exponent);
  std::frexp(x, &x_exponent);
  const int difference = y_exponent - x_exponent;
  if (difference > 60) return with_sign_of_y(PIO2.hi);  // |y/x| > 2^60: the angle rounds to ±π/2
  if (difference < -60) return x_negative ? with_sign_of_y(PI) : y / x;  // atan(q) = q for such q
  // |y/x| with the division's rounding error kept aside. Both are first scaled
  // alike (exactly) so that the products of the split neither overflow nor
  // underflow.
  const double numerator = std::ldexp(std::fabs(y), -x_exponent);
  const double denominator = std::ldexp(std::fabs(x), -x_exponent);
  const double quotient = numerator / denominator;
  const DoubleDouble back = two_product(quotient, denominator);
  const double quotient_lo = ((numerator - back.hi) - back.lo) / denominator;
  const DoubleDouble angle = atan_nonnegative(quotient, quotient_lo);
  if (!x_negative) return with_sign_of_y(angle.hi + angle.lo);
  // π − atan|y/x| in double-double, rounded once.
  const DoubleDouble supplement = add(two_sum(PI, -angle.hi), PI_LO - angle.lo);
  return with_sign_of_y(supplement.hi + supplement.lo);
}

double DetMath::sqrt(double x) {
  // Hardware NaNs differ in sign between platforms; answer the one NaN.
  if (x < 0.0) return NOT_A_NUMBER;
  return std::sqrt(x);
}

}  // namespace velkor
