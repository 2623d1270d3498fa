/*
 * Mixes synthesised voices and noise bursts into float sample buffers, reworks the mix and writes
 * it as 16-bit PCM WAV. Adding a sound lengthens the track where needed and sums onto what is
 * there, so layers overlap freely and may pass 1.0. Filter, echo, levelling and loop folding
 * change the whole buffer in place, so they affect just what was mixed before them. Levelling
 * belongs after the mixing, because saving clips whatever lies beyond -1..1.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr float kTwoPi = 6.28318531f;

// `phase` counts cycles, not radians, and only its fraction matters. Waves start at different
// points: sine and square at 0, triangle at 1, saw at -1, so the envelope's attack ramp has to
// soften the start.
float Oscillator(Wave wave, float phase) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Square: return std::tanh(std::sin(kTwoPi * p) * 4.0f);  // softened edges
        case Wave::Saw: return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

void EnsureLength(Track& track, size_t length) {
    if (track.samples.size() < length) track.samples.resize(length, 0.0f);
}

// Linear attack, exponential decay from the attack's end, then a linear release over the last 10
// ms, or the last fifth of sounds under 50 ms: a 10 ms tick releases over 2 ms. A zero attack
// skips the first branch, so nothing divides by it.
float Envelope(float t, float seconds, float attack, float decay) {
    const float release = std::min(0.01f, seconds * 0.2f);
    float level = t < attack ? t / attack : std::exp(-decay * (t - attack));
    if (t > seconds - release) level *= std::max(0.0f, (seconds - t) / release);
    return level;
}

// Copies the bytes in the machine's own order, which matches WAV's little-endian fields on
// little-endian hosts.
void WriteU32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void WriteU16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

}  // namespace

void AddVoice(Track& track, const Voice& voice, float atSeconds) {
    const size_t start = static_cast<size_t>(atSeconds * kSampleRate);
    const size_t count = static_cast<size_t>(voice.seconds * kSampleRate);
    EnsureLength(track, start + count);
    // Both pitches must be above zero: the start is a divisor and the ratio goes into pow.
    const float ratio = voice.endHz / voice.startHz;
    double phase = 0.0;
    // Saw and square voices pass a gentle low-pass against harshness.
    float smooth = 0.0f;
    const bool filtered = voice.wave == Wave::Saw || voice.wave == Wave::Square;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        float hz = voice.startHz * std::pow(ratio, t / voice.seconds);
        if (voice.vibratoDepth > 0.0f) hz *= 1.0f + voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while the pitch moves;
        // computing it as hz * t would jump during sweeps and vibrato.
        phase += hz / kSampleRate;
        float s = Oscillator(voice.wave, static_cast<float>(phase));
        if (filtered) {
            // The cutoff follows the pitch at six times its value, so 880 Hz is filtered at 5280
            // Hz; from 2000 Hz up it stays at 12000.
            const float k = 1.0f - std::exp(-kTwoPi * std::min(12000.0f, hz * 6.0f) / kSampleRate);
            smooth += (s - smooth) * k;
            s = smooth;
        }
        float level = voice.gain * Envelope(t, voice.seconds, voice.attack, voice.decay);
        if (voice.tremoloDepth > 0.0f)
            level *= 1.0f - voice.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * voice.tremoloHz * t));
        track.samples[start + i] += s * level;
    }
}

void AddNoise(Track& track, float atSeconds, float seconds, float gain, float cutoffHz, float decay, float attack,
              unsigned seed) {
    const size_t start = static_cast<size_t>(atSeconds * kSampleRate);
    const size_t count = static_cast<size_t>(seconds * kSampleRate);
    EnsureLength(track, start + count);
    const float k = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    float smooth = 0.0f;
    // The sequence depends on the seed alone, so each run gives identical noise. Unsigned overflow
    // wraps by definition here.
    unsigned state = seed * 2654435761u + 1u;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map 0..16777215 to -1 up to just under 1.
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        smooth += (white - smooth) * k;
        const float t = static_cast<float>(i) / kSampleRate;
        track.samples[start + i] += smooth * gain * Envelope(t, seconds, attack, decay);
    }
}

// `source` must not be `track` itself: growing the track would also grow the range being read.
void AddTrack(Track& track, const Track& source, float atSeconds, float gain) {
    const size_t start = static_cast<size_t>(atSeconds * kSampleRate);
    EnsureLength(track, start + source.samples.size());
    for (size_t i = 0; i < source.samples.size(); ++i) track.samples[start + i] += source.samples[i] * gain;
}

void LowPass(Track& track, float cutoffHz) {
    const float k = 1.0f - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    float smooth = 0.0f;
    for (float& s : track.samples) {
        smooth += (s - smooth) * k;
        s = smooth;
    }
}

void AddEcho(Track& track, float delaySeconds, float feedback, int count) {
    // Repeats are taken from this copy, so echoes are not echoed again. With feedback 0.3 they
    // play at 0.3, 0.09 and 0.027.
    const Track dry = track;
    float gain = feedback;
    for (int n = 1; n <= count; ++n) {
        AddTrack(track, dry, delaySeconds * n, gain);
        gain *= feedback;
    }
}

void Normalise(Track& track, float peak, float fadeSeconds) {
    float loudest = 0.0f;
    for (float s : track.samples) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty track stays as it is; scaling it would divide by zero.
    if (loudest <= 0.0f) return;
    const float scale = peak / loudest;
    const size_t fade = std::min(track.samples.size(), static_cast<size_t>(fadeSeconds * kSampleRate));
    for (size_t i = 0; i < track.samples.size(); ++i) {
        float s = track.samples[i] * scale;
        const size_t fromEnd = track.samples.size() - 1 - i;
        // Ramps down to exactly zero on the last sample, avoiding a click. With a zero fade the
        // condition never holds, so the division is not reached.
        if (fromEnd < fade) s *= static_cast<float>(fromEnd) / static_cast<float>(fade);
        track.samples[i] = s;
    }
}

void WrapLoop(Track& track, float loopSeconds) {
    const size_t loop = static_cast<size_t>(loopSeconds * kSampleRate);
    EnsureLength(track, loop);
    // Folds the tail that rings past the loop's end onto its start, so the repeat has no gap. The
    // modulo handles tails longer than a loop: in a 2 s loop, 4.5 s lands on 0.5 s. The loop must
    // be at least one sample long.
    for (size_t i = loop; i < track.samples.size(); ++i) track.samples[i % loop] += track.samples[i];
    track.samples.resize(loop);
}

bool SaveWav(const std::string& path, const std::vector<const Track*>& channels) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "assetgen: [%s] sound cannot be written\n", path.c_str());
        return false;
    }
    const uint16_t channelCount = static_cast<uint16_t>(channels.size());
    // The list must not be empty, and no channel may be shorter than the first.
    const size_t frames = channels[0]->samples.size();
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channelCount * 2);
    out.write("RIFF", 4);
    // RIFF counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples.
    WriteU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    WriteU32(out, 16);
    WriteU16(out, 1);
    WriteU16(out, channelCount);
    WriteU32(out, kSampleRate);
    WriteU32(out, kSampleRate * channelCount * 2);
    WriteU16(out, static_cast<uint16_t>(channelCount * 2));
    WriteU16(out, 16);
    out.write("data", 4);
    WriteU32(out, dataBytes);
    std::vector<int16_t> pcm(frames * channelCount);
    for (size_t i = 0; i < frames; ++i) {
        for (uint16_t c = 0; c < channelCount; ++c) {
            // Clamping keeps the scaled value within int16_t; full scale becomes 32767 or -32767.
            const float s = std::max(-1.0f, std::min(1.0f, channels[c]->samples[i]));
            pcm[i * channelCount + c] = static_cast<int16_t>(std::lround(s * 32767.0f));
        }
    }
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    // Stream errors stick, so this one check also covers the header writes.
    if (!out) {
        std::fprintf(stderr, "assetgen: [%s] sound cannot be written\n", path.c_str());
        return false;
    }
    return true;
}
