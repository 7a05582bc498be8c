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

// The boss's moments over a boss music that is a 300 Hz tone at amplitude 40, with a silent bed.
std::map<int, Bytes> BossFight(const Bytes& bossHit) {
  return {
      {136, Bytes(11059, 128)},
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
      // Its 70 ms fill 70 % of the loudest 100 ms, so amplitude 85 is +5 dB over the music.
      {"a 1.5 kHz ping of 70 ms 5 dB over the music", Tone(1500.0, 85.0, 0.070, 2214), true},
      {"6.5 dB over the music", Tone(1500.0, 101.0, 0.070, 2214), true},
      {"at the music's level", Tone(1500.0, 48.0, 0.070, 2214), false},
      {"louder than a break", Tone(1500.0, 115.0, 0.070, 2214), false},
      {"pitched at 3 kHz", Tone(3000.0, 85.0, 0.070, 2214), false},
      {"pitched at 600 Hz", Tone(600.0, 85.0, 0.070, 2214), false},
      {"a 35 ms tick", Tone(1500.0, 85.0, 0.035, 2214), false},
      {"a 120 ms ring", Tone(1500.0, 85.0, 0.120, 2214), false},
  };
  for (const auto& c : cases) {
    std::size_t checked = 0;
    EXPECT_EQ(BossHitPasses(CheckSounds(BossFight(c.hit)), checked), c.passes) << c.what;
    EXPECT_EQ(checked, 4u) << c.what;  // its place in the mix, its byte values, its band and its length
  }
}

TEST(ChecksByEar, ASoundToCompareWithThatIsMissingFails) {
  std::map<int, Bytes> fight = BossFight(Tone(1500.0, 85.0, 0.070, 2214));
  fight.erase(148);
  bool missed = false;
  for (const CheckLine& line : CheckSounds(fight)) missed = missed || (line.id == 148 && !line.ok);
  EXPECT_TRUE(missed);
}

bool LineFor(const std::vector<CheckLine>& lines, int id, const char* about) {
  for (const CheckLine& line : lines) {
    if (line.id == id && line.text.find(about) != std::string::npos) return line.ok;
  }
  ADD_FAILURE() << "no line for " << id << " about " << about;
  return false;
}

TEST(ChecksByEar, HoldTheShipHitsTogetherOverTheStageMusic) {
  // The stage music a tone at amplitude 20 with a silent bed; the crash adds to the tone in their first 100 ms.
  const struct {
    const char* what;
    double tone, crash;
    bool passes;
  } cases[] = {
      {"together 7 dB over the music", 32.0, 13.0, true},
      {"the tone alone loud enough", 42.0, 0.0, true},
      {"together only 3 dB over", 20.0, 8.0, false},
      {"together 14 dB over, deafening", 80.0, 20.0, false},
  };
  for (const auto& c : cases) {
    const std::map<int, Bytes> made = {{135, Tone(300.0, 20.0, 2.0, 22050)},
                                       {136, Bytes(11059, 128)},
                                       {139, Tone(200.0, c.tone, 0.5, 8216)},
                                       {140, Tone(200.0, c.crash, 0.3, 6631)}};
    EXPECT_EQ(LineFor(CheckSounds(made), 139, "together"), c.passes) << c.what;
  }
}

TEST(ChecksByEar, HoldQuietSoundsToEnoughByteValues) {
  const std::map<int, Bytes> made = {{137, Tone(1000.0, 12.0, 0.1, 1252)}, {141, Tone(1000.0, 40.0, 0.1, 3403)}};
  const std::vector<CheckLine> lines = CheckSounds(made);
  EXPECT_FALSE(LineFor(lines, 137, "byte values"));  // 25 values
  EXPECT_TRUE(LineFor(lines, 141, "byte values"));   // 81 values
}

}  // namespace
}  // namespace soundgen
