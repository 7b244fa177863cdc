// Numbers written as text the way the C library's formatted printing writes
// them, for writers of large files: the result file holds six reals per cell
// and one per surface, and the library's printing of a real takes a few
// thousand instructions, most of it arbitrary-precision arithmetic.
// std::to_chars gives the same correctly rounded digits in a small fraction
// of that.
#pragma once

#include <charconv>
#include <cstring>

// Writes v at p as "%<width>.<precision>e" prints it (right-aligned, blanks
// in front; "inf", "-inf", "nan" and "-nan" as the library writes them) and
// returns the end. Room for width or 32 characters, whichever is more, must
// be there.
inline char* putExponent(char* p, double v, int width, int precision) {
  char digits[32];
  const auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::scientific, precision);
  const int n = static_cast<int>(r.ptr - digits);
  for (int k = n; k < width; ++k) *p++ = ' ';
  std::memcpy(p, digits, static_cast<std::size_t>(n));
  return p + n;
}

// Writes n at p as "%d" prints it and returns the end (room for 11).
inline char* putInt(char* p, int n) { return std::to_chars(p, p + 11, n).ptr; }
