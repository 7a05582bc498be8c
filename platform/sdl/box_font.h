// The bitmap font of the message boxes: Unifont's glyphs for the characters the game's texts use,
// embedded at build time (tools/fontgen), so no font of the desktop is needed.
#pragma once

#include <cstddef>
#include <cstdint>

struct BoxGlyph {
  uint32_t character;
  uint8_t width;     // 8 or 16 pixels
  uint8_t rows[32];  // 16 rows, one byte (width 8) or two (width 16) each, leftmost pixel in the high bit
};

constexpr int kBoxGlyphHeight = 16;

// Sorted by character.
extern const BoxGlyph kBoxGlyphs[];
extern const size_t kBoxGlyphCount;

// The glyph of character, or of U+FFFD (the replacement character) when the table lacks it.
const BoxGlyph& FindBoxGlyph(uint32_t character);
