// The message box picture: a darkened frame, a box with a caption bar, the text in Unifont's glyphs,
// and an OK button.
#include "platform/sdl/message_box.h"

#include <algorithm>

#include "platform/sdl/box_font.h"
#include "platform/utf8.h"

namespace {

// Builds a message box as a 640 × 480 ARGB picture over the game's frame. The frame is first
// halved in brightness. The text is then decoded and wrapped by glyph advances, and the box is
// sized and centred around the wrapped lines. The box is filled, framed and lettered, and its
// rectangle and the OK button's are returned. FindBoxGlyph binary-searches kBoxGlyphs, so that
// table must be sorted by character.
constexpr int kWidth = 640, kHeight = 480;
constexpr int kPadding = 16;  // around the text inside the box
constexpr int kCaptionHeight = 24;
constexpr int kLineHeight = 20;
constexpr int kButtonWidth = 88, kButtonHeight = 28;
// 640 − 80 − 32 = 528 pixels, which leaves at least 40 pixels of margin on each side of the widest
// box.
constexpr int kLongestLine = kWidth - 2 * 40 - 2 * kPadding;  // text wider than this is broken
constexpr int kNarrowestBox = 280;

// Colours, ARGB.
constexpr uint32_t kBorder = 0xFF101828;
constexpr uint32_t kCaptionBar = 0xFF28406C;
constexpr uint32_t kCaptionText = 0xFFFFFFFF;
constexpr uint32_t kBody = 0xFFF2F2F2;
constexpr uint32_t kBodyText = 0xFF101010;
constexpr uint32_t kButtonFace = 0xFFDCDCDC;
constexpr uint32_t kButtonEdge = 0xFF505050;

// The characters of UTF-8 text; a byte that is not UTF-8 becomes the replacement character.
std::vector<uint32_t> Characters(std::string_view text) {
  std::vector<uint32_t> out;
  while (!text.empty()) {
    uint32_t c = 0;
    size_t length = DecodeUtf8(text, &c);
    // A length of 0 marks bytes that do not decode; skipping one byte keeps the loop moving, so
    // each bad byte gives one replacement character.
    out.push_back(length != 0 ? c : 0xFFFD);
    text.remove_prefix(length != 0 ? length : 1);
  }
  return out;
}

int Advance(uint32_t c) { return FindBoxGlyph(c).width; }

// Lines of at most kLongestLine pixels: broken at line breaks, after a space where one is near, else
// between any two characters (Japanese has no spaces).
std::vector<std::vector<uint32_t>> Lines(std::string_view text) {
  std::vector<std::vector<uint32_t>> lines(1);
  int width = 0;
  for (uint32_t c : Characters(text)) {
    if (c == '\n') {
      lines.emplace_back(), width = 0;
      continue;
    }
    if (c == '\r' || c == '\t') c = ' ';
    // The line is broken when adding c would pass the limit, so a line never exceeds kLongestLine
    // unless one glyph alone is wider.
    if (width + Advance(c) > kLongestLine) {
      std::vector<uint32_t>& line = lines.back();
      auto space = std::find(line.rbegin(), line.rend(), static_cast<uint32_t>(' '));
      std::vector<uint32_t> rest;
      // Only a space among the last 16 characters counts. The text after it moves to the new line,
      // and the erase starts one before base(), which drops the space itself. For example, "…hello
      // wor" plus 'l' becomes "…hello" and "worl". With no near space, rest stays empty and c
      // starts the new line.
      if (space != line.rend() && space - line.rbegin() < 16) {
        rest.assign(space.base(), line.end());
        line.erase(space.base() - 1, line.end());
      }
      lines.push_back(rest);
      width = 0;
      for (uint32_t r : rest) width += Advance(r);
    }
    lines.back().push_back(c);
    width += Advance(c);
  }
  return lines;
}

int LineWidth(const std::vector<uint32_t>& line) {
  int width = 0;
  for (uint32_t c : line) width += Advance(c);
  return width;
}

void Fill(std::vector<uint32_t>& out, BoxRect r, uint32_t colour) {
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, kHeight); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, kWidth); ++x) out[y * kWidth + x] = colour;
  }
}

void Frame(std::vector<uint32_t>& out, BoxRect r, uint32_t colour) {
  Fill(out, {r.x, r.y, r.width, 1}, colour);
  Fill(out, {r.x, r.y + r.height - 1, r.width, 1}, colour);
  Fill(out, {r.x, r.y, 1, r.height}, colour);
  Fill(out, {r.x + r.width - 1, r.y, 1, r.height}, colour);
}

void DrawGlyph(std::vector<uint32_t>& out, const BoxGlyph& glyph, int left, int top, uint32_t colour) {
  // Glyph rows are packed most significant bit first in width / 8 bytes, so a glyph's width must
  // be a multiple of 8.
  int bytesPerRow = glyph.width / 8;
  for (int row = 0; row < kBoxGlyphHeight; ++row) {
    for (int col = 0; col < glyph.width; ++col) {
      uint8_t bits = glyph.rows[row * bytesPerRow + col / 8];
      int x = left + col, y = top + row;
      if ((bits & (0x80 >> (col % 8))) != 0 && x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
        out[y * kWidth + x] = colour;
      }
    }
  }
}

void DrawLine(std::vector<uint32_t>& out, const std::vector<uint32_t>& line, int left, int top, uint32_t colour) {
  for (uint32_t c : line) {
    const BoxGlyph& glyph = FindBoxGlyph(c);
    DrawGlyph(out, glyph, left, top, colour);
    left += glyph.width;
  }
}

// The frame at half brightness, so the box stands out while the game stays in sight.
void Darken(const uint32_t* frame, std::vector<uint32_t>* out) {
  out->assign(kWidth * kHeight, 0xFF000000u);
  if (frame == nullptr) return;
  // Shifting halves every channel, and the mask clears the bit each channel takes from the one
  // above it. Alpha is forced opaque, so 0xFF8040C0 becomes 0xFF402060.
  for (int i = 0; i < kWidth * kHeight; ++i) (*out)[i] = 0xFF000000u | (frame[i] >> 1 & 0x7F7F7Fu);
}

}  // namespace

const BoxGlyph& FindBoxGlyph(uint32_t character) {
  const BoxGlyph* end = kBoxGlyphs + kBoxGlyphCount;
  auto byCharacter = [](const BoxGlyph& g, uint32_t c) { return g.character < c; };
  const BoxGlyph* found = std::lower_bound(kBoxGlyphs, end, character, byCharacter);
  if (found != end && found->character == character) return *found;
  // An unknown character draws as the replacement glyph, or as the table's first glyph if that is
  // missing too. The recursion is therefore at most one level deep.
  return character == 0xFFFD ? kBoxGlyphs[0] : FindBoxGlyph(0xFFFD);
}

MessageBoxLayout DrawMessageBox(const uint32_t* frame, std::string_view caption, std::string_view text,
                                std::vector<uint32_t>* out) {
  Darken(frame, out);
  std::vector<std::vector<uint32_t>> lines = Lines(text);
  // Only the caption's first wrapped line is drawn, and any wrapped remainder is dropped.
  std::vector<uint32_t> title = Lines(caption).front();
  int textWidth = LineWidth(title);
  for (const auto& line : lines) textWidth = std::max(textWidth, LineWidth(line));
  int width = std::max(kNarrowestBox, textWidth + 2 * kPadding);
  // The height is 120 pixels for one line of text (24 + 16 + 20 + 16 + 28 + 16), which centres the
  // box at y = 180.
  int height = kCaptionHeight + kPadding + static_cast<int>(lines.size()) * kLineHeight + kPadding + kButtonHeight +
               kPadding;
  MessageBoxLayout layout;
  // A box taller than the picture gets a negative y. Fill and DrawGlyph clip to the picture, so
  // nothing is written outside it.
  layout.box = {(kWidth - width) / 2, (kHeight - height) / 2, width, height};
  layout.button = {layout.box.x + (width - kButtonWidth) / 2, layout.box.y + height - kPadding - kButtonHeight,
                   kButtonWidth, kButtonHeight};
  const BoxRect& box = layout.box;
  Fill(*out, box, kBody);
  Fill(*out, {box.x, box.y, box.width, kCaptionHeight}, kCaptionBar);
  Frame(*out, box, kBorder);
  // The title is inset 8 pixels and centred vertically in the caption bar.
  DrawLine(*out, title, box.x + 8, box.y + (kCaptionHeight - kBoxGlyphHeight) / 2, kCaptionText);
  int top = box.y + kCaptionHeight + kPadding;
  for (const auto& line : lines) {
    DrawLine(*out, line, box.x + kPadding, top + (kLineHeight - kBoxGlyphHeight) / 2, kBodyText);
    top += kLineHeight;
  }
  const BoxRect& b = layout.button;
  Fill(*out, b, kButtonFace);
  Frame(*out, b, kButtonEdge);
  std::vector<uint32_t> ok = {'O', 'K'};
  DrawLine(*out, ok, b.x + (b.width - LineWidth(ok)) / 2, b.y + (b.height - kBoxGlyphHeight) / 2, kBodyText);
  return layout;
}
