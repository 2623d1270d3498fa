#pragma once
// The two music loops, synthesised: pad chords, bass, arpeggio and drums over eight bars.

#include "tools/assetgen/Synth.h"

struct StereoTrack {
    Track left;
    Track right;
};

// Calm, 112 bpm, A minor: the front end's "BGM".
StereoTrack MakeMenuMusic();
// Driving, 132 bpm, D minor: the matches' "BGM1".
StereoTrack MakeMatchMusic();
