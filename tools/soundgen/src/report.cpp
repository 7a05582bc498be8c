// Checks on the finished sample bytes: peak, clipping, loop seams, pile-ups, and loudness, pitch and length by ear.
#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dsp.h"

namespace soundgen {

// Each byte is read as a distance from the 128 midpoint, so 0 gives -128 and 255 gives +127. One
// pass collects the peak, the sum of squares, the clipped count and the largest step between
// neighbours.
LevelReport MeasureLevels(const Bytes& samples) {
  LevelReport r{};
  double sumSquares = 0.0;
  int peak = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int v = samples[i] - 128;
    peak = std::max(peak, std::abs(v));
    sumSquares += static_cast<double>(v) * v;
    if (samples[i] == 0 || samples[i] == 255) ++r.clipped;
    if (i > 0) r.largestStep = std::max(r.largestStep, std::abs(samples[i] - samples[i - 1]));
  }
  r.peak = peak / 128.0;
  // The 1e-9 floor keeps log10 away from zero, so a silent sound reads -180 dB instead of minus
  // infinity.
  r.peakDb = 20.0 * std::log10(std::max(r.peak, 1e-9));
  r.rmsDb = 20.0 * std::log10(std::max(std::sqrt(sumSquares / static_cast<double>(samples.size())) / 128.0, 1e-9));
  // The step a looping player takes when it wraps from the last byte back to the first.
  r.loopJump = std::abs(samples.back() - samples.front());
  return r;
}

// The effects are summed from their first samples, then laid against the music at every start
// offset. The bed's own extremes are added on top.
double WorstCaseMixPeak(const Bytes& music, const Bytes& bed, const std::vector<const Bytes*>& effects) {
  std::size_t span = 0;
  for (const Bytes* e : effects) span = std::max(span, e->size());
  std::vector<int> hits(span, 0);
  for (const Bytes* e : effects) {
    for (std::size_t i = 0; i < e->size(); ++i) hits[i] += (*e)[i] - 128;
  }
  // The music loops: lay it out once round plus the effects' span, so a pile-up can straddle its loop point.
  const std::size_t n = music.size();
  // Extends the music by the longest effect's length, wrapping with i % n, so an effect started
  // near the music's end reads the music's opening samples.
  std::vector<int> looped(n + span);
  for (std::size_t i = 0; i < looped.size(); ++i) looped[i] = music[i % n] - 128;
  int high = 0;
  int low = 0;
  // Tries all n offsets of the music against every effect sample, so the cost is n times the
  // longest effect's length.
  for (std::size_t offset = 0; offset < n; ++offset) {
    const int* m = looped.data() + offset;
    for (std::size_t i = 0; i < span; ++i) {
      high = std::max(high, m[i] + hits[i]);
      low = std::min(low, m[i] + hits[i]);
    }
  }
  // The short bed drifts against the music from one pass to the next, so any of its samples can meet
  // the peak: count its own extremes in full.
  const auto [bedLow, bedHigh] = std::minmax_element(bed.begin(), bed.end());
  // Both signs are checked. For example, a high of 100 with a bed maximum of 150 (+22) gives
  // 122/128, about 0.95, unless the negative side is deeper.
  return std::max(high + (*bedHigh - 128), -(low + (*bedLow - 128))) / 128.0;
}

namespace {

constexpr long kBlock = 55;  // 5 ms: fine enough to time a short effect

// The same 1e-9 floor as MeasureLevels: a share of 0 gives -180 dB.
double ToDb(double share) { return 20.0 * std::log10(std::max(share, 1e-9)); }

// Running sums of the squared distance from silence, so any stretch's energy is one subtraction.
std::vector<double> SquareSums(const Bytes& samples) {
  // One extra leading zero makes sums[i] the total of the first i samples. The stretch [from,
  // from+count) is then sums[from+count] - sums[from].
  std::vector<double> sums(samples.size() + 1, 0.0);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Divides by 128, so a byte at 0 counts as 1.0 and a byte at 255 counts as 127/128.
    const double v = (samples[i] - 128) / 128.0;
    sums[i + 1] = sums[i] + v * v;
  }
  return sums;
}

// Needs count above zero and from + count within the sound, or the division and the indexing go
// wrong.
double StretchRms(const std::vector<double>& sums, std::size_t from, std::size_t count) {
  return std::sqrt((sums[from + count] - sums[from]) / static_cast<double>(count));
}

// Energy of each frequency bin 1 .. n/2 of the mean-removed sound, with the bin's frequency.
struct Bin {
  double hz;
  double energy;
};

// A direct discrete Fourier transform with the cosines and sines tabulated once. Removing the mean
// empties bin 0, which is why the bins start at 1.
std::vector<Bin> PowerSpectrum(const Bytes& samples) {
  const std::size_t n = samples.size();
  double mean = 0.0;
  for (std::uint8_t b : samples) mean += b;
  mean /= static_cast<double>(n);
  std::vector<double> x(n), cosines(n), sines(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = samples[i] - mean;
    cosines[i] = std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(n));
    sines[i] = std::sin(2.0 * kPi * static_cast<double>(i) / static_cast<double>(n));
  }
  std::vector<Bin> bins;
  for (std::size_t k = 1; k <= n / 2; ++k) {
    double re = 0.0;
    double im = 0.0;
    std::size_t turn = 0;  // k * i modulo n, stepped instead of multiplied
    for (std::size_t i = 0; i < n; ++i) {
      re += x[i] * cosines[turn];
      im -= x[i] * sines[turn];
      turn += k;
      // k is at most n/2, so one subtraction always brings turn back below n.
      if (turn >= n) turn -= n;
    }
    // Bin k sits at k * kSampleRate / n. The energy is unscaled, which is fine because its callers
    // only take ratios of energies.
    bins.push_back({static_cast<double>(k) * kSampleRate / static_cast<double>(n), re * re + im * im});
  }
  return bins;
}

}  // namespace

// Slides the window one sample at a time. The prefix sums make each window a single subtraction.
double LoudestWindowDb(const Bytes& samples, long window) {
  const std::vector<double> sums = SquareSums(samples);
  const std::size_t count = std::min(samples.size(), static_cast<std::size_t>(window));
  double loudest = 0.0;
  for (std::size_t from = 0; from + count <= samples.size(); ++from) {
    loudest = std::max(loudest, StretchRms(sums, from, count));
  }
  return ToDb(loudest);
}

double MixRmsDb(const Bytes& music, const Bytes& bed) {
  double sumSquares = 0.0;
  for (std::size_t i = 0; i < music.size(); ++i) {
    // The bed wraps with i % bed.size() under the whole music. An empty bed adds nothing, and the
    // sum is not held to the byte range.
    const double v = ((music[i] - 128) + (bed.empty() ? 0 : bed[i % bed.size()] - 128)) / 128.0;
    sumSquares += v * v;
  }
  // The max with 1 keeps an empty music from dividing by zero. That case reads -180 dB.
  return ToDb(std::sqrt(sumSquares / static_cast<double>(std::max<std::size_t>(music.size(), 1))));
}

// Sounds shorter than the longest add silence past their end.
Bytes SumOf(const std::vector<const Bytes*>& sounds) {
  std::size_t span = 0;
  for (const Bytes* s : sounds) span = std::max(span, s->size());
  std::vector<int> sum(span, 0);
  for (const Bytes* s : sounds) {
    for (std::size_t i = 0; i < s->size(); ++i) sum[i] += (*s)[i] - 128;
  }
  Bytes out(span);
  // Clamps to the byte range as the mixer would, so a pile-up beyond full scale is flattened.
  for (std::size_t i = 0; i < span; ++i) out[i] = static_cast<std::uint8_t>(std::clamp(sum[i] + 128, 0, 255));
  return out;
}

double OpeningDb(const Bytes& samples, long window) {
  const std::vector<double> sums = SquareSums(samples);
  const std::size_t count = std::min(samples.size(), static_cast<std::size_t>(window));
  // An empty sound gives a count of 0 and reads -180 dB.
  return count ? ToDb(StretchRms(sums, 0, count)) : ToDb(0.0);
}

int LevelsUsed(const Bytes& samples) {
  bool seen[256] = {};
  int count = 0;
  for (std::uint8_t b : samples) {
    // Each byte value counts only the first time it is seen.
    count += seen[b] ? 0 : 1;
    seen[b] = true;
  }
  return count;
}

double MedianWindowDb(const Bytes& samples, long window) {
  const std::vector<double> sums = SquareSums(samples);
  const std::size_t count = std::min(samples.size(), static_cast<std::size_t>(window));
  std::vector<double> levels;
  // The blocks do not overlap. A tail shorter than the window is left out.
  for (std::size_t from = 0; from + count <= samples.size(); from += count) {
    levels.push_back(StretchRms(sums, from, count));
  }
  // With an even count this takes the upper middle: for 4 blocks it picks index 2, the third
  // quietest.
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
  return ToDb(levels[levels.size() / 2]);
}

double BandShare(const Bytes& samples, double fromHz, double toHz) {
  double inBand = 0.0;
  double total = 0.0;
  for (const Bin& bin : PowerSpectrum(samples)) {
    total += bin.energy;
    // The band is half-open: a bin exactly at toHz belongs to the next band up.
    if (bin.hz >= fromHz && bin.hz < toHz) inBand += bin.energy;
  }
  return total > 0.0 ? inBand / total : 0.0;
}

double SpectralCentroidHz(const Bytes& samples) {
  double weighted = 0.0;
  double total = 0.0;
  for (const Bin& bin : PowerSpectrum(samples)) {
    total += bin.energy;
    // For example, equal energy at 200 Hz and at 600 Hz gives a centroid of 400 Hz.
    weighted += bin.hz * bin.energy;
  }
  return total > 0.0 ? weighted / total : 0.0;
}

double SoundingSeconds(const Bytes& samples, double rangeDb) {
  const std::vector<double> sums = SquareSums(samples);
  std::vector<double> blocks;
  // Whole blocks only: any trailing samples short of a block are ignored.
  for (std::size_t from = 0; from + kBlock <= samples.size(); from += kBlock) {
    blocks.push_back(StretchRms(sums, from, kBlock));
  }
  if (blocks.empty()) return 0.0;
  // The floor sits rangeDb below the loudest block. With 20 dB it is one tenth of that block's
  // RMS.
  const double floor = *std::max_element(blocks.begin(), blocks.end()) * std::pow(10.0, -rangeDb / 20.0);
  // Only an all-silent sound has a zero floor, and it sounds for 0 seconds.
  if (floor <= 0.0) return 0.0;
  const auto first = std::find_if(blocks.begin(), blocks.end(), [floor](double b) { return b >= floor; });
  const auto last = std::find_if(blocks.rbegin(), blocks.rend(), [floor](double b) { return b >= floor; });
  // Counts blocks from the first loud one through the last. Loud blocks at indices 2 and 5 give
  // rend - last = 6 minus 2, so 4 blocks, or 220 samples.
  const long span = static_cast<long>(blocks.rend() - last) - static_cast<long>(first - blocks.begin());
  return static_cast<double>(span * kBlock) / kSampleRate;
}

}  // namespace soundgen
