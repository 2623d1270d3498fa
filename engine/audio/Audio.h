#pragma once
// The audio module: every sound under a name, one looping music track, any number of one-shot
// effects and the match's looping effects, over the host sound device. Nothing else in the
// engine or the game talks to the device.
//
// Order over a run: AudioInit once at start-up; loads by name, plays, stops, mutes and unmutes;
// then AudioReleaseSounds and AudioShutdown, once, after the frame loop.
//
// When the device cannot be opened the module is silent for the whole run: every call below
// then does nothing. Calls with a name that was never loaded, or a channel whose play has
// ended, do nothing either.

#include "host/Sound.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Results kept in g_AudioResult.
constexpr int kAudioOk = 0;
constexpr int kAudioFileNotLoaded = 1;  // a sound file could not be opened
constexpr int kAudioNoChannel = 2;      // a play found no sound or no free channel
constexpr int kAudioInitFailed = 60;    // no output: the run is silent
// Mixing channels asked of the device.
constexpr int kAudioChannelCount = 64;

// --- AudioState: read (and some written) directly by the match and the options screen ---
extern host::SoundDevice* g_AudioSystem;  // the open device; null before AudioInit and after AudioShutdown
extern int g_AudioResult;                 // result of the last device call the module keeps
extern host::SoundChannel g_BgmChannel;   // the current music track's channel
extern bool g_AudioDisabled;              // silent run: set by AudioInit when no output opened, never cleared
extern bool g_AudioMuted;                 // the master volume is at 0 (window inactive)
extern float g_MasterVolume;              // the master volume that AudioUnmute restores
// Every loaded sound, one per name; names compare byte by byte, looked up without a copy.
extern std::map<std::string, host::SoundId, std::less<>> g_SoundMap;
extern std::vector<host::SoundChannel> g_LoopingChannels;  // looping effects, in start order

// Volumes that the game passes to plays: effects and music, 0..1, both 1 until the first
// splash screen copies them from the settings.
extern float g_SfxVolume;
extern float g_BgmVolume;

// Opens the device; a second call does nothing.
void AudioInit();
// Empties g_SoundMap (without releasing, the device frees what it holds) and
// g_LoopingChannels, and closes the device.
void AudioShutdown();
// Loads the file at `path` under `name`, releasing a sound already stored under that name.
// A file that cannot be loaded leaves an entry that plays nothing.
void AudioLoadStream(const std::string& name, const std::string& path);
// The sound stored under `name`, or host::kNoSound.
host::SoundId AudioFindSound(std::string_view name);
// Plays the sound as looping music, keeping its channel in g_BgmChannel, at g_BgmVolume.
// NOTE: music started while muted plays at its real volume under the master mute, so it is heard
// once the window is active again. A previous track is not stopped here (callers stop all first).
void AudioPlayBGM(host::SoundId sound);
// Plays the named sound once at `volume` (0 while muted: such an effect stays silent to its end).
void AudioPlaySound(std::string_view name, float volume);
// Plays the named sound looping at `volume` (0 while muted) and appends its channel to
// g_LoopingChannels. Returns its position there, the slot that AudioStopLoop takes; -1 when silent.
int AudioPlayLoop(std::string_view name, float volume);
// Stops the looping effect at `index` of g_LoopingChannels. The slot stays, emptied, so the
// positions recorded for later loops keep naming their own channels. Out of range: nothing.
void AudioStopLoop(unsigned index);
// Releases every loaded sound; the names stay in g_SoundMap, playing nothing.
void AudioReleaseSounds();
// Silences every channel, music included, through the master volume, and makes later effect
// plays start at 0. Runs in the silent mode too (without effect).
void AudioMute();
// Restores the master volume to g_MasterVolume.
void AudioUnmute();
// Stops every channel, the music included.
void AudioStopAll();
// Sets the music channel's volume (the match and the options screen pass g_BgmVolume every frame).
void AudioSetMusicVolume(float volume);
// Per-frame update of the device.
void AudioUpdate();
