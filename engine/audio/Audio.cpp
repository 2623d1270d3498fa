/*
 * Routes named sounds to one host device through module-wide state. Loading stores a sound id per
 * name; effect and loop plays look that id up and hand it to StartPlay, which records the outcome
 * in g_AudioResult. Plays, stops, releases and updates pass only when IsAudible holds, while
 * loading, muting and unmuting need just a non-null device pointer, so AudioInit has to come
 * first.
 */
#include "engine/audio/Audio.h"

host::SoundDevice* g_AudioSystem = nullptr;
int g_AudioResult = kAudioOk;
host::SoundChannel g_BgmChannel;
bool g_AudioDisabled = false;
bool g_AudioMuted = false;
float g_MasterVolume = 1.0f;
std::map<std::string, host::SoundId, std::less<>> g_SoundMap;
std::vector<host::SoundChannel> g_LoopingChannels;

float g_SfxVolume = 1.0f;
float g_BgmVolume = 1.0f;

namespace {

// True when plays and stops may reach the device: it is open and the run is not silent.
bool IsAudible() { return g_AudioSystem != nullptr && !g_AudioDisabled; }

// Plays a sound and keeps the result; the channel is invalid when nothing started.
host::SoundChannel StartPlay(host::SoundId sound, bool loop, float volume) {
    // Callers check IsAudible first, because the device pointer is used here unchecked.
    const host::SoundChannel channel = g_AudioSystem->Play(sound, loop, volume);
    g_AudioResult = host::IsValid(channel) ? kAudioOk : kAudioNoChannel;
    return channel;
}

}  // namespace

void AudioInit() {
    if (g_AudioSystem != nullptr) return;
    // The pointer is set before opening and stays set on failure, so a second AudioInit still
    // returns early and g_AudioDisabled alone marks the silent run.
    g_AudioSystem = &host::GetSoundDevice();
    // Every failure to open means a silent run, not only the one the device calls "no output".
    const bool opened = g_AudioSystem->Open(kAudioChannelCount);
    g_AudioResult = opened ? kAudioOk : kAudioInitFailed;
    g_MasterVolume = 1.0f;
    g_AudioDisabled = !opened;
    g_AudioMuted = false;
}

void AudioShutdown() {
    if (g_AudioSystem == nullptr) return;
    // The stored ids and channels belong to the device about to close, so all are forgotten with
    // it.
    g_SoundMap.clear();
    g_LoopingChannels.clear();
    g_BgmChannel = {};
    g_AudioSystem->Close();
    g_AudioSystem = nullptr;
}

void AudioLoadStream(const std::string& name, const std::string& path) {
    if (g_AudioSystem == nullptr) return;
    const auto existing = g_SoundMap.find(name);
    if (existing != g_SoundMap.end()) {
        g_AudioSystem->Release(existing->second);
        // emplace keeps an existing entry, so without this erase the name would go on holding the
        // released id.
        g_SoundMap.erase(existing);
    }
    const host::SoundId sound = g_AudioSystem->Load(path);
    g_AudioResult = sound != host::kNoSound ? kAudioOk : kAudioFileNotLoaded;
    g_SoundMap.emplace(name, sound);
}

host::SoundId AudioFindSound(std::string_view name) {
    const auto found = g_SoundMap.find(name);
    return found != g_SoundMap.end() ? found->second : host::kNoSound;
}

void AudioPlayBGM(host::SoundId sound) {
    if (!IsAudible()) return;
    g_BgmChannel = StartPlay(sound, true, g_BgmVolume);
}

void AudioPlaySound(std::string_view name, float volume) {
    if (!IsAudible()) return;
    StartPlay(AudioFindSound(name), false, g_AudioMuted ? 0.0f : volume);
}

int AudioPlayLoop(std::string_view name, float volume) {
    if (!IsAudible()) return -1;
    // A failed play still takes a slot (an empty one), so the caller's slot stays meaningful.
    g_LoopingChannels.push_back(StartPlay(AudioFindSound(name), true, g_AudioMuted ? 0.0f : volume));
    // The first loop gets 0 and the second 1; stopping 0 leaves the second at 1.
    return static_cast<int>(g_LoopingChannels.size()) - 1;
}

void AudioStopLoop(unsigned index) {
    if (!IsAudible() || index >= g_LoopingChannels.size()) return;
    g_AudioSystem->Stop(g_LoopingChannels[index]);
    g_AudioResult = kAudioOk;
    g_LoopingChannels[index] = {};
}

void AudioReleaseSounds() {
    if (!IsAudible()) return;
    for (auto& entry : g_SoundMap) {
        g_AudioSystem->Release(entry.second);
        // Overwriting the id keeps a later play or reload by this name from using a released
        // sound.
        entry.second = host::kNoSound;
    }
}

void AudioMute() {
    if (g_AudioSystem == nullptr) return;
    g_AudioMuted = true;
    g_AudioSystem->SetMasterVolume(0.0f);
}

void AudioUnmute() {
    if (g_AudioSystem == nullptr) return;
    g_AudioMuted = false;
    g_AudioSystem->SetMasterVolume(g_MasterVolume);
}

void AudioStopAll() {
    if (!IsAudible()) return;
    g_AudioSystem->StopAll();
    g_AudioResult = kAudioOk;
}

void AudioSetMusicVolume(float volume) {
    if (!IsAudible()) return;
    // g_BgmVolume is left alone, so the next AudioPlayBGM starts at that value, not at this one.
    g_AudioSystem->SetChannelVolume(g_BgmChannel, volume);
}

void AudioUpdate() {
    if (!IsAudible()) return;
    g_AudioSystem->Update();
    g_AudioResult = kAudioOk;
}
