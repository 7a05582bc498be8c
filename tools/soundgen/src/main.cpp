// Regenerates every sound of the game into a folder and prints the level and ear checks that vouch for them.
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "catalogue.h"
#include "checks.h"
#include "report.h"

using namespace soundgen;

namespace {

constexpr double kWorstMixLimit = 0.891;  // share of full scale the worst pile-up may reach: 1 dB under it

bool PrintLine(const SoundEntry& entry, const LevelReport& r) {
  std::printf("%4d %-17s %7ld %6.3f %7.1f %7.1f %6ld", entry.id, entry.file, entry.samples, r.peak, r.peakDb, r.rmsDb,
              r.clipped);
  bool ok = r.clipped == 0;
  if (entry.loops) {
    std::printf("   %3d <= %3d %s", r.loopJump, r.largestStep, r.loopJump <= r.largestStep ? "ok" : "SEAM");
    ok = ok && r.loopJump <= r.largestStep;
  }
  std::printf("\n");
  return ok;
}

bool PrintWorstMix(const char* sounds, double peak) {
  std::printf("worst-case mix (%s): peak %.3f of full scale %s\n", sounds, peak,
              peak <= kWorstMixLimit ? "ok" : "TOO LOUD");
  return peak <= kWorstMixLimit;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "res";
  try {
    std::map<int, Bytes> made;
    bool ok = true;
    std::printf("  id file              samples   peak  peakdB   rmsdB clipped  loop jump <= largest step\n");
    for (const SoundEntry& entry : Catalogue()) {
      Bytes samples = MakeSound(entry);
      WriteFile(folder + "/" + entry.file, WaveFileBytes(samples));
      ok = PrintLine(entry, MeasureLevels(samples)) && ok;
      made[entry.id] = std::move(samples);
    }
    // The loudest pile-ups of play: the ship rams an enemy while firing, over the stage music and its bed;
    // and its volley destroys the boss, over the boss music and the same bed.
    const double stageWorst = WorstCaseMixPeak(made[135], made[136], {&made[137], &made[141], &made[139], &made[140]});
    const double bossWorst = WorstCaseMixPeak(made[146], made[136], {&made[137], &made[150], &made[149]});
    ok = PrintWorstMix("stage + layer + shot + destroy + hit1 + hit2", stageWorst) && ok;
    ok = PrintWorstMix("boss + layer + shot + boss_hit + last_break", bossWorst) && ok;
    std::printf("by ear:\n");
    for (const CheckLine& line : CheckSounds(made)) {
      std::printf("%s %s\n", line.text.c_str(), line.ok ? "ok" : "MISSED");
      ok = ok && line.ok;
    }
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 2;
  }
}
