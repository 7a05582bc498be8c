// Everything that happens in a stage: its records, tables and routines, by area of the game.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sprite/sprite.h"

// A hit rectangle in whole pixels; two collide when their intersection is not empty.
struct HitRect {
  int32_t left, top, right, bottom;
  bool operator==(const HitRect&) const = default;
};

// True when a and b overlap; rectangles that only touch along an edge do not.
inline bool RectsOverlap(const HitRect& a, const HitRect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// A coordinate as the game's whole-pixel rules see it: cut toward zero.
inline int32_t Trunc(float v) { return static_cast<int32_t>(v); }

// The record of the ship, its exhaust, the player shots and the enemy bullets.
struct SpriteObject {
  SpriteQuad quad;  // the picture; its vertex 0 is the object's position
  int32_t active;   // nonzero while in play
  int32_t dx;       // x step in pixels per frame
  int32_t dy;       // y step in pixels per frame
  HitRect hitRect;  // for the collision passes
  int32_t type;     // the ship and player shots: a direction 0..7; enemy bullets: the bullet type
};

// An enemy bullet has the same fields as the ship's record.
using EnemyShot = SpriteObject;

// Directions of play, the ship's facings and the enemies' aims.
enum Facing : int32_t {
  kFacingUp,
  kFacingRight,
  kFacingDown,
  kFacingLeft,
  kFacingUpLeft,
  kFacingUpRight,
  kFacingDownRight,
  kFacingDownLeft,
};
constexpr int kDirections = 8;
constexpr float kColumn8 = 0.125f;     // one column of the sheets that hold a picture per direction
constexpr int32_t kDirectionMask = 7;  // keeps a stored direction inside 0..7

// The playfield, in pixels: the whole screen below the score bar.
constexpr int32_t kFieldWidth = 640;
constexpr int32_t kFieldHeight = 480;
constexpr int32_t kFieldTop = 32;
constexpr int32_t kShipSize = 48;  // the ship's picture; enemies aim at its centre

// ---- Run state ----

extern int32_t g_Life;             // -2 before the first frame, -1 on the title, 1..32 in a run, 0 game over
extern int32_t g_ClearPhase;       // 0 playing, 1 stage-clear wait, 2 ending
extern int32_t g_FrameCount;       // the stage clock: play frames since the stage started
extern float g_ScrollV;            // background's v offset; during game over the shutter's
extern float g_ScrollSpeed;        // added to g_ScrollV every play frame: -0.0001
extern int32_t g_GraphShown;       // 1 once this game over has recorded its run and shows the graph
extern int32_t g_PlayCount;        // runs recorded in the results graph, 0 to 9
extern int32_t g_ScoreHistory[9];  // graph height in pixels of each recorded run
extern SpriteQuad g_DotQuads[9];   // one dot per recorded run
struct GraphPoint {
  float x, y;
};
extern GraphPoint g_GraphPoints[9];  // centres of the dots, joined by the graph line
extern SpriteQuad g_GraphQuad;       // the results graph picture
extern SpriteQuad g_ShutterQuad;     // the game-over shutter
extern SpriteQuad g_EndingQuad;      // the ending picture
extern SpriteQuad g_Background;      // the stage background, as tall as its picture

// ---- Player ship (the player's array: ship, exhaust, then 18 shots) ----

constexpr int kPlayerShots = 18;
extern SpriteObject g_PlayerObjects[2 + kPlayerShots];
extern SpriteObject& g_Player;             // the ship
extern SpriteObject& g_PlayerGas;          // its exhaust flame
extern SpriteObject* const g_PlayerShots;  // the 18 shots, records 2.. of the array
extern int32_t& g_PlayerAlive;             // the ship's active: 1 flying, 0 destroyed
extern int32_t& g_PlayerDX;                // the ship's step in x: -6, 0 or 6
extern int32_t& g_PlayerDY;                // the ship's step in y
extern int32_t& g_PlayerFrame;             // the ship's facing 0..7
extern HitRect& g_PlayerHitRect;           // the ship's hit rectangle
extern int32_t g_DeathTimer;               // frames since the ship was destroyed; -1 while it flies
extern int32_t g_ShownShipFrame;           // the facing the ship's picture shows
extern int32_t g_ExhaustTimer;             // frames since the exhaust last changed picture row
extern uint8_t g_ExhaustRow;               // 0 or 1, toggled at every exhaust picture change

extern const int32_t g_ExhaustOffset[kDirections][2];  // exhaust x, y from the ship, by facing
extern const int32_t g_ExhaustSize[kDirections][2];    // exhaust width, height, by facing

void ResetPlayer();
void UpdatePlayer();
void ClampToPlayfield(SpriteQuad& quad);
void AnimateExhaust();

// ---- Player shots ----

extern const int32_t g_MuzzleOffset[2][kDirections][2];  // first and second shot's offset from the ship
extern const int32_t g_ShotVelocity[kDirections][2];     // step per frame
extern const int32_t g_ShotSize[kDirections][2];         // quad width, height
extern const int32_t g_ShotHitSize[kDirections][2];      // hit width, height

void FireVolley();
void UpdatePlayerShots();

// ---- Score bar ----

struct DigitRecord {
  SpriteQuad quad;
  int32_t digit;
};
extern SpriteQuad g_ScoreBar;     // the bar over the top 32 rows
extern DigitRecord g_Digits[10];  // 0..2 score, 3..6 hit ratio, 7..9 best score
extern SpriteQuad g_GaugeQuad;    // one segment of the gauge of ships lost, moved per segment
extern int32_t g_BestTotal;       // best score of the program run
extern int32_t g_RatioShown[4];   // the hit-ratio digits last shown
extern int32_t& g_EndingAlpha;    // fade of the ending picture, 0..256 (the same int as g_RatioShown[0])
extern int32_t& g_EndingTick;     // frame divider of the fade (g_RatioShown[1])
extern int32_t& g_ClearWait;      // frames of the stage-clear wait (g_RatioShown[2])
extern int32_t g_KillCount;       // enemies destroyed by shots in this run

constexpr float kDigitColumn = 0.1f;  // one digit of the digits' sheet, 0 to 9 from the left
// Shows digit d on a digit record.
void SetDigitPicture(DigitRecord& record, int32_t d);
void UpdateHitRatio();
void UpdateBestScore();

// ---- Enemies ----

struct Enemy {
  SpriteQuad quad;    // position: the stored top-left vertex
  int32_t active;     // 1 in play
  int32_t dx;         // step in x per frame
  int32_t dy;         // step in y per frame
  int32_t animFrame;  // animation frame of types 0 to 5
  HitRect hitRect;
  int32_t pathStep;    // next pair in the slot's row of g_MovePatterns: 0, 2, .. 18
  int32_t pathWait;    // frames left of the current step; above 9000 an evasive step
  int32_t animPeriod;  // animation period; 999 while exploding
  int32_t animCount;   // animation or explosion counter; type 6: its facing
  int32_t type;        // 0..7, 7 the boss
  int32_t firePeriod;  // frames between shots; 30001 keeps it silent
};

constexpr int kEnemySlots = 10;
constexpr int32_t kSpiralType = 4;  // Enemy::type of the spiral enemy, after the wave enemies 0 to 3
constexpr int32_t kBeamType = 5;
constexpr int32_t kMissileType = 6;  // the missile launcher; its missiles are enemy bullets of this type
constexpr int32_t kBossType = 7;     // the boss; its chain bullets are enemy bullets of this type
constexpr int kEnemyShots = 40;
constexpr int32_t kExploding = 999;       // animPeriod of an exploding enemy
constexpr int32_t kSilent = 30001;        // firePeriod of an enemy kept from firing
constexpr int32_t kEvasiveStep = 9001;    // pathWait of a one-frame evasive step
constexpr int32_t kBurstHeld = 7777;      // dx of a missile slot held after a shot-down missile
constexpr float kNewShotMarker = 9999;    // added to x to park a new shot until its first update
constexpr int32_t kSpiralFire = 59;       // firePeriod of the spiral enemy whose turn it is
constexpr int32_t kBeamFire = 67;         // firePeriod of the beam enemy whose turn it is
constexpr int32_t kBossRestFire = 79;     // firePeriod of the boss between salvos
constexpr int32_t kBossBouts = 6;         // breaks that bring the boss down
constexpr float kColumn6 = 0.166666f;     // one column of the spiral and beam enemies' six-column sheet
constexpr float kColumn4 = 0.25f;         // one column of the wave enemies' and the boss's four-column sheets
constexpr float kColumn3 = 0.3333f;       // one picture of the ship's and the small enemies' explosions
constexpr float kBossColumn3 = 0.33333f;  // one picture of the boss's final explosion

// The stage schedule, on the stage clock and the same for every stage: four attack phases, then the boss.
enum StagePhaseId { kWavesPhase, kSpiralPhase, kBeamPhase, kMissilePhase, kStagePhases };
struct StagePhase {
  int32_t start;        // the frame the phase puts its enemies in play
  int32_t refillEvery;  // free slots get a new enemy on the multiples of this many frames...
  int32_t refillEnd;    // ...after start and before this frame
  bool evades;          // from the frame after start until the next phase, its enemies step aside from shots
  bool facesShip;       // from the frame after start until the next phase, its enemies turn to face the ship
};
extern const StagePhase g_StageSchedule[kStagePhases];
constexpr int32_t kWaveFrames = 1000;  // a wave's length; the cue sounds as often
constexpr int32_t kBossFrame = 10000;  // the boss arrives and ends the last phase
constexpr int kWaveCount = 5;          // waves of the first phase, numbered by g_WaveNo

// The attack phase whose per-frame rules hold at frame f: the last one started before f, while the
// boss has not come; kStagePhases outside every phase.
StagePhaseId PhaseAfterStart(int32_t f);

// What every enemy type is, by Enemy::type (0 to 3 the wave enemies, 7 the boss).
struct EnemyKind {
  int32_t top;         // y of a new enemy, and the highest its path may take it
  int32_t size;        // width and height of its picture and hit rectangle
  float u0, u1;        // the sheet columns of its first picture
  int32_t animPeriod;  // frames between its pictures; the missile launcher's animPeriod is left as it was
  int32_t xRange;      // a new enemy's x is a whole number below this, so that it is inside the playfield
  int32_t points;      // score when shot down
};
constexpr int kEnemyTypes = 8;
extern const EnemyKind g_EnemyKinds[kEnemyTypes];
// The kind of an enemy type; a type out of range is taken as a wave enemy.
inline const EnemyKind& KindOf(int32_t type) { return g_EnemyKinds[type >= 0 && type < kEnemyTypes ? type : 0]; }

extern Enemy g_Enemies[kEnemySlots];
extern int32_t g_EnemyCount;                   // slots in play, from slot 0
extern int32_t g_WaveNo;                       // 0..4
extern const int32_t g_WaveSizes[kWaveCount];  // slots in play per wave
extern int32_t g_EnemiesAppeared;              // enemies that entered play this stage
extern const int32_t g_Type5Frames[4];         // sheet column of the beam enemy's frames
extern SpriteQuad g_BurstQuad;                 // the burst of the last missile shot down
constexpr float kBurstSize = 32;               // its width and height
struct HitSpark {
  SpriteQuad quad;
  int32_t active;
};
extern HitSpark g_HitSparks[6];  // sparks where shots hit the boss, shown for one frame
// True while a boss is in play among the slots in use: the playfield then shows it with its sparks.
bool BossShown();
// After a frame with the boss shown, its sparks go.
void ClearHitSparks();

void UpdateEnemies();

// ---- Enemy movement and aiming ----

constexpr int kPathLength = 20;                           // a slot's path: ten pairs
extern int32_t g_MovePatterns[kEnemySlots][kPathLength];  // per slot ten pairs: pattern direction, duration
extern const int32_t g_PathStepX[9];                      // step by pattern direction
extern const int32_t g_PathStepY[9];

void MoveEnemies();
void EvadePlayerShots();
void FaceEnemiesToPlayer();
int AimDirection(int index, int offsetX, int offsetY, int fromShot);

// ---- Enemy fire ----

extern EnemyShot g_EnemyShots[kEnemyShots];
extern int32_t g_ShotDir[kEnemyShots];   // direction of a missile or chain bullet; spiral ring step
extern int32_t g_ShotStep[kEnemyShots];  // curve step of a type-1 bullet; turn timer of a missile
extern float g_ShotSlope[kEnemyShots];   // aim slope of types 2, 3 and 5
extern int32_t g_DirStepX[kEnemyShots];  // steps by direction (0..7), or aim signs by slot
extern int32_t g_DirStepY[kEnemyShots];
extern int32_t g_FireWork[kEnemyShots];  // work values of the current attack phase, named below
// What g_FireWork holds, by attack phase:
extern int32_t* const g_BulletCurves;      // waves: by bullet slot, the curve of a type-1 bullet (0..2)
extern int32_t* const g_SpiralRings;       // spiral phase: by spiral enemy, the rings it fired this turn
extern int32_t& g_BeamTurn;                // beam phase: the slot of the beam enemy whose beam is out
extern int32_t* const g_MissileOffset;     // missile phase: x, y of a missile from its launcher, by direction
extern int32_t* const g_MissileSize;       // missile phase: width, height of a missile, by direction
extern int32_t& g_HeadReaims;              // boss: the chain head's re-aims this salvo
extern int32_t& g_BossHits;                // boss: hits since the last break
extern int32_t& g_BossBreaks;              // boss: breaks so far, 0 to 6
extern int32_t& g_BossExplosionStep;       // boss: steps of its final explosion
extern const int32_t g_SpiralRing[12][2];  // ring steps of the spiral bullets
extern const int32_t g_QuarterCircle[45];  // curve steps of a type-1 bullet

void UpdateEnemyShots();
void FireEnemyShots();
void AimShot(int slot, int type, int half);

// ---- The boss ----

// The boss by the breaks it took so far, 0 to kBossBouts.
struct BossBout {
  int32_t headReaims;    // times the chain head turns toward the ship in one salvo
  int32_t damageColumn;  // the column of the boss's sheet it shows when it comes back
};
extern const BossBout g_BossBouts[kBossBouts + 1];
// The row of g_BossBouts for the breaks so far; counts out of range take the nearest row.
inline const BossBout& CurrentBout(int32_t breaks) { return g_BossBouts[std::clamp(breaks, 0, kBossBouts)]; }
constexpr int32_t kSalvoStarts = 29;    // a boss or beam enemy whose firePeriod is above this starts a salvo
constexpr int32_t kChainBallSize = 32;  // the chain bullets' and the beam balls' width and height
constexpr int32_t kPupilSize = 16;

extern int32_t g_ChainDir;                           // direction of the current salvo
extern const int32_t g_PupilOffset[kDirections][2];  // pupil from the body's corner
extern const int32_t g_ChainLaunch[kDirections][2];  // chain bullet from the pupil's corner

void PlaceBossPupil();
void FireChainShot(int enemySlot, int shotSlot);
// One frame of chain bullet slot; false when the salvo ended and the bullet pass must stop.
bool StepChainShot(int slot);
void HitBoss();
void EndSalvo();

// ---- Collisions ----

void HitEnemies();
void HitPlayerByShots();
void HitPlayerByEnemies();

// ---- Enemy animation ----

void AnimateEnemies();

// ---- Weather ----

constexpr int kWeatherParticles = 160;
constexpr int kBalloons = 16;
constexpr int kMaxBalloons = 10;  // balloons in use at most: the count stops growing there

extern SpriteQuad g_Weather[kWeatherParticles];    // one quad per particle
extern int32_t g_WeatherCount;                     // particles in use: 0 at stage start, then grows
extern float g_BalloonW[kBalloons];                // width of each balloon, 6 at set-up
extern float g_BalloonH[kBalloons];                // height of each balloon, 8 at set-up
extern int32_t g_WeatherAlpha[kWeatherParticles];  // alpha of each rain drop or snowflake
extern int32_t g_SnowSize[kWeatherParticles];      // edge length of each snowflake, 4 to 12

// At stage set-up: every particle of this stage's weather placed at random, in its first size and alpha.
void ResetWeather();
// True once the stage clock is past the weather's start.
bool WeatherShows();
// The particles of this stage's table that are in use: none on the discrete space, which has no weather.
int WeatherInUse();
// Before the playfield is drawn: the count grows, rain takes its alpha, snow fades.
void PrepareWeather();
// After the playfield is drawn: every particle moves on; those that left start again.
void UpdateWeather();

// ---- Stage set-up and run phases ----

extern int32_t g_StageNo;  // the stage chosen on the title, 0 to 3

// Decodes the pictures of stage ahead while the title waits, so that the stage starts without a pause.
void PrepareStagePictures(int stage);
void SetUpStage();
void ResetStage();
void ResetStageTables();
// A play frame's scroll: the background moves up by g_ScrollSpeed until the scroll stops.
void ScrollBackground();
// The stage-clear wait counts this frame; its 101st frame starts the ending.
void CountClearWait();
// The ending's fade: one alpha step every third frame.
void StepEndingFade();
constexpr float kShutterStep = -0.004f;  // the shutter's scroll per game-over frame
void StepShutter(float step);
void RecordScore();

// Switches off all 40 enemy bullets.
inline void ClearEnemyShots() {
  for (EnemyShot& shot : g_EnemyShots) shot.active = 0;
}
// A beam ended: every bullet goes and the other beam enemy takes the turn.
void EndBeam();
