/*
 * Synthesises two looping stereo pieces from short chord lists. Each public function fills a Song
 * and hands it to Render, which writes every instrument to its own mono track bar by bar, filters
 * the pad and bass, then pans the tracks into left and right. The wrap and the final level come
 * last because they work on the finished mix.
 */
#include "tools/assetgen/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Chord = std::array<float, 3>;  // root, third, fifth in Hz (around octave 3-4)

struct Song {
    float bpm = 120.0f;
    // Must not be empty: Render takes the bar number modulo its size. Four chords over eight bars
    // are played through twice.
    std::vector<Chord> chords;  // one per bar, repeated
    int bars = 8;
    bool fourOnTheFloor = false;
    float padGain = 0.1f;
    float arpGain = 0.14f;
};

Voice Make(Wave wave, float hz, float seconds, float gain, float decay, float attack = 0.005f) {
    Voice v;
    v.wave = wave;
    v.startHz = v.endHz = hz;
    v.seconds = seconds;
    v.gain = gain;
    v.decay = decay;
    v.attack = attack;
    return v;
}

StereoTrack Render(const Song& song) {
    // At 132 bpm a beat is 0.4545 s, a bar 1.818 s and eight bars 14.55 s.
    const float beat = 60.0f / song.bpm;
    const float bar = beat * 4.0f;
    const float total = bar * static_cast<float>(song.bars);
    Track pad(total), bass(total), arpLeft(total), arpRight(total), drums(total), hats(total);

    for (int b = 0; b < song.bars; ++b) {
        const Chord& chord = song.chords[static_cast<size_t>(b) % song.chords.size()];
        const float at = b * bar;
        for (float tone : chord) {
            for (float detune : {1.0f, 1.005f}) {
                // Lasts 0.4 s longer than the bar, so neighbouring chords overlap and the last one
                // runs past the loop's end. The 0.5 % detuned copy beats slowly against the first.
                Voice v = Make(Wave::Saw, tone * detune, bar + 0.4f, song.padGain, 0.35f, 0.25f);
                v.vibratoHz = 4.5f;
                v.vibratoDepth = 0.002f;
                AddVoice(pad, v, at);
            }
        }
        const float bassNotes[8] = {1.0f, 1.0f, 2.0f, 1.0f, 1.0f, 2.0f, 1.5f, 2.0f};
        // Eighth notes an octave below the chord's root; a factor of 2 jumps up an octave and 1.5
        // a fifth.
        for (int e = 0; e < 8; ++e)
            AddVoice(bass, Make(Wave::Saw, chord[0] * 0.5f * bassNotes[e], beat * 0.45f, 0.32f, 7.0f), at + e * beat * 0.5f);
        const float arp[8] = {chord[0] * 2, chord[1] * 2, chord[2] * 2, chord[0] * 4,
                              chord[2] * 2, chord[1] * 2, chord[0] * 2, chord[2]};
        for (int s = 0; s < 16; ++s) {
            // Even sixteenths go left and odd ones right, so the eight-note pattern bounces
            // between the sides twice a bar.
            Track& side = (s % 2 == 0) ? arpLeft : arpRight;
            AddVoice(side, Make(Wave::Triangle, arp[s % 8], beat * 0.3f, song.arpGain, 11.0f), at + s * beat * 0.25f);
        }
        for (int q = 0; q < 4; ++q) {
            const float t = at + q * beat;
            if (song.fourOnTheFloor || q % 2 == 0) {
                // Make sets both frequencies to 150 Hz, so endHz has to be lowered afterwards to
                // get the falling pitch.
                Voice kick = Make(Wave::Sine, 150.0f, 0.3f, 0.8f, 12.0f, 0.001f);
                kick.endHz = 42.0f;
                AddVoice(drums, kick, t);
            }
            if (q % 2 == 1) {
                // The last argument differs for every hit: bar 1, beat 3 gives 107. The hats count
                // from 500, clear of these for eight bars.
                AddNoise(drums, t, 0.2f, 0.35f, 6000.0f, 16.0f, 0.001f, 100u + b * 4 + q);
                AddVoice(drums, Make(Wave::Triangle, 190.0f, 0.12f, 0.25f, 25.0f, 0.001f), t);
            }
            for (int h = 0; h < 2; ++h)
                AddNoise(hats, t + h * beat * 0.5f, 0.05f, h == 0 ? 0.12f : 0.08f, 14000.0f, 80.0f, 0.001f, 500u + b * 8 + q * 2 + h);
        }
    }
    LowPass(pad, 2200.0f);
    LowPass(bass, 900.0f);

    StereoTrack out{Track(total), Track(total)};
    const auto mix = [](Track& into, const Track& part, float gain) { AddTrack(into, part, 0.0f, gain); };
    mix(out.left, pad, 1.0f);
    mix(out.right, pad, 1.0f);
    mix(out.left, bass, 1.0f);
    mix(out.right, bass, 1.0f);
    mix(out.left, drums, 1.0f);
    mix(out.right, drums, 1.0f);
    mix(out.left, arpLeft, 1.0f);
    mix(out.right, arpLeft, 0.45f);
    mix(out.left, arpRight, 0.45f);
    mix(out.right, arpRight, 1.0f);
    mix(out.left, hats, 0.7f);
    mix(out.right, hats, 1.0f);
    WrapLoop(out.left, total);
    WrapLoop(out.right, total);

    // One gain for both sides, leaving headroom for the encoder.
    float loudest = 0.0f;
    for (const Track* side : {&out.left, &out.right})
        for (float s : side->samples) loudest = std::max(loudest, std::fabs(s));
    // A peak of 1.6 gives a gain of 0.5; an all-zero mix keeps 1 instead of dividing by zero.
    const float scale = loudest > 0.0f ? 0.8f / loudest : 1.0f;
    for (Track* side : {&out.left, &out.right})
        for (float& s : side->samples) s *= scale;
    return out;
}

}  // namespace

StereoTrack MakeMenuMusic() {
    Song song;
    song.bpm = 112.0f;
    song.chords = {{220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}, {261.63f, 329.63f, 392.0f},
                   {196.0f, 246.94f, 293.66f}};
    song.padGain = 0.11f;
    song.arpGain = 0.12f;
    return Render(song);
}

StereoTrack MakeMatchMusic() {
    Song song;
    song.bpm = 132.0f;
    song.chords = {{293.66f, 349.23f, 440.0f}, {233.08f, 293.66f, 349.23f}, {174.61f, 220.0f, 261.63f},
                   {261.63f, 329.63f, 392.0f}};
    song.fourOnTheFloor = true;
    song.padGain = 0.08f;
    song.arpGain = 0.15f;
    return Render(song);
}
