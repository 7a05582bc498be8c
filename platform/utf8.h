// Characters as the bytes of UTF-8, as script files, messages and the text input of every host carry them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

// The length in bytes of the one well-formed character that text starts with, its code point in *c; 0 if
// text does not start with one (empty, a stray or cut-off byte, an overlong form, a surrogate, or past
// U+10FFFF). Each caller decides what a malformed byte means for it.
inline size_t DecodeUtf8(std::string_view text, uint32_t* c) {
  if (text.empty()) return 0;
  auto lead = static_cast<unsigned char>(text[0]);
  size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || text.size() < length) return 0;
  constexpr uint32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  uint32_t code = lead & kLeadMask[length];
  for (size_t i = 1; i < length; ++i) {
    auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  *c = code;
  return length;
}
