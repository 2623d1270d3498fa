/*
 * Drives the shared sound device through SDL, first with the dummy driver and then with a driver
 * name that does not exist. The first test follows sounds from Load through Play to their end,
 * including what a handle may do once its channel has been reused. The second checks that a device
 * that failed to open takes the same calls without effect. Each test closes the device, so that
 * the next can open it under its own driver.
 */
#include "host/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using host::kNoSound;
using host::SoundChannel;
using host::SoundDevice;
using host::SoundId;

const char* const kWavPath = OSTRAVEL_TEST_DIR "/host/SoundTone.wav";  // 0.25 s
const char* const kMp3Path = OSTRAVEL_TEST_DIR "/host/SoundTone.mp3";  // 0.25 s

// Waits (the dummy driver mixes in real time) until the play ends, at most `seconds`.
bool WaitUntilStopped(const SoundDevice& device, const SoundChannel& channel, double seconds) {
    // The steady clock keeps the time limit right even if the system time is changed during the
    // wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (device.IsPlaying(channel)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(SoundDevice, MixerPlaysWavAndMp3OnceAndLoopsMusic) {
    // SDL reads this variable when it starts audio, so it has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundDevice& device = host::GetSoundDevice();
    ASSERT_TRUE(device.Open(64));

    const SoundId wav = device.Load(kWavPath);
    const SoundId mp3 = device.Load(kMp3Path);
    ASSERT_NE(wav, kNoSound);
    ASSERT_NE(mp3, kNoSound);
    EXPECT_EQ(device.Load("no/such/file.wav"), kNoSound);

    // The same loaded sound plays twice at once, looping here and as a one-shot below, each on its
    // own channel.
    const SoundChannel music = device.Play(mp3, true, 0.5f);
    const SoundChannel effect = device.Play(wav, false, 1.0f);
    const SoundChannel mp3Effect = device.Play(mp3, false, 1.0f);
    ASSERT_TRUE(host::IsValid(music));
    ASSERT_TRUE(host::IsValid(effect));
    ASSERT_TRUE(host::IsValid(mp3Effect));
    EXPECT_NE(music.index, effect.index);
    EXPECT_TRUE(device.IsPlaying(effect));

    // Both one-shots end after their 0.25 s; the music loops on past its length.
    EXPECT_TRUE(WaitUntilStopped(device, effect, 3.0));
    EXPECT_TRUE(WaitUntilStopped(device, mp3Effect, 3.0));
    EXPECT_TRUE(device.IsPlaying(music));

    // The effect's channel is free again; a later play there is not reached by the old handle.
    const SoundChannel next = device.Play(wav, true, 1.0f);
    // The new play loops, so if it is found stopped below, the old handle did that and not the end
    // of the sound.
    ASSERT_TRUE(host::IsValid(next));
    device.Stop(effect);
    device.SetChannelVolume(effect, 0.0f);
    EXPECT_TRUE(device.IsPlaying(next));

    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(next));

    device.Release(wav);
    // The id is dead after Release, so playing it gives an invalid channel.
    EXPECT_FALSE(host::IsValid(device.Play(wav, false, 1.0f)));
    device.Close();
    EXPECT_FALSE(device.IsOpen());
}

TEST(SoundDevice, MixerWithoutOutputIgnoresEveryCall) {
    // No driver has this name, so Open fails as it would on a machine without sound output.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundDevice& device = host::GetSoundDevice();
    EXPECT_FALSE(device.Open(64));
    EXPECT_FALSE(device.IsOpen());

    const SoundId sound = device.Load(kWavPath);
    EXPECT_EQ(sound, kNoSound);
    const SoundChannel channel = device.Play(sound, false, 1.0f);
    EXPECT_FALSE(host::IsValid(channel));
    device.SetChannelVolume(channel, 1.0f);
    device.Stop(channel);
    device.SetMasterVolume(0.0f);
    device.StopAll();
    device.Update();
    // Load gave no id in this test, so 1 stands for an id that the device does not know.
    device.Release(1);
    device.Close();
    EXPECT_FALSE(device.IsPlaying(channel));
}

}  // namespace
