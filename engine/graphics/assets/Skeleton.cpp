/*
 * Reads a skeleton file into a temporary record and moves the joints out only on success, so a
 * failed load leaves none.
 */
#include "engine/graphics/assets/Skeleton.h"

#include <utility>

#include "engine/graphics/assets/AssetFile.h"

bool Skeleton::Load(const std::string& file, Skeleton& skeleton) {
    skeleton.file = file;
    skeleton.joints.clear();
    skeleton.loaded = 0;

    SkeletonFileData data;
    if (!LoadAssetFile("Skeleton", file, ReadSkeletonFile, data)) return false;
    skeleton.joints = std::move(data.joints);
    skeleton.loaded = 1;
    return true;
}
