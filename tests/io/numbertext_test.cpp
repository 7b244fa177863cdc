// Numbers written as text: the same characters as the C library's formatted
// printing, which the result file's readers and earlier files rely on.
#include "io/numbertext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string library(double v, int width, int precision) {
  char b[64];
  std::snprintf(b, sizeof b, "%*.*e", width, precision, v);
  return b;
}

std::string ours(double v, int width, int precision) {
  char b[64];
  return std::string(b, putExponent(b, v, width, precision));
}

TEST(NumberText, ExponentFormMatchesTheLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  // Signs and zeros, rounding that carries into the exponent, exact ties
  // (the tenth digit a 5 and nothing after it), exponents of one, two and
  // three digits, the smallest and largest doubles, infinities and NaNs.
  const double values[] = {0.0,           -0.0,         1.0,          -1.0,       1.0 / 3.0,   -2.0 / 3.0,
                           9.999999995,   9.9999999949, 99999999.95,  0.5,        1234567885.0, 1234567895.0,
                           -1234567885.0, 1e-100,       1.5e100,      -7.25e-300, DBL_MIN,      DBL_TRUE_MIN,
                           DBL_MAX,       -DBL_MAX,     1e-5,         2.62429063e3, inf,        -inf,
                           std::nan(""),  -std::nan("")};
  for (const double v : values) {
    EXPECT_EQ(ours(v, 14, 8), library(v, 14, 8)) << v;
    EXPECT_EQ(ours(v, 0, 3), library(v, 0, 3)) << v;
    EXPECT_EQ(ours(v, 20, 12), library(v, 20, 12)) << v;
  }
}

TEST(NumberText, ExponentFormMatchesTheLibraryOnRandomBitPatterns) {
  std::mt19937_64 random(20261212);
  int differ = 0;
  for (int k = 0; k < 200000 && differ < 5; ++k) {
    const std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    // Values of the flow's size too, not only the wide spread of random bits.
    if (k % 2) v = std::ldexp(static_cast<double>(bits >> 11) / 9007199254740992.0 - 0.5, static_cast<int>(bits % 40) - 20);
    const std::string a = ours(v, 14, 8), b = library(v, 14, 8);
    if (a != b) {
      ++differ;
      ADD_FAILURE() << "bits " << bits << ": " << a << " against " << b;
    }
  }
}

TEST(NumberText, IntegersMatchTheLibrary) {
  for (const int n : {0, 7, -7, 10, 123456, 2147483647, -2147483647 - 1}) {
    char b[16], c[16];
    std::snprintf(c, sizeof c, "%d", n);
    EXPECT_EQ(std::string(b, putInt(b, n)), c);
  }
}

}  // namespace
