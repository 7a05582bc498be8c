// The reader of the built-in WAVE sounds and the numbered sound slots the game plays them through.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio.h"

// ---- WAVE reader ----

// The current sound data: the last WAVE resource read.
struct SoundData {
  WaveFormat format;   // from the "fmt " chunk; cbSize always 0
  uint32_t byteCount;  // sample bytes, from the "data" chunk's size
  uint8_t* samples;    // a copy of the sample bytes (at least 1 byte); not owned by this record
};

extern SoundData* g_SoundData;  // null until the first successful read

// Reads WAVE resource id into g_SoundData. 1 on success, 0 after a message box.
int LoadWaveResource(int id);
// Frees every sample block the reader made and the current record (at engine shutdown).
void FreeSoundData();
// The bytes of every sample block the reader has made and not yet freed.
size_t SoundSampleBytes();

// ---- Sound slots ----

// The slots of a stage, by what each plays. On the title only slot 0 is set up, with the title music.
enum SoundSlot : int {
  kSlotMusic,        // the stage music
  kSlotLayer,        // the wind bed under it
  kSlotShot,         // a volley of the ship
  kSlotCue,          // every 1000 frames of the stage clock
  kSlotShipHit,      // the ship hit: its cry...
  kSlotShipCrash,    // ...and its crash, together
  kSlotDestroy,      // an enemy destroyed
  kSlotBeam,         // a beam enemy starts its beam
  kSlotSpiral,       // a spiral enemy starts its rings
  kSlotMissile,      // a missile launched
  kSlotMissileDown,  // a missile shot down
  kSlotBossMusic,    // from the boss's arrival to its fall
  kSlotSalvo,        // the boss starts a salvo
  kSlotBreak,        // the boss broken, bouts 1 to 5
  kSlotLastBreak,    // the boss broken the sixth time
  kSlotBossHit,      // a shot hits the boss
  kSlotGameOver,     // the game-over phrase
  kSlotEnding,       // the ending music
  kSoundSlots
};

struct SlotSound {
  int resource;       // the WAVE resource the stage set-up loads into the slot
  bool loops;         // replays forever once started (the title music in slot 0 loops too)
  bool startsAtOnce;  // plays as soon as the stage is set up
};

extern const SlotSound g_SlotSounds[kSoundSlots];
constexpr int kTitleMusic = 134;  // the WAVE resource of the title's slot 0

extern AudioEngine* g_XAudio2;                   // the mixer; null when it could not start
extern AudioOutput* g_MasteringVoice;            // the sound output the mixer feeds
extern AudioVoice* g_Voices[kSoundSlots];        // one voice per slot, once set up
extern AudioBuffer g_VoiceBuffers[kSoundSlots];  // the whole-sound buffer each slot replays
extern int32_t g_SoundSlotCount;                 // slots from 0 that hold a voice

// 0 on success, 1 on failure (after a message box).
int StartSoundEngine();
void StopSoundEngine();
// (Re)creates slot from the current sound data: stopped, at the start, its buffer queued.
void ResetSoundSlot(int slot);
// Plays slot from its start (a slot that is playing starts again).
void PlaySoundSlot(int slot);
// Stops slot and queues its buffer from the start again, silent until played.
void RewindSoundSlot(int slot);
// Rewinds slot and plays it: the sound from its start, also when it was still playing or had played out.
void RestartSoundSlot(int slot);

// Tools watch the slot operations ("reset", "play", "rewind") through this hook; null by default.
extern void (*g_SoundSlotObserver)(const char* operation, int slot);
