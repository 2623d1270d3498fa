// Qelport: converts one source model, in any format Assimp reads, into the engine's model,
// skeleton and animation files.
//
//   Qelport sourcePath outputBase [exportMode [startKey [endKey]]]
//
// exportMode 0 (default) writes outputBase + ".vmsh", ".skel" and ".anim" in that order, 1 only
// the model, 2 only the skeleton, 3 only the animation, any other value nothing. startKey and
// endKey cut keys startKey..endKey-1 out of the animation; endKey 0 (default) writes it whole.
//
// Exit codes: 0 done, 1 too few arguments, an output base that names no file or a number argument
// that is not a whole number, 2 the source is not a regular file, fails to import or holds a
// vertex value that is not finite (no file written), 3 the key range does not fit the animation
// (no file written), 4 a file could not be written. A model without triangles is written (its
// vertices and no triangle) and reported on standard error.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/exporter/AnimationWriter.h"
#include "tools/exporter/SuperObject.h"

namespace {

constexpr int kExitBadArguments = 1;  // too few, an output base that names no file, a number that is none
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

// A whole decimal number, with an optional sign and nothing else ("abc", "1x" and "" are none).
// A number beyond the int range is clamped to it. False when `text` is no whole number.
bool ParseNumber(const char* text, int& value) {
    const char* digits = (*text == '+' || *text == '-') ? text + 1 : text;
    if (*digits == '\0') return false;
    for (const char* c = digits; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
    }
    const long long parsed = std::strtoll(text, nullptr, 10);  // saturates at the long long range
    value = static_cast<int>(std::clamp<long long>(parsed, INT_MIN, INT_MAX));
    return true;
}

// Reads the optional number argument `index` (0 when absent); prints why and the usage line when
// it is no whole number.
bool ReadNumberArgument(int argc, char** argv, int index, const char* name, int& value) {
    value = 0;
    if (argc <= index) return true;
    if (ParseNumber(argv[index], value)) return true;
    std::fprintf(stderr, "%s \"%s\" is not a whole number\n%s", name, argv[index], kUsage);
    return false;
}

// Said when the model file holds no triangle, so that an empty-looking model is not a surprise.
void ReportNoTriangles(const std::string& sourcePath, uint32_t vertexCount) {
    if (vertexCount == 0) {
        std::fprintf(stderr, "'%s' has no vertices: the model file is empty\n", sourcePath.c_str());
        return;
    }
    std::fprintf(stderr, "'%s' has no triangles: the model file holds its %u vertices and no triangle\n",
                 sourcePath.c_str(), vertexCount);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("Too Few Args\n");
        return kExitBadArguments;
    }
    const std::string sourcePath = argv[1];
    const std::string outputBase = argv[2];
    if (!NamesAFile(outputBase)) {
        std::fprintf(stderr, "The output base \"%s\" names no file\n%s", outputBase.c_str(), kUsage);
        return kExitBadArguments;
    }
    int exportMode = 0;
    int startKey = 0;
    int endKey = 0;
    if (!ReadNumberArgument(argc, argv, 3, "exportMode", exportMode) ||
        !ReadNumberArgument(argc, argv, 4, "startKey", startKey) ||
        !ReadNumberArgument(argc, argv, 5, "endKey", endKey)) {
        return kExitBadArguments;
    }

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
    if (writesModel && object.indexCount == 0) ReportNoTriangles(sourcePath, object.vertexCount);
    if (writesSkeleton && !object.WriteSkeletonFile(outputBase)) return kExitWriteFailed;
    if (writesAnimation && !object.WriteAnimationFile(outputBase, startKey, endKey)) return kExitWriteFailed;
    return 0;
}
