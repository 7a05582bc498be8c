// A 64-bit FNV-1a hash: small, and enough to tell two runs, pictures or sounds apart.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class FnvHash {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
  }
  // Sixteen lower-case hexadecimal digits.
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
  }

 private:
  uint64_t value_ = 0xCBF29CE484222325ull;
};
