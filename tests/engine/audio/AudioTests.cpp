/*
 * Tests the audio module against a recording device that stands in for the mixer, so no sound
 * output is needed. The fixture installs the device before a test and, after it, shuts the module
 * down and restores the shared volumes. The tests call the module's functions, then check both its
 * globals and what reached the device: opens, loads, plays, stops and volumes. They cover silent
 * mode, calls outside the module's lifetime, reloading, overlapping effects, music, muting, loops
 * and release.
 */
#include "engine/audio/Audio.h"

#include "tests/support/RecordingSoundDevice.h"

#include <gtest/gtest.h>

namespace {

using host::RecordingSoundDevice;
using host::SoundChannel;

// The audio module over a recording device; each test starts from a fresh module.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { host::UseSoundDevice(&device); }

    // The shutdown runs while the recording device is still installed and alive. The device is a
    // fixture member, so the global pointer to it must be cleared before the fixture is destroyed.
    // The volumes are globals that would otherwise carry a changed value, such as the 0.6 of the
    // music test, into the next test.
    void TearDown() override {
        AudioShutdown();
        host::UseSoundDevice(nullptr);
        g_SfxVolume = 1.0f;
        g_BgmVolume = 1.0f;
    }

    // The channel of the latest play.
    SoundChannel LastChannel() const { return device.plays.back().channel; }

    // Made anew for each test along with the fixture, so its counters and records start afresh.
    RecordingSoundDevice device;
};

// When the device cannot open, the module must go silent rather than fail: loads, plays and stops
// leave no trace on the device, yet the mute flag still follows its calls.
TEST_F(AudioTest, SilentStartMakesEveryCallANoOp) {
    device.openSucceeds = false;
    AudioInit();
    ASSERT_TRUE(g_AudioDisabled);
    EXPECT_EQ(g_AudioResult, kAudioInitFailed);

    AudioLoadStream("Hit", "data/sound/hit.wav");
    AudioPlaySound("Hit", 1.0f);
    AudioPlayBGM(AudioFindSound("Hit"));
    // -1 is the loop slot that means nothing was started.
    EXPECT_EQ(AudioPlayLoop("Hit", 1.0f), -1);
    AudioStopLoop(0);
    AudioStopAll();
    AudioSetMusicVolume(0.5f);
    AudioUpdate();
    AudioReleaseSounds();
    AudioMute();
    EXPECT_TRUE(g_AudioMuted);
    AudioUnmute();
    EXPECT_FALSE(g_AudioMuted);

    EXPECT_TRUE(device.sounds.empty());
    EXPECT_TRUE(device.plays.empty());
    EXPECT_TRUE(g_LoopingChannels.empty());
    // Zero calls show that the module itself holds back in silent mode, rather than relying on a
    // closed device to ignore it.
    EXPECT_EQ(device.stopAllCalls, 0);
    EXPECT_EQ(device.updateCalls, 0);

    // The silent mode lasts for the run: a second init does not try again.
    AudioInit();
    EXPECT_EQ(device.openCalls, 1);
    EXPECT_TRUE(g_AudioDisabled);
}

TEST_F(AudioTest, CallsBeforeInitAndAfterShutdownDoNothing) {
    AudioLoadStream("Hit", "hit.wav");
    AudioPlaySound("Hit", 1.0f);
    AudioMute();
    // Unlike in silent mode, muting before init does not even set the flag.
    EXPECT_FALSE(g_AudioMuted);
    EXPECT_EQ(device.openCalls, 0);

    AudioInit();
    AudioInit();
    // The second init found the module running and did not open the device again.
    EXPECT_EQ(device.openCalls, 1);
    EXPECT_EQ(device.channelCount, kAudioChannelCount);
    AudioLoadStream("Hit", "hit.wav");
    AudioPlayLoop("Hit", 1.0f);
    AudioShutdown();
    EXPECT_EQ(g_AudioSystem, nullptr);
    EXPECT_TRUE(g_SoundMap.empty());
    EXPECT_TRUE(g_LoopingChannels.empty());
    EXPECT_EQ(device.closeCalls, 1);

    AudioPlaySound("Hit", 1.0f);
    AudioShutdown();
    // The one play is the loop started before the shutdown; the later effect added none, and the
    // second shutdown closed nothing.
    EXPECT_EQ(device.plays.size(), 1u);
    EXPECT_EQ(device.closeCalls, 1);
}

// Loading under a name already in use must free the old sound, or it would stay loaded with no
// name leading to it.
TEST_F(AudioTest, NameLoadedTwiceReleasesTheFirstSoundAndKeepsOneEntry) {
    AudioInit();
    AudioLoadStream("BGM", "data/sound/BGM/old.mp3");
    const host::SoundId first = AudioFindSound("BGM");
    AudioLoadStream("BGM", "data/sound/BGM/bgmMenu.mp3");

    ASSERT_EQ(g_SoundMap.size(), 1u);
    ASSERT_EQ(device.sounds.size(), 2u);
    // Sound ids start at 1 and the records at 0, hence the - 1.
    EXPECT_TRUE(device.sounds[first - 1].released);
    EXPECT_FALSE(device.sounds[AudioFindSound("BGM") - 1].released);
    EXPECT_EQ(device.sounds[AudioFindSound("BGM") - 1].path, "data/sound/BGM/bgmMenu.mp3");
}

TEST_F(AudioTest, EffectsTakeAnyFreeChannelOnceAndOverlap) {
    AudioInit();
    AudioLoadStream("Shoot", "shoot.wav");
    AudioPlaySound("Shoot", 0.4f);
    AudioPlaySound("Shoot", 0.8f);

    ASSERT_EQ(device.plays.size(), 2u);
    // Different channels prove that the second shot did not cut off the first.
    EXPECT_NE(device.plays[0].channel.index, device.plays[1].channel.index);
    EXPECT_FALSE(device.plays[0].loop);
    EXPECT_FLOAT_EQ(device.plays[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(device.plays[1].volume, 0.8f);
    EXPECT_EQ(device.PlayingCount(), 2);

    // A name that was never loaded plays nothing.
    AudioPlaySound("Nowhere", 1.0f);
    EXPECT_EQ(device.plays.size(), 2u);
    // An unknown name is reported with the same result as a play that got no channel.
    EXPECT_EQ(g_AudioResult, kAudioNoChannel);
}

TEST_F(AudioTest, MusicLoopsOnItsKeptChannelAtTheMusicVolume) {
    AudioInit();
    AudioLoadStream("BGM", "bgm.mp3");
    g_BgmVolume = 0.6f;
    AudioPlayBGM(AudioFindSound("BGM"));

    const RecordingSoundDevice::PlayRecord* music = device.FindPlay(g_BgmChannel);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.6f);

    AudioSetMusicVolume(0.25f);
    // The new volume reaches the music already playing, without a restart.
    EXPECT_FLOAT_EQ(device.FindPlay(g_BgmChannel)->volume, 0.25f);

    // Stop-all reaches the music too.
    AudioStopAll();
    EXPECT_EQ(device.PlayingCount(), 0);
}

// Muting works through the master volume, so sounds already playing come back on unmute. Effects
// and loops started while muted run on unheard even afterwards, but music started while muted
// becomes audible.
TEST_F(AudioTest, MuteSilencesEverythingAndOnlyEffectsStartedWhileMutedStaySilent) {
    AudioInit();
    AudioLoadStream("BGM", "bgm.mp3");
    AudioLoadStream("Hit", "hit.wav");
    AudioPlaySound("Hit", 1.0f);
    const SoundChannel beforeMute = LastChannel();

    AudioMute();
    EXPECT_TRUE(g_AudioMuted);
    EXPECT_FLOAT_EQ(device.masterVolume, 0.0f);
    EXPECT_FALSE(device.IsHeard(beforeMute));

    AudioPlaySound("Hit", 1.0f);
    const SoundChannel whileMuted = LastChannel();
    AudioPlayBGM(AudioFindSound("BGM"));
    const int loopSlot = AudioPlayLoop("Hit", 1.0f);
    EXPECT_FALSE(device.IsHeard(g_BgmChannel));

    AudioUnmute();
    EXPECT_FALSE(g_AudioMuted);
    EXPECT_FLOAT_EQ(device.masterVolume, g_MasterVolume);
    EXPECT_TRUE(device.IsHeard(beforeMute));
    EXPECT_TRUE(device.IsHeard(g_BgmChannel));
    EXPECT_FALSE(device.IsHeard(whileMuted));
    EXPECT_FALSE(device.IsHeard(g_LoopingChannels[loopSlot]));
    // The effect was really started and still holds its channel; it is just not heard.
    EXPECT_TRUE(device.IsPlaying(whileMuted));

    // An effect started after the unmute is heard again, so the silence belongs to the single play
    // and not to the sound.
    AudioPlaySound("Hit", 1.0f);
    EXPECT_TRUE(device.IsHeard(LastChannel()));
}

// Slots are positions in g_LoopingChannels, so stopping one must not remove its entry: if slot 0
// were erased, slot 2 would no longer lead to the third loop.
TEST_F(AudioTest, LoopingEffectIsStoppedByItsSlot) {
    AudioInit();
    AudioLoadStream("Charge", "charge.wav");
    const int first = AudioPlayLoop("Charge", 0.5f);
    const int second = AudioPlayLoop("Charge", 0.5f);
    const int third = AudioPlayLoop("Charge", 0.5f);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    ASSERT_EQ(third, 2);
    const SoundChannel secondChannel = g_LoopingChannels[1];
    const SoundChannel thirdChannel = g_LoopingChannels[2];
    EXPECT_TRUE(device.FindPlay(thirdChannel)->loop);

    AudioStopLoop(first);
    EXPECT_EQ(device.PlayingCount(), 2);
    // The later slots still name their own channels after an earlier one stopped.
    AudioStopLoop(third);
    EXPECT_FALSE(device.IsPlaying(thirdChannel));
    EXPECT_TRUE(device.IsPlaying(secondChannel));

    // Slot 3 is one past the end and slot 0 is already stopped; both calls must change nothing.
    // Three loops started and two stopped leave one playing.
    AudioStopLoop(3);
    AudioStopLoop(first);
    EXPECT_EQ(g_LoopingChannels.size(), 3u);
    EXPECT_EQ(device.PlayingCount(), 1);
}

// Release frees the sounds but leaves the name map at two entries, so a later play still finds the
// name and must cope with a dead sound.
TEST_F(AudioTest, ReleasedSoundsKeepTheirNamesAndPlayNothing) {
    AudioInit();
    AudioLoadStream("Hit", "hit.wav");
    AudioLoadStream("Death", "death.wav");
    AudioReleaseSounds();

    EXPECT_EQ(g_SoundMap.size(), 2u);
    EXPECT_TRUE(device.sounds[0].released);
    EXPECT_TRUE(device.sounds[1].released);
    AudioPlaySound("Hit", 1.0f);
    EXPECT_TRUE(device.plays.empty());
}

}  // namespace
