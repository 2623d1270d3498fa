/*
 * Writes an animation to the exporter's file, either whole or cut to a range of keys. Write checks
 * the range, works out the start time and length of the cut, copies each node's three tracks
 * through SelectKeys and CutTrack, and hands the result to WriteAnimationFile. The range is half
 * open, and an end key of 0 means no cut. The range check has to come first, because the copying
 * indexes the tracks without checking again.
 */
#include "tools/exporter/AnimationWriter.h"

#include <algorithm>
#include <cstdint>

namespace {

// Takes the longest track of any kind in any node; Write divides the duration by it to get the
// time per key.
uint32_t MaxKeyCount(const std::vector<AnimationNode>& nodes) {
    uint32_t maxKeys = 0;
    for (const AnimationNode& node : nodes) {
        maxKeys = std::max({maxKeys, node.position.KeyCount(), node.rotation.KeyCount(), node.scaling.KeyCount()});
    }
    return maxKeys;
}

// A node without position keys is left uncut, so its rotation and scaling tracks are copied in
// full.
bool IsCut(const AnimationNode& node, int endKey) { return endKey != 0 && node.position.KeyCount() > 0; }

// Copies keys first..last-1 of `source`, rebasing their times as the header comment says.
template <typename Value>
KeyTrack<Value> CutTrack(const KeyTrack<Value>& source, uint32_t first, uint32_t last, double startTime,
                         double writtenDuration) {
    KeyTrack<Value> track;
    track.times.reserve(last - first);
    track.values.reserve(last - first);
    for (uint32_t k = first; k < last; ++k) {
        double time = source.times[k] - startTime;
        // The ends are pinned to 0 and the full duration, whatever the source times say. A single
        // key gets 0, since this test comes first.
        if (k == first) {
            time = 0.0;
        } else if (k == last - 1) {
            time = writtenDuration;
        }
        track.times.push_back(time);
        track.values.push_back(source.values[k]);
    }
    return track;
}

template <typename Value>
KeyTrack<Value> SelectKeys(const KeyTrack<Value>& source, bool cut, int startKey, int endKey, double startTime,
                           double writtenDuration) {
    const uint32_t first = cut ? static_cast<uint32_t>(startKey) : 0;
    const uint32_t last = cut ? static_cast<uint32_t>(endKey) : source.KeyCount();
    return CutTrack(source, first, last, startTime, writtenDuration);
}

bool IsTrackLongEnough(uint32_t keyCount, const char* trackName, size_t node, int endKey, std::string& error) {
    // The end key is exclusive, so 10 keys are enough for an end key of 10, which copies keys 0 to
    // 9.
    if (keyCount >= static_cast<uint32_t>(endKey)) return true;
    error = "end key " + std::to_string(endKey) + " is past the " + std::to_string(keyCount) + " " + trackName +
            " keys of node " + std::to_string(node);
    return false;
}

}  // namespace

bool IsKeyRangeValid(const std::vector<AnimationNode>& nodes, int startKey, int endKey, std::string& error) {
    if (endKey == 0) return true;
    if (startKey < 0) {
        error = "start key " + std::to_string(startKey) + " is negative";
        return false;
    }
    // Together with the test above, this leaves both keys non-negative, which the casts to
    // unsigned rely on.
    if (endKey <= startKey) {
        error = "end key " + std::to_string(endKey) + " is not after start key " + std::to_string(startKey);
        return false;
    }
    // Also keeps Write from dividing by zero.
    if (MaxKeyCount(nodes) == 0) {
        error = "the animation has no keys to cut";
        return false;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        const AnimationNode& node = nodes[i];
        if (!IsCut(node, endKey)) continue;
        if (!IsTrackLongEnough(node.position.KeyCount(), "position", i, endKey, error) ||
            !IsTrackLongEnough(node.rotation.KeyCount(), "rotation", i, endKey, error) ||
            !IsTrackLongEnough(node.scaling.KeyCount(), "scaling", i, endKey, error)) {
            return false;
        }
    }
    return true;
}

bool AnimationWriter::Write(float ticksPerSecond, double duration, const std::vector<AnimationNode>& nodes,
                            int startKey, int endKey, std::string& error) {
    if (!file_.IsOpen(error)) return false;
    // Once the file is open, failure and success both leave through Finish, which is told the
    // outcome.
    if (!IsKeyRangeValid(nodes, startKey, endKey, error)) return file_.Finish(false, error);

    double writtenDuration = duration;
    double startTime = 0.0;
    if (endKey != 0) {
        // A duration of 100 with 50 keys gives 2 per key. Cutting 10 to 20 starts at 20 and lasts
        // 20, so a key at time 24 moves to 4.
        const double keyTime = duration / MaxKeyCount(nodes);
        writtenDuration = keyTime * static_cast<uint32_t>(endKey - startKey);
        startTime = keyTime * startKey;
    }

    AnimationFileData animation;
    animation.ticksPerSecond = ticksPerSecond;
    animation.duration = writtenDuration;
    animation.nodes.reserve(nodes.size());
    for (const AnimationNode& source : nodes) {
        const bool cut = IsCut(source, endKey);
        AnimationNode node;
        node.position = SelectKeys(source.position, cut, startKey, endKey, startTime, writtenDuration);
        node.rotation = SelectKeys(source.rotation, cut, startKey, endKey, startTime, writtenDuration);
        node.scaling = SelectKeys(source.scaling, cut, startKey, endKey, startTime, writtenDuration);
        animation.nodes.push_back(std::move(node));
    }

    const bool written = WriteAnimationFile(file_.Stream(), animation, error);
    return file_.Finish(written, error);
}
