#include "engine/graphics/assets/Skeleton.h"

#include <utility>

#include "engine/graphics/assets/AssetFile.h"

bool Skeleton::Load(const std::string& file, Skeleton& skeleton) {
    skeleton.file = file;
    skeleton.joints.clear();

    std::string bytes;
    if (!ReadAssetFile("Skeleton", file, bytes)) return false;
    SkeletonFileData data;
    std::string error;
    if (!ReadSkeletonFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), data, error)) {
        ReportBadAssetFile("Skeleton", file, error);
        return false;
    }
    skeleton.joints = std::move(data.joints);
    return true;
}
