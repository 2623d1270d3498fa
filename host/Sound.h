#pragma once
// The sound device: one mixer with a fixed number of channels, sounds loaded whole from WAV or
// MP3 files, each play on any free channel (once or looping) at its own volume, and a master
// volume over every channel. The game reaches it only through the audio module (engine/audio).
//
// A device that failed to open, or a device that is closed, turns every call into a no-op:
// loads give no sound, plays give no channel. Calls with a sound that was never loaded (or was
// released) or with a channel whose play has since ended or been replaced do nothing.

#include <cstdint>
#include <string>

namespace host {

// A loaded sound; 0 is "no sound".
using SoundId = uint32_t;
constexpr SoundId kNoSound = 0;

// One play on one mixer channel. `serial` tells this play apart from later plays on the same
// channel, so a kept handle never reaches a sound that someone else started there.
struct SoundChannel {
    int index = -1;       // mixer channel; -1 is "no channel"
    uint32_t serial = 0;  // the device's count of plays when this one started
};

inline bool IsValid(const SoundChannel& channel) { return channel.index >= 0; }

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Opens the output with `channelCount` mixing channels. False when no output can be opened;
    // the device then stays closed.
    virtual bool Open(int channelCount) = 0;
    // Stops every channel, frees every sound still loaded and closes the output.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Loads a whole sound file (path through host::ResolvePath). kNoSound when it cannot be read.
    virtual SoundId Load(const std::string& path) = 0;
    virtual void Release(SoundId sound) = 0;

    // Starts the sound on a free channel, once or looping, at `volume` (clamped to 0..1).
    // No channel when the sound is missing or every channel is busy.
    virtual SoundChannel Play(SoundId sound, bool loop, float volume) = 0;
    virtual void SetChannelVolume(const SoundChannel& channel, float volume) = 0;
    virtual void Stop(const SoundChannel& channel) = 0;
    // True while the play that the handle names is still sounding.
    virtual bool IsPlaying(const SoundChannel& channel) const = 0;

    // The factor applied to every channel at mixing (clamped to 0..1); it starts at 1 when opened.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void StopAll() = 0;
    // Per-frame housekeeping; the mixer runs on its own thread, so there is little to do.
    virtual void Update() = 0;
};

// The device that the audio module opens: the one installed by UseSoundDevice, else the
// SDL_mixer device of the process.
SoundDevice& GetSoundDevice();

// Installs a device in place of the SDL_mixer one (tests install a recording device); null
// puts the SDL_mixer device back. The caller keeps ownership.
void UseSoundDevice(SoundDevice* device);

}  // namespace host
