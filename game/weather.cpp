// The stage's weather: balloons rising on the sunny sky, rain, snow. Each frame the count grows and the
// drops take this frame's alpha before the playfield is drawn; after it, every particle moves on.
#include "game/game.h"
#include "platform/random.h"

SpriteQuad g_Weather[kWeatherParticles];
int32_t g_WeatherCount = 0;
float g_BalloonW[kBalloons] = {};
float g_BalloonH[kBalloons] = {};
int32_t g_WeatherAlpha[kWeatherParticles] = {};
int32_t g_SnowSize[kWeatherParticles] = {};

namespace {

constexpr int32_t kWeatherStart = 6000;   // weather shows from this frame of the stage clock

uint32_t WhiteWithAlpha(int32_t alpha) { return static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu; }

void SetTopAndBottom(SpriteQuad& quad, float top, float bottom) {
  quad.v[0].y = top;
  quad.v[1].y = top;
  quad.v[2].y = bottom;
  quad.v[3].y = bottom;
}

void GrowWeather() {
  if (g_FrameCount % 100 != 0) return;
  if (g_StageNo == 0) {
    if (g_WeatherCount < kMaxBalloons) g_WeatherCount += 1;
  } else if (g_WeatherCount < kWeatherParticles) {
    g_WeatherCount = g_WeatherCount + 5 > kWeatherParticles ? kWeatherParticles : g_WeatherCount + 5;
  }
}

// Snowflakes fade, small ones fastest.
void FadeSnow(int b) {
  int32_t& alpha = g_WeatherAlpha[b];
  if (alpha > 0) {
    int32_t fade = 10 - g_SnowSize[b];
    alpha -= fade < 1 ? 1 : fade;
    if (alpha < 0) alpha = 0;
  }
  SetQuadColor(g_Weather[b], WhiteWithAlpha(alpha));
}

// Balloons rise 1 or 2 pixels a frame and swell by 1 % until 48 wide, then start again below.
void MoveBalloon(int b) {
  SpriteQuad& q = g_Weather[b];
  if (static_cast<int32_t>(g_BalloonW[b]) < 48) {
    g_BalloonW[b] *= 1.01f;
    g_BalloonH[b] *= 1.01f;
    q.v[1].x = q.v[0].x + g_BalloonW[b];
    q.v[2].x = q.v[0].x + g_BalloonW[b];
    q.v[2].y = q.v[0].y + g_BalloonH[b];
    q.v[3].y = q.v[0].y + g_BalloonH[b];
  }
  MoveSpriteQuad(q, 0, -static_cast<float>(Rand() % 2 + 1));
  if (static_cast<int32_t>(q.v[0].y) < 0) {
    float x = static_cast<float>(Rand() % 633);
    float y = static_cast<float>(320 + Rand() % 281);
    SetSpriteQuad(q, kWholePicture, x, y, x + 6, y + 8);
    g_BalloonW[b] = 6;
    g_BalloonH[b] = 8;
  }
}

// Rain falls 4 to 20 pixels a frame and starts again at the top.
void MoveRain(int b) {
  SpriteQuad& q = g_Weather[b];
  MoveSpriteQuad(q, 0, static_cast<float>(4 + Rand() % 17));
  if (static_cast<int32_t>(q.v[0].y) > 464) SetTopAndBottom(q, 32, 48);
}

// Snowflakes fall at half their size a frame; faded ones start again at the top.
void MoveSnow(int b) {
  SpriteQuad& q = g_Weather[b];
  MoveSpriteQuad(q, 0, g_SnowSize[b] * 0.5f);
  if (static_cast<int32_t>(q.v[0].y) > 464 || g_WeatherAlpha[b] == 0) {
    SetTopAndBottom(q, 32, 32.0f + g_SnowSize[b]);
    g_WeatherAlpha[b] = 255;
  }
}

}  // namespace

bool WeatherShows() { return g_FrameCount > kWeatherStart; }

// The count never passes the stage's own table, but a count carried over from a set or a stage with a
// longer table must not either.
int WeatherInUse() {
  if (g_StageNo < 0 || g_StageNo > 2) return 0;   // the discrete space has no weather
  int table = g_StageNo == 0 ? kBalloons : kWeatherParticles;
  return g_WeatherCount < table ? g_WeatherCount : table;
}

void PrepareWeather() {
  if (!WeatherShows()) return;
  GrowWeather();
  for (int b = 0; b < WeatherInUse(); ++b) {
    if (g_StageNo == 1) SetQuadColor(g_Weather[b], WhiteWithAlpha(g_WeatherAlpha[b]));
    if (g_StageNo == 2) FadeSnow(b);
  }
}

void UpdateWeather() {
  if (!WeatherShows()) return;
  for (int b = 0; b < WeatherInUse(); ++b) {
    switch (g_StageNo) {
      case 0: MoveBalloon(b); break;
      case 1: MoveRain(b); break;
      case 2: MoveSnow(b); break;
    }
  }
}
