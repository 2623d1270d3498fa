#pragma once
// Sound synthesis for the generated effects and music: oscillators with pitch sweeps, noise,
// envelopes and simple filters over float sample buffers at 44.1 kHz.

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw };

// One channel of samples, nominally -1..1.
struct Track {
    std::vector<float> samples;

    explicit Track(float seconds = 0.0f) : samples(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}
    float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

// A note: pitch glides exponentially from `startHz` to `endHz`; attack then exponential decay to
// the end, with a short release so it never ends on a click.
struct Voice {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float seconds = 0.2f;
    float gain = 0.5f;
    float attack = 0.005f;
    float decay = 4.0f;          // amplitude falls as exp(-decay * t)
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;   // fraction of the pitch
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;   // 0..1
};

// Mixes a voice into the track starting at `atSeconds` (the track grows when needed).
void AddVoice(Track& track, const Voice& voice, float atSeconds);
// Mixes white noise through a one-pole low-pass (`cutoffHz`), with attack and decay as above.
void AddNoise(Track& track, float atSeconds, float seconds, float gain, float cutoffHz, float decay,
              float attack = 0.002f, unsigned seed = 1);
// Mixes `source` into the track at `atSeconds`.
void AddTrack(Track& track, const Track& source, float atSeconds, float gain);
// One-pole low-pass over the whole track.
void LowPass(Track& track, float cutoffHz);
// A few short echoes for a sense of space.
void AddEcho(Track& track, float delaySeconds, float feedback, int count);
// Scales the track so that its loudest sample is `peak`; fades the last `fadeSeconds` out.
void Normalise(Track& track, float peak, float fadeSeconds = 0.01f);
// Folds everything past `loopSeconds` back onto the start, then cuts there: a seamless loop.
void WrapLoop(Track& track, float loopSeconds);

// Writes 16-bit PCM: one track is mono, two are a stereo pair (left, right; same length).
bool SaveWav(const std::string& path, const std::vector<const Track*>& channels);
