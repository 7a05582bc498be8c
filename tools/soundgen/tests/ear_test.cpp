// Tests of the measures by ear on synthetic sounds of known level, pitch and length.
#include <gtest/gtest.h>

#include <cmath>

#include "report.h"

namespace soundgen {
namespace {

// A square wave `amplitude` steps either side of silence: its loudness is exactly amplitude / 128 of full scale.
Bytes Square(int amplitude, long samples) {
  Bytes out(static_cast<std::size_t>(samples));
  for (long i = 0; i < samples; ++i) {
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(128 + (i % 2 ? -amplitude : amplitude));
  }
  return out;
}

Bytes Silence(long samples) { return Bytes(static_cast<std::size_t>(samples), 128); }

Bytes Sines(std::initializer_list<double> hz, double amplitude, long samples) {
  Bytes out(static_cast<std::size_t>(samples));
  for (long i = 0; i < samples; ++i) {
    double v = 0.0;
    for (double f : hz) v += amplitude * std::sin(2.0 * kPi * f * static_cast<double>(i) / kSampleRate);
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(128.0 + v));
  }
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

double Db(double share) { return 20.0 * std::log10(share); }

TEST(EarMeasures, LoudestAndMedianFiftyMilliseconds) {
  const struct {
    const char* what;
    Bytes samples;
    double loudest, median;
  } cases[] = {
      {"steady square", Square(64, 11025), Db(0.5), Db(0.5)},
      {"a short burst in silence", Join({Silence(5000), Square(32, 1102), Silence(5000)}), Db(0.25), -180.0},
      {"quiet, middle and loud thirds", Join({Square(16, 10 * 551), Square(32, 11 * 551), Square(64, 10 * 551)}),
       Db(0.5), Db(0.25)},
      {"shorter than the window", Square(64, 100), Db(0.5), Db(0.5)},
      {"a sine", Sines({441.0}, 100.0, 11025), Db(100.0 / 128.0 / std::sqrt(2.0)), Db(100.0 / 128.0 / std::sqrt(2.0))},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(LoudestWindowDb(c.samples), c.loudest, 0.05) << c.what;
    EXPECT_NEAR(MedianWindowDb(c.samples), c.median, 0.05) << c.what;
  }
}

TEST(EarMeasures, LoudestWindowFindsAPeakBetweenBlockEdges) {
  // 50 ms of loud square straddling two 50 ms blocks: only a sliding window sees it whole. The blocks
  // hold 251, 300 and none of its samples, so their median is the first.
  const Bytes s = Join({Silence(300), Square(64, 551), Silence(1000)});
  EXPECT_NEAR(LoudestWindowDb(s), Db(0.5), 0.01);
  EXPECT_NEAR(MedianWindowDb(s), Db(0.5 * std::sqrt(251.0 / 551.0)), 0.01);
}

TEST(EarMeasures, MixLevelSumsTheLoopingBedUnderTheMusic) {
  // A bed shorter than the music loops under it; in step with the music's square it adds, against it it takes away.
  EXPECT_NEAR(MixRmsDb(Square(32, 1000), Square(16, 100)), Db(48.0 / 128.0), 0.01);
  Bytes against = Square(16, 101);
  EXPECT_NEAR(MixRmsDb(Square(32, 1000), Bytes(against.begin() + 1, against.end())), Db(16.0 / 128.0), 0.01);
  EXPECT_NEAR(MixRmsDb(Square(32, 1000), {}), Db(0.25), 0.01);
}

TEST(EarMeasures, OpeningOfSoundsStartedTogether) {
  const Bytes tone = Join({Square(32, 1102), Square(8, 2000)});
  const Bytes crash = Join({Square(32, 551), Silence(3000)});
  const Bytes both = SumOf({&tone, &crash});
  ASSERT_EQ(both.size(), crash.size());
  // The first 50 ms at 64 steps, the next at 32.
  EXPECT_NEAR(OpeningDb(both), Db(std::sqrt((64.0 * 64.0 + 32.0 * 32.0) / 2.0) / 128.0), 0.01);
  EXPECT_NEAR(OpeningDb(Square(64, 300)), Db(0.5), 0.01);  // shorter than the window: all of it
  EXPECT_EQ(SumOf({&crash, &crash})[0], 128 + 64);
}

TEST(EarMeasures, LevelsUsedCountsDistinctByteValues) {
  EXPECT_EQ(LevelsUsed(Silence(100)), 1);
  EXPECT_EQ(LevelsUsed(Square(20, 100)), 2);
  EXPECT_EQ(LevelsUsed(Sines({100.0}, 100.0, 11025)), 201);
}

TEST(EarMeasures, BandShareAndCentroidFollowThePitch) {
  const struct {
    const char* what;
    Bytes samples;
    double share;  // of the energy between 1 and 2 kHz
    double centroidHz;
  } cases[] = {
      {"1.5 kHz", Sines({1500.0}, 100.0, 2205), 1.0, 1500.0},
      {"500 Hz", Sines({500.0}, 100.0, 2205), 0.0, 500.0},
      {"3 kHz", Sines({3000.0}, 100.0, 2205), 0.0, 3000.0},
      {"500 Hz and 1.5 kHz alike", Sines({500.0, 1500.0}, 50.0, 2205), 0.5, 1000.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(BandShare(c.samples, 1000.0, 2000.0), c.share, 0.01) << c.what;
    EXPECT_NEAR(SpectralCentroidHz(c.samples), c.centroidHz, 15.0) << c.what;
  }
  EXPECT_EQ(BandShare(Silence(500), 1000.0, 2000.0), 0.0);
}

TEST(EarMeasures, SoundingLengthLeavesOutAQuietTail) {
  // A 70 ms burst on 5 ms block edges, then a tail 30 dB down.
  const Bytes burst = Join({Silence(550), Square(64, 770), Square(2, 1100), Silence(550)});
  EXPECT_NEAR(SoundingSeconds(burst), 770.0 / kSampleRate, 1e-9);
  EXPECT_NEAR(SoundingSeconds(burst, 40.0), 1870.0 / kSampleRate, 1e-9);
  EXPECT_EQ(SoundingSeconds(Silence(2000)), 0.0);
  EXPECT_EQ(SoundingSeconds(Square(64, 20)), 0.0);  // too short for one block
}

}  // namespace
}  // namespace soundgen
