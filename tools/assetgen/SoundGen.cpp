// Every generated sound: the interface sounds, the level's effects (WAV) and the two music
// loops (MP3, encoded by Debian's lame from a WAV in the work folder).
#include "tools/assetgen/AssetGen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/assetgen/Music.h"
#include "tools/assetgen/Synth.h"

namespace {

// Effects peak at -1 dBFS.
constexpr float kEffectPeak = 0.89f;

// Equal start and end pitch make AddVoice's sweep ratio 1, so the note holds one pitch. `decay` is
// a rate per second: at 45 the level falls to about 37% in 1/45 s, 0 holds it and a negative value
// makes it grow.
Voice Note(Wave wave, float hz, float seconds, float gain, float decay) {
    Voice v;
    v.wave = wave;
    v.startHz = v.endHz = hz;
    v.seconds = seconds;
    v.gain = gain;
    v.decay = decay;
    return v;
}

// AddVoice glides by equal ratios in equal times, so halfway the pitch is the geometric mean: 440
// to 196 Hz passes about 294 Hz, not 318.
Voice Sweep(Wave wave, float fromHz, float toHz, float seconds, float gain, float decay) {
    Voice v = Note(wave, fromHz, seconds, gain, decay);
    v.endHz = toHz;
    return v;
}

Track MouseOver() {
    Track t;
    AddVoice(t, Sweep(Wave::Sine, 1250, 1500, 0.07f, 0.6f, 45), 0);
    AddVoice(t, Sweep(Wave::Triangle, 2500, 3000, 0.05f, 0.15f, 60), 0);
    return t;
}

Track MouseDown() {
    Track t;
    AddNoise(t, 0, 0.015f, 0.3f, 6000, 200);
    AddVoice(t, Note(Wave::Triangle, 660, 0.08f, 0.5f, 30), 0);
    AddVoice(t, Note(Wave::Triangle, 990, 0.14f, 0.55f, 22), 0.06f);
    return t;
}

Track NewPlayerJoined() {
    Track t;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start 70 ms apart but last 0.45 s, so from the fourth start at 0.21 s all four
        // sound together.
        AddVoice(t, Note(Wave::Sine, notes[i], 0.45f, 0.45f, 7), i * 0.07f);
        AddVoice(t, Note(Wave::Sine, notes[i] * 2.0f, 0.3f, 0.12f, 12), i * 0.07f);
    }
    return t;
}

Track CountdownBeep() {
    Track t;
    AddVoice(t, Note(Wave::Square, 880, 0.18f, 0.45f, 9), 0);
    AddVoice(t, Note(Wave::Sine, 1760, 0.12f, 0.15f, 20), 0);
    return t;
}

Track CountdownTick() {
    Track t;
    AddNoise(t, 0, 0.01f, 0.4f, 8000, 300);
    AddVoice(t, Note(Wave::Sine, 1200, 0.08f, 0.6f, 40), 0);
    return t;
}

Track Go() {
    Track t;
    for (float hz : {1318.5f, 1760.0f, 2637.0f}) AddVoice(t, Note(Wave::Saw, hz, 0.55f, 0.3f, 4), 0);
    AddVoice(t, Note(Wave::Square, 659.25f, 0.5f, 0.3f, 5), 0);
    // Comes after the voices because the echo repeats just what the track already holds. Two
    // repeats 0.09 s apart lengthen it from 0.55 s to 0.73 s.
    AddEcho(t, 0.09f, 0.3f, 2);
    return t;
}

Track TimeOut() {
    Track t;
    Voice buzz = Sweep(Wave::Saw, 440, 196, 0.8f, 0.5f, 1.5f);
    buzz.tremoloHz = 14;
    buzz.tremoloDepth = 0.5f;
    AddVoice(t, buzz, 0);
    // Both pitches are half of the buzz's, so the glide ratio is the same and this voice stays an
    // octave below throughout.
    AddVoice(t, Sweep(Wave::Square, 220, 98, 0.8f, 0.3f, 1.5f), 0);
    LowPass(t, 3500);
    return t;
}

Track Victory() {
    Track t;
    const float run[] = {392.0f, 523.25f, 659.25f, 783.99f};
    for (int i = 0; i < 4; ++i) {
        Voice v = Note(Wave::Saw, run[i], 0.22f, 0.32f, 3);
        v.attack = 0.015f;
        AddVoice(t, v, i * 0.13f);
    }
    for (float hz : {523.25f, 659.25f, 783.99f, 1046.5f}) {
        Voice v = Note(Wave::Saw, hz, 1.3f, 0.22f, 1.8f);
        v.attack = 0.03f;
        v.vibratoHz = 5.5f;
        v.vibratoDepth = 0.006f;
        AddVoice(t, v, 0.52f);
    }
    AddNoise(t, 0.52f, 0.5f, 0.25f, 9000, 6);
    LowPass(t, 6000);
    AddEcho(t, 0.12f, 0.25f, 3);
    return t;
}

Track Charge() {
    Track t;
    // Negative decay swells the sound: after the attack the level grows by nearly e^(1.2 * 1.45),
    // about 5.7 times, until the short release. The mix may pass 1.0 here, since GenerateSounds
    // normalises it before saving.
    Voice whine = Sweep(Wave::Sine, 220, 1400, 1.5f, 0.5f, -1.2f);
    whine.attack = 0.05f;
    whine.tremoloHz = 18;
    whine.tremoloDepth = 0.35f;
    AddVoice(t, whine, 0);
    Voice body = Sweep(Wave::Saw, 110, 700, 1.5f, 0.18f, -1.0f);
    body.attack = 0.1f;
    AddVoice(t, body, 0);
    AddNoise(t, 0, 1.5f, 0.12f, 3000, -1.5f, 0.3f, 7);
    return t;
}

Track Shoot() {
    Track t;
    AddVoice(t, Sweep(Wave::Saw, 2200, 180, 0.45f, 0.6f, 6), 0);
    AddVoice(t, Sweep(Wave::Square, 1100, 90, 0.35f, 0.3f, 8), 0);
    AddNoise(t, 0, 0.12f, 0.35f, 7000, 25, 0.002f, 3);
    AddEcho(t, 0.07f, 0.3f, 3);
    return t;
}

Track Hit() {
    Track t;
    AddVoice(t, Sweep(Wave::Sine, 140, 45, 0.35f, 0.9f, 9), 0);
    AddNoise(t, 0, 0.2f, 0.6f, 2500, 20, 0.001f, 11);
    // Needs a different seed from the burst above, otherwise both would filter the same random
    // sequence instead of forming two independent layers.
    AddNoise(t, 0, 0.04f, 0.5f, 9000, 60, 0.001f, 12);
    return t;
}

Track Death() {
    Track t;
    Voice fall = Sweep(Wave::Square, 700, 70, 1.0f, 0.45f, 2);
    fall.vibratoHz = 22;
    fall.vibratoDepth = 0.04f;
    AddVoice(t, fall, 0);
    AddVoice(t, Sweep(Wave::Square, 705, 72, 1.0f, 0.3f, 2), 0.01f);
    AddNoise(t, 0, 0.9f, 0.35f, 1500, 3, 0.005f, 21);
    AddVoice(t, Sweep(Wave::Sine, 90, 40, 0.5f, 0.6f, 6), 0);
    LowPass(t, 5000);
    return t;
}

Track PowerUp() {
    Track t;
    const float notes[] = {659.25f, 830.61f, 987.77f, 1318.5f, 1661.2f};
    for (int i = 0; i < 5; ++i) {
        AddVoice(t, Note(Wave::Triangle, notes[i], 0.3f, 0.4f, 9), i * 0.05f);
        AddVoice(t, Note(Wave::Sine, notes[i] * 2.0f, 0.25f, 0.12f, 14), i * 0.05f + 0.01f);
    }
    AddEcho(t, 0.08f, 0.3f, 2);
    return t;
}

Track ShieldBreaker() {
    Track t;
    Voice rise = Sweep(Wave::Saw, 70, 320, 1.2f, 0.45f, -0.8f);
    rise.attack = 0.05f;
    rise.vibratoHz = 7;
    rise.vibratoDepth = 0.05f;
    AddVoice(t, rise, 0);
    // Zero decay holds the level after the attack, and the 0.6 tremolo moves it between 40% and
    // 100% nine times a second.
    Voice sub = Sweep(Wave::Sine, 45, 90, 1.2f, 0.5f, 0);
    sub.tremoloHz = 9;
    sub.tremoloDepth = 0.6f;
    AddVoice(t, sub, 0);
    AddNoise(t, 0, 1.2f, 0.2f, 1800, -1.6f, 0.4f, 31);
    LowPass(t, 4000);
    return t;
}

Track ShieldDown() {
    Track t;
    AddVoice(t, Sweep(Wave::Sine, 160, 60, 0.3f, 0.6f, 12), 0);
    AddNoise(t, 0, 0.5f, 0.5f, 11000, 9, 0.001f, 41);
    const float pings[] = {3150.0f, 2480.0f, 3720.0f, 2890.0f, 4200.0f};
    for (int i = 0; i < 5; ++i) AddVoice(t, Note(Wave::Sine, pings[i], 0.25f, 0.22f, 16), 0.02f + i * 0.045f);
    return t;
}

// Pairs an output path, relative to the run folder, with the function that builds its raw, not yet
// levelled mix.
struct EffectFile {
    const char* path;
    Track (*make)();
};

// A new effect needs a function and a row here, as GenerateSounds walks the whole table. Mind the
// two countdown names: the beep goes to the `3,2,1` file, the tick to the plain one.
const EffectFile kEffects[] = {
    {"data/sound/SFX/UI/sfx_mouseOver.wav", MouseOver},
    {"data/sound/SFX/UI/sfx_mouseDown.wav", MouseDown},
    {"data/sound/SFX/UI/sfx_newPlayerJoined.wav", NewPlayerJoined},
    {"data/sound/SFX/UI/sfx_3,2,1countdown.wav", CountdownBeep},
    {"data/sound/SFX/UI/sfx_countdown.wav", CountdownTick},
    {"data/sound/SFX/UI/sfx_go.wav", Go},
    {"data/sound/SFX/UI/sfx_timeout.wav", TimeOut},
    {"data/sound/SFX/UI/sfx_victory.wav", Victory},
    {"data/sound/SFX/Level/sfx_charge.wav", Charge},
    {"data/sound/SFX/Level/sfx_shoot.wav", Shoot},
    {"data/sound/SFX/Level/sfx_hit.wav", Hit},
    {"data/sound/SFX/Level/sfx_death.wav", Death},
    {"data/sound/SFX/Level/sfx_powerUp.wav", PowerUp},
    {"data/sound/SFX/Level/sfx_shieldBreaker.wav", ShieldBreaker},
    {"data/sound/SFX/Level/sfx_shieldDown.wav", ShieldDown},
};

// Writes the stereo loop as WAV into the work folder, then encodes it with lame.
bool EncodeMusic(const AssetGenContext& context, const StereoTrack& music, const std::string& name,
                 const std::string& relativePath) {
    const std::string wav = context.workDir + "/" + name + ".wav";
    // Left comes first because SaveWav interleaves channels in list order. It takes the frame
    // count from the first, so right must be at least as long.
    if (!SaveWav(wav, {&music.left, &music.right})) return false;
    const std::string mp3 = context.runDir + "/" + relativePath;
    std::error_code error;
    // The folder has to exist before lame opens its output. With the error code a filesystem error
    // does not throw here; it shows up as lame failing below.
    std::filesystem::create_directories(std::filesystem::path(mp3).parent_path(), error);
    const std::string command = "lame --quiet --noreplaygain -b 160 '" + wav + "' '" + mp3 + "'";
    // Non-zero covers both a shell that cannot find lame and an encode that lame gave up on.
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "assetgen: [%s] lame could not encode the music (is Debian's lame installed?)\n",
                     mp3.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool GenerateSounds(const AssetGenContext& context) {
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (const EffectFile& effect : kEffects) {
        Track track = effect.make();
        // Every effect is scaled to the same peak, so the gains in the functions above set the
        // balance between layers of one effect, not its loudness against the others.
        Normalise(track, kEffectPeak);
        // The save stands left of `&&` so that it still runs after an earlier failure; the other
        // way round, one bad file would skip the rest.
        ok = SaveWav(context.runDir + "/" + effect.path, {&track}) && ok;
    }
    ok = EncodeMusic(context, MakeMenuMusic(), "bgmMenu", "data/sound/BGM/bgmMenu.mp3") && ok;
    ok = EncodeMusic(context, MakeMatchMusic(), "bgmLevel", "data/sound/BGM/bgmLevel.mp3") && ok;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: sounds in %.1f s\n", seconds);
    return ok;
}
