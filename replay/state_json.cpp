// Writing the game's records and run state as the runner's state line.
#include "replay/state_json.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/app.h"
#include "game/game.h"
#include "replay/variables.h"
#include "title/title.h"

namespace {

// Digits reads three entries from this index on, so the score takes g_Digits 0, 1 and 2.
constexpr int kScoreDigit = 0;  // g_Digits 0..2: the score
constexpr int kBestDigit = 7;   // g_Digits 7..9: the best score

// The key is always "hitRect", and the edges go in the order left, top, right, bottom.
void HitRectArray(JsonWriter& json, const HitRect& r) {
  json.BeginArray("hitRect");
  for (int32_t edge : {r.left, r.top, r.right, r.bottom}) json.Int(nullptr, edge);
  json.EndArray();
}

void IntArray(JsonWriter& json, const char* key, const int32_t* values, int count) {
  json.BeginArray(key);
  for (int i = 0; i < count; ++i) json.Int(nullptr, values[i]);
  json.EndArray();
}

// Only the quad's first vertex is written, as the object's position.
void Position(JsonWriter& json, const SpriteQuad& quad) {
  json.Float("x", quad.v[0].x);
  json.Float("y", quad.v[0].y);
}

// The ship, its shots and the enemy bullets share one record.
void SpriteObjectFields(JsonWriter& json, const SpriteObject& o) {
  json.Int("active", o.active);
  json.Int("type", o.type);
  Position(json, o.quad);
  json.Int("dx", o.dx);
  json.Int("dy", o.dy);
  HitRectArray(json, o.hitRect);
}

void SpriteObjects(JsonWriter& json, const char* key, const SpriteObject* objects, int count) {
  json.BeginArray(key);
  for (int i = 0; i < count; ++i) {
    json.BeginObject();
    SpriteObjectFields(json, objects[i]);
    json.EndObject();
  }
  json.EndArray();
}

// Each enemy is an object without a key, so it only works as an element of the "enemies" array.
void EnemyObject(JsonWriter& json, const Enemy& e) {
  json.BeginObject();
  json.Int("active", e.active);
  json.Int("type", e.type);
  Position(json, e.quad);
  json.Int("dx", e.dx);
  json.Int("dy", e.dy);
  json.Int("animFrame", e.animFrame);
  json.Int("animPeriod", e.animPeriod);
  json.Int("animCount", e.animCount);
  json.Int("firePeriod", e.firePeriod);
  json.Int("pathStep", e.pathStep);
  json.Int("pathWait", e.pathWait);
  HitRectArray(json, e.hitRect);
  json.Float("u0", e.quad.v[0].u);
  json.EndObject();
}

// Writes g_Digits[first].digit through g_Digits[first + 2].digit; for example, first 7 gives
// entries 7, 8 and 9.
void Digits(JsonWriter& json, const char* key, int first) {
  json.BeginArray(key);
  for (int k = first; k < first + 3; ++k) json.Int(nullptr, g_Digits[k].digit);
  json.EndArray();
}

void Strings(JsonWriter& json, const char* key, const std::vector<std::string>& values) {
  json.BeginArray(key);
  for (const std::string& value : values) json.String(nullptr, value);
  json.EndArray();
}

void ShipRecords(JsonWriter& json) {
  json.BeginObject("player");
  Position(json, g_Player.quad);
  HitRectArray(json, g_PlayerHitRect);
  json.EndObject();
  json.BeginObject("gas");
  json.Int("active", g_PlayerGas.active);
  Position(json, g_PlayerGas.quad);
  json.EndObject();
}

void ScoreDigits(JsonWriter& json) {
  Digits(json, "score", kScoreDigit);
  Digits(json, "best", kBestDigit);
}

void RatioDigits(JsonWriter& json) { IntArray(json, "g_RatioShown", g_RatioShown, 4); }

void EnemyRecords(JsonWriter& json) {
  json.BeginArray("enemies");
  for (const Enemy& e : g_Enemies) EnemyObject(json, e);
  json.EndArray();
  // g_FireWork is written with kEnemyShots entries, the same count as the "enemyShots" array
  // before it.
  SpriteObjects(json, "enemyShots", g_EnemyShots, kEnemyShots);
  SpriteObjects(json, "playerShots", g_PlayerShots, kPlayerShots);
  IntArray(json, "g_FireWork", g_FireWork, kEnemyShots);
}

void ScoreHistory(JsonWriter& json) { IntArray(json, "g_ScoreHistory", g_ScoreHistory, 9); }

// The records that are no settable number, each written right after the variable of the runner's table
// that it follows on the state line, in this order.
struct Records {
  std::string_view after;
  void (*write)(JsonWriter& json);
};
// Entries are matched to a variable's name by text. Two entries after g_DeathTimer come out in
// this array's order, ship first. An entry whose name is not in the table is never written.
constexpr Records kRecordsAfter[] = {
    {"g_DeathTimer", ShipRecords},  {"g_DeathTimer", ScoreDigits}, {"g_BestTotal", RatioDigits},
    {"g_EnemyCount", EnemyRecords}, {"g_PlayCount", ScoreHistory},
};

// The value comes back as a double and is narrowed to the variable's own type, so a float keeps
// nine-digit precision and an integer prints without a fraction.
void Variable(JsonWriter& json, const GameVariable& variable) {
  double value = ReadGameVariable(variable);
  if (variable.type == VariableType::F32) {
    json.Float(variable.name, static_cast<float>(value));
  } else {
    json.Int(variable.name, static_cast<int64_t>(value));
  }
}

// The settable numbers in the table's order, with the records between them.
void GameState(JsonWriter& json) {
  // The state line's field order follows GameVariables(), so reordering that table reorders the
  // line.
  for (const GameVariable& variable : GameVariables()) {
    Variable(json, variable);
    for (const Records& records : kRecordsAfter) {
      if (records.after == variable.name) records.write(json);
    }
  }
}

}  // namespace

// No comma goes after '{', '[' or ':', because the next item is either the first in its container
// or the value of the key just written. Empty text counts as '{'. For example, after {"tick":5 the
// last character is '5', so a comma comes first. A null key writes only that comma, for array
// elements.
void JsonWriter::Key(const char* key) {
  char last = text_.empty() ? '{' : text_.back();
  if (last != '{' && last != '[' && last != ':') text_ += ',';
  if (key == nullptr) return;
  Quote(key);
  text_ += ':';
}

void JsonWriter::Open(const char* key, char bracket) {
  Key(key);
  text_ += bracket;
}

void JsonWriter::Int(const char* key, int64_t value) {
  Key(key);
  text_ += std::to_string(value);
}

void JsonWriter::Float(const char* key, float value) {
  Key(key);
  // JSON has no NaN or infinity, so those values become null.
  if (!std::isfinite(value)) {
    text_ += "null";
    return;
  }
  char number[32];
  std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
  text_ += number;
}

void JsonWriter::String(const char* key, std::string_view value) {
  Key(key);
  Quote(value);
}

void JsonWriter::Quote(std::string_view value) {
  text_ += '"';
  for (char c : value) {
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      text_ += escape;
    } else {
      text_ += c;  // UTF-8 passes through as it is
    }
  }
  text_ += '"';
}

// The fields come in this order: tick first, then the variables with their records, then "sounds"
// and "messages".
std::string StateJson(int64_t tick, const std::vector<std::string>& sounds, const std::vector<std::string>& messages) {
  JsonWriter json;
  // The first BeginObject gets no comma, because Key treats the empty text as if it ended in '{'.
  json.BeginObject();
  json.Int("tick", tick);
  GameState(json);
  Strings(json, "sounds", sounds);
  Strings(json, "messages", messages);
  json.EndObject();
  return json.Text();
}
