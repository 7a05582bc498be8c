// Tests of the checks by ear on made-up sets of sounds: the boss hit held to its level, pitch and length.
#include <gtest/gtest.h>

#include <cmath>

#include "checks.h"

namespace soundgen {
namespace {

// A steady tone `amplitude` steps either side of silence for `seconds`, then silence up to `total` samples.
Bytes Tone(double hz, double amplitude, double seconds, long total) {
  Bytes out(static_cast<std::size_t>(total), 128);
  const long sounding = std::lround(seconds * kSampleRate);
  for (long i = 0; i < sounding && i < total; ++i) {
    const double v = amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kSampleRate);
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(128.0 + v));
  }
  return out;
}

// The boss's moments over a boss music whose median 50 ms is a 300 Hz tone at amplitude 40.
std::map<int, Bytes> BossFight(const Bytes& bossHit) {
  return {
      {146, Tone(300.0, 40.0, 2.0, 22050)},
      {148, Tone(200.0, 90.0, 0.5, 11886)},
      {149, Tone(150.0, 100.0, 1.0, 20268)},
      {150, bossHit},
  };
}

bool BossHitPasses(const std::vector<CheckLine>& lines, std::size_t& checked) {
  bool ok = true;
  checked = 0;
  for (const CheckLine& line : lines) {
    if (line.id != 150) continue;
    ++checked;
    ok = ok && line.ok;
  }
  return ok;
}

TEST(ChecksByEar, HoldTheBossHitToItsLevelPitchAndLength) {
  const struct {
    const char* what;
    Bytes hit;
    bool passes;
  } cases[] = {
      {"a 1.5 kHz ping of 70 ms at the music's level", Tone(1500.0, 40.0, 0.070, 2214), true},
      {"2.5 dB over the music", Tone(1500.0, 53.0, 0.070, 2214), true},
      {"10 dB under the music", Tone(1500.0, 12.6, 0.070, 2214), false},
      {"louder than a break", Tone(1500.0, 95.0, 0.070, 2214), false},
      {"pitched at 3 kHz", Tone(3000.0, 40.0, 0.070, 2214), false},
      {"pitched at 600 Hz", Tone(600.0, 40.0, 0.070, 2214), false},
      {"a 35 ms tick", Tone(1500.0, 40.0, 0.035, 2214), false},
      {"a 120 ms ring", Tone(1500.0, 40.0, 0.120, 2214), false},
  };
  for (const auto& c : cases) {
    std::size_t checked = 0;
    EXPECT_EQ(BossHitPasses(CheckSounds(BossFight(c.hit)), checked), c.passes) << c.what;
    EXPECT_EQ(checked, 3u) << c.what;  // its place in the mix, its band and its length
  }
}

TEST(ChecksByEar, ASoundToCompareWithThatIsMissingFails) {
  std::map<int, Bytes> fight = BossFight(Tone(1500.0, 40.0, 0.070, 2214));
  fight.erase(148);
  bool missed = false;
  for (const CheckLine& line : CheckSounds(fight)) missed = missed || (line.id == 148 && !line.ok);
  EXPECT_TRUE(missed);
}

}  // namespace
}  // namespace soundgen
