#pragma once
// SkeletonWriter: writes SuperObject's joints as one skeleton file (".skel").

#include <string>
#include <vector>

#include "engine/graphics/assets/formats/SkeletonFormat.h"
#include "tools/exporter/OutputFile.h"

class SkeletonWriter {
public:
    // Creates or truncates `fileName` for binary writing.
    explicit SkeletonWriter(const std::string& fileName) : file_(fileName) {}

    // Writes the joint count, then each joint's parent, offset and local transform. False, with
    // the reason in `error`, when the file cannot be written.
    bool Write(const std::vector<Joint>& joints, std::string& error);

private:
    OutputFile file_;
};
