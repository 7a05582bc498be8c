// Reading the runner's input script: tick, event and its argument, one event a line.
#include "replay/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/framework.h"
#include "platform/utf8.h"

namespace {

// Read as bytes, and not handed on to programs started later. Windows would otherwise turn "\r\n" into
// "\n" and stop at a Ctrl+Z.
#ifdef _WIN32
constexpr int kOpenFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC;
#endif

struct KeyName {
  std::string_view name;
  uint32_t virtualKey;
};

// The keys whose release the game listens to, by the names scripts use.
constexpr KeyName kKeyNames[] = {
    {"Z", kVkZ}, {"KP2", kVkNumpad2}, {"KP4", kVkNumpad4}, {"KP6", kVkNumpad6}, {"KP8", kVkNumpad8},
};

constexpr uint32_t kLargestVirtualKey = 0xFF;

std::string Quoted(std::string_view text) { return "'" + Printable(text) + "'"; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The words of a line up to its comment.
std::vector<std::string_view> Words(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  constexpr std::string_view kSpace = " \t\r\v\f";
  size_t start = line.find_first_not_of(kSpace);
  while (start != std::string_view::npos) {
    size_t end = line.find_first_of(kSpace, start);
    words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : line.find_first_not_of(kSpace, end);
  }
  return words;
}

// The one character that text holds, in UTF-8; false if it is not exactly one well-formed character.
bool OneCharacter(std::string_view text, uint32_t* character) {
  return !text.empty() && DecodeUtf8(text, character) == text.size();
}

bool ParseChar(std::string_view word, ScriptEvent* event, std::string* error) {
  if (!OneCharacter(word, &event->code)) {
    *error = Quoted(word) + " is not one character";
    return false;
  }
  return true;
}

bool ParseKeyUp(std::string_view word, ScriptEvent* event, std::string* error) {
  if (!ParseKeyName(word, &event->code)) {
    *error = Quoted(word) + " is not a key: Z, KP2, KP4, KP6, KP8 or a code such as 0x41";
    return false;
  }
  return true;
}

// A decimal number and nothing else: [-]digits[.digits][(e|E)[+|-]digits], at least one digit before the
// exponent. The form is checked here, and strtof (under the C locale the program never leaves, so the
// point is a point) only converts it: the same on every C library, the browser's included.
bool ParseDecimal(std::string_view word, float* value) {
  size_t i = word.starts_with('-') ? 1 : 0;
  auto digits = [&] {
    size_t start = i;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])) != 0) ++i;
    return i - start;
  };
  size_t mantissa = digits();
  if (i < word.size() && word[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != word.size()) return false;
  std::string text(word);
  errno = 0;
  float f = std::strtof(text.c_str(), nullptr);
  if (errno == ERANGE) return false;
  *value = f;
  return true;
}

// A value for variable: a whole number, or any decimal for a float; within the variable's range.
bool ParseValue(const GameVariable& variable, std::string_view word, double* value, std::string* error) {
  if (variable.type == VariableType::F32) {
    float f = 0;
    if (!ParseDecimal(word, &f) || !std::isfinite(f)) {
      *error = Quoted(word) + " is not a number";
      return false;
    }
    *value = f;
  } else {
    int64_t whole = 0;
    if (!ParseWholeNumber(word, &whole)) {
      *error = Quoted(word) + " is not a whole number";
      return false;
    }
    *value = static_cast<double>(whole);
  }
  bool onStep = variable.step == 0 || std::fmod(*value - variable.min, variable.step) == 0;
  if (*value < variable.min || *value > variable.max || !onStep) {
    char range[128];
    std::snprintf(range, sizeof range, " takes %.10g to %.10g%s, not ", variable.min, variable.max,
                  variable.step > 1 ? (" in steps of " + std::to_string(static_cast<int>(variable.step))).c_str() : "");
    *error = variable.name + std::string(range) + std::string(word);
    return false;
  }
  return true;
}

bool ParseSet(std::string_view name, std::string_view value, ScriptEvent* event, std::string* error) {
  event->variable = FindGameVariable(name);
  if (event->variable == nullptr) {
    *error = Quoted(name) + " is not a game variable that set can change";
    return false;
  }
  return ParseValue(*event->variable, value, &event->value, error);
}

struct EventSyntax {
  std::string_view word;
  EventKind kind;
  size_t words;       // with the tick and the event word
  const char* needs;  // what its arguments are, for the message when they are missing
};

constexpr EventSyntax kEvents[] = {
    {"char", EventKind::Char, 3, "a character"},
    {"keyup", EventKind::KeyUp, 3, "a key"},
    {"close", EventKind::Close, 2, ""},
    {"set", EventKind::Set, 4, "a variable name and a value"},
};

// The event word and its arguments; words[0] is the tick, already read.
bool ParseEvent(const std::vector<std::string_view>& words, ScriptEvent* event, std::string* error) {
  const EventSyntax* syntax = nullptr;
  for (const EventSyntax& candidate : kEvents) {
    if (words[1] == candidate.word) syntax = &candidate;
  }
  if (syntax == nullptr) {
    *error = "unknown event " + Quoted(words[1]) + ": char, keyup, close or set";
    return false;
  }
  if (words.size() < syntax->words) {
    *error = std::string(syntax->word) + " needs " + syntax->needs;
    return false;
  }
  if (words.size() > syntax->words) {
    *error = "unexpected " + Quoted(words[syntax->words]) + " after the event";
    return false;
  }
  event->kind = syntax->kind;
  switch (syntax->kind) {
    case EventKind::Char: return ParseChar(words[2], event, error);
    case EventKind::KeyUp: return ParseKeyUp(words[2], event, error);
    case EventKind::Set: return ParseSet(words[2], words[3], event, error);
    case EventKind::Close: return true;
  }
  return false;
}

}  // namespace

bool ParseWholeNumber(std::string_view text, int64_t* value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ParseKeyName(std::string_view name, uint32_t* virtualKey) {
  for (const KeyName& key : kKeyNames) {
    if (SameLetters(name, key.name)) {
      *virtualKey = key.virtualKey;
      return true;
    }
  }
  if (name.size() < 3 || name.size() > 4 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) return false;
  uint32_t code = 0;
  auto [end, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), code, 16);
  if (ec != std::errc() || end != name.data() + name.size() || code > kLargestVirtualKey) return false;
  *virtualKey = code;
  return true;
}

bool ParseScriptLine(std::string_view line, std::optional<ScriptEvent>* event, std::string* error) {
  event->reset();
  std::vector<std::string_view> words = Words(line);
  if (words.empty()) return true;
  ScriptEvent parsed;
  if (!ParseWholeNumber(words[0], &parsed.tick) || parsed.tick < 0) {
    *error = Quoted(words[0]) + " is not a tick (a whole number from 0)";
    return false;
  }
  if (words.size() < 2) {
    *error = "tick " + std::string(words[0]) + " has no event: char, keyup, close or set";
    return false;
  }
  if (!ParseEvent(words, &parsed, error)) return false;
  *event = parsed;
  return true;
}

bool ParseScript(std::string_view text, std::string_view name, std::vector<ScriptEvent>* events, std::string* error) {
  events->clear();
  int lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::optional<ScriptEvent> event;
    std::string what;
    bool good = ParseScriptLine(line, &event, &what);
    if (good && event && !events->empty() && event->tick < events->back().tick) {
      good = false;
      what = "tick " + std::to_string(event->tick) + " comes after tick " + std::to_string(events->back().tick) +
             "; ticks must not decrease";
    }
    if (!good) {
      *error = Printable(name) + ":" + std::to_string(lineNo) + ": " + what;
      return false;
    }
    if (event) {
      event->line = lineNo;
      events->push_back(*event);
    }
  }
  return true;
}

bool ReadScriptFile(const std::string& path, std::string* text, std::string* error) {
  std::string name = Printable(path);
  if (path.empty()) {
    *error = "the script's file name is empty";
    return false;
  }
  // Asked first, because Windows refuses to open a folder as "access denied", which would mislead.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    *error = "cannot read the script " + name + ": it is a folder";
    return false;
  }
  int fd = open(path.c_str(), kOpenFlags);
  if (fd < 0) {
    *error = "cannot read the script " + name + ": " + std::strerror(errno);
    return false;
  }
  struct stat info;
  bool statted = fstat(fd, &info) == 0;
  if (!statted || S_ISDIR(info.st_mode)) {
    *error = "cannot read the script " + name + ": " + (statted ? "it is a folder" : std::strerror(errno));
    close(fd);
    return false;
  }
  // Read in pieces, so that an endless file (/dev/zero, a pipe) is refused at the bound, not at the end.
  text->clear();
  char piece[1 << 16];
  while (true) {
    ssize_t got = read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) *error = "cannot read the script " + name + ": " + std::strerror(errno);
    if (got > 0 && text->size() + static_cast<size_t>(got) > kLargestScript) {
      *error = name + " is larger than " + std::to_string(kLargestScript >> 20) + " MiB: not a script";
      got = -1;
    }
    if (got <= 0) {
      close(fd);
      if (got < 0) text->clear();
      return got == 0;
    }
    text->append(piece, static_cast<size_t>(got));
  }
}

std::string Printable(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    uint32_t character = 0;
    size_t length = DecodeUtf8(text.substr(i), &character);
    // Whole characters pass, but not the second set of control characters (U+0080 to U+009F).
    if (c >= 0x80 && length != 0 && character >= 0xA0) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    char escape[8];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out;
}
