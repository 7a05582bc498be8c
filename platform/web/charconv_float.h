// std::from_chars for float in the browser build. Emscripten's C++ library of Debian 12 leaves it deleted,
// and the runner's script reader (built into the page's test mode) reads float values with it. This
// header is put before that one file only; it keeps from_chars's rules: the longest prefix of the form
// [-]digits[.digits][(e|E)[+|-]digits], or inf, infinity or nan in any case; no '+', spaces or hex.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <concepts>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

template <integral T>
from_chars_result hoshikuzu_from_chars(const char* first, const char* last, T& value, int base = 10) {
  return from_chars(first, last, value, base);
}

inline from_chars_result hoshikuzu_from_chars(const char* first, const char* last, float& value) {
  const char* p = first;
  auto digits = [&](const char* q) {
    while (q < last && isdigit(static_cast<unsigned char>(*q))) ++q;
    return q;
  };
  auto word = [&](const char* q, const char* w) {
    for (; *w != '\0'; ++q, ++w) {
      if (q >= last || tolower(static_cast<unsigned char>(*q)) != *w) return static_cast<const char*>(nullptr);
    }
    return q;
  };
  if (p < last && *p == '-') ++p;
  const char* end = nullptr;
  if (const char* q = word(p, "infinity")) end = q;
  else if (const char* q = word(p, "inf")) end = q;
  else if (const char* q = word(p, "nan")) end = q;
  else {
    const char* whole = digits(p);
    const char* fraction = whole < last && *whole == '.' ? digits(whole + 1) : whole;
    if (whole == p && fraction <= whole + 1) return {first, errc::invalid_argument};
    end = fraction;
    if (end < last && (*end == 'e' || *end == 'E')) {
      const char* sign = end + 1 < last && (end[1] == '+' || end[1] == '-') ? end + 2 : end + 1;
      const char* exponent = digits(sign);
      if (exponent > sign) end = exponent;
    }
  }
  string text(first, end);
  char* parsed = nullptr;
  errno = 0;
  float f = strtof(text.c_str(), &parsed);
  if (errno == ERANGE) return {end, errc::result_out_of_range};
  value = f;
  return {end, errc()};
}

}  // namespace std

#define from_chars hoshikuzu_from_chars
