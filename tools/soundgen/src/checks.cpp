// The figures the made sounds must meet by ear: each effect's place in the mix, the boss hit's ring, the wind bed.
#include "checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report.h"

namespace soundgen {

namespace {

constexpr int kStageMusic = 135;
constexpr int kBossMusic = 146;
constexpr int kWindBed = 136;
constexpr int kBossHit = 150;

// Where an effect sits in the mix: its loudest 100 ms against the loudness of the music it plays over with the
// wind bed under it, which loops for the whole stage, boss fight included.
struct MixTarget {
  int id;        // the effect
  int music;     // the music it is heard over
  float lowDb;   // its loudest 100 ms at least this many dB above the music and bed (negative: below)
  float highDb;  // and at most this many
  int under;     // a bigger moment whose loudest 100 ms it must stay under (0: none)
};

constexpr MixTarget kMixTargets[] = {
    // clang-format off
    // id  music        low    high  under
    {137, kStageMusic,  -3.f,  1.f,  0},    // shot: heard many times a second, so just at the music's level
    {138, kStageMusic,   2.f,  8.f,  0},    // cue: the chime of a new phase
    {141, kStageMusic,   4.f,  8.f,  0},    // an enemy destroyed: a bright pop on top of the music
    {142, kStageMusic,   4.f,  9.f,  0},    // beam: a warning must be heard
    {143, kStageMusic,   4.f,  9.f,  0},    // spiral: likewise
    {144, kStageMusic,   4.f,  9.f,  0},    // missile: likewise
    {145, kStageMusic,   4.f,  8.f,  0},    // a missile shot down
    {147, kBossMusic,    4.f,  9.f,  0},    // the boss's salvo: a warning
    {148, kBossMusic,    6.f, 10.f,  149},  // a break: bigger than any hit, smaller than the last break
    {149, kBossMusic,    7.f, 12.f,  0},    // the last break, the biggest moment
    {150, kBossMusic,    4.f,  7.f,  148},  // a hit on the boss: over the music, under a break
    // clang-format on
};

// The ship hit: its two sounds start together, and their first 100 ms together must stand well over the music.
constexpr int kHitTone = 139;
constexpr int kHitCrash = 140;
constexpr double kHitMinOverMusicDb = 6.0;
constexpr double kHitMaxOverMusicDb = 11.0;

// Sounds quiet enough to be drawn with few byte values must still use enough of them not to sound grainy.
constexpr int kMinLevels = 40;

// The boss hit is a pitched ping: most of its energy in one band, and short.
constexpr double kBossHitBandFromHz = 1000.0;
constexpr double kBossHitBandToHz = 2000.0;
constexpr double kBossHitMinShare = 0.6;  // of its energy in that band
constexpr double kBossHitMinSeconds = 0.060;
constexpr double kBossHitMaxSeconds = 0.080;

// The wind bed under the whole stage: loud enough to be heard between notes, yet well under the music,
// and smooth: at its level the 8-bit steps must not add a hiss above the wind's own top.
constexpr double kBedMinUnderMusicDb = 6.0;   // its loudness at least this far under the music's median
constexpr double kBedMaxUnderMusicDb = 10.0;  // and at most this far
constexpr double kBedHissFromHz = 3000.0;
constexpr double kBedMaxHissDb = -24.0;  // energy above that frequency, against the whole bed's

template <typename... Args>
std::string Format(const char* format, Args... args) {
  char text[240];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

double ShareDb(double share) { return 10.0 * std::log10(std::max(share, 1e-12)); }

bool Has(const std::map<int, Bytes>& made, std::initializer_list<int> ids, std::vector<CheckLine>& lines) {
  for (int id : ids) {
    if (id != 0 && !made.count(id)) {
      lines.push_back({id, Format("%4d is missing, so it cannot be checked against the others", id), false});
      return false;
    }
  }
  return true;
}

void CheckMix(const std::map<int, Bytes>& made, std::vector<CheckLine>& lines) {
  for (const MixTarget& t : kMixTargets) {
    if (!Has(made, {t.id, t.music, kWindBed, t.under}, lines)) continue;
    const double against = LoudestWindowDb(made.at(t.id), kEffectWindow) -
                           MixRmsDb(made.at(t.music), made.at(kWindBed));
    bool ok = against >= t.lowDb && against <= t.highDb;
    std::string text = Format("%4d loudest 100 ms %+5.1f dB against %d with the bed (target %+.0f to %+.0f)", t.id,
                              against, t.music, t.lowDb, t.highDb);
    if (t.under) {
      const double margin = LoudestWindowDb(made.at(t.under), kEffectWindow) -
                            LoudestWindowDb(made.at(t.id), kEffectWindow);
      ok = ok && margin > 0.0;
      text += Format(", %.1f dB under %d's", margin, t.under);
    }
    lines.push_back({t.id, text, ok});
  }
}

void CheckShipHit(const std::map<int, Bytes>& made, std::vector<CheckLine>& lines) {
  if (!Has(made, {kHitTone, kHitCrash, kStageMusic, kWindBed}, lines)) return;
  const double against = OpeningDb(SumOf({&made.at(kHitTone), &made.at(kHitCrash)})) -
                         MixRmsDb(made.at(kStageMusic), made.at(kWindBed));
  lines.push_back({kHitTone,
                   Format("%4d+%d first 100 ms together %+5.1f dB against %d with the bed (target %+.0f to %+.0f)",
                          kHitTone, kHitCrash, against, kStageMusic, kHitMinOverMusicDb, kHitMaxOverMusicDb),
                   against >= kHitMinOverMusicDb && against <= kHitMaxOverMusicDb});
}

// The bed is held to its hiss instead (below): at its level no smooth wind can use many values.
void CheckLevels(const std::map<int, Bytes>& made, std::vector<CheckLine>& lines) {
  for (const auto& [id, samples] : made) {
    if (id == kWindBed) continue;
    const int used = LevelsUsed(samples);
    lines.push_back(
        {id, Format("%4d uses %d byte values (target at least %d)", id, used, kMinLevels), used >= kMinLevels});
  }
}

void CheckBossHit(const std::map<int, Bytes>& made, std::vector<CheckLine>& lines) {
  if (!Has(made, {kBossHit}, lines)) return;
  const Bytes& hit = made.at(kBossHit);
  const double share = BandShare(hit, kBossHitBandFromHz, kBossHitBandToHz);
  const double centroid = SpectralCentroidHz(hit);
  const bool pitched = share >= kBossHitMinShare && centroid >= kBossHitBandFromHz && centroid <= kBossHitBandToHz;
  lines.push_back({kBossHit,
                   Format("%4d %.0f %% of its energy in %.0f-%.0f Hz (target %.0f %%), centroid %.0f Hz", kBossHit,
                          100.0 * share, kBossHitBandFromHz, kBossHitBandToHz, 100.0 * kBossHitMinShare, centroid),
                   pitched});
  const double seconds = SoundingSeconds(hit);
  lines.push_back({kBossHit,
                   Format("%4d heard for %.0f ms (target %.0f to %.0f)", kBossHit, 1000.0 * seconds,
                          1000.0 * kBossHitMinSeconds, 1000.0 * kBossHitMaxSeconds),
                   seconds >= kBossHitMinSeconds && seconds <= kBossHitMaxSeconds});
}

void CheckBed(const std::map<int, Bytes>& made, std::vector<CheckLine>& lines) {
  if (!Has(made, {kWindBed, kStageMusic}, lines)) return;
  const Bytes& bed = made.at(kWindBed);
  const double under = MedianWindowDb(made.at(kStageMusic)) - MedianWindowDb(bed);
  lines.push_back({kWindBed,
                   Format("%4d %.1f dB under the median of %d (target %.0f to %.0f)", kWindBed, under, kStageMusic,
                          kBedMinUnderMusicDb, kBedMaxUnderMusicDb),
                   under >= kBedMinUnderMusicDb && under <= kBedMaxUnderMusicDb});
  const double hiss = ShareDb(BandShare(bed, kBedHissFromHz, kSampleRate));
  lines.push_back({kWindBed,
                   Format("%4d hiss above %.0f Hz %.1f dB of its energy (target at most %.0f)", kWindBed,
                          kBedHissFromHz, hiss, kBedMaxHissDb),
                   hiss <= kBedMaxHissDb});
}

}  // namespace

std::vector<CheckLine> CheckSounds(const std::map<int, Bytes>& made) {
  std::vector<CheckLine> lines;
  CheckMix(made, lines);
  CheckShipHit(made, lines);
  CheckLevels(made, lines);
  CheckBossHit(made, lines);
  CheckBed(made, lines);
  return lines;
}

}  // namespace soundgen
