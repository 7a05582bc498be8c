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

constexpr int32_t kWeatherStart = 6000;  // weather shows from this frame of the stage clock
constexpr int32_t kGrowEvery = 100;      // frames between two growths of the count
constexpr int32_t kDropsPerGrowth = 5;   // rain drops or snowflakes added at a growth; balloons come one by one
constexpr int32_t kFloor = 464;          // a drop or flake whose top passes this row starts again...
constexpr float kSkyTop = 32;            // ...at this row, under the score bar
constexpr int32_t kSpawnColumns = 633;   // balloons and rain start at x 0 to 632
constexpr float kBalloonFirstW = 6, kBalloonFirstH = 8;  // a new balloon's size
constexpr int32_t kBalloonFullW = 48;                    // a balloon swells until it is this wide
constexpr float kBalloonSwell = 1.01f;                   // its growth per frame until then
constexpr float kBalloonLowest = 320;                    // new balloons start at y 320 to 600, most below the screen
constexpr int32_t kBalloonRows = 281;
constexpr float kRainLength = 16;                           // a rain drop is a 1 x 16 streak
constexpr int32_t kRainFirstAlpha = 64, kRainAlphas = 149;  // each drop's own alpha: 64 to 212
constexpr int32_t kRainFallLeast = 4, kRainFalls = 17;      // it falls 4 to 20 pixels a frame
constexpr int32_t kSnowSmallest = 4, kSnowSizes = 9;        // flakes are 4 to 12 pixels square
constexpr int32_t kSnowColumns = 625;                       // flakes start at x 0 to 624...
constexpr int32_t kSkyRows = 33;                            // ...and drops and flakes at y 0 to 32
constexpr int32_t kSnowFadeBase = 10;                       // a flake fades by 10 minus its size a frame, at least 1

uint32_t WhiteWithAlpha(int32_t alpha) { return static_cast<uint32_t>(alpha) << 24 | 0xFFFFFFu; }

void SetTopAndBottom(SpriteQuad& quad, float top, float bottom) {
  quad.v[0].y = top;
  quad.v[1].y = top;
  quad.v[2].y = bottom;
  quad.v[3].y = bottom;
}

// A balloon at its first size somewhere low, mostly still below the screen.
void PlaceNewBalloon(int b) {
  float x = static_cast<float>(Rand() % kSpawnColumns);
  float y = static_cast<float>(Rand() % kBalloonRows) + kBalloonLowest;
  SetSpriteQuad(g_Weather[b], kWholePicture, x, y, x + kBalloonFirstW, y + kBalloonFirstH);
  g_BalloonW[b] = kBalloonFirstW;
  g_BalloonH[b] = kBalloonFirstH;
}

void GrowWeather() {
  if (g_FrameCount % kGrowEvery != 0) return;
  if (g_StageNo == 0) {
    if (g_WeatherCount < kMaxBalloons) g_WeatherCount += 1;
  } else if (g_WeatherCount < kWeatherParticles) {
    int32_t grown = g_WeatherCount + kDropsPerGrowth;
    g_WeatherCount = grown > kWeatherParticles ? kWeatherParticles : grown;
  }
}

// Snowflakes fade, small ones fastest.
void FadeSnow(int b) {
  int32_t& alpha = g_WeatherAlpha[b];
  if (alpha > 0) {
    int32_t fade = kSnowFadeBase - g_SnowSize[b];
    alpha -= fade < 1 ? 1 : fade;
    if (alpha < 0) alpha = 0;
  }
  SetQuadColor(g_Weather[b], WhiteWithAlpha(alpha));
}

// Balloons rise 1 or 2 pixels a frame and swell by 1 % until 48 wide, then start again below.
void MoveBalloon(int b) {
  SpriteQuad& q = g_Weather[b];
  if (static_cast<int32_t>(g_BalloonW[b]) < kBalloonFullW) {
    g_BalloonW[b] *= kBalloonSwell;
    g_BalloonH[b] *= kBalloonSwell;
    q.v[1].x = q.v[0].x + g_BalloonW[b];
    q.v[2].x = q.v[0].x + g_BalloonW[b];
    q.v[2].y = q.v[0].y + g_BalloonH[b];
    q.v[3].y = q.v[0].y + g_BalloonH[b];
  }
  MoveSpriteQuad(q, 0, -static_cast<float>(Rand() % 2 + 1));
  if (static_cast<int32_t>(q.v[0].y) < 0) PlaceNewBalloon(b);
}

// Rain falls 4 to 20 pixels a frame and starts again at the top.
void MoveRain(int b) {
  SpriteQuad& q = g_Weather[b];
  MoveSpriteQuad(q, 0, static_cast<float>(kRainFallLeast + Rand() % kRainFalls));
  if (static_cast<int32_t>(q.v[0].y) > kFloor) SetTopAndBottom(q, kSkyTop, kSkyTop + kRainLength);
}

// Snowflakes fall at half their size a frame; faded ones start again at the top.
void MoveSnow(int b) {
  SpriteQuad& q = g_Weather[b];
  MoveSpriteQuad(q, 0, g_SnowSize[b] * 0.5f);
  if (static_cast<int32_t>(q.v[0].y) > kFloor || g_WeatherAlpha[b] == 0) {
    SetTopAndBottom(q, kSkyTop, kSkyTop + g_SnowSize[b]);
    g_WeatherAlpha[b] = 255;
  }
}

}  // namespace

void ResetWeather() {
  if (g_StageNo == 0) {
    for (int k = 0; k < kBalloons; ++k) PlaceNewBalloon(k);
  } else if (g_StageNo == 1) {
    for (int k = 0; k < kWeatherParticles; ++k) {
      g_WeatherAlpha[k] = Rand() % kRainAlphas + kRainFirstAlpha;
      float x = static_cast<float>(Rand() % kSpawnColumns);
      float y = static_cast<float>(Rand() % kSkyRows);
      // Rain drops sit on whole pixels.
      SetSpriteQuad(g_Weather[k], kExactPicture, x, y, x + 1, y + kRainLength);
    }
  } else if (g_StageNo == 2) {
    for (int k = 0; k < kWeatherParticles; ++k) {
      g_WeatherAlpha[k] = 255;
      int32_t s = Rand() % kSnowSizes + kSnowSmallest;
      g_SnowSize[k] = s;
      float x = static_cast<float>(Rand() % kSnowColumns);
      float y = static_cast<float>(Rand() % kSkyRows);
      SetSpriteQuad(g_Weather[k], kWholePicture, x, y, x + s, y + s);
    }
  }
}

bool WeatherShows() { return g_FrameCount > kWeatherStart; }

// The count never passes the stage's own table, but a count carried over from a set or a stage with a
// longer table must not either.
int WeatherInUse() {
  if (g_StageNo < 0 || g_StageNo > 2) return 0;  // the discrete space has no weather
  int table = g_StageNo == 0 ? kBalloons : kWeatherParticles;
  return g_WeatherCount < table ? g_WeatherCount : table;
}

void PrepareWeather() {
  if (!WeatherShows()) return;
  GrowWeather();
  int inUse = WeatherInUse();
  for (int b = 0; b < inUse; ++b) {
    if (g_StageNo == 1) SetQuadColor(g_Weather[b], WhiteWithAlpha(g_WeatherAlpha[b]));
    if (g_StageNo == 2) FadeSnow(b);
  }
}

void UpdateWeather() {
  if (!WeatherShows()) return;
  int inUse = WeatherInUse();
  for (int b = 0; b < inUse; ++b) {
    switch (g_StageNo) {
      case 0: MoveBalloon(b); break;
      case 1: MoveRain(b); break;
      case 2: MoveSnow(b); break;
    }
  }
}
