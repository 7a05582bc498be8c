// The key table of the page: DOM key codes with SDL's scancodes and the game's virtual key codes.
#include "platform/web/keyboard.h"

#include <algorithm>

#include "platform/utf8.h"

namespace {

struct KeyRow {
  std::string_view code;  // KeyboardEvent.code
  int scancode;           // SDL's scancode (the USB usage), which orders releases on focus loss
  uint32_t vk;            // virtual key with Num Lock on (or for keys it does not affect)
  uint32_t vkNoNumLock;   // keypad keys with Num Lock off
};

// clang-format off
constexpr KeyRow kKeys[] = {
    // code           scan  vk    no Num Lock
    {"Enter",           40, 0x0D, 0x0D}, {"Escape",          41, 0x1B, 0x1B},
    {"Backspace",       42, 0x08, 0x08}, {"Tab",             43, 0x09, 0x09},
    {"Space",           44, 0x20, 0x20}, {"Insert",          73, 0x2D, 0x2D},
    {"Home",            74, 0x24, 0x24}, {"PageUp",          75, 0x21, 0x21},
    {"Delete",          76, 0x2E, 0x2E}, {"End",             77, 0x23, 0x23},
    {"PageDown",        78, 0x22, 0x22}, {"ArrowRight",      79, 0x66, 0x66},
    {"ArrowLeft",       80, 0x64, 0x64}, {"ArrowDown",       81, 0x62, 0x62},
    {"ArrowUp",         82, 0x68, 0x68}, {"NumpadDivide",    84, 0x6F, 0x6F},
    {"NumpadMultiply",  85, 0x6A, 0x6A}, {"NumpadSubtract",  86, 0x6D, 0x6D},
    {"NumpadAdd",       87, 0x6B, 0x6B}, {"NumpadEnter",     88, 0x0D, 0x0D},
    {"Numpad1",         89, 0x61, 0x23}, {"Numpad2",         90, 0x62, 0x62},
    {"Numpad3",         91, 0x63, 0x22}, {"Numpad4",         92, 0x64, 0x64},
    {"Numpad5",         93, 0x65, 0x0C}, {"Numpad6",         94, 0x66, 0x66},
    {"Numpad7",         95, 0x67, 0x24}, {"Numpad8",         96, 0x68, 0x68},
    {"Numpad9",         97, 0x69, 0x21}, {"Numpad0",         98, 0x60, 0x2D},
    {"NumpadDecimal",   99, 0x6E, 0x2E}, {"ControlLeft",    224, 0x11, 0x11},
    {"ShiftLeft",      225, 0x10, 0x10}, {"AltLeft",        226, 0x12, 0x12},
    {"ControlRight",   228, 0x11, 0x11}, {"ShiftRight",     229, 0x10, 0x10},
    {"AltRight",       230, 0x12, 0x12},
};
// clang-format on

// Keys without a row of their own: letters (scancodes 4 to 29), the digit row (30 to 39, 1 first)
// and F1 to F12 (58 to 69). Any other key is ordered after all of these.
constexpr int kUnknownScancode = 1000;

// The keypad's direction keys, and the arrows as those keys: they type the keypad's digit whatever the
// Num Lock state, as on the desktop, so a player without a keypad or with Num Lock off can move.
struct DirectionKey {
  std::string_view code;
  char digit;
};
constexpr DirectionKey kDirectionKeys[] = {
    {"Numpad2", '2'},   {"Numpad4", '4'},   {"Numpad6", '6'},    {"Numpad8", '8'},
    {"ArrowDown", '2'}, {"ArrowLeft", '4'}, {"ArrowRight", '6'}, {"ArrowUp", '8'},
};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The single character after prefix in code ("KeyQ" gives 'Q'), or 0.
char Suffix(std::string_view code, std::string_view prefix) {
  return StartsWith(code, prefix) && code.size() == prefix.size() + 1 ? code.back() : 0;
}

// A Latin letter in upper case, or 0.
char Letter(std::string_view key) {
  if (key.size() != 1) return 0;
  char c = key[0];
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return c >= 'A' && c <= 'Z' ? c : 0;
}

// The number of a function key F1 to F12, or 0.
int FunctionKey(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
  int n = 0;
  for (char c : code.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

const KeyRow* FindRow(std::string_view code) {
  for (const KeyRow& row : kKeys) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

int ScancodeOf(std::string_view code) {
  if (char c = Suffix(code, "Key"); c >= 'A' && c <= 'Z') return 4 + (c - 'A');
  if (char c = Suffix(code, "Digit"); c >= '0' && c <= '9') return c == '0' ? 39 : 30 + (c - '1');
  if (int f = FunctionKey(code)) return 57 + f;
  const KeyRow* row = FindRow(code);
  return row != nullptr ? row->scancode : kUnknownScancode;
}

}  // namespace

uint32_t WebVirtualKey(const WebKeyEvent& event) {
  if (char c = Suffix(event.code, "Key"); c != 0) {
    char letter = Letter(event.key);
    return static_cast<uint32_t>(letter != 0 ? letter : c);
  }
  if (char c = Suffix(event.code, "Digit"); c >= '0' && c <= '9') return static_cast<uint32_t>(c);
  if (int f = FunctionKey(event.code)) return 0x70 + static_cast<uint32_t>(f - 1);
  const KeyRow* row = FindRow(event.code);
  if (row == nullptr) return 0;
  // A keypad key that types its digit shows that Num Lock is on, whatever the page could read of it.
  bool numLock = event.numLock || WebTypedCharacter(event) != 0;
  return numLock ? row->vk : row->vkNoNumLock;
}

uint32_t WebTypedCharacter(const WebKeyEvent& event) {
  if (event.ctrl) return 0;
  for (const DirectionKey& key : kDirectionKeys) {
    if (key.code == event.code) return static_cast<uint32_t>(key.digit);
  }
  if (event.key.empty()) return 0;
  uint32_t c = 0;
  // Named keys ("Enter", "ArrowUp", "Dead") are words, not one character; control characters type nothing.
  if (DecodeUtf8(event.key, &c) != event.key.size() || c < 0x20 || c == 0x7F) return 0;
  return c;
}

void WebKeyboard::KeyDown(const WebKeyEvent& event, KeyTarget& target) {
  auto held = std::find_if(down_.begin(), down_.end(), [&](const Down& d) { return d.code == event.code; });
  if (held == down_.end()) down_.push_back(Down{std::string(event.code), ScancodeOf(event.code), WebVirtualKey(event)});
  if (uint32_t c = WebTypedCharacter(event)) target.DeliverChar(c);
}

void WebKeyboard::KeyUp(const WebKeyEvent& event, KeyTarget& target) {
  auto held = std::find_if(down_.begin(), down_.end(), [&](const Down& d) { return d.code == event.code; });
  if (held == down_.end()) return;
  down_.erase(held);
  target.DeliverKeyUp(WebVirtualKey(event));
}

void WebKeyboard::ReleaseAll(KeyTarget& target) {
  std::vector<Down> releasing;
  releasing.swap(down_);
  std::stable_sort(releasing.begin(), releasing.end(),
                   [](const Down& a, const Down& b) { return a.scancode < b.scancode; });
  for (const Down& d : releasing) target.DeliverKeyUp(d.virtualKey);
}
