// The recorded games replayed through the runner program, their every state line, a picture every 100
// ticks and the whole sound kept as hashes: a change that is not meant to change the game must leave
// them all as they are. After a change that is meant to, rewrite them with HOSHIKUZU_UPDATE_REPLAYS=1
// (see tests/replays/README.md) and say in the commit why they moved.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/game.h"
#include "platform/fnv_hash.h"
#include "platform/picture.h"
#include "tests/support/bot.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

struct Replay {
  const char* name;    // the test's name and the stem of its hash file
  const char* script;  // the input script, from the source tree
  uint32_t seed;       // the runner's --seed
  int64_t frames;      // the runner's --frames: the whole game the script plays
};

constexpr Replay kReplays[] = {
    {"EveryPhase", "bench/every_phase.txt", 1, 14000},
    {"WholeStage0", "tests/replays/whole_stage0.txt", 300, 11076},
    {"WholeStage1", "tests/replays/whole_stage1.txt", 301, 11689},
    {"WholeStage2", "tests/replays/whole_stage2.txt", 302, 11424},
    {"WholeStage3", "tests/replays/whole_stage3.txt", 303, 11031},
};

// Names the replay in test output, in place of its bytes.
void PrintTo(const Replay& replay, std::ostream* out) { *out << replay.name; }

constexpr int64_t kStateBlock = 1000;  // state lines are hashed in blocks of this many ticks
constexpr int64_t kShotEvery = 100;    // a picture is kept at every this many ticks

fs::path SourcePath(const std::string& relative) { return fs::path(HOSHIKUZU_SOURCE_DIR) / relative; }

// What a replay gave, as "kind at" → hash: "states 3000" covers ticks 3000 to 3999, "frame 3100" is the
// picture after tick 3100, "sound 0" the WAV file.
using Hashes = std::map<std::string, std::string>;

std::string Key(const char* kind, int64_t at) { return std::string(kind) + " " + std::to_string(at); }

Hashes ReadHashes(const fs::path& path) {
  Hashes hashes;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, at, hash;
    fields >> kind >> at >> hash;
    hashes[kind + " " + at] = hash;
  }
  return hashes;
}

void WriteHashes(const fs::path& path, const Replay& replay, const Hashes& hashes) {
  std::ofstream out(path);
  out << "# " << replay.script << " with seed " << replay.seed << " for " << replay.frames
      << " ticks: kind, tick, FNV-1a 64 of the state lines / the picture's pixels / the WAV file\n";
  for (const auto& [key, hash] : hashes) out << key << " " << hash << "\n";
}

class Replays : public testing::TestWithParam<Replay> {};

TEST_P(Replays, GiveTheRecordedStatesPicturesAndSound) {
  const Replay& replay = GetParam();
  ASSERT_GT(replay.frames, 0) << "the replay has no length";
  const fs::path dir = FreshFolderForThisTest();
  std::string args = "--quiet --seed " + std::to_string(replay.seed) + " --frames " + std::to_string(replay.frames) +
                     " --input '" + SourcePath(replay.script).string() + "' --state-every 1 --wav '" +
                     (dir / "sound.wav").string() + "'";
  for (int64_t tick = 0; tick < replay.frames; tick += kShotEvery) {
    args += " --shot " + std::to_string(tick) + ":'" + (dir / (std::to_string(tick) + ".png")).string() + "'";
  }
  const ProgramOutcome run = RunHeadless(args, dir);
  ASSERT_EQ(run.status, 0) << run.err;

  Hashes got;
  std::istringstream lines(run.out);
  int64_t tick = 0;
  FnvHash block;
  for (std::string line; std::getline(lines, line); ++tick) {
    block.Add(line.data(), line.size());
    if ((tick + 1) % kStateBlock == 0 || tick + 1 == replay.frames) {
      got[Key("states", tick / kStateBlock * kStateBlock)] = block.Hex();
      block = FnvHash();
    }
  }
  EXPECT_EQ(tick, replay.frames) << "a state line for every tick";
  for (int64_t at = 0; at < replay.frames; at += kShotEvery) {
    const std::string bytes = ReadAll(dir / (std::to_string(at) + ".png"));
    Picture picture;
    std::string error;
    const std::span png(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(DecodePicture(png, &picture, &error)) << "tick " << at << ": " << error;
    FnvHash pixels;
    pixels.Add(picture.pixels.data(), picture.pixels.size() * sizeof picture.pixels[0]);
    got[Key("frame", at)] = pixels.Hex();
  }
  const std::string wav = ReadAll(dir / "sound.wav");
  FnvHash sound;
  sound.Add(wav.data(), wav.size());
  got[Key("sound", 0)] = sound.Hex();

  const fs::path recorded = SourcePath(std::string("tests/replays/") + replay.name + ".hashes");
  if (std::getenv("HOSHIKUZU_UPDATE_REPLAYS") != nullptr) {
    WriteHashes(recorded, replay, got);
    GTEST_SKIP() << "rewrote " << recorded;
  }
  const Hashes want = ReadHashes(recorded);
  ASSERT_FALSE(want.empty()) << "no hashes recorded in " << recorded;
  int differences = 0;
  for (const auto& [key, hash] : want) {
    auto it = got.find(key);
    if (it != got.end() && it->second == hash) continue;
    if (++differences <= 10) ADD_FAILURE() << key << " differs from the recorded game (files in " << dir << ")";
  }
  EXPECT_EQ(got.size(), want.size()) << "the replay kept other ticks than the recorded one";
  EXPECT_EQ(differences, 0);
  // Over 100 MB of state lines and pictures: kept only when they are needed to find what moved.
  if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Recorded, Replays, testing::ValuesIn(kReplays),
                         [](const testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

// Writes a whole-stage script again: a bot's full game of one stage, every wave, the boss and the ending.
// Run only by hand, one stage a process as CTest runs tests (tests/replays/README.md); the scripts are the
// replays' fixed input.
class WholeStageScript : public testing::TestWithParam<int> {};

TEST_P(WholeStageScript, DISABLED_Write) {
  const int stage = GetParam();
  const Replay& replay = kReplays[1 + stage];
  Bot bot(replay.seed);
  PlayWholeStage(bot, stage);
  ASSERT_EQ(g_ClearPhase, 2) << "the bot did not reach the ending";
  std::ofstream(SourcePath(replay.script), std::ios::binary)
      << "# A bot's whole game of stage " << stage << " (seed " << replay.seed << ", " << bot.Now()
      << " ticks): every wave hunted with lives topped up, the boss brought down, the ending faded in.\n"
      << bot.script;
}

INSTANTIATE_TEST_SUITE_P(Stage, WholeStageScript, testing::Values(0, 1, 2, 3));

}  // namespace
