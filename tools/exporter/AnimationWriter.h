#pragma once
// AnimationWriter: writes SuperObject's animation nodes as one animation file (".anim"), whole or
// cut to a range of keys.
//
// The cut (endKey not 0): keyTime = duration / maxKeys, maxKeys being the largest key count of
// any track; the written duration is keyTime x (endKey - startKey) and startTime is
// keyTime x startKey. Every node with position keys writes keys startKey to endKey - 1 of each of
// its three tracks; every other node writes its tracks whole. Without a cut every track is
// written whole with the animation's duration and startTime 0.
// Times in each written track: the first key gets 0.0, the last the written duration, every
// other key its source time minus startTime. Values are written unchanged.

#include <string>
#include <vector>

#include "engine/graphics/assets/formats/AnimationFormat.h"
#include "tools/exporter/OutputFile.h"

// True when `startKey`..`endKey` can cut `nodes`: endKey 0 (no cut, startKey unused), or
// 0 <= startKey < endKey with endKey no greater than the key count of any track of a node that
// has position keys. False, with the reason in `error`, otherwise (also when no track has a key,
// which leaves no key time to cut by).
bool IsKeyRangeValid(const std::vector<AnimationNode>& nodes, int startKey, int endKey, std::string& error);

class AnimationWriter {
public:
    // Creates or truncates `fileName` for binary writing.
    explicit AnimationWriter(const std::string& fileName) : file_(fileName) {}

    // Writes the header and every node, cut as described above. False, with the reason in
    // `error`, when the key range is not valid (nothing is written) or the file cannot be written.
    bool Write(float ticksPerSecond, double duration, const std::vector<AnimationNode>& nodes, int startKey,
               int endKey, std::string& error);

private:
    OutputFile file_;
};
