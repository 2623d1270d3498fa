#pragma once
// A skeleton loaded from a ".skel" file: its joints in file order (parents before children).
// Loaded once per file name by the asset store; the joints' global transforms are scratch that
// every bone evaluation rewrites.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/assets/formats/SkeletonFormat.h"

class Skeleton {
public:
    // Stores the file name and reads the file. A file that is missing or malformed shows
    // "Skeleton <file> load fails" ("Loading Failed") and leaves no joints; returns false.
    static bool Load(const std::string& file, Skeleton& skeleton);

    uint32_t JointCount() const { return static_cast<uint32_t>(joints.size()); }

    std::vector<Joint> joints;
    uint8_t loaded = 0;  // the file was read (a skeleton of no joints counts)
    std::string file;
};
