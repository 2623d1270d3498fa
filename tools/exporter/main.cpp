// Qelport: converts one source model, in any format Assimp reads, into the engine's model,
// skeleton and animation files.
//
//   Qelport sourcePath outputBase [exportMode [startKey [endKey]]]
//
// exportMode 0 (default) writes outputBase + ".vmsh", ".skel" and ".anim" in that order, 1 only
// the model, 2 only the skeleton, 3 only the animation, any other value nothing. startKey and
// endKey cut keys startKey..endKey-1 out of the animation; endKey 0 (default) writes it whole.
//
// Exit codes: 0 done, 1 too few arguments or an output base that names no file, 2 the import
// failed (no file written), 3 the key range does not fit the animation (no file written), 4 a
// file could not be written. A model without triangles is written (a valid, empty model file)
// and reported on standard error.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/exporter/AnimationWriter.h"
#include "tools/exporter/SuperObject.h"

namespace {

constexpr int kExitTooFewArgs = 1;  // also an output base that names no file
constexpr int kExitImportFailed = 2;
constexpr int kExitBadKeyRange = 3;
constexpr int kExitWriteFailed = 4;

const char* const kUsage = "Usage: Qelport sourcePath outputBase [exportMode [startKey [endKey]]]\n";

// The output base must end in a file name: an empty one, or one ending in a folder ("out/",
// "out/.", ".."), would write hidden ".vmsh" files.
bool NamesAFile(const std::string& outputBase) {
    const size_t slash = outputBase.find_last_of('/');
    const std::string name = slash == std::string::npos ? outputBase : outputBase.substr(slash + 1);
    return !name.empty() && name != "." && name != "..";
}

// Leading decimal digits, with an optional sign; text that is no number counts as 0.
int ParseNumber(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("Too Few Args\n");
        return kExitTooFewArgs;
    }
    const std::string sourcePath = argv[1];
    const std::string outputBase = argv[2];
    if (!NamesAFile(outputBase)) {
        std::fprintf(stderr, "The output base \"%s\" names no file\n%s", outputBase.c_str(), kUsage);
        return kExitTooFewArgs;
    }
    const int exportMode = argc > 3 ? ParseNumber(argv[3]) : 0;
    const int startKey = argc > 4 ? ParseNumber(argv[4]) : 0;
    const int endKey = argc > 5 ? ParseNumber(argv[5]) : 0;

    SuperObject object;
    if (!object.Load(sourcePath)) return kExitImportFailed;

    const bool writesModel = exportMode == 0 || exportMode == 1;
    const bool writesSkeleton = exportMode == 0 || exportMode == 2;
    const bool writesAnimation = exportMode == 0 || exportMode == 3;

    // Checked before any file is touched, so a bad range leaves every output as it was.
    std::string error;
    if (writesAnimation && !IsKeyRangeValid(object.animationNodes, startKey, endKey, error)) {
        std::fprintf(stderr, "Bad key range %d to %d: %s\n", startKey, endKey, error.c_str());
        return kExitBadKeyRange;
    }

    if (writesModel && !object.WriteModelFile(outputBase)) return kExitWriteFailed;
    if (writesModel && object.indexCount == 0) std::fprintf(stderr, "no triangles: the model file is empty\n");
    if (writesSkeleton && !object.WriteSkeletonFile(outputBase)) return kExitWriteFailed;
    if (writesAnimation && !object.WriteAnimationFile(outputBase, startKey, endKey)) return kExitWriteFailed;
    return 0;
}
