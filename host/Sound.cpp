/*
 * Plays sounds through SDL_mixer, behind an interface that lets another device be installed in its
 * place. Open starts the audio subsystem, the decoder and the output in that order; Load then
 * turns files into numbered chunks, and Play puts a chunk on a free channel. A play is named by
 * its channel and a serial, and later calls on that handle are dropped once another play has taken
 * the channel. Close frees the chunks and shuts down what Open started.
 */
#include "host/Sound.h"

#include "host/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace host {

namespace {

// Rounds to the nearest mixer step: with a maximum of 128, 0.4 gives 51.2 + 0.5, cut to 51.
int ToMixerVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    return static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f);
}

// The SDL_mixer device. Music is a looping sound on a channel like any other, so the master
// volume and StopAll reach it too.
class MixerSoundDevice final : public SoundDevice {
public:
    bool Open(int channelCount) override {
        // A second Open succeeds without looking at the channel count, so the first count stays
        // until Close.
        if (open_) return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::printf("SOUND: no audio subsystem (%s); running silent\n", SDL_GetError());
            return false;
        }
        // A missing MP3 decoder is reported but does not fail Open, so WAV files can still play.
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
            std::printf("SOUND: no MP3 decoder (%s)\n", Mix_GetError());
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            std::printf("SOUND: no output device (%s); running silent\n", Mix_GetError());
            // Undoes the earlier steps, so a failed Open leaves nothing running and can be tried
            // again.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        const int allocated = Mix_AllocateChannels(channelCount);
        // Sized by the channels the mixer granted, not those asked for. 0 means no play yet, as
        // real serials start at 1.
        serials_.assign(static_cast<size_t>(std::max(allocated, 0)), 0);
        Mix_MasterVolume(MIX_MAX_VOLUME);
        open_ = true;
        return true;
    }

    void Close() override {
        if (!open_) return;
        // Halting first means no channel is still using a chunk when it is freed.
        Mix_HaltChannel(-1);
        for (Mix_Chunk*& chunk : chunks_) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
        chunks_.clear();
        serials_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }

    bool IsOpen() const override { return open_; }

    SoundId Load(const std::string& path) override {
        if (!open_) return kNoSound;
        Mix_Chunk* chunk = Mix_LoadWAV(ResolvePath(path).c_str());
        if (chunk == nullptr) {
            std::printf("SOUND: [%s] cannot be loaded (%s)\n", path.c_str(), Mix_GetError());
            return kNoSound;
        }
        // Ids are never reused, so a released id stays dead.
        chunks_.push_back(chunk);
        // The id is the position plus one: the first sound gets 1, which leaves 0 for kNoSound.
        return static_cast<SoundId>(chunks_.size());
    }

    // Empties the slot instead of erasing it, because erasing would shift the later chunks away
    // from their ids.
    void Release(SoundId sound) override {
        Mix_Chunk** slot = FindChunkSlot(sound);
        if (slot == nullptr) return;
        Mix_FreeChunk(*slot);  // halts any channel still playing it
        *slot = nullptr;
    }

    SoundChannel Play(SoundId sound, bool loop, float volume) override {
        Mix_Chunk** slot = FindChunkSlot(sound);
        if (slot == nullptr) return {};
        // Pick the channel first so its volume is set before the mixer thread hears it.
        const int index = Mix_GroupAvailable(-1);
        if (index < 0 || index >= static_cast<int>(serials_.size())) return {};
        Mix_Volume(index, ToMixerVolume(volume));
        if (Mix_PlayChannel(index, *slot, loop ? -1 : 0) < 0) return {};
        // Outdates older handles to this channel: if play 1 and later play 5 used channel 0, the
        // handle {0, 1} no longer matches serial 5.
        serials_[index] = ++playCount_;
        return {index, playCount_};
    }

    void SetChannelVolume(const SoundChannel& channel, float volume) override {
        if (!IsCurrent(channel)) return;
        Mix_Volume(channel.index, ToMixerVolume(volume));
    }

    void Stop(const SoundChannel& channel) override {
        if (!IsCurrent(channel)) return;
        Mix_HaltChannel(channel.index);
    }

    bool IsPlaying(const SoundChannel& channel) const override {
        // The serial still matches after a sound has run out, until the channel is reused, so the
        // mixer must be asked as well.
        return IsCurrent(channel) && Mix_Playing(channel.index) != 0;
    }

    void SetMasterVolume(float volume) override {
        if (!open_) return;
        Mix_MasterVolume(ToMixerVolume(volume));
    }

    void StopAll() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
    }

    void Update() override {}

private:
    Mix_Chunk** FindChunkSlot(SoundId sound) {
        // Ruling out kNoSound also keeps sound - 1 from wrapping around.
        if (!open_ || sound == kNoSound || sound > chunks_.size()) return nullptr;
        Mix_Chunk** slot = &chunks_[sound - 1];
        return *slot != nullptr ? slot : nullptr;
    }

    bool IsCurrent(const SoundChannel& channel) const {
        return open_ && channel.index >= 0 && channel.index < static_cast<int>(serials_.size()) &&
               serials_[channel.index] == channel.serial;
    }

    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;  // index = SoundId - 1; null once released
    std::vector<uint32_t> serials_;   // per channel: the serial of its latest play
    // Close does not reset this, so handles kept from before a reopen do not match new plays.
    uint32_t playCount_ = 0;
};

MixerSoundDevice g_mixerDevice;
SoundDevice* g_installedDevice = nullptr;

}  // namespace

SoundDevice& GetSoundDevice() {
    return g_installedDevice != nullptr ? *g_installedDevice : g_mixerDevice;
}

void UseSoundDevice(SoundDevice* device) { g_installedDevice = device; }

}  // namespace host
