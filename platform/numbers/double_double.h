// double_double.h — error-free transformations and double-double arithmetic.
//
// Contract
//   A `DoubleDouble` is an unevaluated sum hi + lo of two doubles, carrying
//   about 106 bits. Every operation here is built from +, -, * and / alone,
//   each rounded once to nearest (IEEE 754), so every target gives the same
//   bits. That holds only while the compiler fuses no multiply and add
//   (-ffp-contract=off) and keeps doubles in 64-bit registers (SSE2, not x87).
//   twoSum and twoProduct are exact as long as nothing overflows, and for
//   twoProduct, as long as the rounding error of the product is not below
//   the smallest normal number (operand exponents summing above about -960).
#pragma once

namespace plat {

struct DoubleDouble {
  double hi;
  double lo;
};

// a + b = s + e exactly, for any finite a and b.
inline DoubleDouble twoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// a + b = s + e exactly, when |a| >= |b| (or a is zero).
inline DoubleDouble fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// Splits a into hi + lo with at most 26 significant bits each, so that
// products of the halves are exact.
inline DoubleDouble split(double a) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b = p + e exactly (Dekker), without a fused multiply-add.
inline DoubleDouble twoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble x = split(a);
  const DoubleDouble y = split(b);
  const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

// a + b to about 106 bits, unless a and b nearly cancel: the low parts are
// summed in plain double precision.
inline DoubleDouble add(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = twoSum(a.hi, b.hi);
  return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

// a * b to about 106 bits.
inline DoubleDouble multiply(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = twoProduct(a.hi, b.hi);
  return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// n / d to about 106 bits, with d.hi not zero.
inline DoubleDouble divide(DoubleDouble n, DoubleDouble d) {
  const double q = n.hi / d.hi;
  const DoubleDouble qd = twoProduct(q, d.hi);
  // n.hi - qd.hi is exact: q * d.hi lies within a rounding of n.hi.
  const double rest = (((n.hi - qd.hi) - qd.lo) + n.lo) - q * d.lo;
  return fastTwoSum(q, rest / d.hi);
}

}  // namespace plat
