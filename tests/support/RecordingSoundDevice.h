#pragma once
// A sound device that plays nothing and records what it was asked, for tests of the audio
// module and of the game code above it. It keeps the same rules as the real device: a closed
// device ignores every call, plays take the first free channel, stale handles do nothing.

#include "host/Sound.h"

#include <string>
#include <vector>

namespace host {

class RecordingSoundDevice final : public SoundDevice {
public:
    // One loaded sound file.
    struct LoadedSound {
        std::string path;
        bool released = false;
    };
    // One play, in the order the plays were started.
    struct PlayRecord {
        SoundId sound = kNoSound;
        SoundChannel channel;
        bool loop = false;
        float volume = 0.0f;  // the channel's volume now
        bool playing = false;
    };

    bool openSucceeds = true;  // false: Open fails, as on a machine without an output device
    int openCalls = 0;
    int closeCalls = 0;
    int stopAllCalls = 0;
    int updateCalls = 0;
    int channelCount = 0;
    float masterVolume = 1.0f;
    std::vector<LoadedSound> sounds;  // index = SoundId - 1
    std::vector<PlayRecord> plays;

    bool Open(int channels) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    SoundId Load(const std::string& path) override;
    void Release(SoundId sound) override;
    SoundChannel Play(SoundId sound, bool loop, float volume) override;
    void SetChannelVolume(const SoundChannel& channel, float volume) override;
    void Stop(const SoundChannel& channel) override;
    bool IsPlaying(const SoundChannel& channel) const override;
    void SetMasterVolume(float volume) override;
    void StopAll() override;
    void Update() override;

    // Ends a one-shot play as the mixer would when its sound runs out.
    void FinishPlay(const SoundChannel& channel);
    // The play that the handle names, or null.
    const PlayRecord* FindPlay(const SoundChannel& channel) const;
    // True while the play sounds at a volume above 0 through the master volume.
    bool IsHeard(const SoundChannel& channel) const;
    // How many plays are sounding now.
    int PlayingCount() const;

private:
    PlayRecord* FindCurrentPlay(const SoundChannel& channel);

    bool open_ = false;
    uint32_t playCount_ = 0;
};

}  // namespace host
