/*
 * Imitates a sound mixer with two lists, one of loaded sounds and one of plays. Load hands out
 * ids, Play turns an id into a channel handle, and later calls find the play again by that handle.
 * Nothing here removes list entries, so ended plays and released sounds can still be inspected. A
 * serial number tells apart successive plays on one channel, so an old handle cannot change a
 * newer play.
 */
#include "tests/support/RecordingSoundDevice.h"

#include <algorithm>

namespace host {

bool RecordingSoundDevice::Open(int channels) {
    ++openCalls;
    // Opening an open device succeeds but keeps the existing channel count and master volume.
    if (open_) return true;
    if (!openSucceeds) return false;
    open_ = true;
    channelCount = channels;
    masterVolume = 1.0f;
    return true;
}

void RecordingSoundDevice::Close() {
    ++closeCalls;
    if (!open_) return;
    for (PlayRecord& play : plays) play.playing = false;
    // Ids handed out before the close stay unusable after a reopen.
    for (LoadedSound& sound : sounds) sound.released = true;
    open_ = false;
}

SoundId RecordingSoundDevice::Load(const std::string& path) {
    if (!open_) return kNoSound;
    sounds.push_back({path, false});
    // The size after the push is the id: the first sound gets 1 and sits at index 0.
    return static_cast<SoundId>(sounds.size());
}

void RecordingSoundDevice::Release(SoundId sound) {
    if (!open_ || sound == kNoSound || sound > sounds.size()) return;
    LoadedSound& loaded = sounds[sound - 1];
    if (loaded.released) return;
    loaded.released = true;
    // Ending the plays of a released sound also frees their channels for Play.
    for (PlayRecord& play : plays) {
        if (play.sound == sound) play.playing = false;
    }
}

SoundChannel RecordingSoundDevice::Play(SoundId sound, bool loop, float volume) {
    if (!open_ || sound == kNoSound || sound > sounds.size() || sounds[sound - 1].released) return {};
    // Channel use is worked out afresh from the plays: with four channels and plays sounding on 0
    // and 2, the new one gets 1. When none is free, the default handle is returned and nothing is
    // recorded.
    std::vector<bool> busy(static_cast<size_t>(channelCount), false);
    for (const PlayRecord& play : plays) {
        if (play.playing) busy[play.channel.index] = true;
    }
    const auto freeChannel = std::find(busy.begin(), busy.end(), false);
    if (freeChannel == busy.end()) return {};
    // The counter is not reset by Close or Open, so handles from before a reopen do not match
    // later plays.
    const SoundChannel channel{static_cast<int>(freeChannel - busy.begin()), ++playCount_};
    plays.push_back({sound, channel, loop, std::clamp(volume, 0.0f, 1.0f), true});
    return channel;
}

void RecordingSoundDevice::SetChannelVolume(const SoundChannel& channel, float volume) {
    if (PlayRecord* play = FindCurrentPlay(channel)) play->volume = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingSoundDevice::Stop(const SoundChannel& channel) {
    if (PlayRecord* play = FindCurrentPlay(channel)) play->playing = false;
}

bool RecordingSoundDevice::IsPlaying(const SoundChannel& channel) const {
    const PlayRecord* play = FindPlay(channel);
    return open_ && play != nullptr && play->playing;
}

void RecordingSoundDevice::SetMasterVolume(float volume) {
    if (open_) masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingSoundDevice::StopAll() {
    ++stopAllCalls;
    if (!open_) return;
    for (PlayRecord& play : plays) play.playing = false;
}

void RecordingSoundDevice::Update() { ++updateCalls; }

void RecordingSoundDevice::FinishPlay(const SoundChannel& channel) {
    if (PlayRecord* play = FindCurrentPlay(channel)) play->playing = false;
}

// Ended plays are found too, even on a closed device; callers check `playing` and `open_`
// themselves.
const RecordingSoundDevice::PlayRecord* RecordingSoundDevice::FindPlay(const SoundChannel& channel) const {
    for (const PlayRecord& play : plays) {
        if (IsValid(channel) && play.channel.index == channel.index && play.channel.serial == channel.serial) {
            return &play;
        }
    }
    return nullptr;
}

bool RecordingSoundDevice::IsHeard(const SoundChannel& channel) const {
    const PlayRecord* play = FindPlay(channel);
    // IsPlaying is false for an unknown handle, so `play` is not null when its volume is read.
    return IsPlaying(channel) && play->volume * masterVolume > 0.0f;
}

int RecordingSoundDevice::PlayingCount() const {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const PlayRecord& p) { return p.playing; }));
}

// Returning null while closed is what makes the volume, stop and finish calls do nothing then. The
// cast is valid because `plays` is not const in this non-const method.
RecordingSoundDevice::PlayRecord* RecordingSoundDevice::FindCurrentPlay(const SoundChannel& channel) {
    if (!open_) return nullptr;
    return const_cast<PlayRecord*>(FindPlay(channel));
}

}  // namespace host
