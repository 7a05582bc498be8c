// Checks on the finished sample bytes: peak, clipping, loop seams, pile-ups, and loudness, pitch and length by ear.
#pragma once

#include <vector>

#include "wave_file.h"

namespace soundgen {

struct LevelReport {
  double peak;      // largest distance from silence, as a share of full scale (128)
  double peakDb;    // the same in dB below full scale
  double rmsDb;     // loudness, dB below full scale
  long clipped;     // samples stuck at 0 or 255
  int loopJump;     // step from the last sample back to the first
  int largestStep;  // largest step between neighbouring samples inside the sound
};

LevelReport MeasureLevels(const Bytes& samples);

// The loudest moment when the effects all start together on top of the looping music and bed, over every
// position of the music and of the bed. Result as a share of full scale.
double WorstCaseMixPeak(const Bytes& music, const Bytes& bed, const std::vector<const Bytes*>& effects);

constexpr long kEarWindow = 551;      // 50 ms: about the shortest stretch the ear judges loudness over
constexpr long kEffectWindow = 1102;  // 100 ms: the stretch an effect is heard by over the music

// Loudness in dB against full scale of the whole looping music with the looping bed summed over it, lined up
// from their first samples: the level an effect has to stand out of in play.
double MixRmsDb(const Bytes& music, const Bytes& bed);

// The sounds summed sample by sample from their first samples, as the mixer adds voices started together
// (held at the byte's ends, which only a pile-up far louder than any the game makes would reach).
Bytes SumOf(const std::vector<const Bytes*>& sounds);

// Loudness in dB against full scale of the sound's first `window` samples (all of it if shorter).
double OpeningDb(const Bytes& samples, long window = kEffectWindow);

// How many of the 256 byte values the sound uses: a quiet sound drawn with few values is heard as grain.
int LevelsUsed(const Bytes& samples);

// Loudness in dB against full scale (a full-scale square wave is 0 dB) of the loudest `window` samples,
// tried at every start: how loud an effect hits. A sound shorter than the window is measured as a whole.
double LoudestWindowDb(const Bytes& samples, long window = kEarWindow);

// Median loudness of the sound's consecutive `window`-sample blocks: the level the music sits at most
// of the time, which an effect has to be heard over.
double MedianWindowDb(const Bytes& samples, long window = kEarWindow);

// Share of the sound's energy (its mean removed) between two frequencies, from its whole spectrum.
double BandShare(const Bytes& samples, double fromHz, double toHz);

// The energy-weighted mean frequency of the spectrum: where the sound's pitch is heard to sit.
double SpectralCentroidHz(const Bytes& samples);

// Seconds from the first to the end of the last 5 ms block within `rangeDb` of the loudest block:
// how long the sound is heard, leaving out a tail the mix covers.
double SoundingSeconds(const Bytes& samples, double rangeDb = 20.0);

}  // namespace soundgen
