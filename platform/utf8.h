// A character as the bytes of UTF-8, as script files and the text input of every host carry it.
#pragma once

#include <cstdint>
#include <string>

// The UTF-8 bytes of code point c (below 0x110000).
inline std::string EncodeUtf8(uint32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  std::string s;
  int continuations = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
  s += static_cast<char>(kLead[continuations] | c >> (6 * continuations));
  for (int k = continuations - 1; k >= 0; --k) s += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
  return s;
}
